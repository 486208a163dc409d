/*
 * Tests append_rows_to_workbook and append_rows_to_template against hand-built template workbooks.
 * Each case builds a package with fixture_workbook, appends plan_like_rows and reads the result
 * back with read_sheet. It then checks the first row used, every cell value, the dimension, styles
 * and row attributes, and that other parts are unchanged. Refused inputs must give the right
 * XlsxFailure, no workbook bytes and a message. Accepted workbooks also go to hand_to_reader for a
 * second reader. initTestCase must run first: it names the reader folder and sets a German default
 * locale, which cleanupTestCase resets.
 */
#include "scheduling/xlsx_writer.h"
#include "scheduling/xlsx_zip.h"
#include "tst_xlsx_support.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace quorva;
using namespace xlsx_test;

// Lets XlsxCell serve as a QTest data column in cellTextsAndNumbers_data.
Q_DECLARE_METATYPE(XlsxCell)

namespace {

// Row 1 with inline texts in A1 and B1, so the first free row is 2.
QByteArray heading_row() {
    return R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Activity</t></is></c>)"
           R"(<c r="B1" t="inlineStr"><is><t>Duration</t></is></c></row>)";
}

// Row n holds the text "Row n" in column A and the number n in column B, so both columns count as
// used; value_row(3) gives <row r="3"> with <v>3</v> in B3.
QByteArray value_row(int row) {
    const QByteArray r = QByteArray::number(row);
    return "<row r=\"" + r + "\"><c r=\"A" + r + "\" t=\"inlineStr\"><is><t>Row " + r +
           "</t></is></c><c r=\"B" + r + "\"><v>" + r + "</v></c></row>";
}

// Every part but the sheet, by name.
QMap<QString, QByteArray> other_parts(const QByteArray& workbook, const QString& sheet_part) {
    // A workbook that does not unzip gives an empty map.
    QMap<QString, QByteArray> parts;
    for (const auto& [name, bytes] :
         quorva::xlsx::unzip_parts(workbook).value_or(QList<quorva::xlsx::ZipPart>())) {
        // The sheet part is left out because appending rewrites it; comparing everything else
        // shows that no other part was touched.
        if (name != sheet_part)
            parts.insert(name, bytes);
    }
    return parts;
}

// Whether every cell of the sheet lies in its dimension.
QString dimension_problem(const ReadSheet& sheet) {
    // Accepts one reference or a range: "A1:F60" gives columns 1 to 6 and rows 1 to 60, and "A1"
    // gives the single cell. An empty or differently shaped dimension is reported as none.
    static const QRegularExpression area(QStringLiteral("^([A-Z]+)(\\d+)(?::([A-Z]+)(\\d+))?$"));
    const auto m = area.match(sheet.dimension);
    if (!m.hasMatch())
        return QStringLiteral("no dimension: \"%1\"").arg(sheet.dimension);
    // Same base-26 reading as column_number; the regular expression has already limited the
    // letters to A–Z.
    auto column = [](QStringView letters) {
        int c = 0;
        for (const QChar ch : letters)
            c = c * 26 + (ch.unicode() - u'A' + 1);
        return c;
    };
    const int c1 = column(m.capturedView(1));
    const int r1 = m.captured(2).toInt();
    const int c2 = m.capturedLength(3) ? column(m.capturedView(3)) : c1;
    const int r2 = m.capturedLength(4) ? m.captured(4).toInt() : r1;
    // Checks every cell read, style-only ones included, and reports the first one outside the
    // area; H10 lies outside "A1:F60" because column 8 exceeds 6.
    for (auto row = sheet.rows.cbegin(); row != sheet.rows.cend(); ++row) {
        for (auto cell = row->cbegin(); cell != row->cend(); ++cell) {
            if (row.key() < r1 || row.key() > r2 || cell.key() < c1 || cell.key() > c2)
                return QStringLiteral("%1 lies outside %2")
                    .arg(cell_ref(row.key(), cell.key()), sheet.dimension);
        }
    }
    return {};
}

} // namespace

