#pragma once

#include "scheduling/xlsx_cells.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The spreadsheet writer: appends rows to the first sheet of a copy of a workbook template
// (Office Open XML), held in memory.
namespace quorva {

enum class XlsxFailure { None, TemplateMissing, NotAWorkbook, NoRoom };

struct XlsxResult {
    bool ok = false;
    XlsxFailure failure = XlsxFailure::None;
    QString error;       // the reason, a sentence for the user
    QByteArray workbook; // the new workbook
    int first_row = 0;   // the sheet row that received the first appended row
    explicit operator bool() const { return ok; }
};

// Appends the rows to the first sheet of the workbook (the first of its list of sheets, found
// through the package's relationships) below the last row of A1:F2100 that holds a value in the
// columns A to F. Every other part and everything else of the sheet stays as it was.
XlsxResult append_rows_to_workbook(const QByteArray& workbook, const QList<XlsxRow>& rows);

// The same over the template file; a missing or unreadable file is TemplateMissing.
XlsxResult append_rows_to_template(const QString& template_path, const QList<XlsxRow>& rows);

} // namespace quorva
