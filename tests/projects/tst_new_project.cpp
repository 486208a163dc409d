// The Add New Project window and its "New Project" tab: the window as it opens, the checks and
// the save of a project, its keys, focus and connection.
#include "db/database_events.h"
#include "db/sql.h"
#include "projects/frm_addnew_project.h"
#include "support/gui_driver.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTabWidget>
#include <vector>

using namespace quorva;

namespace {

// Fixed date behind every expected date below; a save whose start is today stores 2024-03-15.
const QDate kToday = FixedClock::kDefaultNow.date();

// Returns type|start|end|technique for each row that matches both ID and name exactly, joined by
// semicolons. No match gives an empty string, and two matching rows give two entries.
QString stored_project(TestAppFolder& folder, const QString& id, const QString& name) {
    const Result<QList<QSqlRecord>> rows =
        select_rows(folder.db(),
                    QStringLiteral("select fqm_xv_project_type, fqm_xv_project_start_date, "
                                   "fqm_xv_project_end_date, fqm_et_est_tech from project "
                                   "where fqm_xv_project_id = ? and fqm_xv_project_name = ?"),
                    {id, name});
    QStringList texts;
    for (const QSqlRecord& row : rows.value)
        texts << QStringLiteral("%1|%2|%3|%4")
                     .arg(row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                          row.value(3).toString());
    return texts.join(u';');
}

// Total number of project rows; each test starts from none.
int project_rows(TestAppFolder& folder) {
    return folder.count(QStringLiteral("select count(*) from project"));
}

} // namespace

// Drives Frm_AddNew_Project windows, mostly their New Project tab, through GuiDriver against the
// fixture's database and message recorder.
class TestNewProject : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void everyTextOfTheWindow();
    void opensReadyForANewProject();
    void refusesIncompleteProjects_data();
    void refusesIncompleteProjects();
    void savesTrimmedProjectAndCloses_data();
    void savesTrimmedProjectAndCloses();
    void sameIdAndNameUpdatesInPlace();
    void otherCombinationsAddRows();
    void failedSaveKeepsTheWindowAndWhatWasTyped();
    void boxesKeepTheirLimits();
    void pastedTextIsStoredAndFound();
    void enterPressesTheDefaultButtonOfTheTab();
    void activationPutsFocusInNameBox();
    void closingReleasesTheConnection();
    void closedWindowIgnoresProjectsSavedElsewhere();
    void sharedWindowGetsPlaceholderAgain();

private:
    // Opens an Add New Project window with the caption given, as the main window does, and makes
    // it the one the driver works on.
    Frm_AddNew_Project& open(const QString& caption = Frm_AddNew_Project::kMenuCaption);

    // Rebuilt for each test in init.
    std::unique_ptr<GuiFixture> fixture_;
    // Owns the windows that open creates; unique_ptr keeps each window's address stable as the
    // vector grows.
    std::vector<std::unique_ptr<Frm_AddNew_Project>> windows_;
};

void TestNewProject::init() {
    fixture_ = std::make_unique<GuiFixture>();
}

void TestNewProject::cleanup() {
    // Windows are destroyed while the fixture they used is still alive.
    windows_.clear();
    fixture_.reset();
}

Frm_AddNew_Project& TestNewProject::open(const QString& caption) {
    windows_.push_back(std::make_unique<Frm_AddNew_Project>(caption));
    Frm_AddNew_Project& window = *windows_.back();
    // The window is shown and activated first, then set as the driver's root so that control names
    // resolve inside this window.
    GuiDriver::show_active(&window);
    fixture_->driver.set_root(&window);
    return window;
}

