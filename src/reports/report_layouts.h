#pragma once

#include "reports/data_command.h"
#include "reports/report_layout.h"

#include <QList>
#include <QString>
#include <optional>

// The reports the program prints and the data commands that feed them: the summary of all
// projects, the function point summary and the detailed function point list of one project, and
// the cost report of one project.
namespace quorva {

inline const QString kAllProjectsReport = QStringLiteral("DataReport9");
inline const QString kProjectSummaryReport = QStringLiteral("DataReport2");
inline const QString kDetailedListReport = QStringLiteral("DataReport16");
inline const QString kCostReport = QStringLiteral("DataReport15");

inline const QString kAllProjectsCommand = QStringLiteral("Command30");
inline const QString kProjectSummaryCommand = QStringLiteral("Command31");
inline const QString kDetailedListCommand = QStringLiteral("Command29");
inline const QString kDetailedListGrouping = QStringLiteral("Command29_Grouping");
inline const QString kCostCommand = QStringLiteral("Command28");

// The data commands, each with its parameters.
const QList<DataCommand>& report_commands();
// The command of that name (or of its grouped form), ignoring case; nullptr when there is none.
const DataCommand* find_command(const QString& name);

// The layouts, each a fresh copy that a caller may fill.
Layout all_projects_layout();
Layout project_summary_layout();
Layout detailed_list_layout();
Layout cost_report_layout();
// The layout of that name, ignoring case.
std::optional<Layout> find_layout(const QString& name);

} // namespace quorva
