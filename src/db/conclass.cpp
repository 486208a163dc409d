#include "db/conclass.h"

#include "common/app_paths.h"
#include "common/messages.h"
#include "db/sql.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <atomic>

namespace quorva {

namespace {
int& busy_timeout() {
    static int milliseconds = 5000;
    return milliseconds;
}

QString next_connection_name() {
    static std::atomic<quint64> counter{0};
    return QStringLiteral("quorva-connection-%1").arg(++counter);
}
// A database written before the component indexes were delivered gains them on first open. An
// index is not a table: sibling tools that share the file are not affected. Failing to add one (a
// file of another program, a lock held elsewhere) only costs speed, so it is not reported.
void ensure_component_indexes(const QSqlDatabase& db) {
    const Result<QVariant> table =
        select_value(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                                        "name = 'tqmxv_component' COLLATE NOCASE"));
    if (!table || !table.value.isValid())
        return;
    for (const ComponentIndex& index : component_indexes()) {
        const Result<QVariant> present = select_value(
            db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"),
            {index.name});
        if (!present || present.value.isValid())
            continue;
        exec_sql(db, QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON tqmxv_component (%2)")
                         .arg(index.name, index.columns));
    }
}

} // namespace

void ConClass::set_busy_timeout(int milliseconds) {
    busy_timeout() = milliseconds;
}

ConClass::ConClass() : ConClass(database_path()) {}

ConClass::ConClass(QString databaseFile) : file_(std::move(databaseFile)) {}

ConClass::~ConClass() {
    release();
}

void ConClass::ensure_connection() {
    if (!name_.isEmpty())
        return;
    name_ = next_connection_name();
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
}

QSqlDatabase ConClass::cn() {
    ensure_connection();
    return QSqlDatabase::database(name_, false);
}

bool ConClass::is_open() const {
    return !name_.isEmpty() && QSqlDatabase::database(name_, false).isOpen();
}

bool ConClass::conopen() {
    conclose();
    QSqlDatabase db = cn();
    const QFileInfo info(file_);
    if (!info.exists() || !info.isFile()) {
        Messages::current().plain(kAppTitle,
                                  QStringLiteral("Could not find the database file '%1'.")
                                      .arg(QFileInfo(file_).absoluteFilePath()));
        return false;
    }
    // Read-write, never create: a file removed since the check above is not silently recreated.
    db.setDatabaseName(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded) +
                       QStringLiteral("?mode=rw"));
    db.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(busy_timeout()));
    if (!db.open()) {
        Messages::current().plain(kAppTitle, db.lastError().text());
        return false;
    }
    // Several windows hold connections to one file at once: the rollback journal suits that.
    // Running a statement also proves that the file is a database.
    QSqlQuery pragma(db);
    if (!pragma.exec(QStringLiteral("PRAGMA journal_mode=DELETE"))) {
        const QString error = pragma.lastError().text();
        pragma = QSqlQuery();
        db.close();
        Messages::current().plain(kAppTitle, error);
        return false;
    }
    ensure_component_indexes(db);
    return true;
}

void ConClass::conclose() {
    if (name_.isEmpty())
        return;
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (db.isOpen())
        db.close();
}

void ConClass::release() {
    if (name_.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(name_);
    name_.clear();
}

} // namespace quorva
