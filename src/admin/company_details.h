#pragma once

#include "db/sql.h"

#include <QString>
#include <optional>

// The organisation's name and address, kept in the first row of Tqmxv_CompanyDetails and printed
// in report headings.
namespace quorva {

struct CompanyDetails {
    QString name;
    QString address; // lines separated by CR LF, as stored
};

class ConClass;

// The organisation row, read by the organisation window, the splash, the About box and the
// report headings, written by the organisation window.
class CompanyStore {
public:
    explicit CompanyStore(ConClass& connection) : con_(connection) {}

    // The first row of the organisation table (in stored order), or nothing when the table is
    // empty. The address is the row's second column; a Null column reads as empty text.
    Result<std::optional<CompanyDetails>> first_details();

    // Replaces the first row of the organisation table by a new row holding these details; an
    // empty table gains its only row. Other rows are left alone. Either both steps happen or
    // neither.
    SqlResult replace_first_details(const CompanyDetails& details);

private:
    ConClass& con_;
};

// The address as stored (CR LF between lines) from the plain text of the address box, and back.
QString address_to_stored(const QString& shown);
QString address_to_shown(const QString& stored);

} // namespace quorva
