/*
 * Qt Test cases for ConClass, the program's database connection, run against the database that
 * TestAppFolder sets up and that a default-constructed ConClass opens. They cover opening, closing
 * and reopening; keeping two connections apart; reporting a missing file or a file that is not a
 * database; release(); restoring dropped component indexes on open; and leaving another program's
 * file byte for byte as it was. ScriptedMessages records every message the code under test shows,
 * so each case can assert how many appeared and what they said.
 */
#include "db/conclass.h"
#include "db/sql.h"
#include "support/scripted_messages.h"
#include "support/test_app_folder.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace quorva;

namespace {

// The columns of each component index in order, nothing for one the database lacks.
QList<QStringList> component_index_columns(const QSqlDatabase& db) {
    QList<QStringList> indexes;
    for (const ComponentIndex& index : component_indexes()) {
        QStringList columns;
        // Ordering by seqno lists the columns in key order, so the first entry is the index's
        // leading column.
        const Result<QList<QSqlRecord>> rows =
            select_rows(db, QStringLiteral("select name from pragma_index_info(?) order by seqno"),
                        {index.name});
        for (const QSqlRecord& row : rows.value)
            columns << row.value(0).toString();
        indexes << columns;
    }
    return indexes;
}

} // namespace

// Each slot builds its own TestAppFolder and ScriptedMessages before any ConClass, so every case
// starts from a fresh delivered database with no messages recorded.
class TestConClass : public QObject {
    Q_OBJECT
private slots:
    void openCloseReopen();
    void connectionsAreIndependent();
    void missingFileIsReportedAndNotCreated();
    void fileThatIsNotADatabaseIsReported();
    void releaseGivesAFreshClosedConnection();
    void missingComponentIndexIsAddedOnOpen();
    void otherProgramsFileIsOpenedUnchanged_data();
    void otherProgramsFileIsOpenedUnchanged();
};

void TestConClass::openCloseReopen() {
    TestAppFolder folder;
    ScriptedMessages messages;
    ConClass con;
    QVERIFY(!con.is_open());
    QVERIFY(con.conopen());
    QVERIFY(con.is_open());
    // SQLite reports "delete" for the rollback journal, so this shows the connection is not left
    // in write-ahead-log mode.
    QCOMPARE(select_value(con.cn(), QStringLiteral("PRAGMA journal_mode")).value.toString(),
             QStringLiteral("delete"));
    con.conclose();
    QVERIFY(!con.is_open());
    con.conclose(); // closing a closed connection does nothing
    QVERIFY(con.conopen());
    QVERIFY(con.conopen()); // reopening an open connection closes it first
    // The count works only if the second conopen() left a usable connection to the delivered file,
    // whose project table starts empty.
    QCOMPARE(select_value(con.cn(), QStringLiteral("select count(*) from project")).value.toInt(),
             0);
    // None of the opens and closes above may show a message.
    QVERIFY(messages.shown().isEmpty());
}

void TestConClass::connectionsAreIndependent() {
    TestAppFolder folder;
    ScriptedMessages messages;
    ConClass first;
    ConClass second;
    QVERIFY(first.conopen());
    QVERIFY(second.conopen());
    // Distinct Qt connection names are what keep closing one ConClass from touching the other.
    QVERIFY(first.cn().connectionName() != second.cn().connectionName());
    // The insert runs without an explicit transaction, so it is committed at once and visible to
    // the second connection on the same file.
    QVERIFY(exec_sql(first.cn(),
                     QStringLiteral("insert into project (fqm_xv_project_id) values (?)"),
                     {QStringLiteral("P1")}));
    first.conclose();
    QVERIFY(second.is_open());
    QCOMPARE(
        select_value(second.cn(), QStringLiteral("select count(*) from project")).value.toInt(), 1);
}

void TestConClass::missingFileIsReportedAndNotCreated() {
    TestAppFolder folder;
    ScriptedMessages messages;
    // The "gone" folder does not exist, so neither does the file.
    const QString missing = QDir(folder.path()).filePath(QStringLiteral("gone/Velmo.mdb"));
    ConClass con(missing);
    QVERIFY(!con.conopen());
    QVERIFY(!con.is_open());
    // Opening must not create the file, nor the folder it would sit in.
    QVERIFY(!QFile::exists(missing));
    // Exactly one plain message titled "Quorva" that names the file.
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().kind, ScriptedMessages::Kind::Plain);
    QCOMPARE(messages.shown().first().title, QStringLiteral("Quorva"));
    QVERIFY(messages.last_text().contains(QStringLiteral("Velmo.mdb")));
    // The caller carries on: statements simply fail on the closed connection.
    const Result<QList<QSqlRecord>> read =
        select_rows(con.cn(), QStringLiteral("select * from project"));
    // The Result tests false, and it carries an error text rather than an empty one.
    QVERIFY(!read);
    QVERIFY(!read.error.isEmpty());
}

