#include "common/clock.h"
#include "db/sql.h"
#include "project_seed.h"
#include "support/scripted_messages.h"
#include "support/test_app_folder.h"
#include "window_driver.h"

#include <QClipboard>
#include <QTest>

using namespace quorva;
using namespace project_seed;

namespace {

const QDate kToday(2024, 3, 15);

QStringList list_entries(QComboBox* combo) {
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    return entries;
}

// A source project with two components, ratings, a summary row and costing figures.
void add_estimate(TestAppFolder& folder, const QString& id, const QString& name,
                  const QString& type) {
    add_project(folder, id, name, type, QStringLiteral("2023-11-06"), QStringLiteral("2023-12-22"));
    set_figures(folder, id);
    add_component(folder, id, QStringLiteral("Orders"), name + QStringLiteral(" input"));
    add_component(folder, id, QStringLiteral("Orders"), name + QStringLiteral(" report"));
    add_ratings(folder, id);
    add_summary(folder, id);
}

int count_rows(TestAppFolder& folder, const char* table, const char* column, const QString& id) {
    return folder.count(QStringLiteral("select count(*) from %1 where %2 = ?").arg(table, column),
                        {id});
}

} // namespace

class TestCopyProject : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void tabListsEveryProjectAndShowsTheChosenOne();
    void refusesIncompleteOrTakenProjects_data();
    void refusesIncompleteOrTakenProjects();
    void copiesTheChosenEstimate();
    void twoWindowsCopyTheirOwnSources();
    void emptyDatabaseGivesAnEmptyProject();
    void failedCopyLeavesNothingAndKeepsTheWindow();
    void namesWithApostrophesAreFoundAndStored();
};

void TestCopyProject::initTestCase() {
    set_fixed_now(QDateTime(kToday, QTime(14, 0)));
}

void TestCopyProject::cleanupTestCase() {
    set_fixed_now(QDateTime());
}

void TestCopyProject::tabListsEveryProjectAndShowsTheChosenOne() {
    TestAppFolder folder;
    ScriptedMessages messages;
    add_project(folder, QStringLiteral("G1"), QStringLiteral("gamma"), QStringLiteral("Conversion"),
                QStringLiteral("2023-01-02"), QStringLiteral("2023-03-31"),
                QStringLiteral("Use Case Points"));
    add_project(folder, QStringLiteral("A1"), QStringLiteral("Alpha"),
                QStringLiteral("Maintenance"), QStringLiteral("2023-05-02"),
                QStringLiteral("2023-06-30"));
    add_project(folder, QStringLiteral("A2"), QStringLiteral("Alpha")); // a name twice
    add_project(folder, QStringLiteral("B1"), QStringLiteral("beta"),
                QStringLiteral("Testing & QA"), QStringLiteral("2022-09-01"),
                QStringLiteral("2022-10-14"), QStringLiteral("LOC"));
    WindowDriver driver;
    driver.open();
    driver.choose_tab(1);

    QComboBox* names = driver.combo("cmb_ext_prjname");
    QVERIFY(!names->isEditable());
    QCOMPARE(list_entries(names), (QStringList{"Alpha", "beta", "gamma"}));
    // The first entry is chosen; of two projects of that name, the first stored is shown.
    QCOMPARE(names->currentText(), QStringLiteral("Alpha"));
    QCOMPARE(driver.box("Txt_ext_prjid")->text(), QStringLiteral("A1"));
    QCOMPARE(driver.combo("cmb_ext_prjtype")->currentText(), QStringLiteral("Maintenance"));
    QCOMPARE(driver.date("DTPicker3")->date(), QDate(2023, 5, 2));
    QCOMPARE(driver.date("DTPicker4")->date(), QDate(2023, 6, 30));
    QCOMPARE(driver.focus(), driver.box("txt_new_prjname"));

    names->setFocus();
    QTest::keyClick(names, Qt::Key_End);
    QCOMPARE(driver.box("Txt_ext_prjid")->text(), QStringLiteral("G1"));
    QCOMPARE(driver.combo("cmb_ext_prjtype")->currentText(), QStringLiteral("Conversion"));
    QCOMPARE(driver.date("DTPicker3")->date(), QDate(2023, 1, 2));
    QCOMPARE(driver.date("DTPicker4")->date(), QDate(2023, 3, 31));

    // Back on this tab, the list is read again and its first entry chosen again; what was typed
    // for the new project stays.
    driver.type("txt_new_prjname", QStringLiteral("Delta"));
    driver.type("txt_new_prjid", QStringLiteral("D1"));
    driver.choose_tab(0);
    add_project(folder, QStringLiteral("0"), QStringLiteral("0 first"));
    driver.choose_tab(1);
    QCOMPARE(list_entries(names), (QStringList{"0 first", "Alpha", "beta", "gamma"}));
    QCOMPARE(driver.box("Txt_ext_prjid")->text(), QStringLiteral("0"));
    QCOMPARE(driver.box("txt_new_prjname")->text(), QStringLiteral("Delta"));
    QCOMPARE(driver.box("txt_new_prjid")->text(), QStringLiteral("D1"));
    QVERIFY(messages.shown().isEmpty());
}

