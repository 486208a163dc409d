#pragma once

#include "common/volumes.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QListView;
class QModelIndex;
class QTreeView;

namespace quorva {

class VolumeFolders;

// The drive list, folder tree and (optionally) file list that a window embeds to let the user pick
// a place in the file system. The drive list (`Drive1`) offers the mounted volumes of the volumes
// seam, the root volume first, then the home folder's; the folder tree (`Dir1`) shows the folders
// of the chosen volume, its root at the top, and starts in the home folder; the file list (`File1`)
// shows the files of the folder chosen in the tree.
//
// A volume that cannot be read when it is chosen is refused with "Wrong Drive Selected": the drive
// list goes back to its first entry (the tree with it) without reporting a second change.
// Each volume remembers the folder last shown on it, as a drive keeps its current folder.
class FolderChooser : public QWidget {
    Q_OBJECT
public:
    // The captions above the lists; an empty caption gives no label (the list then carries an
    // accessible name of its own).
    struct Captions {
        QString folders;
        QString files;
        QString drives;
    };

    // With files, the chooser also has the file list and its caption.
    explicit FolderChooser(bool with_files, const Captions& captions = {},
                           QWidget* parent = nullptr);

    QComboBox* Drive1 = nullptr;
    QTreeView* Dir1 = nullptr;
    QListView* File1 = nullptr; // nullptr without files
    QLabel* folders_caption = nullptr;
    QLabel* files_caption = nullptr;
    QLabel* drives_caption = nullptr;

    // Shows or hides the file list and its caption.
    void set_files_shown(bool shown);

    // The folder shown in the tree.
    QString folder() const { return folder_; }
    // The volumes of the drive list, in its order.
    const QList<Volume>& volumes() const { return volumes_; }
    // Whether the listed volume that holds the path can be read now; a path on no listed volume
    // is not this chooser's to judge, and passes.
    bool volume_readable_for(const QString& path) const;

signals:
    // A readable volume was chosen; the tree shows it.
    void drive_changed(const QString& root);
    // A volume that cannot be read was chosen and refused.
    void drive_refused();
    // The folder shown in the tree changed: chosen by the user, or shown for a newly chosen
    // volume. Not raised for the home folder the chooser starts in.
    void folder_changed(const QString& folder);
    // A file of the file list was clicked (or chosen with Enter).
    void file_clicked(const QString& folder, const QString& file);

private:
    void build(bool with_files, const Captions& captions);
    void choose_volume(int index);
    void show_volume(int index, bool announce);
    void show_folder(const QString& folder, bool announce);
    void take_folder(const QString& folder, bool announce);
    void tree_folder_changed(const QModelIndex& current);
    void file_chosen(const QModelIndex& index);

    QList<Volume> volumes_;
    QString home_;
    QHash<QString, QString> last_folder_; // by volume root
    QString folder_;
    bool placing_ = false;
    QFileSystemModel* dirs_ = nullptr;
    VolumeFolders* tree_ = nullptr;
    QFileSystemModel* files_ = nullptr;
};

} // namespace quorva
