// Renders the pictures of the user guide's report sections into a folder: the first page of each
// of the four reports, the Report Generation window and a report's preview window, all from a
// seeded sample database with a fixed date.
// Usage: quorva_report_pictures <folder>   (runs offscreen unless QT_QPA_PLATFORM says otherwise)
#include "common/clock.h"
#include "db/conclass.h"
#include "report_seed.h"
#include "reports/cost_report.h"
#include "reports/frm_report.h"
#include "reports/report_engine.h"
#include "reports/report_painter.h"
#include "reports/report_preview.h"
#include "reports/report_previews.h"
#include "reports/report_requests.h"
#include "support/test_app_folder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cstdio>

using namespace quorva;
using namespace report_seed;

namespace {

constexpr double kPixelsPerPoint = 1.5; // an A4 page of 893 x 1263 pixels

// The sample: an organisation, three projects, the function point summary and components of
// Payroll in three modules, and its saved costing.
void seed(TestAppFolder& folder) {
    seed_sample(folder);
    const QString id = QStringLiteral("P1");
    const QString input = QStringLiteral("External Input");
    add_component(folder, id, QStringLiteral("Employees"), input, QStringLiteral("Add employee"),
                  QStringLiteral("Average"), 2, 9);
    add_component(folder, id, QStringLiteral("Employees"), QStringLiteral("External Query"),
                  QStringLiteral("Find employee"), QStringLiteral("Low"), 1, 6);
    add_component(folder, id, QStringLiteral("Banking"), QStringLiteral("External Interface File"),
                  QStringLiteral("Bank transfer file"), QStringLiteral("Low"), 1, 12);
    add_component(folder, id, QStringLiteral("Banking"), QStringLiteral("External Output"),
                  QStringLiteral("Transfer list"), QStringLiteral("High"), 4, 21);
}

bool save(const QImage& image, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The first page of a report on A4 paper, white, at 1.5 pixels to a point.
bool render_first_page(ReportEngine& engine, const ReportRequest& request, const QDir& folder,
                       const QString& name) {
    const Result<PreparedReport> report = engine.prepare(request);
    if (!report) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(request.report), qPrintable(report.error));
        return false;
    }
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    const PageModel model = paginate(report.value, page_geometry(a4));
    const QSizeF paper = model.geometry.paper * kPixelsPerPoint;
    QImage image(paper.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paint_page(painter, model, 0, kPixelsPerPoint);
    painter.end();
    return save(image, folder, name);
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quorva_report_pictures <folder>\n");
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make the folder %s\n", argv[1]);
        return 1;
    }

    set_fixed_now(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    TestAppFolder database;
    seed(database);
    const QString org = QStringLiteral("Acme Software Ltd");
    const QString id = QStringLiteral("P1");
    const QString name = QStringLiteral("Payroll");

    ConClass con;
    if (!con.conopen())
        return 1;
    const Result<std::optional<CostReportSubject>> costing =
        CostReportStore(con).fill_report_costing(name);
    if (!costing || !costing.value) {
        std::fprintf(stderr, "cost report: %s\n", qPrintable(costing.error));
        return 1;
    }

    bool ok = true;
    {
        ReportEngine engine;
        ok &= render_first_page(engine, all_projects_request(org), folder,
                                QStringLiteral("report_all_projects.png"));
        ok &= render_first_page(engine, project_summary_request(id, name, org), folder,
                                QStringLiteral("report_summary.png"));
        ok &= render_first_page(engine, detailed_list_request(id, name, org), folder,
                                QStringLiteral("report_detailed.png"));
        ok &= render_first_page(engine, cost_report_request(*costing.value), folder,
                                QStringLiteral("report_cost.png"));
    }

    // The Report Generation window with a project's detailed list chosen, and that report's
    // preview.
    QWidget host;
    auto* previews = new ReportPreviews(&host);
    {
        Frm_Report window(*previews);
        window.resize(640, 300);
        window.cmb_projTech->setCurrentIndex(1);
        window.kind_changed();
        window.cmb_ProjIndividualName->setCurrentIndex(1);
        window.show();
        QApplication::processEvents();
        ok &= save(window.grab().toImage(), folder, QStringLiteral("report_window.png"));
        window.generate();
    }
    if (ReportPreview* preview = previews->preview(QStringLiteral("DataReport16"))) {
        preview->resize(900, 760);
        QApplication::processEvents();
        ok &= save(preview->grab().toImage(), folder, QStringLiteral("report_preview.png"));
    } else {
        std::fprintf(stderr, "the preview did not open\n");
        ok = false;
    }
    return ok ? 0 : 1;
}
