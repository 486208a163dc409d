#include "common/clock.h"
#include "db/sql.h"
#include "support/scripted_messages.h"
#include "support/test_app_folder.h"
#include "window_driver.h"

#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QTest>

using namespace quorva;

namespace {

const QDate kToday(2024, 3, 15);

QString stored_project(TestAppFolder& folder, const QString& id, const QString& name) {
    const QList<QSqlRecord> rows =
        select_rows(folder.db(),
                    QStringLiteral("select fqm_xv_project_type, fqm_xv_project_start_date, "
                                   "fqm_xv_project_end_date, fqm_et_est_tech from project "
                                   "where fqm_xv_project_id = ? and fqm_xv_project_name = ?"),
                    {id, name});
    QStringList texts;
    for (const QSqlRecord& row : rows)
        texts << QStringLiteral("%1|%2|%3|%4")
                     .arg(row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                          row.value(3).toString());
    return texts.join(u';');
}

int project_rows(TestAppFolder& folder) {
    return folder.count(QStringLiteral("select count(*) from project"));
}

} // namespace

class TestNewProject : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void opensReadyForANewProject();
    void refusesIncompleteProjects_data();
    void refusesIncompleteProjects();
    void savesTrimmedProjectAndCloses_data();
    void savesTrimmedProjectAndCloses();
    void sameIdAndNameUpdatesInPlace();
    void otherCombinationsAddRows();
    void boxesKeepTheirLimits();
    void pastedTextIsStoredAndFound();
    void enterPressesTheDefaultButtonOfTheTab();
    void activationPutsFocusInNameBox();
    void closingReleasesTheConnection();
    void sharedWindowGetsPlaceholderAgain();
};

void TestNewProject::initTestCase() {
    set_fixed_now(QDateTime(kToday, QTime(9, 30)));
}

void TestNewProject::cleanupTestCase() {
    set_fixed_now(QDateTime());
}

