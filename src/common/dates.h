#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// Calendar dates: ISO text (yyyy-MM-dd) in the database, the system's short date format with a
// four-digit year on screen.
namespace quorva {

QString to_db_date(const QDate& date);

// Reads a stored date: ISO text, an ISO date-time, or a date value. Anything else is invalid.
QDate from_db_date(const QVariant& stored);

// The system's short date format, widened to a four-digit year.
QString short_date_format();

QString format_short_date(const QDate& date);

} // namespace quorva
