/*
 * Lays a chart drawing out as report pages and supplies the small builders that draw charts.
 * paginate_chart uses spans_across to cut the body across into whole column steps, and spans_down
 * to cut it down between row bottoms. For each pair of spans it then clips the corner, axis,
 * labels and body into one Detail section with clip_into. Each part is shifted so that the axis
 * sits right of the labels and the labels sit under the axis. Sections 0 and 1 are the page header
 * and footer, and page p uses section p + 2 between them. ChartPageSource reruns all this for
 * whatever paper geometry a report asks for.
 */
#include "reports/chart_pages.h"

#include "common/clock.h"
#include "common/dates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace quorva {

namespace {

// Matches the heading items built in paginate_chart: the organisation from 0 to 16, the title from
// 17 to 30, and the rule at 32.
constexpr double kHeadingHeight = 34; // organisation and date, then the title, then a rule
constexpr double kFooterHeight = 16;  // a rule, then "Page n of N"
// Slack for comparing doubles, so a value that lands a rounding error off a boundary is taken as
// on it.
constexpr double kTolerance = 1e-6;
constexpr double kShortestText = 12; // a text clipped narrower than this is left out

const FontSpec kOrganisationFont{QStringLiteral("Arial"), 12, true, false};
const FontSpec kTitleFont{QStringLiteral("Arial"), 10, true, false};
const FontSpec kSmallFont{QStringLiteral("Arial"), 9, false, false};

// A span of the body that one page shows.
struct Span {
    double from = 0;
    double to = 0;
};

// Cuts [0, length) into spans of at most `room`, each a whole number of `step` wide (at least
// one step, so that a page too narrow still moves on).
QList<Span> spans_across(double length, double room, double step) {
    // The tolerance keeps a quotient like 2.9999999 from flooring to 2. For length 100, room 35
    // and step 10, floor(3.5) is 3, so the spans are [0,30), [30,60), [60,90) and [90,100); with
    // room 5 the width is still one step of 10.
    const double width = std::max(step, std::floor(room / step + kTolerance) * step);
    QList<Span> spans;
    for (double from = 0; from < length - kTolerance; from += width)
        spans.append({from, std::min(from + width, length)});
    // An empty body still gets one empty span, so the chart yields at least one page.
    if (spans.isEmpty())
        spans.append({0, 0});
    return spans;
}

// Cuts [0, length) between rows: each span ends at the lowest row bottom that fills the room, or
// at the next row bottom when not even one row fits.
QList<Span> spans_down(double length, double room, const QList<double>& bottoms) {
    QList<Span> spans;
    double from = 0;
    while (from < length - kTolerance) {
        double to = -1;
        // Relies on bottoms being ascending: the last bottom within the room wins, and the loop
        // stops at the first one past it. With bottoms 20, 40, 60, 80 and room 45, from 0 gives to
        // = 40 and from 40 gives 80; with room 10, from 0 takes 20 because no bottom fits yet.
        for (const double bottom : bottoms) {
            if (bottom <= from + kTolerance)
                continue;
            if (bottom <= from + room + kTolerance || to < 0)
                to = bottom;
            if (bottom > from + room + kTolerance)
                break;
        }
        if (to < 0) // no row bottom further down: the rest of the body, a page at a time
            to = from + std::max(room, 1.0);
        // A row bottom past the body's height is cut back to that height.
        to = std::min(to, length);
        spans.append({from, to});
        from = to;
    }
    if (spans.isEmpty())
        spans.append({0, 0});
    return spans;
}

QRectF bounds_of(const QList<QPointF>& points) {
    // No points give an empty rectangle.
    if (points.isEmpty())
        return {};
    double left = points.first().x();
    double right = left;
    double top = points.first().y();
    double bottom = top;
    for (const QPointF& p : points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// The part of the segment a-b inside the window, if any (Liang and Barsky's method).
std::optional<std::pair<QPointF, QPointF>> clip_segment(const QPointF& a, const QPointF& b,
                                                        const QRectF& window) {
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    double t0 = 0;
    double t1 = 1;
    // Each pair is p, the segment's rate toward the outside of one edge, and q, a's distance
    // inside that edge; t = q / p is where the line crosses the edge.
    const std::array<std::pair<double, double>, 4> edges = {{{-dx, a.x() - window.left()},
                                                             {dx, window.right() - a.x()},
                                                             {-dy, a.y() - window.top()},
                                                             {dy, window.bottom() - a.y()}}};
    for (const auto& [p, q] : edges) {
        // A segment parallel to an edge is either wholly outside it (q < 0), or that edge sets no
        // limit.
        if (p == 0) {
            if (q < 0)
                return std::nullopt;
            continue;
        }
        const double r = q / p;
        // Where p < 0 the line enters through the edge and raises t0, otherwise it leaves and
        // lowers t1; if t0 passes t1, nothing is inside. For a = (-10,5), b = (10,5) and window
        // (0,0,20,20), the left edge gives t0 = 0.5, and the right edge's r = 1.5 leaves t1 at 1,
        // so the result runs from (0,5) to (10,5).
        if (p < 0) {
            if (r > t1)
                return std::nullopt;
            t0 = std::max(t0, r);
        } else {
            if (r < t0)
                return std::nullopt;
            t1 = std::min(t1, r);
        }
    }
    const QPointF from(a.x() + t0 * dx, a.y() + t0 * dy);
    const QPointF to(a.x() + t1 * dx, a.y() + t1 * dy);
    // A segment that only touches the window at a point is dropped.
    if (std::abs(to.x() - from.x()) < kTolerance && std::abs(to.y() - from.y()) < kTolerance)
        return std::nullopt;
    return std::make_pair(from, to);
}

// The polygon cut to the window, edge by edge (Sutherland and Hodgman's method).
QList<QPointF> clip_polygon(const QList<QPointF>& corners, const QRectF& window) {
    enum Edge { Left, Right, Top, Bottom };
    // Points within the tolerance outside an edge count as inside, so corners lying on the
    // window's edge are not cut.
    const auto inside = [&window](const QPointF& p, Edge edge) {
        switch (edge) {
        case Left:
            return p.x() >= window.left() - kTolerance;
        case Right:
            return p.x() <= window.right() + kTolerance;
        case Top:
            return p.y() >= window.top() - kTolerance;
        case Bottom:
            return p.y() <= window.bottom() + kTolerance;
        }
        return false;
    };
    const auto crossing = [&window](const QPointF& a, const QPointF& b, Edge edge) {
        const bool vertical = edge == Left || edge == Right;
        const double at = edge == Left    ? window.left()
                          : edge == Right ? window.right()
                          : edge == Top   ? window.top()
                                          : window.bottom();
        // This is called only when one point counts as inside and the other as outside, so their
        // coordinates differ and the divisor is not zero.
        const double t = vertical ? (at - a.x()) / (b.x() - a.x()) : (at - a.y()) / (b.y() - a.y());
        return QPointF(a.x() + t * (b.x() - a.x()), a.y() + t * (b.y() - a.y()));
    };
    QList<QPointF> result = corners;
    for (const Edge edge : {Left, Right, Top, Bottom}) {
        // Each edge reads the previous edge's output and starts a fresh result; once a pass leaves
        // no corners, the later passes do nothing.
        const QList<QPointF> input = std::exchange(result, {});
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QPointF& current = input[i];
            // Index 0 pairs with the last corner, which closes the polygon; the modulo runs only
            // when the list is not empty.
            const QPointF& previous = input[(i + input.size() - 1) % input.size()];
            // Inside after outside adds the crossing and then the corner; inside after inside adds
            // the corner; outside after inside adds only the crossing; outside after outside adds
            // nothing.
            if (inside(current, edge)) {
                if (!inside(previous, edge))
                    result.append(crossing(previous, current, edge));
                result.append(current);
            } else if (inside(previous, edge)) {
                result.append(crossing(previous, current, edge));
            }
        }
    }
    return result;
}

QList<QPointF> moved(QList<QPointF> points, const QPointF& shift) {
    for (QPointF& p : points)
        p += shift;
    return points;
}

// Appends what of the item lies inside the window (in the item's own coordinates), moved by
// `shift`: rectangles and texts clipped, polygons cut, polylines cut into the pieces inside.
void clip_into(QList<ReportItem>& out, const ReportItem& item, const QRectF& window,
               const QPointF& shift) {
    switch (item.kind) {
    case ItemKind::Rule:
    case ItemKind::Label:
    case ItemKind::Field: {
        const QRectF part = item.rect.intersected(window);
        // Fills and texts alike: a part with no width or no height is left out.
        if (part.width() <= kTolerance || part.height() <= kTolerance)
            return;
        // Texts only: a text is left out if it is cut narrower than it was and below
        // kShortestText, or cut to less than half its height. A label 60 wide cut to 8 goes, one
        // cut to 20 stays, and a label only 8 wide that is not cut stays.
        if (item.kind != ItemKind::Rule &&
            ((part.width() < item.rect.width() - kTolerance && part.width() < kShortestText) ||
             part.height() < item.rect.height() / 2))
            return;
        ReportItem piece = item;
        piece.rect = part.translated(shift);
        out.append(std::move(piece));
        return;
    }
    case ItemKind::Polygon: {
        const QList<QPointF> corners = clip_polygon(item.points, window);
        if (corners.size() < 3)
            return;
        ReportItem piece = item;
        piece.points = moved(corners, shift);
        // The bounding rectangle is recomputed from the cut and moved corners.
        piece.rect = bounds_of(piece.points);
        out.append(std::move(piece));
        return;
    }
    case ItemKind::Polyline: {
        QList<QPointF> run;
        // Emits the current run as one polyline when it has at least two points, then starts a new
        // run.
        const auto flush = [&] {
            if (run.size() >= 2) {
                ReportItem piece = item;
                piece.points = moved(run, shift);
                piece.rect = bounds_of(piece.points);
                out.append(std::move(piece));
            }
            run.clear();
        };
        for (qsizetype i = 1; i < item.points.size(); ++i) {
            const auto part = clip_segment(item.points[i - 1], item.points[i], window);
            if (!part) {
                flush();
                continue;
            }
            // A clipped segment continues the run only when it starts where the run ends, so a
            // line that leaves the window and comes back becomes two separate items.
            const bool joins = !run.isEmpty() &&
                               std::abs(run.last().x() - part->first.x()) < kTolerance &&
                               std::abs(run.last().y() - part->first.y()) < kTolerance;
            if (!joins) {
                flush();
                run.append(part->first);
            }
            run.append(part->second);
        }
        flush();
        return;
    }
    }
}

ReportItem heading_text(const QString& name, const QString& text, const QRectF& rect, Align align,
                        const FontSpec& font, unsigned colour, bool placeholders) {
    ReportItem item = make_label(name, text, rect, align, font, colour);
    item.placeholders = placeholders;
    return item;
}

// The chart's report: it lays its pages out itself.
class ChartPageSource final : public PageSource {
public:
    // Shares ownership of the drawing, so the drawing stays alive as long as this source does.
    ChartPageSource(std::shared_ptr<const ChartDrawing> drawing, ChartHeading heading, QString name)
        : drawing_(std::move(drawing)), heading_(std::move(heading)), name_(std::move(name)) {}

    // Pages are recomputed from the drawing on every call, for the geometry passed in.
    PageModel pages(const PageGeometry& geometry) const override {
        return paginate_chart(*drawing_, heading_, name_, geometry);
    }

private:
    std::shared_ptr<const ChartDrawing> drawing_;
    ChartHeading heading_;
    QString name_;
};

} // namespace

PageModel paginate_chart(const ChartDrawing& drawing, const ChartHeading& heading,
                         const QString& name, const PageGeometry& geometry) {
    // Width and height are those of the paper's printable area.
    const double width =
        geometry.paper.width() - geometry.margins.left() - geometry.margins.right();
    const double height = geometry.content_bottom() - geometry.content_top();
    const double lw = drawing.label_width;
    const double hh = drawing.header_height;

    // The body gets the page width left over beside the label column. column_step is floored at
    // 0.01, so a zero or negative step cannot give a span width of zero.
    const QList<Span> across =
        spans_across(drawing.body_size.width(), width - lw, std::max(drawing.column_step, 0.01));
    // The room down is what the page height leaves after the heading, the footer and the repeated
    // axis.
    const QList<Span> down =
        spans_down(drawing.body_size.height(), height - kHeadingHeight - kFooterHeight - hh,
                   drawing.row_bottoms);

    auto layout = std::make_shared<Layout>();
    layout->name = name;
    layout->caption = heading.title;
    // The header and footer are added first, so they are sections 0 and 1, as kHeader and kFooter
    // below assume.
    layout->sections.append(Section{
        QStringLiteral("Page Header"),
        SectionKind::PageHeader,
        kHeadingHeight,
        {heading_text(QStringLiteral("Organisation"), heading.organisation,
                      QRectF(0, 0, width - 130, 16), Align::Left, kOrganisationFont, kBlue, false),
         heading_text(QStringLiteral("Date"), QStringLiteral("%d"), QRectF(width - 130, 2, 130, 12),
                      Align::Right, kSmallFont, kBlack, true),
         heading_text(QStringLiteral("Title"), heading.title, QRectF(0, 17, width, 13), Align::Left,
                      kTitleFont, kBlack, false),
         make_rule(QStringLiteral("Rule"), 0, kHeadingHeight - 2, width)}});
    layout->sections.append(Section{
        QStringLiteral("Page Footer"),
        SectionKind::PageFooter,
        kFooterHeight,
        {make_rule(QStringLiteral("Rule"), 0, 0, width, 0.5),
         heading_text(QStringLiteral("Page"), QStringLiteral("Page %p of %P"),
                      QRectF(width - 150, 3, 150, 12), Align::Right, kSmallFont, kBlack, true)}});
    constexpr int kHeader = 0;
    constexpr int kFooter = 1;

    // One section per page: the corner, and the parts of the axis, the labels and the body.
    for (const Span& rows : down) {
        // Rows are the outer loop and columns the inner one, so pages run across the body first,
        // then down. With 2 row spans and 3 column spans, the sections are 2 to 7, and the second
        // row span's first column span is section 5, printed as page 4.
        for (const Span& columns : across) {
            // sections.size() - 1 is 1 for the first chart section, so the sections are named
            // Chart 1, Chart 2 and so on.
            Section section{QStringLiteral("Chart %1").arg(layout->sections.size() - 1),
                            SectionKind::Detail,
                            hh + (rows.to - rows.from),
                            {}};
            QList<ReportItem>& items = section.items;
            // The reserve is only an estimate of how many items survive clipping.
            items.reserve(drawing.corner.size() + drawing.labels.size() / 2 +
                          drawing.header.size() / 2 + drawing.body.size() / 2);
            const QRectF corner(0, 0, lw, hh);
            for (const ReportItem& item : drawing.corner)
                clip_into(items, item, corner, QPointF());
            // The axis part for this column span keeps its full height; shifting by lw -
            // columns.from puts columns.from at x = lw, beside the label column.
            const QRectF axis(columns.from, 0, columns.to - columns.from, hh);
            for (const ReportItem& item : drawing.header)
                clip_into(items, item, axis, QPointF(lw - columns.from, 0));
            // The labels for this row span keep their full width; the shift puts rows.from at y =
            // hh, just under the axis.
            const QRectF labels(0, rows.from, lw, rows.to - rows.from);
            for (const ReportItem& item : drawing.labels)
                clip_into(items, item, labels, QPointF(0, hh - rows.from));
            // The body part is shifted on both axes, so its top-left corner lands at (lw, hh),
            // between the axis and the labels.
            const QRectF body(columns.from, rows.from, columns.to - columns.from,
                              rows.to - rows.from);
            for (const ReportItem& item : drawing.body)
                clip_into(items, item, body, QPointF(lw - columns.from, hh - rows.from));
            layout->sections.append(std::move(section));
        }
    }

    PageModel model;
    model.layout = layout;
    model.caption = heading.title;
    model.geometry = geometry;
    // Every section after the header and footer is one page.
    const int pages = static_cast<int>(layout->sections.size()) - 2;
    // Read once, so every page prints the same date.
    const QString date = format_short_date(today());
    const double left = geometry.margins.left();
    const double top = geometry.content_top();
    for (int p = 0; p < pages; ++p) {
        ReportPage page;
        // Each page stacks the header at the content top, its own chart section under the heading,
        // and the footer just above the content bottom.
        page.bands = {{kHeader, -1, top},
                      {p + 2, -1, top + kHeadingHeight},
                      {kFooter, -1, geometry.content_bottom() - kFooterHeight}};
        for (const PlacedBand& band : page.bands) {
            const Section& section = layout->sections[band.section];
            for (const ReportItem& item : section.items) {
                // Item rectangles are moved by the left margin and the band's top. The pointers
                // refer into layout->sections, which model.layout keeps alive and which is not
                // changed after this point.
                PlacedItem placed{&item, &section, item.rect.translated(left, band.top), {}};
                // Only labels carry text. Their placeholders are filled with this page's number,
                // the page count and the date, so on the third of six pages "Page %p of %P"
                // becomes "Page 3 of 6".
                if (item.kind == ItemKind::Label)
                    placed.text = item.placeholders
                                      ? fill_placeholders(item.text, p + 1, pages, date)
                                      : item.text;
                page.items.append(std::move(placed));
            }
        }
        model.pages.append(std::move(page));
    }
    return model;
}

PreparedReport chart_report(std::shared_ptr<const ChartDrawing> drawing,
                            const ChartHeading& heading, const QString& name,
                            const QString& caption) {
    PreparedReport report;
    auto layout = std::make_shared<Layout>();
    layout->name = name;
    layout->caption = caption;
    // The layout has no sections; the pages come from the source, which lays them out for the
    // geometry it is given.
    report.layout = std::move(layout);
    report.caption = caption;
    report.source = std::make_shared<ChartPageSource>(std::move(drawing), heading, name);
    report.landscape = true;
    return report;
}

ReportItem chart_fill(const QString& name, const QRectF& rect, unsigned colour) {
    ReportItem item;
    // A fill is a Rule item, so clip_into keeps slivers of it that it would drop from a text.
    item.kind = ItemKind::Rule;
    item.name = name;
    item.rect = rect;
    item.colour = colour;
    return item;
}

ReportItem chart_text(const QString& name, const QString& text, const QRectF& rect, Align align,
                      const FontSpec& font, unsigned colour) {
    ReportItem item = make_label(name, text, rect, align, font, colour);
    // Placeholders stay off, so a text such as %p prints as it stands.
    item.placeholders = false;
    return item;
}

ReportItem chart_polygon(const QString& name, const QList<QPointF>& corners, unsigned colour) {
    ReportItem item;
    item.kind = ItemKind::Polygon;
    item.name = name;
    item.points = corners;
    // The bounding rectangle of the corners serves as the item's rect.
    item.rect = bounds_of(corners);
    item.colour = colour;
    return item;
}

ReportItem chart_polyline(const QString& name, const QList<QPointF>& points, unsigned colour) {
    ReportItem item;
    item.kind = ItemKind::Polyline;
    item.name = name;
    item.points = points;
    item.rect = bounds_of(points);
    item.colour = colour;
    return item;
}

} // namespace quorva
