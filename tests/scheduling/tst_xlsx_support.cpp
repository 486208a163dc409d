/*
 * Builds small template workbooks, reads an exported sheet back with Qt's XML stream reader, and
 * reports how its values differ from what a test expects. fixture_workbook and worksheet assemble
 * the package parts and zip them. read_sheet unzips a workbook, resolves shared strings and walks
 * the sheet's rows and cells into a ReadSheet, keeping the first ordering or parse problem in its
 * error. expected_after_append and compare_values turn template cells plus appended rows into an
 * expectation and compare it with ReadSheet::values(). Once start_reader_folder has named a
 * folder, hand_to_reader writes each workbook and a JSON description of its expectation into it;
 * the folder path is shared static state, so start_reader_folder must run first.
 */
#include "tst_xlsx_support.h"

#include "scheduling/xlsx_zip.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace xlsx_test {

namespace {

// Reads column letters as a base-26 number with no zero digit: "AB" gives 1*26+2 = 28. Any
// character outside A–Z makes the whole result 0, which read_sheet then treats as a column that
// does not come after the previous one.
int column_number(QStringView letters) {
    int column = 0;
    for (const QChar c : letters) {
        if (c < u'A' || c > u'Z')
            return 0;
        column = column * 26 + (c.unicode() - u'A' + 1);
    }
    return column;
}

// Inverse of column_number. Subtracting one before the modulus and the division maps the digits
// 1–26 to A–Z: 26 gives "Z", and 28 gives remainder 1 ("B"), then 27/26 = 1 gives "A", so "AB".
// Zero or a negative column gives an empty string.
QString column_letters(int column) {
    QString name;
    while (column > 0) {
        name.prepend(QChar(u'A' + (column - 1) % 26));
        column = (column - 1) / 26;
    }
    return name;
}

// The strings of a shared string table, each the text of its runs (phonetic hints left out).
QStringList read_shared_strings(const QByteArray& xml) {
    QStringList strings;
    QXmlStreamReader reader(xml);
    // Text of the current <si>, built from every <t> outside phonetic runs, so the runs of rich
    // text are joined into one string.
    QString current;
    // Depth of open <rPh> elements; while it is above zero, <t> text belongs to a phonetic hint
    // and is skipped.
    int phonetic = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            // readElementText consumes a <t> up to its end tag, so that end element never reaches
            // the branch below.
            if (reader.name() == u"si")
                current.clear();
            else if (reader.name() == u"rPh")
                ++phonetic;
            else if (reader.name() == u"t" && phonetic == 0)
                current += reader.readElementText();
        } else if (reader.isEndElement()) {
            // Each closing <si> adds exactly one entry, even an empty one, so list positions match
            // the shared-string indexes that cells hold in <v>.
            if (reader.name() == u"si")
                strings << current;
            else if (reader.name() == u"rPh")
                --phonetic;
        }
    }
    return strings;
}

} // namespace

// Gives a readable form of a cell for failure messages. Numbers use 17 significant digits so two
// doubles that differ only in their last bits still print differently; 0.1, for example, shows as
// 0.10000000000000001.
QString describe_cell(const XlsxCell& cell) {
    if (const double* n = std::get_if<double>(&cell))
        return QStringLiteral("number %1").arg(*n, 0, 'g', 17);
    if (const QString* s = std::get_if<QString>(&cell))
        return QStringLiteral("text \"%1\"").arg(*s);
    return QStringLiteral("empty");
}

namespace {

// Folder shared by start_reader_folder and hand_to_reader; while it is empty, hand_to_reader
// writes nothing.
QString& reader_folder() {
    static QString folder;
    return folder;
}

// Style sheet of every fixture. The cellXfs entries 0 to 4 are plain, bold font, thin border,
// solid fill and the custom number format 164, and the fixture sheets refer to them through s="2",
// s="3" and s="4".
QByteArray styles_xml() {
    return QByteArrayLiteral(
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        R"(<numFmts count="1"><numFmt numFmtId="164" formatCode="0.000"/></numFmts>)"
        R"(<fonts count="2"><font><sz val="11"/><name val="Calibri"/></font>)"
        R"(<font><b/><sz val="11"/><name val="Calibri"/></font></fonts>)"
        R"(<fills count="3"><fill><patternFill patternType="none"/></fill>)"
        R"(<fill><patternFill patternType="gray125"/></fill>)"
        R"(<fill><patternFill patternType="solid"><fgColor rgb="FFFFFF00"/></patternFill></fill>)"
        R"(</fills><borders count="2"><border><left/><right/><top/><bottom/><diagonal/></border>)"
        R"(<border><left style="thin"/><right style="thin"/><top style="thin"/>)"
        R"(<bottom style="thin"/><diagonal/></border></borders>)"
        R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/>)"
        R"(</cellStyleXfs><cellXfs count="5">)"
        R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)"
        R"(<xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/>)"
        R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="1" xfId="0" applyBorder="1"/>)"
        R"(<xf numFmtId="0" fontId="0" fillId="2" borderId="0" xfId="0" applyFill="1"/>)"
        R"(<xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
        R"(</cellXfs><cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/>)"
        R"(</cellStyles></styleSheet>)");
}

} // namespace

