/*
 * Appends rows of up to six cells to a worksheet's XML by splicing text into the original bytes
 * rather than rebuilding the document. scan_sheet walks the XML once with XmlScanner and records
 * in a SheetMap the byte offsets of the worksheet, dimension, column styles, cell table, rows and
 * cells. append_rows_to_sheet then finds the last row up to 2100 holding a value in columns A to
 * F, places the new rows after it, and gathers Edits: cells merged into rows already present,
 * whole new rows, missing row and cell numbers, and an updated dimension. The edits are sorted by
 * offset and applied in one pass over the input.
 */
#include "scheduling/xlsx_sheet.h"

#include "common/numbers.h"
#include "scheduling/xlsx_xml.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace quorva::xlsx {

namespace {

// Highest row and column a reference may carry and the most UTF-16 units a cell's text keeps;
// beyond them a reference is unreadable and text is cut.
constexpr int kMaxRow = 1048576;
constexpr int kMaxColumn = 16384;
constexpr qsizetype kMaxCellText = 32767;

// A cell's place in the sheet: begin..end covers its start tag and grows to its end tag once that
// is seen; name_end is just after the tag name, where an r attribute can be inserted.
struct CellInfo {
    int column = 0;
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype name_end = 0;
    bool has_r = false;
    QByteArrayView style;
    // Set for a formula, a non-blank <v> or any inline text; such a cell marks its row as used.
    bool has_value = false;
};

struct RowInfo {
    // The row number, from r or counted on from the previous row.
    int index = 0;
    QByteArrayView name;
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype name_end = 0;
    qsizetype close_begin = 0;    // the start tag's "/>" or ">"
    qsizetype end_tag_begin = -1; // the "</row>"
    bool self_closing = false;
    bool has_r = false;
    qsizetype spans_begin = -1; // the "spans" attribute with its blank, when there is one
    qsizetype spans_end = -1;
    QByteArrayView style; // the row's own style, when it is a custom format
    // Only kept for rows up to kXlsxLastRow, the only rows new cells can be merged into.
    QList<CellInfo> cells;
};

// A <col> range min..max with its style; only ranges with all three attributes readable are kept.
struct ColumnStyle {
    int min = 0;
    int max = 0;
    QByteArrayView style;
};

// A rectangle of cells, empty while min_row is 0.
struct Area {
    int min_row = 0, max_row = 0, min_col = 0, max_col = 0;

    // The first point sets all four bounds; min_row 0 can mark emptiness because rows start at 1.
    void add(int row, int col) {
        if (min_row == 0) {
            min_row = max_row = row;
            min_col = max_col = col;
            return;
        }
        min_row = std::min(min_row, row);
        max_row = std::max(max_row, row);
        min_col = std::min(min_col, col);
        max_col = std::max(max_col, col);
    }
    // Adding the other area's two corners is enough to cover its whole rectangle.
    void add(const Area& other) {
        if (other.min_row == 0)
            return;
        add(other.min_row, other.min_col);
        add(other.max_row, other.max_col);
    }
};

// Replaces the input bytes begin..end by text; begin equal to end is a pure insertion.
struct Edit {
    qsizetype begin;
    qsizetype end;
    QByteArray text;
};

// At most nine digits so the int cannot overflow; "0", "+5" and " 5" are all rejected.
std::optional<int> parse_positive(QByteArrayView text, int max) {
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > max)
        return std::nullopt;
    return value;
}

// "C12" gives column 3 and row 12; the row may be missing ("C").
struct Reference {
    int column = 0;
    int row = 0;
};

// Up to four letters, folded to upper case, read as bijective base 26: "C" is 3, "AA" 27, "XFD"
// 16384. A fifth letter is left for parse_positive, which rejects it; no letters at all leave
// column 0 and fail.
std::optional<Reference> parse_reference(QByteArrayView text) {
    Reference ref;
    qsizetype i = 0;
    while (i < text.size() && i < 4) {
        char c = text.at(i);
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z')
            break;
        ref.column = ref.column * 26 + (c - 'A' + 1);
        ++i;
    }
    if (ref.column < 1 || ref.column > kMaxColumn)
        return std::nullopt;
    if (i < text.size()) {
        const std::optional<int> row = parse_positive(text.sliced(i), kMaxRow);
        if (!row)
            return std::nullopt;
        ref.row = *row;
    }
    return ref;
}

