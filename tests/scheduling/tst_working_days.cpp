/*
 * Tests the working-day steps from scheduling/working_days.h: skip_weekend, stretch_weekends and
 * add_days, and HolidayCalendar's skip_holidays, stretch_holidays, dates and is_holiday. A
 * table-driven test runs each step on chosen cases, including invalid dates and spans that reach
 * kLastScheduleDate. A seeded random test compares every step with the literal namespace, one step
 * at a time and then chained the way schedules chain them. Two smaller tests check how the
 * calendar stores its dates and where add_days stops. The literal functions scan the raw holiday
 * list, duplicates and order as given, so they do not depend on how the calendar stores its dates.
 */
#include "scheduling/working_days.h"

#include <QRandomGenerator>
#include <QTest>

using namespace quorva;

namespace {

// A week of January 2006: Monday 9 to Sunday 15, then Monday 16.
const QDate kMon(2006, 1, 9);
const QDate kTue(2006, 1, 10);
const QDate kWed(2006, 1, 11);
const QDate kThu(2006, 1, 12);
const QDate kFri(2006, 1, 13);
const QDate kSat(2006, 1, 14);
const QDate kSun(2006, 1, 15);
const QDate kNextMon(2006, 1, 16);
const QDate kNextTue(2006, 1, 17);
const QDate kNextWed(2006, 1, 18);

// The steps walked one day at a time, each examined day compared with every holiday in the list,
// as the calendar is defined. The oracle of the tests below.
namespace literal {

// Qt numbers the days from Monday as 1 to Sunday as 7, and an invalid date gives 0, so an invalid
// date is never a weekend.
bool weekend(const QDate& d) {
    return d.dayOfWeek() == Qt::Saturday || d.dayOfWeek() == Qt::Sunday;
}

// A linear scan. A duplicate in the list changes nothing, because a day is only ever found or not
// found.
bool holiday(const QList<QDate>& holidays, const QDate& d) {
    for (const QDate& h : holidays)
        if (h == d)
            return true;
    return false;
}

// Saturday moves two days and Sunday one, so both land on Monday. Every other day is returned as
// it is.
QDate skip_weekend(QDate d) {
    if (d.dayOfWeek() == Qt::Saturday)
        d = d.addDays(2);
    else if (d.dayOfWeek() == Qt::Sunday)
        d = d.addDays(1);
    return d;
}

// Stops on the first day that is not a holiday, even if that day is a weekend. With Thursday and
// Friday as holidays, starting on Thursday gives Saturday.
QDate skip_holidays(const QList<QDate>& holidays, QDate d) {
    while (holiday(holidays, d))
        d = d.addDays(1);
    return d;
}

// The loop bound grows as weekend days are found, so the added days are examined too. For Thursday
// to Saturday, Saturday moves the end to Sunday, and Sunday moves it to Monday, which stays. When
// the end is before the start, the loop never runs.
QDate stretch_weekends(const QDate& s, QDate e) {
    for (QDate x = s; x <= e; x = x.addDays(1))
        if (weekend(x))
            e = e.addDays(1);
    return e;
}

// The same growing walk, but it counts only holidays. Each day counts at most once, and a holiday
// that falls on a weekend also counts.
QDate stretch_holidays(const QList<QDate>& holidays, const QDate& s, QDate e) {
    for (QDate x = s; x <= e; x = x.addDays(1))
        if (holiday(holidays, x))
            e = e.addDays(1);
    return e;
}

} // namespace literal

// Selects which library step a row of steps() calls.
enum class Step { SkipWeekend, SkipHolidays, StretchWeekends, StretchHolidays };

} // namespace

// Registers Step so that QTest columns and QFETCH can carry it.
Q_DECLARE_METATYPE(Step)

class TestWorkingDays : public QObject {
    Q_OBJECT
private slots:
    void steps_data();
    void steps();
    void stepsMatchADayByDayWalk_data();
    void stepsMatchADayByDayWalk();
    void snapshotSortsMergesAndIgnoresNonDates();
    void addDaysNeverPassesTheLastDate();
};

