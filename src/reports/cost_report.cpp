/*
 * Fills the Report_costing table with the cost figures of one project, found by its name.
 * fill_report_costing finds the project row and reads the organisation name. Then, in one
 * transaction, it empties the table and inserts a single row computed by the SQL that
 * insert_from_project builds. Afterwards the table holds only that project.
 */
#include "reports/cost_report.h"

#include "common/text.h"
#include "db/conclass.h"
#include "db/transaction.h"
#include "reports/report_store.h"

#include <QStringList>

namespace quorva {

namespace {

constexpr int kLines = 10;

// INSERT ... SELECT from the project row: SQL arithmetic already makes any expression with a
// Null term Null, and the sum runs left to right in the order of the lines.
QString insert_from_project() {
    // targets and sources grow in step, so the nth target column receives the nth source
    // expression: the ID, 30 copied line columns, 10 amounts and 4 totals, 45 of each.
    QStringList targets = {QStringLiteral("fqm_xv_project_id")};
    QStringList sources = {QStringLiteral("fqm_xv_project_id")};
    for (const QString& prefix : {QStringLiteral("fqm_xv_cost"), QStringLiteral("fqm_xv_utrt"),
                                  QStringLiteral("fqm_xv_qt")})
        for (int k = 1; k <= kLines; ++k) {
            targets << prefix + QString::number(k);
            sources << prefix + QString::number(k);
        }
    QStringList amounts;
    for (int k = 1; k <= kLines; ++k) {
        targets << QStringLiteral("fqm_xv_amt%1").arg(k);
        amounts << QStringLiteral("(fqm_xv_utrt%1 * fqm_xv_qt%1)").arg(k);
    }
    sources << amounts;
    const QString effort_cost = QStringLiteral("(fqm_xv_est_effort * fqm_xv_pd_cost)");
    targets << QStringLiteral("fqm_xv_pd_cost") << QStringLiteral("fqm_xv_estime")
            << QStringLiteral("fqm_xv_eff_cost") << QStringLiteral("fqm_xv_tot_cost");
    // The estimated effort goes into the column fqm_xv_estime, and the total is the ten amounts
    // plus effort times day cost.
    sources << QStringLiteral("fqm_xv_pd_cost") << QStringLiteral("fqm_xv_est_effort")
            << effort_cost
            << amounts.join(QStringLiteral(" + ")) + QStringLiteral(" + ") + effort_cost;
    return QStringLiteral("insert into Report_costing (%1) select %2 from project where rowid = ?")
        .arg(targets.join(QStringLiteral(", ")), sources.join(QStringLiteral(", ")));
}

} // namespace

Result<std::optional<CostReportSubject>>
CostReportStore::fill_report_costing(const QString& project_name) {
    using Filled = Result<std::optional<CostReportSubject>>;
    const QSqlDatabase db = con_.cn();
    // The typed name is trimmed before the exact match; when several rows share the name, the
    // first stored row is taken.
    const Result<QList<QSqlRecord>> found =
        select_rows(db,
                    QStringLiteral("select rowid, fqm_xv_project_id, fqm_xv_project_name from "
                                   "project where fqm_xv_project_name = ? order by rowid limit 1"),
                    {bind_text(trim_blanks(project_name))});
    if (!found)
        return Filled::failure(found);
    // An unknown project returns no value and leaves Report_costing as it was.
    if (found.value.isEmpty())
        return Filled::success(std::nullopt);
    const QSqlRecord& project = found.value.first();

    // Read before the transaction starts, so a failure here changes nothing.
    const Result<QString> organisation = ReportStore(con_).organisation_name();
    if (!organisation)
        return Filled::failure(organisation);

    ScopedTransaction transaction(db);
    if (const SqlResult begun = transaction.begun(); !begun)
        return Filled::failure(begun);
    if (const SqlResult emptied = exec_sql(db, QStringLiteral("delete from Report_costing"));
        !emptied)
        return Filled::failure(emptied);
    // The rowid of the found row is bound, so the insert copies exactly that project even when its
    // name is shared.
    if (const SqlResult added = exec_sql(db, insert_from_project(), {project.value(0)}); !added)
        return Filled::failure(added);
    if (const SqlResult committed = transaction.commit(); !committed)
        return Filled::failure(committed);

    // The stored name is returned with its blanks trimmed.
    return Filled::success(CostReportSubject{
        project.value(1).toString(), trim_blanks(project.value(2).toString()), organisation.value});
}

} // namespace quorva
