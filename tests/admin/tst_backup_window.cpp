// The backup window and its chooser driven as a user drives them: paths typed or chosen, backup
// and restore run from their buttons and from Enter, refusals shown, the progress bar's run, and a
// restore followed by the open Function Points window.
#include "admin/frm_backup.h"
#include "admin/frm_changedir.h"
#include "backup_fixtures.h"
#include "common/folder_chooser.h"
#include "common/volumes.h"
#include "db/database_events.h"
#include "estimation/frm_estimators_driver.h"
#include "support/chooser_clicks.h"
#include "support/gui_driver.h"
#include "support/scripted_volumes.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <memory>

using namespace quorva;

namespace {

// The timer is the test's: it no longer ticks by itself, and the test calls the ticks.
void take_over_timer(frm_backup& window) {
    // Disconnects every timeout as well as stopping the timer. A backup or restore starts the
    // timer again, as progressBarRunsOneStepPerTick sees, and only the disconnection keeps those
    // timeouts from moving the bar.
    QObject::disconnect(window.Timer, &QTimer::timeout, nullptr, nullptr);
    window.Timer->stop();
}

// Project names read from the live database file by rows_of, outside any window's connection.
QStringList project_names(const TestAppFolder& folder) {
    return backup_fixtures::rows_of(folder.database_file(),
                                    QStringLiteral("select fqm_xv_project_name from project"));
}

} // namespace

// Every test function, and every row of a data-driven one, gets its own GuiFixture and
// ScriptedDisk from init, so no state passes between them.
class TestBackupWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void quotedTextsOfTheWindows();
    void progressBarRunsOneStepPerTick();
    void enterInABoxRunsItsOwnOperation_data();
    void enterInABoxRunsItsOwnOperation();
    void emptyBoxIsRefused_data();
    void emptyBoxIsRefused();
    void refusedPathChangesNothing_data();
    void refusedPathChangesNothing();
    void chooserOkWithoutAPath();
    void chooserFolderModeFillsTheDestination();
    void chooserFileModeFillsTheSource();
    void chooserCancelEmptiesTheDestination_data();
    void chooserCancelEmptiesTheDestination();
    void chooserComesForwardInTheNewModeAndClosesWithTheWindow();
    void okWithTheBackupWindowGoneOnlyClosesTheChooser();
    void unreadableVolumes();
    void restoreThroughTheWindowsShowsTheBackedUpEstimate();

private:
    // The backup window, shown and active, its timer taken over by the test.
    std::unique_ptr<frm_backup> open_window();
    // Clicks the named browse button and returns the backup window's chooser. A click that opens
    // no chooser is recorded as a failure.
    frm_changedir* browse(frm_backup& window, const QString& button);

    // Made in init and destroyed in cleanup. The tests use its driver, its application folder with
    // the live database, and its scripted messages.
    std::unique_ptr<GuiFixture> f_;
    // A scripted disk named "Saves". Its work folder takes the backups, and its bad path lies on a
    // volume the chooser must refuse.
    std::unique_ptr<ScriptedDisk> disk_;
};

void TestBackupWindow::init() {
    f_ = std::make_unique<GuiFixture>();
    disk_ = std::make_unique<ScriptedDisk>(QStringLiteral("Saves"));
    // made is checked so a disk that could not be set up fails here, not in the test that uses it.
    QVERIFY(disk_->made);
}

void TestBackupWindow::cleanup() {
    // The disk goes first, the reverse of the order in init.
    disk_.reset();
    f_.reset();
}

std::unique_ptr<frm_backup> TestBackupWindow::open_window() {
    auto window = std::make_unique<frm_backup>();
    // The timer is taken over before the window is shown, so no automatic tick can run while the
    // test works.
    take_over_timer(*window);
    f_->driver.set_root(window.get());
    GuiDriver::show_active(window.get());
    return window;
}

frm_changedir* TestBackupWindow::browse(frm_backup& window, const QString& button) {
    f_->driver.click(button);
    frm_changedir* chooser = window.chooser();
    if (!chooser)
        QTest::qFail("Browse opened no chooser", __FILE__, __LINE__);
    return chooser;
}

