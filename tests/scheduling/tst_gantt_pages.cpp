// The printed Gantt chart: a plan wider and taller than a page is cut into pages across, then
// down, each with the labels of its rows, the axis of its weeks, the heading and "Page n of N";
// nothing is lost or drawn outside its page; the PDF read back with pdftotext says the same.
#include "common/clock.h"
#include "common/dates.h"
#include "db/conclass.h"
#include "reports/report_painter.h"
#include "scheduling/gantt_drawing.h"
#include "scheduling/schedule_store.h"
#include "support/pdf_text.h"
#include "support/test_app_folder.h"

#include <QPageLayout>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace quorva;

Q_DECLARE_METATYPE(quorva::GanttZoom)

namespace {

const QString kOrganisation = QStringLiteral("Acme Software Ltd");
const QString kProject = QStringLiteral("Library");
const QSizeF kA4Landscape(841.8898, 595.2756);
const QSizeF kLetterLandscape(792, 612);
const double kTolerance = 1e-6;

// The texts of a page's items of that name, in order.
QStringList texts(const ReportPage& page, const QString& name) {
    QStringList list;
    for (const PlacedItem& placed : page.items)
        if (placed.item->name == name)
            list << placed.text;
    return list;
}

} // namespace

class TestGanttPages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { set_fixed_now(QDateTime(QDate(2024, 3, 15), QTime(10, 0))); }
    void cleanup() { set_fixed_now({}); }
    void widePlanAcrossPages_data();
    void widePlanAcrossPages();
    void pdfReadBack();

private:
    // The worked example: 100 person days, 2 analysts, 4 programmers from Monday 2 January 2006,
    // the chart drawn on 1 February 2006.
    GanttGeometry example(GanttZoom zoom) const {
        const HolidayCalendar none;
        GanttInput input;
        input.phases = compute_phase_plan({default_efforts(100), 2, 4, QDate(2006, 1, 2)}, none);
        input.activities = build_detailed_plan(input.phases, tasks_, QStringLiteral("2"),
                                               QStringLiteral("4"), none);
        input.today = QDate(2006, 2, 1);
        return compute_gantt_geometry(input, zoom);
    }

    QList<TemplateRow> tasks_;
};

void TestGanttPages::initTestCase() {
    TestAppFolder folder;
    ConClass con;
    QVERIFY(con.conopen());
    const Result<QList<TemplateRow>> tasks = ScheduleStore(con).template_rows();
    QVERIFY2(tasks.ok, qPrintable(tasks.error));
    tasks_ = tasks.value;
}

void TestGanttPages::widePlanAcrossPages_data() {
    QTest::addColumn<GanttZoom>("zoom");
    QTest::addColumn<QSizeF>("paper");
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("rowsPerPage");
    QTest::addColumn<QStringList>("firstWeeks"); // the first week label of each page across
    // The axis runs ten weeks, 980 points at day zoom. Beside the 272 points of labels a
    // landscape A4 page has room for five weeks, a landscape Letter page for four, a portrait
    // A4 page for two; the rows are cut into pages of 31, 32 and 48.
    QTest::newRow("days, A4 landscape") << GanttZoom::Days << kA4Landscape << 2 << 31
                                        << QStringList{"Week 1, 2 Jan", "Week 6, 6 Feb"};
    QTest::newRow("days, Letter landscape")
        << GanttZoom::Days << kLetterLandscape << 3 << 32
        << QStringList{"Week 1, 2 Jan", "Week 5, 30 Jan", "Week 9, 27 Feb"};
    QTest::newRow("days, A4 portrait")
        << GanttZoom::Days << kA4Landscape.transposed() << 5 << 48
        << QStringList{"Week 1, 2 Jan", "Week 3, 16 Jan", "Week 5, 30 Jan", "Week 7, 13 Feb",
                       "Week 9, 27 Feb"};
    // At week zoom the whole axis fits a page: the pages only go down.
    QTest::newRow("weeks, A4 landscape")
        << GanttZoom::Weeks << kA4Landscape << 1 << 31 << QStringList{"2 Jan"};
}

