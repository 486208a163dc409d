#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QComboBox;
class QPushButton;
class QTreeView;

namespace quorva {

class FolderChooser;

// The title of the validation messages of the backup window and its chooser, spelt as they show
// it.
inline const QString kLowerInformationTitle = QStringLiteral("information");

// The chooser "Select Folder": a tool window of its own that fills the backup window's
// destination box (folder mode) or source box (file mode) with a path that ends in the database's
// file name. It is owned by the backup window and closes with it; the boxes it fills are watched,
// so Ok with the backup window gone only closes the chooser. It is deleted when closed, so each
// opening starts with an empty path box.
class frm_changedir : public QWidget {
    Q_OBJECT
public:
    enum class Mode {
        Folder, // for a backup: the file list and its caption are hidden
        File,   // for a restore: the file list and its caption are shown
    };

    // `destination` and `source` are the backup window's boxes; `owner` is the backup window.
    frm_changedir(QLineEdit* destination, QLineEdit* source, QWidget* owner);

    void set_mode(Mode mode);
    Mode mode() const { return mode_; }

    QFrame* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txt_destname = nullptr;
    QLabel* Label3 = nullptr;
    QTreeView* Dir1 = nullptr;
    QLabel* lbl_file = nullptr;
    QListView* File1 = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* Drive1 = nullptr;
    QPushButton* cmd_ok = nullptr;
    QPushButton* cmd_cancel = nullptr;
    FolderChooser* chooser = nullptr;

private:
    void build();
    void folder_changed(const QString& folder);
    void file_clicked(const QString& folder);
    void ok();
    void cancel();

    QPointer<QLineEdit> destination_;
    QPointer<QLineEdit> source_;
    Mode mode_ = Mode::Folder;
};

} // namespace quorva