void TestBackupWindow::quotedTextsOfTheWindows() {
    auto window = open_window();
    const GuiDriver& d = f_->driver;
    // Names and texts as the window shows them; the tests below find widgets by these object
    // names.
    QCOMPARE(window->windowTitle(), QStringLiteral("Database Backup"));
    QCOMPARE(d.find<QGroupBox>(QStringLiteral("Frame3"))->title(), QStringLiteral("Backup"));
    QCOMPARE(d.find<QLabel>(QStringLiteral("Label1"))->text(),
             QStringLiteral("This Option Will BackUp Your DataBase"));
    QCOMPARE(d.find<QLabel>(QStringLiteral("Label3"))->text(),
             QStringLiteral("Destination DataBase"));
    QCOMPARE(d.button(QStringLiteral("cmd_browse_backup"))->text(), QStringLiteral("Browse"));
    QCOMPARE(d.button(QStringLiteral("cmd_backup"))->text(), QStringLiteral("BackUp Now....."));
    QCOMPARE(d.find<QGroupBox>(QStringLiteral("Frame2"))->title(), QStringLiteral("Restore"));
    QCOMPARE(d.find<QLabel>(QStringLiteral("Label2"))->text(),
             QStringLiteral("This Option Will Restore Your DataBase"));
    QCOMPARE(d.find<QLabel>(QStringLiteral("Label4"))->text(), QStringLiteral("Source DataBase"));
    QCOMPARE(d.button(QStringLiteral("cmd_browse_restore"))->text(), QStringLiteral("Browse"));
    QCOMPARE(d.button(QStringLiteral("cmd_restore"))->text(), QStringLiteral("Restore"));
    QCOMPARE(d.button(QStringLiteral("Command1"))->text(), QStringLiteral("Cancel"));
    // Each label is the buddy of the box it names.
    QCOMPARE(d.find<QLabel>(QStringLiteral("Label3"))->buddy(),
             d.box(QStringLiteral("txt_destname")));
    QCOMPARE(d.find<QLabel>(QStringLiteral("Label4"))->buddy(),
             d.box(QStringLiteral("txt_restore")));
    // The window shows the live database by its full path.
    QVERIFY(d.find<QLabel>(QStringLiteral("lbl_database"))
                ->text()
                .contains(f_->folder.database_file()));
    QVERIFY(d.find<QProgressBar>(QStringLiteral("prog_save"))->isHidden());

    frm_changedir* chooser = browse(*window, QStringLiteral("cmd_browse_backup"));
    // The chooser is a separate tool window with no minimise or maximise button.
    QVERIFY(chooser->isWindow());
    QCOMPARE(chooser->windowType(), Qt::Tool);
    QVERIFY(
        !(chooser->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(chooser->windowTitle(), QStringLiteral("Select Folder"));
    QCOMPARE(chooser->Label1->text(), QStringLiteral("Enter or select a destination directory"));
    QCOMPARE(chooser->Label2->text(), QStringLiteral("Path:"));
    QCOMPARE(chooser->Label3->text(), QStringLiteral("Directories:"));
    QCOMPARE(chooser->lbl_file->text(), QStringLiteral("Files:"));
    QCOMPARE(chooser->Label4->text(), QStringLiteral("Drives:"));
    QCOMPARE(chooser->cmd_ok->text(), QStringLiteral("Ok"));
    QCOMPARE(chooser->cmd_cancel->text(), QStringLiteral("Cancel"));
    QCOMPARE(chooser->Label2->buddy(), chooser->txt_destname);
    // The chooser's path box and its directory, file and drive lists must exist under these object
    // names.
    for (const char* name : {"txt_destname", "Dir1", "File1", "Drive1"})
        QVERIFY2(chooser->findChild<QWidget*>(QLatin1String(name)), name);

    // The messages, each where it belongs, with its title.
    struct Expected {
        QString title;
        QString text;
    };
    QList<Expected> expected;
    f_->messages.clear();
    // Ok with an empty path.
    GuiDriver::click(chooser->cmd_ok);
    expected.append({QStringLiteral("information"), QStringLiteral("select the Destination Path")});
    // Index 2 of the drive list is an entry the chooser refuses, as unreadableVolumes also finds
    // by pressing Down from index 1.
    chooser->Drive1->setCurrentIndex(2);
    expected.append({QStringLiteral("Quorva"), QStringLiteral("Wrong Drive Selected")});
    // A path on the bad volume, typed in and then confirmed with Ok.
    GuiDriver::type(chooser->txt_destname, disk_->bad + QStringLiteral("/Velmo.mdb"));
    GuiDriver::click(chooser->cmd_ok);
    expected.append({QStringLiteral("Quorva"), QStringLiteral("Invalid Drive Selected")});
    // Cancel closes the chooser, and both of the window's buttons are then pressed with empty
    // boxes.
    GuiDriver::click(chooser->cmd_cancel);
    d.click(QStringLiteral("cmd_backup"));
    expected.append({QStringLiteral("information"), QStringLiteral("Select destination file")});
    d.click(QStringLiteral("cmd_restore"));
    expected.append({QStringLiteral("information"), QStringLiteral("Select restore file")});

    // Every message is of the information kind, even the two titled Quorva; only their titles and
    // texts differ.
    const auto& shown = f_->messages.shown();
    QCOMPARE(shown.size(), expected.size());
    for (int i = 0; i < shown.size(); ++i) {
        QCOMPARE(shown.at(i).kind, ScriptedMessages::Kind::Information);
        QCOMPARE(shown.at(i).title, expected.at(i).title);
        QCOMPARE(shown.at(i).text, expected.at(i).text);
    }
}

void TestBackupWindow::progressBarRunsOneStepPerTick() {
    // Built without open_window so the timer can be checked before the test takes it over.
    auto window = std::make_unique<frm_backup>();
    // At opening the timer runs at 10 ms, the bar hidden.
    QVERIFY(window->Timer->isActive());
    QCOMPARE(window->Timer->interval(), 10);
    take_over_timer(*window);
    f_->driver.set_root(window.get());
    GuiDriver::show_active(window.get());
    QProgressBar* bar = window->prog_save;
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 100);
    QVERIFY(bar->isHidden());

    // disk_->work exists on the scripted disk, so this backup goes through.
    const QString destination = disk_->work + QStringLiteral("/Velmo.mdb");
    f_->driver.type(QStringLiteral("txt_destname"), destination);
    f_->driver.click(QStringLiteral("cmd_backup"));
    QVERIFY(QFile::exists(destination));
    QVERIFY(f_->messages.shown().isEmpty()); // the bar is the only sign of success
    // A successful backup empties its own box.
    QVERIFY(window->txt_destname->text().isEmpty());
    QVERIFY(bar->isVisible());
    QVERIFY(bar->isEnabled());
    // The backup restarted the timer, but its timeouts no longer reach the window, so only
    // progress_tick below moves the bar.
    QVERIFY(window->Timer->isActive());

    // One run: 1 to 100, one value per tick; then the bar hides and is back at 0.
    QSignalSpy values(bar, &QProgressBar::valueChanged);
    // Ticks 1 to 99 each raise the value by one while the bar stays shown.
    for (int tick = 1; tick < 100; ++tick) {
        window->progress_tick();
        QCOMPARE(bar->value(), tick);
        QVERIFY(bar->isVisible());
    }
    // The 100th tick sets 100 and then ends the run: the bar hides and drops to 0, and the timer
    // stops.
    window->progress_tick();
    QVERIFY(bar->isHidden());
    QCOMPARE(bar->value(), 0);
    QVERIFY(!window->Timer->isActive());
    // 101 values in all: 1 to 100, then the 0 of the reset.
    QList<int> expected;
    for (int value = 1; value <= 100; ++value)
        expected << value;
    expected << 0;
    QList<int> seen;
    for (const QList<QVariant>& signal : values)
        seen << signal.first().toInt();
    QCOMPARE(seen, expected);

    // The next run (a restore this time) starts again at 1.
    f_->driver.type(QStringLiteral("txt_restore"), destination);
    // Restores from the backup just made; success again shows no message.
    f_->driver.click(QStringLiteral("cmd_restore"));
    QVERIFY(f_->messages.shown().isEmpty());
    QVERIFY(bar->isVisible());
    window->progress_tick();
    QCOMPARE(bar->value(), 1);

    // A run that starts while one is under way carries on counting.
    for (int tick = 2; tick <= 40; ++tick)
        window->progress_tick();
    // After tick 40 a backup starts while the bar is still shown. The next tick gives 41, not 1,
    // so the running count is kept.
    f_->driver.type(QStringLiteral("txt_destname"), destination);
    f_->driver.click(QStringLiteral("cmd_backup"));
    window->progress_tick();
    QCOMPARE(bar->value(), 41);
}

void TestBackupWindow::enterInABoxRunsItsOwnOperation_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("backsUp");
    QTest::newRow("destination box") << QStringLiteral("txt_destname") << true;
    QTest::newRow("source box") << QStringLiteral("txt_restore") << false;
}

