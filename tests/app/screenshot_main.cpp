// Renders the main window, with the organisation details open inside it, into a PNG file.
// Run it on a (virtual) X display: scripts/screenshots.sh does.
#include "app/estimator.h"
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

void settle(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quorva_screenshot <output.png>\n");
        return 2;
    }

    // A fresh application folder with an organisation row, and a fixed clock, so that every
    // rendering shows the same.
    QTemporaryDir folder;
    quorva::set_app_folder(folder.path());
    const quorva::DeliveryResult delivered = quorva::deliver_database(quorva::database_path());
    if (!delivered.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(delivered.error));
        return 1;
    }
    {
        quorva::ConClass con;
        if (con.conopen())
            quorva::insert_row(
                con.cn(), QStringLiteral("Tqmxv_CompanyDetails"),
                {{QStringLiteral("fqm_xv_companyname"), QStringLiteral("Northwind Software Ltd")},
                 {QStringLiteral("fqm_xv_address"),
                  QStringLiteral("12 Harbour Street\r\nPortsmouth\r\nPO1 2AB")}});
    }
    quorva::set_fixed_now(QDateTime(QDate(2025, 3, 14), QTime(9, 30)));

    quorva::Estimator estimator;
    estimator.show();
    settle(300);
    // Without a window manager nothing maximises the window: fill the screen ourselves.
    const QRect screen = estimator.screen()->availableGeometry();
    if (estimator.size() != screen.size()) {
        estimator.setGeometry(screen);
        settle(200);
    }
    estimator.run(quorva::Command::OrganisationDetails);
    settle(500);

    const QPixmap shot = estimator.grab();
    if (!shot.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
