// Build step: writes a freshly delivered database to the given path when no file is there.
#include "db/delivery.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (args.size() != 2) {
        err << "usage: quorva_makedb PATH\n";
        return 2;
    }
    const quorva::DeliveryResult result = quorva::deliver_database(args.at(1));
    if (!result.ok) {
        err << "quorva_makedb: " << result.error << '\n';
        return 1;
    }
    return 0;
}
