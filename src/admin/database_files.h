#pragma once

#include "common/file_paths.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct sqlite3;

// Files and connections as backup and restore see them: the files beside a database and the SQLite
// connection under a window's Qt connection (where paths lead comes from common/file_paths.h).
namespace quorva {

// The files SQLite keeps beside a database while it writes: its rollback journal, write-ahead log
// and shared-memory index.
QStringList companion_files(const QString& database);

// The SQLite connection under an open Qt connection, or nullptr when there is none.
sqlite3* sqlite_handle(const QSqlDatabase& db);

// The file of a connection's main database, empty for an in-memory one.
QString main_database_file(sqlite3* db);

// The busy timeout a Qt connection was opened with, in milliseconds (Qt's default when none).
int busy_timeout_ms(const QSqlDatabase& db);

} // namespace quorva
