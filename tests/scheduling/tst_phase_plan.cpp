/*
 * Checks the phase plan arithmetic. default_efforts spreads a person-day figure over the phases,
 * and compute_phase_plan turns the efforts, the counts of analysts and programmers, a start date
 * and a HolidayCalendar into a duration and working-day dates for each phase. The data rows give
 * worked numbers for rounding halves to even, resources that are zero or negative, weekends and
 * holidays, and phases that cannot be dated before kLastScheduleDate. It also checks how figures
 * typed as text are shown, stored and read back in single precision, and how the total of
 * scheduled person days is rounded.
 */
#include "common/numbers.h"
#include "scheduling/phase_plan.h"
#include "scheduling/schedule_figures.h"

#include <QTest>
#include <cfloat>

using namespace quorva;

namespace {

// Copies at most kPhaseCount values; the phases not given stay zero, so a test can pass a short
// list.
PhaseEfforts efforts_of(const QList<float>& values) {
    PhaseEfforts efforts{};
    for (int k = 0; k < kPhaseCount && k < values.size(); ++k)
        efforts[k] = values[k];
    return efforts;
}

// Turns the fixed array into a list so QCOMPARE can show both sides when they differ.
QList<float> list_of(const PhaseEfforts& efforts) {
    return QList<float>(efforts.begin(), efforts.end());
}

// The result of default_efforts(100): 3 + 15 + 25 + 35 + 20 + 5 + 5 + 5 = 113.
const QList<float> kExampleEfforts{3, 15, 25, 35, 20, 5, 5, 5};
const QDate kMonday2Jan2006(2006, 1, 2);

// Failure text: the duration, then the start and end dates in ISO form.
QString describe(const PhaseRow& row) {
    return QStringLiteral("%1 %2..%3")
        .arg(format_figure(row.duration), row.start.toString(Qt::ISODate),
             row.end.toString(Qt::ISODate));
}

} // namespace

class TestPhasePlan : public QObject {
    Q_OBJECT
private slots:
    void workedExample_data();
    void workedExample();
    void defaultEfforts_data();
    void defaultEfforts();
    void durations_data();
    void durations();
    void phaseDates_data();
    void phaseDates();
    void noDatesPastTheLastDate_data();
    void noDatesPastTheLastDate();
    void figuresShowAndStoreAsTyped_data();
    void figuresShowAndStoreAsTyped();
    void totalScheduledPd_data();
    void totalScheduledPd();
};

// Kick-off starts the day after the Monday start and takes 3 days, 3 to 5 January. Requirements
// takes 8 working days, 6 to 17 January, skipping the weekends. Testing and documentation both
// start on 16 February.
void TestPhasePlan::workedExample_data() {
    QTest::addColumn<QList<QDate>>("holidays");
    QTest::addColumn<QList<QDate>>("starts");
    QTest::addColumn<QList<QDate>>("ends");
    QTest::newRow("no holidays") << QList<QDate>{}
                                 << QList<QDate>{{2006, 1, 3},  {2006, 1, 6},  {2006, 1, 18},
                                                 {2006, 2, 3},  {2006, 2, 16}, {2006, 2, 16},
                                                 {2006, 2, 23}, {2006, 3, 2}}
                                 << QList<QDate>{{2006, 1, 5},  {2006, 1, 17}, {2006, 2, 2},
                                                 {2006, 2, 15}, {2006, 2, 22}, {2006, 2, 16},
                                                 {2006, 3, 1},  {2006, 3, 8}};
    // System Design takes one day more; every later date moves one working day.
    QTest::newRow("holiday on Thursday 26 January 2006")
        << QList<QDate>{{2006, 1, 26}}
        << QList<QDate>{{2006, 1, 3},  {2006, 1, 6},  {2006, 1, 18}, {2006, 2, 6},
                        {2006, 2, 17}, {2006, 2, 17}, {2006, 2, 24}, {2006, 3, 3}}
        << QList<QDate>{{2006, 1, 5},  {2006, 1, 17}, {2006, 2, 3}, {2006, 2, 16},
                        {2006, 2, 23}, {2006, 2, 17}, {2006, 3, 2}, {2006, 3, 9}};
}

