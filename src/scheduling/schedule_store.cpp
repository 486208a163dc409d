/*
 * Reads and writes the project, schedule and activity-template tables through the connection the
 * ScheduleStore was given. Every lookup takes the first matching row by rowid, so a project with
 * duplicate rows is always read and written through the same one. Numbers read back through
 * stored_number, so a Null or non-numeric column becomes 0. save_phase_efforts finds or adds the
 * project's schedule row inside a transaction, while save_schedule only updates a row that already
 * exists. Efforts are written as decimal_value of each float, so 7.3f is stored as 7.3.
 */
#include "scheduling/schedule_store.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "db/conclass.h"
#include "db/project_list.h"
#include "db/transaction.h"
#include "scheduling/schedule_figures.h"

#include <QStringList>
#include <cmath>

namespace quorva {

namespace {

const QString kSchedule = QStringLiteral("schedule");
const QString kProjectIdColumn = QStringLiteral("fqm_xv_project_id");

// Only genuinely numeric variants count; a percentage held as text goes through read_number in
// template_rows instead.
bool is_number_type(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// A stored number: a numeric value as it is, a text holding exactly a number as that number,
// anything else (Null included) as 0.
double stored_number(const QVariant& value) {
    if (value.isNull())
        return 0;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && !std::isnan(number) ? number : 0;
}

// The eight effort columns with their values as stored (the double of each effort as typed).
Columns effort_columns(const PhaseEfforts& efforts) {
    Columns columns;
    for (int k = 0; k < kPhaseCount; ++k)
        columns.append({kEffortColumns[k], decimal_value(efforts[k])});
    return columns;
}

// The rowid of the project's first schedule row, or an invalid QVariant.
Result<QVariant> schedule_rowid(const QSqlDatabase& db, const QString& projectId) {
    // The same ORDER BY rowid LIMIT 1 as schedule_row, so the row read back is the row the saves
    // update.
    return select_value(db,
                        QStringLiteral("SELECT rowid FROM schedule WHERE fqm_xv_project_id = ? "
                                       "ORDER BY rowid LIMIT 1"),
                        {bind_text(projectId)});
}

// Sets the columns of the schedule row with this rowid.
SqlResult update_schedule_row(const QSqlDatabase& db, const QVariant& rowid,
                              const Columns& values) {
    QStringList assignments;
    QVariantList binds;
    // Column names are placed into the SQL text while values go through binds; the rowid is bound
    // last to match the trailing "rowid = ?".
    for (const auto& [name, value] : values) {
        assignments << QStringLiteral("%1 = ?").arg(name);
        binds << value;
    }
    binds << rowid;
    return exec_sql(db,
                    QStringLiteral("UPDATE schedule SET %1 WHERE rowid = ?")
                        .arg(assignments.join(QStringLiteral(", "))),
                    binds);
}

} // namespace

Result<QStringList> ScheduleStore::project_names() {
    return distinct_project_names(con_.cn());
}

Result<std::optional<ScheduleProject>> ScheduleStore::project_by_name(const QString& name) {
    using Found = Result<std::optional<ScheduleProject>>;
    const Result<QList<QSqlRecord>> rows =
        select_rows(con_.cn(),
                    QStringLiteral("SELECT fqm_xv_project_id, fqm_xv_est_effort FROM project "
                                   "WHERE fqm_xv_project_name = ? ORDER BY rowid LIMIT 1"),
                    {bind_text(name)});
    if (!rows)
        return Found::failure(rows);
    if (rows.value.isEmpty())
        return Found::success(std::nullopt);
    const QSqlRecord& row = rows.value.first();
    const double effort = stored_number(row.value(1));
    // A negative estimated effort is clamped to 0; the id is the first column's text, empty when
    // that column is Null.
    return Found::success(ScheduleProject{row.value(0).toString(), effort >= 0 ? effort : 0});
}

Result<std::optional<StoredSchedule>> ScheduleStore::schedule_row(const QString& projectId) {
    using Found = Result<std::optional<StoredSchedule>>;
    if (projectId.isEmpty())
        return Found::success(std::nullopt);
    // Efforts come first, so row.value(k) for k below kPhaseCount is phase k, and analysts,
    // programmers and start date follow at kPhaseCount, kPhaseCount + 1 and kPhaseCount + 2.
    QStringList columns(kEffortColumns.begin(), kEffortColumns.end());
    columns << QStringLiteral("fqm_xv_anals") << QStringLiteral("fqm_xv_pgmrs")
            << QStringLiteral("fqm_xv_prj_stdt");
    const Result<QList<QSqlRecord>> rows = select_rows(
        con_.cn(),
        QStringLiteral("SELECT %1 FROM schedule WHERE fqm_xv_project_id = ? ORDER BY rowid "
                       "LIMIT 1")
            .arg(columns.join(QStringLiteral(", "))),
        {bind_text(projectId)});
    if (!rows)
        return Found::failure(rows);
    if (rows.value.isEmpty())
        return Found::success(std::nullopt);
    const QSqlRecord& row = rows.value.first();
    StoredSchedule stored;
    for (int k = 0; k < kPhaseCount; ++k)
        stored.efforts[k] = to_single(stored_number(row.value(k)));
    stored.analysts = stored_number(row.value(kPhaseCount));
    stored.programmers = stored_number(row.value(kPhaseCount + 1));
    stored.start = from_db_date(row.value(kPhaseCount + 2));
    return Found::success(stored);
}

SqlResult ScheduleStore::save_phase_efforts(const QString& projectId, const PhaseEfforts& efforts) {
    if (projectId.isEmpty())
        return SqlResult::success();
    const QSqlDatabase db = con_.cn();
    // The lookup and the insert or update run in one transaction; any early return below leaves it
    // uncommitted.
    ScopedTransaction transaction(db);
    if (SqlResult begun = transaction.begun(); !begun)
        return begun;
    Result<QVariant> found = schedule_rowid(db, projectId);
    if (!found)
        return found;
    // An invalid rowid means the project has no schedule row yet, so one is inserted carrying the
    // id and the efforts.
    if (!found.value.isValid()) {
        // A new row counts no analysts and no programmers yet, whatever the column defaults.
        SqlResult added =
            insert_row(db, kSchedule,
                       Columns{{kProjectIdColumn, bind_text(projectId)}} + effort_columns(efforts) +
                           Columns{{QStringLiteral("fqm_xv_anals"), 0.0},
                                   {QStringLiteral("fqm_xv_pgmrs"), 0.0}});
        if (!added)
            return added;
    } else {
        SqlResult updated = update_schedule_row(db, found.value, effort_columns(efforts));
        if (!updated)
            return updated;
    }
    return transaction.commit();
}

Result<bool> ScheduleStore::save_schedule(const QString& projectId, const ScheduleSave& save) {
    if (projectId.isEmpty())
        return Result<bool>::success(false);
    const QSqlDatabase db = con_.cn();
    // A single UPDATE on an existing row, so no transaction is opened here.
    const Result<QVariant> found = schedule_rowid(db, projectId);
    if (!found)
        return Result<bool>::failure(found);
    // No row is not an error: success(false) tells the caller nothing was written.
    if (!found.value.isValid())
        return Result<bool>::success(false);
    const Columns values = Columns{{QStringLiteral("fqm_xv_prj_stdt"), to_db_date(save.start)}} +
                           effort_columns(save.efforts) +
                           Columns{{QStringLiteral("fqm_xv_anals"), save.analysts},
                                   {QStringLiteral("fqm_xv_pgmrs"), save.programmers},
                                   {QStringLiteral("fqm_xv_eff_pd"), bind_text(save.total)}};
    if (const SqlResult updated = update_schedule_row(db, found.value, values); !updated)
        return Result<bool>::failure(updated);
    return Result<bool>::success(true);
}

Result<QList<TemplateRow>> ScheduleStore::template_rows() {
    const Result<QList<QSqlRecord>> rows = select_rows(
        con_.cn(), QStringLiteral("SELECT fqm_xv_task, fqm_xv_percentage FROM tqmxv_sched_master "
                                  "ORDER BY rowid"));
    if (!rows)
        return Result<QList<TemplateRow>>::failure(rows);
    QList<TemplateRow> tasks;
    tasks.reserve(rows.value.size());
    for (const QSqlRecord& row : rows.value) {
        const QVariant percentage = row.value(1);
        // A numeric percentage is taken as it is; a text one is read by read_number.
        tasks.append({row.value(0).toString(), is_number_type(percentage)
                                                   ? percentage.toDouble()
                                                   : read_number(percentage.toString())});
    }
    return Result<QList<TemplateRow>>::success(std::move(tasks));
}

} // namespace quorva
