/*
 * Tests build_detailed_plan, which turns a phase plan, an activity template, the analyst and
 * programmer counts given as text, and a holiday calendar into one row per activity with its
 * duration, start, end, predecessor and resources. initTestCase reads the template of a freshly
 * delivered database once, and every test works on that template or on a changed copy of it. The
 * cases check chosen rows of the worked example with and without a holiday, how a row's percentage
 * of its phase duration is rounded, the resource and predecessor values, the fractional kick-off
 * and close-out durations, where the close-out starts, templates of other lengths, and which rows
 * stay undated when dates would run past the last date.
 */
#include "db/conclass.h"
#include "scheduling/detailed_plan.h"
#include "scheduling/schedule_figures.h"
#include "scheduling/schedule_store.h"
#include "support/test_app_folder.h"

#include <QTest>

using namespace quorva;

namespace {

const QDate kMonday2Jan2006(2006, 1, 2);

// The phase plan of the worked example: 100 person days, 2 analysts, 4 programmers, from Monday
// 2 January 2006. Requirements Analysis lasts 8 days from Friday 6 January; System Design starts
// on Wednesday 18 January.
PhasePlan example_phases(const HolidayCalendar& holidays = HolidayCalendar()) {
    // The arguments are the efforts, the analysts, the programmers and the start date, in that
    // order; the same calendar is meant to go to build_detailed_plan as well.
    return compute_phase_plan({default_efforts(100), 2, 4, kMonday2Jan2006}, holidays);
}

// A template of the given length whose rows are named "Activity 1", "Activity 2", ...
QList<TemplateRow> numbered_template(int rows, double percentage = 10) {
    QList<TemplateRow> tasks;
    for (int k = 1; k <= rows; ++k)
        tasks.append({QStringLiteral("Activity %1").arg(k), percentage});
    return tasks;
}

// Puts every checked field of a row on one line, so a failed check shows the whole row in the test
// output.
QString describe(int number, const DetailedRow& row) {
    return QStringLiteral("row %1 '%2' %3 %4..%5 pred '%6' '%7'")
        .arg(number)
        .arg(row.activity, duration_text(row), row.start.toString(Qt::ISODate),
             row.end.toString(Qt::ISODate), predecessor_text(row), row.resources);
}

} // namespace

class TestDetailedPlan : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void workedExample_data();
    void workedExample();
    void sharesOfTheRequirementsDuration_data();
    void sharesOfTheRequirementsDuration();
    void resourcesAndPredecessors();
    void firstAndLastRowsTakeThePhaseDurations();
    void closeOutStart_data();
    void closeOutStart();
    void templateLength_data();
    void templateLength();
    void noDatesPastTheLastDate_data();
    void noDatesPastTheLastDate();

private:
    QList<TemplateRow> delivered_; // the activity template of a freshly delivered database
};

// The folder only has to live long enough for the read; the template rows are copied into
// delivered_, and the size check makes every later test rely on exactly kActivityCount rows.
void TestDetailedPlan::initTestCase() {
    TestAppFolder folder;
    ConClass con;
    QVERIFY(con.conopen());
    const Result<QList<TemplateRow>> tasks = ScheduleStore(con).template_rows();
    QVERIFY2(tasks.ok, qPrintable(tasks.error));
    QCOMPARE(tasks.value.size(), kActivityCount);
    delivered_ = tasks.value;
}

