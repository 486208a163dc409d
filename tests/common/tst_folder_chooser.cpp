// The shared drive list and folder tree: which volumes it offers and in which order, where it
// starts, how it refuses a volume that cannot be read, and the paths it reports.
#include "common/folder_chooser.h"
#include "common/volumes.h"
#include "support/chooser_clicks.h"
#include "support/gui_driver.h"
#include "support/scripted_volumes.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QListView>
#include <QSet>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QTreeView>
#include <memory>

using namespace quorva;

// Registers the volume list type so QFETCH can take it as a data column in listOrder.
Q_DECLARE_METATYPE(QList<quorva::Volume>)

namespace {

// Volumes known by their roots only.
QList<Volume> roots_as_volumes(const QStringList& roots) {
    QList<Volume> volumes;
    for (const QString& root : roots)
        volumes.append({root, QString()});
    return volumes;
}

QStringList roots_of(const QList<Volume>& volumes) {
    QStringList roots;
    for (const Volume& volume : volumes)
        roots << volume.root;
    return roots;
}

// Tree indexes belong to a sort/filter proxy over a file-system model, so each is mapped to the
// source model before its path is asked for.
QString path_of(const QTreeView* tree, const QModelIndex& index) {
    const auto* proxy = qobject_cast<const QSortFilterProxyModel*>(tree->model());
    const auto* files = qobject_cast<const QFileSystemModel*>(proxy->sourceModel());
    return files->filePath(proxy->mapToSource(index));
}

QString folder_of(const QListView* list) {
    // The file list has no proxy, so its root index gives the shown folder directly.
    return qobject_cast<const QFileSystemModel*>(list->model())->filePath(list->rootIndex());
}

} // namespace

class TestFolderChooser : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void listOrder_data();
    void listOrder();
    void pathRules_data();
    void pathRules();
    void systemVolumesStartWithTheRoot();
    void startsOnTheHomeVolumeInTheHomeFolder();
    void unreadableVolumeIsRefusedOnceAndTheListGoesBack();
    void eachVolumeKeepsItsFolder();
    void folderAndFileClicksReportTheirFolder();

private:
    // A chooser over three volumes: the root, a volume mounted on the temporary folder that holds
    // the home folder, and one inside it that cannot be read.
    std::unique_ptr<FolderChooser> open_chooser(bool with_files);

    std::unique_ptr<GuiFixture> f_;
    std::unique_ptr<ScriptedDisk> disk_;
};

void TestFolderChooser::init() {
    f_ = std::make_unique<GuiFixture>();
    disk_ = std::make_unique<ScriptedDisk>(QStringLiteral("Saves"));
    // A failure here means the scratch disk could not be made, and the test cannot run on it.
    QVERIFY(disk_->made);
    // The volumes are listed out of order (broken, data, system). The chooser must re-sort them
    // with the root first and the home's volume next, as startsOnTheHomeVolumeInTheHomeFolder
    // checks.
    disk_->volumes.listed = {{disk_->bad, QStringLiteral("Broken")},
                             {disk_->path(), QStringLiteral("Data")},
                             {QStringLiteral("/"), QStringLiteral("System")}};
}

void TestFolderChooser::cleanup() {
    disk_.reset();
    f_.reset();
}

std::unique_ptr<FolderChooser> TestFolderChooser::open_chooser(bool with_files) {
    // with_files is passed straight to the constructor; the file-click tests pass true.
    auto chooser = std::make_unique<FolderChooser>(with_files);
    chooser->resize(600, 400);
    GuiDriver::show_active(chooser.get());
    f_->driver.set_root(chooser.get());
    return chooser;
}

void TestFolderChooser::listOrder_data() {
    QTest::addColumn<QList<Volume>>("mounted");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QStringList>("order");
    // /home/anna lies under /home, so /home comes right after the root; /mnt/b and /srv follow
    // sorted by root.
    QTest::newRow("root, home's volume, then the others by root")
        << roots_as_volumes({"/srv", "/mnt/b", "/", "/home"}) << QStringLiteral("/home/anna")
        << QStringList{"/", "/home", "/mnt/b", "/srv"};
    // When the home lies on the root volume, the root is not repeated and the others follow.
    QTest::newRow("home on the root volume")
        << roots_as_volumes({"/media/usb", "/"}) << QStringLiteral("/home/anna")
        << QStringList{"/", "/media/usb"};
    // /home/anna/disk/work lies under both /home and /home/anna/disk. The deeper root holds it, so
    // that root goes second and /home goes last.
    QTest::newRow("home on a volume inside another")
        << roots_as_volumes({"/home", "/home/anna/disk", "/"})
        << QStringLiteral("/home/anna/disk/work") << QStringList{"/", "/home/anna/disk", "/home"};
    // /data/ and /data count as one root, as do the two "/" entries.
    QTest::newRow("a root listed twice is kept once")
        << roots_as_volumes({"/", "/data/", "/data", "/"}) << QStringLiteral("/data/x")
        << QStringList{"/", "/data"};
}