// Both numbers are 1-based: row 3, column 28 gives "AB3".
QString cell_ref(int row, int column) {
    return column_letters(column) + QString::number(row);
}

// Scans for each _xHHHH_ match, copies the text between matches unchanged and replaces each match
// by the single UTF-16 code unit its four hex digits give. Text without a match comes back as it
// was.
QString unescape_cell_text(const QString& text) {
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype from = 0;
    auto it = escape.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(from, m.capturedStart() - from);
        out += QChar(static_cast<char16_t>(m.captured(1).toUShort(nullptr, 16)));
        from = m.capturedEnd();
    }
    // Appends whatever follows the last match, or the whole text when nothing matched.
    out += text.mid(from);
    return out;
}

// Flattens row and column numbers into references and skips cells whose value is empty, so
// style-only cells take no part in comparisons.
QMap<QString, XlsxCell> ReadSheet::values() const {
    QMap<QString, XlsxCell> values;
    for (auto row = rows.cbegin(); row != rows.cend(); ++row) {
        for (auto cell = row->cbegin(); cell != row->cend(); ++cell) {
            if (!std::holds_alternative<std::monostate>(cell->value))
                values.insert(cell_ref(row.key(), cell.key()), cell->value);
        }
    }
    return values;
}

ReadSheet read_sheet(const QByteArray& workbook, const QString& sheet_part) {
    ReadSheet sheet;
    // A workbook that does not unzip yields only the error, with no rows.
    const auto parts = quorva::xlsx::unzip_parts(workbook);
    if (!parts) {
        sheet.error = QStringLiteral("not a ZIP package");
        return sheet;
    }
    QStringList shared;
    bool found = false;
    // Every part is scanned, so the shared strings are found whether they are stored before or
    // after the sheet.
    for (const auto& [name, bytes] : *parts) {
        if (name == QLatin1String("xl/sharedStrings.xml"))
            shared = read_shared_strings(bytes);
        if (name == sheet_part) {
            sheet.xml = bytes;
            found = true;
        }
    }
    if (!found) {
        sheet.error = QStringLiteral("no part %1").arg(sheet_part);
        return sheet;
    }
    // Walk state: the current row and column both start at 0, so rows and cells without an r
    // attribute count up from 1.
    QXmlStreamReader reader(sheet.xml);
    int row = 0;
    int column = 0;
    ReadCell cell;
    bool in_cell = false;
    // Once error is set, the loop stops at its next check, so the message normally names the first
    // problem met.
    while (!reader.atEnd() && sheet.error.isEmpty()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QStringView name = reader.name();
            const QXmlStreamAttributes a = reader.attributes();
            if (name == u"dimension") {
                sheet.dimension = a.value(QLatin1String("ref")).toString();
            } else if (name == u"row") {
                // A row without r follows the previous one. Numbers must increase strictly, so a
                // repeated or smaller r is an error.
                const int r = a.hasAttribute(QLatin1String("r"))
                                  ? a.value(QLatin1String("r")).toInt()
                                  : row + 1;
                if (r <= row)
                    sheet.error = QStringLiteral("row %1 comes after row %2").arg(r).arg(row);
                row = r;
                column = 0;
                // Creates the row's entry even when it holds no cells, so a style-only row such as
                // <row r="5" s="3"/> still appears in rows.
                sheet.rows[row];
                // Attributes are keyed by qualified name, so a prefixed attribute keeps its
                // prefix.
                for (const QXmlStreamAttribute& attribute : a)
                    sheet.row_attributes[row].insert(attribute.qualifiedName().toString(),
                                                     attribute.value().toString());
            } else if (name == u"c") {
                // A cell without r takes the next column. With r, the reference must be capital
                // letters then digits, and the digits must equal the current row, as "C4" inside
                // row 4.
                int c = column + 1;
                if (a.hasAttribute(QLatin1String("r"))) {
                    static const QRegularExpression ref(QStringLiteral("^([A-Z]+)([0-9]+)$"));
                    const auto m = ref.match(a.value(QLatin1String("r")));
                    if (!m.hasMatch() || m.captured(2).toInt() != row)
                        sheet.error = QStringLiteral("cell %1 is not in row %2")
                                          .arg(a.value(QLatin1String("r")))
                                          .arg(row);
                    // A reference that did not match leaves an empty capture, which gives column 0
                    // and so also fails the ordering check below.
                    c = column_number(m.capturedView(1));
                }
                if (c <= column)
                    sheet.error = QStringLiteral("row %1: column %2 comes after column %3")
                                      .arg(row)
                                      .arg(c)
                                      .arg(column);
                column = c;
                // Reset for every cell so that no raw text, type or value carries over from the
                // previous cell.
                cell = ReadCell();
                cell.type = a.value(QLatin1String("t")).toString();
                cell.style = a.value(QLatin1String("s")).toString();
                in_cell = true;
            } else if (in_cell && name == u"v") {
                // <v> replaces the raw text, while each <t> of an inline string, including the
                // runs of rich text, is appended to it.
                cell.raw = reader.readElementText();
            } else if (in_cell && name == u"t") {
                cell.raw += reader.readElementText();
            }
        } else if (reader.isEndElement() && reader.name() == u"c") {
            in_cell = false;
            // A shared-string cell looks up its index; empty raw text or an index at or past the
            // table's size leaves the value empty instead of raising an error.
            if (cell.type == u"s") {
                const qsizetype index = cell.raw.toInt();
                if (!cell.raw.isEmpty() && index < shared.size())
                    cell.value = shared.at(index);
            } else if (cell.type == u"inlineStr" || cell.type == u"str") {
                if (!cell.raw.isEmpty())
                    cell.value = unescape_cell_text(cell.raw);
            } else if (!cell.raw.trimmed().isEmpty()) {
                bool ok = false;
                const double n = cell.raw.toDouble(&ok);
                if (!ok)
                    sheet.error = QStringLiteral("%1 is not a number: %2")
                                      .arg(cell_ref(row, column), cell.raw);
                cell.value = n;
            }
            // A second cell at the same reference is an error, but it still replaces the first
            // one.
            if (sheet.rows[row].contains(column))
                sheet.error = QStringLiteral("%1 twice").arg(cell_ref(row, column));
            sheet.rows[row].insert(column, cell);
        }
    }
    // Parse errors, including a document that ends early, replace any earlier message.
    if (reader.hasError())
        sheet.error = QStringLiteral("not well-formed: %1").arg(reader.errorString());
    return sheet;
}

