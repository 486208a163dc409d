#pragma once

#include "scheduling/detailed_plan.h"
#include "scheduling/export_schedule.h"

#include <QList>

// The detailed plan as the spreadsheet export writes it.
namespace quorva {

// The rows of the plan in order, columns A to F: the activity, the duration as a number, the start
// and end dates, the predecessor (a row number as a number, a text such as "50, 53" as a text, none
// as an empty cell) and the resources.
QList<ExportRow> export_rows(const QList<DetailedRow>& plan);

} // namespace quorva
