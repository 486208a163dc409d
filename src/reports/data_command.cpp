/*
 * Runs a named data command and reads its whole result. The given values are first checked against
 * the command's parameter names, then put in the order of its "?" marks, bound and executed. Every
 * row is read into ReportData together with the result's column names. When the command names a
 * group column, the rows are also split into groups by that column.
 */
#include "reports/data_command.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace quorva {

// The grouping name is compared only when it is not empty, so an empty grouping name never matches
// an empty command.
bool DataCommand::answers_to(const QString& command) const {
    return name.compare(command, Qt::CaseInsensitive) == 0 ||
           (!grouping_name.isEmpty() && grouping_name.compare(command, Qt::CaseInsensitive) == 0);
}

namespace {

using Ran = Result<ReportData>;

bool same_name(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

Result<ReportData> run_command(const QSqlDatabase& db, const DataCommand& command,
                               const ParameterValues& parameters) {
    // Every given value must name one of the command's parameters, ignoring case, and a stray name
    // fails before anything runs.
    for (const auto& given : parameters) {
        bool known = false;
        for (const QString& name : command.parameters)
            known = known || same_name(name, given.first);
        if (!known)
            return Ran::failure(QStringLiteral("The data command %1 has no parameter named %2.")
                                    .arg(command.name, given.first));
    }
    QVariantList values;
    // Values are bound in the command's order of names, not in the given order. If a name is given
    // twice, the first value found is the one bound.
    for (const QString& name : command.parameters) {
        const auto found =
            std::find_if(parameters.begin(), parameters.end(),
                         [&](const auto& given) { return same_name(given.first, name); });
        if (found == parameters.end())
            return Ran::failure(
                QStringLiteral("The parameter %1 of the data command %2 has no value.")
                    .arg(name, command.name));
        values << found->second;
    }

    QSqlQuery query(db);
    const SqlResult ran = run_sql(query, command.sql, values);
    if (!ran)
        return Ran::failure(ran);

    ReportData data;
    // Column names are taken from the record before any row is read, so a statement with no rows
    // still gives its columns.
    const QSqlRecord record = query.record();
    const int width = record.count();
    for (int i = 0; i < width; ++i)
        data.rows.columns << record.fieldName(i);
    while (query.next()) {
        QVariantList row;
        row.reserve(width);
        for (int i = 0; i < width; ++i)
            row << query.value(i);
        data.rows.rows.append(std::move(row));
    }
    // next() returns false both at the end of the rows and on a failing fetch; this check tells
    // the two apart.
    if (query.lastError().isValid())
        return Ran::failure(query.lastError().text());

    if (!command.group_column.isEmpty()) {
        // A group column that the result does not have is a failure, not an ungrouped result.
        const int column = data.rows.column(command.group_column);
        if (column < 0)
            return Ran::failure(QStringLiteral("The data command %1 returns no column %2.")
                                    .arg(command.name, command.group_column));
        data.groups = group_rows(data.rows, column);
        data.grouped = true;
    }
    return Ran::success(std::move(data));
}

} // namespace quorva
