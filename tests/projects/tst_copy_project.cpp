// The "Copy From Existing Project" tab of the Add New Project window: the source list, the checks
// of the new project, and the copy of the chosen estimate.
#include "db/database_events.h"
#include "db/sql.h"
#include "project_seed.h"
#include "projects/frm_addnew_project.h"
#include "support/gui_driver.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalSpy>
#include <vector>

using namespace quorva;
using namespace project_seed;

namespace {

// Fixed date the tests count from; end dates are set relative to it because the start stays at
// today and an end equal to the start is refused.
const QDate kToday = FixedClock::kDefaultNow.date();
// Object name of the source combo on the copy tab, used by most checks below.
const QString kSources = QStringLiteral("cmb_ext_prjname");

// A source project with two components, ratings, a summary row and costing figures.
void add_estimate(TestAppFolder& folder, const QString& id, const QString& name,
                  const QString& type) {
    // The source's dates lie in late 2023, so copiesTheChosenEstimate can tell them apart from the
    // dates typed for the new project; set_figures comes after because it only updates an existing
    // row.
    add_project(folder, id, name, type, QStringLiteral("2023-11-06"), QStringLiteral("2023-12-22"));
    set_figures(folder, id);
    // Both components keep a null record number, so the numbers the copy gives them depend only on
    // other rows already in the table.
    add_component(folder, id, QStringLiteral("Orders"), name + QStringLiteral(" input"));
    add_component(folder, id, QStringLiteral("Orders"), name + QStringLiteral(" report"));
    add_ratings(folder, id);
    add_summary(folder, id);
}

// Table and column are spliced into the SQL text by arg and come from the literals in these tests;
// only the ID is bound.
int count_rows(TestAppFolder& folder, const char* table, const char* column, const QString& id) {
    return folder.count(QStringLiteral("select count(*) from %1 where %2 = ?").arg(table, column),
                        {id});
}

// Ordering by rowid in the inner query makes group_concat list the components in insertion order,
// as in Alpha input,Alpha report. A project with no components gives null, which reads as an empty
// string.
QString copied_components(TestAppFolder& folder, const QString& id) {
    return folder
        .value(QStringLiteral("select group_concat(fqm_xv_comp_desc) from (select "
                              "fqm_xv_comp_desc from tqmxv_component where fqm_xv_projectid = ? "
                              "order by rowid)"),
               {id})
        .toString();
}

} // namespace

// Drives the copy tab of real Frm_AddNew_Project windows through GuiDriver against the fixture's
// database, and reads back the messages the fixture records.
class TestCopyProject : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void tabListsEveryProjectAndShowsTheChosenOne();
    void refusesIncompleteOrTakenProjects_data();
    void refusesIncompleteOrTakenProjects();
    void copiesTheChosenEstimate();
    void twoWindowsCopyTheirOwnSources();
    void sourceListGainsAProjectSavedMeanwhile();
    void emptyDatabaseGivesAnEmptyProject();
    void failedCopyLeavesNothingAndKeepsTheWindow();
    void namesWithApostrophesAreFoundAndStored();

private:
    // Opens an Add New Project window, as the File menu does, and makes it the one the driver
    // works on; with copyTab, shows its copy tab.
    Frm_AddNew_Project& open(bool copyTab = true);
    // Types the new project's name and ID and an end date after today.
    void type_new_project(const QString& name, const QString& id);

    // Built afresh in init, so each test starts with an empty database and no recorded messages.
    std::unique_ptr<GuiFixture> fixture_;
    // Each window sits behind its own unique_ptr, so the reference that open returns stays valid
    // when the vector grows.
    std::vector<std::unique_ptr<Frm_AddNew_Project>> windows_;
};

void TestCopyProject::init() {
    fixture_ = std::make_unique<GuiFixture>();
}

void TestCopyProject::cleanup() {
    // Windows are destroyed first, while the fixture they were opened against still exists.
    windows_.clear();
    fixture_.reset();
}

