/*
 * Turns a GanttGeometry into a ChartDrawing of report items measured in points. The corner holds
 * the legend and the column captions, and the header holds three axis bands. The labels hold each
 * row's number, name and resources, and the body holds the shades, grid lines, arrows, bars,
 * milestones and the today line. gantt_drawing assembles these, along with the row bottoms and the
 * column step used to cut pages. It leaves header and body empty when the geometry has no dates.
 * gantt_report wraps the drawing in a shared pointer and passes it with the titles to
 * chart_report.
 */
#include "scheduling/gantt_drawing.h"

#include <array>
#include <memory>

namespace quorva {

namespace {

// The header height is split into three equal bands, one per axis tier. The legend also uses the
// first two bands and the captions the third.
constexpr double kTier = kGanttHeaderHeight / 3;
constexpr double kTextTop = 2.5; // a row's text below the row's top
constexpr double kTextHeight = 10;
constexpr double kThin = 0.5;
constexpr double kRule = 0.75;
constexpr double kArrowHead = 4;

// The columns of the row labels.
constexpr double kNumberRight = 20;
// The name and resources columns begin at these offsets within the label column, and
// kGanttLabelWidth is its right edge. The corner captions and the row labels both use them, so
// they line up.
constexpr double kNameLeft = 25;
constexpr double kNameWidth = 170;
constexpr double kResourcesLeft = 198;

constexpr unsigned kWeekendShade = 0xEDEDED;
constexpr unsigned kHolidayShade = 0xF6D3D3;
constexpr unsigned kRowLine = 0xE6E6E6;
constexpr unsigned kTierLine = 0xC8C8C8;
constexpr unsigned kGroupLine = 0x8C8C8C;
constexpr unsigned kWeekLine = 0xD4D4D4;
constexpr unsigned kMonthLine = 0xA0A0A0;
constexpr unsigned kTodayLine = 0xD00000;
constexpr unsigned kArrow = 0x6B6B6B;
constexpr unsigned kMilestone = 0x1A1A1A;
constexpr unsigned kAxisText = 0x333333;
constexpr unsigned kResourcesText = 0x555555;

const FontSpec kLabelFont{QStringLiteral("Arial"), 7.5, false, false};
const FontSpec kPhaseFont{QStringLiteral("Arial"), 7.5, true, false};
const FontSpec kAxisFont{QStringLiteral("Arial"), 7, false, false};
const FontSpec kCaptionFont{QStringLiteral("Arial"), 7, true, false};
const FontSpec kLegendFont{QStringLiteral("Arial"), 6.5, false, false};

// Each chain has its own fill. The return after the switch covers a value outside the listed
// cases.
unsigned bar_colour(GanttChain chain) {
    switch (chain) {
    case GanttChain::Phase:
        return 0x1F4E79;
    case GanttChain::KickOff:
    case GanttChain::CloseOut:
        return 0x5F6B73;
    case GanttChain::Analysts:
        return 0x2E8B57;
    case GanttChain::Programmers:
        return 0xD9822B;
    case GanttChain::Parallel:
        return 0x7E57C2;
    }
    return 0x1F4E79;
}

// The points are the midpoints of the box's top, right, bottom and left sides, making a diamond
// inscribed in the box.
QList<QPointF> diamond(const QRectF& box) {
    const QPointF c = box.center();
    return {{c.x(), box.top()}, {box.right(), c.y()}, {c.x(), box.bottom()}, {box.left(), c.y()}};
}

// The corner: a legend of the colours and marks, and the captions of the label columns.
QList<ReportItem> corner_items() {
    QList<ReportItem> items;
    enum class Sample { Bar, Diamond, Shade, Line };
    struct Entry {
        const char* text;
        Sample sample;
        unsigned colour;
    };
    // Two legend lines of five slots each. The second line has only four entries, so its last slot
    // is a null-text pad that the loop skips.
    const std::array<std::array<Entry, 5>, 2> legend = {{
        {{{"Phase", Sample::Bar, bar_colour(GanttChain::Phase)},
          {"Analysts", Sample::Bar, bar_colour(GanttChain::Analysts)},
          {"Programmers", Sample::Bar, bar_colour(GanttChain::Programmers)},
          {"Parallel", Sample::Bar, bar_colour(GanttChain::Parallel)},
          {"Today", Sample::Line, kTodayLine}}},
        {{{"Kick-off, close-out", Sample::Bar, bar_colour(GanttChain::KickOff)},
          {"Milestone", Sample::Diamond, kMilestone},
          {"Weekend", Sample::Shade, kWeekendShade},
          {"Holiday", Sample::Shade, kHolidayShade},
          {nullptr, Sample::Bar, 0}}},
    }};
    for (int line = 0; line < 2; ++line) {
        // Each legend line sits in one header band, and its entries run from left to right
        // starting 4 points in.
        const double top = line * kTier;
        double x = 4;
        for (const Entry& entry : legend[line]) {
            if (!entry.text)
                continue;
            const QString text = QString::fromLatin1(entry.text);
            const QString name = QStringLiteral("legend ") + text;
            switch (entry.sample) {
            case Sample::Bar:
                items << chart_fill(name, QRectF(x, top + 3.5, 8, 5), entry.colour);
                break;
            case Sample::Diamond:
                items << chart_polygon(name, diamond(QRectF(x + 1, top + 2, 7, 7)), entry.colour);
                break;
            case Sample::Shade:
                items << chart_fill(name, QRectF(x, top + 2, 8, 8), entry.colour);
                break;
            case Sample::Line:
                items << chart_fill(name, QRectF(x + 3.5, top + 1.5, 1, 9), entry.colour);
                break;
            }
            // Room for the text by a generous average width of the legend's letters.
            const double width = 3.9 * static_cast<double>(text.size()) + 2;
            items << chart_text(name, text, QRectF(x + 11, top + 2.5, width, 9), Align::Left,
                                kLegendFont, kAxisText);
            x += 11 + width + 6;
        }
    }
    // The captions sit 2 points into the third band, over the same columns that label_items fills
    // in each row.
    const double top = 2 * kTier + 2;
    items << chart_text(QStringLiteral("caption"), QStringLiteral("No."),
                        QRectF(0, top, kNumberRight, kTextHeight), Align::Right, kCaptionFont)
          << chart_text(QStringLiteral("caption"), QStringLiteral("Phase / Activity"),
                        QRectF(kNameLeft, top, kNameWidth, kTextHeight), Align::Left, kCaptionFont)
          << chart_text(QStringLiteral("caption"), QStringLiteral("Resources"),
                        QRectF(kResourcesLeft, top, kGanttLabelWidth - kResourcesLeft, kTextHeight),
                        Align::Left, kCaptionFont)
          << chart_fill(QStringLiteral("line"),
                        QRectF(0, kGanttHeaderHeight - kRule, kGanttLabelWidth, kRule), kGroupLine)
          << chart_fill(QStringLiteral("line"),
                        QRectF(kGanttLabelWidth - kRule, 0, kRule, kGanttHeaderHeight), kGroupLine);
    return items;
}

// The three bands of the axis, coarse to fine, with the weekends and holidays shaded in the
// finest band at day zoom.
QList<ReportItem> header_items(const GanttGeometry& g) {
    QList<ReportItem> items;
    const double w = g.width;
    const bool by_day = g.zoom == GanttZoom::Days;
    if (by_day) {
        for (const GanttShade& shade : g.shades)
            items << chart_fill(QStringLiteral("axis shade"),
                                QRectF(shade.left, 2 * kTier, shade.right - shade.left, kTier),
                                shade.holiday ? kHolidayShade : kWeekendShade);
    }
    // At day zoom the bands are months, weeks and days; at any other zoom they are years, months
    // and weeks.
    const std::array<const QList<GanttAxisLabel>*, 3> tiers =
        by_day ? std::array{&g.months, &g.weeks, &g.days}
               : std::array{&g.years, &g.months, &g.weeks};
    for (int t = 0; t < 3; ++t) {
        const double top = t * kTier;
        const bool finest = t == 2;
        for (const GanttAxisLabel& label : *tiers[t]) {
            // A period that began before the axis, or one starting at its left edge, gets no
            // divider line. Its text is still drawn, clipped to the part shown.
            if (label.first >= g.first_day && label.left > 0)
                items << chart_fill(QStringLiteral("line"), QRectF(label.left, top, kThin, kTier),
                                    kTierLine);
            // Day labels are centred in their narrow cells; every other label is left-aligned 2
            // points in from its divider.
            const Align align = finest && by_day ? Align::Centre : Align::Left;
            const double inset = align == Align::Centre ? 0 : 2;
            items << chart_text(QStringLiteral("axis"), label.text,
                                QRectF(label.left + inset, top + 1.5,
                                       label.right - label.left - inset, kTextHeight),
                                align, kAxisFont, kAxisText);
        }
        // Only the first two bands get a thin bottom line. The header's bottom gets the heavier
        // group rule after the loop.
        if (t < 2)
            items << chart_fill(QStringLiteral("line"), QRectF(0, top + kTier - kThin, w, kThin),
                                kTierLine);
    }
    items << chart_fill(QStringLiteral("line"), QRectF(0, kGanttHeaderHeight - kRule, w, kRule),
                        kGroupLine);
    return items;
}

// Lines between rows, darker between groups, across a width.
void row_lines(QList<ReportItem>& items, const GanttGeometry& g, double width) {
    // Each row gets a thin bottom line. The thicker group rules come afterwards at each group's
    // bottom.
    for (const GanttRow& row : g.rows)
        items << chart_fill(QStringLiteral("line"),
                            QRectF(0, row.top + kGanttRowHeight - kThin, width, kThin), kRowLine);
    for (const double y : g.group_bottoms)
        items << chart_fill(QStringLiteral("line"), QRectF(0, y - kRule, width, kRule), kGroupLine);
}

// Phase rows use the bold font for number and name, while resources always use the regular font in
// a lighter shade. A row with no resources gets no resources item.
QList<ReportItem> label_items(const GanttGeometry& g) {
    QList<ReportItem> items;
    row_lines(items, g, kGanttLabelWidth);
    for (const GanttRow& row : g.rows) {
        const double top = row.top + kTextTop;
        const bool phase = row.chain == GanttChain::Phase;
        const FontSpec& font = phase ? kPhaseFont : kLabelFont;
        items << chart_text(QStringLiteral("number"), QString::number(row.number),
                            QRectF(0, top, kNumberRight, kTextHeight), Align::Right, font)
              << chart_text(QStringLiteral("name"), row.name,
                            QRectF(kNameLeft, top, kNameWidth, kTextHeight), Align::Left, font);
        if (!row.resources.isEmpty())
            items << chart_text(
                QStringLiteral("resources"), row.resources,
                QRectF(kResourcesLeft, top, kGanttLabelWidth - kResourcesLeft - 2, kTextHeight),
                Align::Left, kLabelFont, kResourcesText);
    }
    // A rule at the right edge of the label column runs the full chart height and separates the
    // labels from the body.
    items << chart_fill(QStringLiteral("line"),
                        QRectF(kGanttLabelWidth - kRule, 0, kRule, g.height), kGroupLine);
    return items;
}

QList<ReportItem> body_items(const GanttGeometry& g) {
    QList<ReportItem> items;
    // The reservation is an estimate of the item count, and exceeding it only costs a
    // reallocation.
    items.reserve(g.shades.size() + g.weeks.size() + g.months.size() + 2 * g.rows.size() +
                  2 * g.arrows.size() + 8);
    for (const GanttShade& shade : g.shades)
        items << chart_fill(QStringLiteral("shade"),
                            QRectF(shade.left, 0, shade.right - shade.left, g.height),
                            shade.holiday ? kHolidayShade : kWeekendShade);
    // Week lines are left out at month zoom; month lines are drawn at every zoom.
    if (g.zoom != GanttZoom::Months) {
        for (const GanttAxisLabel& week : g.weeks)
            if (week.first >= g.first_day && week.left > 0)
                items << chart_fill(QStringLiteral("line"), QRectF(week.left, 0, kThin, g.height),
                                    kWeekLine);
    }
    for (const GanttAxisLabel& month : g.months)
        if (month.first >= g.first_day && month.left > 0)
            items << chart_fill(QStringLiteral("line"), QRectF(month.left, 0, kThin, g.height),
                                kMonthLine);
    row_lines(items, g, g.width);
    for (const GanttArrow& arrow : g.arrows) {
        items << chart_polyline(QStringLiteral("arrow"), arrow.points, kArrow);
        // The head is a triangle with its tip at the arrow's last point and its base 4 points to
        // the left, spreading 4 / 1.6 = 2.5 points above and below.
        const QPointF tip = arrow.points.last();
        items << chart_polygon(QStringLiteral("arrow head"),
                               {tip,
                                {tip.x() - kArrowHead, tip.y() - kArrowHead / 1.6},
                                {tip.x() - kArrowHead, tip.y() + kArrowHead / 1.6}},
                               kArrow);
    }
    for (const GanttRow& row : g.rows) {
        if (row.mark == GanttMark::Bar)
            items << chart_fill(QStringLiteral("bar"), row.shape, bar_colour(row.chain));
        else if (row.mark == GanttMark::Milestone)
            items << chart_polygon(QStringLiteral("milestone"), diamond(row.shape), kMilestone);
    }
    // The today line is drawn only when the geometry gives an x for today. It is 1 point wide and
    // centred on that x.
    if (g.today_x)
        items << chart_fill(QStringLiteral("today"), QRectF(*g.today_x - 0.5, 0, 1, g.height),
                            kTodayLine);
    return items;
}

} // namespace

ChartDrawing gantt_drawing(const GanttGeometry& geometry) {
    ChartDrawing drawing;
    drawing.label_width = kGanttLabelWidth;
    drawing.header_height = kGanttHeaderHeight;
    drawing.body_size = QSizeF(geometry.width, geometry.height);
    drawing.corner = corner_items();
    drawing.labels = label_items(geometry);
    // The corner and labels are built in every case; without dates the header and body stay empty.
    if (geometry.has_dates()) {
        drawing.header = header_items(geometry);
        drawing.body = body_items(geometry);
    }
    for (const GanttRow& row : geometry.rows)
        drawing.row_bottoms.append(row.top + kGanttRowHeight);
    // Pages cut the axis between weeks, or between days at month zoom (its weeks do not start
    // with the axis).
    drawing.column_step =
        geometry.zoom == GanttZoom::Months ? geometry.day_width : 7 * geometry.day_width;
    return drawing;
}

PreparedReport gantt_report(const GanttGeometry& geometry, const QString& organisation,
                            const QString& project) {
    // The drawing is built once and held through a shared pointer to const before being handed to
    // chart_report.
    auto drawing = std::make_shared<const ChartDrawing>(gantt_drawing(geometry));
    return chart_report(std::move(drawing),
                        {organisation, QStringLiteral("Gantt Chart: ") + project},
                        kGanttChartReport, QStringLiteral("Gantt Chart - ") + project);
}

} // namespace quorva
