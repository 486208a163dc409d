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

// The "New Project" tab: defines a project by name, ID, type and the dates of its estimation.
class NewProjectPage : public QWidget {
    Q_OBJECT
public:
    explicit NewProjectPage(ConClass& connection, QWidget* parent = nullptr);

    // Puts the tab into its state on opening: "AddNew" as the name, no ID, the first type, and
    // today's date in both pickers.
    void load();

    // Checks what was typed and stores the project (a project with this very ID and name is
    // updated in place); closes the window once saved.
    void save_new_project();

    QGroupBox* const Frame1;
    QLineEdit* const Txt_prjname;
    QLineEdit* const txtprjid;
    QComboBox* const cmbprjtype;
    QDateEdit* const DTPicker1;
    QDateEdit* const DTPicker2;
    QPushButton* const cmdok;
    QPushButton* const cmdcancel;

signals:
    // The window is to close: "&Close" was pressed or the project was saved.
    void close_requested();

private:
    ConClass& con_;
    ProjectStore store_;
};

} // namespace quorva
