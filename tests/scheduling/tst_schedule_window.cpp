// The Schedule a Project window driven as a user does: a project chosen with the arrow keys,
// resources typed (so the key filters run), the start date typed into its picker, boxes left with
// the Tab key, phases double-clicked, buttons and tabs clicked; the lists, the schedule table and
// the messages checked.
#include "common/dates.h"
#include "db/database_events.h"
#include "db/sql.h"
#include "scheduling/phase_plan.h"
#include "scheduling/schedule.h"
#include "support/gui_driver.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTreeWidget>
#include <memory>

using namespace quorva;

namespace {

// Object names of the window's controls, by which the driver finds its widgets; kTabs names the
// tab widget.
const QString kProjects = QStringLiteral("cmb_proj_name");
const QString kAnalysts = QStringLiteral("txt_analysts");
const QString kProgrammers = QStringLiteral("txt_pgmrs");
const QString kStart = QStringLiteral("dt_prj_stdt");
const QString kPhase = QStringLiteral("txt_phase");
const QString kPhaseEffort = QStringLiteral("txt_ph_pd");
const QString kEdit = QStringLiteral("cmd_sch_edt");
const QString kReschedule = QStringLiteral("cmd_resch");
const QString kSave = QStringLiteral("cmd_save_sch");
const QString kTotal = QStringLiteral("txt_tot_sch_pd");
const QString kPhases = QStringLiteral("lvw_sched");
const QString kActivities = QStringLiteral("lvw_det_sch");
const QString kTabs = QStringLiteral("Schedule");
// The text the test triggers abort with, so warnings can be checked for the database's own reason.
const QString kDiskFull = QStringLiteral("database or disk is full");
// Compared exactly, wording and punctuation included, with the question Re-Schedule asks.
const QString kRescheduleQuestion =
    QStringLiteral("Warning! - This will remove the existing schedule and makes schedule afresh - "
                   "Do you wish to continue?");

const QDate kMonday2Jan2006(2006, 1, 2);
// These equal default_efforts(100) and sum to 3+15+25+35+20+5+5+5 = 113, the total the window
// shows for the worked example.
const QVariantList kDefaultEfforts{3, 15, 25, 35, 20, 5, 5, 5}; // of 100 person days

// A phase row as the list shows it.
QString phase_row(int number, const QString& effort, const QString& duration, const QDate& start,
                  const QDate& end) {
    // number is the 1-based serial shown in the first column, so the name is kPhaseNames[number -
    // 1]. Cells are joined with '|' so whole rows compare as strings with the driver's rows().
    return QStringList{QString::number(number),  kPhaseNames[number - 1], effort, duration,
                       format_short_date(start), format_short_date(end)}
        .join(u'|');
}

// Every schedule row, every column as text, in stored order.
QStringList stored_schedules(TestAppFolder& folder) {
    // QVERIFY cannot be used in a function that returns a value, so a failed read stops the whole
    // run with qFatal instead.
    QStringList rows;
    const Result<QList<QSqlRecord>> read =
        select_rows(folder.db(), QStringLiteral("select * from schedule order by rowid"));
    if (!read)
        qFatal("%s", qPrintable(read.error));
    for (const QSqlRecord& row : read.value) {
        QStringList cells;
        for (int i = 0; i < row.count(); ++i)
            cells << (row.isNull(i) ? QStringLiteral("<null>") : row.value(i).toString());
        rows << cells.join(u'|');
    }
    return rows;
}

// A swallowed event: the window never hears of it.
class Swallow final : public QObject {
public:
    // Returning true from eventFilter for the chosen type keeps Qt from delivering that event to
    // the watched object; every other event passes through.
    explicit Swallow(QEvent::Type type) : type_(type) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == type_; }

private:
    QEvent::Type type_;
};

} // namespace

// The schedule window and the rows it stands on.
class ScheduleDriver : public GuiDriver {
public:
    // Holds references into the fixture, so the fixture must outlive the driver; cleanup resets
    // the driver first for that reason.
    explicit ScheduleDriver(GuiFixture& fixture)
        : folder(fixture.folder), messages(fixture.messages) {}

    TestAppFolder& folder;
    ScriptedMessages& messages;
    // Empty until open(). Tests write their rows first, so what the window loads when built
    // already includes them.
    std::unique_ptr<Schedule> window;

    // The same project insert as the store tests use; a null effort leaves the estimate unset.
    void add_project(const QString& id, const QString& name, const QVariant& effort) {
        folder.exec(QStringLiteral("insert into project (fqm_xv_project_id, fqm_xv_project_name, "
                                   "fqm_et_est_tech, fqm_xv_est_effort) values (?, ?, ?, ?)"),
                    {id, name, QStringLiteral("Function Points"), effort});
    }

    // A schedule row as an earlier "Save Schedule" left it.
    void add_schedule(const QString& id, const QVariantList& efforts, const QVariant& analysts,
                      const QVariant& programmers, const QVariant& start) {
        // The insert names the effort columns from kEffortColumns and repeats ", ?" once per
        // phase. With eight phases that makes twelve placeholders: id, eight efforts, analysts,
        // programmers, start. efforts must hold kPhaseCount values in kEffortColumns order.
        QStringList columns(kEffortColumns.begin(), kEffortColumns.end());
        folder.exec(QStringLiteral("insert into schedule (fqm_xv_project_id, %1, fqm_xv_anals, "
                                   "fqm_xv_pgmrs, fqm_xv_prj_stdt) values (?%2, ?, ?, ?)")
                        .arg(columns.join(u','), QStringLiteral(", ?").repeated(kPhaseCount)),
                    QVariantList{id} + efforts + QVariantList{analysts, programmers, start});
    }

