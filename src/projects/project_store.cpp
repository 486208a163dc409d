#include "projects/project_store.h"

#include "common/dates.h"
#include "projects/project_copy.h"
#include "projects/transaction.h"

#include <QSqlRecord>
#include <algorithm>

namespace quorva {

namespace {

Columns project_values(const ProjectDetails& project) {
    return {
        {QStringLiteral("fqm_xv_project_type"), project.type},
        {QStringLiteral("fqm_xv_project_start_date"), to_db_date(project.start)},
        {QStringLiteral("fqm_xv_project_end_date"), to_db_date(project.end)},
        {QStringLiteral("fqm_et_est_tech"), kFunctionPoints},
    };
}

Columns project_key(const ProjectDetails& project) {
    return {
        {QStringLiteral("fqm_xv_project_id"), project.id},
        {QStringLiteral("fqm_xv_project_name"), project.name},
    };
}

// Whether any value the query reads stands for the same key as the typed one.
bool key_taken(const QSqlDatabase& db, const QString& query, const QString& typed,
               SqlResult* result) {
    const QList<QSqlRecord> rows = select_rows(db, query, {}, result);
    return std::any_of(rows.cbegin(), rows.cend(), [&typed](const QSqlRecord& row) {
        return !row.isNull(0) && same_project_key(row.value(0).toString(), typed);
    });
}

} // namespace

QStringList project_names(const QSqlDatabase& db, SqlResult* result) {
    QStringList names;
    for (const QSqlRecord& row : select_rows(
             db, QStringLiteral("select distinct(fqm_xv_project_name) from project"), {}, result)) {
        if (!row.isNull(0))
            names << row.value(0).toString();
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = QString::compare(a, b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

std::optional<SourceProject> find_project_by_name(const QSqlDatabase& db, const QString& name,
                                                  SqlResult* result) {
    const QList<QSqlRecord> rows = select_rows(
        db,
        QStringLiteral("SELECT fqm_xv_project_id, fqm_xv_project_type, fqm_xv_project_start_date, "
                       "fqm_xv_project_end_date FROM project WHERE fqm_xv_project_name = ? "
                       "ORDER BY rowid LIMIT 1"),
        {name}, result);
    if (rows.isEmpty())
        return std::nullopt;
    const QSqlRecord& row = rows.first();
    return SourceProject{row.value(0).toString(), row.value(1).toString(),
                         from_db_date(row.value(2)), from_db_date(row.value(3))};
}

StoreOutcome save_project(const QSqlDatabase& db, const ProjectDetails& project, QString* error) {
    return store_row(db, QStringLiteral("project"), project_key(project), project_values(project),
                     error);
}

std::optional<ProjectRefusal>
check_project_is_new(const QSqlDatabase& db, const ProjectDetails& project, SqlResult* result) {
    SqlResult read;
    std::optional<ProjectRefusal> refusal;
    if (key_taken(db, QStringLiteral("select fqm_xv_project_name from project"), project.name,
                  &read))
        refusal = ProjectRefusal{
            QStringLiteral("Project Name already exists ,please enter other Project Name"),
            ProjectField::Name, true};
    else if (read && key_taken(db, QStringLiteral("select fqm_xv_project_id from project"),
                               project.id, &read))
        refusal = ProjectRefusal{
            QStringLiteral("Project ID already exists ,please enter other project ID"),
            ProjectField::Id, true};
    if (result)
        *result = read;
    return refusal;
}

SqlResult add_copied_project(const QSqlDatabase& db, const ProjectDetails& project,
                             const QString& sourceId) {
    ScopedTransaction transaction(db);
    if (const SqlResult begun = transaction.begun(); !begun)
        return begun;
    if (const SqlResult added = insert_row(db, QStringLiteral("project"),
                                           project_key(project) + project_values(project));
        !added)
        return added;
    if (const SqlResult copied = copy_estimate_rows(db, sourceId, project.id); !copied)
        return copied;
    return transaction.commit();
}

} // namespace quorva