// The area of a dimension such as "A1:F57" or "B2".
std::optional<Area> parse_area(QByteArrayView text) {
    // Both ends need a row, so a column range such as "A:F" fails; add orders the corners, so
    // "F57:A1" gives the same area as "A1:F57".
    const qsizetype colon = text.indexOf(':');
    const auto first = parse_reference(colon < 0 ? text : text.first(colon));
    const auto last = colon < 0 ? first : parse_reference(text.sliced(colon + 1));
    if (!first || !last || first->row == 0 || last->row == 0)
        return std::nullopt;
    Area area;
    area.add(first->row, first->column);
    area.add(last->row, last->column);
    return area;
}

// Appends "C12" for column 3 of row 12.
void append_reference(QByteArray& out, int row, int column) {
    // Letters are produced least significant first and then reversed: column 28 gives 'B' (27 %
    // 26), then column 27 / 26 = 1 gives 'A', written as "AB".
    char letters[4];
    int count = 0;
    for (; column > 0 && count < 4; column = (column - 1) / 26)
        letters[count++] = static_cast<char>('A' + (column - 1) % 26);
    while (count > 0)
        out.append(letters[--count]);
    char digits[12];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, row);
    (void)ec;
    out.append(digits, end - digits);
}

QByteArray reference(int row, int column) {
    QByteArray out;
    append_reference(out, row, column);
    return out;
}

// A one-cell area is written as "B2", not "B2:B2".
QByteArray area_text(const Area& area) {
    if (area.min_row == area.max_row && area.min_col == area.max_col)
        return reference(area.min_row, area.min_col);
    return reference(area.min_row, area.min_col) + ':' + reference(area.max_row, area.max_col);
}

// "x:row" gives "x:", an unprefixed name the empty prefix; new elements take the prefix of their
// parent so they land in the same namespace.
QByteArray prefix_of(QByteArrayView name) {
    const qsizetype colon = name.indexOf(':');
    return colon < 0 ? QByteArray() : name.first(colon + 1).toByteArray();
}

// A <v> holding only these characters counts as holding no value.
bool is_blank_text(QByteArrayView text) {
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return false;
    }
    return true;
}

// Text starting or ending with whitespace needs xml:space="preserve" on its <t> to keep it.
bool starts_or_ends_with_space(QByteArrayView text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    return !text.isEmpty() && (space(text.front()) || space(text.back()));
}

// Appends the XML of one new cell; nothing for an empty one. p is the namespace prefix with its
// colon.
void append_cell_xml(QByteArray& out, const QByteArray& p, int row, int column,
                     const XlsxCell& cell, QByteArrayView style) {
    // An empty cell, or text that cell_text reduces to nothing, appends nothing; callers notice
    // this by the output size staying the same.
    const double* number = std::get_if<double>(&cell);
    const QString* text = std::get_if<QString>(&cell);
    QByteArray content;
    if (text) {
        content = cell_text(*text);
        if (content.isEmpty())
            return;
    } else if (!number) {
        return;
    }
    out += '<';
    out += p;
    out += "c r=\"";
    append_reference(out, row, column);
    out += '"';
    // The style is the attribute's text as it stood in the scanned sheet; it is decoded and
    // escaped again as an attribute value before being copied.
    if (!style.isNull()) {
        out += " s=\"";
        out += escape_xml_text(decode_xml_text(style), true);
        out += '"';
    }
    if (number) {
        out += "><";
        out += p;
        out += "v>";
        out += format_number(*number).toLatin1();
        out += "</";
        out += p;
        out += "v></";
    } else {
        // Text is written as an inline string, so the shared-strings part of the workbook is left
        // as it is.
        out += " t=\"inlineStr\"><";
        out += p;
        out += "is><";
        out += p;
        out += 't';
        if (starts_or_ends_with_space(content))
            out += " xml:space=\"preserve\"";
        out += '>';
        out += escape_xml_text(content);
        out += "</";
        out += p;
        out += "t></";
        out += p;
        out += "is></";
    }
    out += p;
    out += "c>";
}

// What the scan of a sheet found.
struct SheetMap {
    QByteArray ws_prefix;
    qsizetype after_ws_start = -1; // just after the worksheet's start tag
    qsizetype after_sheet_pr = -1; // just after the sheetPr element
    bool has_dimension = false;
    qsizetype dim_name_end = 0;
    qsizetype dim_ref_begin = -1;
    qsizetype dim_ref_end = -1;
    QByteArrayView dim_ref;
    bool has_sheet_data = false;
    QByteArrayView sd_name;
    bool sd_self_closing = false;
    qsizetype sd_close_begin = 0;
    qsizetype sd_end = 0;
    qsizetype sd_end_tag_begin = -1;
    QList<ColumnStyle> columns;
    QList<RowInfo> rows;
    Area used; // every cell of the sheet
};

