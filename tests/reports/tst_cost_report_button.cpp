/*
 * Drives the Print Cost Report step, show_cost_report, against previews held by a host widget and
 * a ConClass opened in each test's init. Each test starts from init's seed: an organisation, Alpha
 * with effort 10.125 and no costing, and Beta with effort 2, 100 per person day and one Travel
 * line of 2 at 50. The print helper runs the step and then shows its message, so ScriptedMessages
 * records what the user would see. work_rows and page_items read back the work table and the
 * preview's first page.
 */
#include "costing/frm_cost_estimation.h"
#include "db/conclass.h"
#include "report_seed.h"
#include "reports/cost_report_print.h"
#include "reports/report_preview.h"
#include "reports/report_previews.h"
#include "support/gui_driver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTest>
#include <memory>

using namespace quorva;
using namespace report_seed;

namespace {

const QString kOrg = QStringLiteral("Acme Software Ltd");
// The key under which ReportPreviews keeps the cost report's preview; tests look it up to check
// that a print opened, reused or did not open it.
const QString kCostReport = QStringLiteral("DataReport15");

// The items of the first page of a preview as "name=text".
QStringList page_items(const ReportPreview* preview) {
    // Empty when there is no preview, and pages.value(0) gives an empty page when the model has no
    // pages, so a missing report fails expect_items instead of crashing.
    QStringList items;
    if (preview)
        for (const PlacedItem& placed : preview->page_model().pages.value(0).items)
            items << placed.item->name + u'=' + placed.text;
    return items;
}

// Checks containment only: the order of items and any extra items on the page are ignored, and a
// failure lists the whole page.
void expect_items(const ReportPreview* preview, const QStringList& expected) {
    const QStringList page = page_items(preview);
    for (const QString& item : expected)
        QVERIFY2(page.contains(item),
                 qPrintable(item + QStringLiteral(" not in ") + page.join(QStringLiteral(", "))));
}

} // namespace

class TestCostReportButton : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void printsTheSavedCosting_data();
    void printsTheSavedCosting();
    void printingAThenBLeavesOnlyB();
    void refusesWithoutAProject_data();
    void refusesWithoutAProject();
    void failingWriteWarnsAndShowsNoReport();
    void unsavedChangesAreNotPrinted();

private:
    // "Print Cost Report" as the costing window does it: the step, then its message shown.
    CostReportOutcome print(const QString& project_name);
    QStringList work_rows();

    std::unique_ptr<GuiFixture> f_;
    std::unique_ptr<QWidget> host_;
    ReportPreviews* previews_ = nullptr;
    std::unique_ptr<ConClass> connection_; // the costing window's own
};

// previews_ is a plain pointer: host_ owns the ReportPreviews and deletes it along with itself.
void TestCostReportButton::init() {
    f_ = std::make_unique<GuiFixture>();
    host_ = std::make_unique<QWidget>();
    previews_ = new ReportPreviews(host_.get());
    connection_ = std::make_unique<ConClass>();
    QVERIFY(connection_->conopen());
    add_company(f_->folder, kOrg);
    add_project(f_->folder, QStringLiteral("A"), QStringLiteral("Alpha"), 40.5, 10.125);
    add_project(f_->folder, QStringLiteral("B"), QStringLiteral("Beta"), 8.0, 2.0);
    set_costing(f_->folder, QStringLiteral("B"), 100, {{QStringLiteral("Travel"), 2, 50}});
}

// The connection and the host, with its previews, are released before the fixture that was made
// first, and previews_ is cleared because host_ has deleted what it pointed to.
void TestCostReportButton::cleanup() {
    connection_.reset();
    host_.reset();
    previews_ = nullptr;
    f_.reset();
}

// Showing the message right after the step lets each test read from f_->messages exactly what a
// user would be told; an empty message shows nothing, as the printing tests check.
CostReportOutcome TestCostReportButton::print(const QString& project_name) {
    const CostReportOutcome outcome = show_cost_report(*previews_, *connection_, project_name);
    outcome.show_message();
    return outcome;
}