void TestConClass::fileThatIsNotADatabaseIsReported() {
    TestAppFolder folder;
    ScriptedMessages messages;
    const QString bogus = QDir(folder.path()).filePath(QStringLiteral("bogus.mdb"));
    QFile file(bogus);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' carry no SQLite header, so the file cannot be read as a database.
    file.write(QByteArray(4096, 'x'));
    file.close();
    ConClass con(bogus);
    QVERIFY(!con.conopen());
    QVERIFY(!con.is_open());
    // Only the single report is expected, and its text is checked for being non-empty rather than
    // for wording.
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY(!messages.last_text().isEmpty());
}

void TestConClass::releaseGivesAFreshClosedConnection() {
    TestAppFolder folder;
    ScriptedMessages messages;
    ConClass con;
    QVERIFY(con.conopen());
    const QString before = con.cn().connectionName();
    // release() drops the connection from QSqlDatabase's registry under its old name; cn() then
    // hands back a closed handle, and conopen() still succeeds afterwards.
    con.release();
    QVERIFY(!con.is_open());
    QVERIFY(!QSqlDatabase::contains(before));
    QVERIFY(!con.cn().isOpen());
    QVERIFY(con.conopen());
}

void TestConClass::missingComponentIndexIsAddedOnOpen() {
    // A database written before the index was delivered.
    TestAppFolder folder;
    ScriptedMessages messages;
    // Both delivered indexes exist and each leads with fqm_xv_projectid; this list is the target
    // the reopen must rebuild.
    const QList<QStringList> delivered = component_index_columns(folder.db());
    QCOMPARE(delivered.size(), 2);
    for (const QStringList& columns : delivered)
        QCOMPARE(columns.value(0), QStringLiteral("fqm_xv_projectid"));
    for (const ComponentIndex& index : component_indexes())
        folder.exec(QStringLiteral("drop index %1").arg(index.name));
    // Both slots are now empty lists.
    QCOMPARE(component_index_columns(folder.db()), (QList<QStringList>{{}, {}}));
    {
        // The block ends con's life before the schema is read again through folder.db().
        ConClass con;
        QVERIFY(con.conopen());
    }
    // Opening re-created both indexes with exactly their delivered columns.
    QCOMPARE(component_index_columns(folder.db()), delivered);

    // Later opens find it there and carry on.
    ConClass again;
    QVERIFY(again.conopen());
    // A second conopen() on an open connection, and a third connection, must not fail or add
    // duplicates.
    QVERIFY(again.conopen());
    ConClass other;
    QVERIFY(other.conopen());
    QCOMPARE(component_index_columns(folder.db()), delivered);
    QVERIFY(messages.shown().isEmpty());
    // The rows stay as they were.
    QCOMPARE(folder.count(QStringLiteral("select count(*) from tqmxv_vaf_aid")), 84);
}

void TestConClass::otherProgramsFileIsOpenedUnchanged_data() {
    // Each row's statements are run on a separate connection before ConClass opens the file.
    QTest::addColumn<QString>("schema"); // statements, ";"-separated; empty: a file of no bytes
    QTest::newRow("tables of its own")
        << "create table notes (id integer, body text); insert into notes values (1, 'kept')";
    // A view named like the component table must not lead ConClass to index that view.
    QTest::newRow("a view named like the component table")
        << "create table parts (fqm_xv_projectid text); "
           "create view tqmxv_component as select fqm_xv_projectid from parts";
    // With an empty schema the test leaves a zero-byte file.
    QTest::newRow("empty file") << "";
}

void TestConClass::otherProgramsFileIsOpenedUnchanged() {
    QFETCH(QString, schema);
    TestAppFolder folder;
    ScriptedMessages messages;
    const QString file = QDir(folder.path()).filePath(QStringLiteral("other.db"));
    {
        // Opening for writing creates the zero-byte file, and the QFile destructor closes it at
        // the end of the block.
        QFile empty(file);
        QVERIFY(empty.open(QIODevice::WriteOnly));
    }
    if (!schema.isEmpty()) {
        const QString name = QStringLiteral("other-program");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(file);
            QVERIFY(db.open());
            // A plain split on ';' is enough here because the row data has no quoted semicolons.
            for (const QString& statement : schema.split(u';'))
                QVERIFY(exec_sql(db, statement));
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    // This snapshot is what the file must still equal after ConClass has opened and released it.
    const QByteArray before = read_file(file);

    ConClass con(file);
    QVERIFY(con.conopen());
    const Result<QVariant> indexes = select_value(
        con.cn(), QStringLiteral("select count(*) from sqlite_master where type = 'index'"));
    QVERIFY(indexes);
    // No index at all: ConClass added none of its component indexes to this file.
    QCOMPARE(indexes.value.toInt(), 0);
    con.conclose();
    // release() drops the connection before the bytes are compared, so nothing is still attached
    // to the file when it is read back.
    con.release();
    QCOMPARE(read_file(file), before);
    QVERIFY(messages.shown().isEmpty());
}

QTEST_GUILESS_MAIN(TestConClass)
#include "tst_conclass.moc"
