/*
 * Both lists read the project table's name column and skip Null names. The first keeps each name
 * once, at the position of its earliest row. The second keeps every row's name in rowid order.
 */
#include "db/project_list.h"

namespace quorva {

Result<QStringList> distinct_project_names(const QSqlDatabase& db) {
    return select_texts(db, QStringLiteral("SELECT fqm_xv_project_name FROM project "
                                           "WHERE fqm_xv_project_name IS NOT NULL "
                                           "GROUP BY fqm_xv_project_name ORDER BY min(rowid)"));
}

Result<QStringList> project_names_in_stored_order(const QSqlDatabase& db) {
    return select_texts(db, QStringLiteral("SELECT fqm_xv_project_name FROM project "
                                           "WHERE fqm_xv_project_name IS NOT NULL ORDER BY rowid"));
}

} // namespace quorva