// Returns an error text, empty on success. Depth 1 is the worksheet, 2 its children, 3 col and
// row, 4 c, 5 the cell's f, v and is, and inline text sits deeper.
QString scan_sheet(QByteArrayView xml, SheetMap& map) {
    XmlScanner scanner(xml);
    bool in_cols = false;
    bool in_sheet_data = false;
    RowInfo* row = nullptr;
    CellInfo* cell = nullptr;
    bool in_v = false;
    bool in_is = false;
    // Rows and cells without r take the number after the previous one, and numbers must rise
    // strictly.
    int previous_row = 0;
    int previous_column = 0;
    while (scanner.next()) {
        const XmlToken& t = scanner.token();
        const int depth = scanner.depth();
        if (t.kind == XmlTokenKind::StartTag) {
            const bool main = is_main_namespace(t.ns);
            if (depth == 1) {
                if (!main || t.local_name != "worksheet")
                    return QStringLiteral("the first sheet is not a worksheet");
                map.ws_prefix = prefix_of(t.name);
                map.after_ws_start = t.end;
            } else if (depth == 2 && main) {
                if (t.local_name == "sheetPr") {
                    map.after_sheet_pr = t.end;
                } else if (t.local_name == "dimension" && !map.has_dimension) {
                    map.has_dimension = true;
                    map.dim_name_end = t.name_end;
                    if (const XmlAttribute* ref = t.find_attribute("ref")) {
                        map.dim_ref_begin = ref->value_begin;
                        map.dim_ref_end = ref->value_end;
                        map.dim_ref = ref->value;
                    }
                } else if (t.local_name == "cols") {
                    // A self-closing <cols/> has no children to read.
                    in_cols = !t.self_closing;
                } else if (t.local_name == "sheetData") {
                    if (map.has_sheet_data)
                        return QStringLiteral("the sheet has two cell tables");
                    map.has_sheet_data = true;
                    map.sd_name = t.name;
                    map.sd_self_closing = t.self_closing;
                    map.sd_close_begin = t.close_begin;
                    map.sd_end = t.end;
                    in_sheet_data = !t.self_closing;
                }
            } else if (depth == 3 && in_cols && main && t.local_name == "col") {
                const auto min = parse_positive(t.attribute("min"), kMaxColumn);
                const auto max = parse_positive(t.attribute("max"), kMaxColumn);
                const QByteArrayView style = t.attribute("style");
                if (min && max && !style.isNull())
                    map.columns.append({*min, *max, style});
            } else if (depth == 3 && in_sheet_data && main && t.local_name == "row") {
                RowInfo info;
                const QByteArrayView r = t.attribute("r");
                info.has_r = !r.isNull();
                // Without r the row is one past the previous, capped at kMaxRow + 1 so the check
                // below rejects it: after row 1048576 an unnumbered row gives 1048577 and an
                // error.
                const std::optional<int> index =
                    info.has_r ? parse_positive(r, kMaxRow)
                               : std::optional<int>(std::min(previous_row + 1, kMaxRow + 1));
                if (!index || *index > kMaxRow)
                    return QStringLiteral("a row number cannot be read");
                if (*index <= previous_row)
                    return QStringLiteral("the rows are not in ascending order");
                previous_row = info.index = *index;
                previous_column = 0;
                info.name = t.name;
                info.begin = t.begin;
                info.end = t.end;
                info.name_end = t.name_end;
                info.close_begin = t.close_begin;
                info.self_closing = t.self_closing;
                if (const XmlAttribute* spans = t.find_attribute("spans")) {
                    info.spans_begin = spans->begin;
                    info.spans_end = spans->end;
                }
                // A row's s attribute only styles its cells when customFormat is set.
                const QByteArrayView custom = t.attribute("customFormat");
                if (custom == "1" || custom == "true")
                    info.style = t.attribute("s");
                map.rows.append(info);
                // A self-closing row gets no open row, so no cells attach to it; the pointer is
                // cleared at the row's end tag, before the list grows again.
                row = t.self_closing ? nullptr : &map.rows.last();
            } else if (depth == 4 && row && main && t.local_name == "c") {
                CellInfo info;
                const QByteArrayView r = t.attribute("r");
                info.has_r = !r.isNull();
                if (info.has_r) {
                    const std::optional<Reference> ref = parse_reference(r);
                    if (!ref)
                        return QStringLiteral("a cell reference cannot be read");
                    info.column = ref->column;
                } else {
                    info.column = previous_column + 1;
                }
                // A cell numbered at or before the previous one is rejected: r="B3" after r="C3"
                // is an error.
                if (info.column <= previous_column || info.column > kMaxColumn)
                    return QStringLiteral("the cells of row %1 are not in ascending order")
                        .arg(row->index);
                previous_column = info.column;
                info.begin = t.begin;
                info.end = t.end;
                info.name_end = t.name_end;
                info.style = t.attribute("s");
                // Every cell is counted here, even past row 2100, so the rewritten dimension still
                // covers it.
                map.used.add(row->index, info.column);
                if (row->index <= kXlsxLastRow) {
                    row->cells.append(info);
                    cell = t.self_closing ? nullptr : &row->cells.last();
                }
            } else if (depth == 5 && cell && main) {
                // A formula counts as a value even without a cached <v>.
                if (t.local_name == "f")
                    cell->has_value = true;
                else if (t.local_name == "v")
                    in_v = !t.self_closing;
                else if (t.local_name == "is")
                    in_is = !t.self_closing;
            }
        } else if (t.kind == XmlTokenKind::EndTag) {
            if (depth == 2 && is_main_namespace(t.ns)) {
                if (t.local_name == "sheetPr") {
                    map.after_sheet_pr = t.end;
                } else if (t.local_name == "cols") {
                    in_cols = false;
                } else if (t.local_name == "sheetData" && in_sheet_data) {
                    map.sd_end_tag_begin = t.begin;
                    in_sheet_data = false;
                }
            } else if (depth == 3 && row && in_sheet_data) {
                row->end = t.end;
                row->end_tag_begin = t.begin;
                row = nullptr;
            } else if (depth == 4 && cell) {
                cell->end = t.end;
                cell = nullptr;
            } else if (depth == 5) {
                in_v = in_is = false;
            }
        } else if (cell && (t.kind == XmlTokenKind::Text || t.kind == XmlTokenKind::CData)) {
            // A value in <v>, or inline text in <is>.
            if ((in_v && depth == 5 && !is_blank_text(t.text)) ||
                (in_is && depth >= 6 && !t.text.isEmpty()))
                cell->has_value = true;
        }
    }
    if (scanner.failed())
        return scanner.error();
    if (!map.has_sheet_data)
        return QStringLiteral("the sheet has no cell table");
    return {};
}

