/*
 * Paints a Gantt chart in a scroll area, holding the geometry it was given and the ChartDrawing
 * that gantt_drawing builds from it. The drawing is measured in points. scale() converts points to
 * device pixels, so scroll bar values are pixels and are divided by the scale before they reach
 * paint_chart or the geometry's hit tests. show_chart and clear_chart replace both members, then
 * reset the scroll ranges and repaint; a resize also resets the ranges. Ctrl with the wheel, plus
 * or minus emits zoom_step_requested instead of scrolling.
 */
#include "scheduling/gantt_chart_view.h"

#include "reports/chart_painter.h"
#include "scheduling/gantt_drawing.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

namespace quorva {

namespace {

constexpr int kWheelStep = 120; // eighths of a degree in one notch of a mouse wheel

} // namespace

GanttChartView::GanttChartView(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("gantt_chart"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

double GanttChartView::scale() const {
    // Pixels per point. For example, at 96 logical dpi one point is 96 / 72 = 1.333 pixels.
    return logicalDpiX() / 72.0;
}

void GanttChartView::show_chart(GanttGeometry geometry) {
    const double s = scale();
    // The day at the left edge of the body, to keep there at the new zoom.
    QDate left_day;
    // This is read from the old scroll value and the old day width, before the geometry is
    // replaced. For example, a scroll of 400 pixels at scale 1.333 with 10-point days gives 30
    // days after first_day.
    if (geometry_.has_dates() && geometry_.day_width > 0)
        left_day = geometry_.first_day.addDays(
            static_cast<qint64>(horizontalScrollBar()->value() / s / geometry_.day_width));
    geometry_ = std::move(geometry);
    drawing_ = gantt_drawing(geometry_);
    update_scroll_bars();
    // This runs after update_scroll_bars, so the value is clamped by the new range rather than the
    // old one. A day before the new axis start is held at 0.
    if (left_day.isValid() && geometry_.has_dates())
        horizontalScrollBar()->setValue(
            static_cast<int>(std::lround(std::max(0.0, geometry_.x_of(left_day)) * s)));
    viewport()->update();
}

void GanttChartView::clear_chart() {
    geometry_ = {};
    drawing_ = {};
    update_scroll_bars();
    viewport()->update();
}

void GanttChartView::update_scroll_bars() {
    const double s = scale();
    const QSize view = viewport()->size();
    // The range is the whole drawing in pixels less the viewport. For example, 1500 pixels across
    // in an 800-pixel view scrolls 0..700. The page step leaves out the fixed label column and
    // header.
    const QSizeF whole = drawing_.size() * s;
    const int label = static_cast<int>(drawing_.label_width * s);
    const int header = static_cast<int>(drawing_.header_height * s);
    QScrollBar* across = horizontalScrollBar();
    across->setRange(0, std::max(0, static_cast<int>(std::ceil(whole.width())) - view.width()));
    across->setPageStep(std::max(1, view.width() - label));
    // One arrow-key step moves one day at the current zoom, and at least one pixel.
    across->setSingleStep(std::max(1, static_cast<int>(geometry_.day_width * s)));
    QScrollBar* down = verticalScrollBar();
    down->setRange(0, std::max(0, static_cast<int>(std::ceil(whole.height())) - view.height()));
    down->setPageStep(std::max(1, view.height() - header));
    down->setSingleStep(static_cast<int>(kGanttRowHeight * s));
}

void GanttChartView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
    // A drawing with no label width is painted as the white background alone.
    if (drawing_.label_width <= 0)
        return;
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double s = scale();
    paint_chart(painter, drawing_,
                QPointF(horizontalScrollBar()->value() / s, verticalScrollBar()->value() / s),
                QSizeF(viewport()->width() / s, viewport()->height() / s), s);
}

void GanttChartView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    update_scroll_bars();
}

// Painting takes its offset from the scroll values, so scrolling only needs a repaint rather than
// moving the viewport's pixels.
void GanttChartView::scrollContentsBy(int, int) {
    viewport()->update();
}

int GanttChartView::row_at(const QPoint& position) const {
    if (drawing_.label_width <= 0)
        return -1;
    const double s = scale();
    const double x = position.x() / s;
    const double y = position.y() / s;
    // The header does not scroll vertically, so points over it hit no row.
    if (y < drawing_.header_height)
        return -1;
    // The label column stays put horizontally, so only the vertical scroll is added here; the body
    // also adds the horizontal one below.
    const double body_y = y - drawing_.header_height + verticalScrollBar()->value() / s;
    if (x < drawing_.label_width)
        return geometry_.row_at(body_y);
    const double body_x = x - drawing_.label_width + horizontalScrollBar()->value() / s;
    return geometry_.mark_at(QPointF(body_x, body_y));
}

bool GanttChartView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int row = row_at(help->pos());
        if (row >= 0)
            QToolTip::showText(help->globalPos(), gantt_tooltip(geometry_.rows[row]), viewport());
        else
            QToolTip::hideText();
        // The tooltip event is always consumed, which hides any earlier tooltip when no row is
        // under the pointer.
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void GanttChartView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // Fine-grained wheels send parts of a notch: a step is asked for once a whole notch is turned.
    wheel_steps_ += event->angleDelta().y();
    while (std::abs(wheel_steps_) >= kWheelStep) {
        const int step = wheel_steps_ > 0 ? 1 : -1;
        wheel_steps_ -= step * kWheelStep;
        emit zoom_step_requested(step);
    }
    event->accept();
}

void GanttChartView::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_Plus:
        // Equal is taken as well, so Ctrl++ works without holding Shift for the plus sign.
        case Qt::Key_Equal:
            emit zoom_step_requested(1);
            return;
        case Qt::Key_Minus:
            emit zoom_step_requested(-1);
            return;
        default:
            break;
        }
    }
    QAbstractScrollArea::keyPressEvent(event);
}

} // namespace quorva