void TestBackupWindow::enterInABoxRunsItsOwnOperation() {
    QFETCH(QString, box);
    QFETCH(bool, backsUp);
    // A backup to restore from, made before the live database gains a project.
    const QString source = disk_->filePath(QStringLiteral("earlier.db"));
    QVERIFY(backup_fixtures::make_quorva_database(source, 0, QStringLiteral("Old")).isEmpty());
    // Added to the live database after the source was made, so the result shows which of the two
    // operations ran.
    f_->folder.exec(QStringLiteral("insert into project (fqm_xv_project_id, fqm_xv_project_name, "
                                   "fqm_et_est_tech) values ('P1', 'Payroll', 'Function Points')"));
    // A typed path is used as typed, whatever its file name.
    const QString destination = disk_->work + QStringLiteral("/copy of the estimates.bak");

    auto window = open_window();
    // Both boxes are filled, so Enter in one box cannot fall back on the other box's path.
    window->txt_destname->setText(destination);
    window->txt_restore->setText(source);
    QLineEdit* focused = f_->driver.box(box);
    // Focus goes elsewhere first, so setFocus on the box is a real focus change and selects its
    // text.
    window->Command1->setFocus();
    focused->setFocus();
    QCOMPARE(focused->selectedText(), focused->text()); // its whole text, ready to be replaced
    // Return is sent to the focused box itself.
    GuiDriver::press(Qt::Key_Return, focused);

    QVERIFY(f_->messages.shown().isEmpty());
    QCOMPARE(QFile::exists(destination), backsUp);
    // The box of the operation that ran is emptied; the other box keeps its path.
    QCOMPARE(window->txt_destname->text().isEmpty(), backsUp);
    QCOMPARE(window->txt_restore->text().isEmpty(), !backsUp);
    // The backup holds the live projects; the restore brings back the earlier database's.
    const QString names = QStringLiteral("select fqm_xv_project_name from project");
    // A backup leaves the live projects as they were; a restore replaces them with the earlier
    // database's.
    QCOMPARE(project_names(f_->folder), backsUp ? QStringList{QStringLiteral("Payroll")}
                                                : QStringList{QStringLiteral("Project Old")});
    if (backsUp)
        QCOMPARE(backup_fixtures::rows_of(destination, names),
                 QStringList{QStringLiteral("Payroll")});
    // Either operation starts the progress bar.
    QVERIFY(window->prog_save->isVisible());
}

