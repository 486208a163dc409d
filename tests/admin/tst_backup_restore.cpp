/*
 * Checks backup_database and restore_database against real database files in a temporary folder.
 * Each test builds a Live database, runs one operation through its open connection, and then
 * compares bytes, folder listings and rows read back with rows_of. The refusal tests are table
 * driven: each row names a kind of bad path and a piece of the error text it must produce, and
 * every refusal must also quote the path and a fixed phrase. Other tests cover a source held open
 * in write-ahead log mode, a database busy in another connection, replacing an earlier backup, a
 * disk that fills up, and a round trip of every row. FileSizeLimit makes writes fail as a full
 * disk would by lowering the process's file size limit while it lives.
 */
#include "admin/backup_fixtures.h"
#include "admin/backup_restore.h"
#include "db/conclass.h"
#include "db/database_check.h"
#include "db/sql.h"
#include "support/scripted_messages.h"

#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace quorva;
using namespace backup_fixtures;
using namespace std::chrono_literals;

namespace {

// A live database in an application folder of its own, open through a window's connection, with
// a sibling folder for backups and restore sources.
struct Live {
    // Declared first because every path below is built from it, and members are set up in
    // declaration order. The folder and everything in it go when the Live is destroyed.
    QTemporaryDir dir;
    QString app = QDir(dir.path()).filePath(QStringLiteral("app"));
    // The live file lies inside app, so the files folder can reach it as ../app/Velmo.mdb in the
    // refusal tests.
    QString file = QDir(app).filePath(QStringLiteral("Velmo.mdb"));
    QString files = QDir(dir.path()).filePath(QStringLiteral("files"));
    ScriptedMessages messages;
    // Constructed before the constructor body runs, so before the file exists. It is opened only
    // after make_quorva_database has written the file.
    ConClass con{file};

    // By default this makes 20 components under the tag "old", and the tag is also stored as the
    // project id that restoreRefusesSource reads back. Live(10), for example, makes
    // component_modules read "old|10".
    explicit Live(int components = 20, const QString& tag = QStringLiteral("old")) {
        QDir().mkpath(app);
        QDir().mkpath(files);
        const QString error = make_quorva_database(file, components, tag);
        // A database that cannot be made ends the whole run, since no test here can go on without
        // one.
        if (!error.isEmpty())
            qFatal("Cannot make the live database: %s", qPrintable(error));
        con.conopen();
    }
    QString in_files(const QString& name) const { return QDir(files).filePath(name); }
};

// Project ids in stored order, used to see which project rows a restore brought back.
QStringList project_ids(const QString& file) {
    return rows_of(file, QStringLiteral("select fqm_xv_project_id from project order by rowid"));
}

// One row per module with its component count, the columns joined by rows_of. A database made with
// 30 components under "new" gives "new|30".
QStringList component_modules(const QString& file) {
    return rows_of(file, QStringLiteral("select fqm_xv_module, count(*) from tqmxv_component "
                                        "group by fqm_xv_module order by 1"));
}

// Every row of every delivered table, in stored order.
QStringList all_rows(const QString& file) {
    QStringList rows;
    // Each row carries its table's name, so equal rows of two different tables cannot pass for one
    // another.
    for (const SchemaTable& table : delivered_schema())
        for (const QString& row :
             rows_of(file, QStringLiteral("select * from %1 order by rowid").arg(table.name)))
            rows << table.name + QStringLiteral(": ") + row;
    return rows;
}

// Lets files grow no larger than the limit while it lives, as a full disk would; a write beyond
// it fails instead of ending the program.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored before the limit is lowered. A write past RLIMIT_FSIZE raises that
    // signal, whose default action ends the process; with the signal ignored, the write fails with
    // an error instead. Only the soft limit changes, and the hard limit is kept from saved_.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Puts back the limit before the handler, the reverse of the constructor. The signal never has
    // its old action while the low limit still holds.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    // Not copyable, because each copy would put back the saved limit and handler again when
    // destroyed.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    // The limit and the SIGXFSZ handler found at construction, which the destructor puts back.
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
};

} // namespace

