/*
 * Runs ReportEngine's run and prepare against a TestAppFolder, which each test creates before
 * seeding projects, summaries, components, costing or company rows. ReportStore's project and
 * organisation lookups are tested through an opened ConClass connection. The checks cover
 * parameter names matched regardless of case, refused parameters and names, database errors passed
 * through, and the order and grouping of the detailed list. They also check that every run queries
 * again. Each call returns a Result, whose ok flag and error text the tests assert.
 */
#include "db/conclass.h"
#include "report_seed.h"
#include "reports/report_engine.h"
#include "reports/report_layouts.h"
#include "reports/report_requests.h"
#include "reports/report_store.h"
#include "support/scripted_messages.h"
#include "support/test_app_folder.h"

#include <QTest>

using namespace quorva;
using namespace report_seed;

namespace {

// The rows of a result, the named columns joined by "|".
QStringList row_texts(const ReportData& data, const QStringList& columns) {
    QStringList texts;
    // Cells are found by column name through column(), so the result's column order does not
    // matter. Each row becomes text such as "A|External Input|Alpha".
    for (int row = 0; row < data.rows.rows.size(); ++row) {
        QStringList cells;
        for (const QString& column : columns)
            cells << data.rows.value(row, data.rows.column(column)).toString();
        texts << cells.join(u'|');
    }
    return texts;
}

// Column names in the detailed list result, used to read each row's module, type and name.
const QString kModule = QStringLiteral("fqm_xv_module");
const QString kType = QStringLiteral("fqm_xv_comp_type");
const QString kName = QStringLiteral("fqm_xv_comp_desc");

} // namespace

class TestReportCommands : public QObject {
    Q_OBJECT
private slots:
    void parameterNamesIgnoreCase_data();
    void parameterNamesIgnoreCase();
    void refusesParametersItDoesNotHave();
    void failingCommandGivesTheDatabaseReason();
    void detailedListOrdersModulesTypesAndNames();
    void eachRunReadsAfresh();
    void prepareSetsLabelsFoundIgnoringCase();
    void prepareRefusesUnknownNames_data();
    void prepareRefusesUnknownNames();
    void runTimeCaptionsPrintAsTheyStand();
    void findsTheProjectByName_data();
    void findsTheProjectByName();
    void organisationName_data();
    void organisationName();
};

// Each row gives a command and its parameter in a different letter case, plus the id column (also
// in varying case) whose value must come back.
void TestReportCommands::parameterNamesIgnoreCase_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("idColumn");
    QTest::newRow("summary, as named") << "Command31"
                                       << "param1"
                                       << "ProjectId";
    QTest::newRow("summary, capitals") << "COMMAND31"
                                       << "PARAM1"
                                       << "projectid";
    QTest::newRow("detailed list by its grouping") << "command29_grouping"
                                                   << "Param1"
                                                   << "fqm_xv_projectid";
    QTest::newRow("cost report") << "Command28"
                                 << "FQM_XV_PROJECT_ID"
                                 << "fqm_xv_project_id";
}

void TestReportCommands::parameterNamesIgnoreCase() {
    QFETCH(QString, command);
    QFETCH(QString, parameter);
    QFETCH(QString, idColumn);
    TestAppFolder folder;
    seed_sample(folder);
    // seed_sample supplies the P1 rows, and the Tom's rows added here are the only ones each
    // command should return for this parameter.
    add_summary(folder, QStringLiteral("Tom's")); // a bound value, apostrophe and all
    add_component(folder, QStringLiteral("Tom's"), QStringLiteral("M"),
                  QStringLiteral("External Input"), QStringLiteral("Entry"));
    folder.exec(QStringLiteral("insert into Report_costing (fqm_xv_project_id) values (?)"),
                {QStringLiteral("Tom's")});
    // A costing row for P1 sits beside the Tom's row, so the cost command must filter by the id it
    // is given.
    folder.exec(QStringLiteral("insert into Report_costing (fqm_xv_project_id) values ('P1')"));

    ReportEngine engine;
    const Result<ReportData> data = engine.run(command, {{parameter, QStringLiteral("Tom's")}});
    QVERIFY2(data.ok, qPrintable(data.error));
    // Exactly one row comes back, showing that the parameter filtered out the seeded P1 rows.
    QCOMPARE(data.value.rows.rows.size(), 1);
    QCOMPARE(data.value.rows.value(0, data.value.rows.column(idColumn)).toString(),
             QStringLiteral("Tom's"));
}

void TestReportCommands::refusesParametersItDoesNotHave() {
    TestAppFolder folder;
    ReportEngine engine;
    // An empty parameter map is refused, and the error names the missing "param1".
    const Result<ReportData> missing = engine.run(kProjectSummaryCommand, {});
    QVERIFY(!missing.ok);
    QVERIFY2(missing.error.contains(QStringLiteral("param1")), qPrintable(missing.error));
    // An extra parameter is refused even when the required one is present, and the error names the
    // extra one.
    const Result<ReportData> unknown = engine.run(
        kProjectSummaryCommand, {{QStringLiteral("param1"), 1}, {QStringLiteral("param2"), 2}});
    QVERIFY(!unknown.ok);
    QVERIFY2(unknown.error.contains(QStringLiteral("param2")), qPrintable(unknown.error));
    QVERIFY(!engine.run(QStringLiteral("Command21"), {}).ok);
}

