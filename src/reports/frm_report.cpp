#include "reports/frm_report.h"

#include "common/controls.h"
#include "common/messages.h"
#include "common/window_keys.h"
#include "db/database_events.h"
#include "reports/report_previews.h"
#include "reports/report_requests.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorva {

const QString Frm_Report::kAllProjects = QStringLiteral("Summery Of All Projects");
const QString Frm_Report::kForAProject = QStringLiteral("For a Project");
const QString Frm_Report::kSummaryReport = QStringLiteral("Summary Report");
const QString Frm_Report::kDetailedReport = QStringLiteral("Detailed Report");
const QString Frm_Report::kSelectProjectTechnique = QStringLiteral("Select Project Technique ");

Frm_Report::Frm_Report(ReportPreviews& previews, QWidget* parent)
    : QWidget(parent), previews_(previews) {
    setObjectName(QStringLiteral("Frm_Report"));
    setWindowTitle(QStringLiteral("Report Generation"));
    build();

    DatabaseEvents& events = DatabaseEvents::instance();
    connect(&events, &DatabaseEvents::projects_changed, this, &Frm_Report::refresh_project_list);
    connect(&events, &DatabaseEvents::database_replaced, this, &Frm_Report::reload);

    load();
}

void Frm_Report::build() {
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);

    cmb_projTech = make_combo(QStringLiteral("cmb_projTech"), false, Frame1);
    cmb_projTech->addItems({kAllProjects, kForAProject});
    Label3 = make_label(QStringLiteral("Type of Report"), cmb_projTech, Frame1);
    Label3->setObjectName(QStringLiteral("Label3"));

    cmb_projName = make_combo(QStringLiteral("cmb_projName"), false, Frame1);
    cmb_projName->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cmb_projName->setMinimumContentsLength(30);
    Label4 = make_label(QStringLiteral("Project Name Details"), cmb_projName, Frame1);
    Label4->setObjectName(QStringLiteral("Label4"));

    cmb_ProjIndividualName = make_combo(QStringLiteral("cmb_ProjIndividualName"), false, Frame1);
    Label5 = make_label(QStringLiteral("Report Type"), cmb_ProjIndividualName, Frame1);
    Label5->setObjectName(QStringLiteral("Label5"));

    cmdOk = make_button(QStringLiteral("cmdOk"), QStringLiteral("&Generate"), Frame1);
    Command1 = make_button(QStringLiteral("Command1"), QStringLiteral("&Close"), Frame1);

    auto* fields = new QGridLayout;
    fields->addWidget(Label3, 0, 0);
    fields->addWidget(cmb_projTech, 0, 1);
    fields->addWidget(Label4, 1, 0);
    fields->addWidget(cmb_projName, 1, 1);
    fields->addWidget(Label5, 2, 0);
    fields->addWidget(cmb_ProjIndividualName, 2, 1);
    fields->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(Command1);
    buttons->addStretch();
    auto* inside = new QVBoxLayout(Frame1);
    inside->setContentsMargins(16, 16, 16, 16);
    inside->setSpacing(16);
    inside->addLayout(fields);
    inside->addLayout(buttons);

    // The frame keeps its own size in the maximised window, centred near the top.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(Frame1);
    row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addSpacing(24);
    layout->addLayout(row);
    layout->addStretch();

    setTabOrder(cmb_projTech, cmb_projName);
    setTabOrder(cmb_projName, cmb_ProjIndividualName);
    setTabOrder(cmb_ProjIndividualName, cmdOk);
    setTabOrder(cmdOk, Command1);
    setFocusProxy(cmb_projTech);

    apply_sunken_buttons(this);
    install_dialog_keys(this);
    connect(cmb_projTech, &QComboBox::activated, this, &Frm_Report::kind_changed);
    connect(cmdOk, &QPushButton::clicked, this, &Frm_Report::generate);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void Frm_Report::load() {
    // A connection that cannot be opened has been reported; the window carries on and tries again
    // at the user's next action.
    con_.conopen();
    cmb_projTech->setCurrentIndex(0);
    kind_changed();
    if (con_.is_open())
        read_organisation();
}

// The user's next action after the connection could not be opened: once it opens, the window
// reads what it shows and the action ends there, so the user acts on what is shown.
bool Frm_Report::connection_ready() {
    if (con_.is_open())
        return true;
    if (con_.conopen())
        reload();
    return false;
}