class TestBackupRestore : public QObject {
    Q_OBJECT
private slots:
    void restoreRefusesSource_data();
    void restoreRefusesSource();
    void writeAheadLogSourceIsRestoredAndTheDatabaseStaysInRollbackMode();
    void busyDatabaseIsReportedAndLeftAsItWas_data();
    void busyDatabaseIsReportedAndLeftAsItWas();
    void backupRefusesDestination_data();
    void backupRefusesDestination();
    void backupReplacesAnEarlierOneAndWritesThroughALink();
    void failedWritesLeaveEveryFileAsItWas();
    void restoreGivesBackExactlyTheRowsOfTheBackup();
};

// Each row is a kind of bad source and a piece of text the refusal must contain. The rows that
// reach the live database by different routes all expect the same reason.
void TestBackupRestore::restoreRefusesSource_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    const struct {
        const char* kind;
        const char* reason;
    } cases[] = {
        {"empty file", "the file is empty"},
        {"random bytes", "it is not a database"},
        {"text file", "it is not a database"},
        {"another schema", "table project is missing"},
        {"missing table", "table tqmxv_holidays is missing"},
        {"missing column", "column fqm_xv_dets of table tqmxv_component is missing"},
        {"truncated at a page", "the database is damaged"},
        {"truncated inside a page", "the database is damaged"},
        {"an index out of step with its table", "the database is damaged"},
        {"folder", "it is a folder, not a file"},
        {"missing file", "the file does not exist"},
        {"the database itself", "it is the database in use itself"},
        {"the database by a path with ..", "it is the database in use itself"},
        {"the database through a symbolic link", "it is the database in use itself"},
        {"the database through a hard link", "it is the database in use itself"},
        {"a relative path", "it is not a full file path"},
    };
    // The kind is both the row's name and the key that restoreRefusesSource and make_bad_database
    // go by, so it must be spelled the same in all three places.
    for (const auto& c : cases)
        QTest::newRow(c.kind) << QString::fromLatin1(c.kind) << QString::fromLatin1(c.reason);
}

void TestBackupRestore::restoreRefusesSource() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    Live live;
    QString source;
    // The next four branches reach the live file by other names. Comparing path text cannot catch
    // them; only checking which file a path leads to can.
    if (kind == QStringLiteral("the database itself")) {
        source = live.file;
    } else if (kind == QStringLiteral("the database by a path with ..")) {
        // files/../app/Velmo.mdb names the live file without being its path as written.
        source = QDir(live.files).filePath(QStringLiteral("../app/Velmo.mdb"));
    } else if (kind == QStringLiteral("the database through a symbolic link")) {
        source = live.in_files(QStringLiteral("link.mdb"));
        QVERIFY(QFile::link(live.file, source));
    } else if (kind == QStringLiteral("the database through a hard link")) {
        // A hard link shares the live file's data under a second name, so even the fully resolved
        // path differs. ::link returns 0 on success.
        source = live.in_files(QStringLiteral("hard.mdb"));
        QCOMPARE(
            ::link(QFile::encodeName(live.file).constData(), QFile::encodeName(source).constData()),
            0);
    } else if (kind == QStringLiteral("a relative path")) {
        // A bare file name, refused whatever folder it would be resolved against.
        source = QStringLiteral("Velmo.mdb");
    } else {
        // Every other kind is built by the fixture in the files folder from the kind text alone.
        // An empty path means it could not make that kind.
        source = make_bad_database(kind, live.files);
        QVERIFY2(!source.isEmpty(), "the fixture could not be made");
    }
    // Both snapshots are taken after the source is made, so the comparisons below see only what
    // the restore itself changed.
    const QByteArray bytes = read_file(live.file);
    const QStringList everything = listing(live.dir.path());

    const SqlResult result = restore_database(live.con.cn(), source);
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(reason), qPrintable(result.error));
    // The error must quote the path as given, for example the one containing "..", not a resolved
    // form.
    QVERIFY2(result.error.contains(source), qPrintable(result.error));
    QVERIFY2(result.error.contains(QStringLiteral("left untouched")), qPrintable(result.error));
    // The database byte for byte, nothing beside it, the source as it was, and the window's
    // connection still working.
    QCOMPARE(read_file(live.file), bytes);
    QCOMPARE(listing(live.dir.path()), everything);
    // Reading the default tag "old" proves the connection still works and still sees the old data.
    QCOMPARE(select_value(live.con.cn(), QStringLiteral("select fqm_xv_project_id from project"))
                 .value.toString(),
             QStringLiteral("old"));
}

