/*
 * Restores a database from a file by copying its pages into the live SQLite connection. The source
 * is checked in stages, from cheap to thorough: the live handle, the path, the header, then a
 * private temporary copy. That copy is recovered into rollback-journal mode, integrity-checked,
 * and only then opened read-only as the backup source. Each refusal before the copy says the
 * database was left untouched. The copy itself runs under a temporary busy timeout and reports a
 * lock separately from other failures.
 */
#include "admin/backup_restore.h"

#include "admin/database_files.h"
#include "db/database_check.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <limits>
#include <memory>
#include <sqlite3.h>

namespace quorva {

namespace {

struct SqliteCloser {
    // sqlite3_close_v2 accepts a null pointer, so an empty holder is harmless.
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using SqliteConnection = std::unique_ptr<sqlite3, SqliteCloser>;

// Sets a connection's busy timeout for the length of a scope, then gives it back its own.
class BusyTimeout {
public:
    BusyTimeout(sqlite3* db, int during_ms, int after_ms) : db_(db), after_ms_(after_ms) {
        sqlite3_busy_timeout(db_, during_ms);
    }
    // after_ms comes from the Qt connection's own options, so Qt's timeout is back in force once
    // the restore ends.
    ~BusyTimeout() { sqlite3_busy_timeout(db_, after_ms_); }
    BusyTimeout(const BusyTimeout&) = delete;
    BusyTimeout& operator=(const BusyTimeout&) = delete;

private:
    sqlite3* db_;
    int after_ms_;
};

SqlResult refuse(const QString& source, const QString& why) {
    return SqlResult::failure(
        QStringLiteral("Cannot restore from '%1': %2. The database was left untouched.")
            .arg(source, why));
}

bool is_busy(int code) {
    // Extended result codes keep the primary code in the low eight bits, so SQLITE_BUSY_SNAPSHOT
    // counts as busy.
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

int clamp_ms(std::chrono::milliseconds wait) {
    // sqlite3_busy_timeout takes an int, so a negative wait becomes 0 and one beyond INT_MAX
    // becomes INT_MAX.
    return int(std::clamp<std::chrono::milliseconds::rep>(wait.count(), 0,
                                                          std::numeric_limits<int>::max()));
}

} // namespace

SqlResult restore_database(const QSqlDatabase& live, const QString& source,
                           const RestoreOptions& options) {
    sqlite3* handle = sqlite_handle(live);
    const QString live_file = main_database_file(handle);
    // main_database_file gives empty text for a null handle, so both cases end here.
    if (!handle || live_file.isEmpty())
        return SqlResult::failure(
            QStringLiteral("The database is not open. Nothing was restored."));
    if (source.isEmpty())
        return SqlResult::failure(QStringLiteral("No source file was given."));
    if (!QDir::isAbsolutePath(source))
        return refuse(source, QStringLiteral("it is not a full file path"));
    // Restoring a file onto itself is refused before any copy is made.
    if (same_file(source, live_file))
        return refuse(source, QStringLiteral("it is the database in use itself"));
    // The header check is cheap and runs before anything is copied.
    const DatabaseCheck header = check_database(source, CheckDepth::Header);
    if (!header)
        return refuse(source, header.reason());

    // A private copy, recovered and switched to the rollback journal, is what gets checked and
    // copied in: the source is only ever read, and a copy in the rollback journal keeps the
    // database in that mode once copied in.
    QTemporaryDir folder;
    if (!folder.isValid())
        return refuse(source,
                      QStringLiteral("no private copy can be made (%1)").arg(folder.errorString()));
    const QString copy = folder.filePath(QStringLiteral("restore.db"));
    const SqlResult copied = copy_database_files(source, copy);
    if (!copied)
        return refuse(source, QStringLiteral("no private copy can be made (%1)").arg(copied.error));
    const SqlResult recovered = recover_to_rollback_journal(copy);
    // The integrity check runs even when recovery failed, so its reason is reported first. The
    // recovery error is shown only for a copy that passes the check.
    const DatabaseCheck check = check_database(copy, CheckDepth::Integrity);
    if (!check)
        return refuse(source, check.reason());
    if (!recovered)
        return refuse(source, QStringLiteral("the database is damaged (%1)").arg(recovered.error));

    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(QFile::encodeName(copy).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // The handle is owned before the result is checked, because sqlite3_open_v2 can return a
    // handle on failure. That handle must still be closed, and its message is read here.
    SqliteConnection from(raw);
    if (opened != SQLITE_OK)
        return refuse(source, QStringLiteral("the private copy cannot be read (%1)")
                                  .arg(QString::fromUtf8(sqlite3_errmsg(raw))));

    if (options.before_copy)
        options.before_copy();
    // Every page in one step and one transaction of the live connection: SQLite's journal undoes
    // a copy cut short, and other connections see the new contents at their next statement.
    const BusyTimeout wait(handle, clamp_ms(options.busy_wait), busy_timeout_ms(live));
    sqlite3_backup* backup = sqlite3_backup_init(handle, "main", from.get(), "main");
    if (!backup) {
        const int code = sqlite3_extended_errcode(handle);
        const QString why = QString::fromUtf8(sqlite3_errmsg(handle));
        if (is_busy(code))
            return SqlResult::failure(
                QStringLiteral("The database '%1' is in use, nothing was restored (%2).")
                    .arg(live_file, why));
        return SqlResult::failure(
            QStringLiteral("Could not restore from '%1': %2. Nothing was restored.")
                .arg(source, why));
    }
    // -1 copies every page in one step.
    const int stepped = sqlite3_backup_step(backup, -1);
    // finish is always called, freeing the backup object whether or not the step succeeded.
    const int finished = sqlite3_backup_finish(backup);
    if (stepped == SQLITE_DONE && finished == SQLITE_OK)
        return SqlResult::success();
    // A failed step's code is reported, otherwise finish's code. A step that returns SQLITE_BUSY,
    // for example, gives the in-use message.
    const int code = stepped == SQLITE_DONE ? finished : stepped;
    if (is_busy(code))
        return SqlResult::failure(
            QStringLiteral("The database '%1' is in use, nothing was restored.").arg(live_file));
    return SqlResult::failure(
        QStringLiteral("Could not restore from '%1': %2. Nothing was restored.")
            .arg(source, QString::fromUtf8(sqlite3_errstr(code))));
}

} // namespace quorva