void TestBackupWindow::emptyBoxIsRefused_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("message");
    // The message names what the pressed button needs in its box.
    QTest::newRow("backup") << QStringLiteral("cmd_backup") << QStringLiteral("txt_destname")
                            << QStringLiteral("Select destination file");
    QTest::newRow("restore") << QStringLiteral("cmd_restore") << QStringLiteral("txt_restore")
                             << QStringLiteral("Select restore file");
}

void TestBackupWindow::emptyBoxIsRefused() {
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(QString, message);
    const QStringList before = backup_fixtures::listing(f_->folder.path());
    QSignalSpy replaced(&DatabaseEvents::instance(), &DatabaseEvents::database_replaced);
    auto window = open_window();
    // Focus starts on Cancel, so the move of focus to the empty box can be seen.
    window->Command1->setFocus();
    f_->driver.click(button);

    QCOMPARE(f_->messages.shown().size(), 1);
    QCOMPARE(f_->messages.shown().first().title, QStringLiteral("information"));
    QCOMPARE(f_->messages.last_text(), message);
    // Focus moved to the empty box that has to be filled.
    QCOMPARE(GuiDriver::focused_name(), box);
    QVERIFY(window->prog_save->isHidden());
    // No database_replaced signal was sent, and no file was added to or removed from the
    // application folder.
    QVERIFY(replaced.isEmpty());
    QCOMPARE(backup_fixtures::listing(f_->folder.path()), before);
}

