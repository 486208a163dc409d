/*
 * Name lookups over a layout's sections and items, plus builders for labels, fields and rules and
 * a readable name for each section kind. Every lookup ignores case and returns the first match in
 * list order, or nullptr. The pointers returned point into the lists themselves, so they stay
 * valid only while those lists are not resized.
 */
#include "reports/report_layout.h"

namespace quorva {

namespace {
bool same_name(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

// Only labels match, so a field or rule of the wanted name is never returned. The non-const result
// lets prepare overwrite the caption.
ReportItem* Section::label(const QString& wanted) {
    for (ReportItem& candidate : items)
        if (candidate.kind == ItemKind::Label && same_name(candidate.name, wanted))
            return &candidate;
    return nullptr;
}

// Unlike label, this matches an item of any kind.
const ReportItem* Section::item(const QString& wanted) const {
    for (const ReportItem& candidate : items)
        if (same_name(candidate.name, wanted))
            return &candidate;
    return nullptr;
}

Section* Layout::section(const QString& wanted) {
    for (Section& candidate : sections)
        if (same_name(candidate.name, wanted))
            return &candidate;
    return nullptr;
}

const Section* Layout::section(const QString& wanted) const {
    for (const Section& candidate : sections)
        if (same_name(candidate.name, wanted))
            return &candidate;
    return nullptr;
}

// Only the first section of the kind is found. A layout with two detail sections reports the index
// of the earlier one.
int Layout::section_index(SectionKind kind) const {
    for (int i = 0; i < sections.size(); ++i)
        if (sections[i].kind == kind)
            return i;
    return -1;
}

ReportItem make_label(const QString& name, const QString& caption, const QRectF& rect, Align align,
                      const FontSpec& font, unsigned colour) {
    ReportItem item;
    item.kind = ItemKind::Label;
    item.name = name;
    item.text = caption;
    item.rect = rect;
    item.align = align;
    item.font = font;
    item.colour = colour;
    return item;
}

// A field keeps its column name in text, where a label keeps its caption. The colour stays the
// default black.
ReportItem make_field(const QString& name, const QString& column, const QRectF& rect, Align align,
                      FieldFormat format, const FontSpec& font) {
    ReportItem item;
    item.kind = ItemKind::Field;
    item.name = name;
    item.text = column;
    item.rect = rect;
    item.align = align;
    item.format = format;
    item.font = font;
    return item;
}

// Only the rectangle is set. For example, make_rule(n, 0, 60, 520) fills x from 0 to 520 and y
// from 60 to 60.75.
ReportItem make_rule(const QString& name, double x, double y, double width, double thickness) {
    ReportItem item;
    item.kind = ItemKind::Rule;
    item.name = name;
    item.rect = QRectF(x, y, width, thickness);
    return item;
}

QString section_kind_name(SectionKind kind) {
    switch (kind) {
    case SectionKind::ReportHeader:
        return QStringLiteral("report header");
    case SectionKind::PageHeader:
        return QStringLiteral("page header");
    case SectionKind::GroupHeader:
        return QStringLiteral("group header");
    case SectionKind::Detail:
        return QStringLiteral("detail");
    case SectionKind::GroupFooter:
        return QStringLiteral("group footer");
    case SectionKind::PageFooter:
        return QStringLiteral("page footer");
    case SectionKind::ReportFooter:
        return QStringLiteral("report footer");
    }
    // Reached only for a value outside the enumerators, and gives an empty string.
    return {};
}

} // namespace quorva