    // The worked example: 100 person days, 2 analysts, 4 programmers from Monday 2 January 2006,
    // saved earlier.
    void add_worked_example(const QString& id = QStringLiteral("P1"),
                            const QString& name = QStringLiteral("Library")) {
        // A project with effort 100 and the default efforts stored, so the window shows the worked
        // example without any edits.
        add_project(id, name, 100);
        add_schedule(id, kDefaultEfforts, 2, 4, to_db_date(kMonday2Jan2006));
    }

    void open() {
        // Built only now, after the test's rows are written.
        window = std::make_unique<Schedule>();
        window->resize(1100, 800);
        show_active(window.get());
        set_root(window.get());
    }

    // Types the date into the picker, section by section, as a user does.
    void type_date(const QString& pickerName, const QDate& date) const {
        QDateEdit* picker = this->date(pickerName);
        // Entering by the Tab key selects the first section; each section typed in full moves on
        // to the next.
        picker->setFocus(Qt::TabFocusReason);
        // Only the digits of the short date are typed. With a format such as dd/MM/yyyy, 2 January
        // 2006 is sent as 02012006, and the picker moves from section to section.
        QTest::keyClicks(
            picker, format_short_date(date).remove(QRegularExpression(QStringLiteral("[^0-9]"))));
        QCOMPARE(picker->date(), date);
    }

    // Leaves the focused box with the Tab key.
    static void leave() { press(Qt::Key_Tab); }

    // The resources and the start date typed, and the last box left.
    void enter_resources(const QString& analysts, const QString& programmers,
                         const QDate& start) const {
        type(kAnalysts, analysts);
        type(kProgrammers, programmers);
        type_date(kStart, start);
        // Leaving the picker with Tab ends the entry the way a user finishing the form would.
        leave();
    }

    QString text(const QString& boxName) const { return box(boxName)->text(); }

    // Everything the first tab shows.
    QStringList first_tab() const {
        // A snapshot of every box on the first tab followed by the phase rows, used to show that a
        // failed write leaves the screen as it was.
        QStringList shown{combo(kProjects)->currentText(),
                          text(QStringLiteral("txt_pd")),
                          text(kAnalysts),
                          text(kProgrammers),
                          format_short_date(date(kStart)->date()),
                          text(kPhase),
                          text(kPhaseEffort),
                          text(kTotal)};
        return shown + rows(kPhases);
    }
};

// Every slot drives a new window over a new database; init and cleanup build and tear down the
// fixture and driver around each test.
class TestScheduleWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void quotedTextsAndSettings();
    void workedExample_data();
    void workedExample();
    void effortEdit_data();
    void effortEdit();
    void effortEditRefusals_data();
    void effortEditRefusals();
    void reschedule_data();
    void reschedule();
    void switchingTabsGivesTheSameTable();
    void resourceKeys_data();
    void resourceKeys();
    void noProjectDoesNothing_data();
    void noProjectDoesNothing();
    void failedWritesWarnAndKeepTheScreen_data();
    void failedWritesWarnAndKeepTheScreen();
    void firstPlanNotStoredIsShownWithAWarning();
    void tabChangeUsesTheResourcesShown_data();
    void tabChangeUsesTheResourcesShown();
    void holidayAddedMeanwhileCountsAtTheTabChange();
    void emptyTemplateEmptiesTheTable();
    void projectWithoutPlanKeepsResourcesAndStart();
    void projectListAndStoredPlan();
    void otherWindowsProjectsKeepWhatIsShown();

private:
    std::unique_ptr<GuiFixture> fixture_;
    std::unique_ptr<ScheduleDriver> d_;
};

// A new fixture per test gives each its own database and its own scripted messages.
void TestScheduleWindow::init() {
    fixture_ = std::make_unique<GuiFixture>();
    d_ = std::make_unique<ScheduleDriver>(*fixture_);
}

void TestScheduleWindow::cleanup() {
    // The driver goes first because it holds references into the fixture.
    d_.reset();
    fixture_.reset();
}

