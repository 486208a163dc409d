#pragma once

#include "scheduling/phase_plan.h"
#include "scheduling/working_days.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

// The detailed plan: the phase plan broken into 54 activities from the activity template, with
// durations, dates, predecessors and resources. Pure rules: no window and no database.
namespace quorva {

inline constexpr int kActivityCount = 54;

// One row of the activity template: the activity's name and its share of the Requirements
// Analysis duration, in per cent.
struct TemplateRow {
    QString task;
    double percentage = 0;
    bool operator==(const TemplateRow&) const = default;
};

// One activity of the detailed plan, as the list shows it and the spreadsheet export writes it.
struct DetailedRow {
    QString activity;
    double duration = 0; // working days: a whole number, or a phase's duration for the first and
                         // last rows; the dates use its whole part, and 0 when negative
    QDate start;         // invalid ("no date") when it cannot be placed by 31 December 9999
    QDate end;
    QVariant predecessor; // an int (the row followed), the text "50, 53", or invalid for none
    QString resources;    // "Analysts -" or "Programmers -" and the count as typed; may be empty
    bool operator==(const DetailedRow&) const = default;
};

// The predecessor as the list shows it: the number, "50, 53", or the empty text.
QString predecessor_text(const DetailedRow& row);

// The duration as the list shows it, in its shortest decimal form.
QString duration_text(const DetailedRow& row);

// Builds the 54 activities from the phase plan and the template, without changing the plan:
//  1      the kick-off, with the kick-off phase's duration and dates;
//  2-28   the analysts' chain, from the start of Requirements Analysis, one after the other;
//  29-50  the programmers' chain, from the start of System Design, one after the other;
//  51-53  three activities side by side, from the day after activity 50 ends;
//  54     the close-out, with the close-out phase's duration, from the later of the day after
//         activity 50 ends and the day activity 53 ends.
// Activities 2 to 53 last round(R x percentage / 100) working days (halves to even), R being the
// Requirements Analysis duration. An activity starts on its cursor moved off a weekend (holidays
// are not skipped at an activity's start) and is stretched over the weekends and holidays inside
// it. The resources name the analysts or programmers texts with their blanks around removed.
//
// A template of no rows gives no activities; other templates give 54: their first 54 rows in
// order, missing rows being taken as an empty name with 0 per cent. An activity that cannot be
// placed by 31 December 9999 gets no dates, nor does any activity after it.
QList<DetailedRow> build_detailed_plan(const PhasePlan& phases, const QList<TemplateRow>& tasks,
                                       const QString& analysts, const QString& programmers,
                                       const HolidaySteps& holidays);

} // namespace quorva