// The paths hold placeholders because a _data function runs before init makes the fixture and disk
// they refer to.
void TestBackupWindow::refusedPathChangesNothing_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    // The live database's own folder as the chooser would name it: a backup onto itself.
    QTest::newRow("backup onto the database in use")
        << QStringLiteral("txt_destname") << QStringLiteral("{live}")
        << QStringLiteral("database in use");
    // The folder named gone does not exist on the disk.
    QTest::newRow("backup into a missing folder")
        << QStringLiteral("txt_destname") << QStringLiteral("{disk}/gone/Velmo.mdb")
        << QStringLiteral("does not exist");
    // notes.txt is written by refusedPathChangesNothing itself, before the window opens.
    QTest::newRow("restore from a text file")
        << QStringLiteral("txt_restore") << QStringLiteral("{disk}/notes.txt")
        << QStringLiteral("not a database");
    QTest::newRow("restore from the database in use")
        << QStringLiteral("txt_restore") << QStringLiteral("{live}")
        << QStringLiteral("database in use");
}

void TestBackupWindow::refusedPathChangesNothing() {
    QFETCH(QString, box);
    QFETCH(QString, path);
    QFETCH(QString, reason);
    // {live} becomes the live database file and {disk} the scripted disk's folder.
    path.replace(QStringLiteral("{live}"), f_->folder.database_file());
    path.replace(QStringLiteral("{disk}"), disk_->path());
    // Written in every row, so it exists for the row that restores from it and is part of the disk
    // listing in all of them.
    QVERIFY(backup_fixtures::write_bytes(disk_->filePath(QStringLiteral("notes.txt")),
                                         "Not a database at all.\n"));
    const QStringList live_before = backup_fixtures::listing(f_->folder.path());
    const QStringList disk_before = backup_fixtures::listing(disk_->path());
    QSignalSpy replaced(&DatabaseEvents::instance(), &DatabaseEvents::database_replaced);

    auto window = open_window();
    f_->driver.type(box, path);
    // Return goes to whichever widget has focus after typing.
    GuiDriver::press(Qt::Key_Return);

    const auto& shown = f_->messages.shown();
    QCOMPARE(shown.size(), 1);
    // A refusal is a warning titled Quorva, unlike the information messages for empty boxes.
    QCOMPARE(shown.first().kind, ScriptedMessages::Kind::Warning);
    QCOMPARE(shown.first().title, QStringLiteral("Quorva"));
    QVERIFY2(shown.first().text.contains(path), qPrintable(shown.first().text));
    QVERIFY2(shown.first().text.contains(reason), qPrintable(shown.first().text));
    QCOMPARE(f_->driver.box(box)->text(), path); // kept, to be put right
    QVERIFY(window->prog_save->isHidden());
    // No run was started: the timer stays stopped and the bar hidden.
    QVERIFY(!window->Timer->isActive());
    QVERIFY(replaced.isEmpty());
    QCOMPARE(backup_fixtures::listing(f_->folder.path()), live_before);
    // Neither folder gained or lost an entry, so nothing was written beside the live database or
    // on the disk.
    QCOMPARE(backup_fixtures::listing(disk_->path()), disk_before);
}

void TestBackupWindow::chooserOkWithoutAPath() {
    auto window = open_window();
    frm_changedir* chooser = browse(*window, QStringLiteral("cmd_browse_backup"));
    QVERIFY(chooser->txt_destname->text().isEmpty()); // nothing until a folder is chosen
    // Ok with nothing in the box warns and keeps the chooser open, handing nothing to the window.
    GuiDriver::click(chooser->cmd_ok);
    QCOMPARE(f_->messages.texts(), QStringList{QStringLiteral("select the Destination Path")});
    QVERIFY(chooser->isVisible());
    QVERIFY(window->txt_destname->text().isEmpty());
}

