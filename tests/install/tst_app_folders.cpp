/*
 * Tests how the program decides where its files live and how it prepares them. locate_app_folders
 * looks at the executable's folder and the installation's shared folder and returns an AppFolders
 * holding the data folder, the reference folder and whether the program counts as installed.
 * Installed, the user's files live in a per-user data folder and the guide stays in the shared
 * folder; otherwise everything lives beside the executable. prepare_app_folder then creates the
 * data folder and copies in missing reference files, returning a message only on failure.
 * set_app_folder and set_app_folders override the choice, and every path function and the About
 * box follow it.
 */
#include "app/credential_store.h"
#include "app/frm_about.h"
#include "common/app_paths.h"
#include "db/delivery.h"
#include "scheduling/export_schedule.h"
#include "support/gui_driver.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace quorva;

namespace {

// Writes the file, making the folders above it first.
void write_file_in_place(const QString& path, const QByteArray& contents) {
    // A failed mkpath stops only this helper, not the calling test; the write that follows would
    // then fail instead.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    write_file(path, contents);
}

// An installation under a temporary prefix: bin/ for the program, the shared folder with its
// reference copies, and a user's data folder that does not exist yet.
struct Installation {
    // Declared first because the members after it are initialised from it in order; bin in turn
    // feeds reference.
    QTemporaryDir root;
    QString bin = root.filePath(QStringLiteral("usr/bin"));
    // The shared folder is derived from bin alone, so it lies somewhere under the temporary
    // prefix.
    QString reference = installed_reference_folder(bin);
    // Left uncreated, so each test can check whether preparing the folders makes it.
    QString data = root.filePath(QStringLiteral("home/.local/share/Quorva"));

    Installation() {
        QDir().mkpath(bin);
        QDir().mkpath(reference);
        // A real database is delivered, so the copy can be compared byte for byte; the template
        // and guide only need recognisable contents.
        deliver_database(QDir(reference).filePath(kDatabaseFileName));
        write_file_in_place(QDir(reference).filePath(kSpreadsheetTemplateFileName),
                            "reference template");
        write_file_in_place(QDir(reference).filePath(kUserGuideFileName), "<p>guide</p>");
    }
    // The trailing true marks these folders as an installation, which is what makes
    // prepare_app_folder act.
    AppFolders folders() const { return {data, reference, true}; }
    QString in_data(const QString& name) const { return QDir(data).filePath(name); }
    QString in_reference(const QString& name) const { return QDir(reference).filePath(name); }
};

} // namespace

class TestAppFolders : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void folderRule_data();
    void folderRule();
    void installedFilesFollowTheFolders();
    void testFolderHoldsEverything();

    void firstStartCopiesTheReferenceFiles();
    void userFilesAreNeverReplaced_data();
    void userFilesAreNeverReplaced();
    void missingReferenceFileIsLeftToTheProgram();
    void dataFolderThatCannotBeMadeIsReported();
    void besideTheExecutableNothingIsPrepared();

    void aboutBoxNamesTheDataFolder_data();
    void aboutBoxNamesTheDataFolder();
};

void TestAppFolders::cleanup() {
    // An empty folder drops any override, so folders set by one test do not carry into the next.
    set_app_folder(QString());
}

void TestAppFolders::folderRule_data() {
    QTest::addColumn<QStringList>("beside");    // files beside the executable
    QTest::addColumn<QStringList>("reference"); // files in the installation's shared folder
    QTest::addColumn<bool>("writable");         // whether the executable's folder may be written
    // The expected verdict; when it is true, the data folder is the user folder and the reference
    // folder is the shared one.
    QTest::addColumn<bool>("installed");

    const QStringList all = {kDatabaseFileName, kUserGuideFileName, kSpreadsheetTemplateFileName};
    // Read together, the rows expect an installation only when the shared folder holds a reference
    // file, and even then not when a database sits beside a writable executable.
    QTest::newRow("build folder") << all << QStringList() << true << false;
    QTest::newRow("portable copy without its database")
        << QStringList{kUserGuideFileName, kSpreadsheetTemplateFileName} << QStringList() << true
        << false;
    QTest::newRow("portable copy beside an installation")
        << QStringList{kDatabaseFileName} << all << true << false;
    QTest::newRow("installed, folder writable (root, or a prefix in the home folder)")
        << QStringList() << all << true << true;
    QTest::newRow("installed with only the guide shared")
        << QStringList() << QStringList{kUserGuideFileName} << true << true;
    QTest::newRow("installed, delivered files in a read-only bin folder")
        << all << all << false << true;
    QTest::newRow("bare executable: everything beside it, as before")
        << QStringList() << QStringList() << true << false;
    QTest::newRow("read-only folder with its files and no installation")
        << all << QStringList() << false << false;
}

