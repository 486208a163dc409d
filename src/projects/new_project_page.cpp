/*
 * Builds the New Project tab. load() resets its boxes and fills the type list from project_types;
 * the save button runs save_new_project. That method trims the entries, applies check_new_project,
 * opens the shared connection and hands the project to its ProjectStore. On success it announces
 * the change through DatabaseEvents and asks the window to close.
 */
#include "projects/new_project_page.h"

#include "common/clock.h"
#include "common/controls.h"
#include "common/messages.h"
#include "db/conclass.h"
#include "db/database_events.h"
#include "projects/project_rules.h"
#include "projects/project_store.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorva {

NewProjectPage::NewProjectPage(ConClass& connection, QWidget* parent)
    : QWidget(parent), Frame1(new QGroupBox(QStringLiteral("New Project Details"))),
      Txt_prjname(make_name_box(QStringLiteral("Txt_prjname"), 50)),
      txtprjid(make_name_box(QStringLiteral("txtprjid"), 20)),
      cmbprjtype(make_combo(QStringLiteral("cmbprjtype"), false)),
      DTPicker1(make_date_picker(QStringLiteral("DTPicker1"))),
      DTPicker2(make_date_picker(QStringLiteral("DTPicker2"))),
      cmdok(make_button(QStringLiteral("cmdok"), QStringLiteral("S&ave"))),
      cmdcancel(make_button(QStringLiteral("cmdcancel"), QStringLiteral("&Close"))),
      con_(connection), store_(connection) {
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* form = new QFormLayout(Frame1);
    add_labelled(form, QStringLiteral("Project Name"), Txt_prjname);
    add_labelled(form, QStringLiteral("Project Id"), txtprjid);
    add_labelled(form, QStringLiteral("Project Type"), cmbprjtype);
    add_labelled(form, QStringLiteral("Estimation Starts On"), DTPicker1);
    add_labelled(form, QStringLiteral("Estimation Ends On"), DTPicker2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdok);
    buttons->addWidget(cmdcancel);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    layout->addStretch();

    connect(cmdok, &QPushButton::clicked, this, &NewProjectPage::save_new_project);
    connect(cmdcancel, &QPushButton::clicked, this, &NewProjectPage::close_requested);
}

void NewProjectPage::load() {
    DTPicker1->setDate(today());
    DTPicker2->setDate(today());
    Txt_prjname->setText(kPlaceholderName);
    txtprjid->clear();
    cmbprjtype->clear();
    // The list is rebuilt on each load, so the first type, "Development", is chosen again every
    // time.
    cmbprjtype->addItems(project_types());
    cmbprjtype->setCurrentIndex(0);
}

void NewProjectPage::save_new_project() {
    // Braced in ProjectDetails' field order: ID, name, type, start, end. The name comes second
    // even though its box is first on screen.
    const ProjectDetails project{trim_blanks(txtprjid->text()), trim_blanks(Txt_prjname->text()),
                                 trim_blanks(cmbprjtype->currentText()), DTPicker1->date(),
                                 DTPicker2->date()};
    if (const auto refusal = check_new_project(project)) {
        Messages::current().information(kInformationTitle, refusal->message);
        // check_new_project never names EndDate. Its date refusal carries no focus field, so the
        // focus stays where it was.
        if (refusal->focus == ProjectField::Name)
            Txt_prjname->setFocus();
        else if (refusal->focus == ProjectField::Id)
            txtprjid->setFocus();
        else if (refusal->focus == ProjectField::Type)
            cmbprjtype->setFocus();
        return;
    }
    // When the connection cannot be opened, the save ends without a message from this page.
    if (!con_.ensure_open())
        return;
    // Only success or failure matters here; the StoreOutcome value itself is not read.
    if (const Result<StoreOutcome> saved = store_.save_new_project(project); !saved) {
        Messages::current().warning(
            kAppTitle, QStringLiteral("The project could not be saved.\n\n%1").arg(saved.error));
        return;
    }
    // Raised before the window closes so that other open windows re-read the project list.
    DatabaseEvents::instance().raise_projects_changed();
    Messages::current().information(kInformationTitle, kProjectSaved);
    emit close_requested();
}

} // namespace quorva
