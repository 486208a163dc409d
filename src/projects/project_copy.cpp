/*
 * Copies one project's estimate to another, row by row. copy_project_estimate wraps
 * copy_estimate_rows in a transaction, and that runs four steps in order: components with fresh
 * record numbers, the first ratings row, the summary rows, then the effort and cost figures
 * written onto the new project's row. Each step reads the source rows by project ID in rowid order
 * and writes them back under the new ID. A failure at any step returns at once, so later steps
 * never run. Table and column names are formatted into the SQL text, while project IDs are bound
 * as parameters.
 */
#include "projects/project_copy.h"

#include "db/transaction.h"
#include "estimation/characteristics.h"

#include <QSqlRecord>
#include <QStringList>
#include <limits>

namespace quorva {

namespace {

// The record number is not in this list; each copied component gets a new one from
// next_record_number.
const QStringList& component_columns() {
    static const QStringList columns{
        QStringLiteral("fqm_xv_comp_desc"), QStringLiteral("fqm_xv_comp_type"),
        QStringLiteral("fqm_xv_module"),    QStringLiteral("fqm_xv_comp_complexity"),
        QStringLiteral("fqm_xv_ftrs"),      QStringLiteral("fqm_xv_dets"),
    };
    return columns;
}

const QStringList& figure_columns() {
    // Four summary figures, then ten numbered columns per prefix (fqm_xv_cost1 to fqm_xv_cost10
    // and so on), 34 columns in all.
    static const QStringList columns = [] {
        QStringList list{QStringLiteral("fqm_xv_est_size"), QStringLiteral("fqm_xv_est_effort"),
                         QStringLiteral("fqm_xv_productivity"), QStringLiteral("fqm_xv_pd_cost")};
        for (const char* prefix : {"fqm_xv_cost", "fqm_xv_utrt", "fqm_xv_qt"})
            for (int line = 1; line <= 10; ++line)
                list << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(line);
        return list;
    }();
    return columns;
}

// The source project's rows of a table, in stored order, with the given columns.
Result<QList<QSqlRecord>> source_rows(const QSqlDatabase& db, const QString& table,
                                      const QString& projectColumn, const QStringList& columns,
                                      const QString& sourceId, bool firstOnly = false) {
    // rowid and typeof are SQLite's. Ordering by rowid keeps the source rows in insertion order,
    // and LIMIT 1 takes only the first of them.
    return select_rows(db,
                       QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY rowid%4")
                           .arg(columns.join(u','), table, projectColumn,
                                firstOnly ? QStringLiteral(" LIMIT 1") : QString()),
                       {bind_text(sourceId)});
}

// Adds one row for the new project carrying the source row's values as stored.
SqlResult add_copy(const QSqlDatabase& db, const QString& table, const QString& projectColumn,
                   const QString& newId, const QStringList& columns, const QSqlRecord& row,
                   const Columns& extra = {}) {
    // The project column comes first, then the listed columns with the source values as stored,
    // then any extras, such as a record number.
    Columns values{{projectColumn, bind_text(newId)}};
    for (const QString& column : columns)
        values.append({column, row.value(column)});
    return insert_row(db, table, values + extra);
}

SqlResult copy_components(const QSqlDatabase& db, const QString& sourceId, const QString& newId) {
    const QString table = QStringLiteral("tqmxv_component");
    const QString project = QStringLiteral("fqm_xv_projectid");
    Result<QList<QSqlRecord>> rows = source_rows(db, table, project, component_columns(), sourceId);
    // A source without components is not an error; the empty success ends this step.
    if (!rows || rows.value.isEmpty())
        return rows;
    Result<qint64> first = next_record_number(db);
    if (!first)
        return first;
    // Refuses unless every number fits in 32 bits. First 2147483646 with 3 rows would reach
    // 2147483648, and 2147483645 > 2147483644 refuses it; with 2 rows the last number is
    // 2147483647 and the copy passes.
    if (first.value - 1 > std::numeric_limits<qint32>::max() - rows.value.size())
        return SqlResult::failure(QStringLiteral("The component table has no record numbers left "
                                                 "for %1 more components.")
                                      .arg(rows.value.size()));
    qint64 recno = first.value;
    for (const QSqlRecord& row : rows.value) {
        SqlResult added = add_copy(db, table, project, newId, component_columns(), row,
                                   {{QStringLiteral("fqm_xv_recno"), recno++}});
        if (!added)
            return added;
    }
    return SqlResult::success();
}

SqlResult copy_figures(const QSqlDatabase& db, const QString& sourceId, const QString& newId) {
    Result<QList<QSqlRecord>> rows =
        source_rows(db, QStringLiteral("project"), QStringLiteral("fqm_xv_project_id"),
                    figure_columns(), sourceId, true);
    // When the source has no project row, the new row's figures stay as they are.
    if (!rows || rows.value.isEmpty())
        return rows;
    QStringList assignments;
    QVariantList values;
    for (const QString& column : figure_columns()) {
        assignments << QStringLiteral("%1 = ?").arg(column);
        values << rows.value.first().value(column);
    }
    // The last value binds the ID placeholder in the subquery, after the 34 values for the
    // assignments.
    values << bind_text(newId);
    // Only the first project row with the new ID, by rowid, is updated. If no such row exists, the
    // UPDATE touches nothing and still succeeds.
    return exec_sql(db,
                    QStringLiteral("UPDATE project SET %1 WHERE rowid = (SELECT rowid FROM project "
                                   "WHERE fqm_xv_project_id = ? ORDER BY rowid LIMIT 1)")
                        .arg(assignments.join(u',')),
                    values);
}

} // namespace

Result<qint64> next_record_number(const QSqlDatabase& db) {
    Result<QVariant> largest =
        select_value(db, QStringLiteral("SELECT MAX(fqm_xv_recno) FROM tqmxv_component "
                                        "WHERE typeof(fqm_xv_recno) = 'integer'"));
    if (!largest)
        return Result<qint64>::failure(largest);
    // MAX over no rows is NULL, so an empty table starts numbering at 1.
    if (largest.value.isNull())
        return Result<qint64>::success(1);
    // Anything at or past the top of the 32-bit range leaves no number to give.
    constexpr qint64 top = std::numeric_limits<qint32>::max();
    const qint64 last = largest.value.toLongLong();
    // A largest number of 41 gives 42. A largest number of 2147483647 or more gives 2147483648,
    // which copy_components refuses.
    return Result<qint64>::success(last < top ? last + 1 : top + 1);
}

SqlResult copy_estimate_rows(const QSqlDatabase& db, const QString& sourceId,
                             const QString& newId) {
    if (SqlResult components = copy_components(db, sourceId, newId); !components)
        return components;

    // The ratings decide whether the rest is copied: without them the copy ends with the
    // components.
    const QString project = QStringLiteral("fqm_xv_projectid");
    Result<QList<QSqlRecord>> ratings = source_rows(db, QStringLiteral("tqmxv_VAF"), project,
                                                    characteristic_columns(), sourceId, true);
    // A failed read returns its error. An empty read returns success, which ends the copy after
    // the components.
    if (!ratings || ratings.value.isEmpty())
        return ratings;
    if (SqlResult added = add_copy(db, QStringLiteral("tqmxv_VAF"), project, newId,
                                   characteristic_columns(), ratings.value.first());
        !added)
        return added;

    Result<QList<QSqlRecord>> summaries =
        source_rows(db, QStringLiteral("report_fp"), QStringLiteral("projectid"),
                    report_figure_columns(), sourceId);
    // Zero summary rows are allowed, and the figures are still copied.
    if (!summaries)
        return summaries;
    for (const QSqlRecord& row : summaries.value) {
        SqlResult added = add_copy(db, QStringLiteral("report_fp"), QStringLiteral("projectid"),
                                   newId, report_figure_columns(), row);
        if (!added)
            return added;
    }

    return copy_figures(db, sourceId, newId);
}

SqlResult copy_project_estimate(const QSqlDatabase& db, const QString& sourceId,
                                const QString& newId) {
    ScopedTransaction transaction(db);
    if (SqlResult begun = transaction.begun(); !begun)
        return begun;
    // A failed step returns before commit() is reached.
    if (SqlResult copied = copy_estimate_rows(db, sourceId, newId); !copied)
        return copied;
    return transaction.commit();
}

} // namespace quorva