// The style a new cell takes: the empty cell's it replaces, else the row's, else the column's.
QByteArrayView style_for(const RowInfo* row, const CellInfo* existing,
                         const QList<ColumnStyle>& columns, int column) {
    // A cell that already exists keeps its own style, and one without a style gets none, with no
    // fallback to the row or column.
    if (existing && !existing->style.isNull())
        return existing->style;
    if (existing)
        return {};
    if (row && !row->style.isNull())
        return row->style;
    // The first <col> range covering the column wins.
    for (const ColumnStyle& c : columns) {
        if (column >= c.min && column <= c.max)
            return c.style;
    }
    return {};
}

// The edits that merge the new cells into a row already in the sheet.
void merge_row(const RowInfo& row, const XlsxRow& values, const QList<ColumnStyle>& columns,
               QList<Edit>& edits, Area& written) {
    const QByteArray p = prefix_of(row.name);
    QByteArray closing_content; // for a row written as an empty-element tag
    qsizetype next = 0;
    QList<qsizetype> replaced;
    bool changed = false;
    // next walks the row's ascending cells in step with columns 1 to 6, so existing is the cell
    // already at this column, if any.
    for (int column = 1; column <= kXlsxColumns; ++column) {
        while (next < row.cells.size() && row.cells.at(next).column < column)
            ++next;
        const CellInfo* existing = next < row.cells.size() && row.cells.at(next).column == column
                                       ? &row.cells.at(next)
                                       : nullptr;
        QByteArray xml;
        append_cell_xml(xml, p, row.index, column, values.at(column - 1),
                        style_for(&row, existing, columns, column));
        // An empty value leaves any existing cell untouched. A replaced cell never held a value:
        // merged rows come after the last row with a value in columns A to F.
        if (xml.isEmpty())
            continue;
        changed = true;
        written.add(row.index, column);
        // A self-closing row has nowhere to insert, so its cells are gathered and the whole tag is
        // rewritten at the end.
        if (row.self_closing) {
            closing_content += xml;
        } else if (existing) {
            edits.append({existing->begin, existing->end, xml});
            replaced.append(next);
        } else {
            // A missing cell goes before the next existing cell with a higher column, else before
            // </row>, keeping columns ascending.
            const qsizetype at =
                next < row.cells.size() ? row.cells.at(next).begin : row.end_tag_begin;
            edits.append({at, at, xml});
        }
    }
    if (!changed)
        return;
    // The cells' span hint no longer holds; cells without a reference keep their place by one.
    if (row.spans_begin >= 0)
        edits.append({row.spans_begin, row.spans_end, {}});
    // A cell without r takes its column from the one before it, so a cell inserted ahead would
    // shift it: two unnumbered cells at A and B, with a new cell placed before the second, would
    // leave that one read as C without an explicit r="B…".
    for (qsizetype i = 0; i < row.cells.size(); ++i) {
        const CellInfo& c = row.cells.at(i);
        if (!c.has_r && !replaced.contains(i))
            edits.append({c.name_end, c.name_end, " r=\"" + reference(row.index, c.column) + '"'});
    }
    // The "/>" up to the tag's end becomes ">" followed by the gathered cells and a matching end
    // tag.
    if (row.self_closing)
        edits.append({row.close_begin, row.end,
                      '>' + closing_content + "</" + row.name.toByteArray() + '>'});
}

} // namespace

