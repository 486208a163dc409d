/*
 * Runs SQL through Qt Sql with every value bound as a parameter. run_sql checks the connection,
 * prepares the statement, binds the values in order and executes it. The exec_ and select_ helpers
 * wrap run_sql and return their rows, texts or single value inside a Result. insert_row and
 * store_row build statements from table and column names, which cannot be bound, so they first
 * check that each name is a plain identifier. store_row looks up a row by its key columns, then
 * either inserts the key and values or updates the row it found, by rowid.
 */
#include "db/sql.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QStringList>

namespace quorva {

bool is_identifier(const QString& name) {
    // The anchored pattern must match the whole name, so "name; DROP" or "a b" fails.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*")));
    return pattern.match(name).hasMatch();
}

namespace {

// b defaults to empty so insert_row can check a single column list.
bool all_identifiers(const QString& table, const Columns& a, const Columns& b = {}) {
    if (!is_identifier(table))
        return false;
    for (const auto& column : a)
        if (!is_identifier(column.first))
            return false;
    for (const auto& column : b)
        if (!is_identifier(column.first))
            return false;
    return true;
}

QString bad_names() {
    return QStringLiteral("Invalid table or column name.");
}

} // namespace

SqlResult run_sql(QSqlQuery& query, const QString& sql, const QVariantList& values) {
    SqlResult result;
    // A connection that could not be opened gives no reason of its own.
    if (!query.driver() || !query.driver()->isOpen()) {
        result.error = QStringLiteral("The database is not open.");
        return result;
    }
    // Qt requires this before prepare(); every caller reads each row once with next(), so no
    // backward scrolling is needed.
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        result.error = query.lastError().text();
        return result;
    }
    // Binding is positional, so the values must come in the same order as the "?" marks in sql.
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        result.error = query.lastError().text();
        return result;
    }
    result.ok = true;
    return result;
}

SqlResult exec_sql(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
    QSqlQuery query(db);
    return run_sql(query, sql, values);
}

QVariant bind_text(const QString& text) {
    return QVariant(text.isNull() ? QStringLiteral("") : text);
}

Result<QList<QSqlRecord>> select_rows(const QSqlDatabase& db, const QString& sql,
                                      const QVariantList& values) {
    QSqlQuery query(db);
    const SqlResult outcome = run_sql(query, sql, values);
    // The error text from run_sql passes through unchanged.
    if (!outcome)
        return Result<QList<QSqlRecord>>::failure(outcome);
    QList<QSqlRecord> rows;
    while (query.next())
        rows.append(query.record());
    return Result<QList<QSqlRecord>>::success(std::move(rows));
}

Result<QStringList> select_texts(const QSqlDatabase& db, const QString& sql,
                                 const QVariantList& values) {
    QSqlQuery query(db);
    const SqlResult outcome = run_sql(query, sql, values);
    if (!outcome)
        return Result<QStringList>::failure(outcome);
    QStringList texts;
    while (query.next())
        if (!query.isNull(0))
            texts << query.value(0).toString();
    return Result<QStringList>::success(std::move(texts));
}

Result<QVariant> select_value(const QSqlDatabase& db, const QString& sql,
                              const QVariantList& values) {
    QSqlQuery query(db);
    const SqlResult outcome = run_sql(query, sql, values);
    if (!outcome)
        return Result<QVariant>::failure(outcome);
    // No row at all gives an invalid QVariant, which store_row reads as "not found".
    return Result<QVariant>::success(query.next() ? query.value(0) : QVariant());
}

SqlResult insert_row(const QSqlDatabase& db, const QString& table, const Columns& values) {
    // An empty list would give "INSERT INTO t () VALUES ()", so it is refused with the same
    // message as a bad name.
    if (!all_identifiers(table, values) || values.isEmpty())
        return {false, bad_names()};
    QStringList names;
    QStringList marks;
    QVariantList binds;
    for (const auto& [name, value] : values) {
        names << name;
        marks << QStringLiteral("?");
        binds << value;
    }
    // For table project and values (a,1),(b,2) this runs "INSERT INTO project (a,b) VALUES (?,?)"
    // with 1 and 2 bound.
    return exec_sql(db,
                    QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(table, names.join(u','), marks.join(u',')),
                    binds);
}

Result<StoreOutcome> store_row(const QSqlDatabase& db, const QString& table, const Columns& key,
                               const Columns& values) {
    using Stored = Result<StoreOutcome>;
    if (!all_identifiers(table, key, values) || key.isEmpty())
        return Stored::failure(bad_names());

    QStringList conditions;
    QVariantList keyValues;
    for (const auto& [name, value] : key) {
        // "IS ?" also matches Null against Null, where "=" would not, so a Null key value still
        // finds its row.
        conditions << QStringLiteral("%1 IS ?").arg(name); // null-safe equality
        keyValues << value;
    }
    const Result<QVariant> found =
        select_value(db,
                     QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY rowid LIMIT 1")
                         .arg(table, conditions.join(QStringLiteral(" AND "))),
                     keyValues);
    if (!found)
        return Stored::failure(found);

    // No matching row: a new row is added with the key columns first and the value columns after.
    if (!found.value.isValid()) {
        const SqlResult added = insert_row(db, table, key + values);
        return added ? Stored::success(StoreOutcome::Added) : Stored::failure(added);
    }
    // A matching row with nothing to set counts as Updated, and nothing is written.
    if (values.isEmpty())
        return Stored::success(StoreOutcome::Updated);
    QStringList assignments;
    QVariantList binds;
    for (const auto& [name, value] : values) {
        assignments << QStringLiteral("%1 = ?").arg(name);
        binds << value;
    }
    // The rowid is bound last, to match the final "?" of the WHERE clause.
    binds << found.value;
    const SqlResult updated = exec_sql(
        db, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table, assignments.join(u',')),
        binds);
    return updated ? Stored::success(StoreOutcome::Updated) : Stored::failure(updated);
}

} // namespace quorva