Frm_AddNew_Project& TestCopyProject::open(bool copyTab) {
    windows_.push_back(std::make_unique<Frm_AddNew_Project>(Frm_AddNew_Project::kMenuCaption));
    Frm_AddNew_Project& window = *windows_.back();
    // The window is shown and activated before the driver looks inside it; the driver's root
    // decides which window the named controls are found in.
    GuiDriver::show_active(&window);
    fixture_->driver.set_root(&window);
    // Tab 1 is Copy From Existing Project; showing it fills the source list and puts the focus in
    // the new name box.
    if (copyTab)
        fixture_->driver.show_tab(QStringLiteral("SSTab_New"), 1);
    return window;
}

void TestCopyProject::type_new_project(const QString& name, const QString& id) {
    GuiDriver& d = fixture_->driver;
    d.type(QStringLiteral("txt_new_prjname"), name);
    d.type(QStringLiteral("txt_new_prjid"), id);
    // DTPicker6 is the new project's end date; the start stays at today, and an end equal to it
    // would be refused.
    d.date(QStringLiteral("DTPicker6"))->setDate(kToday.addDays(1));
}

void TestCopyProject::tabListsEveryProjectAndShowsTheChosenOne() {
    GuiDriver& d = fixture_->driver;
    TestAppFolder& folder = fixture_->folder;
    // Stored in the order gamma, Alpha, Alpha, beta, so the list order checked below comes from
    // sorting, not from insertion.
    add_project(folder, QStringLiteral("G1"), QStringLiteral("gamma"), QStringLiteral("Conversion"),
                QStringLiteral("2023-01-02"), QStringLiteral("2023-03-31"),
                QStringLiteral("Use Case Points"));
    add_project(folder, QStringLiteral("A1"), QStringLiteral("Alpha"),
                QStringLiteral("Maintenance"), QStringLiteral("2023-05-02"),
                QStringLiteral("2023-06-30"));
    // A second project named Alpha, with the default Development type and 2024 dates; the list
    // still shows Alpha only once.
    add_project(folder, QStringLiteral("A2"), QStringLiteral("Alpha")); // a name twice
    add_project(folder, QStringLiteral("B1"), QStringLiteral("beta"),
                QStringLiteral("Testing & QA"), QStringLiteral("2022-09-01"),
                QStringLiteral("2022-10-14"), QStringLiteral("LOC"));
    open();

    // Not editable, so only a stored name can be chosen.
    QVERIFY(!d.combo(kSources)->isEditable());
    QCOMPARE(d.entries(kSources), (QStringList{"Alpha", "beta", "gamma"}));
    // The first entry is chosen; of two projects of that name, the first stored is shown.
    QCOMPARE(d.combo(kSources)->currentText(), QStringLiteral("Alpha"));
    QCOMPARE(d.box(QStringLiteral("Txt_ext_prjid"))->text(), QStringLiteral("A1"));
    QCOMPARE(d.combo(QStringLiteral("cmb_ext_prjtype"))->currentText(),
             QStringLiteral("Maintenance"));
    QCOMPARE(d.date(QStringLiteral("DTPicker3"))->date(), QDate(2023, 5, 2));
    QCOMPARE(d.date(QStringLiteral("DTPicker4"))->date(), QDate(2023, 6, 30));
    // Opening on the copy tab leaves the focus in the new project's name box.
    QCOMPARE(GuiDriver::focused_name(), QStringLiteral("txt_new_prjname"));

    // Choosing another name reloads its ID, type and both dates from G1.
    d.choose(kSources, QStringLiteral("gamma"));
    QCOMPARE(d.box(QStringLiteral("Txt_ext_prjid"))->text(), QStringLiteral("G1"));
    QCOMPARE(d.combo(QStringLiteral("cmb_ext_prjtype"))->currentText(),
             QStringLiteral("Conversion"));
    QCOMPARE(d.date(QStringLiteral("DTPicker3"))->date(), QDate(2023, 1, 2));
    QCOMPARE(d.date(QStringLiteral("DTPicker4"))->date(), QDate(2023, 3, 31));

    // Back on this tab, the list is read again and its first entry chosen again; what was typed
    // for the new project stays.
    d.type(QStringLiteral("txt_new_prjname"), QStringLiteral("Delta"));
    d.type(QStringLiteral("txt_new_prjid"), QStringLiteral("D1"));
    d.show_tab(QStringLiteral("SSTab_New"), 0);
    // Added while tab 0 is shown. 0 first sorts before Alpha, so the list read on return chooses
    // it and shows ID 0.
    add_project(folder, QStringLiteral("0"), QStringLiteral("0 first"));
    d.show_tab(QStringLiteral("SSTab_New"), 1);
    QCOMPARE(d.entries(kSources), (QStringList{"0 first", "Alpha", "beta", "gamma"}));
    QCOMPARE(d.box(QStringLiteral("Txt_ext_prjid"))->text(), QStringLiteral("0"));
    QCOMPARE(d.box(QStringLiteral("txt_new_prjname"))->text(), QStringLiteral("Delta"));
    QCOMPARE(d.box(QStringLiteral("txt_new_prjid"))->text(), QStringLiteral("D1"));
    // Nothing in this test may show a message.
    QVERIFY(fixture_->messages.shown().isEmpty());
}

