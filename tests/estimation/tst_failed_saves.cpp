// The estimate window's three saves (a component, a rating and "Save project") each store all
// their rows or none: a write that the database refuses half-way leaves every table as it was,
// the user is warned, and what the user typed or chose stays for another try.
#include "frm_estimators_driver.h"

#include "db/sql.h"

#include <QComboBox>
#include <QTreeWidget>

using namespace quorva;

namespace {

// Object names of the window's widgets that the driver looks them up by. kDiskFull is both the
// text of the trigger's error and what every warning has to quote.
const QString kModule = QStringLiteral("cmb_module_name");
const QString kName = QStringLiteral("Txt_comp_Desc");
const QString kType = QStringLiteral("cbo_comp_Type");
const QString kFtrs = QStringLiteral("txt_ftrs");
const QString kDets = QStringLiteral("txt_dets");
const QString kProductivity = QStringLiteral("Txt_Productivity");
const QString kTabs = QStringLiteral("SSTab1");
const QString kDiskFull = QStringLiteral("database or disk is full");

// Every row of the tables an estimate writes, in stored order.
QStringList snapshot(TestAppFolder& folder) {
    QStringList rows;
    // Ordering by rowid makes two snapshots equal only when no row in these four tables was added,
    // removed or changed.
    for (const char* table : {"project", "tqmxv_component", "tqmxv_VAF", "report_fp"}) {
        const Result<QList<QSqlRecord>> read =
            select_rows(folder.db(), QStringLiteral("select * from %1 order by rowid").arg(table));
        // A failed read ends the whole run, since comparing snapshots after it would prove
        // nothing.
        if (!read)
            qFatal("%s", qPrintable(read.error));
        for (const QSqlRecord& row : read.value) {
            QStringList fields{QString::fromLatin1(table)};
            for (int i = 0; i < row.count(); ++i)
                fields << (row.isNull(i) ? QStringLiteral("<null>") : row.value(i).toString());
            rows << fields.join(u'|');
        }
    }
    return rows;
}

// A trigger that refuses one kind of write, as a full disk would; `how` is the conflict
// resolution of the refusal (abort keeps the transaction open, rollback ends it).
void refuse_writes(TestAppFolder& folder, const QString& event, const QString& table,
                   const QString& how) {
    // The trigger is always named refused, so a test makes at most one and allow_writes can drop
    // it by that name. The message lets the warning be checked for the database's own error.
    folder.exec(QStringLiteral("create trigger refused before %1 on %2 begin "
                               "select raise(%3, '%4'); end")
                    .arg(event, table, how, kDiskFull));
}

void allow_writes(TestAppFolder& folder) {
    folder.exec(QStringLiteral("drop trigger refused"));
}

// The texts of the entry frame and of the summary.
QStringList entry_and_figures(FrmEstimatorsDriver& d) {
    // The typed entry together with the summary boxes, so one comparison shows that a failed save
    // kept both what was typed and the figures shown.
    QStringList texts{d.module_box()->text(), d.text(kName), d.combo(kType)->currentText(),
                      d.text(kFtrs), d.text(kDets)};
    for (const char* box : {"Txt_Low", "Txt_High", "Txt_total_UFP", "Txt_VAF", "Txt_Adj_FP",
                            "Txt_Productivity", "Txt_Per_Days"})
        texts << d.text(QString::fromLatin1(box));
    return texts;
}

void expect_one_warning(FrmEstimatorsDriver& d, const QString& what) {
    // Exactly one message: the failed save warns once and shows nothing else.
    QCOMPARE(d.messages.shown().size(), 1);
    const ScriptedMessages::Shown& shown = d.messages.shown().first();
    QCOMPARE(shown.kind, ScriptedMessages::Kind::Warning);
    QCOMPARE(shown.title, QStringLiteral("Quorva"));
    // The warning names the save that failed and quotes the database's error; when either check
    // fails, the full text is printed.
    QVERIFY2(shown.text.contains(what), qPrintable(shown.text));
    QVERIFY2(shown.text.contains(kDiskFull), qPrintable(shown.text));
}

} // namespace

class TestFailedSaves : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void componentSave_data();
    void componentSave();
    void ratingSave_data();
    void ratingSave();
    void saveProject_data();
    void saveProject();

private:
    void failing_writes();

    // Rebuilt in init for every test function and every data row, so each row starts from a fresh
    // fixture and window.
    std::unique_ptr<GuiFixture> fixture_;
    std::unique_ptr<FrmEstimatorsDriver> driver_;
};

void TestFailedSaves::init() {
    fixture_ = std::make_unique<GuiFixture>();
    driver_ = std::make_unique<FrmEstimatorsDriver>(*fixture_);
}

void TestFailedSaves::cleanup() {
    // The driver is destroyed before the fixture it was built on.
    driver_.reset();
    fixture_.reset();
}