void TestDetailedPlan::workedExample_data() {
    QTest::addColumn<QList<QDate>>("holidays");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("activity");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("predecessor");
    QTest::addColumn<QString>("resources");
    const QList<QDate> none;
    const QString analysts = QStringLiteral("Analysts -2");
    const QString programmers = QStringLiteral("Programmers -4");
    // A compact table entry; resources "A" and "P" are expanded by add to the analysts' and
    // programmers' texts, and any other value, such as "", is passed through unchanged.
    struct Row {
        int number;
        const char* activity;
        const char* duration;
        QDate start;
        QDate end;
        const char* predecessor;
        const char* resources;
    };
    // A sample of the 54 rows without holidays, chosen where weekends or zero durations move the
    // dates.
    const Row plain[] = {
        {1, "Project Kick Off", "3", {2006, 1, 3}, {2006, 1, 5}, "", ""},
        {2, "Study of the current system", "1", {2006, 1, 6}, {2006, 1, 6}, "1", "A"},
        // The cursor falls on Saturday 7 January: Monday. Zero days end the day before.
        {3, "Identification of stakeholders and users", "0", {2006, 1, 9}, {2006, 1, 8}, "2", "A"},
        {4, "Stakeholder interviews", "1", {2006, 1, 9}, {2006, 1, 9}, "3", "A"},
        {29,
         "Setting up the development environment",
         "1",
         {2006, 1, 18},
         {2006, 1, 18},
         "28",
         "P"},
        {41, "Unit testing", "2", {2006, 2, 10}, {2006, 2, 13}, "40", "P"},
        {50,
         "Preparation of the installation package",
         "0",
         {2006, 2, 28},
         {2006, 2, 27},
         "49",
         "P"},
        {51, "Preparation of user documentation", "2", {2006, 2, 28}, {2006, 3, 1}, "46", "A"},
        {52, "Preparation of training material", "2", {2006, 2, 28}, {2006, 3, 1}, "47", "A"},
        {53, "User training", "2", {2006, 2, 28}, {2006, 3, 1}, "48", "A"},
        // Activity 53 ends after the day after activity 50: the close-out starts on its end.
        {54, "Project Close Out", "5", {2006, 3, 1}, {2006, 3, 8}, "50, 53", ""},
    };
    // The same plan with 26 January as a holiday; only rows whose dates change are listed, plus
    // the close-out, which stays where it was.
    const Row withHoliday[] = {
        // The holiday inside the span lengthens it.
        {23, "Module design and program outlines", "2", {2006, 1, 25}, {2006, 1, 27}, "22", "A"},
        // Starts on the holiday (holidays are not skipped at an activity's start), which
        // lengthens the span onto a Saturday.
        {35, "Coding of data entry modules", "2", {2006, 1, 26}, {2006, 1, 28}, "34", "P"},
        {36, "Coding of processing modules", "3", {2006, 1, 30}, {2006, 2, 1}, "35", "P"},
        {54, "Project Close Out", "5", {2006, 3, 1}, {2006, 3, 8}, "50, 53", ""},
    };
    // Each case is named after its set and row number, so row 54, which appears in both sets,
    // still gets two distinct names.
    const auto add = [&](const char* name, const QList<QDate>& holidays, const Row& row) {
        const QString resources = QString::fromLatin1(row.resources);
        QTest::addRow("%s, row %d", name, row.number)
            << holidays << row.number << QString::fromLatin1(row.activity)
            << QString::fromLatin1(row.duration) << row.start << row.end
            << QString::fromLatin1(row.predecessor)
            << (resources == u"A"   ? analysts
                : resources == u"P" ? programmers
                                    : resources);
    };
    for (const Row& row : plain)
        add("no holidays", none, row);
    for (const Row& row : withHoliday)
        add("holiday 26 January", {QDate(2006, 1, 26)}, row);
}

void TestDetailedPlan::workedExample() {
    QFETCH(QList<QDate>, holidays);
    QFETCH(int, number);
    QFETCH(QString, activity);
    QFETCH(QString, duration);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, predecessor);
    QFETCH(QString, resources);
    // One calendar feeds both the phase plan and the detailed plan, so the holiday moves the
    // phases and the activities alike.
    const HolidayCalendar calendar(holidays);
    const QList<DetailedRow> rows = build_detailed_plan(
        example_phases(calendar), delivered_, QStringLiteral("2"), QStringLiteral("4"), calendar);
    QCOMPARE(rows.size(), kActivityCount);
    // Rows are numbered from 1 in the table, but the list is indexed from 0.
    const DetailedRow& row = rows[number - 1];
    const QString where = describe(number, row);
    QVERIFY2(row.activity == activity, qPrintable(where));
    QVERIFY2(duration_text(row) == duration, qPrintable(where));
    QVERIFY2(row.start == start, qPrintable(where));
    QVERIFY2(row.end == end, qPrintable(where));
    QVERIFY2(predecessor_text(row) == predecessor, qPrintable(where));
    QVERIFY2(row.resources == resources, qPrintable(where));
}

