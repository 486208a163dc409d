/*
 * Paints report items onto any QPainter in points, scaled to device pixels, for the on-screen
 * page, a loose list of items, printing and PDF export alike. paint_page and paint_items each
 * build an ItemPainter, which holds a FontCache for the painter's device and remembers the font
 * and pen colour it last set, so runs of alike items leave the painter alone. paint_report
 * paginates the report for the device's paper, shifts the painter to the paper's corner and paints
 * each page in the device's page ranges. export_pdf runs paint_report on a QPdfWriter over a
 * QSaveFile, so the target file changes only on commit.
 */
#include "reports/report_painter.h"

#include <QFont>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygonF>
#include <QSaveFile>
#include <algorithm>
#include <deque>

namespace quorva {

namespace {

// The trailing return covers a value outside the three cases, such as one cast from a stored
// number.
Qt::Alignment alignment_of(Align align) {
    switch (align) {
    case Align::Left:
        return Qt::AlignLeft;
    case Align::Centre:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

// Fonts sized for one device and scale, made once per distinct font of the report; a font once
// made stays where it is.
class FontCache {
public:
    // Point sizes are turned by the device's DPI so that text comes out at `scale` pixels per
    // point: at scale 2 on a 96 dpi device the factor is 2 * 72 / 96 = 1.5, and a 10 pt font is
    // set at 15 pt. With no device 72 dpi is assumed.
    FontCache(const QPaintDevice* device, double scale)
        : factor_(scale * 72.0 / (device ? device->logicalDpiY() : 72)) {}

    // A linear search over the fonts made so far. Because a deque keeps its elements in place on
    // emplace_back, the returned reference stays valid, and ItemPainter may compare fonts by
    // address.
    const QFont& font(const FontSpec& spec) {
        for (const auto& [key, font] : fonts_)
            if (key == spec)
                return font;
        QFont font(spec.family);
        font.setPointSizeF(spec.size * factor_);
        font.setBold(spec.bold);
        font.setItalic(spec.italic);
        fonts_.emplace_back(spec, font);
        return fonts_.back().second;
    }

private:
    double factor_;
    std::deque<std::pair<FontSpec, QFont>> fonts_;
};

// Points to device pixels: (10, 20, 100, 12) at scale 2 becomes (20, 40, 200, 24).
QRectF scaled(const QRectF& rect, double scale) {
    return QRectF(rect.x() * scale, rect.y() * scale, rect.width() * scale, rect.height() * scale);
}

// Paints items one after the other, setting the painter's font and pen only when they change.
class ItemPainter {
public:
    ItemPainter(QPainter& painter, double scale)
        : painter_(painter), fonts_(painter.device(), scale), scale_(scale) {}

    // Paints an item whose rectangle lands at `at` (points), with its text.
    void paint(const ReportItem& item, const QRectF& at, const QString& text) {
        const QRectF rect = scaled(at, scale_);
        switch (item.kind) {
        case ItemKind::Rule: {
            // At least one device pixel, so that a rule never vanishes on screen.
            QRectF line = rect;
            if (line.height() < 1)
                line.setHeight(1);
            if (line.width() < 1)
                line.setWidth(1);
            painter_.fillRect(line, QColor::fromRgb(item.colour));
            return;
        }
        case ItemKind::Polygon:
        case ItemKind::Polyline:
            // A shape's points share the item's own coordinates with its rect, so they move by as
            // much as the rect was moved: a rect at (50, 10) placed at (50, 310) gives an offset
            // of (0, 300).
            paint_shape(item, at.topLeft() - item.rect.topLeft());
            return;
        case ItemKind::Label:
        case ItemKind::Field:
            break;
        }
        // An empty label or field paints nothing and leaves font and pen as they were.
        if (text.isEmpty())
            return;
        const QFont& font = fonts_.font(item.font);
        // Comparing addresses is enough, since FontCache hands out one lasting QFont per distinct
        // spec.
        if (current_ != &font) {
            painter_.setFont(font);
            current_ = &font;
        }
        set_pen_colour(item.colour);
        // Top-aligned on one line; text wider than the rect is not wrapped.
        painter_.drawText(rect, int(alignment_of(item.align) | Qt::AlignTop | Qt::TextSingleLine),
                          text);
    }

private:
    void set_pen_colour(unsigned colour) {
        // pen_colour_ starts at 0xFFFFFFFF, so the first text of any other colour sets the pen.
        if (pen_colour_ == colour)
            return;
        painter_.setPen(QColor::fromRgb(colour));
        pen_colour_ = colour;
    }

    // A polygon filled, or a polyline stroked, its points moved by `offset` (points); both are
    // smoothed, which thin rules and texts are not.
    void paint_shape(const ReportItem& item, const QPointF& offset) {
        QPolygonF shape;
        shape.reserve(item.points.size());
        for (const QPointF& point : item.points)
            shape << (point + offset) * scale_;
        // save and restore keep antialiasing, the brush and this pen from reaching later texts and
        // rules, and bring back the pen that set_pen_colour last set, so its cached colour stays
        // true.
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing);
        const QColor colour = QColor::fromRgb(item.colour);
        if (item.kind == ItemKind::Polygon) {
            painter_.setPen(Qt::NoPen);
            painter_.setBrush(colour);
            painter_.drawPolygon(shape);
        } else {
            // Three quarters of a point wide, never under one pixel: 1 pixel at scale 1, 3 pixels
            // at scale 4.
            painter_.setPen(QPen(colour, std::max(1.0, 0.75 * scale_), Qt::SolidLine, Qt::FlatCap,
                                 Qt::MiterJoin));
            painter_.setBrush(Qt::NoBrush);
            painter_.drawPolyline(shape);
        }
        painter_.restore();
    }

    QPainter& painter_;
    FontCache fonts_;
    double scale_;
    // The font last set on the painter; null until the first text.
    const QFont* current_ = nullptr;
    unsigned pen_colour_ = 0xFFFFFFFF;
};

} // namespace

// A page outside the model paints nothing. save and restore keep the fonts and pens set by items
// from outliving the call.
void paint_page(QPainter& painter, const PageModel& model, int page, double scale) {
    if (page < 0 || page >= model.page_count())
        return;
    painter.save();
    ItemPainter items(painter, scale);
    for (const PlacedItem& placed : model.pages[page].items)
        items.paint(*placed.item, placed.rect, placed.text);
    painter.restore();
}

void paint_items(QPainter& painter, const QList<ReportItem>& items, const QPointF& origin,
                 double scale, const QRectF& within) {
    painter.save();
    ItemPainter paint(painter, scale);
    // A null rectangle, the default, paints every item.
    const bool all = within.isNull();
    for (const ReportItem& item : items) {
        const QRectF& r = item.rect;
        // Edges count as inside, so that lines of no width or height are not left out.
        if (!all && (r.right() < within.left() || r.left() > within.right() ||
                     r.bottom() < within.top() || r.top() > within.bottom()))
            continue;
        // Fields are handed empty text and so paint nothing, unless they are rules or shapes.
        paint.paint(item, r.translated(origin),
                    item.kind == ItemKind::Label ? item.text : QString());
    }
    painter.restore();
}

PageGeometry page_geometry(const QPageLayout& layout) {
    // fullRect gives the whole paper in points, margins ignored.
    return PageGeometry::with_paper(layout.fullRect(QPageLayout::Point).size());
}

QPageLayout default_page_layout() {
    const bool us = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    return QPageLayout(QPageSize(us ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

bool paint_report(QPagedPaintDevice& device, const PreparedReport& report) {
    const QPageLayout layout = device.pageLayout();
    const PageModel model = paginate(report, page_geometry(layout));
    // One point is dpi / 72 pixels: at 1200 dpi about 16.7.
    const double scale = device.logicalDpiX() / 72.0;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The painter starts at the printable area; pages are drawn from the paper's corner.
    const QRect paint = layout.paintRectPixels(device.logicalDpiX());
    painter.translate(-paint.topLeft());
    const QPageRanges ranges = device.pageRanges();
    bool first = true;
    for (int page = 0; page < model.page_count(); ++page) {
        // Page ranges count from 1; no ranges means every page.
        if (!ranges.isEmpty() && !ranges.contains(page + 1))
            continue;
        // A new page only between painted pages, so no blank page leads the output.
        if (!first)
            device.newPage();
        first = false;
        paint_page(painter, model, page, scale);
    }
    return painter.end();
}

ExportOutcome export_pdf(const PreparedReport& report, const QPageLayout& paper,
                         const QString& path) {
    // QSaveFile writes beside the target and replaces it only on commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    {
        QPdfWriter writer(&file);
        writer.setTitle(report.caption);
        writer.setCreator(QStringLiteral("Quorva"));
        // Zero margins make the printable area the whole paper, so paint_report's shift to the
        // paper's corner is nothing.
        writer.setPageLayout(
            QPageLayout(paper.pageSize(), paper.orientation(), QMarginsF(0, 0, 0, 0)));
        if (!paint_report(writer, report)) {
            // Discards what was written, leaving any file already at the path untouched.
            file.cancelWriting();
            return {false, QStringLiteral("The PDF file could not be written.")};
        }
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {true, {}};
}

} // namespace quorva