// Checks the fixed texts, captions with their buddies, and which boxes take no typing. On the
// detailed tab, the activity at index 1 reads "Analysts -2" and the one at index 28 "Programmers
// -4", from the 2 analysts and 4 programmers stored.
void TestScheduleWindow::quotedTextsAndSettings() {
    ScheduleDriver& d = *d_;
    d.add_worked_example();
    d.open();
    QCOMPARE(d.window->windowTitle(), QStringLiteral("Schedule a Project"));
    const QList<std::pair<const char*, const char*>> frames = {{"Frame1", "Project Schedule"},
                                                               {"Frame2", "Select Project"},
                                                               {"Frame3", "Project Resources"},
                                                               {"Frame4", "Schedule"}};
    for (const auto& [name, title] : frames)
        QCOMPARE(d.find<QGroupBox>(QString::fromLatin1(name))->title(), QString::fromUtf8(title));
    QTabWidget* tabs = d.tabs(kTabs);
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QStringLiteral("&High Level Schedule"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Detailed Schedule"));

    // Each caption names its control.
    const QList<std::tuple<const char*, const char*, const char*>> captions = {
        {"Label1", "Project Name", "cmb_proj_name"},
        {"Label2", "Estimated Effort in Person Days", "txt_pd"},
        {"Label6", "Analysts", "txt_analysts"},
        {"Label7", "Programmers", "txt_pgmrs"},
        {"Label3", "Project Start Date", "dt_prj_stdt"},
        {"Label4", "Software DevelopmentPhase", "txt_phase"},
        {"Label5", "Effort in Person Days", "txt_ph_pd"},
        {"Label8", "Total Scheduled PD ", "txt_tot_sch_pd"},
        {"Label9", "Name of Project", "txt_prjname"}};
    for (const auto& [name, text, buddy] : captions) {
        const auto* label = d.find<QLabel>(QString::fromLatin1(name));
        QCOMPARE(label->text(), QString::fromLatin1(text));
        QCOMPARE(label->buddy(), d.find(QString::fromLatin1(buddy)));
    }
    // The edit button's caption is the single character U+25BC, a down-pointing triangle.
    QCOMPARE(d.button(kEdit)->text(), QStringLiteral("\u25BC"));
    QCOMPARE(d.button(kReschedule)->text(), QStringLiteral("Re-Schedule"));
    QCOMPARE(d.button(kSave)->text(), QStringLiteral("Save Schedule"));
    QCOMPARE(GuiDriver::headers(d.list(kPhases)),
             (QStringList{"Sl. NO", "Phase", "Effort in PD", "Duration in Days", "Start Date",
                          "End Date"}));
    QCOMPARE(GuiDriver::headers(d.list(kActivities)),
             (QStringList{"Sl. NO", "Activity", "Duration", "Start Date", "End Date", "Predecessor",
                          "Resources"}));
    QStringList phases;
    for (const QString& row : d.rows(kPhases))
        phases << row.section(u'|', 1, 1);
    QCOMPARE(phases, (QStringList{"Project Kick Off", "Requirements Analysis", "System Design",
                                  "Construction", "Integration & System Testing", "Documentation",
                                  "User Training", "Project Close Out"}));

    // The boxes the user does not type into.
    QVERIFY(!d.box(QStringLiteral("txt_pd"))->isEnabled());
    QVERIFY(!d.box(QStringLiteral("txt_prjname"))->isEnabled());
    QVERIFY(d.box(kTotal)->isReadOnly());

    // Index 1 is the Detailed Schedule tab, whose table is filled once the tab is shown.
    d.show_tab(kTabs, 1);
    const QStringList activities = d.rows(kActivities);
    QCOMPARE(activities.size(), kActivityCount);
    QCOMPARE(activities[1].section(u'|', 6), QStringLiteral("Analysts -2"));
    QCOMPARE(activities[28].section(u'|', 6), QStringLiteral("Programmers -4"));
    // The row at index 53 waits on two predecessors, listed as "50, 53".
    QCOMPARE(activities[53].section(u'|', 5, 5), QStringLiteral("50, 53"));
}

// Expected phase rows from Monday 2 January 2006 with 2 analysts and 4 programmers. Phases start
// the working day after the start date and skip weekends. Requirements, 15 person days over 2
// analysts, shows 8 days, Friday 6 to Tuesday 17 January. Construction, 35 over 4 programmers,
// shows 9 days. Documentation starts together with testing on 16 February. A holiday on Thursday
// 26 January falls inside System Design, which then ends Friday 3 February, and each later phase
// moves one working day.
void TestScheduleWindow::workedExample_data() {
    QTest::addColumn<QVariant>("holiday");
    QTest::addColumn<QStringList>("phases");
    QTest::newRow("no holidays") << QVariant()
                                 << QStringList{
                                        phase_row(1, "3", "3", {2006, 1, 3}, {2006, 1, 5}),
                                        phase_row(2, "15", "8", {2006, 1, 6}, {2006, 1, 17}),
                                        phase_row(3, "25", "12", {2006, 1, 18}, {2006, 2, 2}),
                                        phase_row(4, "35", "9", {2006, 2, 3}, {2006, 2, 15}),
                                        phase_row(5, "20", "5", {2006, 2, 16}, {2006, 2, 22}),
                                        phase_row(6, "5", "1", {2006, 2, 16}, {2006, 2, 16}),
                                        phase_row(7, "5", "5", {2006, 2, 23}, {2006, 3, 1}),
                                        phase_row(8, "5", "5", {2006, 3, 2}, {2006, 3, 8})};
    QTest::newRow("a holiday on Thursday 26 January 2006")
        << QVariant(QStringLiteral("2006-01-26"))
        << QStringList{phase_row(1, "3", "3", {2006, 1, 3}, {2006, 1, 5}),
                       phase_row(2, "15", "8", {2006, 1, 6}, {2006, 1, 17}),
                       phase_row(3, "25", "12", {2006, 1, 18}, {2006, 2, 3}),
                       phase_row(4, "35", "9", {2006, 2, 6}, {2006, 2, 16}),
                       phase_row(5, "20", "5", {2006, 2, 17}, {2006, 2, 23}),
                       phase_row(6, "5", "1", {2006, 2, 17}, {2006, 2, 17}),
                       phase_row(7, "5", "5", {2006, 2, 24}, {2006, 3, 2}),
                       phase_row(8, "5", "5", {2006, 3, 3}, {2006, 3, 9})};
}

// Accounts sorts before Library, so Library has to be chosen from the list. Its stored effort 100
// then shows, and 113 is the sum of the phase efforts.
void TestScheduleWindow::workedExample() {
    QFETCH(QVariant, holiday);
    QFETCH(QStringList, phases);
    ScheduleDriver& d = *d_;
    d.add_project(QStringLiteral("P2"), QStringLiteral("Library"), 100);
    d.add_project(QStringLiteral("P1"), QStringLiteral("Accounts"), 40);
    if (holiday.isValid())
        d.folder.exec(QStringLiteral("insert into tqmxv_holidays (fqm_xv_holiday) values (?)"),
                      {holiday});
    d.open();
    d.choose(kProjects, QStringLiteral("Library"));
    QCOMPARE(d.text(QStringLiteral("txt_pd")), QStringLiteral("100"));
    d.enter_resources(QStringLiteral("2"), QStringLiteral("4"), kMonday2Jan2006);
    QCOMPARE(d.rows(kPhases), phases);
    QCOMPARE(d.text(kTotal), QStringLiteral("113"));
    QVERIFY(d.messages.shown().isEmpty());

    // The efforts were stored when the project was first chosen; the resources and the start
    // date only by "Save Schedule".
    const QString efforts = QStringLiteral("select fqm_xv_kickoff || ',' || fqm_xv_reqs || ',' || "
                                           "fqm_xv_design || ',' || fqm_xv_const || ',' || "
                                           "fqm_xv_test || ',' || fqm_xv_docs || ',' || "
                                           "fqm_xv_trg || ',' || fqm_xv_close from schedule "
                                           "where fqm_xv_project_id = 'P2'");
    // Each stored real turns into text such as 3.0 when concatenated, so this string shows all
    // eight efforts as stored.
    QCOMPARE(d.folder.value(efforts).toString(),
             QStringLiteral("3.0,15.0,25.0,35.0,20.0,5.0,5.0,5.0"));
    const QString rest = QStringLiteral("select fqm_xv_anals, fqm_xv_pgmrs, fqm_xv_prj_stdt, "
                                        "fqm_xv_eff_pd from schedule where fqm_xv_project_id = ?");
    // Before Save Schedule the row still holds 0 analysts and no start date, even though 2 and 4
    // are on screen.
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from schedule where "
                                           "fqm_xv_project_id = 'P2' and fqm_xv_anals = 0 and "
                                           "fqm_xv_prj_stdt is null")),
             1);
    // Save Schedule writes the analysts, the programmers, the start as 2006-01-02 and the total
    // 113.
    d.click(kSave);
    QVERIFY(d.messages.shown().isEmpty());
    const Result<QList<QSqlRecord>> saved =
        select_rows(d.folder.db(), rest, {QStringLiteral("P2")});
    QCOMPARE(saved.value.size(), 1);
    const QSqlRecord& row = saved.value.first();
    QCOMPARE(row.value(0).toDouble(), 2.0);
    QCOMPARE(row.value(1).toDouble(), 4.0);
    QCOMPARE(row.value(2).toString(), QStringLiteral("2006-01-02"));
    QCOMPARE(row.value(3).toDouble(), 113.0);
}