void TestCopyProject::refusesIncompleteOrTakenProjects_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("endOffset"); // days from today to the end date; the start is today
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("emptied");
    const QString nameTaken =
        QStringLiteral("Project Name already exists ,please enter other Project Name");
    const QString idTaken =
        QStringLiteral("Project ID already exists ,please enter other project ID");
    QTest::newRow("no name") << "  "
                             << "N1" << 5 << "Enter the New Project Name"
                             << "txt_new_prjname" << false;
    QTest::newRow("no ID") << "New"
                           << "  " << 5 << "Enter the New Project ID"
                           << "txt_new_prjid" << false;
    QTest::newRow("start after end") << "New"
                                     << "N1" << -1 << "Start date should be less than the end date"
                                     << "" << false;
    QTest::newRow("equal dates") << "New"
                                 << "N1" << 0 << "End date should be greater than Start date"
                                 << "DTPicker6" << false;
    QTest::newRow("name in other case") << "ALPHA PROJECT"
                                        << "N1" << 5 << nameTaken << "txt_new_prjname" << true;
    QTest::newRow("name between blanks") << "  alpha project "
                                         << "N1" << 5 << nameTaken << "txt_new_prjname" << true;
    QTest::newRow("stored name has blanks") << "Padded"
                                            << "N1" << 5 << nameTaken << "txt_new_prjname" << true;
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
    TestAppFolder folder;
    ScriptedMessages messages;
    add_estimate(folder, QStringLiteral("A-1"), QStringLiteral("Alpha project"),
                 QStringLiteral("Development"));
    add_project(folder, QStringLiteral("PAD"), QStringLiteral("  Padded  "));
    WindowDriver driver;
    driver.open();
    driver.choose_tab(1);
    driver.type("txt_new_prjname", name);
    driver.type("txt_new_prjid", id);
    driver.date("DTPicker6")->setDate(kToday.addDays(endOffset));
    driver.click("cmd_ext_ok");

    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().kind, ScriptedMessages::Kind::Information);
    QCOMPARE(messages.shown().first().title, QStringLiteral("Information"));
    QCOMPARE(messages.last_text(), message);
    if (!focus.isEmpty())
        QCOMPARE(driver.focus()->objectName(), focus);
    if (emptied)
        QVERIFY(driver.box(qPrintable(focus))->text().isEmpty());
    QVERIFY(driver.window.isVisible());
    QCOMPARE(folder.count(QStringLiteral("select count(*) from project")), 2);
    QCOMPARE(folder.count(QStringLiteral("select count(*) from tqmxv_component")), 2);
}