void TestBackupWindow::chooserFolderModeFillsTheDestination() {
    auto window = open_window();
    frm_changedir* chooser = browse(*window, QStringLiteral("cmd_browse_backup"));
    // Opened for a backup, the chooser is in folder mode, so the file list and its label stay
    // hidden.
    QVERIFY(chooser->File1->isHidden());
    QVERIFY(chooser->lbl_file->isHidden());

    // The root of a volume gives one separator; a folder gives its own path.
    f_->driver.choose(chooser->Drive1, QStringLiteral("/  [System]"));
    QCOMPARE(chooser->txt_destname->text(), QStringLiteral("/Velmo.mdb"));
    f_->driver.choose(chooser->Drive1, disk_->path() + QStringLiteral("  [Data]"));
    // Clicking a folder fills the path with that folder plus the file name Velmo.mdb.
    click_folder(chooser->Dir1, disk_->work);
    const QString backup = disk_->work + QStringLiteral("/Velmo.mdb");
    QCOMPARE(chooser->txt_destname->text(), backup);
    GuiDriver::click(chooser->cmd_ok);
    // The chooser is deleted later, so the test waits for it to go.
    QTRY_VERIFY(!window->chooser()); // closed and gone
    QCOMPARE(window->txt_destname->text(), backup);
    // Folder mode fills only the destination box.
    QVERIFY(window->txt_restore->text().isEmpty());

    // Backing up twice to the same folder replaces the first backup without a question.
    f_->driver.click(QStringLiteral("cmd_backup"));
    f_->folder.exec(QStringLiteral("insert into project (fqm_xv_project_id, fqm_xv_project_name, "
                                   "fqm_et_est_tech) values ('P2', 'Later', 'Function Points')"));
    chooser = browse(*window, QStringLiteral("cmd_browse_backup"));
    click_folder(chooser->Dir1, disk_->work);
    GuiDriver::click(chooser->cmd_ok);
    f_->driver.click(QStringLiteral("cmd_backup"));
    QVERIFY(f_->messages.shown().isEmpty());
    // "Later" reached the live database only after the first backup. Finding it proves the second
    // backup replaced the first without asking.
    QCOMPARE(backup_fixtures::rows_of(backup, QStringLiteral("select fqm_xv_project_name from "
                                                             "project")),
             QStringList{QStringLiteral("Later")});
}

void TestBackupWindow::chooserFileModeFillsTheSource() {
    // A saved database with 2 components under "Saved", and a text file beside it.
    QVERIFY(backup_fixtures::make_quorva_database(disk_->work + QStringLiteral("/Velmo.mdb"), 2,
                                                  QStringLiteral("Saved"))
                .isEmpty());
    QVERIFY(
        backup_fixtures::write_bytes(disk_->work + QStringLiteral("/readme.txt"), "another file"));
    auto window = open_window();
    // A destination typed beforehand, which choosing a restore source must leave alone.
    window->txt_destname->setText(QStringLiteral("/kept/destination"));
    frm_changedir* chooser = browse(*window, QStringLiteral("cmd_browse_restore"));
    // Opened for a restore, the chooser is in file mode and shows the file list.
    QVERIFY(chooser->File1->isVisible());
    QVERIFY(chooser->lbl_file->isVisible());

    click_folder(chooser->Dir1, disk_->work);
    QVERIFY(chooser->txt_destname->text().isEmpty()); // a folder alone gives no path
    // Any file of the folder gives the folder's database file, not the file clicked.
    click_file(chooser->File1, disk_->work + QStringLiteral("/readme.txt"));
    QCOMPARE(chooser->txt_destname->text(), disk_->work + QStringLiteral("/Velmo.mdb"));
    GuiDriver::click(chooser->cmd_ok);
    // In file mode, Ok fills only the restore box.
    QCOMPARE(window->txt_restore->text(), disk_->work + QStringLiteral("/Velmo.mdb"));
    QCOMPARE(window->txt_destname->text(), QStringLiteral("/kept/destination"));

    f_->driver.click(QStringLiteral("cmd_restore"));
    QVERIFY(f_->messages.shown().isEmpty());
    // The restore replaces the live projects with the saved one.
    QCOMPARE(project_names(f_->folder), QStringList{QStringLiteral("Project Saved")});
}