// Keeps only characters XML 1.0 allows: surrogate pairs stay whole, lone surrogates, control
// characters and U+FFFE and U+FFFF are dropped, and text stops at 32767 units.
QByteArray cell_text(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
                // A pair needs two units; when only one would fit, the text stops there rather
                // than splitting the pair.
                if (kept.size() + 2 > kMaxCellText)
                    break;
                kept.append(text.at(i));
                kept.append(text.at(i + 1));
                ++i;
            }
            continue;
        }
        const bool allowed = c == 0x09 || c == 0x0A || c == 0x0D || (c >= 0x20 && c <= 0xD7FF) ||
                             (c >= 0xE000 && c <= 0xFFFD);
        if (!allowed)
            continue;
        if (kept.size() + 1 > kMaxCellText)
            break;
        kept.append(QChar(c));
    }
    QByteArray utf8 = kept.toUtf8();
    // "_x0041_" would be read as "A": its underscore is written as the escape "_x005F_".
    for (qsizetype i = 0; i + 7 <= utf8.size(); ++i) {
        if (utf8.at(i) != '_' || utf8.at(i + 1) != 'x' || utf8.at(i + 6) != '_')
            continue;
        bool hex = true;
        for (qsizetype k = i + 2; k < i + 6; ++k)
            hex = hex && std::isxdigit(static_cast<unsigned char>(utf8.at(k)));
        if (hex) {
            utf8.replace(i, 1, "_x005F_");
            i += 6;
        }
    }
    return utf8;
}

