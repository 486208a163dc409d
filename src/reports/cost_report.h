#pragma once

#include "db/sql.h"

#include <QString>
#include <optional>

// The data step of the cost report: the work table Report_costing emptied and refilled with one
// row priced from the project's saved costing.
namespace quorva {

class ConClass;

inline const QString kNoProjectSelected = QStringLiteral("No project selected");
inline const QString kWrongProjectName = QStringLiteral("Wrong project Name");

// What the cost report is printed for once its row is written.
struct CostReportSubject {
    QString project_id;   // as stored: the report command's parameter
    QString project_name; // blanks around it removed: the header's project name
    QString organisation; // empty when there is no organisation row
};

class CostReportStore {
public:
    explicit CostReportStore(ConClass& connection) : con_(connection) {}

    // Looks the project up by name first (blanks around the name ignored) and gives nothing, with
    // nothing written, when no project has that name. Otherwise replaces every row of
    // Report_costing, in one transaction, by one row taken from the project's first row: its id,
    // cost lines, quantities and unit rates as stored; each line's amount (unit rate times
    // quantity), the effort as stored, the cost of effort (effort times cost per person day) and
    // the total (the ten amounts and the cost of effort, summed in order). Any Null term makes a
    // result Null. A failed read or write gives the database's reason and leaves the table as it
    // was.
    Result<std::optional<CostReportSubject>> fill_report_costing(const QString& project_name);

private:
    ConClass& con_;
};

} // namespace quorva
