// The geometry of the Gantt chart over the worked example of the phase schedule (100 person days,
// 2 analysts, 4 programmers, from Monday 2 January 2006) and the delivered activity template: the
// x of every bar at each zoom, the shaded days, the axis labels, the milestones, the arrows,
// today's line, and rows without dates.
#include "common/dates.h"
#include "db/conclass.h"
#include "scheduling/gantt_geometry.h"
#include "scheduling/schedule_store.h"
#include "support/test_app_folder.h"

#include <QTest>

using namespace quorva;

Q_DECLARE_METATYPE(quorva::GanttZoom)

namespace {

const QDate kMonday2Jan2006(2006, 1, 2);
const QDate kHoliday26Jan2006(2006, 1, 26);

// The row of activity n among the chart's rows: after the eight phases.
int activity_row(int number) {
    return kPhaseCount + number - 1;
}

} // namespace

class TestGanttGeometry : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void barsOfThePhases_data();
    void barsOfThePhases();
    void rowsGroupedByChain();
    void shadedDays_data();
    void shadedDays();
    void axisLabels_data();
    void axisLabels();
    void milestonesForZeroDayActivities_data();
    void milestonesForZeroDayActivities();
    void arrowsIntoTheCloseOut_data();
    void arrowsIntoTheCloseOut();
    void todayLine_data();
    void todayLine();
    void rowsWithoutDatesHaveNoMarks();
    void noDatesNoAxis();
    void markAndTooltipUnderAPoint();

private:
    // The worked example over the given holidays, today being `today`.
    GanttInput example(const QList<QDate>& holidays = {}, const QDate& today = {}) const {
        const HolidayCalendar calendar(holidays);
        GanttInput input;
        input.phases = compute_phase_plan({default_efforts(100), 2, 4, kMonday2Jan2006}, calendar);
        input.activities = build_detailed_plan(input.phases, tasks_, QStringLiteral("2"),
                                               QStringLiteral("4"), calendar);
        input.holidays = calendar;
        input.today = today;
        return input;
    }

    QList<TemplateRow> tasks_; // the activity template of a freshly delivered database
};

void TestGanttGeometry::initTestCase() {
    TestAppFolder folder;
    ConClass con;
    QVERIFY(con.conopen());
    const Result<QList<TemplateRow>> tasks = ScheduleStore(con).template_rows();
    QVERIFY2(tasks.ok, qPrintable(tasks.error));
    QCOMPARE(tasks.value.size(), kActivityCount);
    tasks_ = tasks.value;
}

