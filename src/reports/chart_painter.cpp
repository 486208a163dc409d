/*
 * Paints each of a chart's four parts inside its own clip rectangle: the body scrolled both ways,
 * the axis sideways only, the labels up and down only, and the corner fixed. The clip is in device
 * pixels, the points times scale. save and restore keep the clip from lasting past the call.
 */
#include "reports/chart_painter.h"

#include "reports/report_painter.h"

#include <QPainter>

namespace quorva {

void paint_chart(QPainter& painter, const ChartDrawing& drawing, const QPointF& scroll,
                 const QSizeF& view, double scale) {
    const double lw = drawing.label_width;
    const double hh = drawing.header_height;
    const double across = view.width() - lw;
    const double down = view.height() - hh;
    const auto clip_to = [&painter, scale](double x, double y, double w, double h) {
        painter.setClipRect(QRectF(x * scale, y * scale, w * scale, h * scale));
    };
    painter.save();
    // A view no wider than the labels, or no taller than the axis, leaves no room for the parts
    // that scroll that way. With a view of 500 by 300, lw 120 and hh 40, the body shows 380 by 260
    // points starting at the scroll position.
    if (across > 0 && down > 0) {
        clip_to(lw, hh, across, down);
        paint_items(painter, drawing.body, QPointF(lw - scroll.x(), hh - scroll.y()), scale,
                    QRectF(scroll.x(), scroll.y(), across, down));
    }
    if (across > 0) {
        clip_to(lw, 0, across, hh);
        paint_items(painter, drawing.header, QPointF(lw - scroll.x(), 0), scale,
                    QRectF(scroll.x(), 0, across, hh));
    }
    if (down > 0) {
        clip_to(0, hh, lw, down);
        paint_items(painter, drawing.labels, QPointF(0, hh - scroll.y()), scale,
                    QRectF(0, scroll.y(), lw, down));
    }
    clip_to(0, 0, lw, hh);
    paint_items(painter, drawing.corner, QPointF(), scale);
    painter.restore();
}

} // namespace quorva
