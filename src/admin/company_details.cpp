#include "admin/company_details.h"

#include <QSqlError>
#include <QSqlRecord>

namespace quorva {

namespace {
const QString kTable = QStringLiteral("Tqmxv_CompanyDetails");
}

std::optional<CompanyDetails> first_company_details(const QSqlDatabase& db, SqlResult* result) {
    const QList<QSqlRecord> rows =
        select_rows(db, QStringLiteral("select * from Tqmxv_CompanyDetails order by rowid limit 1"),
                    {}, result);
    if (rows.isEmpty())
        return std::nullopt;
    const QSqlRecord& row = rows.first();
    CompanyDetails details;
    details.name = row.value(QStringLiteral("fqm_xv_companyname")).toString();
    if (row.count() > 1)
        details.address = row.value(1).toString();
    return details;
}

SqlResult replace_company_details(QSqlDatabase db, const CompanyDetails& details) {
    if (!db.transaction())
        return {false, db.lastError().text()};
    SqlResult step = exec_sql(db, QStringLiteral("delete from Tqmxv_CompanyDetails where rowid = "
                                                 "(select min(rowid) from Tqmxv_CompanyDetails)"));
    if (step) {
        // Empty texts are stored as empty texts, never as Null.
        const QString name = details.name.isNull() ? QStringLiteral("") : details.name;
        const QString address = details.address.isNull() ? QStringLiteral("") : details.address;
        step = insert_row(db, kTable,
                          {{QStringLiteral("fqm_xv_companyname"), name},
                           {QStringLiteral("fqm_xv_address"), address}});
    }
    if (step && db.commit())
        return step;
    if (step)
        step = {false, db.lastError().text()};
    db.rollback();
    return step;
}

QString address_to_stored(const QString& shown) {
    QString text = address_to_shown(shown);
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

QString address_to_shown(const QString& stored) {
    QString text = stored;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace quorva
