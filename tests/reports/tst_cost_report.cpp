/*
 * Checks the step that fills the cost report's work table, Report_costing, from a project's saved
 * costing, and the report printed from that table. Each test seeds its own TestAppFolder and calls
 * fill, which opens a ConClass and asks CostReportStore for the subject of a project name. It then
 * reads the stored row back with stored and the first page's texts with printed. The cases cover
 * effort and lines saved or not, a second project replacing the first, an unknown name, a missing
 * organisation and an insert refused by a trigger.
 */
#include "db/conclass.h"
#include "report_seed.h"
#include "reports/cost_report.h"
#include "reports/report_engine.h"
#include "reports/report_requests.h"
#include "support/test_app_folder.h"

#include <QSqlRecord>
#include <QTest>

using namespace quorva;
using namespace report_seed;

namespace {

// The stored row of the work table as "column=value" texts, Null as <null>.
QStringList stored(TestAppFolder& folder, const QStringList& columns) {
    // Columns are read back in the order given, so columns[i] names the i-th cell of each record;
    // rowid order lists rows as inserted, so any leftover second row appears after the first.
    const Result<QList<QSqlRecord>> rows = select_rows(
        folder.db(),
        QStringLiteral("select %1 from Report_costing order by rowid").arg(columns.join(u',')));
    QStringList texts;
    for (const QSqlRecord& row : rows.value) {
        QStringList cells;
        for (int i = 0; i < row.count(); ++i)
            cells << columns[i] + u'=' +
                         (row.isNull(i) ? QStringLiteral("<null>") : row.value(i).toString());
        texts << cells.join(u' ');
    }
    return texts;
}

// The printed texts of the named fields of the cost report's first page.
QStringList printed(const CostReportSubject& subject, const QStringList& fields) {
    ReportEngine engine;
    const Result<PreparedReport> prepared = engine.prepare(cost_report_request(subject));
    // A failed prepare becomes one text carrying the engine's error, so the comparison in the test
    // fails showing the reason rather than a bare empty list.
    if (!prepared.ok)
        return {QStringLiteral("failed: ") + prepared.error};
    // Only page 0 of an A4 pagination is read; texts follow the order of fields, not of the page,
    // and a field placed twice gives two entries while one never placed gives none.
    const PageModel model = paginate(prepared.value, PageGeometry::a4());
    QStringList texts;
    for (const QString& field : fields)
        for (const PlacedItem& placed : model.pages[0].items)
            if (placed.item->name == field)
                texts << field + u'=' + placed.text;
    return texts;
}

Result<std::optional<CostReportSubject>> fill(const QString& name) {
    ConClass con;
    // A failed open is returned as a failure, distinct from the ok result with no subject that an
    // unknown name gives.
    if (!con.conopen())
        return Result<std::optional<CostReportSubject>>::failure(QStringLiteral("not open"));
    return CostReportStore(con).fill_report_costing(name);
}

} // namespace

class TestCostReport : public QObject {
    Q_OBJECT
private slots:
    void pricesTheSavedCosting_data();
    void pricesTheSavedCosting();
    void keepsOnlyTheProjectPrintedLast();
    void unknownNameWritesNothing();
    void noOrganisationRowGivesAnEmptyName();
    void failedWriteKeepsThePreviousRow();
};

