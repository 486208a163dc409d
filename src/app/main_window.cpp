/*
 * Puts each command's working window into a QMdiArea as a framed child window. run() turns a
 * command into an action; open_window() either brings forward the one window remembered in
 * singleWindows_ or asks the command's WindowOpener for a new one, which show_child() wraps in a
 * frame that deletes itself on close. Whether a command is enabled depends on openers_, so
 * update_enabled() must run again whenever openers_ changes, as set_window_opener() does.
 * ChildWindowCloser and a property on each frame make a child window close and restore together
 * with its frame. Closing the main window quits the application.
 */
#include "app/main_window.h"

#include "app/frm_about.h"
#include "app/help_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <QToolBar>

// Q_INIT_RESOURCE may not be used inside a namespace, so it sits in this free function, which the
// constructor calls.
static void init_main_window_resources() {
    Q_INIT_RESOURCE(main_window);
}

namespace quorva {

namespace {

// Lets a child window close itself with QWidget::close(): once its own close has gone through,
// the frame around it closes too. A close that starts at the frame (its close box) reaches the
// window through the frame and needs nothing more.
class ChildWindowCloser final : public QObject {
public:
    // Parented to the frame, so the closer is destroyed with it; it filters the frame's and the
    // window's events.
    ChildWindowCloser(QMdiSubWindow* frame, QWidget* window)
        : QObject(frame), frame_(frame), window_(window) {
        frame->installEventFilter(this);
        window->installEventFilter(this);
    }

protected:
    // Every event is passed on (false is returned), so the filter never stops a close; it only
    // reacts to Close events.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Close)
            return false;
        // A frame close reaches the window next; the flag marks that window close as coming from
        // the frame, so it is not answered.
        if (watched == frame_) {
            frameClosing_ = true;
        } else if (watched == window_) {
            if (frameClosing_) {
                frameClosing_ = false;
            } else {
                // A close started at the window is checked one event loop turn later: only if the
                // window ended up hidden (its close was accepted) and the frame is still visible
                // does the frame close. A refused close leaves both shown.
                QTimer::singleShot(0, this, [this] {
                    if (window_ && window_->isHidden() && frame_ && frame_->isVisible())
                        frame_->close();
                });
            }
        }
        return false;
    }

private:
    // Guarded pointers, so the delayed check sees null if either object was deleted before the
    // timer fired.
    QPointer<QMdiSubWindow> frame_;
    QPointer<QWidget> window_;
    bool frameClosing_ = false;
};

} // namespace

Estimator::Estimator(QWidget* parent) : QMainWindow(parent) {
    init_main_window_resources();
    setObjectName(QStringLiteral("Estimator"));
    setWindowTitle(QStringLiteral("Quorva"));
    setWindowIcon(QIcon(QStringLiteral(":/app/about_logo.svg")));

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    mdiArea_->setBackground(palette().brush(QPalette::Dark)); // the application workspace
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Each child window keeps its own size: a maximised one does not maximise the next.
    mdiArea_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    setCentralWidget(mdiArea_);

    build_menus();
    build_toolbar();
    build_status_bar();
    // Must follow build_menus() and build_toolbar(), which fill commandActions_. With openers_
    // still empty, every window command starts disabled here.
    for (auto it = commandActions_.cbegin(); it != commandActions_.cend(); ++it)
        update_enabled(it.key());

    // Opened maximised wherever it is shown from.
    setWindowState(windowState() | Qt::WindowMaximized);
}

Estimator::~Estimator() = default;

HelpWindow* Estimator::help_window() const {
    return help_;
}

void Estimator::set_window_opener(Command command, WindowOpener opener) {
    // insert() replaces an earlier opener for the same command.
    openers_.insert(command, opener);
    update_enabled(command);
}

bool Estimator::has_window_opener(Command command) const {
    // An opener with an empty create counts as none, so its command stays disabled.
    return openers_.contains(command) && openers_.value(command).create != nullptr;
}

void Estimator::update_enabled(Command command) {
    // Exit, the two View marks, the user guide and About work without an opener and are always
    // enabled; every other command is enabled exactly while it has an opener. The menu item and
    // toolbar button of a command change together.
    bool enabled = true;
    switch (command) {
    case Command::Exit:
    case Command::ViewToolBar:
    case Command::ViewStatusBar:
    case Command::UserGuide:
    case Command::About:
        break;
    default:
        enabled = has_window_opener(command);
        break;
    }
    for (QAction* action : commandActions_.value(command))
        action->setEnabled(enabled);
}

QAction* Estimator::action(Command command) const {
    // A command without a menu item, such as DefineNewProject, falls back to its first toolbar
    // button.
    if (QAction* item = menuActions_.value(command))
        return item;
    const QList<QAction*> actions = commandActions_.value(command);
    return actions.isEmpty() ? nullptr : actions.first();
}

QAction* Estimator::toolbar_action(const QString& key) const {
    for (QAction* button : tbToolBar->actions())
        if (button->objectName() == key)
            return button;
    return nullptr;
}

QWidget* Estimator::run(Command command) {
    QAction* item = action(command);
    if (item && !item->isEnabled())
        return nullptr;
    switch (command) {
    case Command::Exit:
        close();
        return nullptr;
    case Command::ViewToolBar:
    case Command::ViewStatusBar:
        // trigger() flips the check mark, and its toggled handler shows or hides the bar.
        item->trigger();
        return nullptr;
    case Command::UserGuide:
        show_user_guide();
        return nullptr;
    case Command::About:
        show_about();
        return nullptr;
    default:
        return open_window(command);
    }
}

