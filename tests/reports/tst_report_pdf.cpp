/*
 * Checks PDF export of the four reports from end to end. Each test seeds a TestAppFolder, prepares
 * a report through ReportEngine, writes it with export_pdf onto a given page layout and reads the
 * file back as text with pdf_text. The texts test looks for expected lines. The paging test counts
 * form-feed separated sheets on A4 and on Letter. The last test checks that an unwritable path
 * fails with a reason and leaves no file, while init pins the clock before each test and cleanup
 * releases it so the printed day stays stable.
 */
#include "common/clock.h"
#include "db/conclass.h"
#include "report_seed.h"
#include "reports/cost_report.h"
#include "reports/report_engine.h"
#include "reports/report_painter.h"
#include "reports/report_requests.h"
#include "support/pdf_text.h"
#include "support/test_app_folder.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace quorva;
using namespace report_seed;

namespace {

// Aborts the whole run with qFatal rather than failing one test, since every caller needs a report
// to go on with; on success the prepared report is moved out of the Result.
PreparedReport prepared(const ReportRequest& request) {
    ReportEngine engine;
    Result<PreparedReport> report = engine.prepare(request);
    if (!report.ok)
        qFatal("the report could not be prepared: %s", qPrintable(report.error));
    return std::move(report.value);
}

// Portrait with zero margins, so only the paper size differs between the two: Letter is shorter
// than A4, which is why the same list needs more pages on it.
const QPageLayout kA4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
const QPageLayout kLetter(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());

} // namespace

class TestReportPdf : public QObject {
    Q_OBJECT
private slots:
    // Pins the clock so the day printed on the summary of all projects matches the expected row;
    // cleanup passes an empty QDateTime to release it.
    void init() { set_fixed_now(QDateTime(QDate(2024, 3, 15), QTime(10, 0))); }
    void cleanup() { set_fixed_now({}); }
    void holdsTheReportsTexts_data();
    void holdsTheReportsTexts();
    void countsPagesOnThePaperItIsWrittenFor_data();
    void countsPagesOnThePaperItIsWrittenFor();
    void unwritablePathGivesTheReason();
};

void TestReportPdf::holdsTheReportsTexts_data() {
    // The report column indexes the requests list built in holdsTheReportsTexts (0 all projects, 1
    // function point summary, 2 detailed list, 3 cost report), so the rows and that list must keep
    // the same order.
    QTest::addColumn<int>("report");
    QTest::addColumn<QStringList>("lines"); // each found within one line of the text
    QTest::newRow("summary of all projects")
        << 0
        << QStringList{"15/03/2024",
                       "Acme Software Ltd",
                       "Summary Report Of All Project Estimates",
                       "Page 1 of 1",
                       "Project Name Project Size Person Days",
                       "Payroll 60.99 10.13",
                       "Ledger",
                       "Tom's tool 12.50 0.50"};
    // The figures hang together: 57 unadjusted points times 1.07 give 60.99 adjusted, and 60.99
    // over 4.94 points per day gives 12.35 person days after rounding.
    QTest::newRow("function point summary")
        << 1
        << QStringList{"Acme Software Ltd Page 1 Of 1", "Summary of function Point Estimate",
                       "Project Id : Payroll",          "Type Of Component Low Average High Total",
                       "External Input 2 1 0 10",       "Internal Logical Files 0 2 0 20",
                       "Total No. Of Unadjusted FP 57", "Multipled VAF 1.07",
                       "Total Adjusted FP 60.99",       "Productivity FP/PD 4.94",
                       "Effort in Person Days 12.35"};
    QTest::newRow("detailed function point list")
        << 2
        << QStringList{"Acme Software Ltd Page 1 Of 1",
                       "Detailed Function Point List",
                       "Project Id : Payroll",
                       "Function Point Name Function Point Type Complexity FTRs/RETs DETs",
                       "Module Name : Employees",
                       "Employee file Internal Logical File Low 1 19",
                       "Module Name : Payments",
                       "Payslip External Output Average 2 12"};
    // Each amount is quantity times rate: 10.125 × 2500 = 25312.50 and 3 × 99.995 = 299.985,
    // printed as 299.99; the total 26612.49 is the sum of the three lines.
    QTest::newRow("cost report") << 3
                                 << QStringList{"Acme Software Ltd Page 1 Of 1",
                                                "Cost Estimation Report",
                                                "Payroll",
                                                "Cost Item Quantity Unit Rate Amount",
                                                "Estimated Effort 10.125 2500 25312.50",
                                                "Analyst 4 250 1000.00",
                                                "Licences 3 99.995 299.99",
                                                "Total project Cost 26612.49"};
}

