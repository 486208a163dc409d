/*
 * Reads and writes one project's costing with SQL strings built from per-line column names. The
 * column and assignment lists are built once, cached in function-local statics, and reused by
 * every query. find_costing reads the effort, the cost per person day and three columns per cost
 * line. save_costing updates the same first row, in rowid order, that has the given name. Values
 * are bound by position, so each query's placeholder order must match the order its values are
 * bound. A failed query is passed up as a failure; a missing project gives nothing or NoProject
 * instead.
 */
#include "costing/costing_store.h"

#include "common/numbers.h"
#include "db/conclass.h"
#include "db/project_list.h"

#include <QSqlQuery>
#include <QStringList>

namespace quorva {

namespace {

// Numbers are 1-based: stem "cost" with k = 0 gives fqm_xv_cost1.
QString line_column(const char* stem, int k) {
    return QStringLiteral("fqm_xv_%1%2").arg(QLatin1String(stem)).arg(k + 1);
}

// The project columns the costing reads, in the order StoredCosting takes them.
const QString& costing_columns() {
    static const QString columns = [] {
        QStringList names{QStringLiteral("fqm_xv_project_id"), QStringLiteral("fqm_xv_est_effort"),
                          QStringLiteral("fqm_xv_pd_cost")};
        // Each line's three columns are interleaved: fqm_xv_cost1, fqm_xv_qt1, fqm_xv_utrt1,
        // fqm_xv_cost2, and so on. So line k starts at result column 3 + 3k, which find_costing
        // relies on.
        for (int k = 0; k < kCostLineCount; ++k)
            names << line_column("cost", k) << line_column("qt", k) << line_column("utrt", k);
        return names.join(QStringLiteral(", "));
    }();
    return columns;
}

// Unlike costing_columns, the assignments are grouped by kind: first every cost column, then every
// qt, then every utrt. save_costing binds its values in this same grouped order.
const QString& costing_assignments() {
    static const QString assignments = [] {
        QStringList names{QStringLiteral("fqm_xv_pd_cost = ?")};
        for (int k = 0; k < kCostLineCount; ++k)
            names << line_column("cost", k) + QStringLiteral(" = ?");
        for (int k = 0; k < kCostLineCount; ++k)
            names << line_column("qt", k) + QStringLiteral(" = ?");
        for (int k = 0; k < kCostLineCount; ++k)
            names << line_column("utrt", k) + QStringLiteral(" = ?");
        return names.join(QStringLiteral(", "));
    }();
    return assignments;
}

} // namespace

Result<QStringList> CostingStore::project_names() {
    return distinct_project_names(con_.cn());
}

Result<std::optional<StoredCosting>> CostingStore::find_costing(const QString& name) {
    using Found = Result<std::optional<StoredCosting>>;
    const Result<QList<QSqlRecord>> rows =
        select_rows(con_.cn(),
                    QStringLiteral("SELECT %1 FROM project WHERE fqm_xv_project_name = ? "
                                   "ORDER BY rowid LIMIT 1")
                        .arg(costing_columns()),
                    {bind_text(name)});
    if (!rows)
        return Found::failure(rows);
    // No row means no project with that name, which is a success carrying nothing rather than a
    // failure.
    if (rows.value.isEmpty())
        return Found::success(std::nullopt);
    const QSqlRecord& row = rows.value.first();
    StoredCosting costing;
    costing.id = row.value(0).toString();
    costing.effort = row.value(1);
    costing.cost_per_pd = row.value(2);
    for (int k = 0; k < kCostLineCount; ++k) {
        // For example, k = 1 reads columns 6, 7 and 8: the second line's description, quantity and
        // unit rate.
        const int first = 3 + 3 * k;
        costing.lines[k] = StoredLine{row.value(first), row.value(first + 1), row.value(first + 2)};
    }
    return Found::success(std::move(costing));
}

Result<CostingSave> CostingStore::save_costing(const QString& name, const QString& costPerPd,
                                               const CostLines& lines) {
    using Saved = Result<CostingSave>;
    // The order must follow costing_assignments: cost per person day, then every description,
    // every quantity, every unit rate, and last the name for the subquery's placeholder.
    QVariantList values{read_number(costPerPd)};
    for (int k = 0; k < kCostLineCount; ++k)
        values << bind_text(lines.slot[k].description);
    for (int k = 0; k < kCostLineCount; ++k)
        values << read_number(lines.slot[k].quantity);
    for (int k = 0; k < kCostLineCount; ++k)
        values << read_number(lines.slot[k].unit_rate);
    values << bind_text(name);
    QSqlQuery query(con_.cn());
    const SqlResult updated = run_sql(
        query,
        QStringLiteral("UPDATE project SET %1 WHERE rowid = (SELECT rowid FROM project WHERE "
                       "fqm_xv_project_name = ? ORDER BY rowid LIMIT 1)")
            .arg(costing_assignments()),
        values);
    if (!updated)
        return Saved::failure(updated);
    // When no row has the name, the subquery yields NULL and rowid = NULL matches nothing, so no
    // row is affected and NoProject is returned.
    return Saved::success(query.numRowsAffected() > 0 ? CostingSave::Saved
                                                      : CostingSave::NoProject);
}

} // namespace quorva
