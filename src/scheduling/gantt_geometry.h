#pragma once

#include "scheduling/detailed_plan.h"
#include "scheduling/phase_plan.h"
#include "scheduling/working_days.h"

#include <QDate>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

// The geometry of the Gantt chart of a plan: one row per phase, then one per activity, on a time
// axis of calendar days. Places are in points: x from the axis's first day, y from the top of the
// first row. Pure rules: no window, no painting.
namespace quorva {

// How much time the axis shows: the width of a day differs.
enum class GanttZoom { Days, Weeks, Months };

inline constexpr double kGanttRowHeight = 14;

// The width of a day on the axis at a zoom, in points.
double gantt_day_width(GanttZoom zoom);

// The group a row belongs to: the phases, then the activities by chain.
enum class GanttChain { Phase, KickOff, Analysts, Programmers, Parallel, CloseOut };

// What a row shows on the axis: nothing (it has no dates), a bar, or a milestone (zero days).
enum class GanttMark { None, Bar, Milestone };

struct GanttRow {
    GanttChain chain = GanttChain::Phase;
    int number = 0;    // 1 to 8 for a phase, 1 to 54 for an activity
    QString name;      // the phase's or the activity's name
    QString resources; // as the detailed list shows them; empty for a phase
    QString duration;  // working days, as the lists show them
    QDate start;       // invalid when the plan gives no date
    QDate end;         // the day before the start for an activity of zero days
    double top = 0;
    GanttMark mark = GanttMark::None;
    // A bar from the start of its first day to the end of its last; a milestone's diamond,
    // centred on the start of its day.
    QRectF shape;

    double centre_y() const { return top + kGanttRowHeight / 2; }
};

// A run of days shaded on the axis: weekend days, or holidays of the calendar (a holiday on a
// weekend counts as a holiday).
struct GanttShade {
    QDate first;
    QDate last;
    bool holiday = false;
    double left = 0;
    double right = 0;
};

// A label of the axis: a year, a month, a week (from its Monday) or a day, over [left, right)
// (cut to the axis). `first` is the period's first day, even where the axis cuts it.
struct GanttAxisLabel {
    QString text;
    QDate first;
    double left = 0;
    double right = 0;
};

// An arrow from the end of a predecessor to the start of its follower: the rows' indexes and the
// path, its last point the arrow's tip.
struct GanttArrow {
    int from = -1;
    int to = -1;
    QList<QPointF> points;
};

// The plan as a chart reads it.
struct GanttInput {
    PhasePlan phases;
    QList<DetailedRow> activities;
    HolidayCalendar holidays;
    QDate today;
};

struct GanttGeometry {
    GanttZoom zoom = GanttZoom::Weeks;
    double day_width = 0;
    QDate first_day; // the day at x = 0; invalid when no row has dates
    QDate last_day;  // the axis's last day
    double width = 0;
    double height = 0;
    QList<GanttRow> rows;        // the eight phases, then the activities in plan order
    QList<double> group_bottoms; // where one group of rows ends and the next begins
    QList<GanttShade> shades;
    QList<GanttAxisLabel> years;   // at week and month zoom
    QList<GanttAxisLabel> months;  // at every zoom
    QList<GanttAxisLabel> weeks;   // at every zoom
    QList<GanttAxisLabel> days;    // at day zoom
    std::optional<double> today_x; // the middle of today, when it falls within the plan's dates
    QList<GanttArrow> arrows;

    bool has_dates() const { return first_day.isValid(); }
    // The start of a day on the axis.
    double x_of(const QDate& day) const;
    // The row at a height, or -1.
    int row_at(double y) const;
    // The row whose bar or milestone lies under the point (a point's width either side), or -1.
    int mark_at(const QPointF& point) const;
};

// The axis runs from the Monday of the plan's first week to the Sunday of its last (at month zoom,
// from the first of its first month to the end of its last), at most about 25 years: a row past
// the end is cut there, or left without a mark when it starts past it. Activity rows name their
// predecessors ("50, 53" gives two arrows); rows without dates get no mark and no arrows.
GanttGeometry compute_gantt_geometry(const GanttInput& input, GanttZoom zoom);

// The tooltip of a row: its name, its duration, and its start and end when it has them.
QString gantt_tooltip(const GanttRow& row);

} // namespace quorva
