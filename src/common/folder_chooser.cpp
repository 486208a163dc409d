/*
 * A composite widget that lets the user pick a place in the file system: a drive combo filled from
 * the Volumes seam, a folder tree that a proxy narrows to one volume, and an optional file list.
 * The constructor picks the home volume without emitting anything. After that, choose_volume
 * checks that a volume is readable and calls show_volume. show_volume narrows the proxy and roots
 * the tree, show_folder expands and selects, and take_folder records the folder per volume,
 * repoints the file list and emits. The placing_ flag keeps the tree's own selection signal out of
 * this path while the code moves the selection itself.
 */
#include "common/folder_chooser.h"

#include "common/controls.h"
#include "common/messages.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QTreeView>
#include <algorithm>

namespace quorva {

// The folders of one volume as the tree shows them: the volume's root and what lies under it,
// and the root's parent folders so that the root can stand at the top of the tree.
class VolumeFolders final : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // The path is cleaned so it compares equal to the cleaned paths in filterAcceptsRow;
    // invalidateFilter makes existing rows be tested again against the new root.
    void set_root(const QString& root) {
        root_ = QDir::cleanPath(root);
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const auto* files = static_cast<const QFileSystemModel*>(sourceModel());
        const QString path = QDir::cleanPath(files->filePath(files->index(row, 0, parent)));
        // With root "/mnt/usb", the path "/mnt/usb/docs" passes as a descendant, "/mnt" passes as
        // an ancestor because "/mnt/usb" starts with "/mnt/", and "/media" is hidden. An empty
        // root or "/" shows everything.
        if (root_.isEmpty() || root_ == QStringLiteral("/") || path == root_)
            return true;
        if (path == QStringLiteral("/"))
            return true; // the parent of every root
        // The appended '/' keeps root "/mnt/usb" from accepting "/mnt/usb2", and keeps "/mnt/us"
        // from counting as its ancestor.
        return path.startsWith(root_ + u'/') || root_.startsWith(path + u'/');
    }

private:
    QString root_;
};

namespace {

const QString kWrongDrive = QStringLiteral("Wrong Drive Selected");

// Returns empty for "/", otherwise the folder one level up, for example "/mnt/usb" to "/mnt". The
// tree is rooted there so that the volume itself appears as the top row.
QString parent_folder(const QString& folder) {
    const QString clean = QDir::cleanPath(folder);
    if (clean == QStringLiteral("/"))
        return {};
    return QFileInfo(clean).path();
}

// Root "/mnt/usb" with name "USB" gives "/mnt/usb  [USB]". An empty name, or a name equal to the
// root, gives only the root.
QString entry_text(const Volume& volume) {
    if (volume.name.isEmpty() || volume.name == volume.root)
        return volume.root;
    return QStringLiteral("%1  [%2]").arg(volume.root, volume.name);
}

} // namespace

FolderChooser::FolderChooser(bool with_files, const Captions& captions, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("FolderChooser"));
    build(with_files, captions);

    Volumes& system = Volumes::current();
    home_ = QDir::cleanPath(system.home_folder());
    volumes_ = volumes_in_list_order(system.mounted(), home_);
    for (const Volume& volume : volumes_)
        Drive1->addItem(entry_text(volume), volume.root);
    // volume_holding returns -1 when no listed volume holds the home folder, so the start falls
    // back to the first entry.
    const int start = std::max(0, volume_holding(volumes_, home_));
    if (!volumes_.isEmpty()) {
        const QSignalBlocker quiet(Drive1);
        Drive1->setCurrentIndex(start);
        // announce is false, so starting up emits neither folder_changed nor drive_changed.
        show_volume(start, false);
    }
    // Connected only after the initial selection, so the starting index never reaches
    // choose_volume.
    connect(Drive1, &QComboBox::currentIndexChanged, this, &FolderChooser::choose_volume);
}

void FolderChooser::build(bool with_files, const Captions& captions) {
    Drive1 = make_combo(QStringLiteral("Drive1"), false, this);

    dirs_ = new QFileSystemModel(this);
    // The tree's model lists folders only; the proxy then hides everything outside the chosen
    // volume.
    dirs_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    tree_ = new VolumeFolders(this);
    tree_->setSourceModel(dirs_);
    Dir1 = new QTreeView(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setModel(tree_);
    Dir1->setHeaderHidden(true);
    // Only the first column, the folder name, stays visible.
    for (int column = 1; column < tree_->columnCount(); ++column)
        Dir1->hideColumn(column);
    Dir1->setSelectionMode(QAbstractItemView::SingleSelection);
    Dir1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Dir1->setMinimumSize(240, 200);
    // The selection model exists only once setModel has run, so this connection must come after
    // it.
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FolderChooser::tree_folder_changed);

    if (with_files) {
        files_ = new QFileSystemModel(this);
        files_->setFilter(QDir::Files | QDir::NoDotAndDotDot);
        File1 = new QListView(this);
        File1->setObjectName(QStringLiteral("File1"));
        File1->setModel(files_);
        File1->setSelectionMode(QAbstractItemView::SingleSelection);
        File1->setEditTriggers(QAbstractItemView::NoEditTriggers);
        File1->setMinimumSize(200, 200);
        connect(File1, &QListView::clicked, this, &FolderChooser::file_chosen);
        // activated covers keyboard choice such as Enter, and clicked covers the mouse; both
        // report the file.
        connect(File1, &QListView::activated, this, &FolderChooser::file_chosen);
    }

    // A list without a caption still has a name for screen readers.
    const auto caption = [this](const QString& text, QWidget* control,
                                const QString& fallback) -> QLabel* {
        // Without a caption, the control gets the fallback as its accessible name and no label is
        // made.
        if (text.isEmpty()) {
            control->setAccessibleName(fallback);
            return nullptr;
        }
        return make_label(text, control, this);
    };
    folders_caption = caption(captions.folders, Dir1, QStringLiteral("Folders"));
    drives_caption = caption(captions.drives, Drive1, QStringLiteral("Drives"));
    if (File1)
        files_caption = caption(captions.files, File1, QStringLiteral("Files"));

    // The folder tree on the left with the drive list under it, the file list on the right.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    if (folders_caption)
        grid->addWidget(folders_caption, 0, 0);
    grid->addWidget(Dir1, 1, 0);
    if (drives_caption)
        grid->addWidget(drives_caption, 2, 0);
    grid->addWidget(Drive1, 3, 0);
    if (File1) {
        if (files_caption)
            grid->addWidget(files_caption, 0, 1);
        grid->addWidget(File1, 1, 1, 3, 1);
    }
    grid->setRowStretch(1, 1);

    // The tab order runs from the tree to the file list to the drive list, or from the tree
    // straight to the drive list when there are no files.
    setTabOrder(Dir1, File1 ? static_cast<QWidget*>(File1) : Drive1);
    if (File1)
        setTabOrder(File1, Drive1);
}