// The columns every table below shares: the write refused, and whether the project already holds
// what that save writes (so that the save updates rather than adds).
void TestFailedSaves::failing_writes() {
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("earlier");
}

void TestFailedSaves::componentSave_data() {
    failing_writes();
    QTest::newRow("component added") << "insert"
                                     << "tqmxv_component"
                                     << "abort" << false;
    QTest::newRow("component updated") << "update"
                                       << "tqmxv_component"
                                       << "abort" << true;
    // The project row already exists from add_project in both rows; they differ only in whether a
    // component was saved first.
    QTest::newRow("project figures, first save") << "update"
                                                 << "project"
                                                 << "abort" << false;
    QTest::newRow("project figures, later save") << "update"
                                                 << "project"
                                                 << "abort" << true;
    QTest::newRow("report row added") << "insert"
                                      << "report_fp"
                                      << "abort" << false;
    QTest::newRow("report row updated") << "update"
                                        << "report_fp"
                                        << "abort" << true;
    // With rollback, SQLite ends the transaction itself, so the unchanged snapshot shows that the
    // save's earlier writes are gone even on that path.
    QTest::newRow("report row added, rolled back by the database") << "insert"
                                                                   << "report_fp"
                                                                   << "rollback" << false;
}

void TestFailedSaves::componentSave() {
    QFETCH(QString, event);
    QFETCH(QString, table);
    QFETCH(QString, how);
    QFETCH(bool, earlier);
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"), 1.0);
    d.add_ratings(QStringLiteral("P1"), 35);
    d.open();
    if (earlier) {
        // The same description with 2 files and 4 elements, so the retry with 16 elements updates
        // this row rather than adding one.
        d.enter_component("Orders", "Order entry", "External Input", "2", "4");
        QVERIFY(d.messages.shown().isEmpty());
    }
    // Taken after any earlier save and before the trigger exists: this is what every table must
    // still hold after the refused save.
    const QStringList before = snapshot(d.folder);
    // Only typed here, unlike the earlier entry, so that the save runs after the trigger is in
    // place.
    d.type_component("Orders", "Order entry", "External Input", "2", "16");
    // Captured after typing, so it includes any summary the typing changed; the failed save must
    // leave exactly this.
    const QStringList typed = entry_and_figures(d);
    refuse_writes(d.folder, event, table, how);

    d.click(QStringLiteral("Cmd_Save"));
    expect_one_warning(d, QStringLiteral("component could not be saved"));
    QCOMPARE(snapshot(d.folder), before);
    QCOMPARE(entry_and_figures(d), typed);

    // Once the database takes writes again, the same entry is saved whole.
    allow_writes(d.folder);
    // The same entry, still in the frame, is saved again; nothing is retyped.
    d.click(QStringLiteral("Cmd_Save"));
    // Still one message: the successful save adds none, so the count holds only the warning from
    // before.
    QCOMPARE(d.messages.shown().size(), 1);
    // 2 files and 16 elements rank the external input High.
    QCOMPARE(d.folder
                 .value(QStringLiteral("select fqm_xv_comp_complexity from tqmxv_component "
                                       "where fqm_xv_comp_desc = 'Order entry'"))
                 .toString(),
             QStringLiteral("High"));
    // One row in either case: the retry updates the earlier component rather than adding a second.
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from tqmxv_component")), 1);
    // A size of 6.0 equals the 6 unadjusted points, which fits ratings totalling 35 giving a
    // factor of 0.65 + 0.35 = 1.0.
    QCOMPARE(d.folder.value(QStringLiteral("select fqm_xv_est_size from project")).toDouble(), 6.0);
    // Two columns packed into one number: one high input gives 1 * 100, and 6 unadjusted points
    // add 6, for 106.
    QCOMPARE(
        d.folder.value(QStringLiteral("select eihigh * 100 + T_UnadjFP from report_fp")).toDouble(),
        106.0);
    // After a successful save the summary counts the component and the frame is cleared, which the
    // refused save did not do.
    QCOMPARE(d.text(QStringLiteral("Txt_High")), QStringLiteral("1"));
    QCOMPARE(d.text(kName), QString());
}

void TestFailedSaves::ratingSave_data() {
    failing_writes();
    QTest::newRow("rating row added") << "insert"
                                      << "tqmxv_VAF"
                                      << "abort" << false;
    QTest::newRow("rating updated") << "update"
                                    << "tqmxv_VAF"
                                    << "abort" << true;
    QTest::newRow("factor into a new report row") << "insert"
                                                  << "report_fp"
                                                  << "abort" << false;
    QTest::newRow("factor into the report row") << "update"
                                                << "report_fp"
                                                << "abort" << true;
    QTest::newRow("factor into the report row, rolled back by the database") << "update"
                                                                             << "report_fp"
                                                                             << "rollback" << true;
}