// Starts from the template's cells and places row k at first_row + k, with its column index 0 in
// column A. With first_row 2, the third row's second value lands in B4. Empty values add nothing,
// and a placed value replaces a template cell at the same reference.
Expected expected_after_append(const QMap<QString, XlsxCell>& template_cells, int first_row,
                               const QList<XlsxRow>& rows) {
    Expected expected;
    expected.cells = template_cells;
    for (qsizetype k = 0; k < rows.size(); ++k) {
        for (int column = 0; column < quorva::kXlsxColumns; ++column) {
            const XlsxCell& value = rows.at(k).at(static_cast<std::size_t>(column));
            if (!std::holds_alternative<std::monostate>(value))
                expected.cells.insert(cell_ref(first_row + static_cast<int>(k), column + 1), value);
        }
    }
    return expected;
}

// Returns the reading error if there is one. Otherwise it lists each expected reference whose
// actual value differs, with a missing cell shown as empty, and then each actual value that was
// not expected.
QString compare_values(const ReadSheet& sheet, const QMap<QString, XlsxCell>& expected) {
    if (!sheet.error.isEmpty())
        return sheet.error;
    const QMap<QString, XlsxCell> actual = sheet.values();
    QStringList differences;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const XlsxCell found = actual.value(it.key());
        if (found != it.value())
            differences << QStringLiteral("%1: expected %2, found %3")
                               .arg(it.key(), describe_cell(it.value()), describe_cell(found));
    }
    for (auto it = actual.cbegin(); it != actual.cend(); ++it) {
        if (!expected.contains(it.key()))
            differences
                << QStringLiteral("%1: unexpected %2").arg(it.key(), describe_cell(it.value()));
    }
    // Keeps at most twelve lines and marks the rest with "...", so a wholesale mismatch stays
    // readable.
    if (differences.size() > 12)
        differences = differences.mid(0, 12) << QStringLiteral("...");
    return differences.join(u'\n');
}