void TestPhasePlan::workedExample() {
    QFETCH(QList<QDate>, holidays);
    QFETCH(QList<QDate>, starts);
    QFETCH(QList<QDate>, ends);
    const PhaseEfforts efforts = default_efforts(100);
    QCOMPARE(list_of(efforts), kExampleEfforts);
    QCOMPARE(total_scheduled_pd(efforts), QStringLiteral("113"));
    const PhasePlan plan =
        compute_phase_plan({efforts, 2, 4, kMonday2Jan2006}, HolidayCalendar(holidays));
    // With 2 analysts and 4 programmers: 15/2 = 7.5 → 8, 25/2 = 12.5 → 12, 35/4 = 8.75 → 9, 20/4 =
    // 5, 5/4 = 1.25 → 1. Kick-off, training and close-out keep their efforts.
    const QList<float> durations{3, 8, 12, 9, 5, 1, 5, 5};
    for (int k = 0; k < kPhaseCount; ++k) {
        const PhaseRow& row = plan.phases[k];
        const QString where = kPhaseNames[k] + QStringLiteral(": ") + describe(row);
        // Exact float equality holds here because every expected value is a whole number.
        QVERIFY2(row.effort == kExampleEfforts[k], qPrintable(where));
        QVERIFY2(row.duration == durations[k], qPrintable(where));
        QVERIFY2(row.start == starts[k], qPrintable(where));
        QVERIFY2(row.end == ends[k], qPrintable(where));
    }
}

// From the row for 100: requirements 15%, design 25%, construction 35%, testing 20% and
// documentation 5% of the person days, plus fixed phases of 3, 5 and 5 days.
void TestPhasePlan::defaultEfforts_data() {
    QTest::addColumn<double>("personDays");
    QTest::addColumn<QList<float>>("efforts");
    QTest::addColumn<QString>("total");
    QTest::newRow("100") << 100.0 << kExampleEfforts << "113";
    // 1.5 -> 2, 2.5 -> 2, 3.5 -> 4, 0.5 -> 0
    QTest::newRow("10: halves to even") << 10.0 << QList<float>{3, 2, 2, 4, 2, 0, 5, 5} << "23";
    // 90 x 0.35 computes as 31.499999999999996; 13.5 -> 14, 22.5 -> 22, 4.5 -> 4
    QTest::newRow("90: the product as computed")
        << 90.0 << QList<float>{3, 14, 22, 31, 18, 4, 5, 5} << "102";
    QTest::newRow("0: the fixed phases only")
        << 0.0 << QList<float>{3, 0, 0, 0, 0, 0, 5, 5} << "13";
    // 12.6 gives 1.89 → 2, 3.15 → 3, 4.41 → 4, 2.52 → 3 and 0.63 → 1, so the total is 3 + 2 + 3 +
    // 4 + 3 + 1 + 5 + 5 = 26.
    QTest::newRow("fraction") << 12.6 << QList<float>{3, 2, 3, 4, 3, 1, 5, 5} << "26";
}

void TestPhasePlan::defaultEfforts() {
    QFETCH(double, personDays);
    QFETCH(QList<float>, efforts);
    QFETCH(QString, total);
    const PhaseEfforts computed = default_efforts(personDays);
    QCOMPARE(list_of(computed), efforts);
    QCOMPARE(total_scheduled_pd(computed), total);
}

// Requirements and design are divided by the analysts, and construction, testing and documentation
// by the programmers. For example, 7.5/2 = 3.75 → 4, 20/2 = 10 and 5/2 = 2.5 → 2.
void TestPhasePlan::durations_data() {
    QTest::addColumn<QList<float>>("efforts");
    QTest::addColumn<double>("analysts");
    QTest::addColumn<double>("programmers");
    QTest::addColumn<QList<float>>("durations");
    QTest::newRow("no resources: durations are the efforts")
        << kExampleEfforts << 0.0 << 0.0 << kExampleEfforts;
    QTest::newRow("analysts and programmers, halves to even")
        << kExampleEfforts << 2.0 << 4.0 << QList<float>{3, 8, 12, 9, 5, 1, 5, 5};
    QTest::newRow("Construction 7.5 with 2 programmers")
        << QList<float>{3, 15, 25, 7.5f, 20, 5, 5, 5} << 0.0 << 2.0
        << QList<float>{3, 15, 25, 4, 10, 2, 5, 5};
    QTest::newRow("negative resources count as none")
        << kExampleEfforts << -2.0 << -4.0 << kExampleEfforts;
    QTest::newRow("a fractional effort without resources stays")
        << QList<float>{2.5f, 7.3f, 0, 0, 0, 0, 0, 0} << 0.0 << 0.0
        << QList<float>{2.5f, 7.3f, 0, 0, 0, 0, 0, 0};
    // -5/2 = -2.5 rounds half to even, to -2.
    QTest::newRow("a negative effort gives a negative duration")
        << QList<float>{3, -5, 25, 35, 20, 5, 5, 5} << 2.0 << 0.0
        << QList<float>{3, -2, 12, 35, 20, 5, 5, 5};
}

