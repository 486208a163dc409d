/*
 * Qt Test cases for check_database, which judges a database file at CheckDepth Header, Schema or
 * Integrity and returns a DatabaseCheck carrying a problem, a reason(), a message() and, for a
 * missing table, its name. Files come from the backup_fixtures helpers: bad files built by kind,
 * good ones built by make_quorva_database and then altered with run_on_file, and crashed states
 * copied while a HeldConnection keeps a transaction or write-ahead log open. Every case compares
 * the folder listing before and after, to show that a check writes nothing and leaves no journal,
 * log or shared-memory file beside the database.
 */
#include "admin/backup_fixtures.h"
#include "db/database_check.h"

#include <QTemporaryDir>
#include <QTest>

using namespace quorva;
using namespace backup_fixtures;

// Registering DatabaseProblem as a metatype lets it serve as a QTest data column.
Q_DECLARE_METATYPE(quorva::DatabaseProblem)

namespace {

// The file name defaults to the program's own database name inside the temporary folder.
QString file_in(const QTemporaryDir& dir, const QString& name = QStringLiteral("Velmo.mdb")) {
    return QDir(dir.path()).filePath(name);
}

} // namespace

class TestDatabaseCheck : public QObject {
    Q_OBJECT
private slots:
    void refusedFiles_data();
    void refusedFiles();
    void acceptedFiles_data();
    void acceptedFiles();
    void crashedTransactionIsCheckedAsRecoveredAndLeftInPlace_data();
    void crashedTransactionIsCheckedAsRecoveredAndLeftInPlace();
    void writeAheadLogIsReadWithoutLeavingAnythingBeside();
    void damagedPageIsFoundByTheIntegrityCheck();
};

// Each row gives a fixture kind that make_bad_database understands, the problem expected from it
// and the exact reason text shown to the user.
void TestDatabaseCheck::refusedFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<DatabaseProblem>("problem");
    QTest::addColumn<QString>("reason");
    using P = DatabaseProblem;
    const struct {
        const char* kind;
        P problem;
        const char* reason;
    } cases[] = {
        {"empty file", P::EmptyFile, "the file is empty"},
        {"random bytes", P::NotADatabase, "it is not a database"},
        {"text file", P::NotADatabase, "it is not a database"},
        {"another schema", P::MissingTable, "table project is missing"},
        {"missing table", P::MissingTable, "table tqmxv_holidays is missing"},
        {"missing column", P::MissingColumn,
         "column fqm_xv_dets of table tqmxv_component is missing"},
        {"truncated at a page", P::Damaged, "the database is damaged"},
        {"truncated inside a page", P::Damaged, "the database is damaged"},
        {"folder", P::Folder, "it is a folder, not a file"},
        {"missing file", P::MissingFile, "the file does not exist"},
    };
    // Each row is named after its kind, so a failure names the fixture.
    for (const auto& c : cases)
        QTest::newRow(c.kind) << QString::fromLatin1(c.kind) << c.problem
                              << QString::fromLatin1(c.reason);
}

void TestDatabaseCheck::refusedFiles() {
    QFETCH(QString, kind);
    QFETCH(DatabaseProblem, problem);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = make_bad_database(kind, dir.path());
    // An empty path means the fixture itself could not be built, which is reported apart from a
    // failing check.
    QVERIFY2(!path.isEmpty(), "the fixture could not be made");
    const QStringList before = listing(dir.path());

    // The quick start-up check and the restore's full check name the same fault.
    for (const CheckDepth depth : {CheckDepth::Schema, CheckDepth::Integrity}) {
        const DatabaseCheck check = check_database(path, depth);
        QCOMPARE(check.problem, problem);
        QCOMPARE(check.reason(), reason);
        // The message must name the file and say that it was left untouched.
        QVERIFY(check.message(path).contains(path));
        QVERIFY(check.message(path).contains(QStringLiteral("left untouched")));
    }
    // Neither depth may change the folder, even for a damaged or truncated file.
    QCOMPARE(listing(dir.path()), before);
}

