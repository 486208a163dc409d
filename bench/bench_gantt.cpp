// Speed of the Gantt chart of the worked example (100 person days, 2 analysts, 4 programmers from
// Monday 2 January 2006, the delivered activity template): its geometry of 62 rows, its drawing,
// and the painting of the whole chart at day zoom as the tab paints it on a 96 dpi screen.
#include "bench_support.h"
#include "db/conclass.h"
#include "reports/chart_painter.h"
#include "scheduling/gantt_drawing.h"
#include "scheduling/gantt_geometry.h"
#include "scheduling/schedule_store.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace quorva;

namespace {

// The worked example's plan over a holiday on 26 January 2006, read from a freshly delivered
// database in a temporary application folder.
GanttInput worked_example() {
    QList<TemplateRow> tasks;
    {
        const BenchFolder folder;
        ConClass con;
        con.conopen();
        tasks = ScheduleStore(con).template_rows().value;
    }
    const HolidayCalendar holidays(QList<QDate>{QDate(2006, 1, 26)});
    GanttInput input;
    input.phases = compute_phase_plan({default_efforts(100), 2, 4, QDate(2006, 1, 2)}, holidays);
    input.activities = build_detailed_plan(input.phases, tasks, QStringLiteral("2"),
                                           QStringLiteral("4"), holidays);
    input.holidays = holidays;
    input.today = QDate(2006, 2, 1);
    return input;
}

// Target: under 1 ms. The rows, axis, shading, marks and arrows of the 62 rows at each zoom.
void BM_GanttGeometry(benchmark::State& state) {
    const GanttInput input = worked_example();
    const auto zoom = static_cast<GanttZoom>(state.range(0));
    for (auto _ : state) {
        const GanttGeometry g = compute_gantt_geometry(input, zoom);
        benchmark::DoNotOptimize(g.rows.data());
    }
    state.counters["rows"] = double(compute_gantt_geometry(input, zoom).rows.size());
}
BENCHMARK(BM_GanttGeometry)
    ->Arg(int(GanttZoom::Days))
    ->Arg(int(GanttZoom::Weeks))
    ->Arg(int(GanttZoom::Months))
    ->Unit(benchmark::kMicrosecond);

// No target: what the tab does at each zoom change, the geometry and its drawing.
void BM_GanttGeometryAndDrawing(benchmark::State& state) {
    const GanttInput input = worked_example();
    for (auto _ : state) {
        const ChartDrawing drawing = gantt_drawing(compute_gantt_geometry(input, GanttZoom::Days));
        benchmark::DoNotOptimize(drawing.body.data());
    }
}
BENCHMARK(BM_GanttGeometryAndDrawing)->Unit(benchmark::kMicrosecond);

// Target: under 30 ms. The whole chart at day zoom (its ten weeks and 62 rows, nothing scrolled
// out of sight) painted at 96 dpi.
void BM_PaintGanttChartDays(benchmark::State& state) {
    const ChartDrawing drawing =
        gantt_drawing(compute_gantt_geometry(worked_example(), GanttZoom::Days));
    const double scale = 96.0 / 72.0;
    const QSizeF size = drawing.size();
    QImage image((size * scale).toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(int(96 / 0.0254));
    image.setDotsPerMeterY(int(96 / 0.0254));
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        paint_chart(painter, drawing, QPointF(), size, scale);
    }
    state.counters["items"] = double(drawing.corner.size() + drawing.header.size() +
                                     drawing.labels.size() + drawing.body.size());
    state.counters["pixels_wide"] = image.width();
}
BENCHMARK(BM_PaintGanttChartDays)->Unit(benchmark::kMillisecond);

} // namespace

QUORVA_BENCHMARK_MAIN(QApplication)