// The project ids of the cost report's work table.
QStringList TestCostReportButton::work_rows() {
    QStringList ids;
    const Result<QList<QSqlRecord>> rows = select_rows(
        f_->folder.db(), QStringLiteral("select fqm_xv_project_id from Report_costing"));
    for (const QSqlRecord& row : rows.value)
        ids << row.value(0).toString();
    return ids;
}

// Without saved lines, set_costing writes only the cost per person day, so every line is Null:
// line texts, amounts and the total print empty while the effort is still priced. With the Analyst
// line saved, 4 x 250 = 1000 and the total is 25312.5 + 1000 = 26312.50.
void TestCostReportButton::printsTheSavedCosting_data() {
    QTest::addColumn<bool>("linesSaved");
    QTest::addColumn<QStringList>("items");
    // The stored effort, not rounded as the costing window shows it (25300): 10.125 x 2500.
    QTest::newRow("saved costing")
        << true << QStringList{"txtEstime=10.125", "txtPdCost=2500",     "txtEffCost=25312.50",
                               "txtCost1=Analyst", "txtAmt1=1000.00",    "txtAmt2=0.00",
                               "txtAmt10=0.00",    "txtTotCost=26312.50"};
    QTest::newRow("lines never saved: empty amounts, the cost of effort filled")
        << false << QStringList{"txtEffCost=25312.50", "txtCost1=",  "txtQt1=", "txtAmt1=",
                                "txtAmt10=",           "txtTotCost="};
}

void TestCostReportButton::printsTheSavedCosting() {
    QFETCH(bool, linesSaved);
    QFETCH(QStringList, items);
    if (linesSaved)
        set_costing(f_->folder, QStringLiteral("A"), 2500, {{QStringLiteral("Analyst"), 4, 250}});
    else
        set_costing(f_->folder, QStringLiteral("A"), 2500, {}, false);

    // The name comes with spaces around it and must still find Alpha; a successful print shows no
    // message and returns the very preview registered under kCostReport, visible and titled.
    const CostReportOutcome outcome = print(QStringLiteral(" Alpha "));
    QCOMPARE(f_->messages.texts(), QStringList());
    QVERIFY(outcome.message.isEmpty());
    QVERIFY(outcome.preview);
    QCOMPARE(outcome.preview, previews_->preview(kCostReport));
    QVERIFY(outcome.preview->isVisible());
    QCOMPARE(outcome.preview->windowTitle(), QStringLiteral("REPORT ON PROJECT COSTING"));
    expect_items(outcome.preview, QStringList{"Label8=Acme Software Ltd", "Label12=Alpha"} + items);
}

// One preview for the cost report: printing B after A shows B there, and the work table holds
// B's row alone.
void TestCostReportButton::printingAThenBLeavesOnlyB() {
    const CostReportOutcome first = print(QStringLiteral("Alpha"));
    QVERIFY(first.preview);
    QCOMPARE(work_rows(), QStringList{"A"});
    const CostReportOutcome second = print(QStringLiteral("Beta"));
    QCOMPARE(second.preview, first.preview);
    QCOMPARE(work_rows(), QStringList{"B"});
    expect_items(second.preview, {"Label12=Beta", "txtCost1=Travel", "txtAmt1=100.00",
                                  "txtEffCost=200.00", "txtTotCost=300.00"});
}

void TestCostReportButton::refusesWithoutAProject_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("no project chosen") << "  "
                                       << "No project selected";
    // The project is looked up before anything is written.
    QTest::newRow("a name no project has") << "Gamma"
                                           << "Wrong project Name";
}

