#include "admin/frm_changedir.h"

#include "common/app_paths.h"
#include "common/controls.h"
#include "common/folder_chooser.h"
#include "common/messages.h"
#include "common/volumes.h"
#include "common/window_keys.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace quorva {

frm_changedir::frm_changedir(QLineEdit* destination, QLineEdit* source, QWidget* owner)
    : QWidget(owner,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      destination_(destination), source_(source) {
    setObjectName(QStringLiteral("frm_changedir"));
    setWindowTitle(QStringLiteral("Select Folder"));
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    set_mode(Mode::Folder);
}

void frm_changedir::build() {
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);

    Label1 = make_label(QStringLiteral("Enter or select a destination directory"), nullptr, Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    txt_destname = make_box(QStringLiteral("txt_destname"), 0, Frame1);
    Label2 = make_label(QStringLiteral("Path:"), txt_destname, Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));

    chooser = new FolderChooser(
        true, {QStringLiteral("Directories:"), QStringLiteral("Files:"), QStringLiteral("Drives:")},
        Frame1);
    Dir1 = chooser->Dir1;
    File1 = chooser->File1;
    Drive1 = chooser->Drive1;
    Label3 = chooser->folders_caption;
    Label3->setObjectName(QStringLiteral("Label3"));
    lbl_file = chooser->files_caption;
    lbl_file->setObjectName(QStringLiteral("lbl_file"));
    Label4 = chooser->drives_caption;
    Label4->setObjectName(QStringLiteral("Label4"));

    cmd_ok = make_button(QStringLiteral("cmd_ok"), QStringLiteral("Ok"), Frame1);
    cmd_cancel = make_button(QStringLiteral("cmd_cancel"), QStringLiteral("Cancel"), Frame1);

    // The path box at the top, the lists under it, the two buttons at the bottom right.
    auto* inside = new QVBoxLayout(Frame1);
    inside->addWidget(Label1);
    inside->addWidget(Label2);
    inside->addWidget(txt_destname);
    inside->addWidget(chooser, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmd_ok);
    buttons->addWidget(cmd_cancel);
    inside->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->setSizeConstraint(QLayout::SetFixedSize); // a fixed frame

    setTabOrder(txt_destname, chooser->Dir1);
    setTabOrder(chooser->Drive1, cmd_ok);
    setTabOrder(cmd_ok, cmd_cancel);

    apply_sunken_buttons(this);
    // Enter hands the path over; Esc cancels.
    make_default(this, cmd_ok);
    install_dialog_keys(this, cmd_cancel);

    connect(chooser, &FolderChooser::folder_changed, this, &frm_changedir::folder_changed);
    connect(chooser, &FolderChooser::file_clicked, this,
            [this](const QString& folder, const QString&) { file_clicked(folder); });
    connect(cmd_ok, &QPushButton::clicked, this, &frm_changedir::ok);
    connect(cmd_cancel, &QPushButton::clicked, this, &frm_changedir::cancel);
}

void frm_changedir::set_mode(Mode mode) {
    mode_ = mode;
    chooser->set_files_shown(mode == Mode::File);
}

void frm_changedir::folder_changed(const QString& folder) {
    // In file mode the file list follows the folder and the path waits for a file.
    if (mode_ == Mode::Folder)
        txt_destname->setText(file_in_folder(folder, kDatabaseFileName));
}

void frm_changedir::file_clicked(const QString& folder) {
    // A restore always reads the database file of the chosen folder: the clicked file's own name
    // is not used.
    txt_destname->setText(file_in_folder(folder, kDatabaseFileName));
}

void frm_changedir::ok() {
    QLineEdit* target = mode_ == Mode::File ? source_.data() : destination_.data();
    if (!target) {
        close(); // the backup window is gone: nothing to fill
        return;
    }
    const QString path = txt_destname->text();
    if (path.isEmpty()) {
        Messages::current().information(kLowerInformationTitle,
                                        QStringLiteral("select the Destination Path"));
        txt_destname->setFocus();
        return;
    }
    // A path on a volume that can no longer be read is not handed over.
    if (!chooser->volume_readable_for(path)) {
        Messages::current().information(kAppTitle, QStringLiteral("Invalid Drive Selected"));
        return;
    }
    target->setText(path);
    close();
}

void frm_changedir::cancel() {
    // The destination box is emptied whichever box the chooser was opened for.
    if (destination_)
        destination_->clear();
    close();
}

} // namespace quorva
