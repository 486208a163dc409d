/*
 * Reads and rewrites the organisation row through the window's connection. first_details reads the
 * row of lowest rowid. replace_first_details deletes that same row and inserts a new one inside
 * one transaction. The two address functions convert between the box's LF-separated lines and the
 * stored CR LF lines.
 */
#include "admin/company_details.h"

#include "db/conclass.h"
#include "db/transaction.h"

#include <QSqlRecord>

namespace quorva {

namespace {
const QString kTable = QStringLiteral("Tqmxv_CompanyDetails");
}

Result<std::optional<CompanyDetails>> CompanyStore::first_details() {
    using Read = Result<std::optional<CompanyDetails>>;
    // Ordering by rowid picks the same row that replace_first_details deletes by min(rowid).
    Result<QList<QSqlRecord>> rows = select_rows(
        con_.cn(), QStringLiteral("select * from Tqmxv_CompanyDetails order by rowid limit 1"));
    if (!rows)
        return Read::failure(rows);
    if (rows.value.isEmpty())
        return Read::success(std::nullopt);
    const QSqlRecord& row = rows.value.first();
    CompanyDetails details;
    // The name is read by column name and the address by position. With select * the address is
    // the second column, and a row of a single column leaves it empty.
    details.name = row.value(QStringLiteral("fqm_xv_companyname")).toString();
    if (row.count() > 1)
        details.address = row.value(1).toString();
    return Read::success(details);
}

SqlResult CompanyStore::replace_first_details(const CompanyDetails& details) {
    const QSqlDatabase db = con_.cn();
    ScopedTransaction transaction(db);
    if (SqlResult begun = transaction.begun(); !begun)
        return begun;
    // An empty table has nothing to delete, so the insert below makes its only row.
    if (SqlResult removed =
            exec_sql(db, QStringLiteral("delete from Tqmxv_CompanyDetails where rowid = "
                                        "(select min(rowid) from Tqmxv_CompanyDetails)"));
        !removed)
        return removed;
    // Empty texts are stored as empty texts, never as Null.
    if (SqlResult added =
            insert_row(db, kTable,
                       {{QStringLiteral("fqm_xv_companyname"), bind_text(details.name)},
                        {QStringLiteral("fqm_xv_address"), bind_text(details.address)}});
        !added)
        return added;
    // Each early return above leaves the transaction uncommitted.
    return transaction.commit();
}

QString address_to_stored(const QString& shown) {
    // Normalising first keeps an existing CR LF from doubling: "a\r\nb\rc" becomes "a\nb\nc", then
    // "a\r\nb\r\nc".
    QString text = address_to_shown(shown);
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

QString address_to_shown(const QString& stored) {
    QString text = stored;
    // CR LF pairs are replaced before lone CRs, so "a\r\nb" gives one line break, not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace quorva