void TestCostReportButton::refusesWithoutAProject() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    // Beta is printed first so that a work row and an open preview exist; the refusal must leave
    // both as they were.
    const CostReportOutcome before = print(QStringLiteral("Beta"));
    QVERIFY(before.preview);

    // A refusal returns no preview, asks for the focus to go back to the project list and shows
    // exactly one information box.
    const CostReportOutcome outcome = print(name);
    QCOMPARE(outcome.preview, nullptr);
    QVERIFY(outcome.focus_project_list);
    QCOMPARE(f_->messages.shown().size(), 1);
    const ScriptedMessages::Shown& shown = f_->messages.shown().first();
    QCOMPARE(shown.kind, ScriptedMessages::Kind::Information);
    QCOMPARE(shown.title, QStringLiteral("Quorva"));
    QCOMPARE(shown.text, message);
    QCOMPARE(work_rows(), QStringList{"B"});
    expect_items(before.preview, {"Label12=Beta"});
}

// A write that fails shows the database's reason and no report: never an empty report that looks
// like a project without costing.
void TestCostReportButton::failingWriteWarnsAndShowsNoReport() {
    // No print has run in this test, so no preview is registered yet and the failure must not add
    // one; the single warning carries the trigger's text.
    f_->folder.exec(QStringLiteral("create trigger disk_full before insert on Report_costing "
                                   "begin select raise(abort, 'database or disk is full'); end"));
    const CostReportOutcome outcome = print(QStringLiteral("Alpha"));
    QCOMPARE(outcome.preview, nullptr);
    QCOMPARE(previews_->preview(kCostReport), nullptr);
    QCOMPARE(f_->messages.shown().size(), 1);
    const ScriptedMessages::Shown& shown = f_->messages.shown().first();
    QCOMPARE(shown.kind, ScriptedMessages::Kind::Warning);
    QCOMPARE(shown.title, QStringLiteral("Quorva"));
    QVERIFY2(shown.text.contains(QStringLiteral("database or disk is full")),
             qPrintable(shown.text));
}

// The report prints the costing as last saved, whatever the costing window shows unsaved.
void TestCostReportButton::unsavedChangesAreNotPrinted() {
    // A cost item priced at 900 that the costing window can choose.
    f_->folder.exec(QStringLiteral("insert into tqmxv_cost_items (fqm_xv_cst_itm_desc, "
                                   "fqm_xv_cst_itm_utrt) values ('Licence', 900)"));
    auto costing = std::make_unique<frm_cost_estimation>();
    costing->resize(1000, 700);
    GuiDriver d(costing.get());
    GuiDriver::show_active(costing.get());
    d.choose(QStringLiteral("cmb_proj_name"), QStringLiteral("Beta"));
    // The window is edited but not saved: Beta's cost per person day becomes 400, with Tab leaving
    // the box, and a Licence line with a quantity of 3 is entered.
    d.type(QStringLiteral("txt_cost_pd"), QStringLiteral("400"));
    GuiDriver::press(Qt::Key_Tab, d.box(QStringLiteral("txt_cost_pd")));
    d.choose(QStringLiteral("txt_costitem"), QStringLiteral("Licence"));
    d.type(QStringLiteral("txt_qty"), QStringLiteral("3"));
    d.click(QStringLiteral("savematl"));
    f_->messages.clear(); // the costing window's reminder to save

    // The print reads the database, so it still shows 100 per person day and an empty second line:
    // 2 x 100 + 100 = 300.
    CostReportOutcome outcome = print(costing->cmb_proj_name->currentText());
    QCOMPARE(f_->messages.texts(), QStringList());
    expect_items(outcome.preview, {"Label12=Beta", "txtPdCost=100", "txtCost2=", "txtAmt2=0.00",
                                   "txtTotCost=300.00"});

    // Once saved, the next print has them.
    d.click(QStringLiteral("Command1"));
    // After Command1 the stored figures give 2 x 400 = 800 for effort and 3 x 900 = 2700 for
    // Licence, and with Travel's 100 a total of 3600.
    outcome = print(costing->cmb_proj_name->currentText());
    expect_items(outcome.preview, {"txtPdCost=400", "txtEffCost=800.00", "txtCost2=Licence",
                                   "txtAmt2=2700.00", "txtTotCost=3600.00"});
}

// A full QApplication, unlike the cost report test, because this test shows preview and costing
// windows.
QTEST_MAIN(TestCostReportButton)
#include "tst_cost_report_button.moc"
