#pragma once

#include "db/conclass.h"

#include <QString>
#include <QWidget>

class QPushButton;
class QTabWidget;

namespace quorva {

class CopyProjectPage;
class NewProjectPage;

// The Add New Project window: a tab to define a new project and a tab to create one as a copy of
// an existing project's estimate. Each window holds its own connection, opened when it loads and
// released when it closes.
//
// Shown again after being closed, it loads afresh. Enter presses the focused button, otherwise the
// default button: the save button of the tab whose project name box had the focus last.
class Frm_AddNew_Project : public QWidget {
    Q_OBJECT
public:
    // Caption of the windows that File > New Project opens, one more each time.
    static inline const QString kMenuCaption = QStringLiteral("Add New Project ");
    // Caption of the one shared window that the toolbar's New button shows.
    static inline const QString kToolbarCaption = QStringLiteral("Add New Project");

    // Creates and loads the window with the given caption.
    explicit Frm_AddNew_Project(const QString& caption, QWidget* parent = nullptr);
    ~Frm_AddNew_Project() override;

    // Puts the placeholder "AddNew" into the project name box (selected when the box has the
    // focus, so that typing replaces it).
    void put_placeholder_name();

    // Opens the connection and puts both tabs into their state on opening, the first tab shown.
    void load_project_window();

    ConClass& connection() { return con_; }

    QTabWidget* const SSTab_New;
    NewProjectPage* const new_project;
    CopyProjectPage* const copy_project;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void window_activated();

    ConClass con_;
    bool closed_ = false;
    bool sunken_ = false;
};

} // namespace quorva
