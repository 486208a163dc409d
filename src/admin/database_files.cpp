/*
 * Helpers that find a database's files and reach the SQLite connection beneath a Qt QSQLITE
 * connection. They let backup and restore call the SQLite library directly and borrow the busy
 * timeout the Qt connection was opened with.
 */
#include "admin/database_files.h"

#include <QFile>
#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

namespace quorva {

namespace {

// Qt's QSQLITE driver waits this long for a lock unless told otherwise.
constexpr int kQtDefaultBusyTimeoutMs = 5000;

} // namespace

QStringList companion_files(const QString& database) {
    // For "x.db" this gives "x.db-journal", "x.db-wal" and "x.db-shm".
    return {database + QStringLiteral("-journal"), database + QStringLiteral("-wal"),
            database + QStringLiteral("-shm")};
}

sqlite3* sqlite_handle(const QSqlDatabase& db) {
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // The driver hands its handle back in a QVariant, so the type name is checked before the data
    // is read as a sqlite3 pointer.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

QString main_database_file(sqlite3* db) {
    // A null connection gives empty text, the same as an in-memory one.
    const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
    return file ? QFile::decodeName(file) : QString();
}

int busy_timeout_ms(const QSqlDatabase& db) {
    // Options are semicolon-separated name=value pairs.
    // "QSQLITE_BUSY_TIMEOUT=2000;QSQLITE_OPEN_READONLY" gives 2000. A value that is not a number
    // is skipped, and later options are still searched.
    const QStringList options = db.connectOptions().split(u';', Qt::SkipEmptyParts);
    for (const QString& option : options) {
        const QString name = option.section(u'=', 0, 0).trimmed();
        if (name != QStringLiteral("QSQLITE_BUSY_TIMEOUT"))
            continue;
        bool ok = false;
        const int value = option.section(u'=', 1).trimmed().toInt(&ok);
        if (ok)
            return value;
    }
    return kQtDefaultBusyTimeoutMs;
}

} // namespace quorva
