#include "estimation/estimate_store.h"

#include "common/numbers.h"
#include "db/conclass.h"
#include "db/sql.h"

#include <QSqlQuery>

namespace quorva {

namespace {

const QString kComponentTable = QStringLiteral("tqmxv_component");
const QString kRatingTable = QStringLiteral("tqmxv_VAF");
const QString kReportTable = QStringLiteral("report_fp");

// The three columns that identify a component. "IS" compares exactly, like "=", and also matches
// a Null.
const QString kComponentKey =
    QStringLiteral("fqm_xv_projectid IS ? AND fqm_xv_module IS ? AND fqm_xv_comp_desc IS ?");

// A text as a bound value: an empty text stays an empty text, never Null.
QVariant text_value(const QString& text) {
    return QVariant(text.isNull() ? QStringLiteral("") : text);
}

QString degree_columns() {
    QStringList columns;
    for (const Characteristic& characteristic : kCharacteristics)
        columns << characteristic.column;
    return columns.join(u',');
}

} // namespace

bool EstimateStore::fail(const QString& error) {
    error_ = error;
    return false;
}

QVariant EstimateStore::first_rowid(const QString& table, const QString& keyColumn,
                                    const QString& key, bool* ok) {
    SqlResult result;
    const QVariant rowid =
        select_value(con_.cn(),
                     QStringLiteral("SELECT rowid FROM %1 WHERE %2 IS ? ORDER BY rowid LIMIT 1")
                         .arg(table, keyColumn),
                     {text_value(key)}, &result);
    *ok = result.ok;
    if (!result)
        error_ = result.error;
    return rowid;
}

// ---- Projects

QStringList EstimateStore::project_names() {
    QStringList names;
    for (const QSqlRecord& row : select_rows(
             con_.cn(), QStringLiteral("select fqm_xv_project_name from project order by rowid")))
        if (!row.isNull(0))
            names << row.value(0).toString();
    return names;
}

std::optional<ProjectChoice> EstimateStore::find_project(const QString& name) {
    const QList<QSqlRecord> rows =
        select_rows(con_.cn(),
                    QStringLiteral("SELECT fqm_xv_project_id, fqm_xv_productivity FROM project "
                                   "WHERE fqm_xv_project_name IS ? ORDER BY rowid LIMIT 1"),
                    {text_value(name)});
    if (rows.isEmpty())
        return std::nullopt;
    return ProjectChoice{rows.first().value(0).toString(), rows.first().value(1)};
}

// ---- Components

QStringList EstimateStore::module_names(const QString& projectId) {
    QStringList names;
    for (const QSqlRecord& row :
         select_rows(con_.cn(),
                     QStringLiteral("SELECT DISTINCT fqm_xv_module FROM tqmxv_component "
                                    "WHERE fqm_xv_projectid IS ? AND fqm_xv_module IS NOT NULL"),
                     {text_value(projectId)}))
        names << row.value(0).toString();
    return names;
}

std::optional<StoredComponent> EstimateStore::find_component(const QString& projectId,
                                                             const QString& module,
                                                             const QString& name) {
    const QList<QSqlRecord> rows =
        select_rows(con_.cn(),
                    QStringLiteral("SELECT fqm_xv_ftrs, fqm_xv_dets FROM tqmxv_component WHERE ") +
                        kComponentKey + QStringLiteral(" ORDER BY rowid LIMIT 1"),
                    {text_value(projectId), text_value(module), text_value(name)});
    if (rows.isEmpty())
        return std::nullopt;
    return StoredComponent{rows.first().value(0), rows.first().value(1)};
}

bool EstimateStore::save_component(const QString& projectId, const QString& module,
                                   const QString& name, const QString& type, int firstCount,
                                   int dets) {
    const Columns key{{QStringLiteral("fqm_xv_projectid"), text_value(projectId)},
                      {QStringLiteral("fqm_xv_module"), text_value(module)},
                      {QStringLiteral("fqm_xv_comp_desc"), text_value(name)}};
    const Columns values{
        {QStringLiteral("fqm_xv_comp_type"), text_value(type)},
        {QStringLiteral("fqm_xv_comp_complexity"), classify_complexity(type, firstCount, dets)},
        {QStringLiteral("fqm_xv_ftrs"), firstCount},
        {QStringLiteral("fqm_xv_dets"), dets}};
    QString error;
    if (store_row(con_.cn(), kComponentTable, key, values, &error) == StoreOutcome::Failed)
        return fail(error);
    return true;
}

bool EstimateStore::delete_component(const QString& projectId, const QString& module,
                                     const QString& name, bool* deleted) {
    if (deleted)
        *deleted = false;
    SqlResult found;
    const QVariant rowid =
        select_value(con_.cn(),
                     QStringLiteral("SELECT rowid FROM tqmxv_component WHERE ") + kComponentKey +
                         QStringLiteral(" ORDER BY rowid LIMIT 1"),
                     {text_value(projectId), text_value(module), text_value(name)}, &found);
    if (!found)
        return fail(found.error);
    if (!rowid.isValid())
        return true;
    const SqlResult removed =
        exec_sql(con_.cn(), QStringLiteral("DELETE FROM tqmxv_component WHERE rowid = ?"), {rowid});
    if (!removed)
        return fail(removed.error);
    if (deleted)
        *deleted = true;
    return true;
}

QList<ListedComponent> EstimateStore::components_of_type(const QString& projectId,
                                                         const QString& type) {
    QList<ListedComponent> components;
    QSqlQuery query(con_.cn());
    if (!run_sql(query,
                 QStringLiteral("SELECT fqm_xv_module, fqm_xv_comp_desc, fqm_xv_comp_complexity "
                                "FROM tqmxv_component WHERE fqm_xv_projectid IS ? AND "
                                "fqm_xv_comp_type IS ? ORDER BY rowid"),
                 {text_value(projectId), text_value(type)}))
        return components;
    while (query.next())
        components.append(
            {query.value(0).toString(), query.value(1).toString(), query.value(2).toString()});
    return components;
}

CountTable EstimateStore::recount(const QString& projectId) {
    QList<ComponentKind> kinds;
    QSqlQuery query(con_.cn());
    if (run_sql(query,
                QStringLiteral("SELECT fqm_xv_comp_type, fqm_xv_comp_complexity "
                               "FROM tqmxv_component WHERE fqm_xv_projectid IS ?"),
                {text_value(projectId)})) {
        while (query.next())
            kinds.append({query.value(0).toString(), query.value(1).toString()});
    }
    return count_components(kinds);
}

// ---- Ratings

QStringList EstimateStore::characteristic_names() {
    QStringList names;
    for (const QSqlRecord& row :
         select_rows(con_.cn(), QStringLiteral("select distinct(fqm_xv_gsc) from tqmxv_vaf_aid "
                                               "order by fqm_xv_gsc")))
        if (!row.isNull(0))
            names << row.value(0).toString();
    return names;
}

QStringList EstimateStore::guidance_texts(const QString& characteristicName) {
    QStringList texts;
    for (const QSqlRecord& row :
         select_rows(con_.cn(),
                     QStringLiteral("SELECT fqm_xv_desc FROM tqmxv_vaf_aid WHERE fqm_xv_gsc IS ? "
                                    "ORDER BY rowid"),
                     {text_value(characteristicName)}))
        texts << row.value(0).toString();
    return texts;
}

std::optional<Degrees> EstimateStore::degrees(const QString& projectId) {
    const QList<QSqlRecord> rows =
        select_rows(con_.cn(),
                    QStringLiteral("SELECT %1 FROM tqmxv_VAF WHERE fqm_xv_projectid IS ? "
                                   "ORDER BY rowid LIMIT 1")
                        .arg(degree_columns()),
                    {text_value(projectId)});
    if (rows.isEmpty())
        return std::nullopt;
    Degrees degrees{};
    for (int i = 0; i < kCharacteristicCount; ++i)
        degrees[i] = rows.first().value(i).toInt(); // a Null degree counts as 0
    return degrees;
}

std::optional<Degrees> EstimateStore::save_degree(const QString& projectId,
                                                  const QString& characteristic, int degree) {
    bool ok = false;
    QVariant rowid = first_rowid(kRatingTable, QStringLiteral("fqm_xv_projectid"), projectId, &ok);
    if (!ok)
        return std::nullopt;
    if (!rowid.isValid()) {
        Columns row{{QStringLiteral("fqm_xv_projectid"), text_value(projectId)}};
        for (const Characteristic& c : kCharacteristics)
            row.append({c.column, 0});
        const SqlResult added = insert_row(con_.cn(), kRatingTable, row);
        if (!added) {
            fail(added.error);
            return std::nullopt;
        }
        rowid = first_rowid(kRatingTable, QStringLiteral("fqm_xv_projectid"), projectId, &ok);
        if (!ok)
            return std::nullopt;
    }
    const int index = characteristic_index(characteristic);
    if (index >= 0) {
        const SqlResult updated =
            exec_sql(con_.cn(),
                     QStringLiteral("UPDATE tqmxv_VAF SET %1 = ? WHERE rowid = ?")
                         .arg(kCharacteristics[index].column),
                     {degree, rowid});
        if (!updated) {
            fail(updated.error);
            return std::nullopt;
        }
    }
    const std::optional<Degrees> stored = degrees(projectId);
    if (!stored)
        fail(QStringLiteral("The rating row could not be read back."));
    return stored;
}

bool EstimateStore::write_factor(const QString& projectId, double factor) {
    QString error;
    if (store_row(con_.cn(), kReportTable, {{QStringLiteral("projectid"), text_value(projectId)}},
                  {{QStringLiteral("VAF_Total"), factor}}, &error) == StoreOutcome::Failed)
        return fail(error);
    return true;
}

// ---- Figures

bool EstimateStore::write_project_row(const QVariant& rowid, const EstimateFigures& figures) {
    const SqlResult updated =
        exec_sql(con_.cn(),
                 QStringLiteral("UPDATE project SET fqm_xv_est_size = ?, fqm_xv_est_effort = ?, "
                                "fqm_xv_productivity = ? WHERE rowid = ?"),
                 {read_number(figures.summary.adjusted), read_number(figures.summary.personDays),
                  read_number(figures.productivity), rowid});
    return updated ? true : fail(updated.error);
}

namespace {

Columns summary_columns(const EstimateFigures& figures) {
    return {{QStringLiteral("T_UnadjFP"), read_number(figures.summary.unadjusted)},
            {QStringLiteral("VAF_Total"), read_number(figures.factor)},
            {QStringLiteral("T_AdjFP"), read_number(figures.summary.adjusted)},
            {QStringLiteral("FP_PD"), read_number(figures.productivity)},
            {QStringLiteral("PerDays"), read_number(figures.summary.personDays)}};
}

} // namespace

bool EstimateStore::write_component_save_figures(const QString& projectId,
                                                 const EstimateFigures& figures) {
    bool ok = false;
    const QVariant rowid =
        first_rowid(QStringLiteral("project"), QStringLiteral("fqm_xv_project_id"), projectId, &ok);
    if (!ok)
        return false;
    if (rowid.isValid() && !write_project_row(rowid, figures))
        return false;

    Columns values;
    for (int i = 0; i < kTypeCount * kComplexityCount; ++i)
        values.append({kCountColumns[i], read_number(figures.summary.counts[i])});
    for (int i = 0; i < kTypeCount; ++i)
        values.append({kTotalColumns[i], read_number(figures.summary.rowTotals[i])});
    values += summary_columns(figures);
    QString error;
    if (store_row(con_.cn(), kReportTable, {{QStringLiteral("projectid"), text_value(projectId)}},
                  values, &error) == StoreOutcome::Failed)
        return fail(error);
    return true;
}

EstimateStore::ProjectSave EstimateStore::save_project(const QString& projectId,
                                                       const EstimateFigures& figures) {
    bool ok = false;
    const QVariant rowid =
        first_rowid(QStringLiteral("project"), QStringLiteral("fqm_xv_project_id"), projectId, &ok);
    if (!ok)
        return ProjectSave::Failed;
    if (!rowid.isValid())
        return ProjectSave::NoProjectRow;
    if (!write_project_row(rowid, figures))
        return ProjectSave::Failed;
    QString error;
    if (store_row(con_.cn(), kReportTable, {{QStringLiteral("projectid"), text_value(projectId)}},
                  summary_columns(figures), &error) == StoreOutcome::Failed) {
        fail(error);
        return ProjectSave::Failed;
    }
    return ProjectSave::Saved;
}

} // namespace quorva