void TestDetailedPlan::sharesOfTheRequirementsDuration_data() {
    QTest::addColumn<float>("requirements"); // its effort; no analysts, so also its duration
    QTest::addColumn<double>("percentage");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QDate>("end"); // of activity 2, which starts on Friday 6 January
    // Activity 2 starts on Friday 6 January, so 2 days end on Monday 9 January after the weekend;
    // a row of 0 days ends the day before it starts, Thursday 5 January.
    QTest::newRow("8 x 25%") << 8.0f << 25.0 << "2" << QDate(2006, 1, 9);
    // The rows below show halves rounded to even: 0.5 and 2.5 go down, while 1.5 and 3.5 go up.
    QTest::newRow("8 x 6.25% = 0.5 -> 0") << 8.0f << 6.25 << "0" << QDate(2006, 1, 5);
    QTest::newRow("8 x 18.75% = 1.5 -> 2") << 8.0f << 18.75 << "2" << QDate(2006, 1, 9);
    QTest::newRow("8 x 31.25% = 2.5 -> 2") << 8.0f << 31.25 << "2" << QDate(2006, 1, 9);
    QTest::newRow("8 x 43.75% = 3.5 -> 4") << 8.0f << 43.75 << "4" << QDate(2006, 1, 11);
    // 7.5 x 20% = 1.5, which rounds to 2 like the whole-number case above.
    QTest::newRow("a fractional phase duration") << 7.5f << 20.0 << "2" << QDate(2006, 1, 9);
    QTest::newRow("a share read as 0") << 8.0f << 0.0 << "0" << QDate(2006, 1, 5);
    // The negative share is shown as -2 in the text, but the dates are laid out as if it were 0
    // days.
    QTest::newRow("a negative share: shown, counted as 0 days")
        << 8.0f << -25.0 << "-2" << QDate(2006, 1, 5);
}

void TestDetailedPlan::sharesOfTheRequirementsDuration() {
    QFETCH(float, requirements);
    QFETCH(double, percentage);
    QFETCH(QString, duration);
    QFETCH(QDate, end);
    PhaseEfforts efforts = default_efforts(100);
    efforts[kRequirements] = requirements;
    const PhasePlan phases =
        compute_phase_plan({efforts, 0, 4, kMonday2Jan2006}, HolidayCalendar());
    QList<TemplateRow> tasks = delivered_;
    // The same share for an analysts' activity, a programmers' one and a side-by-side one.
    for (const int number : {2, 29, 51})
        tasks[number - 1].percentage = percentage;
    const QList<DetailedRow> rows = build_detailed_plan(phases, tasks, "1", "1", HolidayCalendar());
    for (const int number : {2, 29, 51})
        QVERIFY2(duration_text(rows[number - 1]) == duration,
                 qPrintable(describe(number, rows[number - 1])));
    // Only activity 2's dates are checked; its start is fixed, so its end follows directly from
    // the rounded duration.
    QCOMPARE(rows[1].start, QDate(2006, 1, 6));
    QCOMPARE(rows[1].end, end);
}

void TestDetailedPlan::resourcesAndPredecessors() {
    const QList<DetailedRow> rows = build_detailed_plan(
        example_phases(), delivered_, QStringLiteral(" 3 "), QString(), HolidayCalendar());
    QCOMPARE(rows.size(), kActivityCount);
    for (int number = 1; number <= kActivityCount; ++number) {
        const DetailedRow& row = rows[number - 1];
        const QString where = describe(number, row);
        QString resources;
        QVariant predecessor;
        // Expected values by number: row 1 has no resources and no predecessor; rows 2 to 28 are
        // analysts' work after the row before; rows 29 to 50 are programmers' work after the row
        // before; rows 51 to 53 are analysts' work after rows 46 to 48; row 54 follows both 50 and
        // 53.
        if (number == 1) {
        } else if (number <= 28) {
            resources = QStringLiteral("Analysts -3");
            predecessor = number - 1;
        } else if (number <= 50) {
            resources = QStringLiteral("Programmers -");
            predecessor = number - 1;
        } else if (number <= 53) {
            resources = QStringLiteral("Analysts -3");
            predecessor = number - 5;
        } else {
            predecessor = QStringLiteral("50, 53");
        }
        QVERIFY2(row.resources == resources, qPrintable(where));
        // Numbers stay numbers for the spreadsheet; the close-out's pair is text.
        QVERIFY2(row.predecessor.metaType() == predecessor.metaType(), qPrintable(where));
        QVERIFY2(row.predecessor == predecessor, qPrintable(where));
        QVERIFY2(row.activity == delivered_[number - 1].task, qPrintable(where));
    }
}