void TestBackupWindow::chooserCancelEmptiesTheDestination_data() {
    QTest::addColumn<QString>("browse");
    QTest::newRow("opened for a backup") << QStringLiteral("cmd_browse_backup");
    QTest::newRow("opened for a restore") << QStringLiteral("cmd_browse_restore");
}

void TestBackupWindow::chooserCancelEmptiesTheDestination() {
    QFETCH(QString, browse);
    auto window = open_window();
    window->txt_destname->setText(QStringLiteral("/typed/destination.mdb"));
    window->txt_restore->setText(QStringLiteral("/typed/source.mdb"));
    frm_changedir* chooser = this->browse(*window, browse);
    // A path typed into the chooser, which Cancel must not hand over.
    chooser->txt_destname->setText(disk_->work + QStringLiteral("/Velmo.mdb"));
    GuiDriver::click(chooser->cmd_cancel);
    QTRY_VERIFY(!window->chooser());
    // Cancel empties the window's destination box whichever button opened the chooser, while the
    // source box keeps its text.
    QVERIFY(window->txt_destname->text().isEmpty());
    QCOMPARE(window->txt_restore->text(), QStringLiteral("/typed/source.mdb"));
}

void TestBackupWindow::chooserComesForwardInTheNewModeAndClosesWithTheWindow() {
    auto window = open_window();
    frm_changedir* chooser = browse(*window, QStringLiteral("cmd_browse_backup"));
    chooser->txt_destname->setText(QStringLiteral("/typed/Velmo.mdb"));
    // A second browse brings forward the same chooser, now in file mode, with its typed path kept.
    QCOMPARE(browse(*window, QStringLiteral("cmd_browse_restore")), chooser); // the same one
    QCOMPARE(chooser->mode(), frm_changedir::Mode::File);
    QVERIFY(chooser->File1->isVisible());
    GuiDriver::click(chooser->cmd_ok);
    // In file mode, Ok puts the path typed earlier in folder mode into the restore box.
    QCOMPARE(window->txt_restore->text(), QStringLiteral("/typed/Velmo.mdb"));

    // Opened again it starts empty, and it closes with the backup window.
    chooser = browse(*window, QStringLiteral("cmd_browse_backup"));
    // Reopened after Ok, the chooser starts empty again.
    QVERIFY(chooser->txt_destname->text().isEmpty());
    // QPointer turns null once the chooser is deleted, which happens after the window closes.
    QPointer<frm_changedir> watched(chooser);
    // Command1 is the window's Cancel button; it closes the window, and the chooser goes with it.
    f_->driver.click(QStringLiteral("Command1"));
    QVERIFY(!window->isVisible());
    QTRY_VERIFY(!watched);
}

void TestBackupWindow::okWithTheBackupWindowGoneOnlyClosesTheChooser() {
    // Boxes without a backup window, owned by a plain widget the test can destroy while the
    // chooser is open.
    auto boxes = std::make_unique<QWidget>();
    auto* destination = new QLineEdit(boxes.get());
    auto* source = new QLineEdit(boxes.get());
    // No parent, so destroying the boxes' widget does not take the chooser with it; QPointer shows
    // when the chooser deletes itself.
    QPointer<frm_changedir> chooser(new frm_changedir(destination, source, nullptr));
    chooser->show();
    boxes.reset();                     // the boxes' window is gone, the chooser stays open
    GuiDriver::click(chooser->cmd_ok); // even without a path: nothing to fill, nothing to say
    QVERIFY(f_->messages.shown().isEmpty());
    QTRY_VERIFY(!chooser);
}

