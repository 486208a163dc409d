// The database as the program finds it at start: delivered when missing, checked when present,
// and a file that is not one of ours named in a clear message and left untouched.
#include "app/database_at_start.h"
#include "db/conclass.h"
#include "db/sql.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

using namespace quorva;

namespace {

// An SQLite file of another program: a table of its own and nothing of ours.
void write_foreign_database(const QString& path) {
    {
        // A named connection leaves the default connection untouched.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "foreign");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QVERIFY(exec_sql(db, QStringLiteral("create table invoices (number integer, total real)")));
        db.close();
    }
    // The inner scope ends db before removeDatabase, because Qt warns when a connection is removed
    // while a QSqlDatabase still refers to it.
    QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
}

} // namespace

class TestDatabaseAtStart : public QObject {
    Q_OBJECT
private slots:
    void missingDatabaseIsDeliveredSilently();
    void ourDatabasePasses();
    void filesThatAreNotOursAreNamedAndLeftUntouched_data();
    void filesThatAreNotOursAreNamedAndLeftUntouched();
    void linkToNowhereIsNotFollowed();
};

// No message means start-up may go on; the file now exists where there was none.
void TestDatabaseAtStart::missingDatabaseIsDeliveredSilently() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Velmo.mdb"));
    QCOMPARE(prepare_database_at_start(path), std::nullopt);
    QVERIFY(QFile::exists(path));
}

// Delivers a database first, then checks that a second start leaves its bytes unchanged.
void TestDatabaseAtStart::ourDatabasePasses() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Velmo.mdb"));
    QVERIFY(!prepare_database_at_start(path));
    const QByteArray delivered = read_file(path);
    QCOMPARE(prepare_database_at_start(path), std::nullopt);
    QCOMPARE(read_file(path), delivered);
}

void TestDatabaseAtStart::filesThatAreNotOursAreNamedAndLeftUntouched_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("0-byte file") << "empty"
                                 << "empty";
    QTest::newRow("text file") << "text"
                               << "not a database";
    QTest::newRow("another program's database") << "foreign"
                                                << "table project is missing";
    // The cut row gives no reason text, so only the path and the "left untouched" wording are
    // checked for it.
    QTest::newRow("damaged: cut short") << "cut"
                                        << "";
}

void TestDatabaseAtStart::filesThatAreNotOursAreNamedAndLeftUntouched() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Velmo.mdb"));
    if (kind == QStringLiteral("empty")) {
        write_file(path, {});
    } else if (kind == QStringLiteral("text")) {
        write_file(path, "Velmo estimates, not a database\n");
    } else if (kind == QStringLiteral("foreign")) {
        write_foreign_database(path);
    } else {
        // For the cut case a real database is delivered, then cut to its first half.
        QVERIFY(!prepare_database_at_start(path));
        const QByteArray whole = read_file(path);
        write_file(path, whole.left(whole.size() / 2));
    }
    // The bytes and the file list are captured so the checks below prove nothing was changed,
    // renamed or added.
    const QByteArray before = read_file(path);
    const QStringList filesBefore = QDir(dir.path()).entryList(QDir::Files);

    const std::optional<QString> message = prepare_database_at_start(path);
    QVERIFY2(message, "a file that is not ours is reported");
    // The message names the path with the platform's own separators.
    QVERIFY2(message->contains(QDir::toNativeSeparators(path)), qPrintable(*message));
    QVERIFY2(message->contains(QStringLiteral("left untouched")), qPrintable(*message));
    if (!reason.isEmpty())
        QVERIFY2(message->contains(reason), qPrintable(*message));
    QCOMPARE(read_file(path), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), filesBefore);
}

// A database path that is a link pointing nowhere: nothing is delivered through it (outside the
// application folder), and the user is told.
void TestDatabaseAtStart::linkToNowhereIsNotFollowed() {
    // Two separate folders, so anything created through the link would appear in elsewhere.
    QTemporaryDir app;
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("gone.mdb"));
    const QString path = app.filePath(QStringLiteral("Velmo.mdb"));
    // Makes a symbolic link at path to a target that does not exist.
    QVERIFY(QFile::link(target, path));

    const std::optional<QString> message = prepare_database_at_start(path);
    QVERIFY2(message, "the link is reported");
    QVERIFY2(message->contains(target), qPrintable(*message));
    QVERIFY(!QFile::exists(target));
    // The link itself has not been replaced by a file.
    QVERIFY(QFileInfo(path).isSymLink());
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

QTEST_GUILESS_MAIN(TestDatabaseAtStart)
#include "tst_database_at_start.moc"
