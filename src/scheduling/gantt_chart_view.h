#pragma once

#include "reports/chart_pages.h"
#include "scheduling/gantt_geometry.h"

#include <QAbstractScrollArea>
#include <QString>

namespace quorva {

// Paints the Gantt chart of a geometry and scrolls it: the row labels stay at the left while it
// scrolls sideways, the axis at the top while it scrolls up and down. Hovering a bar, a
// milestone or a row's label shows the row's tooltip. Ctrl+wheel, Ctrl++ and Ctrl+- ask for
// another zoom; the arrow and page keys scroll.
class GanttChartView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit GanttChartView(QWidget* parent = nullptr);

    // Shows a chart, keeping the day at the left edge and the rows in view where it can.
    void show_chart(GanttGeometry geometry);
    // Shows nothing.
    void clear_chart();

    const GanttGeometry& geometry() const { return geometry_; }
    const ChartDrawing& drawing() const { return drawing_; }
    // Device pixels to a point.
    double scale() const;
    // The row under a point of the viewport (in its bar, its milestone or its label), or -1.
    int row_at(const QPoint& position) const;

signals:
    // +1 for a closer zoom, -1 for a wider one.
    void zoom_step_requested(int step);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void update_scroll_bars();

    GanttGeometry geometry_;
    ChartDrawing drawing_;
    int wheel_steps_ = 0; // eighths of a degree turned with Ctrl held, not yet a whole step
};

} // namespace quorva