void TestDetailedPlan::firstAndLastRowsTakeThePhaseDurations() {
    PhaseEfforts efforts = default_efforts(100);
    // Fractional kick-off and close-out efforts, to show that the first and last rows take their
    // phases' durations unrounded.
    efforts[kKickOff] = 2.5f;
    efforts[kCloseOut] = 7.3f;
    const PhasePlan phases =
        compute_phase_plan({efforts, 2, 4, kMonday2Jan2006}, HolidayCalendar());
    const QList<DetailedRow> rows =
        build_detailed_plan(phases, delivered_, "2", "4", HolidayCalendar());
    QCOMPARE(duration_text(rows.first()), QStringLiteral("2.5"));
    QCOMPARE(rows.first().start, phases.phases[kKickOff].start);
    // 2.5 days from Tuesday 3 January count as two whole days, so the row ends on Wednesday 4
    // January.
    QCOMPARE(rows.first().end, QDate(2006, 1, 4)); // two whole days
    QCOMPARE(duration_text(rows.last()), QStringLiteral("7.3"));
    // The stored number, not only its text, has to equal the phase's 7.3.
    QCOMPARE(rows.last().duration, 7.3);
}

void TestDetailedPlan::closeOutStart_data() {
    // In the worked example activity 50 ends on Monday 27 February, so C is Tuesday 28 February.
    QTest::addColumn<double>("share51");
    QTest::addColumn<double>("share53");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    // At 25% activity 53 lasts 2 days and ends on 1 March, after C; at 12.5% it lasts 1 day and
    // ends on C; at 0% it ends the day before it starts. Activity 51 is only a distraction: making
    // it four times longer leaves the close-out start unchanged.
    QTest::newRow("activity 53 ends after C: on its end")
        << 25.0 << 25.0 << QDate(2006, 3, 1) << QDate(2006, 3, 8);
    QTest::newRow("activity 53 ends on C: on C")
        << 25.0 << 12.5 << QDate(2006, 2, 28) << QDate(2006, 3, 7);
    QTest::newRow("activity 53 ends before C: on C")
        << 25.0 << 0.0 << QDate(2006, 2, 28) << QDate(2006, 3, 7);
    QTest::newRow("a longer activity 51 does not count")
        << 100.0 << 0.0 << QDate(2006, 2, 28) << QDate(2006, 3, 7);
}

void TestDetailedPlan::closeOutStart() {
    QFETCH(double, share51);
    QFETCH(double, share53);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QList<TemplateRow> tasks = delivered_;
    // Indexes 50 and 52 are activities 51 and 53.
    tasks[50].percentage = share51;
    tasks[52].percentage = share53;
    const QList<DetailedRow> rows =
        build_detailed_plan(example_phases(), tasks, "2", "4", HolidayCalendar());
    // This confirms the anchor C: however the shares change, activity 50 still ends on Monday 27
    // February.
    QCOMPARE(rows[49].end, QDate(2006, 2, 27));
    // The close-out spans one day more than its five: 28 February + 5 is Sunday 5 March,
    // stretched over the weekend to Tuesday 7 March.
    QCOMPARE(rows.last().start, start);
    QCOMPARE(rows.last().end, end);
}

void TestDetailedPlan::templateLength_data() {
    QTest::addColumn<int>("templateRows");
    QTest::addColumn<int>("planRows");
    QTest::addColumn<QString>("lastNamed"); // the name of the last activity with a name
    QTest::addColumn<int>("lastNamedNumber");
    // An empty template gives an empty plan; a shorter one is padded with unnamed rows up to
    // kActivityCount; a longer one is cut down to the first kActivityCount rows.
    QTest::newRow("no rows: no plan") << 0 << 0 << "" << 0;
    QTest::newRow("3 rows: padded") << 3 << kActivityCount << "Activity 3" << 3;
    QTest::newRow("54 rows") << 54 << kActivityCount << "Activity 54" << 54;
    QTest::newRow("60 rows: the first 54") << 60 << kActivityCount << "Activity 54" << 54;
}