// Every text of the window as the description of its two tabs quotes it.
void TestNewProject::everyTextOfTheWindow() {
    GuiDriver& d = fixture_->driver;
    // The toolbar caption gives a title with no trailing blank, while the menu caption gives one
    // that ends in a blank.
    QCOMPARE(open(Frm_AddNew_Project::kToolbarCaption).windowTitle(),
             QStringLiteral("Add New Project"));
    Frm_AddNew_Project& window = open(Frm_AddNew_Project::kMenuCaption);
    QCOMPARE(window.windowTitle(), QStringLiteral("Add New Project "));

    QTabWidget* tabs = d.tabs(QStringLiteral("SSTab_New"));
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("New Project"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Copy From Existing Project"));

    // Sets are used, so the checks ignore the order and nesting of the frames.
    QSet<QString> frames;
    for (const QGroupBox* frame : window.findChildren<QGroupBox*>())
        frames << frame->title();
    QCOMPARE(frames, (QSet<QString>{"New Project Details", "Select Existing Project Details",
                                    "Enter New Project Details"}));
    // Every caption names its control.
    QSet<QString> captions;
    // Each label becomes its text, a > sign and its buddy's object name, or a dash when it has no
    // buddy. No expected entry has a dash, so every label must have a buddy.
    for (const QLabel* label : window.findChildren<QLabel*>())
        captions << label->text() + u'>' +
                        (label->buddy() ? label->buddy()->objectName() : QStringLiteral("-"));
    QCOMPARE(captions,
             (QSet<QString>{"Project Name>Txt_prjname", "Project Id>txtprjid",
                            "Project Type>cmbprjtype", "Estimation Starts On>DTPicker1",
                            "Estimation Ends On>DTPicker2", "Select Project Name>cmb_ext_prjname",
                            "Project Id>Txt_ext_prjid", "Select Project Type>cmb_ext_prjtype",
                            "Estimation Started On>DTPicker3", "Ended On>DTPicker4",
                            "Project Name>txt_new_prjname", "Project Id>txt_new_prjid",
                            "Estimation Starts On>DTPicker5", "Ends On>DTPicker6"}));
    // The ampersand marks the mnemonic: Alt+A on the first tab's save, Alt+S on the copy tab's
    // save, and Alt+C on both Close buttons.
    QCOMPARE(d.button(QStringLiteral("cmdok"))->text(), QStringLiteral("S&ave"));
    QCOMPARE(d.button(QStringLiteral("cmdcancel"))->text(), QStringLiteral("&Close"));
    QCOMPARE(d.button(QStringLiteral("cmd_ext_ok"))->text(), QStringLiteral("&Save"));
    QCOMPARE(d.button(QStringLiteral("cmd_ext_cancel"))->text(), QStringLiteral("&Close"));
    QCOMPARE(d.entries(QStringLiteral("cmbprjtype")),
             (QStringList{"Development", "Testing & QA", "Maintenance", "Conversion",
                          "Reengineering", "Implementation"}));
}

void TestNewProject::opensReadyForANewProject() {
    GuiDriver& d = fixture_->driver;
    Frm_AddNew_Project& window = open();
    // The window opens its own database connection as soon as it is shown.
    QVERIFY(window.connection().is_open());
    QCOMPARE(d.tabs(QStringLiteral("SSTab_New"))->currentIndex(), 0);
    QCOMPARE(d.box(QStringLiteral("Txt_prjname"))->text(), QStringLiteral("AddNew"));
    QCOMPARE(d.box(QStringLiteral("txtprjid"))->text(), QString());
    QVERIFY(!d.combo(QStringLiteral("cmbprjtype"))->isEditable());
    QCOMPARE(d.combo(QStringLiteral("cmbprjtype"))->currentText(), QStringLiteral("Development"));
    for (const char* picker : {"DTPicker1", "DTPicker2", "DTPicker5", "DTPicker6"})
        QCOMPARE(d.date(QString::fromLatin1(picker))->date(), kToday);
    QVERIFY(d.button(QStringLiteral("cmdok"))->isDefault());
    QVERIFY(!d.button(QStringLiteral("cmd_ext_ok"))->isDefault());
    // On the copy tab, the source ID and type only show the chosen source and are disabled.
    QVERIFY(!d.box(QStringLiteral("Txt_ext_prjid"))->isEnabled());
    QVERIFY(!d.combo(QStringLiteral("cmb_ext_prjtype"))->isEnabled());
    // The focus lands in the name box with the placeholder selected: typing replaces it.
    QCoreApplication::processEvents();
    QCOMPARE(GuiDriver::focused_name(), QStringLiteral("Txt_prjname"));
    QTest::keyClicks(GuiDriver::focused(), QStringLiteral("Z"));
    QCOMPARE(d.box(QStringLiteral("Txt_prjname"))->text(), QStringLiteral("Z"));
    QVERIFY(fixture_->messages.shown().isEmpty());
}

void TestNewProject::refusesIncompleteProjects_data() {
    QTest::addColumn<QString>("name"); // typed over the selected placeholder; "-" types nothing
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("endOffset"); // days from today to the end date; the start is today
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Equal dates and an end before the start share one message, and the focus is not checked for
    // either.
    const QString dates = QStringLiteral("End date should be greater than Start date");
    QTest::newRow("untouched placeholder") << "-"
                                           << "P1" << 5 << "Enter the Project Name"
                                           << "Txt_prjname";
    // After trimming, the placeholder still counts as no name when its letter case matches; addnew
    // in lower case is accepted in savesTrimmedProjectAndCloses.
    QTest::newRow("placeholder between blanks") << "  AddNew  "
                                                << "P1" << 5 << "Enter the Project Name"
                                                << "Txt_prjname";
    QTest::newRow("blank name") << "   "
                                << "P1" << 5 << "Enter the Project Name"
                                << "Txt_prjname";
    // An empty ID and a blank one both fail, and the focus goes to the ID box.
    QTest::newRow("no ID") << "Alpha"
                           << "" << 5 << "Enter the Project ID"
                           << "txtprjid";
    QTest::newRow("blank ID") << "Alpha"
                              << "   " << 5 << "Enter the Project ID"
                              << "txtprjid";
    QTest::newRow("equal dates") << "Alpha"
                                 << "P1" << 0 << dates << "";
    QTest::newRow("end before start") << "Alpha"
                                      << "P1" << -1 << dates << "";
}

void TestNewProject::refusesIncompleteProjects() {
    QFETCH(QString, name);
    QFETCH(QString, id);
    QFETCH(int, endOffset);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    GuiDriver& d = fixture_->driver;
    Frm_AddNew_Project& window = open();
    QSignalSpy changed(&DatabaseEvents::instance(), &DatabaseEvents::projects_changed);
    // With a dash, the name box keeps the placeholder AddNew that the window put there.
    if (name != QLatin1String("-"))
        d.type(QStringLiteral("Txt_prjname"), name);
    d.type(QStringLiteral("txtprjid"), id);
    // DTPicker2 is the end date on the New Project tab; DTPicker1, the start, stays at today.
    d.date(QStringLiteral("DTPicker2"))->setDate(kToday.addDays(endOffset));
    d.click(QStringLiteral("cmdok"));

    const ScriptedMessages& messages = fixture_->messages;
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().kind, ScriptedMessages::Kind::Information);
    QCOMPARE(messages.shown().first().title, QStringLiteral("Information"));
    QCOMPARE(messages.last_text(), message);
    if (!focus.isEmpty())
        QCOMPARE(GuiDriver::focused_name(), focus);
    QVERIFY(window.isVisible());
    // The rejected ID stays as typed, blanks included.
    QCOMPARE(d.box(QStringLiteral("txtprjid"))->text(), id); // what was typed stays
    // Nothing is written and no change is announced.
    QCOMPARE(project_rows(fixture_->folder), 0);
    QCOMPARE(changed.count(), 0);
}

