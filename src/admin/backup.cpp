#include "admin/backup_restore.h"

#include "admin/database_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorva {

namespace {

QString system_error(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

SqlResult refuse(const QString& destination, const QString& why) {
    return SqlResult::failure(
        QStringLiteral("Cannot back up to '%1': %2. Nothing was copied.").arg(destination, why));
}

// Creates a new, empty file with a name of its own beside the target, with the permissions a new
// file gets from the user's umask. Gives its path, or the reason it could not be made.
Result<QString> create_temporary_beside(const QString& target) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString suffix;
        for (int i = 0; i < 8; ++i)
            suffix += QChar::fromLatin1(letters[QRandomGenerator::global()->bounded(36)]);
        const QString path = target + QStringLiteral(".tmp-") + suffix;
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return Result<QString>::success(path);
        }
        if (errno != EEXIST)
            return Result<QString>::failure(system_error(errno));
    }
    return Result<QString>::failure(QStringLiteral("no temporary file name is free"));
}

// A backup killed while it wrote leaves its temporary file behind; the next backup to the same file
// removes it.
void remove_stale_temporaries(const QString& target) {
    const QFileInfo info(target);
    const QString stem = info.fileName() + QStringLiteral(".tmp-");
    const QString any_suffix(8, u'?'); // the eight letters of create_temporary_beside()
    const QStringList stale =
        QDir(info.path())
            .entryList({stem + any_suffix, stem + any_suffix + QStringLiteral("-journal")},
                       QDir::Files | QDir::Hidden | QDir::CaseSensitive);
    for (const QString& name : stale)
        QFile::remove(QDir(info.path()).filePath(name));
}

void remove_with_companions(const QString& path) {
    QFile::remove(path);
    for (const QString& companion : companion_files(path))
        QFile::remove(companion);
}

// Makes a rename in the folder survive a power failure. Best effort: not every file system
// allows a folder to be synced.
void sync_folder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool is_read_only(const QString& path, const struct stat& info) {
    // The permission bits first: the superuser may write to any file, a read-only one included.
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return true;
    return ::access(QFile::encodeName(path).constData(), W_OK) != 0;
}

} // namespace

SqlResult backup_database(const QSqlDatabase& live, const QString& destination,
                          const BackupOptions& options) {
    sqlite3* handle = sqlite_handle(live);
    const QString live_file = main_database_file(handle);
    if (!handle || live_file.isEmpty())
        return SqlResult::failure(QStringLiteral("The database is not open. Nothing was copied."));
    if (destination.isEmpty())
        return SqlResult::failure(QStringLiteral("No destination file was given."));
    if (!QDir::isAbsolutePath(destination))
        return refuse(destination, QStringLiteral("it is not a full file path"));

    struct stat info {};
    const bool exists = ::stat(QFile::encodeName(destination).constData(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode))
        return refuse(destination, QStringLiteral("it is a folder"));
    if (destination.endsWith(u'/'))
        return refuse(destination, QStringLiteral("it is not a full file path"));
    // The folder as written: the system, not a tidy-up of the text, decides whether it exists.
    const QString written_folder = QFileInfo(destination).path();
    struct stat folder_info {};
    if (::stat(QFile::encodeName(written_folder).constData(), &folder_info) != 0 ||
        !S_ISDIR(folder_info.st_mode))
        return refuse(destination,
                      QStringLiteral("the folder '%1' does not exist").arg(written_folder));

    // Where the copy really lands: through every link, to the file the user means.
    const QString target = resolved_path(destination);
    if (same_file(target, live_file))
        return refuse(destination, QStringLiteral("it is the database in use itself"));
    for (const QString& companion : companion_files(live_file))
        if (same_file(target, companion))
            return refuse(destination, QStringLiteral("it is the journal of the database in use"));
    const QString target_folder = QFileInfo(target).path();
    if (::stat(QFile::encodeName(target_folder).constData(), &folder_info) != 0 ||
        !S_ISDIR(folder_info.st_mode))
        return refuse(destination,
                      QStringLiteral("the folder '%1' does not exist").arg(target_folder));
    struct stat target_info {};
    const bool target_exists = ::stat(QFile::encodeName(target).constData(), &target_info) == 0;
    if (target_exists) {
        if (S_ISDIR(target_info.st_mode))
            return refuse(destination, QStringLiteral("it is a folder"));
        if (!S_ISREG(target_info.st_mode))
            return refuse(destination, QStringLiteral("it is not a regular file"));
        if (is_read_only(target, target_info))
            return refuse(destination, QStringLiteral("the file is read-only"));
    }

    remove_stale_temporaries(target);
    const Result<QString> created = create_temporary_beside(target);
    if (!created)
        return refuse(destination, QStringLiteral("nothing can be written in the folder '%1' (%2)")
                                       .arg(target_folder, created.error));
    const QString temporary = created.value;
    const auto fail = [&](const QString& why) {
        remove_with_companions(temporary);
        return SqlResult::failure(
            QStringLiteral("Could not back up to '%1': %2. Nothing was copied.")
                .arg(destination, why));
    };

    if (options.before_copy)
        options.before_copy();
    // A consistent snapshot of the database, written and synced by SQLite into the new file.
    const SqlResult written = exec_sql(live, QStringLiteral("VACUUM INTO ?"), {temporary});
    if (!written)
        return fail(written.error);
    if (target_exists &&
        ::chmod(QFile::encodeName(temporary).constData(), target_info.st_mode & 07777) != 0)
        return fail(system_error(errno));
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) !=
        0)
        return fail(system_error(errno));
    sync_folder(target_folder);
    return SqlResult::success();
}

} // namespace quorva