void TestGanttGeometry::barsOfThePhases_data() {
    QTest::addColumn<GanttZoom>("zoom");
    QTest::addColumn<bool>("holiday"); // 26 January 2006 stored
    QTest::addColumn<int>("phase");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    // Days and weeks: the axis starts on Monday 2 January, 14 and 4 points a day. Months: it
    // starts on 1 January, 1.25 points a day. A bar runs from the start of its first day to the
    // end of its last.
    const struct {
        const char* name;
        GanttZoom zoom;
        bool holiday;
        int phase;
        double left;
        double right;
    } rows[] = {
        {"days: Project Kick Off", GanttZoom::Days, false, kKickOff, 14, 56},
        {"days: Requirements Analysis", GanttZoom::Days, false, kRequirements, 56, 224},
        {"days: System Design", GanttZoom::Days, false, kDesign, 224, 448},
        {"days: Construction", GanttZoom::Days, false, kConstruction, 448, 630},
        {"days: Integration & System Testing", GanttZoom::Days, false, kTesting, 630, 728},
        {"days: Documentation", GanttZoom::Days, false, kDocumentation, 630, 644},
        {"days: User Training", GanttZoom::Days, false, kTraining, 728, 826},
        {"days: Project Close Out", GanttZoom::Days, false, kCloseOut, 826, 924},
        {"weeks: Project Kick Off", GanttZoom::Weeks, false, kKickOff, 4, 16},
        {"weeks: Requirements Analysis", GanttZoom::Weeks, false, kRequirements, 16, 64},
        {"weeks: System Design", GanttZoom::Weeks, false, kDesign, 64, 128},
        {"weeks: Construction", GanttZoom::Weeks, false, kConstruction, 128, 180},
        {"weeks: Integration & System Testing", GanttZoom::Weeks, false, kTesting, 180, 208},
        {"weeks: Documentation", GanttZoom::Weeks, false, kDocumentation, 180, 184},
        {"weeks: User Training", GanttZoom::Weeks, false, kTraining, 208, 236},
        {"weeks: Project Close Out", GanttZoom::Weeks, false, kCloseOut, 236, 264},
        {"months: Project Kick Off", GanttZoom::Months, false, kKickOff, 2.5, 6.25},
        {"months: Requirements Analysis", GanttZoom::Months, false, kRequirements, 6.25, 21.25},
        {"months: System Design", GanttZoom::Months, false, kDesign, 21.25, 41.25},
        {"months: Construction", GanttZoom::Months, false, kConstruction, 41.25, 57.5},
        {"months: Integration & System Testing", GanttZoom::Months, false, kTesting, 57.5, 66.25},
        {"months: Documentation", GanttZoom::Months, false, kDocumentation, 57.5, 58.75},
        {"months: User Training", GanttZoom::Months, false, kTraining, 66.25, 75},
        {"months: Project Close Out", GanttZoom::Months, false, kCloseOut, 75, 83.75},
        // The holiday lengthens System Design to Friday 3 February; every later phase moves a
        // working day: Construction Monday 6 to Thursday 16 February, Close Out Friday 3 to
        // Thursday 9 March.
        {"days, holiday: System Design", GanttZoom::Days, true, kDesign, 224, 462},
        {"days, holiday: Construction", GanttZoom::Days, true, kConstruction, 490, 644},
        {"days, holiday: Project Close Out", GanttZoom::Days, true, kCloseOut, 840, 938},
        {"weeks, holiday: Project Close Out", GanttZoom::Weeks, true, kCloseOut, 240, 268},
    };
    for (const auto& row : rows)
        QTest::newRow(row.name) << row.zoom << row.holiday << row.phase << row.left << row.right;
}

void TestGanttGeometry::barsOfThePhases() {
    QFETCH(GanttZoom, zoom);
    QFETCH(bool, holiday);
    QFETCH(int, phase);
    QFETCH(double, left);
    QFETCH(double, right);
    const GanttGeometry g = compute_gantt_geometry(
        example(holiday ? QList<QDate>{kHoliday26Jan2006} : QList<QDate>{}), zoom);
    const GanttRow& row = g.rows[phase];
    QCOMPARE(row.name, kPhaseNames[phase]);
    QCOMPARE(row.mark, GanttMark::Bar);
    QCOMPARE(row.shape.left(), left);
    QCOMPARE(row.shape.right(), right);
    // The bar sits in its row, the row at its place.
    QCOMPARE(row.top, phase * kGanttRowHeight);
    QVERIFY(row.shape.top() > row.top && row.shape.bottom() < row.top + kGanttRowHeight);
    QCOMPARE(g.x_of(row.start), left);
}

