/*
 * Prepares the application's report requests through ReportEngine, paginates them, and checks the
 * resulting pages. Four reports are compared with golden text dumps, a summary without a summary
 * row is checked, and the detailed list is spread over many pages on A4 and Letter. init fixes the
 * clock at a set date and time so dated output stays stable, and cleanup clears it. Helpers read
 * back band names or item texts per page and section.
 */
#include "common/clock.h"
#include "db/conclass.h"
#include "report_seed.h"
#include "reports/cost_report.h"
#include "reports/page_dump.h"
#include "reports/report_engine.h"
#include "reports/report_layouts.h"
#include "reports/report_requests.h"
#include "support/test_app_folder.h"

#include <QFile>
#include <QTest>

using namespace quorva;
using namespace report_seed;

namespace {

// Golden files live beside the test; QUORVA_UPDATE_GOLDEN=1 rewrites them from the actual pages.
QString golden_path(const QString& name) {
    // QUORVA_GOLDEN_DIR is a string literal joined at compile time, so the name "DataReport9"
    // gives that directory plus "/DataReport9.txt".
    return QStringLiteral(QUORVA_GOLDEN_DIR "/") + name + QStringLiteral(".txt");
}

QString read_text(const QString& path) {
    QFile file(path);
    // A missing or unreadable file yields an empty string, which the test reports as "no golden
    // file".
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

PageModel paginated(const ReportRequest& request, const PageGeometry& geometry) {
    ReportEngine engine;
    const Result<PreparedReport> prepared = engine.prepare(request);
    // QVERIFY cannot be used in a function that returns a value, so a failed prepare aborts the
    // run with the engine's error.
    if (!prepared.ok)
        qFatal("the report could not be prepared: %s", qPrintable(prepared.error));
    return paginate(prepared.value, geometry);
}

// Each page's texts of the items of one section (found by name), joined by "|".
QStringList section_texts(const PageModel& model, int page, const QString& section) {
    QStringList texts;
    for (const PlacedItem& placed : model.pages[page].items)
        if (placed.section->name == section && placed.item->kind != ItemKind::Rule)
            texts << placed.text;
    return texts;
}

QStringList band_names(const PageModel& model, int page) {
    QStringList names;
    for (const PlacedBand& band : model.pages[page].bands)
        names << model.layout->sections[band.section].name;
    return names;
}

} // namespace

class TestReportLayouts : public QObject {
    Q_OBJECT
private slots:
    void init() { set_fixed_now(QDateTime(QDate(2024, 3, 15), QTime(10, 0))); }
    void cleanup() { set_fixed_now({}); }
    void matchesGoldenPages_data();
    void matchesGoldenPages();
    void summaryWithoutSummaryRowPrintsItsHeaderOnly();
    void detailedListRepeatsColumnHeadingsNotTheTitle_data();
    void detailedListRepeatsColumnHeadingsNotTheTitle();
};

void TestReportLayouts::matchesGoldenPages_data() {
    QTest::addColumn<QString>("golden");
    QTest::addColumn<int>("report"); // which request
    QTest::newRow("summary of all projects") << "DataReport9" << 0;
    QTest::newRow("function point summary") << "DataReport2" << 1;
    QTest::newRow("detailed function point list") << "DataReport16" << 2;
    QTest::newRow("cost report") << "DataReport15" << 3;
}

void TestReportLayouts::matchesGoldenPages() {
    QFETCH(QString, golden);
    QFETCH(int, report);
    TestAppFolder folder;
    seed_sample(folder);
    const QString org = QStringLiteral("Acme Software Ltd");
    const QString id = QStringLiteral("P1");
    const QString name = QStringLiteral("Payroll");
    ConClass con;
    QVERIFY(con.conopen());
    // fill_report_costing must yield a value before the cost request is paginated.
    QVERIFY(CostReportStore(con).fill_report_costing(name).value.has_value());
    // The "report" column indexes this list: 0 is all projects, 1 the summary, 2 the detailed list
    // and 3 the cost report.
    const QList<ReportRequest> requests = {
        all_projects_request(org), project_summary_request(id, name, org),
        detailed_list_request(id, name, org), cost_report_request({id, name, org})};

    const QString actual = dump_page_model(paginated(requests[report], PageGeometry::a4()));
    // With the variable at 1, the golden file is rewritten from the actual dump before the
    // comparison, so that run compares the output with itself.
    if (qEnvironmentVariableIntValue("QUORVA_UPDATE_GOLDEN") == 1) {
        QFile file(golden_path(golden));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(actual.toUtf8());
    }
    const QString expected = read_text(golden_path(golden));
    QVERIFY2(!expected.isEmpty(),
             qPrintable(QStringLiteral("no golden file ") + golden_path(golden)));
    // An empty difference means the texts match. Otherwise the difference is printed under the
    // golden's name.
    const QString difference = describe_difference(expected, actual);
    QVERIFY2(difference.isEmpty(), qPrintable(golden + u'\n' + difference));
}

void TestReportLayouts::summaryWithoutSummaryRowPrintsItsHeaderOnly() {
    TestAppFolder folder;
    seed_sample(folder);
    // For P3, the detail band Command2_Detail must be absent, while the header still prints the
    // project name and a page count of 1.
    const PageModel model =
        paginated(project_summary_request(QStringLiteral("P3"), QStringLiteral("Tom's tool"),
                                          QStringLiteral("Acme")),
                  PageGeometry::a4());
    QCOMPARE(model.page_count(), 1);
    QVERIFY(!band_names(model, 0).contains(QStringLiteral("Command2_Detail")));
    QCOMPARE(section_texts(model, 0, QStringLiteral("ReportHeader")),
             (QStringList{"Acme", "Page 1 Of", "1", "Summary of function Point Estimate",
                          "Project Id :", "Tom's tool"}));
}

void TestReportLayouts::detailedListRepeatsColumnHeadingsNotTheTitle_data() {
    QTest::addColumn<bool>("letter");
    QTest::addColumn<int>("pages");
    QTest::newRow("A4") << false << 3;
    QTest::newRow("Letter") << true << 4;
}

void TestReportLayouts::detailedListRepeatsColumnHeadingsNotTheTitle() {
    QFETCH(bool, letter);
    QFETCH(int, pages);
    TestAppFolder folder;
    add_project(folder, QStringLiteral("P1"), QStringLiteral("Payroll"));
    // 120 components fill 3 A4 pages or 4 Letter pages.
    add_many_components(folder, QStringLiteral("P1"), 120);
    const PageModel model =
        paginated(detailed_list_request(QStringLiteral("P1"), QStringLiteral("Payroll"),
                                        QStringLiteral("Acme")),
                  letter ? PageGeometry::letter() : PageGeometry::a4());
    QCOMPARE(model.page_count(), pages);
    // The title, with its page number, only on the first page; the column headings on every one.
    QCOMPARE(section_texts(model, 0, QStringLiteral("Section4")),
             (QStringList{"Acme", "Page 1 Of", QString::number(pages),
                          "Detailed Function Point List", "Project Id :", "Payroll"}));
    int rows = 0;
    for (int page = 0; page < pages; ++page) {
        const QStringList bands = band_names(model, page);
        // Section4 appears only on page 0. Section2 follows it there and leads every other page,
        // and Section3 closes each page.
        QCOMPARE(bands.contains(QStringLiteral("Section4")), page == 0);
        QCOMPARE(bands.at(page == 0 ? 1 : 0), QStringLiteral("Section2"));
        QCOMPARE(section_texts(model, page, QStringLiteral("Section2")),
                 (QStringList{"Function Point Name", "Function Point Type", "Complexity",
                              "FTRs/RETs", "DETs"}));
        QCOMPARE(bands.last(), QStringLiteral("Section3"));
        // Counting the Section1 bands over all pages checks that each of the 120 rows printed
        // once.
        rows += bands.count(QStringLiteral("Section1"));
    }
    QCOMPARE(rows, 120);
}

QTEST_GUILESS_MAIN(TestReportLayouts)
#include "tst_report_layouts.moc"
