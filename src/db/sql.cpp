#include "db/sql.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QStringList>

namespace quorva {

bool is_identifier(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

namespace {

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
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        result.error = query.lastError().text();
        return result;
    }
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

QList<QSqlRecord> select_rows(const QSqlDatabase& db, const QString& sql,
                              const QVariantList& values, SqlResult* result) {
    QList<QSqlRecord> rows;
    QSqlQuery query(db);
    const SqlResult outcome = run_sql(query, sql, values);
    if (outcome) {
        while (query.next())
            rows.append(query.record());
    }
    if (result)
        *result = outcome;
    return rows;
}

QVariant select_value(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
                      SqlResult* result) {
    QSqlQuery query(db);
    const SqlResult outcome = run_sql(query, sql, values);
    if (result)
        *result = outcome;
    if (outcome && query.next())
        return query.value(0);
    return {};
}

SqlResult insert_row(const QSqlDatabase& db, const QString& table, const Columns& values) {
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
    return exec_sql(db,
                    QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(table, names.join(u','), marks.join(u',')),
                    binds);
}

StoreOutcome store_row(const QSqlDatabase& db, const QString& table, const Columns& key,
                       const Columns& values, QString* error) {
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return StoreOutcome::Failed;
    };
    if (!all_identifiers(table, key, values) || key.isEmpty())
        return fail(bad_names());

    QStringList conditions;
    QVariantList keyValues;
    for (const auto& [name, value] : key) {
        conditions << QStringLiteral("%1 IS ?").arg(name); // null-safe equality
        keyValues << value;
    }
    SqlResult found;
    const QVariant rowid =
        select_value(db,
                     QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY rowid LIMIT 1")
                         .arg(table, conditions.join(QStringLiteral(" AND "))),
                     keyValues, &found);
    if (!found)
        return fail(found.error);

    if (!rowid.isValid()) {
        const SqlResult added = insert_row(db, table, key + values);
        return added ? StoreOutcome::Added : fail(added.error);
    }
    if (values.isEmpty())
        return StoreOutcome::Updated;
    QStringList assignments;
    QVariantList binds;
    for (const auto& [name, value] : values) {
        assignments << QStringLiteral("%1 = ?").arg(name);
        binds << value;
    }
    binds << rowid;
    const SqlResult updated = exec_sql(
        db, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table, assignments.join(u',')),
        binds);
    return updated ? StoreOutcome::Updated : fail(updated.error);
}

} // namespace quorva