// Each function ending in _data supplies the rows for the test function of the same name through
// QTest's data columns.
class TestXlsxWriter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void appendsBelowLastUsedRow_data();
    void appendsBelowLastUsedRow();
    void fillsStyledRowsKeepingTheirStyles();
    void refusesWhenRowsPassRow2100_data();
    void refusesWhenRowsPassRow2100();
    void refusesWhatIsNotAWorkbook_data();
    void refusesWhatIsNotAWorkbook();
    void reportsMissingTemplate();
    void cellTextsAndNumbers_data();
    void cellTextsAndNumbers();
};

// Names the reader folder before any test hands a workbook over.
void TestXlsxWriter::initTestCase() {
    start_reader_folder(QStringLiteral("tst_xlsx_writer"));
    // Numbers are written in one form whatever the locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

// Resets the default to the C locale so the German default does not outlive the test case.
void TestXlsxWriter::cleanupTestCase() {
    QLocale::setDefault(QLocale::c());
}

// Each case gives a template sheet, whether it uses shared strings, whether another sheet comes
// first by name, and the row where appending must start. That row follows the last row with
// content in columns A to F up to row 2100; empty values and style-only cells do not count.
void TestXlsxWriter::appendsBelowLastUsedRow_data() {
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<bool>("sharedStrings");
    QTest::addColumn<bool>("otherSheetFirst");
    QTest::addColumn<int>("firstRow");

    // A heading made only of shared-string indexes 0 to 5, matching the six strings set in
    // appendsBelowLastUsedRow.
    QTest::newRow("heading only, shared strings")
        << worksheet(R"(<dimension ref="A1:F1"/><sheetData><row r="1">)"
                     R"(<c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>)"
                     R"(<c r="C1" t="s"><v>2</v></c><c r="D1" t="s"><v>3</v></c>)"
                     R"(<c r="E1" t="s"><v>4</v></c><c r="F1" t="s"><v>5</v></c>)"
                     R"(</row></sheetData>)")
        << true << false << 2;
    QTest::newRow("three content rows")
        << worksheet(R"(<dimension ref="A1:B3"/><sheetData>)" + value_row(1) + value_row(2) +
                     value_row(3) + "</sheetData>")
        << false << false << 4;
    // Rows 3, 4 and 5 hold only styles, or a shared-string cell with no <v>, so appending starts
    // at 3 and fills them in place. Row 60 lies below the last new row, 56.
    QTest::newRow("rows below the content carry only styles")
        << worksheet(R"(<dimension ref="A1:F60"/><sheetData>)" + value_row(1) + value_row(2) +
                     R"(<row r="3" spans="1:2"><c r="A3" s="2"/><c r="B3" s="2"/></row>)"
                     R"(<row r="4"><c r="C4" s="3" t="s"/></row>)"
                     R"(<row r="5" s="3" customFormat="1" ht="20" customHeight="1"/>)"
                     R"(<row r="60" spans="6:6"><c r="F60" s="2"/></row></sheetData>)")
        << false << false << 3;
    // The values in H3 and H10 lie right of column F, so they leave the start after row 2.
    QTest::newRow("a value in column H")
        << worksheet(R"(<dimension ref="A1:H10"/><sheetData>)" + value_row(1) + value_row(2) +
                     R"(<row r="3"><c r="H3" t="inlineStr"><is><t>note</t></is></c></row>)"
                     R"(<row r="10"><c r="G10" s="2"/><c r="H10"><v>7</v></c></row>)"
                     "</sheetData>")
        << false << false << 3;
    // G1 alone leaves the sheet counted as empty, so appending starts at row 1, and the sheet has
    // no dimension until the writer adds one.
    QTest::newRow("only a value right of F")
        << worksheet(R"(<sheetData><row r="1"><c r="G1"><v>1</v></c></row></sheetData>)") << false
        << false << 1;
    QTest::newRow("a sheet that is not the first part by name")
        << worksheet(R"(<dimension ref="A1:B1"/><sheetData>)" + heading_row() + "</sheetData>")
        << false << true << 2;
    // No <dimension> and an empty <sheetData/>: the writer has to fill the cell table and add a
    // dimension for dimension_problem to pass.
    QTest::newRow("an empty cell table, no dimension")
        << worksheet(R"(<sheetViews><sheetView workbookViewId="0"/></sheetViews>)"
                     R"(<sheetData/><pageMargins left="0.7" right="0.7" top="0.75" )"
                     R"(bottom="0.75" header="0.3" footer="0.3"/>)")
        << false << false << 1;
    QTest::newRow("sheet properties, no dimension")
        << worksheet(R"(<sheetPr><tabColor rgb="FF00FF00"/></sheetPr><sheetData>)" + value_row(1) +
                     value_row(2) + "</sheetData>")
        << false << false << 3;
    // Every element carries the x: prefix instead of a default namespace. QXmlStreamReader::name()
    // gives local names, so the read-back still finds rows and cells.
    QTest::newRow("a namespace prefix on every element")
        << QByteArray(
               R"(<?xml version="1.0" encoding="UTF-8"?>)"
               R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
               R"(<x:dimension ref="A1"/><x:sheetData><x:row r="1"><x:c r="A1" t="inlineStr">)"
               R"(<x:is><x:t>Head</x:t></x:is></x:c></x:row><x:row r="2"><x:c r="A2" s="2"/>)"
               R"(</x:row></x:sheetData></x:worksheet>)")
        << false << false << 2;
    // Without r attributes, rows count 1, 2, 3 and cells count across from column A; only row 1
    // holds values.
    QTest::newRow("rows and cells without references")
        << worksheet(R"(<sheetData><row><c t="inlineStr"><is><t>a</t></is></c><c><v>1</v></c>)"
                     R"(</row><row><c s="2"/><c/><c s="3"/></row><row><c s="2"/></row>)"
                     R"(</sheetData>)")
        << false << false << 2;
    // C2 holds a formula with no cached <v>, yet appending starts at row 3, so such a cell counts
    // as used.
    QTest::newRow("a formula without a cached value")
        << worksheet("<sheetData>" + heading_row() +
                     R"(<row r="2"><c r="C2"><f>1+1</f></c></row></sheetData>)")
        << false << false << 3;
    // Rows 2101 and 3000 hold values but lie past row 2100, so appending starts after row 3. Their
    // cells must stay and still lie within the dimension.
    QTest::newRow("values below row 2100 do not count")
        << worksheet("<sheetData>" + value_row(1) + value_row(2) + value_row(3) + value_row(2101) +
                     value_row(3000) + "</sheetData>")
        << false << false << 4;
    // An empty <v>, empty or absent inline text and a number made of blanks all leave row 2
    // unused.
    QTest::newRow("empty values do not count")
        << worksheet("<sheetData>" + heading_row() +
                     R"(<row r="2"><c r="A2"><v></v></c><c r="B2" t="inlineStr"><is><t></t>)"
                     R"(</is></c><c r="C2" t="inlineStr"/><c r="D2"><v> </v></c></row>)"
                     "</sheetData>")
        << false << false << 2;
    // A UTF-8 byte order mark before the declaration, comments inside sheetData and a CDATA
    // section holding markup characters must all be read rather than refused.
    QTest::newRow("byte order mark, comments and CDATA")
        << QByteArray("\xEF\xBB\xBF") +
               worksheet(R"(<!-- made by hand --><sheetData><row r="1"><c r="A1" )"
                         R"(t="inlineStr"><is><t><![CDATA[<Head>]]></t></is></c></row>)"
                         R"(<!-- end of the heading --></sheetData>)")
        << false << false << 2;
}

void TestXlsxWriter::appendsBelowLastUsedRow() {
    QFETCH(QByteArray, sheet);
    QFETCH(bool, sharedStrings);
    QFETCH(bool, otherSheetFirst);
    QFETCH(int, firstRow);
    FixtureOptions options;
    options.shared_strings = sharedStrings;
    options.strings = {QStringLiteral("Activity"),    QStringLiteral("Duration"),
                       QStringLiteral("Start Date"),  QStringLiteral("End Date"),
                       QStringLiteral("Predecessor"), QStringLiteral("Resources")};
    options.other_sheet_first = otherSheetFirst;
    const QByteArray workbook = fixture_workbook(sheet, options);
    const QString part = fixture_sheet_part(options);
    // The template must read cleanly on its own, so that a later failure points at the appended
    // result.
    const ReadSheet before = read_sheet(workbook, part);
    QVERIFY2(before.error.isEmpty(), qPrintable(before.error));

    const QList<XlsxRow> rows = plan_like_rows(54);
    const XlsxResult result = append_rows_to_workbook(workbook, rows);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.first_row, firstRow);

    // The template's values are read before appending, so the expectation requires them to survive
    // beside the new rows.
    Expected expected = expected_after_append(before.values(), firstRow, rows);
    expected.sheet_part = part;
    const ReadSheet after = read_sheet(result.workbook, part);
    const QString differences = compare_values(after, expected.cells);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
    // The written dimension has to enclose every cell, including template cells left below the new
    // rows.
    const QString dimension = dimension_problem(after);
    QVERIFY2(dimension.isEmpty(), qPrintable(dimension));
    // Every other part, the other sheet and the shared strings included, is as it was.
    QCOMPARE(other_parts(result.workbook, part), other_parts(workbook, part));

    // The data tag names the files handed to the second reader.
    hand_to_reader(QString::fromLatin1(QTest::currentDataTag()), result.workbook, expected);
}