// phase is the 0-based row double-clicked, and stored is the column's value after the edit. The
// total follows from 113: 113 - 35 + 7.5 = 85.5 shows as 86, 113 - 35 + 7.3 = 85.3 as 85, 113 - 3
// + 2.5 = 112.5 as 112, and 1e12 + 78 is shown in full.
void TestScheduleWindow::effortEdit_data() {
    QTest::addColumn<QVariant>("analysts");
    QTest::addColumn<QVariant>("programmers");
    QTest::addColumn<int>("phase"); // the row double-clicked
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("edited");  // the row after the edit
    QTest::addColumn<QDate>("nextStart"); // the start of the phase that follows
    QTest::addColumn<QString>("total");
    QTest::addColumn<double>("stored");
    // 4 working days from Friday 3 February skip the weekend and end Wednesday 8, so the next
    // phase starts on the 9th.
    QTest::newRow("7.5 for Construction with 2 programmers: 3.75 days round to 4")
        << QVariant(2) << QVariant(2) << 3 << "7.5"
        << phase_row(4, "7.5", "4", {2006, 2, 3}, {2006, 2, 8}) << QDate(2006, 2, 9) << "86" << 7.5;
    // 7.3 over 4 programmers shows as 2 days, Friday 3 and Monday 6 February.
    QTest::newRow("7.3 shows as typed and reads back as typed")
        << QVariant(2) << QVariant(4) << 3 << "7.3"
        << phase_row(4, "7.3", "2", {2006, 2, 3}, {2006, 2, 6}) << QDate(2006, 2, 7) << "85" << 7.3;
    // With no resources the kick-off keeps 2.5 as its duration but spans two calendar days, 3 and
    // 4 January.
    QTest::newRow("2.5 with no resources: a duration of 2.5, two days on the calendar")
        << QVariant() << QVariant() << 0 << "2.5"
        << phase_row(1, "2.5", "2.5", {2006, 1, 3}, {2006, 1, 4}) << QDate(2006, 1, 5) << "112"
        << 2.5;
    // A construction of 1e12 over 4 programmers lasts 250000000000 days, so this row and those
    // after it get no dates.
    QTest::newRow("1e12 for Construction: no dates from there on, at once")
        << QVariant(2) << QVariant(4) << 3 << "1000000000000"
        << QStringLiteral("4|Construction|1000000000000|250000000000||") << QDate()
        << "1000000000078" << 1e12;
}