void TestGanttGeometry::rowsGroupedByChain() {
    const GanttGeometry g = compute_gantt_geometry(example(), GanttZoom::Weeks);
    QCOMPARE(g.rows.size(), kPhaseCount + kActivityCount);
    QCOMPARE(g.height, 62 * kGanttRowHeight);
    // Phases 1 to 8, then activities 1 to 54 by chain.
    const struct {
        int row;
        GanttChain chain;
        int number;
        const char* name;
        const char* resources;
    } expected[] = {
        {0, GanttChain::Phase, 1, "Project Kick Off", ""},
        {7, GanttChain::Phase, 8, "Project Close Out", ""},
        {activity_row(1), GanttChain::KickOff, 1, "Project Kick Off", ""},
        {activity_row(2), GanttChain::Analysts, 2, "Study of the current system", "Analysts -2"},
        {activity_row(28), GanttChain::Analysts, 28, "Design sign-off", "Analysts -2"},
        {activity_row(29), GanttChain::Programmers, 29, "Setting up the development environment",
         "Programmers -4"},
        {activity_row(50), GanttChain::Programmers, 50, "Preparation of the installation package",
         "Programmers -4"},
        {activity_row(51), GanttChain::Parallel, 51, "Preparation of user documentation",
         "Analysts -2"},
        {activity_row(54), GanttChain::CloseOut, 54, "Project Close Out", ""},
    };
    for (const auto& e : expected) {
        const GanttRow& row = g.rows[e.row];
        QCOMPARE(row.chain, e.chain);
        QCOMPARE(row.number, e.number);
        QCOMPARE(row.name, QString::fromUtf8(e.name));
        QCOMPARE(row.resources, QString::fromUtf8(e.resources));
    }
    // A line between the phases and the activities, and between chains.
    const QList<double> bottoms{8 * kGanttRowHeight, 9 * kGanttRowHeight, 36 * kGanttRowHeight,
                                58 * kGanttRowHeight, 61 * kGanttRowHeight};
    QCOMPARE(g.group_bottoms, bottoms);
}

void TestGanttGeometry::shadedDays_data() {
    QTest::addColumn<GanttZoom>("zoom");
    QTest::addColumn<QList<QDate>>("holidays");
    QTest::addColumn<int>("weekends");
    QTest::addColumn<QList<QDate>>("shadedHolidays");
    // The axis of day and week zoom runs over ten whole weeks; month zoom over January to March,
    // which hold 13 weekends (the first and last cut at the months' ends).
    QTest::newRow("days") << GanttZoom::Days << QList<QDate>{} << 10 << QList<QDate>{};
    QTest::newRow("months") << GanttZoom::Months << QList<QDate>{} << 13 << QList<QDate>{};
    QTest::newRow("days, 26 January stored") << GanttZoom::Days << QList<QDate>{kHoliday26Jan2006}
                                             << 10 << QList<QDate>{kHoliday26Jan2006};
    // A holiday outside the axis is not shaded; one on a Sunday shades as a holiday.
    QTest::newRow("weeks, holidays on a Sunday and past the axis")
        << GanttZoom::Weeks << QList<QDate>{QDate(2006, 1, 15), QDate(2006, 6, 1)} << 10
        << QList<QDate>{QDate(2006, 1, 15)};
}

void TestGanttGeometry::shadedDays() {
    QFETCH(GanttZoom, zoom);
    QFETCH(QList<QDate>, holidays);
    QFETCH(int, weekends);
    QFETCH(QList<QDate>, shadedHolidays);
    const GanttGeometry g = compute_gantt_geometry(example(holidays), zoom);
    QList<QDate> holidayDays;
    int weekendRuns = 0;
    for (const GanttShade& shade : g.shades) {
        QCOMPARE(shade.left, g.x_of(shade.first));
        QCOMPARE(shade.right, g.x_of(shade.last) + g.day_width);
        for (QDate day = shade.first; day <= shade.last; day = day.addDays(1)) {
            if (shade.holiday) {
                holidayDays << day;
            } else {
                QVERIFY2(is_weekend(day), qPrintable(day.toString(Qt::ISODate)));
                QVERIFY(!holidays.contains(day));
            }
        }
        weekendRuns += shade.holiday ? 0 : 1;
    }
    QCOMPARE(holidayDays, shadedHolidays);
    // A weekend cut by a holiday on its Sunday is shaded as a Saturday run and a holiday.
    QCOMPARE(weekendRuns, weekends);
    // The first weekend of the plan: Saturday 7 and Sunday 8 January, one run.
    const auto first = std::find_if(g.shades.begin(), g.shades.end(), [](const GanttShade& s) {
        return s.first == QDate(2006, 1, 7);
    });
    QVERIFY(first != g.shades.end());
    QCOMPARE(first->last, QDate(2006, 1, 8));
    if (!shadedHolidays.isEmpty() && shadedHolidays.first() == kHoliday26Jan2006) {
        // Thursday 26 January: the 25th day of a day-zoom axis from 2 January.
        const GanttShade& holiday = *std::find_if(g.shades.begin(), g.shades.end(),
                                                  [](const GanttShade& s) { return s.holiday; });
        QCOMPARE(holiday.left, 24 * 14.0);
        QCOMPARE(holiday.right, 25 * 14.0);
    }
}