// Rows whose step needs no end pass the invalid date unused.
void TestWorkingDays::steps_data() {
    QTest::addColumn<Step>("step");
    QTest::addColumn<QList<QDate>>("holidays");
    QTest::addColumn<QDate>("date"); // the date, or the start of the span
    QTest::addColumn<QDate>("end");  // the end of the span, for the stretch steps
    QTest::addColumn<QDate>("expected");
    const QList<QDate> none;
    const QDate unused;

    QTest::newRow("skip_weekend: Saturday gives Monday")
        << Step::SkipWeekend << none << kSat << unused << kNextMon;
    QTest::newRow("skip_weekend: Sunday gives Monday")
        << Step::SkipWeekend << none << kSun << unused << kNextMon;
    QTest::newRow("skip_weekend: Wednesday stays")
        << Step::SkipWeekend << none << kWed << unused << kWed;
    QTest::newRow("skip_weekend: Friday stays")
        << Step::SkipWeekend << none << kFri << unused << kFri;
    QTest::newRow("skip_weekend: invalid stays invalid")
        << Step::SkipWeekend << none << QDate() << unused << QDate();

    QTest::newRow("skip_holidays: no holiday stays")
        << Step::SkipHolidays << QList<QDate>{kWed} << kThu << unused << kThu;
    QTest::newRow("skip_holidays: Thursday and Friday holidays give Saturday")
        << Step::SkipHolidays << QList<QDate>{kFri, kThu} << kThu << unused << kSat;
    QTest::newRow("skip_holidays: a run over the weekend")
        << Step::SkipHolidays << QList<QDate>{kFri, kSat, kSun, kNextMon} << kFri << unused
        << kNextTue;
    QTest::newRow("skip_holidays: a gap ends the run")
        << Step::SkipHolidays << QList<QDate>{kMon, kWed} << kMon << unused << kTue;
    QTest::newRow("skip_holidays: invalid stays invalid")
        << Step::SkipHolidays << QList<QDate>{kMon} << QDate() << unused << QDate();

    QTest::newRow("stretch_weekends: Thursday to Saturday gives Monday")
        << Step::StretchWeekends << none << kThu << kSat << kNextMon;
    QTest::newRow("stretch_weekends: a working week stays")
        << Step::StretchWeekends << none << kMon << kFri << kFri;
    // Friday to Monday contains Saturday and Sunday, so the end moves two days to Wednesday.
    // Tuesday and Wednesday are then examined, and neither is a weekend.
    QTest::newRow("stretch_weekends: Friday to Monday gives Wednesday")
        << Step::StretchWeekends << none << kFri << kNextMon << kNextWed;
    QTest::newRow("stretch_weekends: one day from Saturday gives Monday")
        << Step::StretchWeekends << none << kSat << kSat << kNextMon;
    // Monday 9 to Wednesday 18 contains the 14th and 15th, so the end moves two days to Friday 20.
    QTest::newRow("stretch_weekends: ten days from Monday")
        << Step::StretchWeekends << none << kMon << kMon.addDays(9) << QDate(2006, 1, 20);
    QTest::newRow("stretch_weekends: holidays are not looked at")
        << Step::StretchWeekends << QList<QDate>{kTue} << kMon << kWed << kWed;
    QTest::newRow("stretch_weekends: end before start stays")
        << Step::StretchWeekends << none << kSat << kFri << kFri;
    QTest::newRow("stretch_weekends: invalid end stays invalid")
        << Step::StretchWeekends << none << kMon << QDate() << QDate();
    QTest::newRow("stretch_weekends: invalid start leaves the end")
        << Step::StretchWeekends << none << QDate() << kSat << kSat;

    QTest::newRow("stretch_holidays: Tuesday holiday gives Thursday")
        << Step::StretchHolidays << QList<QDate>{kTue} << kMon << kWed << kThu;
    QTest::newRow("stretch_holidays: Wednesday and Thursday give Friday")
        << Step::StretchHolidays << QList<QDate>{kWed, kThu} << kMon << kWed << kFri;
    // Thursday moves the end from Friday to Saturday. This step looks only at holidays, so
    // Saturday is kept.
    QTest::newRow("stretch_holidays: Thursday holiday gives Saturday, not Monday")
        << Step::StretchHolidays << QList<QDate>{kThu} << kWed << kFri << kSat;
    QTest::newRow("stretch_holidays: a weekend holiday counts")
        << Step::StretchHolidays << QList<QDate>{kSat} << kFri << kNextMon << kNextTue;
    QTest::newRow("stretch_holidays: holidays outside the span do not count")
        << Step::StretchHolidays << QList<QDate>{kMon, kSat} << kTue << kThu << kThu;
    QTest::newRow("stretch_holidays: a holiday on the start counts")
        << Step::StretchHolidays << QList<QDate>{kMon} << kMon << kMon << kTue;
    QTest::newRow("stretch_holidays: end before start stays")
        << Step::StretchHolidays << QList<QDate>{kMon, kTue} << kTue << kMon << kMon;
    QTest::newRow("stretch_holidays: invalid end stays invalid")
        << Step::StretchHolidays << QList<QDate>{kMon} << kMon << QDate() << QDate();

    // No step makes up a date after 31 December 9999 (a Friday): it gives no date instead.
    const QDate last = kLastScheduleDate;
    // The last date is a Friday, as addDaysNeverPassesTheLastDate checks, so four days earlier is
    // that week's Monday.
    const QDate lastMonday = last.addDays(-4);
    QTest::newRow("last date: a weekday on it stays")
        << Step::SkipWeekend << none << last << unused << last;
    // Both holidays run up to the last date, so the next day to try would lie past it.
    QTest::newRow("last date: holidays up to it")
        << Step::SkipHolidays << QList<QDate>{last.addDays(-1), last} << last.addDays(-1) << unused
        << QDate();
    QTest::newRow("last date: a week that reaches it")
        << Step::StretchWeekends << none << lastMonday << last << last;
    // The Friday three days before lastMonday puts a weekend inside the span, which would push the
    // end two days past the last date.
    QTest::newRow("last date: a weekend inside the last week")
        << Step::StretchWeekends << none << lastMonday.addDays(-3) << last << QDate();
    QTest::newRow("last date: a holiday inside the last week")
        << Step::StretchHolidays << QList<QDate>{lastMonday} << lastMonday << last << QDate();
    QTest::newRow("last date: a span of the whole calendar")
        << Step::StretchWeekends << none << QDate(2006, 1, 2) << last.addDays(-10) << QDate();
}