void TestFolderChooser::listOrder() {
    QFETCH(QList<Volume>, mounted);
    QFETCH(QString, home);
    QFETCH(QStringList, order);
    // Only the roots are compared; labels play no part in the order.
    QCOMPARE(roots_of(volumes_in_list_order(mounted, home)), order);
}

void TestFolderChooser::pathRules_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("file");
    QTest::newRow("a folder") << QStringLiteral("/data/Saves")
                              << QStringLiteral("/data/Saves/Velmo.mdb");
    // Joining onto the root gives a single separator, not two.
    QTest::newRow("the root") << QStringLiteral("/") << QStringLiteral("/Velmo.mdb");
    // A trailing separator on the folder is not doubled in the joined path.
    QTest::newRow("a folder written with its separator")
        << QStringLiteral("/data/Saves/") << QStringLiteral("/data/Saves/Velmo.mdb");
}

void TestFolderChooser::pathRules() {
    QFETCH(QString, folder);
    QFETCH(QString, file);
    QCOMPARE(file_in_folder(folder, QStringLiteral("Velmo.mdb")), file);
    // The file lies on the volume of its folder, the longest root that leads to it.
    const QList<Volume> volumes = roots_as_volumes({"/", "/data"});
    // A file under /data/Saves gives index 1 (/data); the file at the root gives index 0.
    QCOMPARE(volume_holding(volumes, file), folder.startsWith(QStringLiteral("/data")) ? 1 : 0);
    QCOMPARE(volume_holding(volumes, QStringLiteral("/database/x")), 0); // not under "/data"
    // A relative name lies under no root, so the result is -1.
    QCOMPARE(volume_holding(volumes, QStringLiteral("Velmo.mdb")), -1);
}

void TestFolderChooser::systemVolumesStartWithTheRoot() {
    Volumes::install(nullptr); // the system's own volumes
    Volumes& system = Volumes::current();
    const QList<Volume> listed = volumes_in_list_order(system.mounted(), system.home_folder());
    QVERIFY(!listed.isEmpty());
    QCOMPARE(listed.first().root, QStringLiteral("/"));
    QVERIFY(system.readable(QStringLiteral("/")));
    // A path inside the scratch disk that does not exist counts as unreadable.
    QVERIFY(!system.readable(disk_->filePath(QStringLiteral("no such volume"))));
}

void TestFolderChooser::startsOnTheHomeVolumeInTheHomeFolder() {
    auto chooser = std::make_unique<FolderChooser>(true);
    // The spy is connected before showing, so any folder signal during start-up would be caught.
    QSignalSpy folders(chooser.get(), &FolderChooser::folder_changed);
    GuiDriver::show_active(chooser.get());

    // Each entry reads the root, two spaces and the bracketed label. The order is root, home's
    // volume, then the rest, not the scripted order.
    QCOMPARE(GuiDriver::entries(chooser->Drive1),
             (QStringList{QStringLiteral("/  [System]"), disk_->path() + QStringLiteral("  [Data]"),
                          disk_->bad + QStringLiteral("  [Broken]")}));
    // Index 1, the Data volume, holds the home folder, so the chooser starts there rather than on
    // the root.
    QCOMPARE(chooser->Drive1->currentIndex(), 1);
    QCOMPARE(chooser->folder(), disk_->home);
    QCOMPARE(path_of(chooser->Dir1, chooser->Dir1->currentIndex()), disk_->home);
    // The tree of a volume shows its root at the top and nothing beside it.
    const QModelIndex top = chooser->Dir1->model()->index(0, 0, chooser->Dir1->rootIndex());
    QCOMPARE(path_of(chooser->Dir1, top), disk_->path());
    QCOMPARE(chooser->Dir1->model()->rowCount(chooser->Dir1->rootIndex()), 1);
    QCOMPARE(folder_of(chooser->File1), disk_->home);
    QVERIFY(folders.isEmpty()); // starting is not a change
}

