/*
 * Builds the complete Gantt layout from a plan: rows for the phases and then the activities, a
 * calendar-day axis padded to whole weeks or months, shaded non-working days, axis labels, bar or
 * milestone shapes, and predecessor arrows. compute_gantt_geometry fills the rows and bounds
 * first, then runs its helpers in a fixed order. shade_days and lay_out_axis need first_day,
 * last_day and width, place_marks needs each row's top, and draw_arrows needs the shapes
 * place_marks set. The row index of activity k is always kPhaseCount + k, which draw_arrows relies
 * on when it turns predecessor numbers into rows.
 */
#include "scheduling/gantt_geometry.h"

#include "common/dates.h"
#include "scheduling/schedule_figures.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>

namespace quorva {

namespace {

constexpr qint64 kMaxAxisDays = 9132; // about 25 years
constexpr double kPhaseBarHeight = 8;
constexpr double kActivityBarHeight = 6;
constexpr double kMilestoneHalf = 4.5;
constexpr double kArrowGap = 4; // how far an arrow runs out of a bar before it turns
constexpr double kHitSlack = 1.5;

// The chain of an activity by its number in the detailed plan.
GanttChain activity_chain(int number) {
    // Fixed number ranges: 1 is KickOff, 2–28 Analysts, 29–50 Programmers, 51–53 Parallel, and
    // everything above is CloseOut. For example, activity 29 falls in Programmers.
    if (number <= 1)
        return GanttChain::KickOff;
    if (number <= 28)
        return GanttChain::Analysts;
    if (number <= 50)
        return GanttChain::Programmers;
    if (number <= 53)
        return GanttChain::Parallel;
    return GanttChain::CloseOut;
}

QDate monday_of(const QDate& day) {
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so a Sunday moves back six days and a Monday
    // stays where it is.
    return day.addDays(1 - day.dayOfWeek());
}

QDate sunday_of(const QDate& day) {
    return day.addDays(7 - day.dayOfWeek());
}

bool has_dates(const GanttRow& row) {
    return row.start.isValid() && row.end.isValid();
}

// The last day a row occupies on the axis: its end, or its start for a zero-day row.
QDate last_day_of(const GanttRow& row) {
    // A zero-day row has its end set to the day before its start, so taking the max returns the
    // start.
    return std::max(row.start, row.end);
}

// Lays the axis labels of periods out: each from its first day, cut to the axis.
class AxisLabeller {
public:
    explicit AxisLabeller(const GanttGeometry& g) : g_(g) {}