void TestPhasePlan::durations() {
    QFETCH(QList<float>, efforts);
    QFETCH(double, analysts);
    QFETCH(double, programmers);
    QFETCH(QList<float>, durations);
    const PhasePlan plan = compute_phase_plan(
        {efforts_of(efforts), analysts, programmers, kMonday2Jan2006}, HolidayCalendar());
    QList<float> computed;
    for (const PhaseRow& row : plan.phases)
        computed << row.duration;
    QCOMPARE(computed, durations);
}

// Only the start and end of one chosen phase are checked in each row.
void TestPhasePlan::phaseDates_data() {
    QTest::addColumn<QList<float>>("efforts");
    QTest::addColumn<double>("analysts");
    QTest::addColumn<double>("programmers");
    QTest::addColumn<QDate>("projectStart");
    QTest::addColumn<QList<QDate>>("holidays");
    QTest::addColumn<int>("phase");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    const QList<float> zeroRequirements{3, 0, 25, 35, 20, 5, 5, 5};
    QTest::newRow("a zero-day phase ends the day before it starts")
        << zeroRequirements << 0.0 << 0.0 << kMonday2Jan2006 << QList<QDate>{} << int(kRequirements)
        << QDate(2006, 1, 6) << QDate(2006, 1, 5);
    // 25 working days from Friday 6 January: 1 + 5 + 5 + 5 + 5 + 4, ending on Thursday 9 February.
    QTest::newRow("the phase after a zero-day phase starts the same day")
        << zeroRequirements << 0.0 << 0.0 << kMonday2Jan2006 << QList<QDate>{} << int(kDesign)
        << QDate(2006, 1, 6) << QDate(2006, 2, 9);
    const QList<float> negativeRequirements{3, -5, 25, 35, 20, 5, 5, 5};
    QTest::newRow("a negative duration counts as zero days")
        << negativeRequirements << 0.0 << 0.0 << kMonday2Jan2006 << QList<QDate>{}
        << int(kRequirements) << QDate(2006, 1, 6) << QDate(2006, 1, 5);
    QTest::newRow("and never moves later phases back")
        << negativeRequirements << 0.0 << 0.0 << kMonday2Jan2006 << QList<QDate>{} << int(kDesign)
        << QDate(2006, 1, 6) << QDate(2006, 2, 9);
    QTest::newRow("a fractional duration spans its whole part")
        << QList<float>{2.5f, 15, 25, 35, 20, 5, 5, 5} << 0.0 << 0.0 << kMonday2Jan2006
        << QList<QDate>{} << int(kKickOff) << QDate(2006, 1, 3) << QDate(2006, 1, 4);
    // The day after Friday 6 January is a Saturday, so kick-off moves to Monday 9 January and,
    // with 3 days, ends on 11 January.
    QTest::newRow("a Friday start: kick-off on Monday")
        << kExampleEfforts << 2.0 << 4.0 << QDate(2006, 1, 6) << QList<QDate>{} << int(kKickOff)
        << QDate(2006, 1, 9) << QDate(2006, 1, 11);
    // The holiday step runs after the weekend step and never looks at weekends.
    QTest::newRow("a Friday holiday: kick-off on Saturday")
        << kExampleEfforts << 2.0 << 4.0 << QDate(2006, 1, 5) << QList<QDate>{{2006, 1, 6}}
        << int(kKickOff) << QDate(2006, 1, 7) << QDate(2006, 1, 11);
    const QList<float> longDocumentation{3, 15, 25, 35, 20, 30, 5, 5};
    // Documentation takes 30/4 = 7.5 → 8 days from 16 February, skipping the weekend of 18 and 19
    // February, so it ends on 27 February.
    QTest::newRow("documentation longer than testing ends after it")
        << longDocumentation << 2.0 << 4.0 << kMonday2Jan2006 << QList<QDate>{}
        << int(kDocumentation) << QDate(2006, 2, 16) << QDate(2006, 2, 27);
    QTest::newRow("training still follows testing")
        << longDocumentation << 2.0 << 4.0 << kMonday2Jan2006 << QList<QDate>{} << int(kTraining)
        << QDate(2006, 2, 23) << QDate(2006, 3, 1);
    // Fifteen working days from 6 January would end on 26 January; the holiday on Saturday 7
    // January pushes the end to the 27th.
    QTest::newRow("a holiday on a weekend day inside a phase counts twice")
        << kExampleEfforts << 0.0 << 0.0 << kMonday2Jan2006 << QList<QDate>{{2006, 1, 7}}
        << int(kRequirements) << QDate(2006, 1, 6) << QDate(2006, 1, 27);
}

