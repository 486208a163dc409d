/*
 * Builds the Copy From Existing Project tab and runs it. Choosing a name in cmb_ext_prjname runs
 * show_source_project, which fills the disabled source ID, type and date boxes from the store; the
 * save button runs save_copied_project. fill_source_list runs each time the tab comes into view,
 * while refresh_source_list only re-reads the names after another window changed the projects. The
 * page hands its owner's ConClass to its ProjectStore. Every save first runs the checks that need
 * no database, then opens the connection and asks the store about clashes before anything is
 * written.
 */
#include "projects/copy_project_page.h"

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
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace quorva {

CopyProjectPage::CopyProjectPage(ConClass& connection, QWidget* parent)
    : QWidget(parent), Frame2(new QGroupBox(QStringLiteral("Select Existing Project Details"))),
      cmb_ext_prjname(make_combo(QStringLiteral("cmb_ext_prjname"), false)),
      Txt_ext_prjid(make_box(QStringLiteral("Txt_ext_prjid"))),
      cmb_ext_prjtype(make_combo(QStringLiteral("cmb_ext_prjtype"), true)),
      DTPicker3(make_date_picker(QStringLiteral("DTPicker3"))),
      DTPicker4(make_date_picker(QStringLiteral("DTPicker4"))),
      Frame3(new QGroupBox(QStringLiteral("Enter New Project Details"))),
      txt_new_prjname(make_name_box(QStringLiteral("txt_new_prjname"), 50)),
      txt_new_prjid(make_name_box(QStringLiteral("txt_new_prjid"), 20)),
      DTPicker5(make_date_picker(QStringLiteral("DTPicker5"))),
      DTPicker6(make_date_picker(QStringLiteral("DTPicker6"))),
      cmd_ext_ok(make_button(QStringLiteral("cmd_ext_ok"), QStringLiteral("&Save"))),
      cmd_ext_cancel(make_button(QStringLiteral("cmd_ext_cancel"), QStringLiteral("&Close"))),
      con_(connection), store_(connection) {
    // The source ID and type only show what show_source_project read. The copy takes its type from
    // cmb_ext_prjtype, so the user cannot change the type here.
    Txt_ext_prjid->setEnabled(false);
    cmb_ext_prjtype->setEnabled(false);

    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* source = new QFormLayout(Frame2);
    add_labelled(source, QStringLiteral("Select Project Name"), cmb_ext_prjname);
    add_labelled(source, QStringLiteral("Project Id"), Txt_ext_prjid);
    add_labelled(source, QStringLiteral("Select Project Type"), cmb_ext_prjtype);
    add_labelled(source, QStringLiteral("Estimation Started On"), DTPicker3);
    add_labelled(source, QStringLiteral("Ended On"), DTPicker4);

    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* target = new QFormLayout(Frame3);
    add_labelled(target, QStringLiteral("Project Name"), txt_new_prjname);
    add_labelled(target, QStringLiteral("Project Id"), txt_new_prjid);
    add_labelled(target, QStringLiteral("Estimation Starts On"), DTPicker5);
    add_labelled(target, QStringLiteral("Ends On"), DTPicker6);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmd_ext_ok);
    buttons->addWidget(cmd_ext_cancel);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame2);
    layout->addWidget(Frame3);
    layout->addLayout(buttons);
    layout->addStretch();

    connect(cmb_ext_prjname, &QComboBox::currentIndexChanged, this,
            &CopyProjectPage::show_source_project);
    connect(cmd_ext_ok, &QPushButton::clicked, this, &CopyProjectPage::save_copied_project);
    connect(cmd_ext_cancel, &QPushButton::clicked, this, &CopyProjectPage::close_requested);
}

void CopyProjectPage::load() {
    {
        // Blocked so that emptying the list does not emit currentIndexChanged while the tab is
        // being reset.
        const QSignalBlocker blocker(cmb_ext_prjname);
        cmb_ext_prjname->clear();
    }
    Txt_ext_prjid->clear();
    cmb_ext_prjtype->clear();
    cmb_ext_prjtype->setEditText(QString());
    DTPicker3->setDate(today());
    DTPicker4->setDate(today());
    txt_new_prjname->clear();
    txt_new_prjid->clear();
    DTPicker5->setDate(today());
    DTPicker6->setDate(today());
}

