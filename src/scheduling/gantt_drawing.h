#pragma once

#include "reports/chart_pages.h"
#include "scheduling/gantt_geometry.h"

#include <QString>

// The Gantt chart as items to paint on screen and to print: the same items serve both, so the
// printed chart shows what the tab shows.
namespace quorva {

// The report name of the printed chart, and its one preview.
inline const QString kGanttChartReport = QStringLiteral("Gantt Chart");

// The column of row labels: number, name and resources.
inline constexpr double kGanttLabelWidth = 272;
// The axis: three bands of labels (months, weeks and days at day zoom; years, months and weeks
// otherwise).
inline constexpr double kGanttHeaderHeight = 36;

// The chart of a geometry: a legend and column captions in the corner, the axis labels with
// their separators, the row labels (phases in bold) with the lines between rows and the darker
// lines between groups; in the body the shaded weekends and holidays, the lines of weeks and
// months, the arrows, the bars coloured by chain, the milestones and today's line.
ChartDrawing gantt_drawing(const GanttGeometry& geometry);

// The printed chart of a project, headed by the organisation's name and "Gantt Chart: " with the
// project's name.
PreparedReport gantt_report(const GanttGeometry& geometry, const QString& organisation,
                            const QString& project);

} // namespace quorva