void TestXlsxWriter::fillsStyledRowsKeepingTheirStyles() {
    const QByteArray views = R"(<sheetViews><sheetView workbookViewId="0"><pane ySplit="1" )"
                             R"(topLeftCell="A2" activePane="bottomLeft" state="frozen"/>)"
                             R"(</sheetView></sheetViews>)";
    const QByteArray cols = R"(<cols><col min="1" max="1" width="40" customWidth="1"/>)"
                            R"(<col min="2" max="2" width="9" customWidth="1" style="4"/></cols>)";
    const QByteArray tail = R"(<mergeCells count="1"><mergeCell ref="G1:H1"/></mergeCells>)"
                            R"(<pageMargins left="0.5" right="0.5" top="1" bottom="1" )"
                            R"(header="0.3" footer="0.3"/>)";
    // A template with a frozen heading, fixed column widths with column B styled 4, a styled empty
    // row 2, a row 4 with row style 3 and height 20, a styled cell at F60 and content after
    // sheetData. Appending starts at row 2.
    const QByteArray sheet =
        worksheet(R"(<dimension ref="A1:F60"/>)" + views + cols + "<sheetData>" + value_row(1) +
                  R"(<row r="2" spans="1:2"><c r="A2" s="2"/><c r="B2" s="2"/></row>)"
                  R"(<row r="4" s="3" customFormat="1" ht="20" customHeight="1"/>)"
                  R"(<row r="60" spans="6:6"><c r="F60" s="2"/></row></sheetData>)" +
                  tail);
    const QByteArray workbook = fixture_workbook(sheet);
    const QList<XlsxRow> rows = plan_like_rows(54);
    const XlsxResult result = append_rows_to_workbook(workbook, rows);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.first_row, 2);
    const ReadSheet after = read_sheet(result.workbook, QStringLiteral("xl/worksheets/sheet1.xml"));
    QVERIFY2(after.error.isEmpty(), qPrintable(after.error));

    // A filled cell keeps the style of the empty cell it replaces, else takes its row's style,
    // else its column's.
    QCOMPARE(after.rows[2][1].style, QStringLiteral("2"));
    QCOMPARE(after.rows[2][2].style, QStringLiteral("2"));
    // C2 has no template cell, row 2 has no row style and column C has no column style, so C2
    // stays unstyled.
    QCOMPARE(after.rows[2][3].style, QString());
    // Row 3 does not exist in the template: A3 gets nothing because column A has no style, while
    // B3 takes column B's style 4.
    QCOMPARE(after.rows[3][1].style, QString());
    QCOMPARE(after.rows[3][2].style, QStringLiteral("4"));
    // Row 4's own style 3 reaches every cell in it, F4 included.
    QCOMPARE(after.rows[4][1].style, QStringLiteral("3"));
    QCOMPARE(after.rows[4][2].style, QStringLiteral("3"));
    QCOMPARE(after.rows[4][6].style, QStringLiteral("3"));
    // The filled rows keep their own attributes; a span hint that no longer holds goes.
    QCOMPARE(after.row_attributes[4].value(QStringLiteral("ht")), QStringLiteral("20"));
    QCOMPARE(after.row_attributes[4].value(QStringLiteral("customHeight")), QStringLiteral("1"));
    QVERIFY(!after.row_attributes[2].contains(QStringLiteral("spans")));
    // A row below the new ones is left as it was, and no row is written twice.
    QVERIFY(after.xml.contains(R"(<row r="60" spans="6:6"><c r="F60" s="2"/></row>)"));
    QCOMPARE(after.rows.size(), 56); // rows 1 to 55 and row 60
    // The template's A1:F60 already covers rows 2 to 55 in columns A to F, so the dimension stays
    // as written.
    QCOMPARE(after.dimension, QStringLiteral("A1:F60"));
    // The frozen heading, the widths, the merged cells and the margins are untouched.
    QVERIFY(after.xml.contains(views));
    QVERIFY(after.xml.contains(cols));
    QVERIFY(after.xml.contains(tail));

    // The expectation starts from the template as read before appending. The frozen pane and the
    // widths go only into what is handed to the second reader.
    Expected expected = expected_after_append(
        read_sheet(workbook, QStringLiteral("xl/worksheets/sheet1.xml")).values(), 2, rows);
    expected.freeze_panes = QStringLiteral("A2");
    expected.min_widths = {{QStringLiteral("A"), 40}};
    const QString differences = compare_values(after, expected.cells);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
    hand_to_reader(QStringLiteral("styled_rows"), result.workbook, expected);
}

