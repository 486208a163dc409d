#pragma once

#include "db/sql.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// The organisation's name and address, kept in the first row of Tqmxv_CompanyDetails and printed
// in report headings.
namespace quorva {

struct CompanyDetails {
    QString name;
    QString address; // lines separated by CR LF, as stored
};

// The first row of the organisation table (in stored order), or nothing when the table is empty
// or cannot be read. The address is the row's second column; a Null column reads as empty text.
std::optional<CompanyDetails> first_company_details(const QSqlDatabase& db,
                                                    SqlResult* result = nullptr);

// Replaces the first row of the organisation table by a new row holding these details; an empty
// table gains its only row. Other rows are left alone. Either both steps happen or neither.
SqlResult replace_company_details(QSqlDatabase db, const CompanyDetails& details);

// The address as stored (CR LF between lines) from the plain text of the address box, and back.
QString address_to_stored(const QString& shown);
QString address_to_shown(const QString& stored);

} // namespace quorva