void TestGanttGeometry::axisLabels_data() {
    QTest::addColumn<GanttZoom>("zoom");
    QTest::addColumn<QDate>("firstDay");
    QTest::addColumn<QDate>("lastDay");
    QTest::addColumn<QStringList>("years");
    QTest::addColumn<QStringList>("months");
    QTest::addColumn<int>("weeks");
    QTest::addColumn<QString>("firstWeek");
    QTest::addColumn<double>("firstWeekRight");
    QTest::addColumn<int>("days");
    QTest::newRow("days") << GanttZoom::Days << kMonday2Jan2006 << QDate(2006, 3, 12)
                          << QStringList{}
                          << QStringList{"January 2006", "February 2006", "March 2006"} << 10
                          << "Week 1, 2 Jan" << 98.0 << 70;
    QTest::newRow("weeks") << GanttZoom::Weeks << kMonday2Jan2006 << QDate(2006, 3, 12)
                           << QStringList{"2006"} << QStringList{"January", "February", "March"}
                           << 10 << "2 Jan" << 28.0 << 0;
    // The axis starts on Sunday 1 January: the first week (52 of 2005) shows one day of it.
    QTest::newRow("months") << GanttZoom::Months << QDate(2006, 1, 1) << QDate(2006, 3, 31)
                            << QStringList{"2006"} << QStringList{"Jan", "Feb", "Mar"} << 14 << "52"
                            << 1.25 << 0;
}

void TestGanttGeometry::axisLabels() {
    QFETCH(GanttZoom, zoom);
    QFETCH(QDate, firstDay);
    QFETCH(QDate, lastDay);
    QFETCH(QStringList, years);
    QFETCH(QStringList, months);
    QFETCH(int, weeks);
    QFETCH(QString, firstWeek);
    QFETCH(double, firstWeekRight);
    QFETCH(int, days);
    const GanttGeometry g = compute_gantt_geometry(example(), zoom);
    QCOMPARE(g.first_day, firstDay);
    QCOMPARE(g.last_day, lastDay);
    QCOMPARE(g.width, (firstDay.daysTo(lastDay) + 1) * g.day_width);
    const auto texts = [](const QList<GanttAxisLabel>& labels) {
        QStringList list;
        for (const GanttAxisLabel& label : labels)
            list << label.text;
        return list;
    };
    QCOMPARE(texts(g.years), years);
    QCOMPARE(texts(g.months), months);
    QCOMPARE(g.weeks.size(), weeks);
    QCOMPARE(g.weeks.first().text, firstWeek);
    QCOMPARE(g.weeks.first().left, 0.0);
    QCOMPARE(g.weeks.first().right, firstWeekRight);
    QCOMPARE(g.days.size(), days);
    // The months follow one another without a gap and cover the axis: February starts where
    // the first of February is.
    QCOMPARE(g.months[0].left, 0.0);
    QCOMPARE(g.months[1].first, QDate(2006, 2, 1));
    QCOMPARE(g.months[1].left, g.x_of(QDate(2006, 2, 1)));
    QCOMPARE(g.months[0].right, g.months[1].left);
    QCOMPARE(g.months.last().right, g.width);
    QCOMPARE(g.weeks.last().right, g.width);
}

void TestGanttGeometry::milestonesForZeroDayActivities_data() {
    QTest::addColumn<GanttZoom>("zoom");
    QTest::newRow("days") << GanttZoom::Days;
    QTest::newRow("months") << GanttZoom::Months;
}

