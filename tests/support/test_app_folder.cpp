/*
 * Makes a fresh temporary folder the program's application folder and delivers the database into
 * it. Tests then reach that database through a named connection that is opened on first use.
 */
#include "support/test_app_folder.h"

#include "common/app_paths.h"
#include "db/delivery.h"
#include "db/sql.h"

#include <QTest>
#include <atomic>

TestAppFolder::TestAppFolder() {
    // The counter gives each object its own connection name, such as "test-folder-1" then
    // "test-folder-2", so objects in one process never share a connection.
    static std::atomic<int> counter{0};
    connection_ = QStringLiteral("test-folder-%1").arg(++counter);
    quorva::set_app_folder(dir_.path());
    const quorva::DeliveryResult result = quorva::deliver_database(database_file());
    // Failed delivery aborts the whole test process rather than one test.
    if (!result.ok)
        qFatal("Cannot deliver the test database: %s", qPrintable(result.error));
}

TestAppFolder::~TestAppFolder() {
    // The connection exists only if db() was called; it is closed and removed before the temporary
    // folder is deleted.
    if (QSqlDatabase::contains(connection_)) {
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
    }
    quorva::set_app_folder(QString());
}

QString TestAppFolder::database_file() const {
    return quorva::database_path();
}

QSqlDatabase TestAppFolder::db() {
    if (!QSqlDatabase::contains(connection_)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        db.setDatabaseName(database_file());
        db.open();
    }
    return QSqlDatabase::database(connection_);
}

void TestAppFolder::exec(const QString& sql, const QVariantList& values) {
    const quorva::SqlResult result = quorva::exec_sql(db(), sql, values);
    // qFail marks the running test failed but returns here, so the caller keeps running.
    if (!result)
        QTest::qFail(qPrintable(QStringLiteral("%1: %2").arg(sql, result.error)), __FILE__,
                     __LINE__);
}

QVariant TestAppFolder::value(const QString& sql, const QVariantList& values) {
    const quorva::Result<QVariant> read = quorva::select_value(db(), sql, values);
    if (!read)
        QTest::qFail(qPrintable(QStringLiteral("%1: %2").arg(sql, read.error)), __FILE__, __LINE__);
    return read.value;
}

int TestAppFolder::count(const QString& sql, const QVariantList& values) {
    // An invalid result converts to 0.
    return value(sql, values).toInt();
}
