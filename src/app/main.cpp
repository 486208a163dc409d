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
#include <memory>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorva"));
    QApplication::setApplicationVersion(QString::fromLatin1(quorva::kVersion));
    quorva::MessageBoxes boxes;
    quorva::Messages::install(&boxes);
    quorva::FileDialogs dialogs;
    quorva::FileChooser::install(&dialogs);

    // A missing database is delivered afresh; an existing one is never touched, only checked.
    if (const auto problem = quorva::prepare_database_at_start(quorva::database_path()))
        quorva::Messages::current().warning(quorva::kAppTitle, *problem);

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
    const int code = QApplication::exec();
    estimator.reset();
    return code;
}