void TestGanttGeometry::milestonesForZeroDayActivities() {
    QFETCH(GanttZoom, zoom);
    const GanttGeometry g = compute_gantt_geometry(example(), zoom);
    int milestones = 0;
    for (const GanttRow& row : g.rows) {
        // Every row of the example has dates: zero days make a milestone, others a bar.
        const bool zero = row.duration == QStringLiteral("0");
        QCOMPARE(row.mark, zero ? GanttMark::Milestone : GanttMark::Bar);
        if (!zero)
            continue;
        ++milestones;
        // A diamond centred on the start of its day, in the middle of its row.
        QCOMPARE(row.shape.center(), QPointF(g.x_of(row.start), row.centre_y()));
        QCOMPARE(row.shape.width(), row.shape.height());
    }
    QVERIFY(milestones > 0);
    // Activity 3 (0 days) starts on Monday 9 January and ends the day before.
    const GanttRow& third = g.rows[activity_row(3)];
    QCOMPARE(third.mark, GanttMark::Milestone);
    QCOMPARE(third.start, QDate(2006, 1, 9));
    QCOMPARE(third.end, QDate(2006, 1, 8));
    QCOMPARE(third.shape.center().y(), (activity_row(3) + 0.5) * kGanttRowHeight);
}

void TestGanttGeometry::arrowsIntoTheCloseOut_data() {
    QTest::addColumn<GanttZoom>("zoom");
    QTest::newRow("days") << GanttZoom::Days;
    QTest::newRow("weeks") << GanttZoom::Weeks;
    QTest::newRow("months") << GanttZoom::Months;
}

void TestGanttGeometry::arrowsIntoTheCloseOut() {
    QFETCH(GanttZoom, zoom);
    const GanttGeometry g = compute_gantt_geometry(example(), zoom);
    // One arrow into each of activities 2 to 53, two into the close-out ("50, 53"); none into a
    // phase.
    QCOMPARE(g.arrows.size(), 52 + 2);
    QList<const GanttArrow*> intoCloseOut;
    for (const GanttArrow& arrow : g.arrows) {
        QVERIFY(arrow.from >= kPhaseCount && arrow.to >= kPhaseCount);
        if (arrow.to == activity_row(54))
            intoCloseOut << &arrow;
        else
            QCOMPARE(g.rows[arrow.from].number,
                     g.rows[arrow.to].number -
                         (g.rows[arrow.to].chain == GanttChain::Parallel ? 5 : 1));
    }
    QCOMPARE(intoCloseOut.size(), 2);
    QCOMPARE(intoCloseOut[0]->from, activity_row(50));
    QCOMPARE(intoCloseOut[1]->from, activity_row(53));
    const GanttRow& closeOut = g.rows[activity_row(54)];
    QCOMPARE(closeOut.start, QDate(2006, 3, 1));
    for (const GanttArrow* arrow : intoCloseOut) {
        const GanttRow& from = g.rows[arrow->from];
        // From the end of the predecessor's mark (activity 50 is a milestone on Tuesday 28
        // February, activity 53 a bar to Wednesday 1 March) to the start of the close-out.
        QCOMPARE(arrow->points.first(), QPointF(from.shape.right(), from.centre_y()));
        QCOMPARE(arrow->points.last(), QPointF(g.x_of(QDate(2006, 3, 1)), closeOut.centre_y()));
        // It comes in from the left along the close-out's middle.
        const QPointF before = arrow->points[arrow->points.size() - 2];
        QCOMPARE(before.y(), closeOut.centre_y());
        QVERIFY(before.x() < arrow->points.last().x());
    }
    QCOMPARE(g.rows[activity_row(50)].mark, GanttMark::Milestone);
    QCOMPARE(g.rows[activity_row(53)].shape.right(), g.x_of(QDate(2006, 3, 2)));
}

void TestGanttGeometry::todayLine_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("shown");
    // The plan runs from the kick-off on Tuesday 3 January to the close-out's end on 8 March.
    QTest::newRow("the project start date, before the kick-off") << kMonday2Jan2006 << false;
    QTest::newRow("the kick-off's first day") << QDate(2006, 1, 3) << true;
    QTest::newRow("a Saturday within the plan") << QDate(2006, 2, 4) << true;
    QTest::newRow("the plan's last day") << QDate(2006, 3, 8) << true;
    QTest::newRow("the day after") << QDate(2006, 3, 9) << false;
}

