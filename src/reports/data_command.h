#pragma once

#include "db/sql.h"
#include "reports/report_data.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

// Named data commands: an SQL text whose "?" marks are named parameters, filled by name and bound
// as values, optionally grouped by a column.
namespace quorva {

struct DataCommand {
    QString name;
    QString grouping_name; // the name of the grouped form, when the command has one
    QString sql;
    QStringList parameters; // the names of the "?" marks, in order
    QString group_column;   // rows are grouped by this column when it is set

    // Whether the name is the command's own or that of its grouped form, ignoring case.
    bool answers_to(const QString& command) const;
};

// Parameter values by name; names are matched ignoring case.
using ParameterValues = QList<std::pair<QString, QVariant>>;

// Runs a command with the given parameter values, reading every row. A parameter without a value,
// a value for a parameter the command does not have, or a failing statement gives the reason.
Result<ReportData> run_command(const QSqlDatabase& db, const DataCommand& command,
                               const ParameterValues& parameters);

} // namespace quorva
