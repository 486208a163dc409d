#pragma once

#include "db/sql.h"

#include <QSqlDatabase>
#include <QString>
#include <chrono>
#include <functional>

// Backup and restore of the whole database, safe under every failure. Both work through the
// calling window's own open connection and return success or the reason, in a user's words, that
// names the path; neither shows a message.
namespace quorva {

struct BackupOptions {
    // Called once every check has passed, right before the copy starts.
    std::function<void()> before_copy;
};

struct RestoreOptions {
    // How long the restore waits for other connections to let go of the database before it
    // reports the database as in use.
    std::chrono::milliseconds busy_wait{5000};
    // Called once the source has passed every check, right before it is copied in.
    std::function<void()> before_copy;
};

// Writes a copy of the database of the open connection to the destination file, replacing a file
// that is there. The copy is written into a new temporary file in the destination's folder and
// renamed over the destination only when whole, so a failure leaves no half-written file and an
// earlier backup as it was. Refuses, copying nothing: a path that is not a full file path, the
// database itself or one of its journals by whatever path or link, a folder, a missing folder, a
// read-only file.
SqlResult backup_database(const QSqlDatabase& live, const QString& destination,
                          const BackupOptions& options = {});

// Replaces the contents of the database of the open connection with those of the source file.
// The source is copied into a private temporary database, switched to the rollback journal and
// checked whole (header, integrity, every delivered table and column) before anything is touched;
// it is then copied in through the connection in one transaction, so a failure or a crash leaves
// the database as it was and every other connection to the file sees the restored rows. A
// database that other connections keep busy longer than the options allow is reported as in use.
// The caller announces the replaced database afterwards.
SqlResult restore_database(const QSqlDatabase& live, const QString& source,
                           const RestoreOptions& options = {});

} // namespace quorva