void TestCostReport::pricesTheSavedCosting_data() {
    QTest::addColumn<QVariant>("effort");
    QTest::addColumn<bool>("linesSaved");
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QStringList>("fields");

    // The effort as stored, not rounded as the costing window shows it (25300).
    QTest::newRow("saved costing")
        << QVariant(10.125) << true
        << QStringList{"fqm_xv_amt1=1000 fqm_xv_amt2=0 fqm_xv_amt10=0 fqm_xv_estime=10.125 "
                       "fqm_xv_eff_cost=25312.5 fqm_xv_tot_cost=26312.5 fqm_xv_cost2="}
        << QStringList{"txtEstime=10.125",   "txtPdCost=2500", "txtEffCost=25312.50",
                       "txtCost1=Analyst",   "txtQt1=4",       "txtUtrt1=250",
                       "txtAmt1=1000.00",    "txtCost2=",      "txtAmt2=0.00",
                       "txtTotCost=26312.50"};
    // Null amounts make the total Null too, while the cost of effort still comes from effort times
    // cost per person day; the report prints Null amounts as empty text, not 0.00.
    QTest::newRow("lines never saved: amounts and total empty, cost of effort filled")
        << QVariant(10.125) << false
        << QStringList{"fqm_xv_amt1=1000 fqm_xv_amt2=<null> fqm_xv_amt10=<null> "
                       "fqm_xv_estime=10.125 fqm_xv_eff_cost=25312.5 fqm_xv_tot_cost=<null> "
                       "fqm_xv_cost2=<null>"}
        << QStringList{"txtEstime=10.125", "txtPdCost=2500", "txtEffCost=25312.50",
                       "txtCost1=Analyst", "txtQt1=4",       "txtUtrt1=250",
                       "txtAmt1=1000.00",  "txtCost2=",      "txtAmt2=",
                       "txtTotCost="};
    // With no effort the cost of effort and the total are Null, but each line's amount is still
    // priced.
    QTest::newRow("effort never saved: cost of effort and total empty")
        << QVariant() << true
        << QStringList{"fqm_xv_amt1=1000 fqm_xv_amt2=0 fqm_xv_amt10=0 fqm_xv_estime=<null> "
                       "fqm_xv_eff_cost=<null> fqm_xv_tot_cost=<null> fqm_xv_cost2="}
        << QStringList{
               "txtEstime=",   "txtPdCost=2500",  "txtEffCost=", "txtCost1=Analyst", "txtQt1=4",
               "txtUtrt1=250", "txtAmt1=1000.00", "txtCost2=",   "txtAmt2=0.00",     "txtTotCost="};
}

void TestCostReport::pricesTheSavedCosting() {
    QFETCH(QVariant, effort);
    QFETCH(bool, linesSaved);
    QFETCH(QStringList, row);
    QFETCH(QStringList, fields);
    TestAppFolder folder;
    add_company(folder, QStringLiteral("Acme"));
    // The id carries a trailing space and the name is asked for below with spaces around it, so
    // the lookup must still find Payroll.
    add_project(folder, QStringLiteral("P1 "), QStringLiteral("Payroll"), 40, effort);
    set_costing(folder, QStringLiteral("P1 "), 2500, {{QStringLiteral("Analyst"), 4, 250}},
                linesSaved);

    const Result<std::optional<CostReportSubject>> subject = fill(QStringLiteral(" Payroll "));
    QVERIFY2(subject.ok, qPrintable(subject.error));
    QVERIFY(subject.value.has_value());
    // The id as stored, so that the report command finds the row written for it.
    QCOMPARE(subject.value->project_id, QStringLiteral("P1 "));
    QCOMPARE(subject.value->project_name, QStringLiteral("Payroll"));
    QCOMPARE(subject.value->organisation, QStringLiteral("Acme"));

    // Amounts are stored unrounded, while the printed amounts show two decimals; quantities and
    // rates print as stored.
    QCOMPARE(stored(folder, {"fqm_xv_amt1", "fqm_xv_amt2", "fqm_xv_amt10", "fqm_xv_estime",
                             "fqm_xv_eff_cost", "fqm_xv_tot_cost", "fqm_xv_cost2"}),
             row);
    QCOMPARE(printed(*subject.value, {"txtEstime", "txtPdCost", "txtEffCost", "txtCost1", "txtQt1",
                                      "txtUtrt1", "txtAmt1", "txtCost2", "txtAmt2", "txtTotCost"}),
             fields);
}

