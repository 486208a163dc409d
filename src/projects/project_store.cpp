/*
 * Reads and writes rows of the project table for creating a project, either new or copied from
 * another. Lookups go through select_rows and return Result values, and any failure is passed
 * straight up to the caller. check_is_new reports through key_taken whether a copy's name or ID is
 * already taken; add_copied_project does no such check itself. save_new_project and
 * add_copied_project build their columns from the same two helpers, so both paths write the same
 * columns. Every method asks the shared ConClass for its connection at call time.
 */
#include "projects/project_store.h"

#include "common/dates.h"
#include "db/conclass.h"
#include "db/project_list.h"
#include "db/transaction.h"
#include "projects/project_copy.h"

#include <algorithm>

namespace quorva {

namespace {

// The non-key columns; the technique column is always set to kFunctionPoints, whatever the details
// hold.
Columns project_values(const ProjectDetails& project) {
    return {
        {QStringLiteral("fqm_xv_project_type"), bind_text(project.type)},
        {QStringLiteral("fqm_xv_project_start_date"), to_db_date(project.start)},
        {QStringLiteral("fqm_xv_project_end_date"), to_db_date(project.end)},
        {QStringLiteral("fqm_et_est_tech"), kFunctionPoints},
    };
}

// The columns store_row matches on; joined with project_values they make the full row that
// insert_row writes.
Columns project_key(const ProjectDetails& project) {
    return {
        {QStringLiteral("fqm_xv_project_id"), bind_text(project.id)},
        {QStringLiteral("fqm_xv_project_name"), bind_text(project.name)},
    };
}

} // namespace

// Whether any value the query reads stands for the same key as the typed one.
Result<bool> ProjectStore::key_taken(const QString& query, const QString& typed) {
    // The query runs as given with no bound values, so a select over the whole table is compared
    // row by row here.
    Result<QList<QSqlRecord>> rows = select_rows(con_.cn(), query);
    if (!rows)
        return Result<bool>::failure(rows);
    return Result<bool>::success(
        std::any_of(rows.value.cbegin(), rows.value.cend(), [&typed](const QSqlRecord& row) {
            // Rows whose column is Null never count as a match; an empty table gives false.
            return !row.isNull(0) && same_project_key(row.value(0).toString(), typed);
        }));
}

Result<QStringList> ProjectStore::distinct_project_names() {
    Result<QStringList> names = quorva::distinct_project_names(con_.cn());
    // Ties under case folding fall back to the case-sensitive order so the result is fixed: alpha,
    // Alpha, beta sorts as Alpha, alpha, beta, since uppercase letters come first in code-point
    // order. Sorting runs before the result is checked, and a failed read is returned with its
    // failure unchanged.
    std::sort(names.value.begin(), names.value.end(), [](const QString& a, const QString& b) {
        const int folded = QString::compare(a, b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

Result<std::optional<SourceProject>> ProjectStore::find_by_name(const QString& name) {
    using Found = Result<std::optional<SourceProject>>;
    Result<QList<QSqlRecord>> rows = select_rows(
        con_.cn(),
        QStringLiteral("SELECT fqm_xv_project_id, fqm_xv_project_type, fqm_xv_project_start_date, "
                       "fqm_xv_project_end_date FROM project WHERE fqm_xv_project_name = ? "
                       "ORDER BY rowid LIMIT 1"),
        {bind_text(name)});
    if (!rows)
        return Found::failure(rows);
    // No row with that exact name is a success with no value, so callers can tell it apart from a
    // failed query.
    if (rows.value.isEmpty())
        return Found::success(std::nullopt);
    const QSqlRecord& row = rows.value.first();
    // Columns are read by position in the SELECT list: 0 the ID, 1 the type, 2 the start date, 3
    // the end date.
    return Found::success(SourceProject{row.value(0).toString(), row.value(1).toString(),
                                        from_db_date(row.value(2)), from_db_date(row.value(3))});
}

Result<StoreOutcome> ProjectStore::save_new_project(const ProjectDetails& project) {
    return store_row(con_.cn(), QStringLiteral("project"), project_key(project),
                     project_values(project));
}

Result<std::optional<ProjectRefusal>> ProjectStore::check_is_new(const ProjectDetails& project) {
    using Checked = Result<std::optional<ProjectRefusal>>;
    const Result<bool> nameTaken =
        key_taken(QStringLiteral("select fqm_xv_project_name from project"), project.name);
    if (!nameTaken)
        return Checked::failure(nameTaken);
    if (nameTaken.value)
        return Checked::success(ProjectRefusal{
            QStringLiteral("Project Name already exists ,please enter other Project Name"),
            ProjectField::Name, true});
    const Result<bool> idTaken =
        key_taken(QStringLiteral("select fqm_xv_project_id from project"), project.id);
    if (!idTaken)
        return Checked::failure(idTaken);
    if (idTaken.value)
        return Checked::success(ProjectRefusal{
            QStringLiteral("Project ID already exists ,please enter other project ID"),
            ProjectField::Id, true});
    return Checked::success(std::nullopt);
}

SqlResult ProjectStore::add_copied_project(const ProjectDetails& project, const QString& sourceId) {
    const QSqlDatabase db = con_.cn();
    // Every early return below skips commit(), leaving the insert and any copied rows uncommitted
    // in the ScopedTransaction.
    ScopedTransaction transaction(db);
    if (SqlResult begun = transaction.begun(); !begun)
        return begun;
    if (SqlResult added = insert_row(db, QStringLiteral("project"),
                                     project_key(project) + project_values(project));
        !added)
        return added;
    // Runs after the insert, so the copied estimate rows get project.id once the new project row
    // exists in the same transaction.
    if (SqlResult copied = copy_estimate_rows(db, sourceId, project.id); !copied)
        return copied;
    return transaction.commit();
}

} // namespace quorva