void TestNewProject::savesTrimmedProjectAndCloses_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QString>("storedId");
    QTest::newRow("plain") << "Alpha"
                           << "P-1"
                           << "Alpha"
                           << "P-1";
    QTest::newRow("placeholder in lower case") << "addnew"
                                               << "P1"
                                               << "addnew"
                                               << "P1";
    // Outer blanks are trimmed from both; the inner blank and the characters /, _ and . are kept.
    QTest::newRow("blanks around") << "  Payroll system  "
                                   << "  PAY/2024_a.b  "
                                   << "Payroll system"
                                   << "PAY/2024_a.b";
}

void TestNewProject::savesTrimmedProjectAndCloses() {
    QFETCH(QString, name);
    QFETCH(QString, id);
    QFETCH(QString, storedName);
    QFETCH(QString, storedId);
    GuiDriver& d = fixture_->driver;
    // The spy starts after opening, so only the save counts.
    Frm_AddNew_Project& window = open();
    QSignalSpy changed(&DatabaseEvents::instance(), &DatabaseEvents::projects_changed);
    d.type(QStringLiteral("Txt_prjname"), name);
    d.type(QStringLiteral("txtprjid"), id);
    // Maintenance replaces the default Development, so the stored type shows that the choice was
    // saved.
    d.choose(QStringLiteral("cmbprjtype"), QStringLiteral("Maintenance"));
    d.date(QStringLiteral("DTPicker2"))->setDate(kToday.addDays(1)); // one day apart is enough
    d.click(QStringLiteral("cmdok"));

    const ScriptedMessages& messages = fixture_->messages;
    QCOMPARE(messages.texts(), QStringList{"Project saved"});
    QCOMPARE(messages.shown().first().title, QStringLiteral("Information"));
    // The start is today, 2024-03-15, the end one day later, 2024-03-16, and the technique stored
    // is Function Points.
    QCOMPARE(stored_project(fixture_->folder, storedId, storedName),
             QStringLiteral("Maintenance|2024-03-15|2024-03-16|Function Points"));
    QCOMPARE(project_rows(fixture_->folder), 1);
    QVERIFY(!window.isVisible());
    // Saving hides the window and closes its connection.
    QVERIFY(!window.connection().is_open());
    QCOMPARE(changed.count(), 1); // other windows list the project at once
}