void TestCopyProject::copiesTheChosenEstimate() {
    TestAppFolder folder;
    ScriptedMessages messages;
    add_component(folder, QStringLiteral("X"), QStringLiteral("Old"), QStringLiteral("Numbered"),
                  41);
    add_estimate(folder, QStringLiteral("A1"), QStringLiteral("Alpha"),
                 QStringLiteral("Testing & QA"));
    folder.exec(QStringLiteral("update project set fqm_et_est_tech = 'Use Case Points'"));
    add_estimate(folder, QStringLiteral("B1"), QStringLiteral("Beta"),
                 QStringLiteral("Development"));
    WindowDriver driver;
    driver.open();
    driver.choose_tab(1);
    QTest::keyClick(driver.combo("cmb_ext_prjname"), Qt::Key_Down); // Beta
    QCOMPARE(driver.box("Txt_ext_prjid")->text(), QStringLiteral("B1"));
    QTest::keyClick(driver.combo("cmb_ext_prjname"), Qt::Key_Up); // back to Alpha
    driver.type("txt_new_prjname", QStringLiteral("  Alpha again "));
    driver.type("txt_new_prjid", QStringLiteral(" A2 "));
    driver.date("DTPicker5")->setDate(QDate(2024, 4, 2));
    driver.date("DTPicker6")->setDate(QDate(2024, 4, 3));
    driver.click("cmd_ext_ok");

    QCOMPARE(messages.texts(), QStringList{"Project saved"});
    QCOMPARE(messages.shown().first().title, QStringLiteral("Information"));
    QVERIFY(!driver.window.isVisible());
    QVERIFY(!driver.window.connection().is_open());
    const QSqlRecord project = select_rows(folder.db(), QStringLiteral("select * from project "
                                                                       "where fqm_xv_project_id = "
                                                                       "'A2'"))
                                   .value(0);
    QCOMPARE(project.value("fqm_xv_project_name").toString(), QStringLiteral("Alpha again"));
    QCOMPARE(project.value("fqm_xv_project_type").toString(), QStringLiteral("Testing & QA"));
    QCOMPARE(project.value("fqm_xv_project_start_date").toString(), QStringLiteral("2024-04-02"));
    QCOMPARE(project.value("fqm_xv_project_end_date").toString(), QStringLiteral("2024-04-03"));
    QCOMPARE(project.value("fqm_et_est_tech").toString(), QStringLiteral("Function Points"));
    QCOMPARE(project.value("fqm_xv_est_size").toDouble(), 120.5);
    QCOMPARE(project.value("fqm_xv_cost10").toString(), QStringLiteral("Licence's fee"));

    const QList<QSqlRecord> components =
        select_rows(folder.db(), QStringLiteral("select fqm_xv_recno, fqm_xv_comp_desc from "
                                                "tqmxv_component where fqm_xv_projectid = 'A2' "
                                                "order by rowid"));
    QCOMPARE(components.size(), 2);
    QCOMPARE(components[0].value(0).toInt(), 42);
    QCOMPARE(components[0].value(1).toString(), QStringLiteral("Alpha input"));
    QCOMPARE(components[1].value(0).toInt(), 43);
    QCOMPARE(count_rows(folder, "tqmxv_VAF", "fqm_xv_projectid", "A2"), 1);
    QCOMPARE(count_rows(folder, "report_fp", "projectid", "A2"), 1);
}

void TestCopyProject::twoWindowsCopyTheirOwnSources() {
    TestAppFolder folder;
    ScriptedMessages messages;
    add_estimate(folder, QStringLiteral("A1"), QStringLiteral("Alpha"),
                 QStringLiteral("Maintenance"));
    add_estimate(folder, QStringLiteral("B1"), QStringLiteral("Beta"),
                 QStringLiteral("Conversion"));
    WindowDriver first;
    WindowDriver second;
    first.open();
    first.choose_tab(1);
    second.open();
    second.choose_tab(1);
    QTest::keyClick(second.combo("cmb_ext_prjname"), Qt::Key_Down);
    second.type("txt_new_prjname", QStringLiteral("From Beta"));
    second.type("txt_new_prjid", QStringLiteral("FB"));
    second.date("DTPicker6")->setDate(kToday.addDays(1));
    first.open();
    first.type("txt_new_prjname", QStringLiteral("From Alpha"));
    first.type("txt_new_prjid", QStringLiteral("FA"));
    first.date("DTPicker6")->setDate(kToday.addDays(1));
    first.click("cmd_ext_ok");
    second.open();
    second.click("cmd_ext_ok");

    QCOMPARE(messages.texts(), (QStringList{"Project saved", "Project saved"}));
    const auto copied = [&folder](const QString& id) {
        return folder
            .value(QStringLiteral("select group_concat(fqm_xv_comp_desc) from tqmxv_component "
                                  "where fqm_xv_projectid = ?"),
                   {id})
            .toString();
    };
    QCOMPARE(copied(QStringLiteral("FA")), QStringLiteral("Alpha input,Alpha report"));
    QCOMPARE(copied(QStringLiteral("FB")), QStringLiteral("Beta input,Beta report"));
    QCOMPARE(folder
                 .value(QStringLiteral("select fqm_xv_project_type from project where "
                                       "fqm_xv_project_id = 'FB'"))
                 .toString(),
             QStringLiteral("Conversion"));
    QCOMPARE(folder.value(QStringLiteral("select max(fqm_xv_recno) from tqmxv_component")).toInt(),
             4);
}