void TestWorkingDays::steps() {
    QFETCH(Step, step);
    QFETCH(QList<QDate>, holidays);
    QFETCH(QDate, date);
    QFETCH(QDate, end);
    QFETCH(QDate, expected);
    // Built for every row, but only the two holiday steps read it.
    const HolidayCalendar calendar(holidays);
    QDate result;
    switch (step) {
    case Step::SkipWeekend:
        result = skip_weekend(date);
        break;
    case Step::SkipHolidays:
        result = calendar.skip_holidays(date);
        break;
    case Step::StretchWeekends:
        result = stretch_weekends(date, end);
        break;
    case Step::StretchHolidays:
        result = calendar.stretch_holidays(date, end);
        break;
    }
    QCOMPARE(result, expected);
}

void TestWorkingDays::stepsMatchADayByDayWalk_data() {
    QTest::addColumn<int>("holidayCount"); // holidays drawn, duplicates possible
    QTest::addColumn<int>("range");        // days after the base date they are drawn from
    QTest::newRow("no holidays") << 0 << 1;
    QTest::newRow("a few holidays") << 8 << 200;
    QTest::newRow("many holidays, long runs") << 150 << 200;
    QTest::newRow("almost every day a holiday") << 400 << 120;
}

void TestWorkingDays::stepsMatchADayByDayWalk() {
    QFETCH(int, holidayCount);
    QFETCH(int, range);
    // A fixed seed makes failures repeatable. Adding holidayCount gives each row its own sequence.
    QRandomGenerator random(20060102u + static_cast<quint32>(holidayCount));
    const QDate base(2006, 1, 2);
    for (int trial = 0; trial < 300; ++trial) {
        QList<QDate> holidays;
        // bounded(n) draws from 0 to n - 1, so between 0 and holidayCount dates are drawn. The
        // zero row draws nothing.
        const int count = holidayCount == 0 ? 0 : random.bounded(holidayCount + 1);
        for (int i = 0; i < count; ++i)
            holidays << base.addDays(random.bounded(range));
        const HolidayCalendar calendar(holidays);
        for (int probe = 0; probe < 20; ++probe) {
            // Starts fall from 10 days before the holidays to 9 days after them. Ends fall from 3
            // days before the start to 79 days after it, so some spans are reversed.
            const QDate s = base.addDays(random.bounded(-10, range + 10));
            const QDate e = s.addDays(random.bounded(-3, 80));
            const QString where = QStringLiteral("trial %1, span %2..%3")
                                      .arg(trial)
                                      .arg(s.toString(Qt::ISODate), e.toString(Qt::ISODate));
            QVERIFY2(skip_weekend(s) == literal::skip_weekend(s), qPrintable(where));
            QVERIFY2(calendar.skip_holidays(s) == literal::skip_holidays(holidays, s),
                     qPrintable(where));
            QVERIFY2(stretch_weekends(s, e) == literal::stretch_weekends(s, e), qPrintable(where));
            QVERIFY2(calendar.stretch_holidays(s, e) == literal::stretch_holidays(holidays, s, e),
                     qPrintable(where));
            // The steps as the schedules chain them.
            const QDate start = calendar.skip_holidays(skip_weekend(s));
            const QDate literalStart = literal::skip_holidays(holidays, literal::skip_weekend(s));
            // Keeps the length of the span s to e after the start is moved. If s is Saturday the
            // 7th and e is the 10th, and no holiday intervenes, then start is the 9th and end is
            // the 12th.
            const QDate end = start.addDays(e.toJulianDay() - s.toJulianDay());
            // The weekends are stretched first, and the holidays are then stretched over the
            // widened span. Both sides use the same end.
            QVERIFY2(calendar.stretch_holidays(start, stretch_weekends(start, end)) ==
                         literal::stretch_holidays(holidays, literalStart,
                                                   literal::stretch_weekends(literalStart, end)),
                     qPrintable(where));
        }
    }
}

