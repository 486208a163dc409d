// Renders the main window as it stands after login, the Function Points window maximised inside
// it on a sample project, into a PNG file.
// Run it on a (virtual) X display: scripts/screenshots.sh does.
#include "app/main_window.h"
#include "app/window_wiring.h"
#include "common/app_paths.h"
#include "common/clock.h"
#include "db/conclass.h"
#include "db/delivery.h"
#include "db/sql.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Runs the event loop for a fixed span, at most 20 ms per processEvents call, so that showing,
// layout, painting and timers can finish before the next step or the grab.
void settle(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

// Returns 2 on wrong usage, 1 when the database cannot be delivered or the PNG cannot be written,
// and 0 otherwise.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quorva_screenshot <output.png>\n");
        return 2;
    }

    // A fresh application folder with an organisation row, and a fixed clock, so that every
    // rendering shows the same.
    QTemporaryDir folder;
    // The folder must be set before delivery so that database_path resolves inside the temporary
    // folder. QTemporaryDir removes the folder when main returns.
    quorva::set_app_folder(folder.path());
    const quorva::DeliveryResult delivered = quorva::deliver_database(quorva::database_path());
    if (!delivered.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(delivered.error));
        return 1;
    }
    {
        // The braces end the ConClass before the clock is fixed and the windows are wired.
        quorva::ConClass con;
        if (con.conopen())
            quorva::insert_row(
                con.cn(), QStringLiteral("Tqmxv_CompanyDetails"),
                {{QStringLiteral("fqm_xv_companyname"), QStringLiteral("Northwind Software Ltd")},
                 {QStringLiteral("fqm_xv_address"),
                  QStringLiteral("12 Harbour Street\r\nPortsmouth\r\nPO1 2AB")}});
        quorva::insert_row(con.cn(), QStringLiteral("project"),
                           {{QStringLiteral("fqm_xv_project_id"), QStringLiteral("PAY-1")},
                            {QStringLiteral("fqm_xv_project_name"), QStringLiteral("Payroll")},
                            {QStringLiteral("fqm_et_est_tech"), QStringLiteral("Function Points")},
                            {QStringLiteral("fqm_xv_productivity"), 0.65}});
        quorva::insert_row(con.cn(), QStringLiteral("tqmxv_VAF"),
                           {{QStringLiteral("fqm_xv_projectid"), QStringLiteral("PAY-1")},
                            {QStringLiteral("fqm_xv_data_comm"), 3},
                            {QStringLiteral("fqm_xv_performance"), 2},
                            {QStringLiteral("fqm_xv_eue"), 4}});
        // Each entry becomes one tqmxv_component row for project PAY-1; the plain ASCII literals
        // are converted with fromLatin1.
        const struct {
            const char* module;
            const char* name;
            const char* type;
            const char* complexity;
            int ftrs;
            int dets;
        } components[] = {
            {"Employees", "Add employee", "External Input", "Average", 2, 9},
            {"Employees", "Payslip", "External Output", "High", 4, 22},
            {"Employees", "Find employee", "External Query", "Low", 1, 6},
            {"Employees", "Employee file", "Internal Logical File", "Average", 3, 25},
            {"Banking", "Bank transfer file", "External Interface File", "Low", 1, 12},
        };
        for (const auto& c : components)
            quorva::insert_row(
                con.cn(), QStringLiteral("tqmxv_component"),
                {{QStringLiteral("fqm_xv_projectid"), QStringLiteral("PAY-1")},
                 {QStringLiteral("fqm_xv_module"), QString::fromLatin1(c.module)},
                 {QStringLiteral("fqm_xv_comp_desc"), QString::fromLatin1(c.name)},
                 {QStringLiteral("fqm_xv_comp_type"), QString::fromLatin1(c.type)},
                 {QStringLiteral("fqm_xv_comp_complexity"), QString::fromLatin1(c.complexity)},
                 {QStringLiteral("fqm_xv_ftrs"), c.ftrs},
                 {QStringLiteral("fqm_xv_dets"), c.dets}});
    }
    quorva::set_fixed_now(QDateTime(QDate(2025, 3, 14), QTime(9, 30)));

    quorva::Estimator estimator;
    quorva::wire_windows(estimator);
    estimator.show();
    // Gives the shown window time to be mapped and laid out before its size is compared with the
    // screen.
    settle(300);
    // Without a window manager nothing maximises the window: fill the screen ourselves.
    const QRect screen = estimator.screen()->availableGeometry();
    // Only resizes when the window does not already fill the available area, then waits 200 ms for
    // the new layout.
    if (estimator.size() != screen.size()) {
        estimator.setGeometry(screen);
        settle(200);
    }
    estimator.run(quorva::Command::OpenProject);
    // Waits 500 ms for the windows opened by the command to lay out and paint.
    settle(500);

    // grab renders the widget itself rather than reading the screen, and the result is written as
    // PNG to the path given on the command line.
    const QPixmap shot = estimator.grab();
    if (!shot.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