// Each project has all ten lines saved empty at 0, so its total is effort times cost per person
// day: 2 x 100 = 200 for Alpha, 3 x 200 = 600 for Beta. One row after each fill shows that Beta's
// fill replaced Alpha's row.
void TestCostReport::keepsOnlyTheProjectPrintedLast() {
    TestAppFolder folder;
    add_project(folder, QStringLiteral("A"), QStringLiteral("Alpha"), 10, 2);
    add_project(folder, QStringLiteral("B"), QStringLiteral("Beta"), 10, 3);
    set_costing(folder, QStringLiteral("A"), 100, {});
    set_costing(folder, QStringLiteral("B"), 200, {});
    QVERIFY(fill(QStringLiteral("Alpha")).value.has_value());
    QCOMPARE(stored(folder, {"fqm_xv_project_id", "fqm_xv_tot_cost"}),
             QStringList{"fqm_xv_project_id=A fqm_xv_tot_cost=200"});
    QVERIFY(fill(QStringLiteral("Beta")).value.has_value());
    QCOMPARE(stored(folder, {"fqm_xv_project_id", "fqm_xv_tot_cost"}),
             QStringList{"fqm_xv_project_id=B fqm_xv_tot_cost=600"});
}

// An unknown name is not an error: the result is ok with no subject, and Alpha's row from the
// earlier fill stays, so the table is not touched before the name is found.
void TestCostReport::unknownNameWritesNothing() {
    TestAppFolder folder;
    add_project(folder, QStringLiteral("A"), QStringLiteral("Alpha"), 10, 2);
    QVERIFY(fill(QStringLiteral("Alpha")).value.has_value());
    const Result<std::optional<CostReportSubject>> unknown = fill(QStringLiteral("Gone"));
    QVERIFY2(unknown.ok, qPrintable(unknown.error));
    QVERIFY(!unknown.value.has_value());
    QCOMPARE(stored(folder, {"fqm_xv_project_id"}), QStringList{"fqm_xv_project_id=A"});
}

// Without a company row the organisation comes back empty; Label8 prints it empty while Label12
// carries the project name.
void TestCostReport::noOrganisationRowGivesAnEmptyName() {
    TestAppFolder folder;
    add_project(folder, QStringLiteral("A"), QStringLiteral("Alpha"), 10, 2);
    const Result<std::optional<CostReportSubject>> subject = fill(QStringLiteral("Alpha"));
    QVERIFY2(subject.ok, qPrintable(subject.error));
    QCOMPARE(subject.value->organisation, QString(""));
    QCOMPARE(printed(*subject.value, {"Label8", "Label12", "Label10"}),
             (QStringList{"Label8=", "Label12=Alpha", "Label10=Page 1 Of"}));
}

// After Alpha is filled, a trigger aborting every insert makes Beta's fill fail; the error must
// carry the database's message, and Alpha's row must remain.
void TestCostReport::failedWriteKeepsThePreviousRow() {
    TestAppFolder folder;
    add_project(folder, QStringLiteral("A"), QStringLiteral("Alpha"), 10, 2);
    add_project(folder, QStringLiteral("B"), QStringLiteral("Beta"), 10, 3);
    QVERIFY(fill(QStringLiteral("Alpha")).value.has_value());
    // The delete runs, then the insert fails: the delete must not stay.
    folder.exec(QStringLiteral("create trigger refuse_insert before insert on Report_costing "
                               "begin select raise(abort, 'the disk is full'); end"));
    const Result<std::optional<CostReportSubject>> failed = fill(QStringLiteral("Beta"));
    QVERIFY(!failed.ok);
    QVERIFY2(failed.error.contains(QStringLiteral("the disk is full")), qPrintable(failed.error));
    QCOMPARE(stored(folder, {"fqm_xv_project_id"}), QStringList{"fqm_xv_project_id=A"});
}

// Runs without a GUI application, since these tests only prepare and paginate reports and show no
// window.
QTEST_GUILESS_MAIN(TestCostReport)
#include "tst_cost_report.moc"