void TestCopyProject::emptyDatabaseGivesAnEmptyProject() {
    TestAppFolder folder;
    ScriptedMessages messages;
    WindowDriver driver;
    driver.open();
    driver.choose_tab(1);
    QCOMPARE(driver.combo("cmb_ext_prjname")->count(), 0);
    QCOMPARE(driver.combo("cmb_ext_prjname")->currentIndex(), -1);
    QVERIFY(driver.box("Txt_ext_prjid")->text().isEmpty());
    driver.type("txt_new_prjname", QStringLiteral("First"));
    driver.type("txt_new_prjid", QStringLiteral("F1"));
    driver.date("DTPicker6")->setDate(kToday.addDays(10));
    driver.click("cmd_ext_ok");

    QCOMPARE(messages.texts(), QStringList{"Project saved"});
    QCOMPARE(folder.count(QStringLiteral("select count(*) from project where fqm_xv_project_id "
                                         "= 'F1' and fqm_xv_project_type = '' and "
                                         "fqm_et_est_tech = 'Function Points'")),
             1);
    for (const char* table : {"tqmxv_component", "tqmxv_VAF", "report_fp"})
        QCOMPARE(folder.count(QStringLiteral("select count(*) from %1").arg(table)), 0);
}

void TestCopyProject::failedCopyLeavesNothingAndKeepsTheWindow() {
    TestAppFolder folder;
    ScriptedMessages messages;
    add_estimate(folder, QStringLiteral("A1"), QStringLiteral("Alpha"),
                 QStringLiteral("Maintenance"));
    folder.exec(QStringLiteral("create trigger disk_full before insert on report_fp begin "
                               "select raise(abort, 'database or disk is full'); end"));
    WindowDriver driver;
    driver.open();
    driver.choose_tab(1);
    driver.type("txt_new_prjname", QStringLiteral("Copy"));
    driver.type("txt_new_prjid", QStringLiteral("C1"));
    driver.date("DTPicker6")->setDate(kToday.addDays(1));
    driver.click("cmd_ext_ok");

    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().kind, ScriptedMessages::Kind::Warning);
    QVERIFY(messages.last_text().contains(QStringLiteral("could not be saved")));
    QVERIFY(messages.last_text().contains(QStringLiteral("disk is full")));
    QVERIFY(driver.window.isVisible());
    QCOMPARE(driver.box("txt_new_prjname")->text(), QStringLiteral("Copy"));
    QCOMPARE(count_rows(folder, "project", "fqm_xv_project_id", "C1"), 0);
    QCOMPARE(count_rows(folder, "tqmxv_component", "fqm_xv_projectid", "C1"), 0);
    QCOMPARE(count_rows(folder, "tqmxv_VAF", "fqm_xv_projectid", "C1"), 0);

    // Once the fault is gone, the same save goes through.
    folder.exec(QStringLiteral("drop trigger disk_full"));
    driver.click("cmd_ext_ok");
    QCOMPARE(messages.last_text(), QStringLiteral("Project saved"));
    QCOMPARE(count_rows(folder, "report_fp", "projectid", "C1"), 1);
}

void TestCopyProject::namesWithApostrophesAreFoundAndStored() {
    TestAppFolder folder;
    ScriptedMessages messages;
    add_estimate(folder, QStringLiteral("O'1"), QStringLiteral("O'Brien's shop"),
                 QStringLiteral("Reengineering"));
    WindowDriver driver;
    driver.open();
    driver.choose_tab(1);
    QCOMPARE(driver.box("Txt_ext_prjid")->text(), QStringLiteral("O'1"));
    QCOMPARE(driver.combo("cmb_ext_prjtype")->currentText(), QStringLiteral("Reengineering"));
    for (const auto& [box, text] : {std::pair{"txt_new_prjname", QStringLiteral("Kate's shop")},
                                    std::pair{"txt_new_prjid", QStringLiteral("K'1")}}) {
        driver.box(box)->setFocus();
        QApplication::clipboard()->setText(text);
        QTest::keyClick(driver.box(box), Qt::Key_V, Qt::ControlModifier);
    }
    driver.date("DTPicker6")->setDate(kToday.addDays(1));
    driver.click("cmd_ext_ok");

    QCOMPARE(messages.texts(), QStringList{"Project saved"});
    QCOMPARE(folder
                 .value(QStringLiteral("select fqm_xv_project_name from project where "
                                       "fqm_xv_project_id = ?"),
                        {QStringLiteral("K'1")})
                 .toString(),
             QStringLiteral("Kate's shop"));
    QCOMPARE(count_rows(folder, "tqmxv_component", "fqm_xv_projectid", "K'1"), 2);
    QCOMPARE(count_rows(folder, "report_fp", "projectid", "K'1"), 1);
}

QTEST_MAIN(TestCopyProject)
#include "tst_copy_project.moc"