void TestScheduleWindow::effortEdit() {
    QFETCH(QVariant, analysts);
    QFETCH(QVariant, programmers);
    QFETCH(int, phase);
    QFETCH(QString, typed);
    QFETCH(QString, edited);
    QFETCH(QDate, nextStart);
    QFETCH(QString, total);
    QFETCH(double, stored);
    ScheduleDriver& d = *d_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Library"), 100);
    d.add_schedule(QStringLiteral("P1"), kDefaultEfforts, analysts, programmers,
                   to_db_date(kMonday2Jan2006));
    d.open();

    // Double-clicking copies the phase name and effort into the boxes. kPhaseNames is indexed
    // 0-based here, unlike phase_row's 1-based serial.
    d.double_click_row(kPhases, phase);
    QCOMPARE(d.text(kPhase), kPhaseNames[phase]);
    QCOMPARE(d.text(kPhaseEffort), kDefaultEfforts[phase].toString());
    d.type(kPhaseEffort, typed);
    // The edit replans the phases, stores the new effort and clears both boxes, all checked below.
    d.click(kEdit);

    QVERIFY(d.messages.shown().isEmpty());
    const QStringList rows = d.rows(kPhases);
    QCOMPARE(rows[phase], edited);
    QCOMPARE(rows[phase + 1].section(u'|', 4, 4), format_short_date(nextStart));
    QCOMPARE(d.text(kTotal), total);
    QCOMPARE(d.text(kPhase), QString());
    QCOMPARE(d.text(kPhaseEffort), QString());
    // The stored value is compared as a double, so 7.3 must be written as typed, not as a widened
    // float.
    QCOMPARE(d.folder.value(QStringLiteral("select %1 from schedule").arg(kEffortColumns[phase]))
                 .toDouble(),
             stored);
}

// Cases the edit refuses. An empty phase does nothing and keeps both boxes. An empty effort shows
// an information message and puts the focus back in the effort box. A phase name that differs only
// in letter case matches no row: it changes nothing but clears both boxes.
void TestScheduleWindow::effortEditRefusals_data() {
    QTest::addColumn<QString>("phase");
    QTest::addColumn<QString>("effort");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("no phase: nothing happens") << ""
                                               << "7"
                                               << "" << false;
    QTest::newRow("no effort") << "Construction"
                               << ""
                               << "Effort in Person Days box is empty!!" << false;
    QTest::newRow("a phase of another name: no effort changes") << "construction"
                                                                << "7"
                                                                << "" << true;
}

void TestScheduleWindow::effortEditRefusals() {
    QFETCH(QString, phase);
    QFETCH(QString, effort);
    QFETCH(QString, message);
    QFETCH(bool, cleared);
    ScheduleDriver& d = *d_;
    d.add_worked_example();
    d.open();
    // The database rows and the list rows are taken first, so any change would show.
    const QStringList stored = stored_schedules(d.folder);
    const QStringList listed = d.rows(kPhases);
    d.type(kPhase, phase);
    d.type(kPhaseEffort, effort);
    d.click(kEdit);

    if (message.isEmpty()) {
        QVERIFY(d.messages.shown().isEmpty());
    } else {
        QCOMPARE(d.messages.shown().size(), 1);
        QCOMPARE(d.messages.shown().first().kind, ScriptedMessages::Kind::Information);
        QCOMPARE(d.messages.shown().first().title, QStringLiteral("Quorva"));
        QCOMPARE(d.messages.shown().first().text, message);
        QCOMPARE(GuiDriver::focused_name(), kPhaseEffort);
    }
    QCOMPARE(stored_schedules(d.folder), stored);
    QCOMPARE(d.rows(kPhases), listed);
    QCOMPARE(d.text(kPhase), cleared ? QString() : phase);
    QCOMPARE(d.text(kPhaseEffort), cleared ? QString() : effort);
}

// Re-Schedule asks first. OK restores the defaults for every phase: Construction 35, kick-off 3,
// total 113. Cancel keeps the edited 7.5 and 1, whose total of 113 - 35 + 7.5 - 3 + 1 = 83.5 shows
// as 84.
void TestScheduleWindow::reschedule_data() {
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("construction");
    QTest::newRow("OK: the default efforts again") << true << "35";
    QTest::newRow("Cancel: nothing changes") << false << "7.5";
}

void TestScheduleWindow::reschedule() {
    QFETCH(bool, ok);
    QFETCH(QString, construction);
    ScheduleDriver& d = *d_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Library"), 100);
    QVariantList edited = kDefaultEfforts;
    edited[kConstruction] = 7.5;
    edited[kKickOff] = 1;
    d.add_schedule(QStringLiteral("P1"), edited, 2, 4, to_db_date(kMonday2Jan2006));
    d.open();
    // The answer is scripted before the click because the question is asked during it.
    d.messages.answer(ok);
    d.click(kReschedule);

    QCOMPARE(d.messages.shown().size(), 1);
    QCOMPARE(d.messages.shown().first().kind, ScriptedMessages::Kind::Question);
    QCOMPARE(d.messages.shown().first().text, kRescheduleQuestion);
    QCOMPARE(d.rows(kPhases)[kConstruction].section(u'|', 2, 2), construction);
    QCOMPARE(d.rows(kPhases)[kKickOff].section(u'|', 2, 2), QString(ok ? "3" : "1"));
    QCOMPARE(d.folder.value(QStringLiteral("select fqm_xv_const from schedule")).toDouble(),
             construction.toDouble());
    QCOMPARE(d.text(kTotal), ok ? QStringLiteral("113") : QStringLiteral("84"));
}