void TestDetailedPlan::templateLength() {
    QFETCH(int, templateRows);
    QFETCH(int, planRows);
    QFETCH(QString, lastNamed);
    QFETCH(int, lastNamedNumber);
    const QList<DetailedRow> rows = build_detailed_plan(
        example_phases(), numbered_template(templateRows), "2", "4", HolidayCalendar());
    QCOMPARE(rows.size(), planRows);
    if (planRows == 0)
        return;
    QCOMPARE(rows[lastNamedNumber - 1].activity, lastNamed);
    for (int number = lastNamedNumber + 1; number <= kActivityCount; ++number) {
        const DetailedRow& row = rows[number - 1];
        QVERIFY2(row.activity.isEmpty(), qPrintable(describe(number, row)));
        if (number < kActivityCount) // padding rows take 0 per cent
            QVERIFY2(row.duration == 0, qPrintable(describe(number, row)));
    }
    // Every row is placed, the close-out with its phase's duration.
    QCOMPARE(rows.last().duration, 5.0);
    for (int number = 1; number <= kActivityCount; ++number)
        QVERIFY2(rows[number - 1].end.isValid(), qPrintable(describe(number, rows[number - 1])));
}

void TestDetailedPlan::noDatesPastTheLastDate_data() {
    QTest::addColumn<float>("requirements"); // effort of Requirements Analysis (no analysts)
    QTest::addColumn<QDate>("projectStart");
    QTest::addColumn<int>("hugeShareRow"); // 0 for none
    QTest::addColumn<int>("firstUndated");
    // Rows before firstUndated have both dates and every row from it onward has neither. With 1e12
    // requirement days only the kick-off row keeps its dates; a huge share on row 10 or 52 leaves
    // the rows before it dated; a start late in 9999 leaves only the kick-off; with no start date
    // no row has dates.
    QTest::newRow("Requirements Analysis of 1e12 days") << 1e12f << kMonday2Jan2006 << 0 << 2;
    QTest::newRow("one activity of 1e12 days") << 8.0f << kMonday2Jan2006 << 10 << 10;
    QTest::newRow("a side-by-side activity of 1e12 days") << 8.0f << kMonday2Jan2006 << 52 << 52;
    QTest::newRow("a start late in 9999") << 8.0f << QDate(9999, 12, 20) << 0 << 2;
    QTest::newRow("no project start date") << 8.0f << QDate() << 0 << 1;
}

void TestDetailedPlan::noDatesPastTheLastDate() {
    QFETCH(float, requirements);
    QFETCH(QDate, projectStart);
    QFETCH(int, hugeShareRow);
    QFETCH(int, firstUndated);
    PhaseEfforts efforts = default_efforts(100);
    efforts[kRequirements] = requirements;
    // With no analysts, the requirements effort becomes its duration directly, which is how the
    // huge value reaches the dates.
    const PhasePlan phases = compute_phase_plan({efforts, 0, 4, projectStart}, HolidayCalendar());
    QList<TemplateRow> tasks = delivered_;
    if (hugeShareRow > 0)
        tasks[hugeShareRow - 1].percentage = 1.25e13; // 8 x 1.25e13 / 100 = 1e12 days
    // An empty analysts' text is used here because the resource texts are not what this test
    // checks.
    const QList<DetailedRow> rows = build_detailed_plan(phases, tasks, "", "4", HolidayCalendar());
    QCOMPARE(rows.size(), kActivityCount);
    for (int number = 1; number <= kActivityCount; ++number) {
        const DetailedRow& row = rows[number - 1];
        // Start and end are checked together, so a row must never end up with only one of its two
        // dates valid.
        const bool dated = number < firstUndated;
        QVERIFY2(row.start.isValid() == dated, qPrintable(describe(number, row)));
        QVERIFY2(row.end.isValid() == dated, qPrintable(describe(number, row)));
    }
}

QTEST_GUILESS_MAIN(TestDetailedPlan)
#include "tst_detailed_plan.moc"