void TestBackupWindow::unreadableVolumes() {
    auto window = open_window();
    frm_changedir* chooser = browse(*window, QStringLiteral("cmd_browse_backup"));
    // The chooser opens on index 1, the home folder's volume.
    QCOMPARE(chooser->Drive1->currentIndex(), 1); // the home folder's volume
    chooser->Drive1->setFocus();
    // Down moves to index 2, which is refused with Wrong Drive Selected. The list then falls back
    // to index 0, the root, and the path to /Velmo.mdb.
    QTest::keyClick(chooser->Drive1, Qt::Key_Down);
    QCOMPARE(f_->messages.texts(), QStringList{QStringLiteral("Wrong Drive Selected")});
    QCOMPARE(chooser->Drive1->currentIndex(), 0);
    QCOMPARE(chooser->txt_destname->text(), QStringLiteral("/Velmo.mdb")); // the tree came back

    // A path typed onto that volume is not handed over.
    f_->messages.clear();
    GuiDriver::type(chooser->txt_destname, disk_->bad + QStringLiteral("/Velmo.mdb"));
    GuiDriver::click(chooser->cmd_ok);
    QCOMPARE(f_->messages.texts(), QStringList{QStringLiteral("Invalid Drive Selected")});
    QVERIFY(chooser->isVisible());
    QVERIFY(window->txt_destname->text().isEmpty());
}

void TestBackupWindow::restoreThroughTheWindowsShowsTheBackedUpEstimate() {
    // Drives the Function Points window on the same application folder, so it shares the live
    // database with the backup window.
    FrmEstimatorsDriver fp(*f_);
    fp.add_project(QStringLiteral("P1"), QStringLiteral("Payroll"));
    fp.open();
    // One External Input with these entries counts 3 unadjusted points and one low-complexity
    // component, as the checks after the restore confirm.
    fp.enter_component("Core", "Login", "External Input", "1", "1");
    QCOMPARE(fp.text(QStringLiteral("Txt_total_UFP")), QStringLiteral("3"));

    // Back up, as a user would: the window, a typed path, the button.
    auto window = open_window();
    const QString backup = disk_->work + QStringLiteral("/Velmo.mdb");
    f_->driver.type(QStringLiteral("txt_destname"), backup);
    // The backup holds Login only.
    f_->driver.click(QStringLiteral("cmd_backup"));
    QVERIFY(QFile::exists(backup));

    // The estimate changes in the Function Points window.
    GuiDriver::show_active(fp.window.get());
    // Report is added after the backup, raising the total to 6.
    fp.enter_component("Core", "Report", "External Input", "1", "1");
    QCOMPARE(fp.text(QStringLiteral("Txt_total_UFP")), QStringLiteral("6"));

    // Restore: the open window shows the estimate as it was at the backup.
    GuiDriver::show_active(window.get());
    f_->driver.type(QStringLiteral("txt_restore"), backup);
    // The open window takes up the restored file without being reopened: total 3 and one
    // low-complexity component.
    f_->driver.click(QStringLiteral("cmd_restore"));
    QVERIFY(f_->messages.shown().isEmpty());
    QCOMPARE(fp.text(QStringLiteral("Txt_total_UFP")), QStringLiteral("3"));
    QCOMPARE(fp.text(QStringLiteral("Txt_Low")), QStringLiteral("1"));

    // Its next save is stored in the restored database.
    GuiDriver::show_active(fp.window.get());
    // Audit is saved after the restore.
    fp.enter_component("Core", "Audit", "External Input", "1", "1");
    QCOMPARE(fp.text(QStringLiteral("Txt_total_UFP")), QStringLiteral("6"));
    QVERIFY(fp.messages.shown().isEmpty());
    // Login and Audit without Report means the window's save went into the restored database, not
    // into the state it had before the restore.
    QCOMPARE(backup_fixtures::rows_of(f_->folder.database_file(),
                                      QStringLiteral("select fqm_xv_comp_desc from "
                                                     "tqmxv_component order by rowid")),
             (QStringList{QStringLiteral("Login"), QStringLiteral("Audit")}));
}

// QTEST_MAIN makes a full application, which the widgets need.
QTEST_MAIN(TestBackupWindow)
#include "tst_backup_window.moc"