void TestFailedSaves::ratingSave() {
    QFETCH(QString, event);
    QFETCH(QString, table);
    QFETCH(QString, how);
    QFETCH(bool, earlier);
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.open();
    // Tab 6 holds the rating list and the combos checked below.
    d.show_tab(kTabs, 6);
    if (earlier) {
        // rate both chooses and saves, so this creates the rating and report rows that the earlier
        // rows update.
        d.rate(QStringLiteral("Performance"), 2);
        QVERIFY(d.messages.shown().isEmpty());
    }
    const QStringList before = snapshot(d.folder);
    const QStringList listed = d.rows(QStringLiteral("Lvw_vaf"));
    const QString factor = d.text(QStringLiteral("Txt_Ep_Vaf"));
    refuse_writes(d.folder, event, table, how);

    d.rate(QStringLiteral("Reusability"), 4);
    expect_one_warning(d, QStringLiteral("rating could not be saved"));
    QCOMPARE(snapshot(d.folder), before);
    QCOMPARE(d.rows(QStringLiteral("Lvw_vaf")), listed);
    QCOMPARE(d.text(QStringLiteral("Txt_Ep_Vaf")), factor);
    // The factor and degree stay chosen, so the retry only clicks cmd_Vsave without rating again.
    QCOMPARE(d.combo(QStringLiteral("cmb_gsc"))->currentText(), QStringLiteral("Reusability"));
    QCOMPARE(d.combo(QStringLiteral("cmb_deg_inf"))->currentIndex(), 4);

    allow_writes(d.folder);
    d.click(QStringLiteral("cmd_Vsave"));
    QCOMPARE(d.messages.shown().size(), 1);
    // One row whether or not Performance was rated first, so a second factor goes into the
    // existing row.
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from tqmxv_VAF")), 1);
    // Both fit 0.65 plus 0.01 per degree: 4 alone gives 0.69, and 2 + 4 gives 0.71.
    const QString factorAfter = earlier ? QStringLiteral("0.71") : QStringLiteral("0.69");
    QCOMPARE(d.text(QStringLiteral("Txt_Ep_Vaf")), factorAfter);
    // The report row must carry the same factor as the window.
    QCOMPARE(d.folder.value(QStringLiteral("select VAF_Total from report_fp")).toDouble(),
             factorAfter.toDouble());
}

void TestFailedSaves::saveProject_data() {
    failing_writes();
    QTest::newRow("project figures, no report row yet") << "update"
                                                        << "project"
                                                        << "abort" << false;
    QTest::newRow("project figures") << "update"
                                     << "project"
                                     << "abort" << true;
    QTest::newRow("report row added") << "insert"
                                      << "report_fp"
                                      << "abort" << false;
    QTest::newRow("report row updated") << "update"
                                        << "report_fp"
                                        << "abort" << true;
    QTest::newRow("report row updated, rolled back by the database") << "update"
                                                                     << "report_fp"
                                                                     << "rollback" << true;
}

void TestFailedSaves::saveProject() {
    QFETCH(QString, event);
    QFETCH(QString, table);
    QFETCH(QString, how);
    QFETCH(bool, earlier);
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"), 1.0);
    d.add_ratings(QStringLiteral("P1"), 35);
    // The only component is one High internal logical file.
    d.add_component("P1", "Files", "Order file", "Internal Logical File", "High");
    d.open();
    if (earlier) {
        // A first save creates the report row that the earlier=true rows then update.
        d.click(QStringLiteral("Save_Project"));
        QVERIFY(d.messages.shown().isEmpty());
    }
    const QStringList before = snapshot(d.folder);
    d.type(kProductivity, QStringLiteral("2"));
    // Tab leaves the box, so the productivity is taken into the figures before they are captured.
    GuiDriver::press(Qt::Key_Tab, d.box(kProductivity));
    const QStringList shown = entry_and_figures(d);
    refuse_writes(d.folder, event, table, how);

    d.click(QStringLiteral("Save_Project"));
    expect_one_warning(d, QStringLiteral("project could not be saved"));
    QCOMPARE(snapshot(d.folder), before);
    QCOMPARE(entry_and_figures(d), shown);
    QCOMPARE(d.text(kProductivity), QStringLiteral("2"));

    allow_writes(d.folder);
    d.click(QStringLiteral("Save_Project"));
    QCOMPARE(d.messages.shown().size(), 1);
    // Effort 7.5 is 15 points for the one high internal file divided by a productivity of 2; the
    // project and report tables must hold the same pair.
    QCOMPARE(d.folder
                 .value(QStringLiteral("select fqm_xv_productivity || '|' || "
                                       "fqm_xv_est_effort from project"))
                 .toString(),
             QStringLiteral("2.0|7.5"));
    QCOMPARE(
        d.folder.value(QStringLiteral("select FP_PD || '|' || PerDays from report_fp")).toString(),
        QStringLiteral("2.0|7.5"));
}

QTEST_MAIN(TestFailedSaves)
#include "tst_failed_saves.moc"