SheetAppend append_rows_to_sheet(QByteArrayView sheet_xml, const QList<XlsxRow>& rows) {
    SheetAppend result;
    SheetMap map;
    if (const QString error = scan_sheet(sheet_xml, map); !error.isEmpty()) {
        result.failure = SheetFailure::Malformed;
        result.error = error;
        return result;
    }
    // Rows are ascending, so the last row up to 2100 with a valued cell in A to F is the one left
    // here; cells beyond F or without a value do not count.
    for (const RowInfo& row : map.rows) {
        if (row.index > kXlsxLastRow)
            break;
        for (const CellInfo& cell : row.cells) {
            if (cell.column <= kXlsxColumns && cell.has_value) {
                result.last_used_row = row.index;
                break;
            }
        }
    }
    const int first = result.last_used_row + 1;
    // Written as a subtraction so nothing overflows: with rows used down to 2050, at most 50 rows
    // fit, into 2051 to 2100.
    if (rows.size() > kXlsxLastRow - result.last_used_row) {
        result.failure = SheetFailure::NoRoom;
        result.error = QStringLiteral("the first sheet is used down to row %1, and %2 rows must "
                                      "end by row %3")
                           .arg(result.last_used_row)
                           .arg(rows.size())
                           .arg(kXlsxLastRow);
        return result;
    }

    QList<Edit> edits;
    Area written;
    // Every unnumbered row gets its number written, since a row inserted ahead of it would change
    // the number it is read with.
    for (const RowInfo& row : map.rows) {
        if (!row.has_r)
            edits.append(
                {row.name_end, row.name_end, " r=\"" + QByteArray::number(row.index) + '"'});
    }
    const QByteArray p = prefix_of(map.sd_name);
    QByteArray self_closing_rows; // the rows of an empty cell table written as "<sheetData/>"
    qsizetype next = 0;
    for (qsizetype k = 0; k < rows.size(); ++k) {
        const int index = first + static_cast<int>(k);
        // next walks the sheet's rows in step with the new row numbers, so a row already present
        // with this number is merged instead of duplicated.
        while (next < map.rows.size() && map.rows.at(next).index < index)
            ++next;
        if (next < map.rows.size() && map.rows.at(next).index == index) {
            merge_row(map.rows.at(next), rows.at(k), map.columns, edits, written);
            ++next;
            continue;
        }
        QByteArray xml = '<' + p + "row r=\"" + QByteArray::number(index) + "\">";
        const qsizetype empty_size = xml.size();
        for (int column = 1; column <= kXlsxColumns; ++column) {
            const qsizetype before = xml.size();
            append_cell_xml(xml, p, index, column, rows.at(k).at(column - 1),
                            style_for(nullptr, nullptr, map.columns, column));
            if (xml.size() != before)
                written.add(index, column);
        }
        // A row whose cells are all empty is not written at all.
        if (xml.size() == empty_size)
            continue;
        xml += "</" + p + "row>";
        // An empty "<sheetData/>" has no end tag to insert before; its rows are gathered and the
        // tag rewritten below.
        if (map.sd_self_closing) {
            self_closing_rows += xml;
        } else {
            // The row goes before the first existing row with a higher number, else before
            // </sheetData>, keeping rows ascending.
            const qsizetype at =
                next < map.rows.size() ? map.rows.at(next).begin : map.sd_end_tag_begin;
            edits.append({at, at, xml});
        }
    }
    if (map.sd_self_closing && !self_closing_rows.isEmpty())
        edits.append({map.sd_close_begin, map.sd_end,
                      '>' + self_closing_rows + "</" + map.sd_name.toByteArray() + '>'});

    // The dimension changes only when a cell was written, and covers the new cells, every existing
    // cell and the old reference: "A1:H10" with new cells in A to F of rows 11 and 12 becomes
    // "A1:H12".
    if (written.min_row != 0) {
        Area dimension = written;
        dimension.add(map.used);
        if (const std::optional<Area> old = parse_area(map.dim_ref))
            dimension.add(*old);
        const QByteArray ref = area_text(dimension);
        // Replace the ref value, add a ref to a dimension lacking one, or add a dimension after
        // sheetPr, else right after the worksheet start tag.
        if (map.dim_ref_begin >= 0)
            edits.append({map.dim_ref_begin, map.dim_ref_end, ref});
        else if (map.has_dimension)
            edits.append({map.dim_name_end, map.dim_name_end, " ref=\"" + ref + '"'});
        else {
            const qsizetype at = map.after_sheet_pr >= 0 ? map.after_sheet_pr : map.after_ws_start;
            edits.append({at, at, '<' + map.ws_prefix + "dimension ref=\"" + ref + "\"/>"});
        }
    }

    // Insertions at one place keep the order they were made in, and come before a replacement
    // that starts there.
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
        if (a.begin != b.begin)
            return a.begin < b.begin;
        return (a.end == a.begin) && (b.end != b.begin);
    });
    // Reserve room for the input plus every inserted text, so the output is sized once.
    qsizetype extra = 0;
    for (const Edit& e : edits)
        extra += e.text.size();
    QByteArray out;
    out.reserve(sheet_xml.size() + extra);
    qsizetype cursor = 0;
    for (const Edit& e : edits) {
        // An edit starting before the end of the previous one means two recorded spans overlap;
        // the sheet is reported as malformed instead of being written.
        if (e.begin < cursor) {
            result.failure = SheetFailure::Malformed;
            result.error = QStringLiteral("the sheet's rows overlap");
            return result;
        }
        // Copies the untouched bytes before this edit, then its text, and resumes after the bytes
        // it replaces.
        out.append(sheet_xml.sliced(cursor, e.begin - cursor));
        out.append(e.text);
        cursor = e.end;
    }
    // The rest of the input after the last edit.
    out.append(sheet_xml.sliced(cursor));
    result.xml = std::move(out);
    return result;
}

} // namespace quorva::xlsx
