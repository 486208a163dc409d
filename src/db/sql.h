#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <utility>

// Small helpers over Qt Sql. Every value reaches SQL as a bound parameter; table and column names
// come from the program itself and never from what a user typed.
namespace quorva {

using Columns = QList<std::pair<QString, QVariant>>;

struct SqlResult {
    bool ok = false;
    QString error;
    explicit operator bool() const { return ok; }
};

// Prepares a statement, binds the values in order and runs it. The query is left on its result.
SqlResult run_sql(QSqlQuery& query, const QString& sql, const QVariantList& values = {});

// Runs a statement that returns no rows.
SqlResult exec_sql(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// Reads every row of a query into memory, in the order the query returns them.
QList<QSqlRecord> select_rows(const QSqlDatabase& db, const QString& sql,
                              const QVariantList& values = {}, SqlResult* result = nullptr);

// The first column of the first row, or an invalid QVariant when there is none.
QVariant select_value(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {},
                      SqlResult* result = nullptr);

enum class StoreOutcome { Added, Updated, Failed };

// Finds the first row (in stored order) whose key columns equal the given values, adds one with
// those key values when there is none, then sets the value columns on it and stores it.
StoreOutcome store_row(const QSqlDatabase& db, const QString& table, const Columns& key,
                       const Columns& values, QString* error = nullptr);

// Adds a row with the given columns.
SqlResult insert_row(const QSqlDatabase& db, const QString& table, const Columns& values);

// Whether a name is a plain SQL identifier (letters, digits and "_", not starting with a digit).
bool is_identifier(const QString& name);

} // namespace quorva