void TestReportCommands::failingCommandGivesTheDatabaseReason() {
    TestAppFolder folder;
    // Dropping report_fp makes the summary's query fail, and prepare passes the database's own
    // message through in its error text.
    folder.exec(QStringLiteral("drop table report_fp"));
    ReportEngine engine;
    const Result<PreparedReport> prepared = engine.prepare(project_summary_request(
        QStringLiteral("P1"), QStringLiteral("Payroll"), QStringLiteral("Acme")));
    QVERIFY(!prepared.ok);
    QVERIFY2(prepared.error.contains(QStringLiteral("no such table")), qPrintable(prepared.error));
    // A failed prepare leaves no layout on the returned value.
    QVERIFY(!prepared.value.layout);
}

void TestReportCommands::detailedListOrdersModulesTypesAndNames() {
    TestAppFolder folder;
    const QString p = QStringLiteral("P1");
    // Components are added out of order, with a lower-case module "a" and a row for P2. The
    // expected list puts modules A, a, B in that order, then sorts by type and then by name, and
    // leaves out P2.
    add_component(folder, p, QStringLiteral("B"), QStringLiteral("External Output"),
                  QStringLiteral("b2"));
    add_component(folder, p, QStringLiteral("A"), QStringLiteral("External Output"),
                  QStringLiteral("a3"));
    add_component(folder, p, QStringLiteral("B"), QStringLiteral("External Input"),
                  QStringLiteral("b1"));
    add_component(folder, p, QStringLiteral("A"), QStringLiteral("External Input"),
                  QStringLiteral("zeta"));
    add_component(folder, p, QStringLiteral("A"), QStringLiteral("External Input"),
                  QStringLiteral("Alpha"));
    add_component(folder, p, QStringLiteral("a"), QStringLiteral("External Input"),
                  QStringLiteral("lower-case module"));
    add_component(folder, QStringLiteral("P2"), QStringLiteral("A"),
                  QStringLiteral("External Input"), QStringLiteral("another project"));

    ReportEngine engine;
    const Result<ReportData> data =
        engine.run(kDetailedListGrouping, {{QStringLiteral("param1"), p}});
    QVERIFY2(data.ok, qPrintable(data.error));
    QCOMPARE(row_texts(data.value, {kModule, kType, kName}),
             (QStringList{"A|External Input|Alpha", "A|External Input|zeta", "A|External Output|a3",
                          "a|External Input|lower-case module", "B|External Input|b1",
                          "B|External Output|b2"}));
    // One group per module; a module spelled in another case is a module of its own.
    QVERIFY(data.value.grouped);
    // Read against the six rows above: rows 0 to 2 are module A, row 3 is module a, and rows 4 and
    // 5 are module B.
    QCOMPARE(data.value.groups, (QList<RowGroup>{{0, 3}, {3, 1}, {4, 2}}));
}

void TestReportCommands::eachRunReadsAfresh() {
    TestAppFolder folder;
    seed_sample(folder);
    ReportEngine engine;
    const ParameterValues p1 = {{QStringLiteral("param1"), QStringLiteral("P1")}};
    // The seeded P1 has four components. After one more is added, the same engine returns five, so
    // no result is kept from the earlier run.
    QCOMPARE(engine.run(kDetailedListGrouping, p1).value.rows.rows.size(), 4);
    add_component(folder, QStringLiteral("P1"), QStringLiteral("Payments"),
                  QStringLiteral("External Query"), QStringLiteral("Pay history"));
    QCOMPARE(engine.run(kDetailedListGrouping, p1).value.rows.rows.size(), 5);
    // P3 has one seeded component, so a different parameter on the same engine gives its own
    // count.
    QCOMPARE(engine.run(kDetailedListGrouping, {{QStringLiteral("param1"), QStringLiteral("P3")}})
                 .value.rows.rows.size(),
             1);
}

void TestReportCommands::prepareSetsLabelsFoundIgnoringCase() {
    TestAppFolder folder;
    seed_sample(folder);
    ReportEngine engine;
    ReportRequest request;
    // The report, parameter, section and label names are given in cases other than the layout's,
    // yet prepare still finds them and sets the label texts.
    request.report = QStringLiteral("datareport16");
    request.parameters = {{QStringLiteral("PARAM1"), QStringLiteral("P1")}};
    request.labels = {
        {QStringLiteral("SECTION4"), QStringLiteral("Label7"), QStringLiteral("Pay")},
        {QStringLiteral("section4"), QStringLiteral("LABEL8"), QStringLiteral("Org")}};
    const Result<PreparedReport> prepared = engine.prepare(request);
    QVERIFY2(prepared.ok, qPrintable(prepared.error));
    const Section* header = prepared.value.layout->section(QStringLiteral("Section4"));
    QCOMPARE(header->item(QStringLiteral("Label7"))->text, QStringLiteral("Pay"));
    QCOMPARE(header->item(QStringLiteral("Label8"))->text, QStringLiteral("Org"));
    // The layout's own caption stands when the request gives none.
    QCOMPARE(prepared.value.caption, QStringLiteral("Detailed Function Point List"));
    // The four rows are the seeded P1 components.
    QCOMPARE(prepared.value.data.rows.rows.size(), 4);
}