void TestNewProject::sameIdAndNameUpdatesInPlace() {
    GuiDriver& d = fixture_->driver;
    TestAppFolder& folder = fixture_->folder;
    // An existing P1 Alpha row with Use Case Points and an effort of 42.
    folder.exec(QStringLiteral("insert into project (fqm_xv_project_id, fqm_xv_project_name, "
                               "fqm_xv_project_type, fqm_et_est_tech, fqm_xv_est_effort) values "
                               "('P1', 'Alpha', 'Development', 'Use Case Points', 42)"));
    open();
    // Blanks around the name and ID are trimmed, so the save matches the stored P1 and Alpha
    // exactly.
    d.type(QStringLiteral("Txt_prjname"), QStringLiteral(" Alpha "));
    d.type(QStringLiteral("txtprjid"), QStringLiteral("P1  "));
    d.choose(QStringLiteral("cmbprjtype"), QStringLiteral("Testing & QA"));
    d.date(QStringLiteral("DTPicker1"))->setDate(QDate(2024, 4, 1));
    d.date(QStringLiteral("DTPicker2"))->setDate(QDate(2024, 4, 30));
    d.click(QStringLiteral("cmdok"));

    QCOMPARE(fixture_->messages.texts(), QStringList{"Project saved"});
    QCOMPARE(project_rows(folder), 1);
    // Type and dates take the new values and the technique goes back to Function Points, all in
    // the same single row.
    QCOMPARE(stored_project(folder, QStringLiteral("P1"), QStringLiteral("Alpha")),
             QStringLiteral("Testing & QA|2024-04-01|2024-04-30|Function Points"));
    // Everything else of the project stays.
    QCOMPARE(folder.value(QStringLiteral("select fqm_xv_est_effort from project")).toInt(), 42);
}

void TestNewProject::otherCombinationsAddRows() {
    GuiDriver& d = fixture_->driver;
    TestAppFolder& folder = fixture_->folder;
    // Starts from one row, so four new rows make five.
    folder.exec(QStringLiteral("insert into project (fqm_xv_project_id, fqm_xv_project_name) "
                               "values ('P1', 'Alpha')"));
    // Same ID with another name, same name with another ID, and names and IDs that differ only
    // in letter case: each is a project of its own.
    const QList<std::pair<QString, QString>> saves{
        {"P1", "Beta"}, {"P2", "Alpha"}, {"P1", "alpha"}, {"p1", "Alpha"}};
    // Each save closes its window, so every pass opens a new one.
    for (const auto& [id, name] : saves) {
        open();
        d.type(QStringLiteral("Txt_prjname"), name);
        d.type(QStringLiteral("txtprjid"), id);
        // 2024-03-15 plus 30 days: 16 days reach 31 March, and 14 more reach 2024-04-14.
        d.date(QStringLiteral("DTPicker2"))->setDate(kToday.addDays(30));
        d.click(QStringLiteral("cmdok"));
        // The exact ID and name must find exactly one row. Matching here is case-sensitive, unlike
        // the taken-name check on the copy tab.
        QCOMPARE(stored_project(folder, id, name),
                 QStringLiteral("Development|2024-03-15|2024-04-14|Function Points"));
    }
    QCOMPARE(project_rows(folder), 5);
    QCOMPARE(fixture_->messages.texts().count(QStringLiteral("Project saved")), 4);
}