void TestCopyProject::refusesIncompleteOrTakenProjects_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("endOffset"); // days from today to the end date; the start is today
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // When set, the box named by focus must have been cleared after the message.
    QTest::addColumn<bool>("emptied");
    const QString nameTaken =
        QStringLiteral("Project Name already exists ,please enter other Project Name");
    const QString idTaken =
        QStringLiteral("Project ID already exists ,please enter other project ID");
    // Two blanks count as no name, because the new project's entries are trimmed before they are
    // checked.
    QTest::newRow("no name") << "  "
                             << "N1" << 5 << "Enter the New Project Name"
                             << "txt_new_prjname" << false;
    QTest::newRow("no ID") << "New"
                           << "  " << 5 << "Enter the New Project ID"
                           << "txt_new_prjid" << false;
    // An end one day before today gets its own message, and the focus is not checked for it.
    QTest::newRow("start after end") << "New"
                                     << "N1" << -1 << "Start date should be less than the end date"
                                     << "" << false;
    // Equal dates get a different message from start after end, and the focus goes to the end
    // picker.
    QTest::newRow("equal dates") << "New"
                                 << "N1" << 0 << "End date should be greater than Start date"
                                 << "DTPicker6" << false;
    // Name checks ignore letter case and outer blanks on both the typed and the stored side, so
    // each of these three rows hits a stored name and clears the name box.
    QTest::newRow("name in other case") << "ALPHA PROJECT"
                                        << "N1" << 5 << nameTaken << "txt_new_prjname" << true;
    QTest::newRow("name between blanks") << "  alpha project "
                                         << "N1" << 5 << nameTaken << "txt_new_prjname" << true;
    QTest::newRow("stored name has blanks") << "Padded"
                                            << "N1" << 5 << nameTaken << "txt_new_prjname" << true;
    // IDs are matched the same way: a-1 and the blank-padded A-1 both hit the stored A-1.
    QTest::newRow("ID in other case") << "New"
                                      << "a-1" << 5 << idTaken << "txt_new_prjid" << true;
    QTest::newRow("ID between blanks") << "New"
                                       << " A-1  " << 5 << idTaken << "txt_new_prjid" << true;
}

void TestCopyProject::refusesIncompleteOrTakenProjects() {
    QFETCH(QString, name);
    QFETCH(QString, id);
    QFETCH(int, endOffset);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(bool, emptied);
    GuiDriver& d = fixture_->driver;
    TestAppFolder& folder = fixture_->folder;
    // Two projects and two components exist before the click, and the counts below must still read
    // 2 and 2.
    add_estimate(folder, QStringLiteral("A-1"), QStringLiteral("Alpha project"),
                 QStringLiteral("Development"));
    add_project(folder, QStringLiteral("PAD"), QStringLiteral("  Padded  "));
    Frm_AddNew_Project& window = open();
    // The spy starts after the window has opened, so only a save could raise its count.
    QSignalSpy changed(&DatabaseEvents::instance(), &DatabaseEvents::projects_changed);
    d.type(QStringLiteral("txt_new_prjname"), name);
    d.type(QStringLiteral("txt_new_prjid"), id);
    d.date(QStringLiteral("DTPicker6"))->setDate(kToday.addDays(endOffset));
    d.click(QStringLiteral("cmd_ext_ok"));

    const ScriptedMessages& messages = fixture_->messages;
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().kind, ScriptedMessages::Kind::Information);
    QCOMPARE(messages.shown().first().title, QStringLiteral("Information"));
    QCOMPARE(messages.last_text(), message);
    if (!focus.isEmpty())
        QCOMPARE(GuiDriver::focused_name(), focus);
    // For a taken name or ID the offending box is cleared; the focus check above has already
    // confirmed which box that is.
    if (emptied)
        QCOMPARE(d.box(focus)->text(), QString());
    QVERIFY(window.isVisible());
    QCOMPARE(folder.count(QStringLiteral("select count(*) from project")), 2);
    QCOMPARE(folder.count(QStringLiteral("select count(*) from tqmxv_component")), 2);
    // No rejected save may announce a change to other windows.
    QCOMPARE(changed.count(), 0);
}