SqlResult Frm_Report::read_organisation() {
    const Result<QString> read = store_.organisation_name();
    if (!read) {
        organisation_.reset();
        return SqlResult::failure(read.error);
    }
    organisation_ = read.value;
    return SqlResult::success();
}

bool Frm_Report::for_a_project() const {
    return cmb_projTech->currentIndex() == 1;
}

void Frm_Report::kind_changed() {
    if (for_a_project()) {
        // Choosing a kind is a user action: a connection that could not be opened is tried again.
        if (!con_.is_open() && con_.conopen() && !organisation_)
            read_organisation();
        cmb_projName->setEnabled(true);
        cmb_ProjIndividualName->setEnabled(true);
        fill_project_list(QString());
    } else {
        cmb_projName->setEnabled(false);
        cmb_ProjIndividualName->setEnabled(false);
        cmb_projName->clear();
        cmb_ProjIndividualName->clear();
    }
    if (!cmb_projName->currentText().isEmpty())
        fill_report_types();
    cmdOk->setEnabled(true);
}

// Fills the project list and shows `keep` when it is still there, else the first project.
void Frm_Report::fill_project_list(const QString& keep) {
    cmb_projName->clear();
    if (!con_.is_open())
        return;
    const Result<QStringList> names = store_.project_names();
    if (!names) {
        warn_failure(QStringLiteral("The list of projects could not be read."), names.error);
        return;
    }
    cmb_projName->addItems(names.value);
    const int kept = keep.isEmpty()
                         ? -1
                         : cmb_projName->findText(keep, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (kept >= 0)
        cmb_projName->setCurrentIndex(kept);
    else if (cmb_projName->count() > 0)
        cmb_projName->setCurrentIndex(0);
}

void Frm_Report::fill_report_types() {
    cmb_ProjIndividualName->clear();
    cmb_ProjIndividualName->addItems({kSummaryReport, kDetailedReport});
    cmb_ProjIndividualName->setCurrentIndex(0);
}

// Another window added or changed a project: the list follows, keeping the project shown and the
// report type chosen.
void Frm_Report::refresh_project_list() {
    if (!for_a_project() || !con_.is_open())
        return;
    fill_project_list(cmb_projName->currentText());
    if (cmb_projName->currentText().isEmpty())
        cmb_ProjIndividualName->clear();
    else if (cmb_ProjIndividualName->count() == 0)
        fill_report_types();
}

// The database was replaced: the organisation's name is read again and the list follows.
void Frm_Report::reload() {
    if (!con_.is_open())
        return;
    read_organisation();
    refresh_project_list();
}

void Frm_Report::refuse(const QString& message, QWidget* focus) {
    Messages::current().information(kInformationTitle, message);
    focus->setFocus();
}

void Frm_Report::generate() {
    if (cmb_projTech->currentText().isEmpty()) {
        refuse(kSelectProjectTechnique, cmb_projTech);
        return;
    }
    const bool project = for_a_project();
    if (project && cmb_projName->currentText().isEmpty()) {
        refuse(kSelectProjectName, cmb_projName);
        return;
    }
    if (!connection_ready())
        return;
    // A name that could not be read when the window opened is read now.
    if (!organisation_) {
        if (const SqlResult read = read_organisation(); !read) {
            warn_failure(QStringLiteral("The organisation's name could not be read."), read.error);
            return;
        }
    }

    ReportRequest request;
    if (!project) {
        request = all_projects_request(*organisation_);
    } else {
        // The name as the list shows it heads the report; the project's id selects its rows.
        const QString chosen = cmb_projName->currentText();
        const Result<std::optional<ProjectKey>> found = store_.project_by_name(chosen);
        if (!found) {
            warn_failure(QStringLiteral("The project could not be read."), found.error);
            return;
        }
        if (!found.value) {
            // The project is gone: nothing is printed under its name.
            refresh_project_list();
            refuse(kSelectProjectName, cmb_projName);
            return;
        }
        projectId_ = found.value->id;
        projectName_ = found.value->name;
        request = cmb_ProjIndividualName->currentText() == kDetailedReport
                      ? detailed_list_request(projectId_, chosen, *organisation_)
                      : project_summary_request(projectId_, chosen, *organisation_);
    }
    const Result<ReportPreview*> shown = previews_.generate(request);
    if (!shown)
        warn_failure(QStringLiteral("The report could not be shown."), shown.error);
}

} // namespace quorva