// With QUORVA_EXPORT_CHECK_DIR unset or empty, the folder stays empty and every later
// hand_to_reader does nothing. Otherwise the test's own subfolder is removed and created again, so
// files from an earlier run are cleared out.
void start_reader_folder(const QString& test_name) {
    const QString root = qEnvironmentVariable("QUORVA_EXPORT_CHECK_DIR");
    if (root.isEmpty())
        return;
    reader_folder() = QDir(root).filePath(test_name);
    QDir(reader_folder()).removeRecursively();
    QDir().mkpath(reader_folder());
}

void hand_to_reader(const QString& name, const QByteArray& workbook, const Expected& expected) {
    if (reader_folder().isEmpty())
        return;
    // Replaces each run of characters other than letters, digits, _ and - by a single underscore.
    // "heading only, shared strings" becomes "heading_only_shared_strings", the base name of both
    // files.
    QString safe = name;
    safe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]+")), QStringLiteral("_"));
    QFile book(QDir(reader_folder()).filePath(safe + QStringLiteral(".xlsx")));
    // A file that cannot be opened is skipped without failing the test.
    if (book.open(QIODevice::WriteOnly))
        book.write(workbook);
    QJsonObject cells;
    // Only numbers and texts go into the JSON; empty cells are left out, as in values().
    for (auto it = expected.cells.cbegin(); it != expected.cells.cend(); ++it) {
        if (const double* n = std::get_if<double>(&it.value()))
            cells.insert(it.key(), *n);
        else if (const QString* s = std::get_if<QString>(&it.value()))
            cells.insert(it.key(), *s);
    }
    QJsonObject widths;
    for (auto it = expected.min_widths.cbegin(); it != expected.min_widths.cend(); ++it)
        widths.insert(it.key(), it.value());
    QJsonObject check{{QStringLiteral("workbook"), safe + QStringLiteral(".xlsx")},
                      {QStringLiteral("sheet_index"), expected.sheet_index},
                      {QStringLiteral("cells"), cells},
                      {QStringLiteral("bold"), QJsonArray::fromStringList(expected.bold)},
                      {QStringLiteral("min_widths"), widths}};
    // freeze_panes is written only when a test sets it.
    if (!expected.freeze_panes.isEmpty())
        check.insert(QStringLiteral("freeze_panes"), expected.freeze_panes);
    QFile json(QDir(reader_folder()).filePath(safe + QStringLiteral(".json")));
    if (json.open(QIODevice::WriteOnly))
        json.write(QJsonDocument(check).toJson());
}

// The fixture's own sheet is sheet2.xml when another sheet is stored as sheet1.xml; otherwise it
// is sheet1.xml.
QString fixture_sheet_part(const FixtureOptions& options) {
    return options.other_sheet_first ? QStringLiteral("xl/worksheets/sheet2.xml")
                                     : QStringLiteral("xl/worksheets/sheet1.xml");
}

// Prepends the XML declaration and opens <worksheet> with the main and relationship namespaces.
// The children are inserted byte for byte, so broken content stays broken.
QByteArray worksheet(const QByteArray& children) {
    return QByteArrayLiteral(
               R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
               "\n"
               R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
               R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)") +
           children + QByteArrayLiteral("</worksheet>");
}

