/*
 * Reads, through the shared connection, what the report windows need before a report runs. Each
 * method hands a database failure back unchanged in its Result instead of a value.
 */
#include "reports/report_store.h"

#include "admin/company_details.h"
#include "common/text.h"
#include "db/conclass.h"
#include "db/project_list.h"

#include <QSqlRecord>

namespace quorva {

Result<QString> ReportStore::organisation_name() {
    const Result<std::optional<CompanyDetails>> details = CompanyStore(con_).first_details();
    if (!details)
        return Result<QString>::failure(details);
    // A missing row and a row with an empty name both give the empty text.
    return Result<QString>::success(details.value ? details.value->name : QString());
}

Result<QStringList> ReportStore::project_names() {
    return distinct_project_names(con_.cn());
}

Result<std::optional<ProjectKey>> ReportStore::project_by_name(const QString& name) {
    using Found = Result<std::optional<ProjectKey>>;
    // The ordering puts an exact match first, because the comparison is false (0) for it and true
    // (1) for a match found only after trimming; rowid then picks the earliest. Searching " Alpha"
    // with rows "Alpha" (rowid 1) and " Alpha" (rowid 5) gives rowid 5.
    const Result<QList<QSqlRecord>> rows =
        select_rows(con_.cn(),
                    QStringLiteral("select fqm_xv_project_id, fqm_xv_project_name from project "
                                   "where fqm_xv_project_name in (?, ?) "
                                   "order by fqm_xv_project_name <> ?, rowid limit 1"),
                    {bind_text(name), bind_text(trim_blanks(name)), bind_text(name)});
    if (!rows)
        return Found::failure(rows);
    if (rows.value.isEmpty())
        return Found::success(std::nullopt);
    const QSqlRecord& row = rows.value.first();
    return Found::success(ProjectKey{row.value(0).toString(), row.value(1).toString()});
}

} // namespace quorva
