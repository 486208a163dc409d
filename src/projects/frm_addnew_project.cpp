/*
 * Hosts the New Project and Copy From Existing Project tabs. Both pages work through one ConClass
 * that the window owns and passes to them by reference. Either page's close_requested closes the
 * window. closeEvent then releases the connection and marks the window closed, which silences the
 * project-change refreshes. The next showEvent reloads everything through load_project_window.
 */
#include "projects/frm_addnew_project.h"

#include "common/controls.h"
#include "common/window_activation.h"
#include "common/window_keys.h"
#include "db/database_events.h"
#include "projects/copy_project_page.h"
#include "projects/new_project_page.h"
#include "projects/project_rules.h"

#include <QCloseEvent>
#include <QLineEdit>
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

    // Index 1 is the copy tab, since it was added second. Its name list is re-read each time that
    // tab comes into view.
    connect(SSTab_New, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            copy_project->fill_source_list();
    });
    connect(new_project, &NewProjectPage::close_requested, this, &QWidget::close);
    connect(copy_project, &CopyProjectPage::close_requested, this, &QWidget::close);
    // Focusing a tab's project name box makes that tab's save button the one Enter presses.
    make_default_while_focused(this, new_project->Txt_prjname, new_project->cmdok);
    make_default_while_focused(this, copy_project->txt_new_prjname, copy_project->cmd_ext_ok);
    install_dialog_keys(this);
    // A closed window keeps its connection released and reads nothing; shown again, it loads
    // afresh.
    const auto refresh = [this] {
        if (!closed_)
            copy_project->refresh_source_list();
    };
    connect(&DatabaseEvents::instance(), &DatabaseEvents::projects_changed, this, refresh);
    connect(&DatabaseEvents::instance(), &DatabaseEvents::database_replaced, this, refresh);
    on_window_activated(this, [this] { window_activated(); });

    load_project_window();
}

Frm_AddNew_Project::~Frm_AddNew_Project() = default;

void Frm_AddNew_Project::load_project_window() {
    // Reopens the connection that closeEvent released before the pages are reset.
    con_.conopen();
    new_project->load();
    copy_project->load();
    // Switching back to tab 0 emits currentChanged with 0, which does not fill the copy list.
    SSTab_New->setCurrentIndex(0);
    put_placeholder_name();
    // The sunken style is applied once per window, not on every reload.
    if (!sunken_) {
        apply_sunken_buttons(this);
        sunken_ = true;
    }
    // After a reload, the New Project save button is the default again, whichever button was the
    // default before the close.
    make_default(this, new_project->cmdok);
}

void Frm_AddNew_Project::put_placeholder_name() {
    new_project->Txt_prjname->setText(kPlaceholderName);
    if (new_project->Txt_prjname->hasFocus())
        new_project->Txt_prjname->selectAll();
}

void Frm_AddNew_Project::closeEvent(QCloseEvent* event) {
    con_.release();
    closed_ = true;
    // The close is always accepted once the connection is released.
    event->accept();
}

void Frm_AddNew_Project::showEvent(QShowEvent* event) {
    // The first show needs no load, because the constructor already loaded the window; only a show
    // after a close reloads it.
    if (closed_) {
        closed_ = false;
        load_project_window();
    }
    QWidget::showEvent(event);
}

// The name box of the tab in view takes the focus: a hidden box would take the user's typing.
void Frm_AddNew_Project::window_activated() {
    if (SSTab_New->currentWidget() == copy_project)
        copy_project->txt_new_prjname->setFocus();
    else
        new_project->Txt_prjname->setFocus();
}

} // namespace quorva
