#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct sqlite3;

// Files and connections as backup and restore see them: where a path really leads, whether two
// paths name one file, and the SQLite connection under a window's Qt connection.
namespace quorva {

// Where a path leads once every symbolic link in it is followed, absolute and without "." or "..".
// A link that points nowhere leads to the path it names.
QString resolved_path(const QString& path);

// Whether two paths name one file: they lead to the same place, or name the same device and inode
// (a hard link).
bool same_file(const QString& first, const QString& second);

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