// Assembles a minimal package: content types, package and workbook relationships, the workbook,
// styles, the sheet and, optionally, shared strings. The workbook always lists "Plan" first
// through rId7. With other_sheet_first, rId7 points to sheet2.xml and a sheet named "Other" in
// sheet1.xml is listed second, so the first sheet in workbook order is not the first by part name.
QByteArray fixture_workbook(const QByteArray& sheet_xml, const FixtureOptions& options) {
    const QByteArray first = options.other_sheet_first ? "sheet2.xml" : "sheet1.xml";
    QByteArray types =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/>)"
        R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
        R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)";
    const QByteArray sheet_type =
        R"(" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)";
    // The fixture sheet's override always comes first; sheet1.xml gets its own override only when
    // it holds the other sheet.
    types += R"(<Override PartName="/xl/worksheets/)" + first + sheet_type;
    if (options.other_sheet_first)
        types += R"(<Override PartName="/xl/worksheets/sheet1.xml)" + sheet_type;
    if (options.shared_strings)
        types +=
            R"(<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>)";
    types += "</Types>";

    const QByteArray root_rels =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
        R"(</Relationships>)";

    QByteArray workbook =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
        R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
        R"(<sheets><sheet name="Plan" sheetId="1" r:id="rId7"/>)";
    if (options.other_sheet_first)
        workbook += R"(<sheet name="Other" sheetId="2" r:id="rId2"/>)";
    workbook += "</sheets></workbook>";

    QByteArray rels =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)";
    if (options.other_sheet_first)
        rels +=
            R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet1.xml"/>)";
    // One layout points to its first sheet by a path from the package's root, the other by one
    // relative to the workbook.
    rels +=
        R"(<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target=")" +
        QByteArray(options.other_sheet_first ? "/xl/worksheets/" : "worksheets/") + first +
        R"("/>)";
    if (options.shared_strings)
        rels +=
            R"(<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)";
    rels += "</Relationships>";

    QList<quorva::xlsx::ZipPart> parts{{QStringLiteral("[Content_Types].xml"), types},
                                       {QStringLiteral("_rels/.rels"), root_rels},
                                       {QStringLiteral("xl/workbook.xml"), workbook},
                                       {QStringLiteral("xl/_rels/workbook.xml.rels"), rels},
                                       {QStringLiteral("xl/styles.xml"), styles_xml()}};
    if (options.other_sheet_first)
        parts.append({QStringLiteral("xl/worksheets/sheet1.xml"),
                      worksheet(R"(<sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>)"
                                R"(Other sheet</t></is></c></row></sheetData>)")});
    parts.append({QStringLiteral("xl/worksheets/") + QString::fromLatin1(first), sheet_xml});
    if (options.shared_strings) {
        QByteArray sst =
            R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
            R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";
        // Each string becomes one <si> in list order, so a cell holding index n refers to
        // options.strings[n].
        for (const QString& s : options.strings)
            sst += "<si><t>" + s.toUtf8() + "</t></si>";
        sst += "</sst>";
        parts.append({QStringLiteral("xl/sharedStrings.xml"), sst});
    }
    // A zip failure gives an empty byte array.
    return quorva::xlsx::zip_parts(parts).value_or(QByteArray());
}

// Builds count rows of six cells: a name, a duration, start and end dates as day/month/year text,
// a predecessor and a resource. Days cycle from 1 to 28, so k = 30 gives "03/03/2024". Durations
// are k % 7 plus 0.5 on odd k, so k = 3 gives 3.5.
QList<XlsxRow> plan_like_rows(int count) {
    QList<XlsxRow> rows;
    for (int k = 0; k < count; ++k) {
        const QString start = QStringLiteral("%1/03/2024").arg(k % 28 + 1, 2, 10, QLatin1Char('0'));
        const QString end = QStringLiteral("%1/04/2024").arg(k % 28 + 1, 2, 10, QLatin1Char('0'));
        // The predecessor is empty in the first row, the text "50, 53" in the last row and the
        // number k in the others. The last-row test comes first, so a single row gets the text.
        XlsxCell predecessor;
        if (k == count - 1)
            predecessor = QStringLiteral("50, 53");
        else if (k > 0)
            predecessor = double(k);
        // The resource cell is empty in the first and last rows, which gives rows with empty cells
        // at both ends.
        const bool edge = k == 0 || k == count - 1;
        rows.append({QStringLiteral("Activity %1").arg(k + 1), double(k % 7) + (k % 2) * 0.5, start,
                     end, predecessor,
                     edge ? XlsxCell() : XlsxCell(QStringLiteral("Analysts - 3"))});
    }
    return rows;
}

} // namespace xlsx_test

// QTest calls this overload to print XlsxCell values when a QCOMPARE fails and frees the result
// with delete[], so the text is copied with qstrdup.
char* toString(const quorva::XlsxCell& cell) {
    return qstrdup(xlsx_test::describe_cell(cell).toUtf8().constData());
}
