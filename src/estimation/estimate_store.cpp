/*
 * Implements EstimateStore. Each method takes the connection from con_.cn() and returns a Result
 * that holds either the value read or the failure of the first step that failed. save_component,
 * save_degree and save_estimate_figures open a ScopedTransaction and return before commit on any
 * failure or on a missing project row. The anonymous helpers are shared between methods: count_in
 * builds a CountTable from grouped component rows, rating_in reads the rating row and derives the
 * factor, and write_project_row and write_report_row put figures into the project row and the
 * report_fp row keyed by projectid. Wherever several rows could match, the lowest rowid wins.
 */
#include "estimation/estimate_store.h"

#include "common/numbers.h"
#include "db/conclass.h"
#include "db/project_list.h"
#include "db/transaction.h"

#include <QSqlQuery>

namespace quorva {

namespace {

const QString kComponentTable = QStringLiteral("tqmxv_component");
const QString kRatingTable = QStringLiteral("tqmxv_VAF");
const QString kReportTable = QStringLiteral("report_fp");
const QString kProjectColumn = QStringLiteral("fqm_xv_projectid");

// The three columns that identify a component. "IS" compares exactly, like "=", and also matches
// a Null.
const QString kComponentKey =
    QStringLiteral("fqm_xv_projectid IS ? AND fqm_xv_module IS ? AND fqm_xv_comp_desc IS ?");

// The three values are bound in the same order as the placeholders of kComponentKey.
QVariantList component_key(const QString& projectId, const QString& module, const QString& name) {
    return {bind_text(projectId), bind_text(module), bind_text(name)};
}

// The table and column names are spliced into the text, while the key is bound. Callers treat an
// invalid QVariant as "no such row"; ORDER BY rowid picks the oldest of any duplicates.
Result<QVariant> first_rowid(const QSqlDatabase& db, const QString& table, const QString& keyColumn,
                             const QString& key) {
    return select_value(db,
                        QStringLiteral("SELECT rowid FROM %1 WHERE %2 IS ? ORDER BY rowid LIMIT 1")
                            .arg(table, keyColumn),
                        {bind_text(key)});
}

// The project table spells its key fqm_xv_project_id, unlike the fqm_xv_projectid of the other
// tables.
Result<QVariant> project_rowid(const QSqlDatabase& db, const QString& projectId) {
    return first_rowid(db, QStringLiteral("project"), QStringLiteral("fqm_xv_project_id"),
                       projectId);
}

// One grouped query: the database counts, the program only adds up at most fifteen groups.
Result<CountTable> count_in(const QSqlDatabase& db, const QString& projectId) {
    // The filter uses "=" rather than IS, so unlike the key lookups a Null project ID matches no
    // row.
    QSqlQuery query(db);
    const SqlResult ran =
        run_sql(query,
                QStringLiteral("SELECT fqm_xv_comp_type, fqm_xv_comp_complexity, COUNT(*) FROM "
                               "tqmxv_component WHERE fqm_xv_projectid = ? GROUP BY 1, 2"),
                {bind_text(projectId)});
    if (!ran)
        return Result<CountTable>::failure(ran);
    CountTable table;
    while (query.next()) {
        const int type = component_type_index(query.value(0).toString());
        const int complexity = complexity_index(query.value(1).toString());
        // Type and complexity texts are compared exactly, so a group stored as "low" or with an
        // unknown type adds nothing to the table.
        if (type >= 0 && complexity >= 0)
            table.cells[type][complexity] += query.value(2).toInt();
    }
    return Result<CountTable>::success(table);
}

// The degree columns come from characteristic_columns, so position i of the row is degrees[i].
Result<std::optional<Rating>> rating_in(const QSqlDatabase& db, const QString& projectId) {
    using Read = Result<std::optional<Rating>>;
    const Result<QList<QSqlRecord>> rows =
        select_rows(db,
                    QStringLiteral("SELECT %1 FROM tqmxv_VAF WHERE fqm_xv_projectid IS ? "
                                   "ORDER BY rowid LIMIT 1")
                        .arg(characteristic_columns().join(u',')),
                    {bind_text(projectId)});
    if (!rows)
        return Read::failure(rows);
    if (rows.value.isEmpty())
        return Read::success(std::nullopt);
    Rating rating;
    for (int i = 0; i < kCharacteristicCount; ++i)
        rating.degrees[i] = rows.value.first().value(i).toInt(); // a Null degree counts as 0
    // The factor as its text shows it, so that what is stored is what the user sees.
    rating.factor = read_number(format_number(compute_vaf(rating.degrees)));
    return Read::success(rating);
}

// Size, effort and productivity are each the number their window text reads as, written to the row
// found by rowid.
SqlResult write_project_row(const QSqlDatabase& db, const QVariant& rowid,
                            const EstimateFigures& figures) {
    return exec_sql(db,
                    QStringLiteral("UPDATE project SET fqm_xv_est_size = ?, fqm_xv_est_effort = ?, "
                                   "fqm_xv_productivity = ? WHERE rowid = ?"),
                    {read_number(figures.summary.adjusted), read_number(figures.summary.personDays),
                     read_number(figures.productivity), rowid});
}

// The five figures that "Save project" writes into the report row.
Columns summary_values(const EstimateFigures& figures) {
    // The factor and the productivity come from the window's texts; the other three come from the
    // computed summary.
    return {{kUnadjustedColumn, read_number(figures.summary.unadjusted)},
            {kFactorColumn, read_number(figures.factor)},
            {kAdjustedColumn, read_number(figures.summary.adjusted)},
            {kProductivityColumn, read_number(figures.productivity)},
            {kPersonDaysColumn, read_number(figures.summary.personDays)}};
}

// Every figure of the report row: the counts, the row totals and the five figures.
Columns all_figure_values(const EstimateFigures& figures) {
    // The order is the fifteen counts, then the five row totals, then the five figures, matching
    // report_figure_columns.
    Columns values;
    for (int i = 0; i < kTypeCount * kComplexityCount; ++i)
        values.append({kCountColumns[i], read_number(figures.summary.counts[i])});
    for (int i = 0; i < kTypeCount; ++i)
        values.append({kTotalColumns[i], read_number(figures.summary.rowTotals[i])});
    return values + summary_values(figures);
}

SqlResult write_report_row(const QSqlDatabase& db, const QString& projectId,
                           const Columns& values) {
    // The report row is keyed on projectid alone through store_row, and each caller passes only
    // the columns it means to set.
    return store_row(db, kReportTable, {{QStringLiteral("projectid"), bind_text(projectId)}},
                     values);
}

} // namespace

// ---- Projects

Result<QStringList> EstimateStore::project_names_in_stored_order() {
    return quorva::project_names_in_stored_order(con_.cn());
}

Result<std::optional<ProjectChoice>> EstimateStore::find_project(const QString& name) {
    using Found = Result<std::optional<ProjectChoice>>;
    // The productivity stays a QVariant so that a Null can still be told apart from a stored
    // number.
    const Result<QList<QSqlRecord>> rows =
        select_rows(con_.cn(),
                    QStringLiteral("SELECT fqm_xv_project_id, fqm_xv_productivity FROM project "
                                   "WHERE fqm_xv_project_name IS ? ORDER BY rowid LIMIT 1"),
                    {bind_text(name)});
    if (!rows)
        return Found::failure(rows);
    if (rows.value.isEmpty())
        return Found::success(std::nullopt);
    return Found::success(
        ProjectChoice{rows.value.first().value(0).toString(), rows.value.first().value(1)});
}

// ---- Components

Result<QStringList> EstimateStore::module_names(const QString& projectId) {
    // The query sets no ORDER BY, so the order of the names is not fixed.
    return select_texts(con_.cn(),
                        QStringLiteral("SELECT DISTINCT fqm_xv_module FROM tqmxv_component "
                                       "WHERE fqm_xv_projectid = ?"),
                        {bind_text(projectId)});
}

Result<std::optional<StoredComponent>> EstimateStore::find_component(const QString& projectId,
                                                                     const QString& module,
                                                                     const QString& name) {
    using Found = Result<std::optional<StoredComponent>>;
    // kComponentKey uses IS, so a Null module or name is matched as well.
    const Result<QList<QSqlRecord>> rows =
        select_rows(con_.cn(),
                    QStringLiteral("SELECT fqm_xv_ftrs, fqm_xv_dets FROM tqmxv_component WHERE ") +
                        kComponentKey + QStringLiteral(" ORDER BY rowid LIMIT 1"),
                    component_key(projectId, module, name));
    if (!rows)
        return Found::failure(rows);
    if (rows.value.isEmpty())
        return Found::success(std::nullopt);
    return Found::success(
        StoredComponent{rows.value.first().value(0), rows.value.first().value(1)});
}

Result<ComponentSaved> EstimateStore::save_component(const QString& projectId,
                                                     const CheckedComponent& component,
                                                     const QString& factorText,
                                                     const QString& productivityText) {
    using Saved = Result<ComponentSaved>;
    // The order of steps is: begin, find the project row, store the component, recount, write the
    // project row and the report row, then commit. Because everything shares one transaction, the
    // recount sees the component just stored.
    const QSqlDatabase db = con_.cn();
    ScopedTransaction transaction(db);
    if (const SqlResult begun = transaction.begun(); !begun)
        return Saved::failure(begun);
    const Result<QVariant> project = project_rowid(db, projectId);
    if (!project)
        return Saved::failure(project);
    ComponentSaved saved;
    // A missing project is a success with Missing; nothing has been written, and the transaction
    // is never committed.
    if (!project.value.isValid()) {
        saved.project = ProjectRow::Missing;
        return Saved::success(saved);
    }

    const Columns key{{kProjectColumn, bind_text(projectId)},
                      {QStringLiteral("fqm_xv_module"), bind_text(component.module)},
                      {QStringLiteral("fqm_xv_comp_desc"), bind_text(component.name)}};
    const Columns values{
        {QStringLiteral("fqm_xv_comp_type"), bind_text(component.type)},
        {QStringLiteral("fqm_xv_comp_complexity"),
         classify_complexity(component.type, component.firstCount, component.dets)},
        {QStringLiteral("fqm_xv_ftrs"), component.firstCount},
        {QStringLiteral("fqm_xv_dets"), component.dets}};
    if (const Result<StoreOutcome> stored = store_row(db, kComponentTable, key, values); !stored)
        return Saved::failure(stored);

    const Result<CountTable> counts = count_in(db, projectId);
    if (!counts)
        return Saved::failure(counts);
    saved.counts = counts.value;
    saved.summary = compute_summary(saved.counts, factorText, productivityText);
    // The factor and productivity texts are passed on unchanged into both rows.
    const EstimateFigures figures{saved.summary, factorText, productivityText};
    if (const SqlResult written = write_project_row(db, project.value, figures); !written)
        return Saved::failure(written);
    if (const SqlResult written = write_report_row(db, projectId, all_figure_values(figures));
        !written)
        return Saved::failure(written);
    if (const SqlResult committed = transaction.commit(); !committed)
        return Saved::failure(committed);
    return Saved::success(saved);
}

Result<bool> EstimateStore::delete_component(const QString& projectId, const QString& module,
                                             const QString& name) {
    // A single delete needs no transaction. Only the oldest matching row is removed, and the
    // counts and figures are not recomputed here.
    const QSqlDatabase db = con_.cn();
    const Result<QVariant> found =
        select_value(db,
                     QStringLiteral("SELECT rowid FROM tqmxv_component WHERE ") + kComponentKey +
                         QStringLiteral(" ORDER BY rowid LIMIT 1"),
                     component_key(projectId, module, name));
    if (!found)
        return Result<bool>::failure(found);
    if (!found.value.isValid())
        return Result<bool>::success(false);
    const SqlResult removed =
        exec_sql(db, QStringLiteral("DELETE FROM tqmxv_component WHERE rowid = ?"), {found.value});
    if (!removed)
        return Result<bool>::failure(removed);
    return Result<bool>::success(true);
}

Result<QList<ListedComponent>> EstimateStore::components_of_type(const QString& projectId,
                                                                 const QString& type) {
    using Listed = Result<QList<ListedComponent>>;
    // The project is compared with "=" and the type with IS, so a Null type can still be matched.
    QSqlQuery query(con_.cn());
    const SqlResult ran =
        run_sql(query,
                QStringLiteral("SELECT fqm_xv_module, fqm_xv_comp_desc, fqm_xv_comp_complexity "
                               "FROM tqmxv_component WHERE fqm_xv_projectid = ? AND "
                               "fqm_xv_comp_type IS ? ORDER BY rowid"),
                {bind_text(projectId), bind_text(type)});
    if (!ran)
        return Listed::failure(ran);
    QList<ListedComponent> components;
    while (query.next())
        components.append(
            {query.value(0).toString(), query.value(1).toString(), query.value(2).toString()});
    return Listed::success(components);
}

Result<CountTable> EstimateStore::recount(const QString& projectId) {
    return count_in(con_.cn(), projectId);
}

// ---- Ratings

Result<QStringList> EstimateStore::characteristic_names() {
    return select_texts(
        con_.cn(),
        QStringLiteral("select distinct(fqm_xv_gsc) from tqmxv_vaf_aid order by fqm_xv_gsc"));
}

// ORDER BY rowid makes the guidance order depend on the order in which the rows were inserted.
Result<QStringList> EstimateStore::guidance_texts(const QString& characteristicName) {
    const Result<QList<QSqlRecord>> rows =
        select_rows(con_.cn(),
                    QStringLiteral("SELECT fqm_xv_desc FROM tqmxv_vaf_aid WHERE fqm_xv_gsc IS ? "
                                   "ORDER BY rowid"),
                    {bind_text(characteristicName)});
    if (!rows)
        return Result<QStringList>::failure(rows);
    QStringList texts;
    for (const QSqlRecord& row : rows.value)
        texts << row.value(0).toString();
    return Result<QStringList>::success(texts);
}

Result<std::optional<Rating>> EstimateStore::rating(const QString& projectId) {
    return rating_in(con_.cn(), projectId);
}

Result<Rating> EstimateStore::save_degree(const QString& projectId, int characteristic,
                                          int degree) {
    const QSqlDatabase db = con_.cn();
    ScopedTransaction transaction(db);
    if (const SqlResult begun = transaction.begun(); !begun)
        return Result<Rating>::failure(begun);
    Result<QVariant> rowid = first_rowid(db, kRatingTable, kProjectColumn, projectId);
    if (!rowid)
        return Result<Rating>::failure(rowid);
    if (!rowid.value.isValid()) {
        // A new rating row starts with every degree 0, so the factor read back is 0.65 until
        // degrees are set.
        Columns row{{kProjectColumn, bind_text(projectId)}};
        for (const QString& column : characteristic_columns())
            row.append({column, 0});
        if (const SqlResult added = insert_row(db, kRatingTable, row); !added)
            return Result<Rating>::failure(added);
        // The rowid is looked up again after the insert, using the same first_rowid rule as any
        // other lookup.
        rowid = first_rowid(db, kRatingTable, kProjectColumn, projectId);
        if (!rowid)
            return Result<Rating>::failure(rowid);
    }
    // An index outside 0-13 skips only the update. The row is still created, read back, and its
    // factor written.
    if (characteristic >= 0 && characteristic < kCharacteristicCount) {
        const SqlResult updated =
            exec_sql(db,
                     QStringLiteral("UPDATE tqmxv_VAF SET %1 = ? WHERE rowid = ?")
                         .arg(kCharacteristics[characteristic].column),
                     {degree, rowid.value});
        if (!updated)
            return Result<Rating>::failure(updated);
    }
    // Reading back takes the factor from all fourteen degrees as stored, not just the one changed.
    const Result<std::optional<Rating>> stored = rating_in(db, projectId);
    if (!stored)
        return Result<Rating>::failure(stored);
    if (!stored.value)
        return Result<Rating>::failure(QStringLiteral("The rating row could not be read back."));
    // Only the factor column is passed, so counts and the other figures in the report row are left
    // as they were.
    if (const SqlResult written =
            write_report_row(db, projectId, {{kFactorColumn, stored.value->factor}});
        !written)
        return Result<Rating>::failure(written);
    if (const SqlResult committed = transaction.commit(); !committed)
        return Result<Rating>::failure(committed);
    return Result<Rating>::success(*stored.value);
}

// ---- Figures

Result<ProjectRow> EstimateStore::save_estimate_figures(const QString& projectId,
                                                        const EstimateFigures& figures) {
    using Saved = Result<ProjectRow>;
    const QSqlDatabase db = con_.cn();
    ScopedTransaction transaction(db);
    if (const SqlResult begun = transaction.begun(); !begun)
        return Saved::failure(begun);
    const Result<QVariant> project = project_rowid(db, projectId);
    if (!project)
        return Saved::failure(project);
    if (!project.value.isValid())
        return Saved::success(ProjectRow::Missing);
    if (const SqlResult written = write_project_row(db, project.value, figures); !written)
        return Saved::failure(written);
    // summary_values leaves the count and row-total columns as the last component save wrote them.
    if (const SqlResult written = write_report_row(db, projectId, summary_values(figures));
        !written)
        return Saved::failure(written);
    if (const SqlResult committed = transaction.commit(); !committed)
        return Saved::failure(committed);
    return Saved::success(ProjectRow::Found);
}

} // namespace quorva
