// Speed of the reports on a project of 10,000 components (the detailed function point list runs
// to about 250 pages): the grouped data command, pagination, painting every page, PDF export, and
// the memory a preview of the whole list takes. The database is a freshly delivered one in a
// temporary application folder.
#include "bench_support.h"
#include "db/conclass.h"
#include "db/sql.h"
#include "reports/report_engine.h"
#include "reports/report_layouts.h"
#include "reports/report_painter.h"
#include "reports/report_preview.h"
#include "reports/report_requests.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <memory>

using namespace quorva;

namespace {

constexpr int kComponents = 10000;
const QString kProject = QStringLiteral("P1");

// A temporary application folder whose database holds one project with 10,000 components of the
// five types over 40 modules, and another small project.
class BenchDatabase {
public:
    BenchDatabase() {
        ConClass con;
        con.conopen();
        QSqlDatabase db = con.cn();
        db.transaction();
        exec_sql(db,
                 QStringLiteral("insert into project (fqm_xv_project_id, fqm_xv_project_name, "
                                "fqm_et_est_tech) values (?, ?, ?), ('P0', 'Small', ?)"),
                 {kProject, QStringLiteral("Large"), QStringLiteral("Function Points"),
                  QStringLiteral("Function Points")});
        exec_sql(db, QStringLiteral("insert into Tqmxv_CompanyDetails (fqm_xv_companyname) "
                                    "values ('Acme Software Ltd')"));
        const QStringList types = {
            QStringLiteral("External Input"), QStringLiteral("External Output"),
            QStringLiteral("External Query"), QStringLiteral("Internal Logical File"),
            QStringLiteral("External Interface File")};
        const QStringList complexities = {QStringLiteral("Low"), QStringLiteral("Average"),
                                          QStringLiteral("High")};
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral(
            "insert into tqmxv_component (fqm_xv_projectid, fqm_xv_module, fqm_xv_comp_desc, "
            "fqm_xv_comp_type, fqm_xv_comp_complexity, fqm_xv_ftrs, fqm_xv_dets) "
            "values (?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < kComponents; ++i) {
            // Stored out of order, so that the command's sort has work to do.
            const int n = (i * 7919) % kComponents;
            insert.addBindValue(kProject);
            insert.addBindValue(QStringLiteral("Module %1").arg(n % 40, 2, 10, QChar(u'0')));
            insert.addBindValue(QStringLiteral("Component number %1").arg(n));
            insert.addBindValue(types[n % 5]);
            insert.addBindValue(complexities[n % 3]);
            insert.addBindValue(1 + n % 5);
            insert.addBindValue(1 + n % 50);
            insert.exec();
        }
        insert.finish();
        db.commit();
    }

    QString path() const { return folder_.path(); }

private:
    BenchFolder folder_; // made first: the folder the database is filled in
};

ReportRequest detailed_list() {
    return detailed_list_request(kProject, QStringLiteral("Large"),
                                 QStringLiteral("Acme Software Ltd"));
}

PreparedReport prepare_list(ReportEngine& engine) {
    Result<PreparedReport> prepared = engine.prepare(detailed_list());
    if (!prepared.ok)
        qFatal("The detailed list failed: %s", qPrintable(prepared.error));
    return std::move(prepared.value);
}

const QPageLayout kA4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());

// Resident and peak memory of the process, in megabytes.
double resident_mb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
double peak_mb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Target: under 60 ms. The detailed list's data command, read whole and grouped by module.
void BM_DetailedListCommand(benchmark::State& state) {
    BenchDatabase database;
    ReportEngine engine;
    const ParameterValues parameters = {{QStringLiteral("param1"), kProject}};
    std::size_t groups = 0;
    for (auto _ : state) {
        const Result<ReportData> data = engine.run(kDetailedListGrouping, parameters);
        if (data.value.rows.rows.size() != kComponents)
            state.SkipWithError("rows missing");
        groups = data.value.groups.size();
    }
    state.counters["groups"] = double(groups);
}
BENCHMARK(BM_DetailedListCommand)->Unit(benchmark::kMillisecond);

// Target: under 50 ms. Both passes of the pagination of the whole list on A4.
void BM_Paginate(benchmark::State& state) {
    BenchDatabase database;
    ReportEngine engine;
    const PreparedReport report = prepare_list(engine);
    int pages = 0;
    for (auto _ : state) {
        const PageModel model = paginate(report, PageGeometry::a4());
        pages = model.page_count();
        benchmark::DoNotOptimize(model.pages.data());
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_Paginate)->Unit(benchmark::kMillisecond);

// Target: under 1.5 s. Every page painted at screen resolution (96 dpi), as the preview does.
void BM_PaintAllPages(benchmark::State& state) {
    BenchDatabase database;
    ReportEngine engine;
    const PageModel model = paginate(prepare_list(engine), PageGeometry::a4());
    const double scale = 96.0 / 72.0;
    QImage image(QSize(int(model.geometry.paper.width() * scale) + 1,
                       int(model.geometry.paper.height() * scale) + 1),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(int(96 / 0.0254));
    image.setDotsPerMeterY(int(96 / 0.0254));
    for (auto _ : state) {
        for (int page = 0; page < model.page_count(); ++page) {
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::TextAntialiasing);
            paint_page(painter, model, page, scale);
        }
    }
    state.counters["pages"] = model.page_count();
}
BENCHMARK(BM_PaintAllPages)->Unit(benchmark::kMillisecond);

// Target: under 3 s. The whole list written as a PDF file on A4.
void BM_ExportPdf(benchmark::State& state) {
    BenchDatabase database;
    ReportEngine engine;
    const PreparedReport report = prepare_list(engine);
    const QString path = database.path() + QStringLiteral("/list.pdf");
    for (auto _ : state) {
        if (!export_pdf(report, kA4, path).ok)
            state.SkipWithError("export failed");
    }
    state.counters["kB"] = QFileInfo(path).size() / 1024.0;
}
BENCHMARK(BM_ExportPdf)->Unit(benchmark::kMillisecond);

// No target: the memory a preview of the whole list holds (its rows and its page model), and
// the process's peak after showing and painting its first and last pages.
void BM_PreviewMemory(benchmark::State& state) {
    BenchDatabase database;
    double growth = 0;
    for (auto _ : state) {
        const double before = resident_mb();
        ReportEngine engine;
        auto preview = std::make_unique<ReportPreview>();
        preview->show_report(prepare_list(engine));
        preview->grab();
        preview->go_to_page(preview->page_count());
        preview->grab();
        growth = resident_mb() - before;
        preview.reset();
    }
    state.counters["rss_growth_MB"] = growth;
    state.counters["peak_rss_MB"] = peak_mb();
}
BENCHMARK(BM_PreviewMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

QUORVA_BENCHMARK_MAIN(QApplication)