    // The left edge comes from the clipped first day. The right edge is the end of the clipped
    // last day, so the span is half-open. The unclipped first day is kept in the label.
    GanttAxisLabel label(const QString& text, const QDate& first, const QDate& last) const {
        const QDate from = std::max(first, g_.first_day);
        const QDate to = std::min(last, g_.last_day);
        return {text, first, g_.x_of(from), g_.x_of(to) + g_.day_width};
    }

private:
    const GanttGeometry& g_;
};

void lay_out_axis(GanttGeometry& g) {
    const QLocale locale = QLocale::system();
    const AxisLabeller labeller(g);
    // Year labels appear only outside day zoom, and the day labels further down appear only at day
    // zoom.
    if (g.zoom != GanttZoom::Days) {
        for (int year = g.first_day.year(); year <= g.last_day.year(); ++year)
            g.years.append(
                labeller.label(QString::number(year), QDate(year, 1, 1), QDate(year, 12, 31)));
    }
    // Starts on the 1st of the first day's month, so a month that begins before the axis still
    // gets a label, clipped to start at x = 0.
    for (QDate month(g.first_day.year(), g.first_day.month(), 1); month <= g.last_day;
         month = month.addMonths(1)) {
        QString text;
        switch (g.zoom) {
        case GanttZoom::Days:
            text = locale.standaloneMonthName(month.month(), QLocale::LongFormat) + u' ' +
                   QString::number(month.year());
            break;
        case GanttZoom::Weeks:
            text = locale.standaloneMonthName(month.month(), QLocale::LongFormat);
            break;
        case GanttZoom::Months:
            text = locale.standaloneMonthName(month.month(), QLocale::ShortFormat);
            break;
        }
        g.months.append(labeller.label(text, month, month.addMonths(1).addDays(-1)));
    }
    // At month zoom the axis starts on the 1st, so the first Monday can fall before the axis;
    // labeller.label clips it. weekNumber is the ISO week.
    for (QDate monday = monday_of(g.first_day); monday <= g.last_day; monday = monday.addDays(7)) {
        const int week = monday.weekNumber();
        QString text;
        switch (g.zoom) {
        case GanttZoom::Days:
            text = QStringLiteral("Week %1, %2")
                       .arg(week)
                       .arg(locale.toString(monday, QStringLiteral("d MMM")));
            break;
        case GanttZoom::Weeks:
            text = locale.toString(monday, QStringLiteral("d MMM"));
            break;
        case GanttZoom::Months:
            text = QString::number(week);
            break;
        }
        g.weeks.append(labeller.label(text, monday, monday.addDays(6)));
    }
    if (g.zoom == GanttZoom::Days) {
        for (QDate day = g.first_day; day <= g.last_day; day = day.addDays(1))
            g.days.append(labeller.label(QString::number(day.day()), day, day));
    }
}

// Weekend days and holidays in runs of one kind.
void shade_days(GanttGeometry& g, const HolidayCalendar& holidays) {
    // A run ends whenever the kind changes. A holiday on a weekend counts as Holiday, so a holiday
    // Saturday followed by a plain Sunday makes two separate runs.
    enum Kind { Working, Weekend, Holiday };
    Kind run = Working;
    QDate run_first;
    const auto close = [&](const QDate& last) {
        // Working runs produce no shade. This is why the loop can close on every change, even at
        // the first day when no run has been open.
        if (run != Working)
            g.shades.append(
                {run_first, last, run == Holiday, g.x_of(run_first), g.x_of(last) + g.day_width});
    };
    for (QDate day = g.first_day; day <= g.last_day; day = day.addDays(1)) {
        const Kind kind = holidays.is_holiday(day) ? Holiday : is_weekend(day) ? Weekend : Working;
        if (kind != run) {
            close(day.addDays(-1));
            run = kind;
            run_first = day;
        }
    }
    // Closes the run still open at the end of the axis.
    close(g.last_day);
}

void place_marks(GanttGeometry& g) {
    for (GanttRow& row : g.rows) {
        // A row that starts past the capped axis gets no mark. Its mark stays None, and
        // draw_arrows then skips it.
        if (!has_dates(row) || row.start > g.last_day)
            continue;
        const double middle = row.centre_y();
        // A row whose end is before its start has zero days and gets a 9-by-9 diamond box centred
        // on the start of its day.
        if (row.end < row.start) {
            row.mark = GanttMark::Milestone;
            const double x = g.x_of(row.start);
            row.shape = QRectF(x - kMilestoneHalf, middle - kMilestoneHalf, 2 * kMilestoneHalf,
                               2 * kMilestoneHalf);
        } else {
            row.mark = GanttMark::Bar;
            const double tall =
                row.chain == GanttChain::Phase ? kPhaseBarHeight : kActivityBarHeight;
            const double left = g.x_of(row.start);
            // A bar that runs past the end of the capped axis is cut at the chart's width.
            const double right = std::min(g.x_of(row.end) + g.day_width, g.width);
            row.shape = QRectF(left, middle - tall / 2, right - left, tall);
        }
    }
}

// The path from the end of one row's mark to the start of another's: out to the right, then
// down (or up) to the follower and in from the left. A follower that starts before the arrow
// could turn goes back along the line between the predecessor's row and the next.
QList<QPointF> arrow_path(const GanttRow& from, const GanttRow& to) {
    const double out = from.shape.right();
    const double in = to.shape.left();
    const double y_from = from.centre_y();
    const double y_to = to.centre_y();
    // The direct route needs at least two gaps (8 points) between the predecessor's end and the
    // follower's start. For example, out 100 and in 104 takes the six-point detour instead.
    if (in >= out + 2 * kArrowGap)
        return {{out, y_from}, {out + kArrowGap, y_from}, {out + kArrowGap, y_to}, {in, y_to}};
    // A follower lower down is reached along the predecessor's bottom edge; one higher up, along
    // its top edge.
    const double between = to.top > from.top ? from.top + kGanttRowHeight : from.top;
    return {{out, y_from},
            {out + kArrowGap, y_from},
            {out + kArrowGap, between},
            {in - kArrowGap, between},
            {in - kArrowGap, y_to},
            {in, y_to}};
}

void draw_arrows(GanttGeometry& g, const QList<DetailedRow>& activities) {
    const int count = static_cast<int>(activities.size());
    for (int k = 0; k < count; ++k) {
        // Activity k sits after the phase rows. Predecessor numbers are 1-based, so number n means
        // row kPhaseCount + n - 1.
        const int to = kPhaseCount + k;
        if (g.rows[to].mark == GanttMark::None)
            continue;
        const QStringList parts = predecessor_text(activities[k]).split(u',', Qt::SkipEmptyParts);
        for (const QString& part : parts) {
            bool ok = false;
            const int number = part.trimmed().toInt(&ok);
            // Skips text that is not a number, numbers outside 1..count, and an activity that
            // names itself.
            if (!ok || number < 1 || number > count || number == k + 1)
                continue;
            const int from = kPhaseCount + number - 1;
            if (g.rows[from].mark == GanttMark::None)
                continue;
            g.arrows.append({from, to, arrow_path(g.rows[from], g.rows[to])});
        }
    }
}

} // namespace

double gantt_day_width(GanttZoom zoom) {
    switch (zoom) {
    case GanttZoom::Days:
        return 14;
    case GanttZoom::Weeks:
        return 4;
    case GanttZoom::Months:
        return 1.25;
    }
    // Reached only for a value outside the three enumerators; it gives the week width.
    return 4;
}

double GanttGeometry::x_of(const QDate& day) const {
    // Days before first_day give negative x values.
    return static_cast<double>(first_day.daysTo(day)) * day_width;
}

int GanttGeometry::row_at(double y) const {
    if (y < 0 || y >= height)
        return -1;
    // The min keeps the index inside the row list even if floating-point division lands on
    // rows.size().
    return std::min(static_cast<int>(y / kGanttRowHeight), static_cast<int>(rows.size()) - 1);
}

int GanttGeometry::mark_at(const QPointF& point) const {
    const int r = row_at(point.y());
    if (r < 0 || rows[r].mark == GanttMark::None)
        return -1;
    const QRectF& shape = rows[r].shape;
    // Only x is checked against the shape, with kHitSlack either side. Any y within the row
    // counts.
    return point.x() >= shape.left() - kHitSlack && point.x() <= shape.right() + kHitSlack ? r : -1;
}

GanttGeometry compute_gantt_geometry(const GanttInput& input, GanttZoom zoom) {
    GanttGeometry g;
    g.zoom = zoom;
    g.day_width = gantt_day_width(zoom);

    // Phase rows come first, then activities numbered from 1 in plan order.
    g.rows.reserve(kPhaseCount + input.activities.size());
    for (int k = 0; k < kPhaseCount; ++k) {
        const PhaseRow& phase = input.phases.phases[k];
        GanttRow row;
        row.chain = GanttChain::Phase;
        row.number = k + 1;
        row.name = kPhaseNames[k];
        row.duration = format_figure(phase.duration);
        row.start = phase.start;
        row.end = phase.end;
        g.rows.append(std::move(row));
    }
    int number = 0;
    for (const DetailedRow& activity : input.activities) {
        GanttRow row;
        row.number = ++number;
        row.chain = activity_chain(row.number);
        row.name = activity.activity;
        row.resources = activity.resources;
        row.duration = duration_text(activity);
        row.start = activity.start;
        row.end = activity.end;
        g.rows.append(std::move(row));
    }
    for (qsizetype i = 0; i < g.rows.size(); ++i) {
        g.rows[i].top = static_cast<double>(i) * kGanttRowHeight;
        // A boundary is recorded wherever the chain changes. For example, the first activity's
        // top, kPhaseCount × 14, separates the phases from KickOff.
        if (i > 0 && g.rows[i].chain != g.rows[i - 1].chain)
            g.group_bottoms.append(g.rows[i].top);
    }
    g.height = static_cast<double>(g.rows.size()) * kGanttRowHeight;

    // The plan's first and last days.
    QDate first;
    QDate last;
    // first is the earliest start and last the latest occupied day, over rows with both dates.
    for (const GanttRow& row : g.rows) {
        if (!has_dates(row))
            continue;
        if (!first.isValid() || row.start < first)
            first = row.start;
        if (!last.isValid() || last_day_of(row) > last)
            last = last_day_of(row);
    }
    // With no dated rows, first_day stays invalid and the geometry has rows but no width, shades,
    // labels, marks or arrows.
    if (!first.isValid())
        return g;

    if (zoom == GanttZoom::Months) {
        g.first_day = QDate(first.year(), first.month(), 1);
        g.last_day = QDate(last.year(), last.month(), 1).addMonths(1).addDays(-1);
    } else {
        g.first_day = monday_of(first);
        g.last_day = sunday_of(last);
    }
    // Caps the axis at exactly kMaxAxisDays days, inclusive of both ends.
    if (g.first_day.daysTo(g.last_day) >= kMaxAxisDays)
        g.last_day = g.first_day.addDays(kMaxAxisDays - 1);
    // The day count is inclusive. For example, one Monday-to-Sunday week at week zoom is 7 × 4 =
    // 28 points.
    g.width = static_cast<double>(g.first_day.daysTo(g.last_day) + 1) * g.day_width;

    const QDate& today = input.today;
    // Today is tested against the plan's own dates, not the padded axis, and must also lie within
    // any cap.
    if (today.isValid() && today >= first && today <= last && today <= g.last_day)
        g.today_x = g.x_of(today) + g.day_width / 2;

    shade_days(g, input.holidays);
    lay_out_axis(g);
    place_marks(g);
    draw_arrows(g, input.activities);
    return g;
}

QString gantt_tooltip(const GanttRow& row) {
    QStringList lines{row.name};
    lines << QStringLiteral("Duration: %1 working %2")
                 .arg(row.duration, row.duration == QStringLiteral("1") ? QStringLiteral("day")
                                                                        : QStringLiteral("days"));
    if (row.start.isValid())
        lines << QStringLiteral("Start: ") + format_short_date(row.start);
    if (row.end.isValid())
        lines << QStringLiteral("End: ") + format_short_date(row.end);
    return lines.join(u'\n');
}

} // namespace quorva