// The range ends at row 2100, so rows fit only when lastUsedRow + count ≤ 2100: 2046 + 54 = 2100
// fits, and 2047 + 54 = 2101 does not.
void TestXlsxWriter::refusesWhenRowsPassRow2100_data() {
    QTest::addColumn<int>("lastUsedRow");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("fits");
    QTest::newRow("54 rows end on row 2100") << 2046 << 54 << true;
    QTest::newRow("54 rows would end on row 2101") << 2047 << 54 << false;
    QTest::newRow("a full range") << 2100 << 1 << false;
    QTest::newRow("2100 rows in an empty sheet") << 0 << 2100 << true;
    QTest::newRow("2101 rows in an empty sheet") << 0 << 2101 << false;
}

void TestXlsxWriter::refusesWhenRowsPassRow2100() {
    QFETCH(int, lastUsedRow);
    QFETCH(int, count);
    QFETCH(bool, fits);
    // Only the last used row holds a value; with 0 the sheet data is empty.
    const QByteArray workbook = fixture_workbook(
        worksheet("<sheetData>" + (lastUsedRow > 0 ? value_row(lastUsedRow) : QByteArray()) +
                  "</sheetData>"));
    const QList<XlsxRow> rows = plan_like_rows(count);
    const XlsxResult result = append_rows_to_workbook(workbook, rows);
    QCOMPARE(result.ok, fits);
    if (fits) {
        const QString part = QStringLiteral("xl/worksheets/sheet1.xml");
        const ReadSheet after = read_sheet(result.workbook, part);
        // In both fitting cases the new rows end exactly at row 2100.
        QCOMPARE(after.rows.lastKey(), 2100);
        const Expected expected =
            expected_after_append(read_sheet(workbook, part).values(), lastUsedRow + 1, rows);
        const QString differences = compare_values(after, expected.cells);
        QVERIFY2(differences.isEmpty(), qPrintable(differences));
        hand_to_reader(QStringLiteral("room_") + QString::fromLatin1(QTest::currentDataTag()),
                       result.workbook, expected);
        return;
    }
    // A refusal reports NoRoom, returns no workbook and names the limit in its message.
    QCOMPARE(result.failure, XlsxFailure::NoRoom);
    QVERIFY(result.workbook.isEmpty());
    QVERIFY2(result.error.contains(QStringLiteral("2100")), qPrintable(result.error));
}

