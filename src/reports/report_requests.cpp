/*
 * Builds the request for each report the report windows offer. Each function fills a fresh
 * ReportRequest with the report, the project id as its parameter, the header texts and, for all
 * but the all-projects summary, a caption. Nothing is read from the database here; callers pass
 * texts they have already looked up.
 */
#include "reports/report_requests.h"

#include "common/text.h"
#include "reports/report_layouts.h"

namespace quorva {

ReportRequest all_projects_request(const QString& organisation) {
    ReportRequest request;
    request.report = kAllProjectsReport;
    // The all-projects summary takes no parameter and sets no caption; only the organisation's
    // name is placed in it.
    request.labels = {{QStringLiteral("section4"), QStringLiteral("label5"), organisation}};
    return request;
}

ReportRequest project_summary_request(const QString& project_id, const QString& project_name,
                                      const QString& organisation) {
    ReportRequest request;
    request.report = kProjectSummaryReport;
    request.parameters = {{QStringLiteral("param1"), project_id}};
    request.labels = {{QStringLiteral("ReportHeader"), QStringLiteral("label7"), project_name},
                      {QStringLiteral("ReportHeader"), QStringLiteral("label8"), organisation}};
    // The name is upper-cased but not trimmed, so "Alpha " gives "REPORT ON ALPHA ".
    request.caption = QStringLiteral("REPORT ON ") + project_name.toUpper();
    return request;
}

ReportRequest detailed_list_request(const QString& project_id, const QString& project_name,
                                    const QString& organisation) {
    ReportRequest request;
    request.report = kDetailedListReport;
    request.parameters = {{QStringLiteral("Param1"), project_id}};
    request.labels = {{QStringLiteral("section4"), QStringLiteral("label7"), project_name},
                      {QStringLiteral("section4"), QStringLiteral("label8"), organisation}};
    request.caption = QStringLiteral("Detailed Function Point List");
    return request;
}

ReportRequest cost_report_request(const CostReportSubject& subject) {
    ReportRequest request;
    request.report = kCostReport;
    request.parameters = {{QStringLiteral("fqm_xv_project_id"), subject.project_id}};
    request.labels = {
        {QStringLiteral("section4"), QStringLiteral("label8"), subject.organisation},
        {QStringLiteral("section4"), QStringLiteral("label12"), trim_blanks(subject.project_name)}};
    request.caption = kCostReportCaption;
    return request;
}

} // namespace quorva
