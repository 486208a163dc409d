#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The delivered spreadsheet template "Export.xlsx": one sheet with a bold heading row for the
// columns of the plan, widths that fit them and the heading kept in view. Its parts are XML kept
// with the program's sources and packed into a workbook when it is delivered.
namespace quorva {

struct TemplateDelivery {
    bool ok = false;
    bool created = false; // false when a file was already there
    QString error;
};

// The delivered template as a workbook, or nothing when its parts are missing.
std::optional<QByteArray> build_export_template();

// Writes the delivered template to the path when no file is there; an existing file (a user's own
// template) is never touched. Written to a temporary file beside the target and renamed into place,
// so a failure leaves no half-written file.
TemplateDelivery deliver_export_template(const QString& path);

} // namespace quorva
