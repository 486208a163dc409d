/*
 * Runs the catalogue's SQL on the connection held by reference and turns rows into CostItem values
 * or texts. A query failure is passed on in the Result. Reads are ordered by rowid, which gives
 * the stored order that the listing and the first-match lookup rely on. Saves go through store_row
 * keyed by description. Deletes run their query here so that the count of rows removed can be read
 * from that same query.
 */
#include "costing/cost_item_store.h"

#include "common/numbers.h"
#include "costing/stored_value.h"
#include "db/conclass.h"

#include <QSqlQuery>

namespace quorva {

namespace {

// Names used by save_item; the reading queries spell them out in their SQL text.
const QString kTable = QStringLiteral("tqmxv_cost_items");
const QString kDescription = QStringLiteral("fqm_xv_cst_itm_desc");
const QString kUnitCost = QStringLiteral("fqm_xv_cst_itm_utrt");

} // namespace

Result<QList<CostItem>> CostItemStore::items() {
    const Result<QList<QSqlRecord>> rows =
        select_rows(con_.cn(), QStringLiteral("SELECT fqm_xv_cst_itm_desc, fqm_xv_cst_itm_utrt "
                                              "FROM tqmxv_cost_items ORDER BY rowid"));
    if (!rows)
        return Result<QList<CostItem>>::failure(rows);
    QList<CostItem> items;
    items.reserve(rows.value.size());
    for (const QSqlRecord& row : rows.value)
        items.append({stored_text(row.value(0)), stored_text(row.value(1))});
    return Result<QList<CostItem>>::success(std::move(items));
}

Result<QStringList> CostItemStore::descriptions() {
    const Result<QList<QSqlRecord>> rows = select_rows(
        con_.cn(),
        QStringLiteral("SELECT fqm_xv_cst_itm_desc FROM tqmxv_cost_items ORDER BY rowid"));
    if (!rows)
        return Result<QStringList>::failure(rows);
    QStringList descriptions;
    descriptions.reserve(rows.value.size());
    for (const QSqlRecord& row : rows.value)
        descriptions.append(stored_text(row.value(0)));
    return Result<QStringList>::success(std::move(descriptions));
}

Result<std::optional<QString>> CostItemStore::unit_cost(const QString& description) {
    using Found = Result<std::optional<QString>>;
    const Result<QList<QSqlRecord>> rows =
        select_rows(con_.cn(),
                    QStringLiteral("SELECT fqm_xv_cst_itm_utrt FROM tqmxv_cost_items "
                                   "WHERE fqm_xv_cst_itm_desc = ? ORDER BY rowid LIMIT 1"),
                    {bind_text(description)});
    if (!rows)
        return Found::failure(rows);
    // No matching row is a success holding nothing, kept apart from a query failure.
    if (rows.value.isEmpty())
        return Found::success(std::nullopt);
    return Found::success(stored_text(rows.value.first().value(0)));
}

Result<StoreOutcome> CostItemStore::save_item(const QString& description, const QString& unitCost) {
    // The description is the column matched and the unit cost the column written; the typed text
    // is stored as a number, not as text.
    return store_row(con_.cn(), kTable, {{kDescription, bind_text(description)}},
                     {{kUnitCost, read_number(unitCost)}});
}

Result<int> CostItemStore::delete_item(const QString& description) {
    // The query is kept here so that numRowsAffected can be read once run_sql has executed it.
    QSqlQuery query(con_.cn());
    const SqlResult deleted =
        run_sql(query, QStringLiteral("DELETE FROM tqmxv_cost_items WHERE fqm_xv_cst_itm_desc = ?"),
                {bind_text(description)});
    if (!deleted)
        return Result<int>::failure(deleted);
    // Zero when no item had the description.
    return Result<int>::success(query.numRowsAffected());
}

} // namespace quorva