// Switching to the detailed tab again and again rebuilds the same rows and the same detailed_plan
// each time, with the project's name copied into txt_prjname.
void TestScheduleWindow::switchingTabsGivesTheSameTable() {
    ScheduleDriver& d = *d_;
    d.add_worked_example();
    d.open();
    d.show_tab(kTabs, 1);
    const QStringList first = d.rows(kActivities);
    QCOMPARE(first.size(), kActivityCount);
    QCOMPARE(d.text(QStringLiteral("txt_prjname")), QStringLiteral("Library"));
    // The first activity is the kick-off phase as planned.
    QCOMPARE(first.first(),
             QStringLiteral("1|Project Kick Off|3|%1|%2||")
                 .arg(format_short_date({2006, 1, 3}), format_short_date({2006, 1, 5})));
    const QList<DetailedRow> plan = d.window->detailed_plan();
    QCOMPARE(plan.size(), kActivityCount);
    for (int round = 0; round < 3; ++round) {
        d.show_tab(kTabs, 0);
        d.show_tab(kTabs, 1);
        QCOMPARE(d.rows(kActivities), first);
        QCOMPARE(d.window->detailed_plan(), plan);
    }
}

// Typed keys pass through each box's filter. Resource boxes take digits only, so "2a-5." shows 25.
// The phase effort also takes one decimal point but no sign, so "-7.3.5x" shows 7.35.
void TestScheduleWindow::resourceKeys_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("analysts: digits only") << kAnalysts << "2a-5."
                                           << "25";
    QTest::newRow("programmers: digits only") << kProgrammers << "-4 "
                                              << "4";
    QTest::newRow("phase effort: one decimal point, no sign") << kPhaseEffort << "-7.3.5x"
                                                              << "7.35";
}

void TestScheduleWindow::resourceKeys() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    ScheduleDriver& d = *d_;
    d.add_worked_example();
    d.open();
    d.type(box, typed);
    QCOMPARE(d.text(box), shown);
    // Coming back to the box selects its whole text, so typing replaces it.
    d.leave();
    d.box(box)->setFocus(Qt::TabFocusReason);
    QCOMPARE(d.box(box)->selectedText(), shown);
}

void TestScheduleWindow::noProjectDoesNothing_data() {
    QTest::addColumn<bool>("projects");
    QTest::newRow("an empty database") << false;
    QTest::newRow("a name that finds no project") << true;
}

// No project is found either with an empty database or when another program renames the project
// after the list was filled. Every button, the resource entry and the tab change then leave the
// stored rows, both tables and the total empty, and show no message.
void TestScheduleWindow::noProjectDoesNothing() {
    QFETCH(bool, projects);
    ScheduleDriver& d = *d_;
    if (projects) {
        d.add_worked_example(QStringLiteral("P1"), QStringLiteral("Accounts"));
        d.add_project(QStringLiteral("P2"), QStringLiteral("Library"), 100);
    }
    d.open();
    if (projects) {
        // Another program renames the project after the list was filled.
        d.folder.exec(QStringLiteral("update project set fqm_xv_project_name = 'Payroll' "
                                     "where fqm_xv_project_id = 'P2'"));
        d.choose(kProjects, QStringLiteral("Library"));
    }
    const QStringList stored = stored_schedules(d.folder);
    QCOMPARE(d.rows(kPhases), QStringList());
    QCOMPARE(d.text(QStringLiteral("txt_pd")), QString());

    d.type(kPhase, QStringLiteral("Construction"));
    d.type(kPhaseEffort, QStringLiteral("7"));
    d.click(kEdit);
    d.click(kReschedule);
    d.enter_resources(QStringLiteral("2"), QStringLiteral("4"), kMonday2Jan2006);
    d.click(kSave);
    d.show_tab(kTabs, 1);

    QVERIFY(d.messages.shown().isEmpty());
    QCOMPARE(stored_schedules(d.folder), stored);
    QCOMPARE(d.rows(kActivities), QStringList());
    QVERIFY(d.window->detailed_plan().isEmpty());
    d.show_tab(kTabs, 0);
    QCOMPARE(d.rows(kPhases), QStringList());
    QCOMPARE(d.text(kTotal), QString());
}

// Each button's failed write must warn with its own lead text, followed by the database's reason.
void TestScheduleWindow::failedWritesWarnAndKeepTheScreen_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("what");
    QTest::newRow("effort edit") << kEdit << "The phase efforts could not be stored";
    QTest::newRow("Re-Schedule") << kReschedule << "The phase efforts could not be stored";
    QTest::newRow("Save Schedule") << kSave << "The schedule could not be saved";
}

