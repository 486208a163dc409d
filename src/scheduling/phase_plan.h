#pragma once

#include "scheduling/working_days.h"

#include <QDate>
#include <QString>
#include <array>

// The plan of the eight phases of a software project: efforts in person days, durations in
// working days, and start and end dates on the working-day calendar. Pure rules: no window and no
// database.
namespace quorva {

inline constexpr int kPhaseCount = 8;

// The phases in plan order; their index in every array of this file.
enum PhaseIndex : int {
    kKickOff,
    kRequirements,
    kDesign,
    kConstruction,
    kTesting,
    kDocumentation,
    kTraining,
    kCloseOut,
};

// The phase names, shown and matched exactly.
inline const std::array<QString, kPhaseCount> kPhaseNames = {
    QStringLiteral("Project Kick Off"),
    QStringLiteral("Requirements Analysis"),
    QStringLiteral("System Design"),
    QStringLiteral("Construction"),
    QStringLiteral("Integration & System Testing"),
    QStringLiteral("Documentation"),
    QStringLiteral("User Training"),
    QStringLiteral("Project Close Out")};

// The column of the schedule table that holds each phase's effort.
inline const std::array<QString, kPhaseCount> kEffortColumns = {
    QStringLiteral("fqm_xv_kickoff"), QStringLiteral("fqm_xv_reqs"),
    QStringLiteral("fqm_xv_design"),  QStringLiteral("fqm_xv_const"),
    QStringLiteral("fqm_xv_test"),    QStringLiteral("fqm_xv_docs"),
    QStringLiteral("fqm_xv_trg"),     QStringLiteral("fqm_xv_close")};

// Efforts in person days, one per phase, in single precision.
using PhaseEfforts = std::array<float, kPhaseCount>;

// The index of the phase with exactly this name, or -1.
int phase_index(const QString& name);

// The default efforts of a project estimated at personDays: 3 for the kick-off, 15, 25, 35, 20
// and 5 per cent of personDays for the five working phases (each rounded to a whole number, halves
// to even, on the double product), 5 for training and 5 for the close-out.
PhaseEfforts default_efforts(double personDays);

// The sum of the efforts rounded to a whole number (halves to even), as text.
QString total_scheduled_pd(const PhaseEfforts& efforts);

// What a phase plan is computed from. Equal inputs over the same holidays give the same plan.
struct PhaseInputs {
    PhaseEfforts efforts{};
    double analysts = 0;    // 0 (or less) leaves the analysts' durations equal to their efforts
    double programmers = 0; // 0 (or less) leaves the programmers' durations equal to their efforts
    QDate start;            // the project start date; the kick-off starts on the working day after
    bool operator==(const PhaseInputs&) const = default;
};

struct PhaseRow {
    float effort = 0;
    float duration = 0; // working days; the dates use its whole part, and 0 when negative
    QDate start;        // invalid ("no date") when it cannot be placed by 31 December 9999
    QDate end;
};

struct PhasePlan {
    PhaseInputs inputs;
    std::array<PhaseRow, kPhaseCount> phases{};
};

// Durations and dates of the eight phases. Each phase starts on the first working day after the
// end of the phase it follows (skipping the weekend first, then holidays, so a Friday holiday
// gives a Saturday start) and spans its duration, stretched over the weekends and then the
// holidays inside it. A phase that cannot be placed by 31 December 9999 gets no dates, nor does
// any phase after it in plan order.
PhasePlan compute_phase_plan(const PhaseInputs& inputs, const HolidaySteps& holidays);

} // namespace quorva