void CopyProjectPage::fill_source_list() {
    if (!con_.ensure_open())
        return;
    const Result<QStringList> read = store_.distinct_project_names();
    if (!read)
        Messages::current().plain(kAppTitle, read.error);
    const QStringList& names = read.value;
    {
        // Under the blocker, refilling the list does not run show_source_project. The index is set
        // to -1 so that the unblocked setCurrentIndex(0) below is always a change and emits the
        // signal; a list that already showed index 0 still reads the first project again.
        const QSignalBlocker blocker(cmb_ext_prjname);
        cmb_ext_prjname->clear();
        cmb_ext_prjname->addItems(names);
        cmb_ext_prjname->setCurrentIndex(-1);
    }
    txt_new_prjname->setFocus();
    if (!names.isEmpty())
        cmb_ext_prjname->setCurrentIndex(0); // shows the first project
}

void CopyProjectPage::refresh_source_list() {
    const Result<QStringList> read = store_.distinct_project_names();
    if (!read)
        return;
    // An index of -1 means nothing is chosen. The empty text kept for it leaves nothing chosen
    // after the refill either.
    const QString shown =
        cmb_ext_prjname->currentIndex() >= 0 ? cmb_ext_prjname->currentText() : QString();
    // With the signal blocked, the ID, type and date boxes keep what they show. A name no longer
    // in the list, or one now differing in case, gives findText -1 and leaves the list without a
    // choice.
    const QSignalBlocker blocker(cmb_ext_prjname);
    cmb_ext_prjname->clear();
    cmb_ext_prjname->addItems(read.value);
    cmb_ext_prjname->setCurrentIndex(
        shown.isEmpty()
            ? -1
            : cmb_ext_prjname->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void CopyProjectPage::show_source_project() {
    if (cmb_ext_prjname->currentIndex() < 0)
        return;
    const Result<std::optional<SourceProject>> read =
        store_.find_by_name(cmb_ext_prjname->currentText());
    if (!read) {
        Messages::current().plain(kAppTitle, read.error);
        return;
    }
    const std::optional<SourceProject>& source = read.value;
    // When the store finds no project by that name, only the ID is emptied; the type and dates
    // keep the previous project's values.
    if (!source) {
        Txt_ext_prjid->clear();
        return;
    }
    Txt_ext_prjid->setText(source->id);
    cmb_ext_prjtype->setEditText(source->type);
    // An invalid stored date leaves the picker at its current date.
    if (source->start.isValid())
        DTPicker3->setDate(source->start);
    if (source->end.isValid())
        DTPicker4->setDate(source->end);
}

void CopyProjectPage::save_copied_project() {
    // The values follow ProjectDetails' field order, ID before name. The type is the source
    // project's, read from the disabled combo; the dates are the new ones from DTPicker5 and
    // DTPicker6.
    const ProjectDetails project{
        trim_blanks(txt_new_prjid->text()), trim_blanks(txt_new_prjname->text()),
        trim_blanks(cmb_ext_prjtype->currentText()), DTPicker5->date(), DTPicker6->date()};
    // Rules that need no database come first, so a bad entry is refused without opening the
    // connection.
    if (const auto refusal = check_copied_project(project)) {
        refuse(*refusal);
        return;
    }
    if (!con_.ensure_open())
        return;
    const Result<std::optional<ProjectRefusal>> clash = store_.check_is_new(project);
    // A clash check that itself failed is not a refusal. It falls through, and the conversion
    // below carries its error into the warning.
    if (clash && clash.value) {
        refuse(*clash.value);
        return;
    }
    const SqlResult result =
        clash ? store_.add_copied_project(project, Txt_ext_prjid->text()) : SqlResult(clash);
    if (!result) {
        Messages::current().warning(
            kAppTitle,
            QStringLiteral("The project could not be saved; nothing of it was stored.\n\n%1")
                .arg(result.error));
        return;
    }
    // Raised before the close so that other windows re-read the project list.
    DatabaseEvents::instance().raise_projects_changed();
    Messages::current().information(kInformationTitle, kProjectSaved);
    emit close_requested();
}

void CopyProjectPage::refuse(const ProjectRefusal& refusal) {
    Messages::current().information(kInformationTitle, refusal.message);
    QWidget* box = nullptr;
    // Only three fields map to a box here. A Type refusal, or one with no focus field, shows the
    // message and leaves the focus where it is.
    if (refusal.focus == ProjectField::Name)
        box = txt_new_prjname;
    else if (refusal.focus == ProjectField::Id)
        box = txt_new_prjid;
    else if (refusal.focus == ProjectField::EndDate)
        box = DTPicker6;
    if (!box)
        return;
    box->setFocus();
    // Only line edits are emptied, so a refusal pointing at DTPicker6 keeps its date even when
    // empty_box is set.
    if (refusal.empty_box)
        if (auto* edit = qobject_cast<QLineEdit*>(box))
            edit->clear();
}

} // namespace quorva