// The stored design effort is 20 rather than the default 25, so Re-Schedule has something to
// change. The typed resources, start date, phase and effort give the other two buttons theirs. The
// trigger then makes every update of the schedule fail.
void TestScheduleWindow::failedWritesWarnAndKeepTheScreen() {
    QFETCH(QString, button);
    QFETCH(QString, what);
    ScheduleDriver& d = *d_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Library"), 100);
    QVariantList edited = kDefaultEfforts;
    edited[kDesign] = 20;
    d.add_schedule(QStringLiteral("P1"), edited, 2, 4, to_db_date(kMonday2Jan2006));
    d.open();
    d.enter_resources(QStringLiteral("3"), QStringLiteral("5"), QDate(2006, 2, 1));
    d.type(kPhase, QStringLiteral("Construction"));
    d.type(kPhaseEffort, QStringLiteral("7.5"));
    const QStringList shown = d.first_tab();
    const QStringList stored = stored_schedules(d.folder);
    d.folder.exec(QStringLiteral("create trigger refused before update on schedule begin "
                                 "select raise(abort, '%1'); end")
                      .arg(kDiskFull));

    d.click(button);
    // The warning is taken as the last message, since Re-Schedule shows its question first.
    const ScriptedMessages::Shown& warning = d.messages.shown().last();
    QCOMPARE(warning.kind, ScriptedMessages::Kind::Warning);
    QCOMPARE(warning.title, QStringLiteral("Quorva"));
    QVERIFY2(warning.text.startsWith(what), qPrintable(warning.text));
    QVERIFY2(warning.text.contains(kDiskFull), qPrintable(warning.text));
    QCOMPARE(stored_schedules(d.folder), stored);
    QCOMPARE(d.first_tab(), shown);

    // Once the database takes writes again, the same press works.
    d.folder.exec(QStringLiteral("drop trigger refused"));
    d.messages.clear();
    d.click(button);
    // On the second press Re-Schedule's question is the one message and the others show none,
    // while the stored rows now differ.
    QCOMPARE(d.messages.shown().size(), button == kReschedule ? 1 : 0);
    QVERIFY(stored_schedules(d.folder) != stored);
}

// Opening selects the only project, whose first schedule row cannot be inserted. The window warns
// with the database's reason, yet still shows all eight phases and the 113 total.
void TestScheduleWindow::firstPlanNotStoredIsShownWithAWarning() {
    ScheduleDriver& d = *d_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Library"), 100);
    d.folder.exec(QStringLiteral("create trigger refused before insert on schedule begin "
                                 "select raise(abort, '%1'); end")
                      .arg(kDiskFull));
    d.open();
    QCOMPARE(d.messages.shown().size(), 1);
    QCOMPARE(d.messages.shown().first().kind, ScriptedMessages::Kind::Warning);
    QVERIFY(d.messages.shown().first().text.contains(kDiskFull));
    QCOMPARE(stored_schedules(d.folder), QStringList());
    QCOMPARE(d.text(kTotal), QStringLiteral("113"));
    QCOMPARE(d.rows(kPhases).size(), kPhaseCount);
}

// leaveFirst tabs out of the analysts box before the tab change. focusEvents false swallows the
// box's FocusOut, so it is never told it lost the focus.
void TestScheduleWindow::tabChangeUsesTheResourcesShown_data() {
    QTest::addColumn<bool>("leaveFirst");
    QTest::addColumn<bool>("focusEvents");
    QTest::newRow("the box left, then the tab changed") << true << true;
    QTest::newRow("the tab changed with the focus in the box") << false << true;
    // Whatever the order in which focus and tab changes are reported, or whether the focus change
    // is reported at all, the detailed plan is built from what the boxes show.
    QTest::newRow("the tab changed, the box never told it lost the focus") << false << false;
}

void TestScheduleWindow::tabChangeUsesTheResourcesShown() {
    QFETCH(bool, leaveFirst);
    QFETCH(bool, focusEvents);
    ScheduleDriver& d = *d_;
    d.add_worked_example();
    d.open();
    Swallow swallow(QEvent::FocusOut);
    // The filter stays only until the tab is shown, then is removed so the box behaves normally
    // again.
    if (!focusEvents)
        d.box(kAnalysts)->installEventFilter(&swallow);
    d.type(kAnalysts, QStringLiteral("4"));
    if (leaveFirst)
        d.leave();
    d.show_tab(kTabs, 1);
    d.box(kAnalysts)->removeEventFilter(&swallow);

    const QStringList activities = d.rows(kActivities);
    QCOMPARE(activities.size(), kActivityCount);
    // Requirements Analysis lasts round(15 / 4) = 4 days from Friday 6 January, so the
    // programmers' chain starts with System Design on Thursday 12 January.
    QCOMPARE(activities[1].section(u'|', 6), QStringLiteral("Analysts -4"));
    QCOMPARE(activities[1].section(u'|', 3, 3), format_short_date({2006, 1, 6}));
    QCOMPARE(activities[28].section(u'|', 3, 3), format_short_date({2006, 1, 12}));
    const QStringList phases = d.rows(kPhases);
    QCOMPARE(phases[kRequirements].section(u'|', 3, 3), QStringLiteral("4"));
    QCOMPARE(phases[kDesign].section(u'|', 4, 4), format_short_date({2006, 1, 12}));
}

