/*
 * Turns the costing window's "Print Cost Report" into an outcome for the window to show. A blank
 * name or an unknown project is refused and the window is to focus its project list. A database
 * failure becomes a warning that carries the database's reason, and success carries the preview.
 * show_cost_report checks the name, opens the connection, writes the work table through
 * CostReportStore and only then asks the preview registry for the report. show_message later shows
 * whatever message the outcome holds.
 */
#include "reports/cost_report_print.h"

#include "common/messages.h"
#include "common/text.h"
#include "db/conclass.h"
#include "reports/cost_report.h"
#include "reports/report_previews.h"
#include "reports/report_requests.h"

namespace quorva {

namespace {

// A wrong choice by the user: an information message, with no warning flag, and focus goes back to
// the project list.
CostReportOutcome refusal(const QString& message) {
    CostReportOutcome outcome;
    outcome.message = message;
    outcome.focus_project_list = true;
    return outcome;
}

// A failed read, write or preview: the database's reason follows a fixed heading and a blank line,
// and the message shows as a warning.
CostReportOutcome failure(const QString& reason) {
    CostReportOutcome outcome;
    outcome.message = QStringLiteral("The cost report could not be shown.\n\n") + reason;
    outcome.warning = true;
    return outcome;
}

} // namespace

void CostReportOutcome::show_message() const {
    if (message.isEmpty())
        return;
    if (warning)
        Messages::current().warning(kAppTitle, message);
    else
        Messages::current().information(kAppTitle, message);
}

CostReportOutcome show_cost_report(ReportPreviews& previews, ConClass& connection,
                                   const QString& project_name) {
    if (trim_blanks(project_name).isEmpty())
        return refusal(kNoProjectSelected);
    if (!connection.ensure_open())
        return {};
    // The project is looked up before anything is written: a name no project has leaves the
    // report's work table as it was.
    const Result<std::optional<CostReportSubject>> filled =
        CostReportStore(connection).fill_report_costing(project_name);
    if (!filled)
        return failure(filled.error);
    // An empty optional means no project has that name, and nothing was written.
    if (!filled.value)
        return refusal(kWrongProjectName);
    // The request is built from the subject's id, name and organisation, so the preview shows the
    // row just written.
    const Result<ReportPreview*> shown = previews.generate(cost_report_request(*filled.value));
    if (!shown)
        return failure(shown.error);
    CostReportOutcome outcome;
    outcome.preview = shown.value;
    return outcome;
}

} // namespace quorva
