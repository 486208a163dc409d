#pragma once

#include "db/sql.h"

#include <QSqlDatabase>
#include <QString>

// Copying one project's function point estimate to another project: its components, its ratings,
// its summary rows and its effort and cost figures.
namespace quorva {

// Copies the estimate of the project sourceId into the project newId, all or nothing: a failure
// rolls back every row the copy wrote. The ratings decide how far the copy goes: a source without
// a ratings row gives its components only.
SqlResult copy_project_estimate(const QSqlDatabase& db, const QString& sourceId,
                                const QString& newId);

// The same steps inside a transaction the caller holds (the caller commits or rolls back).
SqlResult copy_estimate_rows(const QSqlDatabase& db, const QString& sourceId, const QString& newId);

// The record number the next component row receives: one after the largest record number in the
// component table (rows without one do not count), 1 for a table without any.
Result<qint64> next_record_number(const QSqlDatabase& db);

} // namespace quorva