void TestNewProject::opensReadyForANewProject() {
    TestAppFolder folder;
    ScriptedMessages messages;
    WindowDriver menu;
    WindowDriver toolbar(Frm_AddNew_Project::kToolbarCaption);
    QCOMPARE(menu.window.windowTitle(), QStringLiteral("Add New Project "));
    QCOMPARE(toolbar.window.windowTitle(), QStringLiteral("Add New Project"));
    QVERIFY(menu.window.connection().is_open());

    auto* tabs = menu.get<QTabWidget>("SSTab_New");
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("New Project"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Copy From Existing Project"));
    QCOMPARE(tabs->currentIndex(), 0);

    QCOMPARE(menu.box("Txt_prjname")->text(), QStringLiteral("AddNew"));
    QVERIFY(menu.box("txtprjid")->text().isEmpty());
    QComboBox* types = menu.combo("cmbprjtype");
    QVERIFY(!types->isEditable());
    QStringList items;
    for (int i = 0; i < types->count(); ++i)
        items << types->itemText(i);
    QCOMPARE(items, (QStringList{"Development", "Testing & QA", "Maintenance", "Conversion",
                                 "Reengineering", "Implementation"}));
    QCOMPARE(types->currentText(), QStringLiteral("Development"));
    for (const char* picker : {"DTPicker1", "DTPicker2", "DTPicker5", "DTPicker6"})
        QCOMPARE(menu.date(picker)->date(), kToday);

    QCOMPARE(menu.button("cmdok")->text(), QStringLiteral("S&ave"));
    QCOMPARE(menu.button("cmdcancel")->text(), QStringLiteral("&Close"));
    QCOMPARE(menu.button("cmd_ext_ok")->text(), QStringLiteral("&Save"));
    QCOMPARE(menu.button("cmd_ext_cancel")->text(), QStringLiteral("&Close"));
    QVERIFY(menu.button("cmdok")->isDefault());
    QVERIFY(!menu.button("cmd_ext_ok")->isDefault());
    QVERIFY(!menu.box("Txt_ext_prjid")->isEnabled());
    QVERIFY(!menu.combo("cmb_ext_prjtype")->isEnabled());

    QSet<QString> frames;
    for (const QGroupBox* frame : menu.window.findChildren<QGroupBox*>())
        frames << frame->title();
    QCOMPARE(frames, (QSet<QString>{"New Project Details", "Select Existing Project Details",
                                    "Enter New Project Details"}));
    // Every entry control carries its caption as a buddy label.
    QSet<QString> captions;
    for (const QLabel* label : menu.window.findChildren<QLabel*>())
        if (label->buddy())
            captions << label->text() + u'>' + label->buddy()->objectName();
    QCOMPARE(captions,
             (QSet<QString>{"Project Name>Txt_prjname", "Project Id>txtprjid",
                            "Project Type>cmbprjtype", "Estimation Starts On>DTPicker1",
                            "Estimation Ends On>DTPicker2", "Select Project Name>cmb_ext_prjname",
                            "Project Id>Txt_ext_prjid", "Select Project Type>cmb_ext_prjtype",
                            "Estimation Started On>DTPicker3", "Ended On>DTPicker4",
                            "Project Name>txt_new_prjname", "Project Id>txt_new_prjid",
                            "Estimation Starts On>DTPicker5", "Ends On>DTPicker6"}));
    QVERIFY(messages.shown().isEmpty());
}

void TestNewProject::refusesIncompleteProjects_data() {
    QTest::addColumn<QString>("name"); // typed over the selected placeholder; "-" types nothing
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("endOffset"); // days from today to the end date; the start is today
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("untouched placeholder") << "-"
                                           << "P1" << 5 << "Enter the Project Name"
                                           << "Txt_prjname";
    QTest::newRow("placeholder between blanks") << "  AddNew  "
                                                << "P1" << 5 << "Enter the Project Name"
                                                << "Txt_prjname";
    QTest::newRow("blank name") << "   "
                                << "P1" << 5 << "Enter the Project Name"
                                << "Txt_prjname";
    QTest::newRow("no ID") << "Alpha"
                           << "" << 5 << "Enter the Project ID"
                           << "txtprjid";
    QTest::newRow("blank ID") << "Alpha"
                              << "   " << 5 << "Enter the Project ID"
                              << "txtprjid";
    QTest::newRow("equal dates") << "Alpha"
                                 << "P1" << 0 << "End date should be greater than Start date"
                                 << "";
    QTest::newRow("end before start") << "Alpha"
                                      << "P1" << -1 << "End date should be greater than Start date"
                                      << "";
}

void TestNewProject::refusesIncompleteProjects() {
    QFETCH(QString, name);
    QFETCH(QString, id);
    QFETCH(int, endOffset);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    TestAppFolder folder;
    ScriptedMessages messages;
    WindowDriver driver;
    driver.open();
    if (name != QLatin1String("-"))
        driver.type("Txt_prjname", name);
    driver.type("txtprjid", id);
    driver.date("DTPicker2")->setDate(kToday.addDays(endOffset));
    driver.click("cmdok");

    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().kind, ScriptedMessages::Kind::Information);
    QCOMPARE(messages.shown().first().title, QStringLiteral("Information"));
    QCOMPARE(messages.last_text(), message);
    if (!focus.isEmpty())
        QCOMPARE(driver.focus()->objectName(), focus);
    QVERIFY(driver.window.isVisible());
    QCOMPARE(driver.box("txtprjid")->text(), id); // what was typed stays
    QCOMPARE(project_rows(folder), 0);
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
    TestAppFolder folder;
    ScriptedMessages messages;
    WindowDriver driver;
    driver.open();
    driver.type("Txt_prjname", name);
    driver.type("txtprjid", id);
    QComboBox* types = driver.combo("cmbprjtype");
    types->setFocus();
    QTest::keyClick(types, Qt::Key_Down);
    QTest::keyClick(types, Qt::Key_Down);
    QCOMPARE(types->currentText(), QStringLiteral("Maintenance"));
    driver.date("DTPicker2")->setDate(kToday.addDays(1)); // one day apart is enough
    driver.click("cmdok");

    QCOMPARE(messages.texts(), QStringList{"Project saved"});
    QCOMPARE(messages.shown().first().title, QStringLiteral("Information"));
    QCOMPARE(stored_project(folder, storedId, storedName),
             QStringLiteral("Maintenance|2024-03-15|2024-03-16|Function Points"));
    QCOMPARE(project_rows(folder), 1);
    QVERIFY(!driver.window.isVisible());
    QVERIFY(!driver.window.connection().is_open());
}

