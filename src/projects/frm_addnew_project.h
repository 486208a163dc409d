#pragma once

#include "db/conclass.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QMdiSubWindow;
class QPushButton;
class QTabWidget;

namespace quorva {

class CopyProjectPage;
class NewProjectPage;

// The Add New Project window: a tab to define a new project and a tab to create one as a copy of
// an existing project's estimate. Each window holds its own connection, opened when it loads and
// released when it closes.
//
// Shown in a QMdiSubWindow (maximised), it closes that subwindow when it closes itself. Shown
// again after being closed, it loads afresh.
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

    // Closes the window (its subwindow too, when it has one).
    void close_window();

    ConClass& connection() { return con_; }

    QTabWidget* const SSTab_New;
    NewProjectPage* const new_project;
    CopyProjectPage* const copy_project;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void follow_subwindow();
    void window_activated();
    void make_default(QPushButton* button);
    QPushButton* default_button() const;

    ConClass con_;
    QPointer<QMdiSubWindow> subwindow_;
    bool closed_ = false;
    bool sunken_ = false;
};

} // namespace quorva
