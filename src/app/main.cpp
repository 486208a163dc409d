// Quorva: function point estimation for software projects.
#include "app/estimator.h"
#include "app/startup.h"
#include "common/app_paths.h"
#include "common/message_boxes.h"
#include "common/messages.h"
#include "common/version.h"
#include "db/delivery.h"

#include <QApplication>
#include <memory>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorva"));
    QApplication::setApplicationVersion(QString::fromLatin1(quorva::kVersion));
    quorva::MessageBoxes boxes;
    quorva::Messages::install(&boxes);

    // A missing database is delivered afresh; an existing one is never touched.
    const quorva::DeliveryResult delivered = quorva::deliver_database(quorva::database_path());
    if (!delivered.ok)
        quorva::Messages::current().warning(quorva::kAppTitle, delivered.error);

    std::unique_ptr<quorva::Estimator> estimator;
    quorva::Startup startup;
    QObject::connect(&startup, &quorva::Startup::admitted, [&estimator] {
        estimator = std::make_unique<quorva::Estimator>();
        estimator->showMaximized();
        estimator->run(quorva::Command::OpenProject);
    });
    QObject::connect(&startup, &quorva::Startup::cancelled, &app, &QCoreApplication::quit);
    startup.start();
    const int code = QApplication::exec();
    estimator.reset();
    return code;
}