void TestNewProject::failedSaveKeepsTheWindowAndWhatWasTyped() {
    GuiDriver& d = fixture_->driver;
    TestAppFolder& folder = fixture_->folder;
    // The trigger makes every insert into project fail with SQLite's disk-full text.
    folder.exec(QStringLiteral("create trigger disk_full before insert on project begin "
                               "select raise(abort, 'database or disk is full'); end"));
    Frm_AddNew_Project& window = open();
    QSignalSpy changed(&DatabaseEvents::instance(), &DatabaseEvents::projects_changed);
    d.type(QStringLiteral("Txt_prjname"), QStringLiteral("Alpha"));
    d.type(QStringLiteral("txtprjid"), QStringLiteral("P1"));
    d.date(QStringLiteral("DTPicker2"))->setDate(kToday.addDays(3));
    d.click(QStringLiteral("cmdok"));

    const ScriptedMessages& messages = fixture_->messages;
    QCOMPARE(messages.shown().size(), 1);
    // A failed save shows a warning, not the Information box of a refused entry.
    QCOMPARE(messages.shown().first().kind, ScriptedMessages::Kind::Warning);
    QVERIFY(messages.last_text().contains(QStringLiteral("could not be saved")));
    QVERIFY(messages.last_text().contains(QStringLiteral("disk is full")));
    QVERIFY(window.isVisible());
    // Name and ID stay as typed, so the same click can be tried again.
    QCOMPARE(d.box(QStringLiteral("Txt_prjname"))->text(), QStringLiteral("Alpha"));
    QCOMPARE(d.box(QStringLiteral("txtprjid"))->text(), QStringLiteral("P1"));
    QCOMPARE(project_rows(folder), 0);
    QCOMPARE(changed.count(), 0);

    folder.exec(QStringLiteral("drop trigger disk_full"));
    // Once the trigger is gone, the same entries save and the usual success message follows.
    d.click(QStringLiteral("cmdok"));
    QCOMPARE(messages.last_text(), QStringLiteral("Project saved"));
    QCOMPARE(project_rows(folder), 1);
}

void TestNewProject::boxesKeepTheirLimits() {
    GuiDriver& d = fixture_->driver;
    open();
    // The limits are 50 characters for a name and 20 for an ID, on both tabs; one character more
    // is typed to show that it is dropped.
    const QString fifty = QString(50, u'n');
    const QString twenty = QString(20, u'7');
    // The copy tab's boxes are typed into while tab 0 is shown, since the driver finds them by
    // name either way.
    for (const char* box : {"Txt_prjname", "txt_new_prjname"})
        d.type(QString::fromLatin1(box), fifty + u'X');
    for (const char* box : {"txtprjid", "txt_new_prjid"})
        d.type(QString::fromLatin1(box), twenty + u'X');
    QCOMPARE(d.box(QStringLiteral("Txt_prjname"))->text(), fifty);
    QCOMPARE(d.box(QStringLiteral("txtprjid"))->text(), twenty);
    QCOMPARE(d.box(QStringLiteral("txt_new_prjname"))->text(), fifty);
    QCOMPARE(d.box(QStringLiteral("txt_new_prjid"))->text(), twenty);
    // Typed quotes, hashes and ampersands never reach a name or an ID.
    d.type(QStringLiteral("Txt_prjname"), QStringLiteral("O'Neil #1 & co"));
    d.type(QStringLiteral("txtprjid"), QStringLiteral("A'#&B"));
    // Quote, hash and ampersand keys are dropped, and the blanks on both sides of the ampersand
    // stay, giving two in a row.
    QCOMPARE(d.box(QStringLiteral("Txt_prjname"))->text(), QStringLiteral("ONeil 1  co"));
    QCOMPARE(d.box(QStringLiteral("txtprjid"))->text(), QStringLiteral("AB"));
}

