#pragma once

#include "scheduling/xlsx_cells.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// Test support of the spreadsheet export: template fixtures, a reader of an exported sheet of its
// own (Qt's XML parser, not the writer's scanner), and the hand-over of every exported workbook to
// the independent reader (openpyxl) that CTest runs afterwards.
namespace xlsx_test {

using quorva::XlsxCell;
using quorva::XlsxRow;

// A cell of a sheet as read back.
struct ReadCell {
    QString type;   // the "t" attribute ("" for a number)
    QString style;  // the "s" attribute, or empty
    QString raw;    // the text of <v>, or the inline string's text as written
    XlsxCell value; // the value a spreadsheet shows (shared strings resolved), empty if none
};

struct ReadSheet {
    QString error;     // why the sheet could not be read (not well-formed, rows out of order, ...)
    QString dimension; // the "ref" of <dimension>
    QMap<int, QMap<int, ReadCell>> rows;              // row -> column -> cell, every cell written
    QMap<int, QMap<QString, QString>> row_attributes; // row -> attributes of its <row>
    QByteArray xml;

    // The cells holding a value, by reference ("B12").
    QMap<QString, XlsxCell> values() const;
};

// Reads a sheet part of a workbook; shared strings from "xl/sharedStrings.xml" when present.
ReadSheet read_sheet(const QByteArray& workbook, const QString& sheet_part);

// Turns the "_xHHHH_" escapes of a cell text into their characters, as a spreadsheet does.
QString unescape_cell_text(const QString& text);

// "number 5", "text \"Kick off\"" or "empty".
QString describe_cell(const XlsxCell& cell);

// The reference of a cell ("F12").
QString cell_ref(int row, int column);

// What an exported workbook must hold, for both readers.
struct Expected {
    QString sheet_part = QStringLiteral("xl/worksheets/sheet1.xml");
    int sheet_index = 0;              // index of the sheet in the workbook's list
    QMap<QString, XlsxCell> cells;    // every cell holding a value
    QString freeze_panes;             // "A2", or empty when not checked
    QStringList bold;                 // cells whose font is bold
    QMap<QString, double> min_widths; // column letter -> least width
};

// The template's cells with the rows placed from first_row on, column A onward.
Expected expected_after_append(const QMap<QString, XlsxCell>& template_cells, int first_row,
                               const QList<XlsxRow>& rows);

// Compares the sheet's values with the expectation; empty when they agree, else what differs.
QString compare_values(const ReadSheet& sheet, const QMap<QString, XlsxCell>& expected);

// Hands a workbook and what it must hold to the independent reader (a no-op unless the test runs
// under CTest, which names the folder in QUORVA_EXPORT_CHECK_DIR).
void start_reader_folder(const QString& test_name);
void hand_to_reader(const QString& name, const QByteArray& workbook, const Expected& expected);

// Template fixtures.
struct FixtureOptions {
    bool shared_strings = false; // adds xl/sharedStrings.xml with the given strings
    QStringList strings;
    bool other_sheet_first = false; // a second sheet, listed second but stored first by name
};

// The name of the fixture's first sheet part.
QString fixture_sheet_part(const FixtureOptions& options);

// A workbook whose first sheet holds the given <sheetData> content (and what goes around it).
QByteArray fixture_workbook(const QByteArray& sheet_xml, const FixtureOptions& options = {});

// A worksheet with the main namespace around the given children.
QByteArray worksheet(const QByteArray& children);

// Rows shaped like the plan: text, number, date text, date text, number or text or empty, text.
QList<XlsxRow> plan_like_rows(int count);

} // namespace xlsx_test

// How QCOMPARE shows a cell.
char* toString(const quorva::XlsxCell& cell);
