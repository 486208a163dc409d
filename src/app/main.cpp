// Quorva: function point estimation for software projects.
#include "app/database_at_start.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "app/window_wiring.h"
#include "common/app_paths.h"
#include "common/file_dialogs.h"
#include "common/message_boxes.h"
#include "common/messages.h"
#include "common/version.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <memory>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorva"));
    QApplication::setApplicationVersion(QString::fromLatin1(quorva::kVersion));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quorva.Quorva"));
    quorva::MessageBoxes boxes;
    quorva::Messages::install(&boxes);
    quorva::FileDialogs dialogs;
    quorva::FileChooser::install(&dialogs);

    // QUORVA_SMOKE_TEST=1 checks an installation: the program starts as far as its splash, then
    // ends with status 0, or with status 1 and what went wrong on standard error.
    const bool smoke_test = qEnvironmentVariableIsSet("QUORVA_SMOKE_TEST");
    bool start_up_failed = false;
    const auto report = [smoke_test, &start_up_failed](const QString& problem) {
        start_up_failed = true;
        if (smoke_test)
            std::fprintf(stderr, "%s\n", qPrintable(problem));
        else
            quorva::Messages::current().warning(quorva::kAppTitle, problem);
    };

    // Installed, the user's data folder starts from the reference copies; beside the executable
    // nothing changes. A missing database is delivered afresh; an existing one is never touched,
    // only checked.
    if (const auto problem = quorva::prepare_app_folder(quorva::app_folders()))
        report(*problem);
    if (const auto problem = quorva::prepare_database_at_start(quorva::database_path()))
        report(*problem);
    if (smoke_test && start_up_failed)
        return 1;

    std::unique_ptr<quorva::Estimator> estimator;
    quorva::Startup startup;
    QObject::connect(&startup, &quorva::Startup::admitted, [&estimator] {
        estimator = std::make_unique<quorva::Estimator>();
        quorva::wire_windows(*estimator);
        estimator->showMaximized();
        estimator->run(quorva::Command::OpenProject);
    });
    QObject::connect(&startup, &quorva::Startup::cancelled, &app, &QCoreApplication::quit);
    startup.start();
    if (smoke_test)
        QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    const int code = QApplication::exec();
    estimator.reset();
    return code;
}
