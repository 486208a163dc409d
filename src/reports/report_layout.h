#pragma once

#include "reports/field_format.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

// Banded report layouts as data: sections of fixed height, top to bottom, each holding labels,
// fields, rules and shapes placed in points (1/72 inch) from the section's top-left corner.
namespace quorva {

enum class SectionKind {
    ReportHeader, // first page only, at its top
    PageHeader,   // every page, below the report header on the first
    GroupHeader,  // before each group's first row
    Detail,       // once per row
    GroupFooter,  // after each group's last row
    PageFooter,   // at the bottom of every page
    ReportFooter  // after the last row
};

// A polygon is filled in its colour; a polyline is a line 0.75 points wide through its points.
enum class ItemKind { Label, Field, Rule, Polygon, Polyline };
enum class Align { Left, Centre, Right };

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool operator==(const FontSpec&) const = default;
};

// Colours as 0xRRGGBB.
inline constexpr unsigned kBlack = 0x000000;
inline constexpr unsigned kBlue = 0x0000FF;
inline constexpr unsigned kOrange = 0xFF8000;

struct ReportItem {
    ItemKind kind = ItemKind::Label;
    QString name;
    // A label's caption ("%p", "%P" and "%d" stand for the page, the number of pages and the
    // date) or a field's column; nothing for a rule.
    QString text;
    QRectF rect; // a rule fills its rectangle; a shape's rectangle bounds its points
    FieldFormat format = FieldFormat::Plain;
    Align align = Align::Left;
    FontSpec font;
    unsigned colour = kBlack;
    // False for a caption set at run time, which prints as it stands: a "%p" in an organisation's
    // name is not a page number.
    bool placeholders = true;
    // A polygon's corners or a polyline's points, placed as the rectangle is.
    QList<QPointF> points;
};

struct Section {
    QString name;
    SectionKind kind = SectionKind::Detail;
    double height = 0; // points
    QList<ReportItem> items;

    // The label of that name, ignoring case; nullptr when there is none.
    ReportItem* label(const QString& name);
    const ReportItem* item(const QString& name) const;
};

struct Layout {
    QString name;
    QString caption; // the preview window's caption unless the caller gives one
    QString command; // the data command that feeds it
    QList<Section> sections;

    // The section of that name, ignoring case; nullptr when there is none.
    Section* section(const QString& name);
    const Section* section(const QString& name) const;
    // Index of the first section of a kind; -1 when the layout has none.
    int section_index(SectionKind kind) const;
};

// Short ways of writing layouts.
ReportItem make_label(const QString& name, const QString& caption, const QRectF& rect,
                      Align align = Align::Left, const FontSpec& font = {},
                      unsigned colour = kBlack);
ReportItem make_field(const QString& name, const QString& column, const QRectF& rect,
                      Align align = Align::Left, FieldFormat format = FieldFormat::Plain,
                      const FontSpec& font = {});
// A horizontal rule from x to x + width whose top edge is at y.
ReportItem make_rule(const QString& name, double x, double y, double width,
                     double thickness = 0.75);

QString section_kind_name(SectionKind kind);

} // namespace quorva