void TestDatabaseCheck::acceptedFiles_data() {
    QTest::addColumn<QStringList>("statements");
    // With no statements, the row checks the database exactly as it was delivered.
    QTest::newRow("delivered") << QStringList{};
    // Extra tables, and extra columns on the program's own tables, are accepted: only the absence
    // of what the program needs is refused.
    QTest::newRow("tables and columns of sibling tools")
        << QStringList{QStringLiteral("create table tqmxv_ucp_actor (fqm_ucp_projectid text, "
                                      "fqm_ucp_actor text)"),
                       QStringLiteral("alter table project add column fqm_ucp_uaw real"),
                       QStringLiteral("alter table tqmxv_component add column fqm_mk2_weight")};
    // Each pair of renames goes to a temporary name and back, so that only the letter case
    // changes; the check must match table and column names without regard to case.
    QTest::newRow("names in another letter case")
        << QStringList{QStringLiteral("alter table project rename to project_renamed"),
                       QStringLiteral("alter table project_renamed rename to PROJECT"),
                       QStringLiteral("alter table report_fp rename column T_UnadjFP to x_tmp"),
                       QStringLiteral("alter table report_fp rename column x_tmp to t_unadjfp")};
    // A database left in WAL mode but closed cleanly is accepted, and the check must not leave
    // -wal or -shm files beside it.
    QTest::newRow("write-ahead log mode, closed cleanly")
        << QStringList{QStringLiteral("PRAGMA journal_mode=WAL")};
}

void TestDatabaseCheck::acceptedFiles() {
    QFETCH(QStringList, statements);
    QTemporaryDir dir;
    const QString path = file_in(dir);
    // Each fixture helper returns an empty string on success and an error text otherwise.
    QCOMPARE(make_quorva_database(path, 50, QStringLiteral("ok")), QString());
    QCOMPARE(run_on_file(path, statements), QString());
    const QStringList before = listing(dir.path());

    for (const CheckDepth depth : {CheckDepth::Schema, CheckDepth::Integrity}) {
        const DatabaseCheck check = check_database(path, depth);
        // On failure the reason is printed; on success reason() must be empty.
        QVERIFY2(check.ok(), qPrintable(check.reason()));
        QCOMPARE(check.reason(), QString());
    }
    // Nothing written, and no journal, log or index left beside the file.
    QCOMPARE(listing(dir.path()), before);
}

void TestDatabaseCheck::crashedTransactionIsCheckedAsRecoveredAndLeftInPlace_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("headerAhead");
    QTest::newRow("pages changed in place")
        << QStringLiteral("update tqmxv_component set fqm_xv_module = 'new'") << false;
    // Killed while the file grew: page 1 already counts pages that were never written.
    QTest::newRow("file growing, header ahead of it")
        << QStringLiteral("insert into tqmxv_component (fqm_xv_module, fqm_xv_comp_desc) "
                          "select 'new', fqm_xv_comp_desc from tqmxv_component")
        << true;
}