void TestCopyProject::copiesTheChosenEstimate() {
    GuiDriver& d = fixture_->driver;
    TestAppFolder& folder = fixture_->folder;
    // An unrelated component with record number 41 sets the highest number in the table. The
    // source's own components have none, so the copies take 42 and 43.
    add_component(folder, QStringLiteral("X"), QStringLiteral("Old"), QStringLiteral("Numbered"),
                  41);
    add_estimate(folder, QStringLiteral("A1"), QStringLiteral("Alpha"),
                 QStringLiteral("Testing & QA"));
    // Every project, Alpha included, now says Use Case Points, yet the copy must store Function
    // Points, so the technique is not taken from the source.
    folder.exec(QStringLiteral("update project set fqm_et_est_tech = 'Use Case Points'"));
    add_estimate(folder, QStringLiteral("B1"), QStringLiteral("Beta"),
                 QStringLiteral("Development"));
    Frm_AddNew_Project& window = open();
    QSignalSpy changed(&DatabaseEvents::instance(), &DatabaseEvents::projects_changed);
    // Choosing Beta and then Alpha checks that the copy takes the last choice, not the first one
    // shown.
    d.choose(kSources, QStringLiteral("Beta"));
    QCOMPARE(d.box(QStringLiteral("Txt_ext_prjid"))->text(), QStringLiteral("B1"));
    d.choose(kSources, QStringLiteral("Alpha"));
    // Blanks around the typed name and ID are trimmed before storing, which gives Alpha again and
    // A2.
    d.type(QStringLiteral("txt_new_prjname"), QStringLiteral("  Alpha again "));
    d.type(QStringLiteral("txt_new_prjid"), QStringLiteral(" A2 "));
    // DTPicker5 and DTPicker6 are the new start and end; the source's 2023 dates are not copied.
    d.date(QStringLiteral("DTPicker5"))->setDate(QDate(2024, 4, 2));
    d.date(QStringLiteral("DTPicker6"))->setDate(QDate(2024, 4, 3));
    d.click(QStringLiteral("cmd_ext_ok"));

    const ScriptedMessages& messages = fixture_->messages;
    QCOMPARE(messages.texts(), QStringList{"Project saved"});
    QCOMPARE(messages.shown().first().title, QStringLiteral("Information"));
    QVERIFY(!window.isVisible());
    // A successful save hides the window and closes its database connection.
    QVERIFY(!window.connection().is_open());
    // Exactly one projects_changed is raised, which is what lets other open windows refresh their
    // lists.
    QCOMPARE(changed.count(), 1);
    const Result<QList<QSqlRecord>> projects = select_rows(
        folder.db(), QStringLiteral("select * from project where fqm_xv_project_id = 'A2'"));
    QCOMPARE(projects.value.size(), 1);
    const QSqlRecord& project = projects.value.first();
    QCOMPARE(project.value("fqm_xv_project_name").toString(), QStringLiteral("Alpha again"));
    // The type comes from the source Alpha, and the size and cost lines come from its figures,
    // apostrophe included.
    QCOMPARE(project.value("fqm_xv_project_type").toString(), QStringLiteral("Testing & QA"));
    QCOMPARE(project.value("fqm_xv_project_start_date").toString(), QStringLiteral("2024-04-02"));
    QCOMPARE(project.value("fqm_xv_project_end_date").toString(), QStringLiteral("2024-04-03"));
    QCOMPARE(project.value("fqm_et_est_tech").toString(), QStringLiteral("Function Points"));
    QCOMPARE(project.value("fqm_xv_est_size").toDouble(), 120.5);
    QCOMPARE(project.value("fqm_xv_cost10").toString(), QStringLiteral("Licence's fee"));

    const Result<QList<QSqlRecord>> components =
        select_rows(folder.db(), QStringLiteral("select fqm_xv_recno, fqm_xv_comp_desc from "
                                                "tqmxv_component where fqm_xv_projectid = 'A2' "
                                                "order by rowid"));
    QCOMPARE(components.value.size(), 2);
    // Record numbers 42 and 43 follow the 41 of component X, in rowid order.
    QCOMPARE(components.value[0].value(0).toInt(), 42);
    QCOMPARE(components.value[0].value(1).toString(), QStringLiteral("Alpha input"));
    QCOMPARE(components.value[1].value(0).toInt(), 43);
    // One ratings row and one summary row exist for the copy, as they do for the source.
    QCOMPARE(count_rows(folder, "tqmxv_VAF", "fqm_xv_projectid", "A2"), 1);
    QCOMPARE(count_rows(folder, "report_fp", "projectid", "A2"), 1);
}