void TestScheduleWindow::holidayAddedMeanwhileCountsAtTheTabChange() {
    ScheduleDriver& d = *d_;
    d.add_worked_example();
    d.open();
    // System Design ends 2 February without holidays. Once a holiday is inserted, the next tab
    // change uses it: System Design ends 3 February and close-out 9 March, matching the holiday
    // row of the worked example.
    QCOMPARE(d.rows(kPhases)[kDesign].section(u'|', 5, 5), format_short_date({2006, 2, 2}));
    // Another window adds a holiday; the next tab change plans phases and activities over it.
    d.folder.exec(QStringLiteral("insert into tqmxv_holidays (fqm_xv_holiday) values (?)"),
                  {QStringLiteral("2006-01-26")});
    d.show_tab(kTabs, 1);
    QCOMPARE(d.rows(kPhases)[kDesign].section(u'|', 5, 5), format_short_date({2006, 2, 3}));
    QCOMPARE(d.window->phase_plan().phases[kCloseOut].end, QDate(2006, 3, 9));
    // The activity that starts on the holiday is lengthened by it.
    QCOMPARE(d.rows(kActivities)[34].section(u'|', 3, 4),
             format_short_date({2006, 1, 26}) + u'|' + format_short_date({2006, 1, 28}));
}

// Emptying the template between visits to the detailed tab leaves the table and detailed_plan
// empty, with no message.
void TestScheduleWindow::emptyTemplateEmptiesTheTable() {
    ScheduleDriver& d = *d_;
    d.add_worked_example();
    d.open();
    d.show_tab(kTabs, 1);
    QCOMPARE(d.rows(kActivities).size(), kActivityCount);
    d.show_tab(kTabs, 0);
    d.folder.exec(QStringLiteral("delete from tqmxv_sched_master"));
    d.show_tab(kTabs, 1);
    QCOMPARE(d.rows(kActivities), QStringList());
    QVERIFY(d.window->detailed_plan().isEmpty());
    QVERIFY(d.messages.shown().isEmpty());
}

// Accounts, first in the sorted list, opens with its stored 3, 5 and 1 March. Library has no
// stored schedule, yet choosing it keeps those resources and that start date, and shows its effort
// 100 with the default total 113.
void TestScheduleWindow::projectWithoutPlanKeepsResourcesAndStart() {
    ScheduleDriver& d = *d_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Accounts"), 40);
    d.add_schedule(QStringLiteral("P1"), kDefaultEfforts, 3, 5, QStringLiteral("2006-03-01"));
    d.add_project(QStringLiteral("P2"), QStringLiteral("Library"), 100);
    d.open();
    QCOMPARE(d.text(kAnalysts), QStringLiteral("3"));
    QCOMPARE(d.text(kProgrammers), QStringLiteral("5"));
    QCOMPARE(d.date(kStart)->date(), QDate(2006, 3, 1));
    d.choose(kProjects, QStringLiteral("Library"));
    QCOMPARE(d.text(kAnalysts), QStringLiteral("3"));
    QCOMPARE(d.text(kProgrammers), QStringLiteral("5"));
    QCOMPARE(d.date(kStart)->date(), QDate(2006, 3, 1));
    QCOMPARE(d.text(QStringLiteral("txt_pd")), QStringLiteral("100"));
    QCOMPARE(d.text(kTotal), QStringLiteral("113"));
}

// Names are listed alphabetically regardless of letter case, and the first is selected on opening.
// Its negative effort shows as 0, and the stored row's null resources as 0. With no stored start,
// the picker shows the fixed clock's date.
void TestScheduleWindow::projectListAndStoredPlan() {
    ScheduleDriver& d = *d_;
    d.add_project(QStringLiteral("P2"), QStringLiteral("beta"), 10);
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"), -5);
    d.add_project(QStringLiteral("P3"), QStringLiteral("Charlie"), 90);
    // A row another program stored without resources or start date.
    d.add_schedule(QStringLiteral("P1"), kDefaultEfforts, QVariant(), QVariant(), QVariant());
    d.open();
    QCOMPARE(d.entries(kProjects), (QStringList{"Alpha", "beta", "Charlie"}));
    QCOMPARE(d.combo(kProjects)->currentText(), QStringLiteral("Alpha"));
    QCOMPARE(d.text(QStringLiteral("txt_pd")), QStringLiteral("0"));
    QCOMPARE(d.text(kAnalysts), QStringLiteral("0"));
    QCOMPARE(d.text(kProgrammers), QStringLiteral("0"));
    QCOMPARE(d.date(kStart)->date(), FixedClock::kDefaultNow.date());
}

// A change raised through DatabaseEvents refills the project list so Accounts appears. The
// selection, the typed 7 analysts and the project id P1 are all kept.
void TestScheduleWindow::otherWindowsProjectsKeepWhatIsShown() {
    ScheduleDriver& d = *d_;
    d.add_worked_example();
    d.open();
    d.type(kAnalysts, QStringLiteral("7"));
    d.add_project(QStringLiteral("P0"), QStringLiteral("Accounts"), 10);
    DatabaseEvents::instance().raise_projects_changed();
    QCOMPARE(d.entries(kProjects), (QStringList{"Accounts", "Library"}));
    QCOMPARE(d.combo(kProjects)->currentText(), QStringLiteral("Library"));
    QCOMPARE(d.text(kAnalysts), QStringLiteral("7"));
    QCOMPARE(d.window->project_id(), QStringLiteral("P1"));
}

// QTEST_MAIN provides the application the widgets need.
QTEST_MAIN(TestScheduleWindow)
#include "tst_schedule_window.moc"