void TestBackupRestore::writeAheadLogSourceIsRestoredAndTheDatabaseStaysInRollbackMode() {
    Live live;
    // A source with the live file's name, but in the files folder, with 30 components under "new".
    const QString source = live.in_files(QStringLiteral("Velmo.mdb"));
    QCOMPARE(make_quorva_database(source, 30, QStringLiteral("new")), QString());
    // A sibling tool keeps the source open in write-ahead log mode; its last project is only in
    // the log.
    HeldConnection sibling(source);
    QVERIFY(sibling.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
    QVERIFY(sibling.exec(QStringLiteral("PRAGMA wal_autocheckpoint=0")));
    QVERIFY(sibling.exec(QStringLiteral("insert into project (fqm_xv_project_id) values ('wal')")));
    // Listed while the sibling holds the source open, log files included. The restore must leave
    // all of them as they are.
    const QStringList source_files = listing(live.files);

    const SqlResult result = restore_database(live.con.cn(), source);
    QVERIFY2(result.ok, qPrintable(result.error));
    // "new" comes from the source's main file and "wal" from its log.
    QCOMPARE(project_ids(live.file), (QStringList{QStringLiteral("new"), QStringLiteral("wal")}));
    QCOMPARE(component_modules(live.file), QStringList{QStringLiteral("new|30")});
    // Still the rollback journal, in the file's header and for the connection, and nothing beside.
    const QByteArray header = read_file(live.file).left(100);
    // Bytes 18 and 19 of the SQLite header are the write and read format versions: 1 means the
    // rollback journal and 2 means write-ahead logging. The restored header must not carry the
    // source's log mode.
    QCOMPARE(int(header.at(18)), 1);
    QCOMPARE(int(header.at(19)), 1);
    QCOMPARE(select_value(live.con.cn(), QStringLiteral("PRAGMA journal_mode")).value.toString(),
             QStringLiteral("delete"));
    // No -wal, -shm or -journal file may be left beside the live database.
    QCOMPARE(QDir(live.app).entryList(QDir::Files), QStringList{QStringLiteral("Velmo.mdb")});
    QCOMPARE(listing(live.files), source_files);
}

// The two rows hold two strengths of lock. "begin immediate" takes the write lock at once, while a
// deferred begin followed by a read keeps a read lock until the transaction ends.
void TestBackupRestore::busyDatabaseIsReportedAndLeftAsItWas_data() {
    QTest::addColumn<QStringList>("hold");
    QTest::newRow("another connection writing")
        << QStringList{QStringLiteral("begin immediate"),
                       QStringLiteral("insert into project (fqm_xv_project_id) values ('held')")};
    QTest::newRow("another connection reading")
        << QStringList{QStringLiteral("begin"), QStringLiteral("select count(*) from project")};
}

void TestBackupRestore::busyDatabaseIsReportedAndLeftAsItWas() {
    QFETCH(QStringList, hold);
    Live live;
    const QString source = live.in_files(QStringLiteral("Velmo.mdb"));
    QCOMPARE(make_quorva_database(source, 30, QStringLiteral("new")), QString());
    {
        // Scoped so the other connection is closed before the second restore below.
        HeldConnection other(live.file);
        for (const QString& statement : hold)
            QVERIFY(other.exec(statement));
        const QByteArray bytes = read_file(live.file);
        RestoreOptions options;
        // A short wait makes the refusal come quickly; the retry below uses the default options.
        options.busy_wait = 200ms;
        const SqlResult result = restore_database(live.con.cn(), source, options);
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(QStringLiteral("in use, nothing was restored")),
                 qPrintable(result.error));
        // Compared while the other connection still holds its lock.
        QCOMPARE(read_file(live.file), bytes);
        // Ends the held transaction. In the writing row this also drops the project "held", which
        // is why only "old" is found next.
        QVERIFY(other.exec(QStringLiteral("rollback")));
    }
    QCOMPARE(project_ids(live.file), QStringList{QStringLiteral("old")});
    // Once the other connection lets go, the same connection restores.
    const SqlResult again = restore_database(live.con.cn(), source);
    QVERIFY2(again.ok, qPrintable(again.error));
    QCOMPARE(project_ids(live.file), QStringList{QStringLiteral("new")});
}