void TestCopyProject::twoWindowsCopyTheirOwnSources() {
    GuiDriver& d = fixture_->driver;
    TestAppFolder& folder = fixture_->folder;
    add_estimate(folder, QStringLiteral("A1"), QStringLiteral("Alpha"),
                 QStringLiteral("Maintenance"));
    add_estimate(folder, QStringLiteral("B1"), QStringLiteral("Beta"),
                 QStringLiteral("Conversion"));
    // Both windows stay open. The driver works on the second, opened last, so Beta is chosen
    // there, while the first keeps Alpha, its first entry.
    Frm_AddNew_Project& first = open();
    Frm_AddNew_Project& second = open();
    d.choose(kSources, QStringLiteral("Beta"));
    type_new_project(QStringLiteral("From Beta"), QStringLiteral("FB"));
    // Activating the first window and rooting the driver on it are both needed before typing into
    // it.
    GuiDriver::show_active(&first);
    d.set_root(&first);
    type_new_project(QStringLiteral("From Alpha"), QStringLiteral("FA"));
    // The first window saves first; the second still holds Beta and its typed entries when it
    // saves afterwards.
    d.click(QStringLiteral("cmd_ext_ok"));
    GuiDriver::show_active(&second);
    d.set_root(&second);
    d.click(QStringLiteral("cmd_ext_ok"));

    QCOMPARE(fixture_->messages.texts(), (QStringList{"Project saved", "Project saved"}));
    QCOMPARE(copied_components(folder, QStringLiteral("FA")),
             QStringLiteral("Alpha input,Alpha report"));
    QCOMPARE(copied_components(folder, QStringLiteral("FB")),
             QStringLiteral("Beta input,Beta report"));
    QCOMPARE(folder
                 .value(QStringLiteral("select fqm_xv_project_type from project where "
                                       "fqm_xv_project_id = 'FB'"))
                 .toString(),
             QStringLiteral("Conversion"));
    // The sources have null record numbers, so FA's components get 1 and 2, and FB's, saved later,
    // get 3 and 4.
    QCOMPARE(folder.value(QStringLiteral("select max(fqm_xv_recno) from tqmxv_component")).toInt(),
             4);
}