void TestFolderChooser::unreadableVolumeIsRefusedOnceAndTheListGoesBack() {
    auto chooser = open_chooser(false);
    QSignalSpy refused(chooser.get(), &FolderChooser::drive_refused);
    QSignalSpy changed(chooser.get(), &FolderChooser::drive_changed);
    QSignalSpy listChanges(chooser->Drive1, &QComboBox::currentIndexChanged);
    QSignalSpy folders(chooser.get(), &FolderChooser::folder_changed);

    chooser->Drive1->setFocus();
    QTest::keyClick(chooser->Drive1, Qt::Key_Down); // from the home volume to the broken one

    const auto& shown = f_->messages.shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, ScriptedMessages::Kind::Information);
    QCOMPARE(shown.first().title, QStringLiteral("Quorva"));
    QCOMPARE(shown.first().text, QStringLiteral("Wrong Drive Selected"));
    // The list returns to index 0, the root, not to index 1 where it was before.
    QCOMPARE(chooser->Drive1->currentIndex(), 0);
    QCOMPARE(listChanges.size(), 1); // the user's change only: going back raises none
    QCOMPARE(refused.size(), 1);
    // A refused volume raises drive_refused once and never drive_changed.
    QVERIFY(changed.isEmpty());
    // The tree went back with the list, to the first volume.
    QCOMPARE(chooser->folder(), QStringLiteral("/"));
    // Going back still reports the new folder once, as "/".
    QCOMPARE(folders.size(), 1);
    QCOMPARE(folders.first().first().toString(), QStringLiteral("/"));
}

void TestFolderChooser::eachVolumeKeepsItsFolder() {
    auto chooser = open_chooser(false);
    QSignalSpy folders(chooser.get(), &FolderChooser::folder_changed);
    QSignalSpy changed(chooser.get(), &FolderChooser::drive_changed);
    // A folder picked on the Data volume must come back when Data is chosen again after the switch
    // to the root.
    click_folder(chooser->Dir1, disk_->home + QStringLiteral("/Saves"));
    f_->driver.choose(chooser->Drive1, QStringLiteral("/  [System]"));
    QCOMPARE(chooser->folder(), QStringLiteral("/"));
    f_->driver.choose(chooser->Drive1, disk_->path() + QStringLiteral("  [Data]"));
    QCOMPARE(chooser->folder(), disk_->home + QStringLiteral("/Saves"));

    QStringList reported;
    for (const QList<QVariant>& signal : folders)
        reported << signal.first().toString();
    // Three reports: the click, the switch to the root volume, and the return to the kept folder.
    QCOMPARE(reported, (QStringList{disk_->home + QStringLiteral("/Saves"), QStringLiteral("/"),
                                    disk_->home + QStringLiteral("/Saves")}));
    // Both switches count as drive changes; no message appears because both volumes can be read.
    QCOMPARE(changed.size(), 2);
    QVERIFY(f_->messages.shown().isEmpty());
}

void TestFolderChooser::folderAndFileClicksReportTheirFolder() {
    const QString saves = disk_->home + QStringLiteral("/Saves");
    // An extra file in Saves gives the file list something to click.
    QFile other(saves + QStringLiteral("/other.txt"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();
    auto chooser = open_chooser(true);
    QSignalSpy folders(chooser.get(), &FolderChooser::folder_changed);
    QSignalSpy files(chooser.get(), &FolderChooser::file_clicked);

    click_folder(chooser->Dir1, saves);
    QCOMPARE(folders.size(), 1);
    QCOMPARE(folders.first().first().toString(), saves);
    QCOMPARE(folder_of(chooser->File1), saves);

    click_file(chooser->File1, saves + QStringLiteral("/other.txt"));
    QCOMPARE(files.size(), 1);
    // file_clicked carries the folder and the bare file name as two separate arguments.
    QCOMPARE(files.first().at(0).toString(), saves);
    QCOMPARE(files.first().at(1).toString(), QStringLiteral("other.txt"));

    // From the keyboard: the file chosen with the arrow keys, then Enter.
    files.clear();
    chooser->File1->setFocus();
    auto* model = qobject_cast<QFileSystemModel*>(chooser->File1->model());
    // Moving the current index alone reports nothing; only Return does.
    chooser->File1->setCurrentIndex(model->index(saves + QStringLiteral("/other.txt")));
    QVERIFY(files.isEmpty());
    // Return on the current file reports its folder, as a click does.
    QTest::keyClick(chooser->File1, Qt::Key_Return);
    QCOMPARE(files.size(), 1);
    QCOMPARE(files.first().at(0).toString(), saves);
}

QTEST_MAIN(TestFolderChooser)
#include "tst_folder_chooser.moc"
