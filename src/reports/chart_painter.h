#pragma once

#include "reports/chart_pages.h"

#include <QPointF>
#include <QSizeF>

class QPainter;

// Painting a chart on screen: its labels stay at the left while the body scrolls sideways, its axis
// stays at the top while the body scrolls up and down.
namespace quorva {

// Paints the chart into a view of `view` points whose body is scrolled by `scroll` points, at
// `scale` device pixels to a point, the view's top-left corner at the painter's origin: the body
// under the axis and beside the labels, the axis moved sideways only, the labels up and down
// only, the corner fixed. Items out of sight are skipped. The background is left to the caller.
void paint_chart(QPainter& painter, const ChartDrawing& drawing, const QPointF& scroll,
                 const QSizeF& view, double scale);

} // namespace quorva