// The same shape as the restore cases, for destinations: no name for the live file or its rollback
// journal may be overwritten.
void TestBackupRestore::backupRefusesDestination_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    const struct {
        const char* kind;
        const char* reason;
    } cases[] = {
        {"the database by its own path", "it is the database in use itself"},
        {"the database by a path with ..", "it is the database in use itself"},
        {"the database through a symbolic link", "it is the database in use itself"},
        {"the database through a hard link", "it is the database in use itself"},
        {"its journal", "it is the journal of the database in use"},
        {"a link to its journal", "it is the journal of the database in use"},
        {"a read-only file", "the file is read-only"},
        {"a folder", "it is a folder"},
        {"a missing folder", "does not exist"},
        {"a relative path", "it is not a full file path"},
    };
    for (const auto& c : cases)
        QTest::newRow(c.kind) << QString::fromLatin1(c.kind) << QString::fromLatin1(c.reason);
}

void TestBackupRestore::backupRefusesDestination() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    Live live;
    QString destination;
    if (kind == QStringLiteral("the database by its own path")) {
        destination = live.file;
    } else if (kind == QStringLiteral("the database by a path with ..")) {
        destination = QDir(live.files).filePath(QStringLiteral("../app/./Velmo.mdb"));
    } else if (kind == QStringLiteral("the database through a symbolic link")) {
        destination = live.in_files(QStringLiteral("link.mdb"));
        QVERIFY(QFile::link(live.file, destination));
    } else if (kind == QStringLiteral("the database through a hard link")) {
        destination = live.in_files(QStringLiteral("hard.mdb"));
        QCOMPARE(::link(QFile::encodeName(live.file).constData(),
                        QFile::encodeName(destination).constData()),
                 0);
    } else if (kind == QStringLiteral("its journal")) {
        // SQLite names a rollback journal after its database with -journal added. Nothing creates
        // the journal here, so the name alone must be enough for the refusal.
        destination = live.file + QStringLiteral("-journal");
    } else if (kind == QStringLiteral("a link to its journal")) {
        destination = live.in_files(QStringLiteral("journal-link.mdb"));
        // The link has to be followed to the journal's name for the refusal to apply.
        QVERIFY(QFile::link(live.file + QStringLiteral("-journal"), destination));
    } else if (kind == QStringLiteral("a read-only file")) {
        destination = live.in_files(QStringLiteral("Velmo.mdb"));
        // An earlier backup left with read bits only. The new backup must refuse it rather than
        // replace it.
        QCOMPARE(make_quorva_database(destination, 5, QStringLiteral("earlier")), QString());
        QVERIFY(QFile::setPermissions(destination, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                       QFileDevice::ReadOther));
    } else if (kind == QStringLiteral("a folder")) {
        destination = live.files;
    } else if (kind == QStringLiteral("a missing folder")) {
        // The folder named missing does not exist, so the refusal is about the folder, not the
        // file.
        destination = live.in_files(QStringLiteral("missing/Velmo.mdb"));
    } else if (kind == QStringLiteral("a relative path")) {
        destination = QStringLiteral("Velmo.mdb");
    }
    // Listed after any fixture is made, so a temporary file left by the refused backup would show.
    const QStringList everything = listing(live.dir.path());

    const SqlResult result = backup_database(live.con.cn(), destination);
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(reason), qPrintable(result.error));
    QVERIFY2(result.error.contains(destination), qPrintable(result.error));
    QVERIFY2(result.error.contains(QStringLiteral("Nothing was copied")), qPrintable(result.error));
    QCOMPARE(listing(live.dir.path()), everything);
}