void TestAppFolders::folderRule() {
    QFETCH(QStringList, beside);
    QFETCH(QStringList, reference);
    QFETCH(bool, writable);
    QFETCH(bool, installed);
    // Root ignores the permission bits, so the read-only folder these rows need cannot be made.
    if (!writable && geteuid() == 0)
        QSKIP("root may write to any folder");

    QTemporaryDir root;
    const QString bin = root.filePath(QStringLiteral("prefix/bin"));
    const QString shared = installed_reference_folder(bin);
    const QString user = root.filePath(QStringLiteral("home/.local/share/Quorva"));
    // Checks that the shared folder is inside the temporary tree, so the files written below never
    // reach a real system folder.
    QVERIFY(shared.startsWith(root.filePath(QStringLiteral("prefix/"))));
    for (const QString& name : beside)
        write_file_in_place(QDir(bin).filePath(name), "x");
    for (const QString& name : reference)
        write_file_in_place(QDir(shared).filePath(name), "x");
    // Made explicitly for rows with nothing beside the executable, where no file write has created
    // bin.
    QDir().mkpath(bin);
    if (!writable)
        QVERIFY(QFile::setPermissions(bin, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    const AppFolders folders = locate_app_folders(bin, user);
    // Write permission comes back before any check, because a failing QCOMPARE returns at once and
    // QTemporaryDir could then not delete the folder.
    QFile::setPermissions(bin,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(folders.installed, installed);
    QCOMPARE(folders.data, installed ? user : bin);
    QCOMPARE(folders.reference, installed ? shared : bin);
    QVERIFY(!QFileInfo::exists(user)); // finding the folders makes nothing
}

void TestAppFolders::installedFilesFollowTheFolders() {
    // Only strings are involved, so these folders need not exist.
    const AppFolders folders{QStringLiteral("/home/u/.local/share/Quorva"),
                             QStringLiteral("/usr/share/quorva"), true};
    set_app_folders(folders);
    QCOMPARE(app_folder(), folders.data);
    QCOMPARE(database_path(), QStringLiteral("/home/u/.local/share/Quorva/Velmo.mdb"));
    QCOMPARE(credential_path(), QStringLiteral("/home/u/.local/share/Quorva/quorva.credential"));
    QCOMPARE(export_template_path(), QStringLiteral("/home/u/.local/share/Quorva/Export.xlsx"));
    QCOMPARE(user_guide_path(), QStringLiteral("/usr/share/quorva/QUORVA.html"));
}

void TestAppFolders::testFolderHoldsEverything() {
    // The trailing slash of the override does not show up doubled in the paths below.
    set_app_folder(QStringLiteral("/tmp/quorva-test/"));
    const AppFolders folders = app_folders();
    QVERIFY(!folders.installed);
    QCOMPARE(database_path(), QStringLiteral("/tmp/quorva-test/Velmo.mdb"));
    QCOMPARE(user_guide_path(), QStringLiteral("/tmp/quorva-test/QUORVA.html"));
    QCOMPARE(credential_path(), QStringLiteral("/tmp/quorva-test/quorva.credential"));

    // Without the override the rule applies: this test program's folder holds no delivered file
    // and no installation, so everything stays beside it.
    set_app_folder(QString());
    // The test program's own folder takes the place of the override.
    QCOMPARE(app_folder(), QCoreApplication::applicationDirPath());
    QVERIFY(!app_folders().installed);
}

void TestAppFolders::firstStartCopiesTheReferenceFiles() {
    Installation inst;
    const QByteArray reference_database = read_file(inst.in_reference(kDatabaseFileName));
    // A reference copy the installation left read-only still gives the user a file to write.
    QVERIFY(QFile::setPermissions(inst.in_reference(kSpreadsheetTemplateFileName),
                                  QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                      QFileDevice::ReadOther));

    // An empty optional means success; on failure its text is printed.
    const auto problem = prepare_app_folder(inst.folders());
    QVERIFY2(!problem, qPrintable(problem.value_or(QString())));

    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    // No group or other bit is set on the created folder.
    QVERIFY(!(QFileInfo(inst.data).permissions() & others)); // the user's alone
    QCOMPARE(read_file(inst.in_data(kDatabaseFileName)), reference_database);
    QCOMPARE(read_file(inst.in_data(kSpreadsheetTemplateFileName)), "reference template");
    // Each copy can be written by its owner, including the template whose reference copy was
    // read-only.
    for (const QString& name : reference_file_names())
        QVERIFY(QFileInfo(inst.in_data(name)).permissions() & QFileDevice::WriteOwner);
    // The guide is read where it is installed; nothing else lands in the data folder.
    QCOMPARE(QDir(inst.data).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList({kSpreadsheetTemplateFileName, kDatabaseFileName}));
    // Copying leaves the reference database untouched.
    QCOMPARE(read_file(inst.in_reference(kDatabaseFileName)), reference_database);
}

void TestAppFolders::userFilesAreNeverReplaced_data() {
    QTest::addColumn<bool>("dangling_link");
    QTest::newRow("the user's own files") << false;
    QTest::newRow("a link that points nowhere") << true;
}

void TestAppFolders::userFilesAreNeverReplaced() {
    QFETCH(bool, dangling_link);
    Installation inst;
    // The first call fills the data folder, so the second one meets files that already exist.
    QVERIFY(!prepare_app_folder(inst.folders()));
    const QString gone = QDir(inst.data).filePath(QStringLiteral("moved-away.xlsx"));
    if (dangling_link) {
        QVERIFY(QFile::remove(inst.in_data(kSpreadsheetTemplateFileName)));
        // The link points at a name in the data folder that does not exist.
        QVERIFY(QFile::link(gone, inst.in_data(kSpreadsheetTemplateFileName)));
    } else {
        write_file_in_place(inst.in_data(kSpreadsheetTemplateFileName), "the user's template");
    }
    write_file_in_place(inst.in_data(kDatabaseFileName), "the user's data");

    // Preparing again must leave both the user's database and the user's template or link as they
    // are.
    QVERIFY(!prepare_app_folder(inst.folders()));

    QCOMPARE(read_file(inst.in_data(kDatabaseFileName)), "the user's data");
    if (dangling_link) {
        QVERIFY(QFileInfo(inst.in_data(kSpreadsheetTemplateFileName)).isSymLink());
        // The link was not followed to create its target.
        QVERIFY(!QFileInfo::exists(gone));
    } else {
        QCOMPARE(read_file(inst.in_data(kSpreadsheetTemplateFileName)), "the user's template");
    }
}

void TestAppFolders::missingReferenceFileIsLeftToTheProgram() {
    Installation inst;
    QVERIFY(QFile::remove(inst.in_reference(kSpreadsheetTemplateFileName)));
    // A reference file missing from the installation is not an error; the other files are still
    // copied.
    QVERIFY(!prepare_app_folder(inst.folders()));
    QVERIFY(QFileInfo(inst.in_data(kDatabaseFileName)).isFile());
    QVERIFY(!QFileInfo::exists(inst.in_data(kSpreadsheetTemplateFileName)));
}

void TestAppFolders::dataFolderThatCannotBeMadeIsReported() {
    Installation inst;
    // A file where the data folder's parent should be.
    write_file_in_place(QFileInfo(inst.data).absolutePath(), "not a folder");
    const auto problem = prepare_app_folder(inst.folders());
    // Failing to create the data folder is reported, and the message names the folder.
    QVERIFY(problem);
    QVERIFY2(problem->contains(inst.data), qPrintable(*problem));
}

void TestAppFolders::besideTheExecutableNothingIsPrepared() {
    Installation inst;
    // Not installed, the data and reference folders are the same and prepare_app_folder does
    // nothing, even though the path given does not exist.
    const AppFolders beside{inst.data, inst.data, false};
    QVERIFY(!prepare_app_folder(beside));
    QVERIFY(!QFileInfo::exists(inst.data));
}

void TestAppFolders::aboutBoxNamesTheDataFolder_data() {
    QTest::addColumn<bool>("installed");
    QTest::newRow("beside the executable") << false;
    QTest::newRow("installed") << true;
}

void TestAppFolders::aboutBoxNamesTheDataFolder() {
    QFETCH(bool, installed);
    GuiFixture f;
    // Without installed folders, the label is expected to name the fixture's own folder.
    QString data = f.folder.path();
    if (installed) {
        data = QStringLiteral("/home/u/.local/share/Quorva");
        set_app_folders({data, QStringLiteral("/usr/share/quorva"), true});
    }
    Frm_About about;
    f.driver.set_root(&about);
    // The label shows the data folder in either case, never the reference folder.
    QCOMPARE(f.driver.find<QLabel>(QStringLiteral("lblDataFolder"))->text(),
             QStringLiteral("Data folder: ") + data);
}

QTEST_MAIN(TestAppFolders)
#include "tst_app_folders.moc"
