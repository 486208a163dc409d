/*
 * Converts doubles to plain decimal text with at most 15 significant digits, reads leading numbers
 * leniently, formats money with two decimals, and rounds half to even. format_number is built from
 * significant_digits and plain_decimal. format_money rounds on format_number's decimal text rather
 * than on the binary value.
 */
#include "common/numbers.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace quorva {

namespace {

// The decimal digits (without leading zeros) and the exponent of the first digit of a finite,
// non-zero magnitude rounded to 15 significant digits.
struct Digits {
    std::string digits; // at least one digit, trailing zeros removed
    int exponent = 0;   // value = 0.d1d2d3... * 10^(exponent + 1)
};

Digits significant_digits(double magnitude) {
    char buffer[64];
    // "%.14e" prints one digit before the point and 14 after, 15 significant digits rounded by
    // printf. For example, 146.1538461538461 gives "1.46153846153846e+02", so digits
    // "146153846153846" and exponent 2.
    std::snprintf(buffer, sizeof buffer, "%.14e", magnitude);
    std::string text(buffer);
    const auto e = text.find('e');
    Digits result;
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            result.digits.push_back(text[i]);
    }
    // The exponent text carries its sign, for example "+02" or "-05", which stoi reads.
    result.exponent = std::stoi(text.substr(e + 1));
    // 95 prints as "9.50000000000000e+01"; stripping trailing zeros leaves digits "95" with
    // exponent 1.
    while (result.digits.size() > 1 && result.digits.back() == '0')
        result.digits.pop_back();
    return result;
}

// Plain decimal text of digits d1d2... with the first digit at 10^exponent.
std::string plain_decimal(const Digits& d) {
    std::string out;
    const int count = static_cast<int>(d.digits.size());
    // Digits "65" with exponent -3 get two zeros after "0.", giving "0.0065".
    if (d.exponent < 0) {
        out = "0.";
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        out += d.digits;
        return out;
    }
    const int integerDigits = d.exponent + 1;
    // Digits "95" with exponent 3 fill four integer places, giving "9500".
    if (count <= integerDigits) {
        out = d.digits;
        out.append(static_cast<std::size_t>(integerDigits - count), '0');
        return out;
    }
    out = d.digits.substr(0, static_cast<std::size_t>(integerDigits));
    out += '.';
    out += d.digits.substr(static_cast<std::size_t>(integerDigits));
    return out;
}

bool is_blank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

} // namespace

QString format_number(double value) {
    if (std::isnan(value))
        return QStringLiteral("0");
    // Infinities are clamped, so they print as the long integer text of the largest finite double.
    if (std::isinf(value))
        value = value > 0 ? DBL_MAX : -DBL_MAX;
    // -0.0 also compares equal to 0.0, so negative zero never prints as "-0".
    if (value == 0.0)
        return QStringLiteral("0");
    const Digits d = significant_digits(std::fabs(value));
    std::string text = plain_decimal(d);
    if (value < 0)
        text.insert(text.begin(), '-');
    return QString::fromStdString(text);
}

double read_number(const QString& text) {
    std::string number;
    bool negative = false;
    bool seenSign = false;
    bool seenPoint = false;
    bool seenDigit = false;
    bool nonZeroInteger = false;
    for (const QChar c : text) {
        if (is_blank(c))
            continue;
        const char16_t u = c.unicode();
        // A sign counts only before any digit or point. For example, " - 12.5x" reads -12.5, and
        // "1.2.3" stops at the second point and reads 1.2.
        if ((u == u'+' || u == u'-') && !seenSign && !seenDigit && !seenPoint) {
            seenSign = true;
            negative = u == u'-';
            continue;
        }
        if (u == u'.' && !seenPoint) {
            seenPoint = true;
            number.push_back('.');
            continue;
        }
        if (u >= u'0' && u <= u'9') {
            seenDigit = true;
            if (!seenPoint && u != u'0')
                nonZeroInteger = true;
            number.push_back(static_cast<char>(u));
            continue;
        }
        break;
    }
    // Text with no digit reads as 0, for example "", "+" or ".".
    if (!seenDigit)
        return 0.0;
    // ".5" becomes "0.5" and "7." becomes "7" before parsing.
    if (number.front() == '.')
        number.insert(number.begin(), '0');
    if (number.back() == '.')
        number.pop_back();
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)ptr;
    // Without an exponent, only a non-zero integer part can overflow, which gives the largest
    // double. An all-zero integer part can only underflow, which gives 0.
    if (ec == std::errc::result_out_of_range)
        value = nonZeroInteger ? DBL_MAX : 0.0;
    else if (ec != std::errc())
        value = 0.0;
    return negative ? -value : value;
}

QString format_money(double value) {
    if (!std::isfinite(value))
        value = 0.0;
    // Work on the 15-digit decimal form so that 1.005 rounds as the user reads it.
    const QString plain = format_number(value);
    const bool negative = plain.startsWith(u'-');
    std::string digits = (negative ? plain.mid(1) : plain).toStdString();
    std::string integerPart = digits;
    std::string fraction;
    if (const auto dot = digits.find('.'); dot != std::string::npos) {
        integerPart = digits.substr(0, dot);
        fraction = digits.substr(dot + 1);
    }
    // The third decimal alone decides: 5 or more means at least half a cent.
    const bool roundUp = fraction.size() > 2 && fraction[2] >= '5';
    fraction.resize(2, '0');
    std::string all = integerPart + fraction; // value * 100 as a digit string
    if (roundUp) {
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0 && all[static_cast<std::size_t>(i)] == '9') {
            all[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        // A carry through all nines adds a digit. For 9.995, "999" becomes "1000", giving "10.00".
        if (i < 0)
            all.insert(all.begin(), '1');
        else
            ++all[static_cast<std::size_t>(i)];
    }
    std::string whole = all.substr(0, all.size() - 2);
    const std::string cents = all.substr(all.size() - 2);
    const auto firstNonZero = whole.find_first_not_of('0');
    // Leading zeros are stripped, so 0.5 gives ".50" rather than "0.50".
    whole = firstNonZero == std::string::npos ? std::string() : whole.substr(firstNonZero);
    // A value that rounds to zero drops its sign, so -0.004 gives ".00".
    const bool isZero = whole.empty() && cents == "00";
    std::string out = (negative && !isZero ? "-" : "") + whole + "." + cents;
    return QString::fromStdString(out);
}

double round_half_even(double value, int decimals) {
    if (!std::isfinite(value))
        return value;
    // Negative decimals count as 0, and non-finite values come back unchanged.
    if (decimals < 0)
        decimals = 0;
    // printf rounds the exact binary value, ties to even, under the default rounding mode.
    const int size = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1);
    std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value);
    double result = 0.0;
    std::from_chars(buffer.data(), buffer.data() + size, result);
    // -0.4 prints as "-0" and parses to -0.0; the comparison turns that into +0.0.
    return result == 0.0 ? 0.0 : result;
}

} // namespace quorva