// The list given to the constructor is unsorted, holds one invalid date and repeats 2 October.
void TestWorkingDays::snapshotSortsMergesAndIgnoresNonDates() {
    const HolidayCalendar calendar(
        {QDate(2006, 10, 2), QDate(2006, 1, 26), QDate(), QDate(2006, 10, 2), QDate(2006, 8, 15)});
    QCOMPARE(calendar.dates(),
             (QList<QDate>{QDate(2006, 1, 26), QDate(2006, 8, 15), QDate(2006, 10, 2)}));
    QVERIFY(calendar.is_holiday(QDate(2006, 8, 15)));
    QVERIFY(!calendar.is_holiday(QDate(2006, 8, 16)));
    QVERIFY(!calendar.is_holiday(QDate()));
    // The duplicate counts once in a span.
    QCOMPARE(calendar.stretch_holidays(QDate(2006, 10, 2), QDate(2006, 10, 2)), QDate(2006, 10, 3));
}

void TestWorkingDays::addDaysNeverPassesTheLastDate() {
    // The last-date rows in steps_data depend on this weekday.
    QCOMPARE(kLastScheduleDate.dayOfWeek(), int(Qt::Friday));
    QCOMPARE(add_days(kLastScheduleDate, 0), kLastScheduleDate);
    // A date past the last date comes back invalid instead of being made up.
    QCOMPARE(add_days(kLastScheduleDate, 1), QDate());
    // An offset far outside the calendar also gives the invalid date.
    QCOMPARE(add_days(QDate(2006, 1, 2), 1'000'000'000'000LL), QDate());
    // Negative offsets move backwards as usual.
    QCOMPARE(add_days(QDate(2006, 1, 2), -1), QDate(2006, 1, 1));
    QCOMPARE(add_days(QDate(), 1), QDate());
}

QTEST_GUILESS_MAIN(TestWorkingDays)
#include "tst_working_days.moc"