void TestPhasePlan::phaseDates() {
    QFETCH(QList<float>, efforts);
    QFETCH(double, analysts);
    QFETCH(double, programmers);
    QFETCH(QDate, projectStart);
    QFETCH(QList<QDate>, holidays);
    QFETCH(int, phase);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    const PhasePlan plan = compute_phase_plan(
        {efforts_of(efforts), analysts, programmers, projectStart}, HolidayCalendar(holidays));
    QCOMPARE(plan.phases[phase].start, start);
    QCOMPARE(plan.phases[phase].end, end);
}

// The phase given is the first that cannot be dated. With no analysts, FLT_MAX is already the
// requirements' duration.
void TestPhasePlan::noDatesPastTheLastDate_data() {
    QTest::addColumn<QList<float>>("efforts");
    QTest::addColumn<QDate>("projectStart");
    QTest::addColumn<int>("firstUndated");
    QTest::newRow("Construction of 1e12 person days")
        << QList<float>{3, 15, 25, 1e12f, 20, 5, 5, 5} << kMonday2Jan2006 << int(kConstruction);
    QTest::newRow("the largest single-precision effort")
        << QList<float>{3, FLT_MAX, 25, 35, 20, 5, 5, 5} << kMonday2Jan2006 << int(kRequirements);
    QTest::newRow("close-out just too long")
        << QList<float>{3, 15, 25, 35, 20, 5, 5, 5} << QDate(9999, 10, 1) << int(kCloseOut);
    QTest::newRow("a start at the end of the calendar")
        << kExampleEfforts << QDate(9999, 12, 30) << int(kKickOff);
    QTest::newRow("no start date") << kExampleEfforts << QDate() << int(kKickOff);
}

void TestPhasePlan::noDatesPastTheLastDate() {
    QFETCH(QList<float>, efforts);
    QFETCH(QDate, projectStart);
    QFETCH(int, firstUndated);
    const PhasePlan plan =
        compute_phase_plan({efforts_of(efforts), 0, 4, projectStart}, HolidayCalendar());
    // Every phase before the first undated one has both dates, ending no later than
    // kLastScheduleDate; it and every later phase have neither.
    for (int k = 0; k < kPhaseCount; ++k) {
        const PhaseRow& row = plan.phases[k];
        const QString where = kPhaseNames[k] + QStringLiteral(": ") + describe(row);
        const bool dated = k < firstUndated;
        QVERIFY2(row.start.isValid() == dated, qPrintable(where));
        QVERIFY2(row.end.isValid() == dated, qPrintable(where));
        if (dated)
            QVERIFY2(row.end <= kLastScheduleDate, qPrintable(where));
    }
}

void TestPhasePlan::figuresShowAndStoreAsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("7.3") << "7.3"
                         << "7.3";
    QTest::newRow("0.1") << "0.1"
                         << "0.1";
    QTest::newRow("2.5") << "2.5"
                         << "2.5";
    QTest::newRow("1234.56") << "1234.56"
                             << "1234.56";
    QTest::newRow("negative") << "-3.2"
                              << "-3.2";
    QTest::newRow("trailing zeros") << "12.50"
                                    << "12.5";
    // 16777217 is 2^24 + 1, which single precision cannot hold, so the nearest float, 16777216, is
    // what is shown.
    QTest::newRow("beyond single precision") << "16777217"
                                             << "16777216";
}

void TestPhasePlan::figuresShowAndStoreAsTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    // A figure goes from text to double and then to single precision, as a typed entry would.
    const float effort = to_single(read_number(typed));
    QCOMPARE(format_figure(effort), shown);
    // What is stored (the decimal value) reads back as the same single-precision number.
    const double stored = decimal_value(effort);
    QCOMPARE(format_number(stored), shown);
    QCOMPARE(to_single(stored), effort);
}

void TestPhasePlan::totalScheduledPd_data() {
    QTest::addColumn<QList<float>>("efforts");
    QTest::addColumn<QString>("total");
    QTest::newRow("a half goes to even") << QList<float>{2.5f} << "2";
    QTest::newRow("three and a half") << QList<float>{3.5f} << "4";
    // In single precision 0.1 + 0.4 comes to slightly more than a half.
    QTest::newRow("typed decimals add as typed") << QList<float>{0.1f, 0.4f} << "0";
    // 3 + 15 + 25 + 7.5 + 20 + 5 + 5 + 5 = 85.5, which rounds half to even to 86; the durations
    // would give another sum.
    QTest::newRow("the sum of the efforts, not of the durations")
        << QList<float>{3, 15, 25, 7.5f, 20, 5, 5, 5} << "86";
}

void TestPhasePlan::totalScheduledPd() {
    QFETCH(QList<float>, efforts);
    QFETCH(QString, total);
    QCOMPARE(total_scheduled_pd(efforts_of(efforts)), total);
}

// Pure computation, so no GUI application is created.
QTEST_GUILESS_MAIN(TestPhasePlan)
#include "tst_phase_plan.moc"