void TestNewProject::sameIdAndNameUpdatesInPlace() {
    TestAppFolder folder;
    ScriptedMessages messages;
    folder.exec(QStringLiteral("insert into project (fqm_xv_project_id, fqm_xv_project_name, "
                               "fqm_xv_project_type, fqm_et_est_tech, fqm_xv_est_effort) values "
                               "('P1', 'Alpha', 'Development', 'Use Case Points', 42)"));
    WindowDriver driver;
    driver.open();
    driver.type("Txt_prjname", QStringLiteral(" Alpha "));
    driver.type("txtprjid", QStringLiteral("P1  "));
    driver.combo("cmbprjtype")->setCurrentIndex(1);
    driver.date("DTPicker1")->setDate(QDate(2024, 4, 1));
    driver.date("DTPicker2")->setDate(QDate(2024, 4, 30));
    driver.click("cmdok");

    QCOMPARE(messages.texts(), QStringList{"Project saved"});
    QCOMPARE(project_rows(folder), 1);
    QCOMPARE(stored_project(folder, QStringLiteral("P1"), QStringLiteral("Alpha")),
             QStringLiteral("Testing & QA|2024-04-01|2024-04-30|Function Points"));
    // Everything else of the project stays.
    QCOMPARE(folder.value(QStringLiteral("select fqm_xv_est_effort from project")).toInt(), 42);
}

void TestNewProject::otherCombinationsAddRows() {
    TestAppFolder folder;
    ScriptedMessages messages;
    folder.exec(QStringLiteral("insert into project (fqm_xv_project_id, fqm_xv_project_name) "
                               "values ('P1', 'Alpha')"));
    // Same ID with another name, same name with another ID, and names and IDs that differ only
    // in letter case: each is a project of its own.
    const QList<std::pair<QString, QString>> saves{
        {"P1", "Beta"}, {"P2", "Alpha"}, {"P1", "alpha"}, {"p1", "Alpha"}};
    for (const auto& [id, name] : saves) {
        WindowDriver driver;
        driver.open();
        driver.type("Txt_prjname", name);
        driver.type("txtprjid", id);
        driver.date("DTPicker2")->setDate(kToday.addDays(30));
        driver.click("cmdok");
        QCOMPARE(stored_project(folder, id, name),
                 QStringLiteral("Development|2024-03-15|2024-04-14|Function Points"));
    }
    QCOMPARE(project_rows(folder), 5);
    QCOMPARE(messages.texts().count(QStringLiteral("Project saved")), 4);
}

void TestNewProject::boxesKeepTheirLimits() {
    TestAppFolder folder;
    ScriptedMessages messages;
    WindowDriver driver;
    driver.open();
    const QString fifty = QString(50, u'n');
    const QString twenty = QString(20, u'7');
    driver.type("Txt_prjname", fifty + u'X');
    driver.type("txtprjid", twenty + u'X');
    driver.type("txt_new_prjname", fifty + u'X');
    driver.type("txt_new_prjid", twenty + u'X');
    QCOMPARE(driver.box("Txt_prjname")->text(), fifty);
    QCOMPARE(driver.box("txtprjid")->text(), twenty);
    QCOMPARE(driver.box("txt_new_prjname")->text(), fifty);
    QCOMPARE(driver.box("txt_new_prjid")->text(), twenty);
    // Typed quotes, hashes and ampersands never reach a name or an ID.
    driver.type("Txt_prjname", QStringLiteral("O'Neil #1 & co"));
    driver.type("txtprjid", QStringLiteral("A'#&B"));
    QCOMPARE(driver.box("Txt_prjname")->text(), QStringLiteral("ONeil 1  co"));
    QCOMPARE(driver.box("txtprjid")->text(), QStringLiteral("AB"));
}