void TestGanttPages::widePlanAcrossPages() {
    QFETCH(GanttZoom, zoom);
    QFETCH(QSizeF, paper);
    QFETCH(int, across);
    QFETCH(int, rowsPerPage);
    QFETCH(QStringList, firstWeeks);
    const GanttGeometry geometry = example(zoom);
    const PreparedReport report = gantt_report(geometry, kOrganisation, kProject);
    QVERIFY(report.landscape);
    const PageGeometry page_geometry = PageGeometry::with_paper(paper);
    const PageModel model = paginate(report, page_geometry);

    const int rows = static_cast<int>(geometry.rows.size());
    const int down = (rows + rowsPerPage - 1) / rowsPerPage;
    QCOMPARE(model.page_count(), across * down);
    const int week_tier = zoom == GanttZoom::Days ? 1 : 2; // weeks: the middle or bottom band
    double bar_width = 0;
    for (int p = 0; p < model.page_count(); ++p) {
        const ReportPage& page = model.pages[p];
        const int band = p / across;
        const int column = p % across;
        // The heading and the page number on every page.
        QCOMPARE(texts(page, QStringLiteral("Organisation")), QStringList{kOrganisation});
        QCOMPARE(texts(page, QStringLiteral("Title")),
                 QStringList{QStringLiteral("Gantt Chart: ") + kProject});
        QCOMPARE(texts(page, QStringLiteral("Date")), QStringList{QStringLiteral("15/03/2024")});
        QCOMPARE(texts(page, QStringLiteral("Page")),
                 QStringList{QStringLiteral("Page %1 of %2").arg(p + 1).arg(model.page_count())});
        // The labels of the page's rows, the same on every page across.
        QStringList names;
        for (int r = band * rowsPerPage; r < std::min(rows, (band + 1) * rowsPerPage); ++r)
            names << geometry.rows[r].name;
        QCOMPARE(texts(page, QStringLiteral("name")), names);
        // The axis of the page's weeks.
        const PlacedBand& chart = page.bands[1];
        QString first_week;
        double first_left = 1e9;
        for (const PlacedItem& placed : page.items) {
            const double tier_top = chart.top + week_tier * kGanttHeaderHeight / 3;
            if (placed.item->name == QStringLiteral("axis") &&
                std::abs(placed.rect.top() - tier_top - 1.5) < kTolerance &&
                placed.rect.left() < first_left) {
                first_left = placed.rect.left();
                first_week = placed.text;
            }
        }
        QCOMPARE(first_week, firstWeeks[column]);
        // Nothing of the body over the labels, the axis or the paper's margins.
        const double left = page_geometry.margins.left() + kGanttLabelWidth;
        const double right = paper.width() - page_geometry.margins.right();
        const double top = chart.top + kGanttHeaderHeight;
        const double bottom = page.bands[2].top;
        for (const PlacedItem& placed : page.items) {
            const QString& name = placed.item->name;
            if (!QStringList{"bar", "milestone", "arrow", "arrow head", "today", "shade"}.contains(
                    name))
                continue;
            const QRectF& r = placed.rect;
            QVERIFY2(r.left() >= left - kTolerance && r.right() <= right + kTolerance &&
                         r.top() >= top - kTolerance && r.bottom() <= bottom + kTolerance,
                     qPrintable(QStringLiteral("page %1: %2 at %3,%4 %5x%6")
                                    .arg(p + 1)
                                    .arg(name)
                                    .arg(r.x())
                                    .arg(r.y())
                                    .arg(r.width())
                                    .arg(r.height())));
            if (name == QStringLiteral("bar"))
                bar_width += r.width();
        }
    }
    // Bars cut by a page's edge go on over the next page: none is lost or printed twice.
    double whole = 0;
    for (const GanttRow& row : geometry.rows)
        if (row.mark == GanttMark::Bar)
            whole += row.shape.width();
    QCOMPARE(bar_width, whole);
}

void TestGanttPages::pdfReadBack() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.pdf"));
    const QPageLayout paper(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
    const ExportOutcome written =
        export_pdf(gantt_report(example(GanttZoom::Days), kOrganisation, kProject), paper, path);
    QVERIFY2(written.ok, qPrintable(written.error));
    const QStringList pages = pdf_pages(path);
    QCOMPARE(pages.size(), 4);
    for (int p = 0; p < pages.size(); ++p) {
        const QString& page = pages[p];
        for (const QString& text :
             {kOrganisation, QStringLiteral("Gantt Chart: Library"), QStringLiteral("15/03/2024"),
              QStringLiteral("Page %1 of 4").arg(p + 1), QStringLiteral("Phase / Activity")})
            QVERIFY2(page.contains(text), qPrintable(QStringLiteral("page %1 lacks \"%2\": %3")
                                                         .arg(p + 1)
                                                         .arg(text, page.left(300))));
        // The first two pages hold the phases, the last two the later activities, each pair
        // over the same rows, the first of a pair over the first five weeks.
        const bool upper = p < 2;
        QCOMPARE(page.contains(QStringLiteral("Requirements Analysis")), upper);
        QCOMPARE(page.contains(QStringLiteral("Coding of reports")), !upper);
        QCOMPARE(page.contains(QStringLiteral("Week 1, 2 Jan")), p % 2 == 0);
        QCOMPARE(page.contains(QStringLiteral("Week 6, 6 Feb")), p % 2 == 1);
    }
}

QTEST_MAIN(TestGanttPages)
#include "tst_gantt_pages.moc"
