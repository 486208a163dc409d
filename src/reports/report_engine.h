#pragma once

#include "db/conclass.h"
#include "db/sql.h"
#include "reports/data_command.h"
#include "reports/pagination.h"

#include <QList>
#include <QString>

// Generating a report: its layout found by name, the captions its caller sets, and its data
// command run afresh with the caller's parameters on the engine's own connection.
namespace quorva {

// A label of a section that receives a caption at run time; both names are matched ignoring case.
struct LabelText {
    QString section;
    QString label;
    QString text;
};

struct ReportRequest {
    QString report; // the layout's name
    ParameterValues parameters;
    QList<LabelText> labels;
    QString caption; // the window caption; empty keeps the layout's own
};

class ReportEngine {
public:
    // Reads the database in the application folder, or the given file.
    ReportEngine();
    explicit ReportEngine(const QString& database_file);

    // Runs a data command of the reports by name (ignoring case), afresh.
    Result<ReportData> run(const QString& command, const ParameterValues& parameters);

    // The layout with its captions set and the rows of its command. An unknown report, section or
    // label, or a failing command gives the reason and nothing to show.
    Result<PreparedReport> prepare(const ReportRequest& request);

private:
    SqlResult ensure_open();

    ConClass con_;
};

} // namespace quorva