void TestGanttGeometry::todayLine() {
    QFETCH(QDate, today);
    QFETCH(bool, shown);
    const GanttGeometry g = compute_gantt_geometry(example({}, today), GanttZoom::Days);
    QCOMPARE(g.today_x.has_value(), shown);
    if (shown)
        QCOMPARE(*g.today_x, g.x_of(today) + 7);
}

void TestGanttGeometry::rowsWithoutDatesHaveNoMarks() {
    // A plan that reaches the last date a schedule may hold: the phases from System Design on,
    // and the activities that follow them, have no dates.
    GanttInput input = example();
    const HolidayCalendar none;
    input.phases = compute_phase_plan({default_efforts(100), 2, 4, QDate(9999, 12, 10)}, none);
    input.activities =
        build_detailed_plan(input.phases, tasks_, QStringLiteral("2"), QStringLiteral("4"), none);
    const GanttGeometry g = compute_gantt_geometry(input, GanttZoom::Days);
    QVERIFY(g.has_dates());
    int undated = 0;
    for (int r = 0; r < g.rows.size(); ++r) {
        const GanttRow& row = g.rows[r];
        const bool dated = row.start.isValid() && row.end.isValid();
        undated += dated ? 0 : 1;
        if (!dated)
            QCOMPARE(row.mark, GanttMark::None);
        else
            QVERIFY(row.mark != GanttMark::None);
        QVERIFY(row.shape.right() <= g.width);
    }
    QVERIFY(undated > 0);
    QCOMPARE(g.rows[kDesign].mark, GanttMark::None);
    for (const GanttArrow& arrow : g.arrows)
        QVERIFY(g.rows[arrow.from].mark != GanttMark::None &&
                g.rows[arrow.to].mark != GanttMark::None);
}

void TestGanttGeometry::noDatesNoAxis() {
    // Without a start date nothing is placed: rows and labels, but no axis, shade or mark.
    GanttInput input;
    input.phases = compute_phase_plan({default_efforts(100), 2, 4, QDate()}, HolidayCalendar());
    input.today = QDate(2006, 1, 3);
    const GanttGeometry g = compute_gantt_geometry(input, GanttZoom::Days);
    QVERIFY(!g.has_dates());
    QCOMPARE(g.rows.size(), kPhaseCount);
    QCOMPARE(g.width, 0.0);
    QVERIFY(g.shades.isEmpty() && g.months.isEmpty() && g.arrows.isEmpty());
    QVERIFY(!g.today_x);
    for (const GanttRow& row : g.rows)
        QCOMPARE(row.mark, GanttMark::None);
}

void TestGanttGeometry::markAndTooltipUnderAPoint() {
    const GanttGeometry g = compute_gantt_geometry(example(), GanttZoom::Days);
    const GanttRow& requirements = g.rows[kRequirements];
    QCOMPARE(g.mark_at(requirements.shape.center()), int(kRequirements));
    // Beside the bar, in the same row: nothing.
    QCOMPARE(g.mark_at(QPointF(requirements.shape.right() + 20, requirements.centre_y())), -1);
    QCOMPARE(g.mark_at(QPointF(10, g.height + 1)), -1);
    QCOMPARE(gantt_tooltip(requirements),
             QStringLiteral("Requirements Analysis\nDuration: 8 working days\nStart: %1\nEnd: %2")
                 .arg(format_short_date(QDate(2006, 1, 6)), format_short_date(QDate(2006, 1, 17))));
    const GanttRow& first = g.rows[activity_row(2)];
    QCOMPARE(gantt_tooltip(first).section(u'\n', 1, 1), QStringLiteral("Duration: 1 working day"));
}

QTEST_GUILESS_MAIN(TestGanttGeometry)
#include "tst_gantt_geometry.moc"
