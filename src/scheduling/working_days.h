#pragma once

#include <QDate>
#include <QList>
#include <vector>

// The working-day calendar every schedule is placed on: Saturday and Sunday are never worked, nor
// is any date of the holiday table. Four steps move dates over it; two of them only look at the
// weekend, two only at the holidays.
//
// No step ever loops or makes up a date: an invalid date is returned unchanged, and a result that
// would fall after 31 December 9999 comes back as an invalid date ("no date").
namespace quorva {

// The last date a schedule may reach.
inline const QDate kLastScheduleDate = QDate(9999, 12, 31);

// The date n days after d (n >= 0); invalid when d is invalid or the result passes the last date.
QDate add_days(const QDate& d, qint64 n);

// Whether d falls on a Saturday or a Sunday.
bool is_weekend(const QDate& d);

// A Saturday becomes the following Monday, a Sunday the following Monday; any other day is
// returned unchanged. Holidays are not looked at.
QDate skip_weekend(const QDate& d);

// The end e of the span s..e moved one day later for every Saturday or Sunday inside the span, the
// days added at the end being examined too. A span ending before its start is returned unchanged;
// any other span ends on the weekday that makes it hold exactly (e - s + 1) weekdays.
QDate stretch_weekends(const QDate& s, const QDate& e);

// The two steps that consult the holidays. The schedule computations take them through this
// interface, so the same computation can run on a snapshot or on another source of holidays.
class HolidaySteps {
public:
    virtual ~HolidaySteps() = default;

    // While d is a holiday it moves one day later; weekends are not looked at, so a holiday on a
    // Friday gives the Saturday.
    virtual QDate skip_holidays(const QDate& d) const = 0;

    // The end e of the span s..e moved one day later for every holiday inside the span, the days
    // added at the end being examined too. Weekends are not looked at, so the end may land on a
    // Saturday or Sunday. A span ending before its start is returned unchanged.
    virtual QDate stretch_holidays(const QDate& s, const QDate& e) const = 0;
};

// A snapshot of the holiday table, taken once per computation: the dates sorted, each once.
// Both holiday steps answer from it by binary search, whatever the length of the span.
class HolidayCalendar final : public HolidaySteps {
public:
    HolidayCalendar() = default;
    // Invalid dates among the given ones are ignored; duplicates count once.
    explicit HolidayCalendar(const QList<QDate>& holidays);
    // The same from Julian day numbers, in any order, duplicates allowed.
    static HolidayCalendar from_julian_days(std::vector<qint64> days);

    bool is_holiday(const QDate& d) const;
    // The holidays, sorted, each once.
    QList<QDate> dates() const;
    qsizetype size() const { return static_cast<qsizetype>(days_.size()); }

    QDate skip_holidays(const QDate& d) const override;
    QDate stretch_holidays(const QDate& s, const QDate& e) const override;

private:
    void index(); // sorts, merges duplicates and finds the runs

    std::vector<qint64> days_;     // Julian day numbers, ascending, distinct
    std::vector<qint64> run_last_; // for each holiday, the last day of the run of holidays it is in
};

} // namespace quorva