void TestNewProject::pastedTextIsStoredAndFound() {
    TestAppFolder folder;
    ScriptedMessages messages;
    const QString name = QStringLiteral("O'Brien's \"best\" & co; --");
    const QString id = QStringLiteral("ID'1 OR '1'='1");
    for (const char* type : {"Development", "Conversion"}) {
        WindowDriver driver;
        driver.open();
        for (const auto& [box, text] :
             {std::pair{"Txt_prjname", name}, std::pair{"txtprjid", id}}) {
            driver.box(box)->setFocus();
            QApplication::clipboard()->setText(text);
            QTest::keyClick(driver.box(box), Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(driver.box(box)->text(), text.left(driver.box(box)->maxLength()));
        }
        driver.combo("cmbprjtype")->setCurrentText(QLatin1String(type));
        driver.date("DTPicker2")->setDate(kToday.addDays(2));
        driver.click("cmdok");
    }
    // The second save found the first one's row by its pasted ID and name.
    QCOMPARE(messages.texts(), (QStringList{"Project saved", "Project saved"}));
    QCOMPARE(project_rows(folder), 1);
    QCOMPARE(stored_project(folder, id.left(20), name),
             QStringLiteral("Conversion|2024-03-15|2024-03-17|Function Points"));
}

void TestNewProject::enterPressesTheDefaultButtonOfTheTab() {
    TestAppFolder folder;
    ScriptedMessages messages;
    {
        WindowDriver driver;
        driver.open();
        driver.choose_tab(1);
        // Moving to the copy tab puts the focus into its name box: its save is now the default.
        QCOMPARE(driver.focus(), driver.box("txt_new_prjname"));
        QVERIFY(driver.button("cmd_ext_ok")->isDefault());
        QVERIFY(!driver.button("cmdok")->isDefault());
        driver.type("txt_new_prjid", QStringLiteral("N1"));
        QTest::keyClick(driver.box("txt_new_prjid"), Qt::Key_Return);
        QCOMPARE(messages.texts(), QStringList{"Enter the New Project Name"});

        driver.choose_tab(0);
        driver.type("Txt_prjname", QStringLiteral("Alpha"));
        QVERIFY(driver.button("cmdok")->isDefault());
        driver.type("txtprjid", QStringLiteral("P1"));
        driver.date("DTPicker2")->setDate(kToday.addDays(3));
        QTest::keyClick(driver.box("txtprjid"), Qt::Key_Return);
        QCOMPARE(messages.last_text(), QStringLiteral("Project saved"));
        QCOMPARE(project_rows(folder), 1);
    }
    {
        // Enter on a focused button presses that button.
        WindowDriver driver;
        driver.open();
        driver.button("cmdcancel")->setFocus();
        QTest::keyClick(driver.button("cmdcancel"), Qt::Key_Return);
        QVERIFY(!driver.window.isVisible());
        QCOMPARE(project_rows(folder), 1);
    }
}

void TestNewProject::activationPutsFocusInNameBox() {
    TestAppFolder folder;
    ScriptedMessages messages;
    QMdiArea area;
    auto* first = new Frm_AddNew_Project(Frm_AddNew_Project::kMenuCaption);
    auto* second = new Frm_AddNew_Project(Frm_AddNew_Project::kMenuCaption);
    QMdiSubWindow* firstSub = area.addSubWindow(first);
    QMdiSubWindow* secondSub = area.addSubWindow(second);
    area.show();
    QApplication::setActiveWindow(&area);
    firstSub->showMaximized();
    secondSub->showMaximized();
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), second->findChild<QWidget*>("Txt_prjname"));

    // Each window is independent, with a connection of its own.
    QVERIFY(first->connection().is_open() && second->connection().is_open());
    QVERIFY(first->connection().cn().connectionName() !=
            second->connection().cn().connectionName());

    // The focus was elsewhere in the first window when the user left it.
    area.setActiveSubWindow(firstSub);
    first->findChild<QWidget*>("txtprjid")->setFocus();
    area.setActiveSubWindow(secondSub);
    QCoreApplication::processEvents();
    area.setActiveSubWindow(firstSub);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), first->findChild<QWidget*>("Txt_prjname"));
    // The placeholder is selected: the first key typed replaces it.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Z"));
    QCOMPARE(first->findChild<QLineEdit*>("Txt_prjname")->text(), QStringLiteral("Z"));

    area.setActiveSubWindow(secondSub);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), second->findChild<QWidget*>("Txt_prjname"));

    // With the copy tab in view, the focus goes to that tab's name box, never to a hidden one,
    // and Enter then saves the copy.
    first->SSTab_New->setCurrentIndex(1);
    area.setActiveSubWindow(firstSub);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), first->findChild<QWidget*>("txt_new_prjname"));
    QVERIFY(first->findChild<QPushButton*>("cmd_ext_ok")->isDefault());
}

