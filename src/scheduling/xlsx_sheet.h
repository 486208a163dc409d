#pragma once

#include "scheduling/xlsx_cells.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// Appending rows to the XML of a worksheet, leaving every other byte of it as it was.
namespace quorva::xlsx {

enum class SheetFailure { None, Malformed, NoRoom };

struct SheetAppend {
    SheetFailure failure = SheetFailure::None;
    QString error;
    QByteArray xml;        // the new sheet
    int last_used_row = 0; // last row of 1 to 2100 holding a value in A to F (0 when none)
};

// Appends the rows below the last row of 1 to 2100 that holds a value (a number, a text, a
// formula) in the columns A to F; cells that carry only a style do not count. A row already in
// the sheet at an appended row's place (styles only, or values right of F) receives the new cells
// among its own; a new cell keeps the style of the empty cell it replaces, else takes the row's or
// the column's style. Texts go in as inline strings, numbers in the plain number form. The
// dimension grows to cover the new cells. Refused when the rows would end below row 2100.
SheetAppend append_rows_to_sheet(QByteArrayView sheet_xml, const QList<XlsxRow>& rows);

// The text a cell holds: characters XML cannot carry removed, cut to a cell's 32,767 characters,
// and "_xHHHH_" sequences kept literal (a spreadsheet reads them as escapes). UTF-8, not yet
// escaped for XML.
QByteArray cell_text(const QString& text);

} // namespace quorva::xlsx
