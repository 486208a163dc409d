#pragma once

#include <QString>
#include <QStringList>

// The delivered database: the schema and the reference rows, kept as SQL in the program's
// resources, written into a fresh Velmo.mdb.
namespace quorva {

struct DeliveryResult {
    bool ok = false;
    bool created = false; // false when the file was already there
    QString error;
};

// Writes a freshly delivered database to the path when no file is there. An existing file is never
// touched. The database is built in a temporary file beside the target and renamed into place, so
// a failure leaves no half-written file.
DeliveryResult deliver_database(const QString& path);

// Splits SQL text into statements at semicolons outside quotes, dropping "--" comments.
QStringList split_sql_statements(const QString& sql);

// The delivered SQL scripts, in the order they run.
QStringList delivered_scripts();

} // namespace quorva