// Each case is a broken or foreign input that must be refused as not a workbook.
void TestXlsxWriter::refusesWhatIsNotAWorkbook_data() {
    QTest::addColumn<QByteArray>("workbook");
    const QByteArray heading = worksheet("<sheetData>" + heading_row() + "</sheetData>");
    const QByteArray good = fixture_workbook(heading);
    // Rebuilds the good package without one part; the dereferences rely on the good workbook
    // unzipping and zipping again.
    auto without = [&](const QString& dropped) {
        QList<quorva::xlsx::ZipPart> parts = *quorva::xlsx::unzip_parts(good);
        parts.removeIf([&](const quorva::xlsx::ZipPart& p) { return p.first == dropped; });
        return *quorva::xlsx::zip_parts(parts);
    };
    // Rebuilds the good package with one part's content swapped; a name that is not present leaves
    // the package as it was.
    auto replacing = [&](const QString& name, const QByteArray& content) {
        QList<quorva::xlsx::ZipPart> parts = *quorva::xlsx::unzip_parts(good);
        for (auto& part : parts) {
            if (part.first == name)
                part.second = content;
        }
        return *quorva::xlsx::zip_parts(parts);
    };
    const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
    const QString rels = QStringLiteral("xl/_rels/workbook.xml.rels");

    QTest::newRow("an empty file") << QByteArray();
    QTest::newRow("a text file") << QByteArray("Activity;Duration\nKick off;1\n");
    // Keeps only the first half of the bytes, so the ZIP's central directory, which sits at the
    // end, is lost.
    QTest::newRow("a cut-off workbook") << good.left(good.size() / 2);
    QTest::newRow("no package relationships") << without(QStringLiteral("_rels/.rels"));
    QTest::newRow("no workbook part") << without(QStringLiteral("xl/workbook.xml"));
    QTest::newRow("no workbook relationships") << without(rels);
    QTest::newRow("no sheet part") << without(sheet);
    QTest::newRow("a workbook without sheets") << replacing(
        QStringLiteral("xl/workbook.xml"),
        R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        R"(<sheets/></workbook>)");
    // rId7, the relationship the workbook names for its first sheet, now has the chart-sheet type,
    // and the styles relationship is gone as well.
    QTest::newRow("the first sheet is a chart sheet") << replacing(
        rels,
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/chartsheet" Target="worksheets/sheet1.xml"/>)"
        R"(</Relationships>)");
    QTest::newRow("a sheet that is not well-formed")
        << replacing(sheet, worksheet(R"(<sheetData><row r="1"></sheetData>)"));
    QTest::newRow("an unclosed attribute")
        << replacing(sheet, worksheet(R"(<sheetData><row r="1></row></sheetData>)"));
    QTest::newRow("rows out of order") << replacing(
        sheet, worksheet("<sheetData>" + value_row(3) + value_row(2) + "</sheetData>"));
    // ZZZZ reads as column 475254, far past the sheet's columns.
    QTest::newRow("a cell outside the columns")
        << replacing(sheet, worksheet(R"(<sheetData><row r="1"><c r="ZZZZ1"><v>1</v></c>)"
                                      R"(</row></sheetData>)"));
    // A document type declaration with an entity must be refused even though the rest is a valid
    // empty sheet.
    QTest::newRow("a document type declaration") << replacing(
        sheet, R"(<?xml version="1.0"?><!DOCTYPE worksheet [<!ENTITY a "b">]>)"
               R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
               R"(<sheetData/></worksheet>)");
    QTest::newRow("a sheet without a cell table") << replacing(sheet, worksheet(""));
    QTest::newRow("another kind of sheet") << replacing(
        sheet,
        R"(<chartsheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"/>)");
    // The explicit length keeps the zero bytes that UTF-16 text contains, where a C-string
    // constructor would stop at the first one.
    QTest::newRow("a sheet in UTF-16") << replacing(sheet, QByteArray("\xFF\xFE<\0w\0", 6));
}

// Every case must give NotAWorkbook, no bytes and a message that starts with the fixed wording.
void TestXlsxWriter::refusesWhatIsNotAWorkbook() {
    QFETCH(QByteArray, workbook);
    const XlsxResult result = append_rows_to_workbook(workbook, plan_like_rows(54));
    QVERIFY(!result.ok);
    QCOMPARE(result.failure, XlsxFailure::NotAWorkbook);
    QVERIFY(result.workbook.isEmpty());
    QVERIFY2(
        result.error.startsWith(QStringLiteral("The spreadsheet template is not a workbook (")),
        qPrintable(result.error));
}

void TestXlsxWriter::reportsMissingTemplate() {
    QTemporaryDir folder;
    // A path inside a fresh temporary folder, so no file exists there yet.
    const QString missing = folder.filePath(QStringLiteral("Export.xlsx"));
    XlsxResult result = append_rows_to_template(missing, plan_like_rows(54));
    QCOMPARE(result.failure, XlsxFailure::TemplateMissing);
    QVERIFY2(result.error.contains(missing), qPrintable(result.error));
    // A folder of that name is no template either.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Export.xlsx")));
    result = append_rows_to_template(missing, plan_like_rows(54));
    QCOMPARE(result.failure, XlsxFailure::TemplateMissing);
}

// Each case gives a cell to write, the value a reader must then show, and a fragment the sheet XML
// must contain; an empty fragment skips that check.
void TestXlsxWriter::cellTextsAndNumbers_data() {
    QTest::addColumn<XlsxCell>("written");
    QTest::addColumn<XlsxCell>("shown");
    QTest::addColumn<QByteArray>("xml");

    auto text = [](const QString& s) { return XlsxCell(s); };
    QTest::newRow("markup characters") << text(QStringLiteral("R&D <core> \"quoted\" 'single'"))
                                       << text(QStringLiteral("R&D <core> \"quoted\" 'single'"))
                                       << QByteArray("R&amp;D &lt;core&gt; \"quoted\" 'single'");
    // Characters that XML 1.0 cannot carry are dropped, U+0000 included.
    QTest::newRow("control characters removed")
        << text(QStringLiteral("Kick\u0001 off\u001F\u0000")) << text(QStringLiteral("Kick off"))
        << QByteArray("<t>Kick off</t>");
    QTest::newRow("only control characters give an empty cell")
        << text(QStringLiteral("\u0002\u0003")) << XlsxCell() << QByteArray();
    // Leading and trailing blanks survive reading only inside xml:space="preserve".
    QTest::newRow("blanks around kept")
        << text(QStringLiteral("  Design ")) << text(QStringLiteral("  Design "))
        << QByteArray(R"(<t xml:space="preserve">  Design </t>)");
    // The carriage return is written as &#13; because XML parsers turn a literal CR LF into a
    // single LF.
    QTest::newRow("line breaks and tabs kept")
        << text(QStringLiteral("one\ntwo\r\nthree\tfour"))
        << text(QStringLiteral("one\ntwo\r\nthree\tfour")) << QByteArray("two&#13;\nthree");
    // Text that looks like an _xHHHH_ escape has its underscore written as _x005F_, so a reader
    // shows the text literally.
    QTest::newRow("escape-like text kept literal") << text(QStringLiteral("_x0041_ and _x00e9_"))
                                                   << text(QStringLiteral("_x0041_ and _x00e9_"))
                                                   << QByteArray("_x005F_x0041_ and _x005F_x00e9_");
    QTest::newRow("letters beyond ASCII")
        << text(QStringLiteral("Résumé ✓ 😀")) << text(QStringLiteral("Résumé ✓ 😀"))
        << QString::fromUtf8("Résumé ✓ 😀").toUtf8();
    // Lone surrogates and the non-characters U+FFFE and U+FFFF are removed, leaving the letters
    // between them.
    QTest::newRow("broken surrogates and non-characters removed")
        << text(QString::fromUtf16(u"a"
                                   u"\xD800"
                                   u"b"
                                   u"\xDC00"
                                   u"c"
                                   u"\xFFFE"
                                   u"d"
                                   u"\xFFFF"))
        << text(QStringLiteral("abcd")) << QByteArray("<t>abcd</t>");
    // The text is cut to 32767 characters; no fragment is checked for such a long text.
    QTest::newRow("a text longer than a cell holds is cut")
        << text(QString(40000, u'x')) << text(QString(32767, u'x')) << QByteArray();
    QTest::newRow("a whole number") << XlsxCell(5.0) << XlsxCell(5.0) << QByteArray("<v>5</v>");
    // The German default locale is still set here, yet the writer must use a dot.
    QTest::newRow("a fraction, German locale")
        << XlsxCell(2.5) << XlsxCell(2.5) << QByteArray("<v>2.5</v>");
    // 1e20 must be written out in full digits, with no exponent.
    QTest::newRow("a large number")
        << XlsxCell(1e20) << XlsxCell(1e20) << QByteArray("<v>100000000000000000000</v>");
    QTest::newRow("a small negative number")
        << XlsxCell(-0.000001) << XlsxCell(-0.000001) << QByteArray("<v>-0.000001</v>");
    // 1/3 is rounded to fifteen significant digits, so the shown value is 0.333333333333333, not
    // the full double.
    QTest::newRow("fifteen significant digits") << XlsxCell(1.0 / 3) << XlsxCell(0.333333333333333)
                                                << QByteArray("<v>0.333333333333333</v>");
}

void TestXlsxWriter::cellTextsAndNumbers() {
    QFETCH(XlsxCell, written);
    QFETCH(XlsxCell, shown);
    QFETCH(QByteArray, xml);
    const QByteArray workbook =
        fixture_workbook(worksheet("<sheetData>" + heading_row() + "</sheetData>"));
    // A second cell, "after", shows that the first cell, even when it ends up empty, keeps its own
    // column.
    const QList<XlsxRow> rows{{written, XlsxCell(QStringLiteral("after"))}};
    const XlsxResult result = append_rows_to_workbook(workbook, rows);
    QVERIFY2(result.ok, qPrintable(result.error));
    const ReadSheet after = read_sheet(result.workbook, QStringLiteral("xl/worksheets/sheet1.xml"));
    QVERIFY2(after.error.isEmpty(), qPrintable(after.error));
    // value() returns a default ReadCell when column 1 is missing, and its empty value matches an
    // empty expected cell.
    QCOMPARE(after.rows[2].value(1).value, shown);
    QCOMPARE(after.rows[2].value(2).value, XlsxCell(QStringLiteral("after")));
    if (!xml.isEmpty())
        QVERIFY2(after.xml.contains(xml), after.xml.constData());

    // The expectation uses the shown value, not the written one.
    const Expected expected = expected_after_append(
        read_sheet(workbook, QStringLiteral("xl/worksheets/sheet1.xml")).values(), 2,
        {{shown, XlsxCell(QStringLiteral("after"))}});
    const QString differences = compare_values(after, expected.cells);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
    hand_to_reader(QStringLiteral("text_") + QString::fromLatin1(QTest::currentDataTag()),
                   result.workbook, expected);
}

// Runs the tests with a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TestXlsxWriter)
#include "tst_xlsx_writer.moc"
