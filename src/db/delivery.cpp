/*
 * Builds the delivered database from SQL scripts held in the program's resources.
 * delivered_scripts reads the three scripts and split_sql_statements cuts each one into
 * statements. build_into runs all of them in one transaction on its own SQLite connection to a
 * given file. deliver_database acts only when nothing exists at the target: it makes the folder,
 * reserves a temporary file beside the target, builds into it, sets its permissions and renames it
 * into place. On any failure it removes the temporary file and its journal.
 */
#include "db/delivery.h"

#include "db/sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryFile>
#include <atomic>

// Q_INIT_RESOURCE cannot be used inside a namespace, so the registration sits in this free
// function, and the namespaced code below calls it.
static void init_delivery_resources() {
    Q_INIT_RESOURCE(database);
}

namespace quorva {

QStringList delivered_scripts() {
    init_delivery_resources();
    QStringList scripts;
    // A script that cannot be opened becomes an empty text in its slot, so the list keeps three
    // entries in run order and build_into can tell that one is missing.
    for (const char* name : {":/db/schema.sql", ":/db/vaf_aid.sql", ":/db/sched_master.sql"}) {
        QFile file(QString::fromLatin1(name));
        if (file.open(QIODevice::ReadOnly))
            scripts << QString::fromUtf8(file.readAll());
        else
            scripts << QString();
    }
    return scripts;
}

QStringList split_sql_statements(const QString& sql) {
    QStringList statements;
    QString current;
    bool inQuote = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // A "--" outside quotes starts a comment that runs to the end of the line; one newline is
        // kept so the text on either side does not run together. For example, "a --x\nb;" gives
        // the single statement "a \nb".
        if (!inQuote && c == u'-' && i + 1 < sql.size() && sql.at(i + 1) == u'-') {
            while (i < sql.size() && sql.at(i) != u'\n')
                ++i;
            current += u'\n';
            continue;
        }
        if (c == u'\'')
            inQuote = !inQuote; // a doubled quote toggles twice and stays inside
        // A semicolon inside quotes stays part of the text. Outside quotes it ends a statement,
        // and a blank stretch such as the gap in ";;" adds nothing.
        if (c == u';' && !inQuote) {
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    // Text after the last semicolon still counts, so a script need not end with one.
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

namespace {

QString build_into(const QString& file) {
    // Each call gets its own connection name, so concurrent calls never share a connection; the
    // atomic increment keeps the names distinct across threads.
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("quorva-delivery-%1").arg(++counter);
    QString error;
    {
        // The handle lives in this inner block so it is destroyed before removeDatabase below; Qt
        // cannot cleanly remove a connection that a live handle still uses.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            // DELETE journal mode leaves no -wal or -shm files beside the new database, only a
            // -journal file while writing, which deliver_database removes on failure.
            exec_sql(db, QStringLiteral("PRAGMA journal_mode=DELETE"));
            // All scripts run in one transaction, so a failing statement rolls back everything and
            // the file holds no partial schema.
            db.transaction();
            const QStringList scripts = delivered_scripts();
            for (const QString& script : scripts) {
                // An empty script means its resource could not be read, and the build stops before
                // running anything further.
                if (script.isEmpty()) {
                    error = QStringLiteral("The delivered database scripts are missing.");
                    break;
                }
                for (const QString& statement : split_sql_statements(script)) {
                    const SqlResult result = exec_sql(db, statement);
                    if (!result) {
                        error = result.error;
                        break;
                    }
                }
                if (!error.isEmpty())
                    break;
            }
            if (error.isEmpty()) {
                if (!db.commit())
                    error = db.lastError().text();
            } else {
                db.rollback();
            }
            db.close();
        }
    }
    // Runs even when open failed, because addDatabase registered the name either way.
    QSqlDatabase::removeDatabase(name);
    // An empty text means the build succeeded.
    return error;
}

} // namespace

DeliveryResult deliver_database(const QString& path) {
    DeliveryResult result;
    const QFileInfo target(path);
    // Any existing entry counts as delivered and is left as it is, even when it is not a database;
    // created stays false.
    if (target.exists()) {
        result.ok = true;
        return result;
    }
    // A link that points nowhere is not followed: a database delivered through it would land
    // outside the application folder.
    if (target.isSymLink()) {
        // exists() follows links, so only a link whose target is missing reaches this point.
        result.error = QStringLiteral("The database file '%1' is a link to '%2', which does not "
                                      "exist. No database was created; remove the link or restore "
                                      "the file it points to.")
                           .arg(target.absoluteFilePath(), target.symLinkTarget());
        return result;
    }
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(target.absolutePath())) {
        result.error = QStringLiteral("Cannot create the folder '%1'.").arg(target.absolutePath());
        return result;
    }
    QString temporaryPath;
    {
        // The XXXXXX part is replaced by a unique suffix. The file sits in the target's own
        // folder, so the later rename stays on one file system. Auto-remove is off, so the file
        // outlives this block, and the block closes it before SQLite opens it.
        QTemporaryFile temporary(target.absoluteFilePath() + QStringLiteral(".XXXXXX"));
        temporary.setAutoRemove(false);
        if (!temporary.open()) {
            result.error = temporary.errorString();
            return result;
        }
        temporaryPath = temporary.fileName();
    }
    result.error = build_into(temporaryPath);
    if (result.error.isEmpty()) {
        // Owner read and write, group and others read only.
        QFile::setPermissions(temporaryPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ReadGroup | QFileDevice::ReadOther);
        // rename() does not replace: a file that appeared meanwhile is kept.
        if (!QFile::rename(temporaryPath, target.absoluteFilePath()))
            result.error = QStringLiteral("Cannot write the database file '%1'.")
                               .arg(target.absoluteFilePath());
    }
    // The build or the rename failed: the temporary file and any journal left beside it are
    // removed, so nothing half-built stays in the folder.
    if (!result.error.isEmpty()) {
        QFile::remove(temporaryPath);
        QFile::remove(temporaryPath + QStringLiteral("-journal"));
        return result;
    }
    result.ok = true;
    result.created = true;
    return result;
}

} // namespace quorva