// A project saved in another window while this tab is open joins its list at once; the source
// chosen and what was typed for the new project stay.
void TestCopyProject::sourceListGainsAProjectSavedMeanwhile() {
    GuiDriver& d = fixture_->driver;
    TestAppFolder& folder = fixture_->folder;
    add_estimate(folder, QStringLiteral("A1"), QStringLiteral("Alpha"),
                 QStringLiteral("Maintenance"));
    add_estimate(folder, QStringLiteral("B1"), QStringLiteral("Beta"),
                 QStringLiteral("Conversion"));
    Frm_AddNew_Project& copying = open();
    d.choose(kSources, QStringLiteral("Beta"));
    type_new_project(QStringLiteral("From Beta"), QStringLiteral("FB"));

    // A second window on its New Project tab saves Aardvark while the copying window stays open
    // behind it.
    open(false);
    d.type(QStringLiteral("Txt_prjname"), QStringLiteral("Aardvark"));
    d.type(QStringLiteral("txtprjid"), QStringLiteral("AA"));
    d.date(QStringLiteral("DTPicker2"))->setDate(kToday.addDays(1));
    d.click(QStringLiteral("cmdok"));
    QCOMPARE(fixture_->messages.texts(), QStringList{"Project saved"});

    // Only the driver's root moves back, so the list has changed without the copying window being
    // activated again.
    d.set_root(&copying);
    QCOMPARE(d.entries(kSources), (QStringList{"Aardvark", "Alpha", "Beta"}));
    // The chosen source stays Beta, even though Aardvark now sorts before it.
    QCOMPARE(d.combo(kSources)->currentText(), QStringLiteral("Beta"));
    QCOMPARE(d.box(QStringLiteral("Txt_ext_prjid"))->text(), QStringLiteral("B1"));
    QCOMPARE(d.combo(QStringLiteral("cmb_ext_prjtype"))->currentText(),
             QStringLiteral("Conversion"));
    QCOMPARE(d.box(QStringLiteral("txt_new_prjname"))->text(), QStringLiteral("From Beta"));
    QCOMPARE(d.box(QStringLiteral("txt_new_prjid"))->text(), QStringLiteral("FB"));
    QCOMPARE(d.date(QStringLiteral("DTPicker6"))->date(), kToday.addDays(1));

    // The new project can be chosen, and the copy takes the source still chosen.
    GuiDriver::show_active(&copying);
    // The copying window was activated just before, and choosing Aardvark loads its ID AA.
    d.choose(kSources, QStringLiteral("Aardvark"));
    QCOMPARE(d.box(QStringLiteral("Txt_ext_prjid"))->text(), QStringLiteral("AA"));
    // Beta is chosen back, so the copy must take Beta's components, not Aardvark's none.
    d.choose(kSources, QStringLiteral("Beta"));
    d.click(QStringLiteral("cmd_ext_ok"));
    QCOMPARE(fixture_->messages.last_text(), QStringLiteral("Project saved"));
    QCOMPARE(copied_components(folder, QStringLiteral("FB")),
             QStringLiteral("Beta input,Beta report"));
}

void TestCopyProject::emptyDatabaseGivesAnEmptyProject() {
    GuiDriver& d = fixture_->driver;
    TestAppFolder& folder = fixture_->folder;
    open();
    QCOMPARE(d.entries(kSources), QStringList());
    // With no project stored, the combo has no current entry and the source ID stays empty.
    QCOMPARE(d.combo(kSources)->currentIndex(), -1);
    QCOMPARE(d.box(QStringLiteral("Txt_ext_prjid"))->text(), QString());
    type_new_project(QStringLiteral("First"), QStringLiteral("F1"));
    d.click(QStringLiteral("cmd_ext_ok"));

    QCOMPARE(fixture_->messages.texts(), QStringList{"Project saved"});
    // Saving anyway stores a project with an empty type and the Function Points technique.
    QCOMPARE(folder.count(QStringLiteral("select count(*) from project where fqm_xv_project_id "
                                         "= 'F1' and fqm_xv_project_type = '' and "
                                         "fqm_et_est_tech = 'Function Points'")),
             1);
    // No component, ratings or summary rows are written for an empty source.
    for (const char* table : {"tqmxv_component", "tqmxv_VAF", "report_fp"})
        QCOMPARE(folder.count(QStringLiteral("select count(*) from %1").arg(table)), 0);
}

