#include "scheduling/working_days.h"

#include <algorithm>

namespace quorva {

namespace {

// The Julian day number of the last date.
qint64 last_day() {
    static const qint64 day = kLastScheduleDate.toJulianDay();
    return day;
}

// The date of a Julian day number, or "no date" past the last date.
QDate checked_date(qint64 day) {
    return day > last_day() ? QDate() : QDate::fromJulianDay(day);
}

} // namespace

QDate add_days(const QDate& d, qint64 n) {
    if (!d.isValid())
        return {};
    const qint64 day = d.toJulianDay();
    if (n > last_day() - day)
        return {};
    return checked_date(day + n);
}

bool is_weekend(const QDate& d) {
    return d.isValid() && d.dayOfWeek() >= Qt::Saturday;
}

QDate skip_weekend(const QDate& d) {
    if (!d.isValid())
        return d;
    const int weekday = d.dayOfWeek();
    const qint64 day = d.toJulianDay();
    if (weekday == Qt::Saturday)
        return checked_date(day + 2);
    if (weekday == Qt::Sunday)
        return checked_date(day + 1);
    return checked_date(day);
}

QDate stretch_weekends(const QDate& s, const QDate& e) {
    if (!s.isValid() || !e.isValid() || e < s)
        return e;
    // The span must hold n weekdays and end on one: the n-th weekday counted from the first
    // weekday on or after s.
    const qint64 n = e.toJulianDay() - s.toJulianDay() + 1;
    qint64 first = s.toJulianDay();
    int weekday = s.dayOfWeek();
    if (weekday >= Qt::Saturday) {
        first += Qt::Sunday - weekday + 1;
        weekday = Qt::Monday;
    }
    const qint64 more = n - 1;
    const qint64 rest = more % 5;
    qint64 last = first + (more / 5) * 7 + rest;
    if (weekday + rest > Qt::Friday)
        last += 2;
    return checked_date(last);
}

HolidayCalendar::HolidayCalendar(const QList<QDate>& holidays) {
    days_.reserve(static_cast<std::size_t>(holidays.size()));
    for (const QDate& date : holidays)
        if (date.isValid())
            days_.push_back(date.toJulianDay());
    index();
}

HolidayCalendar HolidayCalendar::from_julian_days(std::vector<qint64> days) {
    HolidayCalendar calendar;
    calendar.days_ = std::move(days);
    calendar.index();
    return calendar;
}

void HolidayCalendar::index() {
    std::sort(days_.begin(), days_.end());
    days_.erase(std::unique(days_.begin(), days_.end()), days_.end());
    run_last_.resize(days_.size());
    for (std::size_t i = days_.size(); i-- > 0;) {
        const bool runGoesOn = i + 1 < days_.size() && days_[i + 1] == days_[i] + 1;
        run_last_[i] = runGoesOn ? run_last_[i + 1] : days_[i];
    }
}

bool HolidayCalendar::is_holiday(const QDate& d) const {
    return d.isValid() && std::binary_search(days_.begin(), days_.end(), d.toJulianDay());
}

QList<QDate> HolidayCalendar::dates() const {
    QList<QDate> dates;
    dates.reserve(size());
    for (const qint64 day : days_)
        dates << QDate::fromJulianDay(day);
    return dates;
}

QDate HolidayCalendar::skip_holidays(const QDate& d) const {
    if (!d.isValid())
        return d;
    const qint64 day = d.toJulianDay();
    const auto found = std::lower_bound(days_.begin(), days_.end(), day);
    if (found == days_.end() || *found != day)
        return checked_date(day);
    // The first day after the run of consecutive holidays that d starts.
    return checked_date(run_last_[static_cast<std::size_t>(found - days_.begin())] + 1);
}

QDate HolidayCalendar::stretch_holidays(const QDate& s, const QDate& e) const {
    if (!s.isValid() || !e.isValid() || e < s)
        return e;
    // The walk ends on the n-th day from s that is not a holiday. The holidays it passes are those
    // with fewer than n non-holidays between s and them: for the j-th holiday from index `from`
    // on, (day_j - s) - (j - from) < n. The left side never decreases with j (the days are
    // distinct and ascending), so the holidays passed are a prefix found by binary search.
    const qint64 start = s.toJulianDay();
    const qint64 n = e.toJulianDay() - start + 1;
    const std::size_t from = static_cast<std::size_t>(
        std::lower_bound(days_.begin(), days_.end(), start) - days_.begin());
    std::size_t low = from;
    std::size_t high = days_.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const qint64 nonHolidays = days_[middle] - start - static_cast<qint64>(middle - from);
        if (nonHolidays < n)
            low = middle + 1;
        else
            high = middle;
    }
    const qint64 passed = static_cast<qint64>(low - from);
    return checked_date(start + n - 1 + passed);
}

} // namespace quorva
