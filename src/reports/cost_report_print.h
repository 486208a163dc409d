#pragma once

#include <QString>

// "Print Cost Report" of the costing window: the cost report of the project named in its project
// list, prepared from the project's saved costing and shown in the program's cost report preview.
namespace quorva {

class ConClass;
class ReportPreview;
class ReportPreviews;

// What printing came to, for the costing window to show.
struct CostReportOutcome {
    ReportPreview* preview = nullptr; // the preview showing the report; nullptr when none shows
    QString message;                  // what to tell the user; empty when there is nothing to say
    bool warning = false;             // a database failure rather than a wrong choice
    bool focus_project_list = false;  // the user is to choose a project in the list

    // Shows the message, if any, titled "Quorva": a warning for a failure, else information.
    void show_message() const;
};

// Prints the cost report of the project of that name (blanks around it ignored) through the
// window's connection. A blank name gives "No project selected" and a name that no project has
// gives "Wrong project Name", both with nothing written. Otherwise the report's work table holds
// the project's row alone and its preview, opened or brought forward, shows it. A failing read or
// write gives the database's reason and shows no report. A connection that cannot be opened has
// been reported already and gives an outcome without a message.
CostReportOutcome show_cost_report(ReportPreviews& previews, ConClass& connection,
                                   const QString& project_name);

} // namespace quorva
