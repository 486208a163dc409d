#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

// Small helpers over Qt Sql. Every value reaches SQL as a bound parameter; table and column names
// come from the program itself and never from what a user typed.
//
// Every helper returns what it read or did together with whether it worked and, when not, the
// database's own reason: there are no error out-parameters and no remembered last error.
namespace quorva {

using Columns = QList<std::pair<QString, QVariant>>;

// Whether a statement worked; when not, error holds the database's reason.
struct SqlResult {
    bool ok = false;
    QString error;
    explicit operator bool() const { return ok; }

    static SqlResult success() { return {true, {}}; }
    static SqlResult failure(QString error) { return {false, std::move(error)}; }
};

// A result that also carries what was read or written (default-constructed on failure).
template <typename T> struct Result : SqlResult {
    T value{};

    static Result success(T value) { return {SqlResult::success(), std::move(value)}; }
    static Result failure(QString error) { return {SqlResult::failure(std::move(error)), T{}}; }
    static Result failure(const SqlResult& result) { return {result, T{}}; }
};

// A text as a bound value: the empty text stays the empty text, never Null.
QVariant bind_text(const QString& text);

// Prepares a statement, binds the values in order and runs it. The query is left on its result.
SqlResult run_sql(QSqlQuery& query, const QString& sql, const QVariantList& values = {});

// Runs a statement that returns no rows.
SqlResult exec_sql(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// Reads every row of a query into memory, in the order the query returns them.
Result<QList<QSqlRecord>> select_rows(const QSqlDatabase& db, const QString& sql,
                                      const QVariantList& values = {});

// The first column of every row as text, in the order the query returns them; Null values are
// left out.
Result<QStringList> select_texts(const QSqlDatabase& db, const QString& sql,
                                 const QVariantList& values = {});

// The first column of the first row, or an invalid QVariant when there is none.
Result<QVariant> select_value(const QSqlDatabase& db, const QString& sql,
                              const QVariantList& values = {});

enum class StoreOutcome { Added, Updated };

// Finds the first row (in stored order) whose key columns equal the given values, adds one with
// those key values when there is none, then sets the value columns on it and stores it.
Result<StoreOutcome> store_row(const QSqlDatabase& db, const QString& table, const Columns& key,
                               const Columns& values);

// Adds a row with the given columns.
SqlResult insert_row(const QSqlDatabase& db, const QString& table, const Columns& values);

// Whether a name is a plain SQL identifier (letters, digits and "_", not starting with a digit).
bool is_identifier(const QString& name);

} // namespace quorva