void FolderChooser::set_files_shown(bool shown) {
    if (File1)
        File1->setVisible(shown);
    if (files_caption)
        files_caption->setVisible(shown);
}

bool FolderChooser::volume_readable_for(const QString& path) const {
    const int volume = volume_holding(volumes_, path);
    // A path on no listed volume gives -1 and passes without a readability check.
    return volume < 0 || Volumes::current().readable(volumes_.at(volume).root);
}

void FolderChooser::choose_volume(int index) {
    // Out-of-range indices are ignored, such as the -1 a cleared combo reports.
    if (index < 0 || index >= volumes_.size())
        return;
    if (!Volumes::current().readable(volumes_.at(index).root)) {
        Messages::current().information(kAppTitle, kWrongDrive);
        // Back to the first volume, quietly: the list reports no further change, so the refusal
        // is said once and nothing runs in circles.
        {
            const QSignalBlocker quiet(Drive1);
            Drive1->setCurrentIndex(0);
        }
        // When the refused entry is index 0 itself, the tree keeps what it showed. Volume 0 is
        // shown again without a second readability check.
        if (index != 0)
            show_volume(0, true);
        // Only drive_refused is raised; no drive_changed is sent for the volume the list fell back
        // to.
        emit drive_refused();
        return;
    }
    show_volume(index, true);
    emit drive_changed(volumes_.at(index).root);
}

// Shows the volume in the tree, on the folder last shown on it (the home folder, or its root, the
// first time).
void FolderChooser::show_volume(int index, bool announce) {
    const QString root = volumes_.at(index).root;
    tree_->set_root(root);
    const QString parent = parent_folder(root);
    // An invalid index (for the "/" volume) roots the view at the model's top.
    Dir1->setRootIndex(parent.isEmpty() ? QModelIndex()
                                        : tree_->mapFromSource(dirs_->index(parent)));
    // The model's root path is set to the volume root.
    dirs_->setRootPath(root);
    QString folder = last_folder_.value(root);
    if (folder.isEmpty())
        folder = volume_holding(volumes_, home_) == index ? home_ : root;
    show_folder(folder, announce);
}

void FolderChooser::show_folder(const QString& folder, bool announce) {
    // While placing_ is set, the currentChanged raised by setCurrentIndex is ignored. take_folder
    // then runs once with the caller's announce flag, so an unannounced placement stays silent.
    placing_ = true;
    const QModelIndex shown = tree_->mapFromSource(dirs_->index(folder));
    for (QModelIndex above = shown.parent(); above.isValid(); above = above.parent())
        Dir1->expand(above);
    Dir1->setCurrentIndex(shown);
    // An index that is not valid in the tree is not scrolled to, but take_folder still records the
    // folder.
    if (shown.isValid())
        Dir1->scrollTo(shown);
    placing_ = false;
    take_folder(folder, announce);
}

void FolderChooser::take_folder(const QString& folder, bool announce) {
    const QString clean = QDir::cleanPath(folder);
    const int volume = volume_holding(volumes_, clean);
    // The folder is remembered under its volume even when it did not change, so returning to that
    // volume shows it again.
    if (volume >= 0)
        last_folder_.insert(volumes_.at(volume).root, clean);
    // The same folder again leaves the file list as it is and emits nothing.
    if (clean == folder_)
        return;
    folder_ = clean;
    if (files_) {
        files_->setRootPath(folder_);
        File1->setRootIndex(files_->index(folder_));
    }
    if (announce)
        emit folder_changed(folder_);
}

void FolderChooser::tree_folder_changed(const QModelIndex& current) {
    // Moves made during show_folder, and a cleared current index, are ignored.
    if (placing_ || !current.isValid())
        return;
    const QString path = dirs_->filePath(tree_->mapToSource(current));
    if (!path.isEmpty())
        take_folder(path, true);
}

void FolderChooser::file_chosen(const QModelIndex& index) {
    if (!index.isValid())
        return;
    // files_ is created together with File1, so it exists whenever this slot is connected.
    emit file_clicked(folder_, files_->fileName(index));
}

} // namespace quorva
