/*
 * Writes a page model as plain text for comparing against golden files, and reports where two such
 * texts first differ. dump_page_model writes a report line and a paper line. Then, for each page,
 * it writes its bands in order, each followed by its placed items. The small helpers fix how
 * numbers, colours, fonts and quoted strings are written, so the same model always gives the same
 * text.
 */
#include "reports/page_dump.h"

#include <QStringList>

namespace quorva {

namespace {

// Every position and size prints with exactly two decimals, so 12.5 prints "12.50".
QString number(double value) {
    return QString::number(value, 'f', 2);
}

QString align_name(Align align) {
    switch (align) {
    case Align::Left:
        return QStringLiteral("left");
    case Align::Centre:
        return QStringLiteral("centre");
    case Align::Right:
        return QStringLiteral("right");
    }
    // Reached only for a value outside the enum, which prints empty.
    return {};
}

QString kind_name(ItemKind kind) {
    switch (kind) {
    case ItemKind::Label:
        return QStringLiteral("label");
    case ItemKind::Field:
        return QStringLiteral("field");
    case ItemKind::Rule:
        return QStringLiteral("rule");
    case ItemKind::Polygon:
        return QStringLiteral("polygon");
    case ItemKind::Polyline:
        return QStringLiteral("polyline");
    }
    return {};
}

QString rect_text(const QRectF& rect) {
    return QStringLiteral("[%1 %2 %3x%4]")
        .arg(number(rect.x()), number(rect.y()), number(rect.width()), number(rect.height()));
}

QString font_text(const FontSpec& font) {
    // The family and point size come first, then " bold" and " italic" when set, as in "Arial 10
    // bold".
    QString text = QStringLiteral("%1 %2").arg(font.family, QString::number(font.size));
    if (font.bold)
        text += QStringLiteral(" bold");
    if (font.italic)
        text += QStringLiteral(" italic");
    return text;
}

QString colour_text(unsigned colour) {
    // The colour is at least six hex digits, zero-padded and upper-cased, so 255 gives "#0000FF".
    return QStringLiteral("#%1").arg(colour, 6, 16, QChar(u'0')).toUpper();
}

QString quoted(const QString& text) {
    QString escaped = text;
    // Backslashes are escaped first so that the backslashes added for quotes are not doubled
    // again.
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    escaped.replace(u'\n', QStringLiteral("\\n")).replace(u'\r', QStringLiteral("\\r"));
    return u'"' + escaped + u'"';
}

QString item_line(const PlacedItem& placed) {
    const ReportItem& item = *placed.item;
    QString line =
        QStringLiteral("    %1 %2 %3").arg(kind_name(item.kind), item.name, rect_text(placed.rect));
    // A rule prints only its kind, name, rectangle and colour, because it has no alignment, font
    // or text.
    if (item.kind == ItemKind::Rule)
        return line + u' ' + colour_text(item.colour);
    if (item.kind == ItemKind::Polygon || item.kind == ItemKind::Polyline) {
        // The points where they print: moved with the rectangle.
        const QPointF offset = placed.rect.topLeft() - item.rect.topLeft();
        line += u' ' + colour_text(item.colour);
        for (const QPointF& point : item.points)
            line += QStringLiteral(" (%1 %2)")
                        .arg(number(point.x() + offset.x()), number(point.y() + offset.y()));
        return line;
    }
    line += u' ' + align_name(item.align) + u' ' + font_text(item.font) + u' ' +
            colour_text(item.colour);
    if (item.kind == ItemKind::Field) {
        // The field's column name is shown in braces, followed by " 0.00" under the two-decimal
        // format, as in "{Total 0.00}".
        line += QStringLiteral(" {%1%2}").arg(
            item.text, item.format == FieldFormat::Fixed2 ? QStringLiteral(" 0.00") : QString());
    }
    // The printed text comes last, quoted so that blanks and line breaks stay visible.
    return line + u' ' + quoted(placed.text);
}

} // namespace

QString dump_page_model(const PageModel& model) {
    QStringList lines;
    const PageGeometry& g = model.geometry;
    lines << QStringLiteral("report %1 %2")
                 .arg(model.layout ? model.layout->name : QString(), quoted(model.caption));
    lines << QStringLiteral("paper %1x%2 margins %3 %4 %5 %6")
                 .arg(number(g.paper.width()), number(g.paper.height()), number(g.margins.left()),
                      number(g.margins.top()), number(g.margins.right()),
                      number(g.margins.bottom()));
    for (int p = 0; p < model.page_count(); ++p) {
        const ReportPage& page = model.pages[p];
        lines << QStringLiteral("page %1 of %2").arg(p + 1).arg(model.page_count());
        // A page's items are stored flat in band order. Each band takes as many items as its
        // section has, and stops early when the page runs out of items.
        qsizetype next_item = 0;
        for (const PlacedBand& band : page.bands) {
            const Section& section = model.layout->sections[band.section];
            QString line =
                QStringLiteral("  band %1 (%2) at %3")
                    .arg(section.name, section_kind_name(section.kind), number(band.top));
            // Rows print counted from 1, and bands without a row (-1) print no row.
            if (band.row >= 0)
                line += QStringLiteral(" row %1").arg(band.row + 1);
            lines << line;
            for (qsizetype i = 0; i < section.items.size() && next_item < page.items.size(); ++i)
                lines << item_line(page.items[next_item++]);
        }
    }
    // The text always ends with a line break.
    return lines.join(u'\n') + u'\n';
}

QString describe_difference(const QString& expected, const QString& actual) {
    if (expected == actual)
        return {};
    const QStringList want = expected.split(u'\n');
    const QStringList got = actual.split(u'\n');
    const qsizetype common = std::min(want.size(), got.size());
    qsizetype line = 0;
    while (line < common && want[line] == got[line])
        ++line;
    const QString missing = QStringLiteral("(no line)");
    return QStringLiteral("first difference at line %1\n  expected: %2\n  actual:   %3\n"
                          "expected %4 lines, got %5")
        .arg(line + 1)
        .arg(line < want.size() ? want[line] : missing, line < got.size() ? got[line] : missing)
        .arg(want.size())
        .arg(got.size());
}

} // namespace quorva
