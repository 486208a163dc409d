/*
 * Moves schedule figures between double, single precision and text: to_single clamps into float
 * range, decimal_value recovers the shortest decimal a float stands for, and format_figure and
 * whole_days build on them for display and date arithmetic.
 */
#include "scheduling/schedule_figures.h"

#include "common/numbers.h"

#include <cfloat>
#include <charconv>
#include <cmath>

namespace quorva {

float to_single(double value) {
    if (std::isnan(value))
        return 0.0f;
    if (value > FLT_MAX)
        return FLT_MAX;
    if (value < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(value);
}

double decimal_value(float value) {
    if (!std::isfinite(value))
        return static_cast<double>(value);
    char text[64];
    // With no format, to_chars gives the shortest text that reads back as this exact float ("7.3"
    // for 7.3f); from_chars parses it as a double, and if either step fails the plainly widened
    // float is kept.
    const auto written = std::to_chars(text, text + sizeof text, value);
    double result = static_cast<double>(value);
    if (written.ec == std::errc())
        std::from_chars(text, written.ptr, result);
    return result;
}

QString format_figure(float value) {
    return format_number(decimal_value(value));
}

qint64 whole_days(double duration) {
    constexpr double kCap = 1e15; // far beyond the 3.7 million days of the calendar
    // Written as a negated comparison so that NaN, for which every comparison is false, also gives
    // 0.
    if (!(duration > 0))
        return 0;
    if (duration >= kCap)
        return static_cast<qint64>(kCap);
    return static_cast<qint64>(std::trunc(duration));
}

} // namespace quorva
