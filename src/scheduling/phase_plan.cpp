#include "scheduling/phase_plan.h"

#include "common/numbers.h"
#include "scheduling/schedule_figures.h"

#include <cmath>

namespace quorva {

namespace {

// The share of the estimated effort of each phase in per cent, or a fixed effort.
struct DefaultEffort {
    double fixed;
    double share;
};
constexpr std::array<DefaultEffort, kPhaseCount> kDefaults = {
    {{3, 0}, {0, 0.15}, {0, 0.25}, {0, 0.35}, {0, 0.20}, {0, 0.05}, {5, 0}, {5, 0}}};

// Who does each phase: its duration is its effort divided by their number.
enum class Staff { None, Analysts, Programmers };
constexpr std::array<Staff, kPhaseCount> kStaff = {
    Staff::None,        Staff::Analysts,    Staff::Analysts, Staff::Programmers,
    Staff::Programmers, Staff::Programmers, Staff::None,     Staff::None};

// The phase each phase follows; the kick-off follows the project start date.
constexpr std::array<int, kPhaseCount> kFollows = {
    -1, kKickOff, kRequirements, kDesign, kConstruction, kConstruction, kTesting, kTraining};

float phase_duration(float effort, double staff) {
    if (!(staff > 0))
        return effort; // no staff (or a negative count) leaves the effort as it is
    return to_single(round_half_even(decimal_value(effort) / staff));
}

} // namespace

int phase_index(const QString& name) {
    for (int k = 0; k < kPhaseCount; ++k)
        if (kPhaseNames[k] == name)
            return k;
    return -1;
}

PhaseEfforts default_efforts(double personDays) {
    PhaseEfforts efforts{};
    for (int k = 0; k < kPhaseCount; ++k) {
        const DefaultEffort& d = kDefaults[k];
        efforts[k] =
            d.share == 0 ? to_single(d.fixed) : to_single(round_half_even(personDays * d.share));
    }
    return efforts;
}

QString total_scheduled_pd(const PhaseEfforts& efforts) {
    double sum = 0;
    for (const float effort : efforts)
        sum += decimal_value(effort);
    return format_number(round_half_even(sum));
}

PhasePlan compute_phase_plan(const PhaseInputs& inputs, const HolidaySteps& holidays) {
    PhasePlan plan;
    plan.inputs = inputs;
    bool placed = true;
    for (int k = 0; k < kPhaseCount; ++k) {
        PhaseRow& row = plan.phases[k];
        row.effort = inputs.efforts[k];
        const Staff staff = kStaff[k];
        row.duration = phase_duration(row.effort, staff == Staff::Analysts      ? inputs.analysts
                                                  : staff == Staff::Programmers ? inputs.programmers
                                                                                : 0);
        if (!placed)
            continue;
        const QDate after = kFollows[k] < 0 ? inputs.start : plan.phases[kFollows[k]].end;
        QDate start = add_days(after, 1);
        start = holidays.skip_holidays(skip_weekend(start));
        QDate end = add_days(start, whole_days(decimal_value(row.duration)) - 1);
        end = holidays.stretch_holidays(start, stretch_weekends(start, end));
        if (!start.isValid() || !end.isValid()) {
            placed = false;
            continue;
        }
        row.start = start;
        row.end = end;
    }
    return plan;
}

} // namespace quorva
