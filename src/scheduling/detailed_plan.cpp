#include "scheduling/detailed_plan.h"

#include "common/numbers.h"
#include "common/text.h"
#include "scheduling/schedule_figures.h"

namespace quorva {

namespace {

constexpr int kAnalystsFirst = 2;     // activities 2-28: the analysts' chain
constexpr int kProgrammersFirst = 29; // activities 29-50: the programmers' chain
constexpr int kSideBySideFirst = 51;  // activities 51-53: side by side after activity 50
constexpr int kCloseOutRow = 54;
const QString kCloseOutPredecessors = QStringLiteral("50, 53");

// Places activities on the calendar one after another, dropping every date once one activity
// cannot be placed.
class Placer {
public:
    explicit Placer(const HolidaySteps& holidays) : holidays_(holidays) {}

    // Sets the row's dates: the start is `from` moved off a weekend; the end is the start plus
    // `days` + `extra` - 1 days, stretched over the weekends, then the holidays, of the span.
    void place(DetailedRow& row, const QDate& from, qint64 days, qint64 extra = 0) {
        if (!placed_)
            return;
        const QDate start = skip_weekend(from);
        QDate end = add_days(start, days + extra - 1);
        end = holidays_.stretch_holidays(start, stretch_weekends(start, end));
        set(row, start, end);
    }

    void set(DetailedRow& row, const QDate& start, const QDate& end) {
        if (!placed_)
            return;
        if (!start.isValid() || !end.isValid()) {
            placed_ = false;
            return;
        }
        row.start = start;
        row.end = end;
    }

private:
    const HolidaySteps& holidays_;
    bool placed_ = true;
};

} // namespace

QString predecessor_text(const DetailedRow& row) {
    return row.predecessor.isValid() ? row.predecessor.toString() : QString();
}

QString duration_text(const DetailedRow& row) {
    return format_number(row.duration);
}

QList<DetailedRow> build_detailed_plan(const PhasePlan& phases, const QList<TemplateRow>& tasks,
                                       const QString& analysts, const QString& programmers,
                                       const HolidaySteps& holidays) {
    QList<DetailedRow> rows;
    if (tasks.isEmpty())
        return rows;
    rows.resize(kActivityCount);
    for (int i = 0; i < kActivityCount && i < tasks.size(); ++i)
        rows[i].activity = tasks[i].task;
    const auto percentage = [&tasks](int number) {
        return number <= tasks.size() ? tasks[number - 1].percentage : 0.0;
    };
    const auto row = [&rows](int number) -> DetailedRow& { return rows[number - 1]; };

    const QString analystsText = QStringLiteral("Analysts -") + trim_blanks(analysts);
    const QString programmersText = QStringLiteral("Programmers -") + trim_blanks(programmers);
    const double r = decimal_value(phases.phases[kRequirements].duration);
    Placer placer(holidays);

    const PhaseRow& kickOff = phases.phases[kKickOff];
    row(1).duration = decimal_value(kickOff.duration);
    placer.set(row(1), kickOff.start, kickOff.end);

    // Activities of a chain or of the side-by-side group; returns the day after the last one.
    const auto activity = [&](int number, const QDate& from, const QString& resources) {
        DetailedRow& current = row(number);
        current.duration = round_half_even(r * percentage(number) / 100);
        current.predecessor = number < kSideBySideFirst ? number - 1 : number - 5;
        current.resources = resources;
        placer.place(current, from, whole_days(current.duration));
        return add_days(current.end, 1);
    };
    QDate cursor = phases.phases[kRequirements].start;
    for (int number = kAnalystsFirst; number < kProgrammersFirst; ++number)
        cursor = activity(number, cursor, analystsText);
    cursor = phases.phases[kDesign].start;
    for (int number = kProgrammersFirst; number < kSideBySideFirst; ++number)
        cursor = activity(number, cursor, programmersText);
    const QDate afterChains = cursor;
    for (int number = kSideBySideFirst; number < kCloseOutRow; ++number)
        activity(number, afterChains, analystsText);

    // The close-out starts on the day after activity 50 ends or on the day activity 53 ends,
    // whichever is later, and spans one day more than its duration.
    DetailedRow& closeOut = row(kCloseOutRow);
    closeOut.duration = decimal_value(phases.phases[kCloseOut].duration);
    closeOut.predecessor = kCloseOutPredecessors;
    const QDate lastSideBySide = row(kCloseOutRow - 1).end;
    const QDate from =
        afterChains.isValid() && lastSideBySide.isValid() && afterChains > lastSideBySide
            ? afterChains
            : lastSideBySide;
    placer.place(closeOut, from, whole_days(closeOut.duration), 1);
    return rows;
}

} // namespace quorva