void TestBackupRestore::backupReplacesAnEarlierOneAndWritesThroughALink() {
    Live live(10);
    const QString destination = live.in_files(QStringLiteral("Velmo.mdb"));
    // The first backup goes into an empty folder, and all 10 components of Live(10) carry the
    // module "old".
    QVERIFY(backup_database(live.con.cn(), destination).ok);
    QCOMPARE(component_modules(destination), QStringList{QStringLiteral("old|10")});

    // A second backup replaces the first without a question and leaves nothing else behind, not
    // even what a backup killed earlier left.
    QVERIFY(write_bytes(destination + QStringLiteral(".tmp-k1ll3d00"), "half"));
    QVERIFY(write_bytes(destination + QStringLiteral(".tmp-k1ll3d00-journal"), "half"));
    // Leaves four of the ten components, so the replaced backup must read "old|4".
    QVERIFY(exec_sql(live.con.cn(), QStringLiteral("delete from tqmxv_component where "
                                                   "fqm_xv_recno > 4")));
    const SqlResult second = backup_database(live.con.cn(), destination);
    QVERIFY2(second.ok, qPrintable(second.error));
    QCOMPARE(component_modules(destination), QStringList{QStringLiteral("old|4")});
    // Hidden entries are listed too, so no dot file left by the backup can go unseen.
    QCOMPARE(QDir(live.files).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Velmo.mdb")});
    QVERIFY(check_database(destination, CheckDepth::Integrity).ok());

    // Through a link, the file it points to is replaced, keeping its permissions; the link stays.
    const QString elsewhere = QDir(live.dir.path()).filePath(QStringLiteral("elsewhere.mdb"));
    // A separate file outside the files folder, reached only through the link.
    QVERIFY(QFile::copy(destination, elsewhere));
    const auto permissions =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    // Read and write for the owner, read for the group, nothing for others. A replacing backup
    // that fell back to default permissions would be caught.
    QVERIFY(QFile::setPermissions(elsewhere, permissions));
    const QString link = live.in_files(QStringLiteral("link.mdb"));
    QVERIFY(QFile::link(elsewhere, link));
    QVERIFY(exec_sql(live.con.cn(), QStringLiteral("delete from tqmxv_component where "
                                                   "fqm_xv_recno > 1")));
    const SqlResult linked = backup_database(live.con.cn(), link);
    QVERIFY2(linked.ok, qPrintable(linked.error));
    // The link is still a link, so the backup wrote to its target instead of putting a new file in
    // its place.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(component_modules(elsewhere), QStringList{QStringLiteral("old|1")});
    // Owner, group and others; Qt adds the same bits again for the user running the test.
    QCOMPARE(QFile::permissions(elsewhere) & QFileDevice::Permissions(0x7077), permissions);
}

void TestBackupRestore::failedWritesLeaveEveryFileAsItWas() {
    Live live(10);
    const QString destination = live.in_files(QStringLiteral("Velmo.mdb"));
    QVERIFY(backup_database(live.con.cn(), destination).ok);
    const QString source = QDir(live.dir.path()).filePath(QStringLiteral("big.mdb"));
    // 3000 components, made before the cap, to be restored while writes are capped.
    QCOMPARE(make_quorva_database(source, 3000, QStringLiteral("new")), QString());
    // hex of 10000 zero bytes is a 20000-character text. The 10 rows therefore hold about 200,000
    // characters, far more than the 64 KiB cap below allows.
    QVERIFY(exec_sql(live.con.cn(), QStringLiteral("update tqmxv_component set fqm_xv_comp_desc = "
                                                   "hex(zeroblob(10000))")));
    // Listed once both large databases exist. This is the state every file must be back in after
    // the block.
    const QStringList everything = listing(live.dir.path());
    {
        // No room for more than a small file, as on a full disk.
        const FileSizeLimit full(64 * 1024);
        // The backup fails while copying. The listing after the block shows it left no temporary
        // file behind.
        const SqlResult backup = backup_database(live.con.cn(), destination);
        QVERIFY(!backup.ok);
        QVERIFY2(backup.error.contains(destination), qPrintable(backup.error));
        // The restore is tried under the same cap and must fail before the live database is
        // changed.
        const SqlResult restore = restore_database(live.con.cn(), source);
        QVERIFY(!restore.ok);
        QVERIFY2(restore.error.contains(QStringLiteral("left untouched")),
                 qPrintable(restore.error));
    }
    // The earlier backup whole, no temporary file left, the database as it was.
    QCOMPARE(listing(live.dir.path()), everything);
    // The earlier backup is still a whole, sound database, so the failed backup did not write into
    // it.
    QVERIFY(check_database(destination, CheckDepth::Integrity).ok());
}

void TestBackupRestore::restoreGivesBackExactlyTheRowsOfTheBackup() {
    Live live(25);
    // Extra rows in two more tables, so the comparison covers them too.
    QVERIFY(exec_sql(live.con.cn(), QStringLiteral("insert into tqmxv_holidays values "
                                                   "('2024-12-25'), ('2024-12-26')")));
    QVERIFY(exec_sql(live.con.cn(), QStringLiteral("insert into Tqmxv_CompanyDetails values "
                                                   "('Acme', 'High Street 1')")));
    const QString backup = live.in_files(QStringLiteral("Velmo.mdb"));
    const SqlResult saved = backup_database(live.con.cn(), backup);
    QVERIFY2(saved.ok, qPrintable(saved.error));
    // Captured right after the backup, which must match it row for row.
    const QStringList at_backup = all_rows(live.file);
    QCOMPARE(all_rows(backup), at_backup);

    // Another window's connection, opened before the restore.
    ConClass other(live.file);
    QVERIFY(other.conopen());
    // Changes through both connections: a delete, an update and an insert, each of which the
    // restore must undo.
    QVERIFY(exec_sql(live.con.cn(), QStringLiteral("delete from tqmxv_component where "
                                                   "fqm_xv_recno in (3, 7)")));
    QVERIFY(exec_sql(live.con.cn(), QStringLiteral("update Tqmxv_CompanyDetails set "
                                                   "fqm_xv_companyname = 'Changed'")));
    QVERIFY(exec_sql(other.cn(), QStringLiteral("insert into project (fqm_xv_project_id) "
                                                "values ('later')")));
    // Without a real difference here, the comparison after the restore would prove nothing.
    QVERIFY(all_rows(live.file) != at_backup);

    const SqlResult restored = restore_database(live.con.cn(), backup);
    QVERIFY2(restored.ok, qPrintable(restored.error));
    QCOMPARE(all_rows(live.file), at_backup);
    // Both connections see the restored rows and can write to the file.
    QCOMPARE(select_value(other.cn(), QStringLiteral("select count(*) from tqmxv_component"))
                 .value.toInt(),
             25);
    QVERIFY(exec_sql(other.cn(), QStringLiteral("insert into project (fqm_xv_project_id) "
                                                "values ('after')")));
    QVERIFY(exec_sql(live.con.cn(), QStringLiteral("insert into project (fqm_xv_project_id) "
                                                   "values ('also')")));
    // "later" was added after the backup and is gone; the two new rows follow "old".
    QCOMPARE(project_ids(live.file),
             (QStringList{QStringLiteral("old"), QStringLiteral("after"), QStringLiteral("also")}));
    QVERIFY(check_database(live.file, CheckDepth::Integrity).ok());
}

// No GUI is needed; these tests drive only the library calls and the database files.
QTEST_GUILESS_MAIN(TestBackupRestore)
#include "tst_backup_restore.moc"
