// Build step: writes the delivered spreadsheet template to the given path when no file is there.
#include "scheduling/export_template.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (args.size() != 2) {
        err << "usage: quorva_maketemplate PATH\n";
        return 2;
    }
    const quorva::TemplateDelivery result = quorva::deliver_export_template(args.at(1));
    if (!result.ok) {
        err << "quorva_maketemplate: " << result.error << '\n';
        return 1;
    }
    return 0;
}
