#pragma once

#include "reports/cost_report.h"
#include "reports/report_engine.h"

#include <QString>

// What the report window and the costing window ask of the reports: which report, its parameter,
// the texts of its header and its window caption. A project's id is passed as stored in the
// project row, blanks included, so that it finds the rows that carry it.
namespace quorva {

// Shown when the chosen project name no longer finds a project.
inline const QString kSelectProjectName = QStringLiteral("Select Project Name from the list");
inline const QString kCostReportCaption = QStringLiteral("REPORT ON PROJECT COSTING");

// The summary of all projects, headed by the organisation's name.
ReportRequest all_projects_request(const QString& organisation);
// The function point summary of a project: captioned "REPORT ON " and the name in capitals.
ReportRequest project_summary_request(const QString& project_id, const QString& project_name,
                                      const QString& organisation);
// The detailed function point list of a project.
ReportRequest detailed_list_request(const QString& project_id, const QString& project_name,
                                    const QString& organisation);
// The cost report of the project whose row the cost report's work table holds.
ReportRequest cost_report_request(const CostReportSubject& subject);

} // namespace quorva
