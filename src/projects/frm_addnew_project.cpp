#include "projects/frm_addnew_project.h"

#include "common/widget_helpers.h"
#include "projects/copy_project_page.h"
#include "projects/new_project_page.h"
#include "projects/project_rules.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quorva {

Frm_AddNew_Project::Frm_AddNew_Project(const QString& caption, QWidget* parent)
    : QWidget(parent), SSTab_New(new QTabWidget(this)), new_project(new NewProjectPage(con_)),
      copy_project(new CopyProjectPage(con_)) {
    setObjectName(QStringLiteral("Frm_AddNew_Project"));
    setWindowTitle(caption);
    SSTab_New->setObjectName(QStringLiteral("SSTab_New"));
    SSTab_New->addTab(new_project, QStringLiteral("New Project"));
    SSTab_New->addTab(copy_project, QStringLiteral("Copy From Existing Project"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(SSTab_New);

    connect(SSTab_New, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            copy_project->fill_source_list();
    });
    connect(new_project, &NewProjectPage::close_requested, this, &Frm_AddNew_Project::close_window);
    connect(copy_project, &CopyProjectPage::close_requested, this,
            &Frm_AddNew_Project::close_window);
    // Focusing a tab's project name box makes that tab's save button the one Enter presses.
    new_project->Txt_prjname->installEventFilter(this);
    copy_project->txt_new_prjname->installEventFilter(this);

    load_project_window();
}

Frm_AddNew_Project::~Frm_AddNew_Project() = default;

void Frm_AddNew_Project::load_project_window() {
    con_.conopen();
    new_project->load();
    copy_project->load();
    SSTab_New->setCurrentIndex(0);
    put_placeholder_name();
    if (!sunken_) {
        apply_sunken_buttons(this);
        sunken_ = true;
    }
    make_default(new_project->cmdok);
}

void Frm_AddNew_Project::put_placeholder_name() {
    new_project->Txt_prjname->setText(kPlaceholderName);
    if (new_project->Txt_prjname->hasFocus())
        new_project->Txt_prjname->selectAll();
}

void Frm_AddNew_Project::close_window() {
    if (subwindow_)
        subwindow_->close();
    else
        close();
}

void Frm_AddNew_Project::closeEvent(QCloseEvent* event) {
    con_.release();
    closed_ = true;
    event->accept();
}

void Frm_AddNew_Project::showEvent(QShowEvent* event) {
    if (closed_) {
        closed_ = false;
        load_project_window();
    }
    QWidget::showEvent(event);
}

bool Frm_AddNew_Project::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange)
        follow_subwindow();
    else if (event->type() == QEvent::ActivationChange && isWindow() && isActiveWindow())
        window_activated();
    return QWidget::event(event);
}

// Inside the main window, the window is active while its subwindow is.
void Frm_AddNew_Project::follow_subwindow() {
    auto* parent = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (parent == subwindow_)
        return;
    if (subwindow_)
        disconnect(subwindow_, nullptr, this, nullptr);
    subwindow_ = parent;
    if (!subwindow_)
        return;
    connect(subwindow_, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates after) {
                if (!(before & Qt::WindowActive) && (after & Qt::WindowActive))
                    window_activated();
            });
}

void Frm_AddNew_Project::window_activated() {
    // After the subwindow has placed the focus itself, which it does once it is active; by then
    // the user may have moved on to another window.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const bool active =
                subwindow_ ? bool(subwindow_->windowState() & Qt::WindowActive) : isActiveWindow();
            if (!active || !isVisible())
                return;
            // The name box of the tab in view: a hidden box would take the user's typing.
            if (SSTab_New->currentWidget() == copy_project)
                copy_project->txt_new_prjname->setFocus();
            else
                new_project->Txt_prjname->setFocus();
        },
        Qt::QueuedConnection);
}

bool Frm_AddNew_Project::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == new_project->Txt_prjname)
            make_default(new_project->cmdok);
        else if (watched == copy_project->txt_new_prjname)
            make_default(copy_project->cmd_ext_ok);
    }
    return QWidget::eventFilter(watched, event);
}

void Frm_AddNew_Project::make_default(QPushButton* button) {
    new_project->cmdok->setDefault(button == new_project->cmdok);
    copy_project->cmd_ext_ok->setDefault(button == copy_project->cmd_ext_ok);
}

QPushButton* Frm_AddNew_Project::default_button() const {
    if (new_project->cmdok->isDefault())
        return new_project->cmdok;
    if (copy_project->cmd_ext_ok->isDefault())
        return copy_project->cmd_ext_ok;
    return nullptr;
}

// Enter presses the button that has the focus, otherwise the default button of the tab shown.
void Frm_AddNew_Project::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !(event->modifiers() & ~Qt::KeypadModifier)) {
        auto* button = qobject_cast<QPushButton*>(focusWidget());
        if (!button)
            button = default_button();
        if (button && button->isVisible() && button->isEnabled()) {
            button->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

} // namespace quorva