void TestNewProject::pastedTextIsStoredAndFound() {
    GuiDriver& d = fixture_->driver;
    // The pasted texts keep quotes, double quotes, an ampersand and SQL-like fragments; at 25 and
    // 14 characters, both are shorter than their limits.
    const QString name = QStringLiteral("O'Brien's \"best\" & co; --");
    const QString id = QStringLiteral("ID'1 OR '1'='1");
    // The same ID and name are pasted twice: the first pass adds the row, and the second finds it
    // and changes its type to Conversion.
    for (const char* type : {"Development", "Conversion"}) {
        open();
        for (const auto& [boxName, text] :
             {std::pair{"Txt_prjname", name}, std::pair{"txtprjid", id}}) {
            QLineEdit* box = d.box(QString::fromLatin1(boxName));
            box->setFocus();
            // Selecting all first lets the paste replace the placeholder in the name box.
            box->selectAll();
            QApplication::clipboard()->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            // Pasted text is kept whole up to the box's limit, quote characters included.
            QCOMPARE(box->text(), text.left(box->maxLength()));
        }
        d.choose(QStringLiteral("cmbprjtype"), QString::fromLatin1(type));
        d.date(QStringLiteral("DTPicker2"))->setDate(kToday.addDays(2));
        d.click(QStringLiteral("cmdok"));
    }
    // The second save found the first one's row by its pasted ID and name.
    QCOMPARE(fixture_->messages.texts(), (QStringList{"Project saved", "Project saved"}));
    QCOMPARE(project_rows(fixture_->folder), 1);
    // One row, found by its exact ID and name; its end is today plus two, 2024-03-17.
    QCOMPARE(stored_project(fixture_->folder, id.left(20), name),
             QStringLiteral("Conversion|2024-03-15|2024-03-17|Function Points"));
}

void TestNewProject::enterPressesTheDefaultButtonOfTheTab() {
    GuiDriver& d = fixture_->driver;
    const ScriptedMessages& messages = fixture_->messages;
    Frm_AddNew_Project& first = open();
    d.show_tab(QStringLiteral("SSTab_New"), 1);
    // Moving to the copy tab puts the focus into its name box: its save is now the default.
    QCOMPARE(GuiDriver::focused_name(), QStringLiteral("txt_new_prjname"));
    QVERIFY(d.button(QStringLiteral("cmd_ext_ok"))->isDefault());
    QVERIFY(!d.button(QStringLiteral("cmdok"))->isDefault());
    // Only the ID is typed, so Enter reaches the copy tab's save, which refuses the missing name
    // with that tab's message.
    d.type(QStringLiteral("txt_new_prjid"), QStringLiteral("N1"));
    GuiDriver::press(Qt::Key_Return);
    QCOMPARE(messages.texts(), QStringList{"Enter the New Project Name"});

    d.show_tab(QStringLiteral("SSTab_New"), 0);
    d.type(QStringLiteral("Txt_prjname"), QStringLiteral("Alpha"));
    // Back on tab 0, typing in its name box makes that tab's save the default again.
    QVERIFY(d.button(QStringLiteral("cmdok"))->isDefault());
    d.type(QStringLiteral("txtprjid"), QStringLiteral("P1"));
    d.date(QStringLiteral("DTPicker2"))->setDate(kToday.addDays(3));
    // Return sent to the ID box saves through the default button and closes the first window.
    GuiDriver::press(Qt::Key_Return, d.box(QStringLiteral("txtprjid")));
    QCOMPARE(messages.last_text(), QStringLiteral("Project saved"));
    QCOMPARE(project_rows(fixture_->folder), 1);
    QVERIFY(!first.isVisible());

    // Enter on a focused button presses that button; Esc does nothing, the window has no Cancel.
    Frm_AddNew_Project& second = open();
    // The focused Close button takes Enter instead of the default save.
    d.button(QStringLiteral("cmdcancel"))->setFocus();
    GuiDriver::press(Qt::Key_Escape);
    QVERIFY(second.isVisible());
    GuiDriver::press(Qt::Key_Return);
    QVERIFY(!second.isVisible());
    QCOMPARE(project_rows(fixture_->folder), 1);
    // Only the refusal and one save were shown; the close showed nothing.
    QCOMPARE(messages.shown().size(), 2);
}

