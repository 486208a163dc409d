#pragma once

#include "projects/project_store.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace quorva {

class ConClass;
struct ProjectRefusal;

// The "Copy From Existing Project" tab: a new project under a new name and ID that starts with
// the function point estimate of an existing one.
class CopyProjectPage : public QWidget {
    Q_OBJECT
public:
    explicit CopyProjectPage(ConClass& connection, QWidget* parent = nullptr);

    // Puts the tab into its state on opening: nothing chosen, empty boxes, today's dates.
    void load();

    // Lists every project name, puts the focus into the new name box and chooses the first name.
    void fill_source_list();
    // Another window added a project: the list shows it, keeping the project chosen and every box
    // as it is.
    void refresh_source_list();
    // Shows the ID, type and dates of the project chosen in the list.
    void show_source_project();
    // Checks the new name, ID and dates, then adds the project with a copy of the source's
    // estimate; closes the window once saved.
    void save_copied_project();

    QGroupBox* const Frame2;
    QComboBox* const cmb_ext_prjname;
    QLineEdit* const Txt_ext_prjid;
    QComboBox* const cmb_ext_prjtype;
    QDateEdit* const DTPicker3;
    QDateEdit* const DTPicker4;
    QGroupBox* const Frame3;
    QLineEdit* const txt_new_prjname;
    QLineEdit* const txt_new_prjid;
    QDateEdit* const DTPicker5;
    QDateEdit* const DTPicker6;
    QPushButton* const cmd_ext_ok;
    QPushButton* const cmd_ext_cancel;

signals:
    // The window is to close: "&Close" was pressed or the project was saved.
    void close_requested();

private:
    void refuse(const ProjectRefusal& refusal);

    ConClass& con_;
    ProjectStore store_;
};

} // namespace quorva