void TestCopyProject::failedCopyLeavesNothingAndKeepsTheWindow() {
    GuiDriver& d = fixture_->driver;
    TestAppFolder& folder = fixture_->folder;
    add_estimate(folder, QStringLiteral("A1"), QStringLiteral("Alpha"),
                 QStringLiteral("Maintenance"));
    // Every insert into report_fp now fails with SQLite's disk-full text, so the copy fails at its
    // summary row.
    folder.exec(QStringLiteral("create trigger disk_full before insert on report_fp begin "
                               "select raise(abort, 'database or disk is full'); end"));
    Frm_AddNew_Project& window = open();
    QSignalSpy changed(&DatabaseEvents::instance(), &DatabaseEvents::projects_changed);
    type_new_project(QStringLiteral("Copy"), QStringLiteral("C1"));
    d.click(QStringLiteral("cmd_ext_ok"));

    const ScriptedMessages& messages = fixture_->messages;
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().kind, ScriptedMessages::Kind::Warning);
    // The warning carries both a fixed text and the database's own error text.
    QVERIFY(messages.last_text().contains(QStringLiteral("could not be saved")));
    QVERIFY(messages.last_text().contains(QStringLiteral("disk is full")));
    QVERIFY(window.isVisible());
    QCOMPARE(d.box(QStringLiteral("txt_new_prjname"))->text(), QStringLiteral("Copy"));
    // No project, component or ratings row for C1 survives the failure, even though only the
    // summary insert was made to fail.
    QCOMPARE(count_rows(folder, "project", "fqm_xv_project_id", "C1"), 0);
    QCOMPARE(count_rows(folder, "tqmxv_component", "fqm_xv_projectid", "C1"), 0);
    QCOMPARE(count_rows(folder, "tqmxv_VAF", "fqm_xv_projectid", "C1"), 0);
    QCOMPARE(changed.count(), 0);

    // Once the fault is gone, the same save goes through.
    folder.exec(QStringLiteral("drop trigger disk_full"));
    // With the trigger dropped, the same click on the still-open window saves C1 in full.
    d.click(QStringLiteral("cmd_ext_ok"));
    QCOMPARE(messages.last_text(), QStringLiteral("Project saved"));
    QCOMPARE(count_rows(folder, "report_fp", "projectid", "C1"), 1);
    QCOMPARE(changed.count(), 1);
}

void TestCopyProject::namesWithApostrophesAreFoundAndStored() {
    GuiDriver& d = fixture_->driver;
    TestAppFolder& folder = fixture_->folder;
    add_estimate(folder, QStringLiteral("O'1"), QStringLiteral("O'Brien's shop"),
                 QStringLiteral("Reengineering"));
    open();
    // IDs and names with apostrophes are looked up correctly, and the source's details load for
    // O'1.
    QCOMPARE(d.box(QStringLiteral("Txt_ext_prjid"))->text(), QStringLiteral("O'1"));
    QCOMPARE(d.combo(QStringLiteral("cmb_ext_prjtype"))->currentText(),
             QStringLiteral("Reengineering"));
    // Each text goes into its focused box through the clipboard and Ctrl+V, not key by key.
    for (const auto& [boxName, text] : {std::pair{"txt_new_prjname", QStringLiteral("Kate's shop")},
                                        std::pair{"txt_new_prjid", QStringLiteral("K'1")}}) {
        QLineEdit* box = d.box(QString::fromLatin1(boxName));
        box->setFocus();
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
    d.date(QStringLiteral("DTPicker6"))->setDate(kToday.addDays(1));
    d.click(QStringLiteral("cmd_ext_ok"));

    QCOMPARE(fixture_->messages.texts(), QStringList{"Project saved"});
    // The ID is bound as a parameter, so K'1 is matched exactly as written.
    QCOMPARE(folder
                 .value(QStringLiteral("select fqm_xv_project_name from project where "
                                       "fqm_xv_project_id = ?"),
                        {QStringLiteral("K'1")})
                 .toString(),
             QStringLiteral("Kate's shop"));
    QCOMPARE(count_rows(folder, "tqmxv_component", "fqm_xv_projectid", "K'1"), 2);
    QCOMPARE(count_rows(folder, "report_fp", "projectid", "K'1"), 1);
}

// Runs every private slot of TestCopyProject, with init and cleanup around each one.
QTEST_MAIN(TestCopyProject)
#include "tst_copy_project.moc"