void TestReportPdf::holdsTheReportsTexts() {
    QFETCH(int, report);
    QFETCH(QStringList, lines);
    TestAppFolder folder;
    seed_sample(folder);
    ConClass con;
    QVERIFY(con.conopen());
    // The cost report needs a costing row filled for Payroll first; both the Result and the value
    // it holds are checked before it is dereferenced.
    const auto subject = CostReportStore(con).fill_report_costing(QStringLiteral("Payroll"));
    QVERIFY(subject.ok && subject.value);
    const QString org = QStringLiteral("Acme Software Ltd");
    const QList<ReportRequest> requests = {
        all_projects_request(org),
        project_summary_request(QStringLiteral("P1"), QStringLiteral("Payroll"), org),
        detailed_list_request(QStringLiteral("P1"), QStringLiteral("Payroll"), org),
        cost_report_request(*subject.value)};

    const QString path = folder.path() + QStringLiteral("/report.pdf");
    const ExportOutcome outcome = export_pdf(prepared(requests[report]), kA4, path);
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    // Each expected string must sit inside one line of the extracted text, so a phrase broken
    // across lines counts as missing; the failure message prints the whole text.
    const QStringList text = pdf_text(path).split(u'\n');
    for (const QString& line : lines) {
        const bool found = std::any_of(text.begin(), text.end(),
                                       [&](const QString& got) { return got.contains(line); });
        QVERIFY2(found, qPrintable(QStringLiteral("\"%1\" is not in the PDF's text:\n%2")
                                       .arg(line, text.join(u'\n'))));
    }
}

void TestReportPdf::countsPagesOnThePaperItIsWrittenFor_data() {
    QTest::addColumn<bool>("letter");
    QTest::addColumn<int>("pages");
    // The 120 components give three sheets on A4 and four on Letter.
    QTest::newRow("A4") << false << 3;
    QTest::newRow("Letter") << true << 4;
}

void TestReportPdf::countsPagesOnThePaperItIsWrittenFor() {
    QFETCH(bool, letter);
    QFETCH(int, pages);
    TestAppFolder folder;
    add_project(folder, QStringLiteral("P1"), QStringLiteral("Payroll"));
    add_many_components(folder, QStringLiteral("P1"), 120);
    const QString path = folder.path() + QStringLiteral("/list.pdf");
    const ExportOutcome outcome =
        export_pdf(prepared(detailed_list_request(QStringLiteral("P1"), QStringLiteral("Payroll"),
                                                  QStringLiteral("Acme"))),
                   letter ? kLetter : kA4, path);
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    const QString text = pdf_text(path);
    // pdf_text marks page ends with form feeds; a feed after the last page leaves an empty or
    // blank last piece, which is dropped so the count equals the number of pages.
    QStringList sheets = text.split(u'\f');
    if (sheets.last().trimmed().isEmpty())
        sheets.removeLast();
    QCOMPARE(sheets.size(), pages);
    // The first page's header carries the total, which shows that the page count was worked out
    // for the paper the file was written on.
    QVERIFY2(sheets.first().contains(QStringLiteral("Page 1 Of %1").arg(pages)), qPrintable(text));
    // The title and its page number are on the first page only; the headings on every page.
    for (int page = 1; page < pages; ++page) {
        QVERIFY(!sheets[page].contains(QStringLiteral("Detailed Function Point List")));
        QVERIFY(sheets[page].contains(QStringLiteral("Function Point Name")));
    }
}

void TestReportPdf::unwritablePathGivesTheReason() {
    TestAppFolder folder;
    // The parent folder does not exist, so the write must fail, give a non-empty reason and leave
    // no file behind.
    const ExportOutcome outcome =
        export_pdf(prepared(all_projects_request(QStringLiteral("Acme"))), kA4,
                   folder.path() + QStringLiteral("/no such folder/report.pdf"));
    QVERIFY(!outcome.ok);
    QVERIFY(!outcome.error.isEmpty());
    QVERIFY(!QFile::exists(folder.path() + QStringLiteral("/no such folder/report.pdf")));
}

QTEST_MAIN(TestReportPdf)
#include "tst_report_pdf.moc"