namespace {
// A minimised child window comes back as it was before, maximised or at its own size.
const char* const kWasMaximised = "quorva_was_maximised";

// Remembers, as a window is minimised, whether it was maximised.
void remember_state_before_minimising(QMdiSubWindow* frame) {
    QObject::connect(frame, &QMdiSubWindow::windowStateChanged, frame,
                     [frame](Qt::WindowStates before, Qt::WindowStates after) {
                         if ((after & Qt::WindowMinimized) && !(before & Qt::WindowMinimized))
                             frame->setProperty(kWasMaximised, bool(before & Qt::WindowMaximized));
                     });
}

void restore_if_minimised(QMdiSubWindow* frame) {
    if (!frame->isMinimized())
        return;
    if (frame->property(kWasMaximised).toBool())
        frame->showMaximized();
    else
        frame->showNormal();
}
} // namespace

QWidget* Estimator::open_window(Command command) {
    if (!has_window_opener(command))
        return nullptr;
    // A copy, so the opener stays valid even if on_show or create replaces it.
    const WindowOpener opener = openers_.value(command);
    QWidget* window = nullptr;
    if (opener.mode == OpenMode::Single)
        window = singleWindows_.value(command);
    // A window whose frame has been closed (and awaits deletion) is gone for the user.
    if (window) {
        // A closed frame gets deleteLater and leaves the area's list before the window is actually
        // deleted; in that gap the window still exists but must be treated as gone and made
        // afresh.
        auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        if (!frame || !mdiArea_->subWindowList().contains(frame))
            window = nullptr;
    }

    if (window) {
        // Brought forward as it is, keeping what it shows.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
            // Restore, show, activate, then raise, so a minimised or hidden frame comes back on
            // top and focused.
            restore_if_minimised(frame);
            frame->show();
            mdiArea_->setActiveSubWindow(frame);
            frame->raise();
        }
    } else {
        window = opener.create(*this);
        // A null window is neither remembered nor shown.
        if (!window)
            return nullptr;
        if (opener.mode == OpenMode::Single)
            singleWindows_.insert(command, window);
        show_child(window, opener.maximised, opener.fixed_frame);
    }
    // Runs for a new window and for one brought forward alike.
    if (opener.on_show)
        opener.on_show(window);
    return window;
}

QMdiSubWindow* Estimator::show_child(QWidget* window, bool maximised, bool fixedFrame) {
    // With this off, closing the window only hides it, which is what ChildWindowCloser's
    // isHidden() check relies on.
    window->setAttribute(Qt::WA_DeleteOnClose, false); // the frame owns and deletes it
    QMdiSubWindow* frame =
        fixedFrame
            ? mdiArea_->addSubWindow(window, Qt::SubWindow | Qt::CustomizeWindowHint |
                                                 Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
            : mdiArea_->addSubWindow(window);
    if (fixedFrame)
        frame->setFixedSize(frame->sizeHint());
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setWindowIcon(windowIcon());
    new ChildWindowCloser(frame, window);
    remember_state_before_minimising(frame);
    if (maximised)
        frame->showMaximized();
    else
        frame->show();
    window->show();
    mdiArea_->setActiveSubWindow(frame);
    return frame;
}

void Estimator::show_child_window(QWidget* window, bool maximised) {
    show_child(window, maximised);
}

void Estimator::show_user_guide() {
    // Made once and reused; the guarded pointer makes it be made again if it was deleted.
    if (!help_)
        help_ = new HelpWindow(this);
    help_->show_contents();
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void Estimator::show_about() {
    // A modal box on the stack, destroyed when it closes.
    Frm_About about(this);
    about.exec();
}

void Estimator::refresh_window_list() {
    // Rebuilt each time the Window menu opens; frames that are not visible are left out.
    windowMenu_->clear();
    const QList<QMdiSubWindow*> frames = mdiArea_->subWindowList();
    QMdiSubWindow* active = mdiArea_->activeSubWindow();
    for (QMdiSubWindow* frame : frames) {
        if (!frame->isVisible())
            continue;
        QString title = frame->windowTitle();
        // Ampersands are doubled so a title shows as typed instead of making a shortcut letter.
        title.replace(u'&', QStringLiteral("&&"));
        QAction* entry = windowMenu_->addAction(title);
        entry->setCheckable(true);
        entry->setChecked(frame == active);
        QPointer<QMdiSubWindow> target(frame);
        connect(entry, &QAction::triggered, this, [this, target] {
            // The frame may have been deleted while the menu was open.
            if (!target)
                return;
            restore_if_minimised(target);
            mdiArea_->setActiveSubWindow(target);
        });
    }
}

void Estimator::closeEvent(QCloseEvent* event) {
    // The program ends at once: child windows are not closed one by one and nothing is asked.
    event->accept();
    if (help_)
        help_->close();
    // Child windows are not closed first, so none gets its own close event.
    QCoreApplication::quit();
}

QMenu* Estimator::createPopupMenu() {
    // Returning null means the main window shows no context menu for its toolbar and status bar.
    return nullptr;
}

} // namespace quorva