void TestNewProject::closingReleasesTheConnection() {
    TestAppFolder folder;
    ScriptedMessages messages;
    {
        // In the main window, closing the window closes its subwindow with it.
        QMdiArea area;
        QPointer<Frm_AddNew_Project> window =
            new Frm_AddNew_Project(Frm_AddNew_Project::kMenuCaption);
        QPointer<QMdiSubWindow> sub = area.addSubWindow(window);
        area.show();
        sub->show();
        QCoreApplication::processEvents();
        const QString connection = window->connection().cn().connectionName();
        QTest::mouseClick(window->findChild<QPushButton*>("cmdcancel"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!QSqlDatabase::contains(connection));
        QVERIFY(sub.isNull());
        QVERIFY(window.isNull());
    }
    // A window shown again after being closed loads afresh, with a new connection.
    WindowDriver driver(Frm_AddNew_Project::kToolbarCaption);
    driver.open();
    driver.type("Txt_prjname", QStringLiteral("Half typed"));
    driver.type("txtprjid", QStringLiteral("H1"));
    driver.date("DTPicker2")->setDate(kToday.addDays(9));
    driver.choose_tab(1);
    driver.type("txt_new_prjname", QStringLiteral("Copy"));
    driver.click("cmd_ext_cancel");
    QVERIFY(!driver.window.isVisible());
    QVERIFY(!driver.window.connection().is_open());
    driver.open();
    QVERIFY(driver.window.connection().is_open());
    QCOMPARE(driver.get<QTabWidget>("SSTab_New")->currentIndex(), 0);
    QCOMPARE(driver.box("Txt_prjname")->text(), QStringLiteral("AddNew"));
    QVERIFY(driver.box("txtprjid")->text().isEmpty());
    QVERIFY(driver.box("txt_new_prjname")->text().isEmpty());
    QCOMPARE(driver.date("DTPicker2")->date(), kToday);
    QVERIFY(messages.shown().isEmpty());
}

void TestNewProject::sharedWindowGetsPlaceholderAgain() {
    TestAppFolder folder;
    ScriptedMessages messages;
    WindowDriver driver(Frm_AddNew_Project::kToolbarCaption);
    driver.open();
    driver.type("Txt_prjname", QStringLiteral("Typed"));
    driver.type("txtprjid", QStringLiteral("T1"));
    driver.window.put_placeholder_name();
    QCOMPARE(driver.box("Txt_prjname")->text(), QStringLiteral("AddNew"));
    QCOMPARE(driver.box("txtprjid")->text(), QStringLiteral("T1"));
    driver.box("Txt_prjname")->setFocus();
    driver.window.put_placeholder_name();
    QTest::keyClicks(driver.box("Txt_prjname"), QStringLiteral("Beta"));
    QCOMPARE(driver.box("Txt_prjname")->text(), QStringLiteral("Beta"));
}

QTEST_MAIN(TestNewProject)
#include "tst_new_project.moc"