void TestReportCommands::prepareRefusesUnknownNames_data() {
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("label");
    // Every row must make prepare fail, whether it names DataReport5, a section or label the
    // layout lacks, or a rule item where a label is expected.
    QTest::newRow("a report no window shows") << "DataReport5"
                                              << "Section4"
                                              << "Label8";
    QTest::newRow("unknown section") << "DataReport9"
                                     << "Section9"
                                     << "Label5";
    QTest::newRow("unknown label") << "DataReport9"
                                   << "Section4"
                                   << "Label99";
    QTest::newRow("a rule is not a label") << "DataReport9"
                                           << "Section4"
                                           << "Line1";
}

void TestReportCommands::prepareRefusesUnknownNames() {
    QFETCH(QString, report);
    QFETCH(QString, section);
    QFETCH(QString, label);
    TestAppFolder folder;
    ReportEngine engine;
    ReportRequest request;
    request.report = report;
    request.labels = {{section, label, QStringLiteral("text")}};
    const Result<PreparedReport> prepared = engine.prepare(request);
    QVERIFY(!prepared.ok);
    // A refusal must come with a message.
    QVERIFY(!prepared.error.isEmpty());
}

void TestReportCommands::runTimeCaptionsPrintAsTheyStand() {
    TestAppFolder folder;
    ReportEngine engine;
    // The organisation caption holds "%" and "%d" but appears unchanged after pagination, while
    // the layout's own page caption still becomes "Page 1".
    const Result<PreparedReport> prepared =
        engine.prepare(all_projects_request(QStringLiteral("100%proof %d Ltd")));
    QVERIFY2(prepared.ok, qPrintable(prepared.error));
    const PageModel model = paginate(prepared.value, PageGeometry::a4());
    QStringList texts;
    for (const PlacedItem& placed : model.pages[0].items)
        texts << placed.text;
    QVERIFY(texts.contains(QStringLiteral("100%proof %d Ltd")));
    QVERIFY(texts.contains(QStringLiteral("Page 1")));
}

void TestReportCommands::findsTheProjectByName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("id"); // empty: no project
    // Two projects are named Payroll, P1 from the seed and P9 added below, and the lookup must
    // give P1.
    QTest::newRow("the first of two of that name") << "Payroll"
                                                   << "P1";
    // Blanks around the name are ignored when matching.
    QTest::newRow("blanks around the name") << "  Payroll "
                                            << "P1";
    QTest::newRow("apostrophe") << "Tom's tool"
                                << "P3";
    // An unknown or empty name is a successful lookup with no value, not an error.
    QTest::newRow("a name no longer there") << "Gone"
                                            << "";
    QTest::newRow("no name") << ""
                             << "";
}

void TestReportCommands::findsTheProjectByName() {
    QFETCH(QString, name);
    QFETCH(QString, id);
    TestAppFolder folder;
    seed_sample(folder);
    add_project(folder, QStringLiteral("P9"), QStringLiteral("Payroll"));
    ConClass con;
    QVERIFY(con.conopen());
    const Result<std::optional<ProjectKey>> found = ReportStore(con).project_by_name(name);
    QVERIFY2(found.ok, qPrintable(found.error));
    // has_value must agree with whether the row expects an id.
    QCOMPARE(found.value.has_value(), !id.isEmpty());
    if (found.value)
        QCOMPARE(found.value->id, id);
}

void TestReportCommands::organisationName_data() {
    QTest::addColumn<QVariantList>("names"); // organisation rows, in stored order
    QTest::addColumn<QString>("expected");
    // No rows and a Null name both give an empty string with ok set. With several rows, the first
    // stored row wins.
    QTest::newRow("no organisation row") << QVariantList{} << "";
    QTest::newRow("the first row") << QVariantList{"Acme", "Other"} << "Acme";
    QTest::newRow("a Null name") << QVariantList{QVariant()} << "";
}

void TestReportCommands::organisationName() {
    QFETCH(QVariantList, names);
    QFETCH(QString, expected);
    TestAppFolder folder;
    // Rows are added in list order, which is the stored order the expectations rely on.
    for (const QVariant& name : names)
        add_company(folder, name);
    ConClass con;
    QVERIFY(con.conopen());
    const Result<QString> organisation = ReportStore(con).organisation_name();
    QVERIFY2(organisation.ok, qPrintable(organisation.error));
    QCOMPARE(organisation.value, expected);
}

QTEST_GUILESS_MAIN(TestReportCommands)
#include "tst_report_commands.moc"