// These windows are sub-windows of a QMdiArea rather than windows made by open, so activation
// switches between them.
void TestNewProject::activationPutsFocusInNameBox() {
    // The area takes ownership of both sub-windows and deletes them with itself, so they are not
    // kept in windows_.
    QMdiArea area;
    auto* first = new Frm_AddNew_Project(Frm_AddNew_Project::kMenuCaption);
    auto* second = new Frm_AddNew_Project(Frm_AddNew_Project::kMenuCaption);
    QMdiSubWindow* firstSub = area.addSubWindow(first);
    QMdiSubWindow* secondSub = area.addSubWindow(second);
    GuiDriver::show_active(&area);
    // Both are maximized, and the second, added last, is the active one that gets the focus.
    firstSub->showMaximized();
    secondSub->showMaximized();
    const auto name_box = [](QWidget* window, const char* name) {
        return GuiDriver::find_in<QLineEdit>(window, QString::fromLatin1(name));
    };
    QCoreApplication::processEvents();
    QCOMPARE(GuiDriver::focused(), name_box(second, "Txt_prjname"));

    // Each window is independent, with a connection of its own.
    QVERIFY(first->connection().is_open() && second->connection().is_open());
    // Distinct names in QSqlDatabase's registry show two separate connections.
    QVERIFY(first->connection().cn().connectionName() !=
            second->connection().cn().connectionName());

    // The focus was elsewhere in the first window when the user left it.
    area.setActiveSubWindow(firstSub);
    // The focus is moved away from the name box before the first window is left.
    name_box(first, "txtprjid")->setFocus();
    area.setActiveSubWindow(secondSub);
    QCoreApplication::processEvents();
    area.setActiveSubWindow(firstSub);
    QCoreApplication::processEvents();
    // Reactivating puts the focus back in the name box, not where it was left.
    QCOMPARE(GuiDriver::focused(), name_box(first, "Txt_prjname"));
    // The placeholder is selected: the first key typed replaces it.
    QTest::keyClicks(GuiDriver::focused(), QStringLiteral("Z"));
    QCOMPARE(name_box(first, "Txt_prjname")->text(), QStringLiteral("Z"));

    area.setActiveSubWindow(secondSub);
    QCoreApplication::processEvents();
    QCOMPARE(GuiDriver::focused(), name_box(second, "Txt_prjname"));

    // With the copy tab in view, the focus goes to that tab's name box, never to a hidden one,
    // and Enter then saves the copy.
    first->SSTab_New->setCurrentIndex(1);
    // The copy tab was made current before reactivating, so activation picks that tab's name box.
    area.setActiveSubWindow(firstSub);
    QCoreApplication::processEvents();
    QCOMPARE(GuiDriver::focused(), name_box(first, "txt_new_prjname"));
    // The copy tab's save is the default after activation, so Enter would save the copy.
    QVERIFY(GuiDriver::find_in<QPushButton>(first, QStringLiteral("cmd_ext_ok"))->isDefault());
}