void TestDatabaseCheck::crashedTransactionIsCheckedAsRecoveredAndLeftInPlace() {
    QFETCH(QString, change);
    QFETCH(bool, headerAhead);
    QTemporaryDir dir;
    const QString live = file_in(dir);
    // The committed bytes are kept in order to prove later that the crashed copy really holds
    // uncommitted pages.
    QCOMPARE(make_quorva_database(live, 3000, QStringLiteral("old")), QString());
    const QByteArray committed = read_file(live);
    const QString crashed = file_in(dir, QStringLiteral("crashed.mdb"));
    {
        // A small cache makes SQLite write changed pages into the file before the commit, with
        // the old pages in the journal: the state a kill leaves behind.
        HeldConnection held(live);
        // With only five pages of cache, the change spills into the file before any commit.
        QVERIFY(held.exec(QStringLiteral("PRAGMA cache_size=5")));
        QVERIFY(held.exec(QStringLiteral("begin")));
        QVERIFY(held.exec(change));
        // The file and its hot journal are copied while the transaction is still open, which
        // freezes the state a kill would leave.
        QVERIFY(QFile::copy(live, crashed));
        QVERIFY(
            QFile::copy(live + QStringLiteral("-journal"), crashed + QStringLiteral("-journal")));
        // The rollback restores the live file; only the copy keeps the crashed state.
        QVERIFY(held.exec(QStringLiteral("rollback")));
    }
    QVERIFY2(read_file(crashed) != committed, "the transaction did not reach the file");
    if (headerAhead) {
        // A page count beyond the end of the file, marked valid; the journal holds the old page 1.
        QByteArray bytes = read_file(crashed);
        // In the SQLite header, bytes 28 to 31 hold the page count big-endian, and that count is
        // trusted only when bytes 92 to 95 equal the change counter in bytes 24 to 27; copying
        // those makes the count valid. For a crashed file of 40960 bytes, pages = 10 + 8 = 18.
        const quint32 pages = quint32(bytes.size() / 4096 + 8);
        for (int i = 0; i < 4; ++i) {
            // For i = 0 the shift is 24, so the most significant byte goes first, as the
            // big-endian header requires.
            bytes[28 + i] = char(pages >> (24 - 8 * i));
            bytes[92 + i] = bytes[24 + i];
        }
        QVERIFY(write_bytes(crashed, bytes));
    }
    const QStringList before = listing(dir.path());

    // Header depth is included here as well: every depth must see through the hot journal to the
    // rolled-back state and pass.
    for (const CheckDepth depth : {CheckDepth::Header, CheckDepth::Schema, CheckDepth::Integrity}) {
        const DatabaseCheck check = check_database(crashed, depth);
        QVERIFY2(check.ok(), qPrintable(check.reason()));
    }
    // The journal is still there for the program's own connection to roll back.
    QCOMPARE(listing(dir.path()), before);
}

void TestDatabaseCheck::writeAheadLogIsReadWithoutLeavingAnythingBeside() {
    QTemporaryDir dir;
    const QString live = file_in(dir);
    QCOMPARE(make_quorva_database(live, 50, QStringLiteral("old")), QString());
    const QString copy = file_in(dir, QStringLiteral("copy.mdb"));
    {
        // The table is dropped in the log only: a check that ignored the log would accept it.
        HeldConnection held(live);
        QVERIFY(held.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
        QVERIFY(held.exec(QStringLiteral("PRAGMA wal_autocheckpoint=0")));
        QVERIFY(held.exec(QStringLiteral("drop table tqmxv_holidays")));
        // Both copies are made while the held connection is open, so the log has not been folded
        // into the main file or removed.
        QVERIFY(QFile::copy(live, copy));
        QVERIFY(QFile::copy(live + QStringLiteral("-wal"), copy + QStringLiteral("-wal")));
    }
    const QStringList before = listing(dir.path());

    // Reading the copy with its log shows the table missing, and the listing check shows that no
    // -shm or other file was left behind.
    const DatabaseCheck check = check_database(copy, CheckDepth::Schema);
    QCOMPARE(check.problem, DatabaseProblem::MissingTable);
    QCOMPARE(check.table, QStringLiteral("tqmxv_holidays"));
    QCOMPARE(listing(dir.path()), before);
}

void TestDatabaseCheck::damagedPageIsFoundByTheIntegrityCheck() {
    QTemporaryDir dir;
    const QString path = file_in(dir);
    QCOMPARE(make_quorva_database(path, 3000, QStringLiteral("old")), QString());
    QByteArray bytes = read_file(path);
    const qsizetype page = 4096;
    // More than ten pages, so the page hit below lies well past page 1.
    QVERIFY(bytes.size() > 10 * page);
    // The header of a page of the component table, well away from the schema on page 1.
    const qsizetype at = (bytes.size() / page - 3) * page;
    // The first 12 bytes of a b-tree page are its header, and 0xff is not a valid page type, so
    // only a full integrity check walking the tree finds the fault.
    bytes.replace(at, 12, QByteArray(12, '\xff'));
    QVERIFY(write_bytes(path, bytes));

    const DatabaseCheck check = check_database(path, CheckDepth::Integrity);
    QCOMPARE(check.problem, DatabaseProblem::Damaged);
    QCOMPARE(check.reason(), QStringLiteral("the database is damaged"));
    // The check must leave the damaged bytes exactly as they were written.
    QCOMPARE(read_file(path), bytes);
}

QTEST_GUILESS_MAIN(TestDatabaseCheck)
#include "tst_database_check.moc"
