#pragma once

#include "app/main_commands.h"
#include "common/window_host.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QStatusBar;
class QToolBar;

namespace quorva {

class HelpWindow;

// The main window: the frame of the whole program. Every working window is a child window inside
// its client area and is reached through its menus and toolbar. Closing it ends the program.
//
// The program wires each command to its window with set_window_opener() (see window_wiring.h);
// until then the command is present in the menus and disabled. Windows that open further windows
// reach the main window through its WindowHost side.
class Estimator : public QMainWindow, public WindowHost {
    Q_OBJECT
public:
    explicit Estimator(QWidget* parent = nullptr);
    ~Estimator() override;

    // Makes a command open its window as the opener says, and enables it (menu item and toolbar
    // button). Replaces an earlier opener of the same command.
    void set_window_opener(Command command, WindowOpener opener);
    bool has_window_opener(Command command) const;

    // Does what the command does, as its menu item or toolbar button would. Returns the child
    // window it showed or brought forward, if any. A disabled command does nothing.
    QWidget* run(Command command);

    // Shows a window inside the client area in a child window frame, which takes ownership and is
    // destroyed when closed. Closing the window itself (QWidget::close) closes its frame too.
    QMdiSubWindow* show_child(QWidget* window, bool maximised, bool fixedFrame = false);

    // WindowHost
    void show_child_window(QWidget* window, bool maximised) override;
    QWidget* top_level_owner() override { return this; }

    // The menu item of a command (the toolbar button for DefineNewProject).
    QAction* action(Command command) const;
    // The toolbar button with this key ("New", "Report", "BackUp", "Help", "Stop").
    QAction* toolbar_action(const QString& key) const;

    QMdiArea* mdi_area() const { return mdiArea_; }
    QToolBar* tbToolBar = nullptr;
    QStatusBar* sbStatusBar = nullptr;
    // The help window, once the user guide has been opened.
    HelpWindow* help_window() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    QMenu*
    createPopupMenu() override; // no context menu that could hide the bars behind the View marks

private:
    void build_menus();
    void build_toolbar();
    void build_status_bar();
    QAction* add_command(QMenu* menu, Command command, const QString& text);
    void refresh_window_list();
    void refresh_clock();
    QWidget* open_window(Command command);
    void show_user_guide();
    void show_about();
    void update_enabled(Command command);

    QMdiArea* mdiArea_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QLabel* statusPanel_ = nullptr;
    QLabel* datePanel_ = nullptr;
    QLabel* timePanel_ = nullptr;
    QTimer* clockTimer_ = nullptr;
    QPointer<HelpWindow> help_;

    QHash<Command, QAction*> menuActions_;
    QHash<Command, QList<QAction*>> commandActions_; // menu item and toolbar button of a command
    QHash<Command, WindowOpener> openers_;
    QHash<Command, QPointer<QWidget>> singleWindows_;
};

} // namespace quorva