void TestNewProject::closingReleasesTheConnection() {
    GuiDriver& d = fixture_->driver;
    {
        Frm_AddNew_Project& window = open();
        const QString connection = window.connection().cn().connectionName();
        // The connection is registered by name while the window is open, and it is removed when
        // Close hides the window.
        QVERIFY(QSqlDatabase::contains(connection));
        d.click(QStringLiteral("cmdcancel"));
        QVERIFY(!window.isVisible());
        QVERIFY(!QSqlDatabase::contains(connection));
    }
    // A window shown again after being closed loads afresh, with a new connection.
    Frm_AddNew_Project& window = open(Frm_AddNew_Project::kToolbarCaption);
    d.type(QStringLiteral("Txt_prjname"), QStringLiteral("Half typed"));
    d.type(QStringLiteral("txtprjid"), QStringLiteral("H1"));
    d.date(QStringLiteral("DTPicker2"))->setDate(kToday.addDays(9));
    // Entries are left on both tabs, and the copy tab is shown before closing.
    d.show_tab(QStringLiteral("SSTab_New"), 1);
    d.type(QStringLiteral("txt_new_prjname"), QStringLiteral("Copy"));
    d.click(QStringLiteral("cmd_ext_cancel"));
    QVERIFY(!window.isVisible());
    QVERIFY(!window.connection().is_open());
    // Showing the same object again reloads it: a new connection, tab 0, the placeholder, empty
    // boxes and today's date.
    GuiDriver::show_active(&window);
    QVERIFY(window.connection().is_open());
    QCOMPARE(d.tabs(QStringLiteral("SSTab_New"))->currentIndex(), 0);
    QCOMPARE(d.box(QStringLiteral("Txt_prjname"))->text(), QStringLiteral("AddNew"));
    QCOMPARE(d.box(QStringLiteral("txtprjid"))->text(), QString());
    QCOMPARE(d.box(QStringLiteral("txt_new_prjname"))->text(), QString());
    QCOMPARE(d.date(QStringLiteral("DTPicker2"))->date(), kToday);
    QVERIFY(fixture_->messages.shown().isEmpty());
}

// A closed window keeps its connection released and reads nothing while projects are saved in
// other windows; shown again, it lists them.
void TestNewProject::closedWindowIgnoresProjectsSavedElsewhere() {
    GuiDriver& d = fixture_->driver;
    Frm_AddNew_Project& closed = open(Frm_AddNew_Project::kToolbarCaption);
    d.click(QStringLiteral("cmdcancel"));
    QVERIFY(!closed.isVisible());
    // Connection names after the close. Saving in another window, which also closes after its
    // save, must leave this list unchanged.
    const QStringList connections = QSqlDatabase::connectionNames();

    open();
    d.type(QStringLiteral("Txt_prjname"), QStringLiteral("Alpha"));
    d.type(QStringLiteral("txtprjid"), QStringLiteral("P1"));
    d.date(QStringLiteral("DTPicker2"))->setDate(kToday.addDays(3));
    d.click(QStringLiteral("cmdok"));
    QCOMPARE(fixture_->messages.texts(), QStringList{"Project saved"});
    // The save announced a change, yet the closed window opened no connection to read it.
    QCOMPARE(QSqlDatabase::connectionNames(), connections);

    GuiDriver::show_active(&closed);
    d.set_root(&closed);
    d.show_tab(QStringLiteral("SSTab_New"), 1);
    // Shown again, the copy tab lists the project saved in the meantime.
    QCOMPARE(d.entries(QStringLiteral("cmb_ext_prjname")), QStringList{"Alpha"});
}

void TestNewProject::sharedWindowGetsPlaceholderAgain() {
    GuiDriver& d = fixture_->driver;
    Frm_AddNew_Project& window = open(Frm_AddNew_Project::kToolbarCaption);
    d.type(QStringLiteral("Txt_prjname"), QStringLiteral("Typed"));
    d.type(QStringLiteral("txtprjid"), QStringLiteral("T1"));
    // The placeholder returns in the name box, and the typed ID is left alone.
    window.put_placeholder_name();
    QCOMPARE(d.box(QStringLiteral("Txt_prjname"))->text(), QStringLiteral("AddNew"));
    QCOMPARE(d.box(QStringLiteral("txtprjid"))->text(), QStringLiteral("T1"));
    d.box(QStringLiteral("Txt_prjname"))->setFocus();
    // Called with the name box focused; the next keys then replace the placeholder instead of
    // adding to it.
    window.put_placeholder_name();
    GuiDriver::type_more(d.box(QStringLiteral("Txt_prjname")), QStringLiteral("Beta"));
    QCOMPARE(d.box(QStringLiteral("Txt_prjname"))->text(), QStringLiteral("Beta"));
}

// Runs each private slot of TestNewProject, with init and cleanup around each one.
QTEST_MAIN(TestNewProject)
#include "tst_new_project.moc"
