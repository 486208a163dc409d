// Quorva: function point estimation for software projects.
#include "common/app_paths.h"
#include "common/message_boxes.h"
#include "common/messages.h"
#include "db/delivery.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorva"));
    quorva::MessageBoxes boxes;
    quorva::Messages::install(&boxes);

    const quorva::DeliveryResult delivered = quorva::deliver_database(quorva::database_path());
    if (!delivered.ok)
        quorva::Messages::current().warning(quorva::kAppTitle, delivered.error);

    QMainWindow frame;
    frame.setWindowTitle(quorva::kAppTitle);
    frame.showMaximized();
    return QApplication::exec();
}
