#include "scheduling/schedule.h"

#include "admin/company_details.h"
#include "common/clock.h"
#include "common/controls.h"
#include "common/file_chooser.h"
#include "common/messages.h"
#include "common/numbers.h"
#include "common/text.h"
#include "common/window_keys.h"
#include "db/database_events.h"
#include "reports/report_painter.h"
#include "reports/report_previews.h"
#include "scheduling/detailed_schedule_tab.h"
#include "scheduling/gantt_chart_tab.h"
#include "scheduling/gantt_drawing.h"
#include "scheduling/high_level_schedule_tab.h"
#include "scheduling/holiday_store.h"
#include "scheduling/schedule_figures.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace quorva {

Schedule::Schedule(QWidget* parent) : Schedule(nullptr, parent) {}

Schedule::Schedule(ReportPreviews& previews, QWidget* parent) : Schedule(&previews, parent) {}

Schedule::Schedule(ReportPreviews* previews, QWidget* parent)
    : QWidget(parent), previews_(previews ? previews : new ReportPreviews(this)) {
    setObjectName(QStringLiteral("Schedule"));
    setWindowTitle(QStringLiteral("Schedule a Project"));
    build();
    load();
}

Schedule::~Schedule() {
    // The boxes lose the focus and the tabs change while the children go; by then this window
    // is gone, so it no longer listens.
    high_level->disconnect(this);
    schedule_tabs->disconnect(this);
}

void Schedule::build() {
    Frame1 = new QGroupBox(QStringLiteral("Project Schedule"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    schedule_tabs = new QTabWidget(Frame1);
    schedule_tabs->setObjectName(QStringLiteral("Schedule"));
    high_level = new HighLevelScheduleTab(schedule_tabs);
    detailed = new DetailedScheduleTab(schedule_tabs);
    gantt = new GanttChartTab(schedule_tabs);
    schedule_tabs->addTab(high_level, QStringLiteral("&High Level Schedule"));
    schedule_tabs->addTab(detailed, QStringLiteral("Detailed Schedule"));
    schedule_tabs->addTab(gantt, QStringLiteral("Gantt Chart"));
    auto* frame = new QVBoxLayout(Frame1);
    frame->addWidget(schedule_tabs);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);

    apply_sunken_buttons(this);
    // Enter presses the focused button; the window has no cancel button.
    install_dialog_keys(this);

    HighLevelScheduleTab* h = high_level;
    connect(h->cmb_proj_name, &QComboBox::activated, this, &Schedule::select_project);
    connect(h, &HighLevelScheduleTab::resources_left, this, &Schedule::compute_phase_schedule);
    connect(h->cmd_sch_edt, &QPushButton::clicked, this, &Schedule::edit_phase_effort);
    connect(h->cmd_resch, &QPushButton::clicked, this, &Schedule::reschedule);
    connect(h->cmd_save_sch, &QPushButton::clicked, this, &Schedule::save_schedule);
    connect(schedule_tabs, &QTabWidget::currentChanged, this, &Schedule::tab_changed);
    connect(gantt->cmd_gantt_print, &QPushButton::clicked, this, &Schedule::print_gantt_chart);
    connect(gantt->cmd_gantt_pdf, &QPushButton::clicked, this, &Schedule::export_gantt_chart);

    DatabaseEvents& events = DatabaseEvents::instance();
    connect(&events, &DatabaseEvents::projects_changed, this, &Schedule::refresh_project_list);
    connect(&events, &DatabaseEvents::database_replaced, this, &Schedule::reload);
}

void Schedule::load() {
    forget_project();
    if (!con_.ensure_open())
        return;
    fill_project_list(QString());
    schedule_tabs->setCurrentIndex(kHighLevelTab);
    QComboBox* projects = high_level->cmb_proj_name;
    if (projects->count() > 0) {
        projects->setCurrentIndex(0);
        select_project();
    }
}

// A window whose connection could not be opened tries again at the user's next action; once it
// opens, the window loads what it shows and the action ends there, so the user acts on what is
// shown. When it still cannot open, the user has been told why.
bool Schedule::connection_ready() {
    if (con_.is_open())
        return true;
    if (con_.conopen())
        load();
    return false;
}

// Fills the project list, sorted ignoring letter case, showing `keep` when it is listed and
// nothing otherwise.
void Schedule::fill_project_list(const QString& keep) {
    QComboBox* projects = high_level->cmb_proj_name;
    const Result<QStringList> read = store_.project_names();
    if (!read)
        warn_failure(QStringLiteral("The projects could not be read."), read.error);
    QStringList names = read.value;
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    projects->clear();
    projects->addItems(names);
    projects->setCurrentIndex(
        keep.isEmpty() ? -1 : projects->findText(keep, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// Another window added or changed a project: the list follows, the project shown and everything
// typed stay. A window that had no project to show takes the first one.
void Schedule::refresh_project_list() {
    if (!con_.is_open())
        return;
    QComboBox* projects = high_level->cmb_proj_name;
    fill_project_list(projects->currentIndex() >= 0 ? projects->currentText() : QString());
    if (projects->currentIndex() < 0 && !hasProject_ && projects->count() > 0) {
        projects->setCurrentIndex(0);
        select_project();
    }
}

// The database was replaced: the project shown (or the first one) is read afresh.
void Schedule::reload() {
    QComboBox* projects = high_level->cmb_proj_name;
    const QString shown = projects->currentIndex() >= 0 ? projects->currentText() : QString();
    forget_project();
    if (!con_.ensure_open())
        return;
    fill_project_list(shown);
    if (projects->count() > 0) {
        if (projects->currentIndex() < 0)
            projects->setCurrentIndex(0);
        select_project();
    }
    if (schedule_tabs->currentIndex() == kDetailedTab) {
        detailed->txt_prjname->setText(projects->currentText());
        build_detailed_schedule();
    }
    if (schedule_tabs->currentIndex() == kGanttTab) {
        build_detailed_schedule();
        build_gantt_chart();
    }
}

// No project: nothing to compute, show or store.
void Schedule::forget_project() {
    hasProject_ = false;
    projectId_.clear();
    efforts_ = {};
    plan_ = {};
    planHolidays_.clear();
    detailed_.clear();
    high_level->txt_pd->clear();
    high_level->clear_phase_list();
    detailed->fill_detailed_list(detailed_);
    gantt->show_no_project();
}

PhaseInputs Schedule::shown_inputs() const {
    return {efforts_, high_level->analysts(), high_level->programmers(),
            high_level->dt_prj_stdt->date()};
}

bool Schedule::store_efforts(const PhaseEfforts& efforts) {
    const SqlResult stored = store_.save_phase_efforts(projectId_, efforts);
    if (!stored)
        warn_failure(
            QStringLiteral("The phase efforts could not be stored; the schedule is unchanged."),
            stored.error);
    return stored.ok;
}

void Schedule::select_project() {
    if (!connection_ready())
        return;
    HighLevelScheduleTab* h = high_level;
    const Result<std::optional<ScheduleProject>> found =
        store_.project_by_name(h->cmb_proj_name->currentText());
    if (!found) {
        warn_failure(QStringLiteral("The project could not be read."), found.error);
        return;
    }
    if (!found.value || found.value->id.isEmpty()) {
        forget_project();
        return;
    }
    const Result<std::optional<StoredSchedule>> stored = store_.schedule_row(found.value->id);
    if (!stored) {
        warn_failure(QStringLiteral("The project's schedule could not be read."), stored.error);
        return;
    }
    hasProject_ = true;
    projectId_ = found.value->id;
    h->txt_pd->setText(format_number(found.value->estimated_effort));
    if (!stored.value) {
        // A project scheduled for the first time: the default efforts become its plan (shown even
        // when they could not be stored); the resources and the start date stay as they are.
        efforts_ = default_efforts(read_number(h->txt_pd->text()));
        store_efforts(efforts_);
    } else {
        h->txt_analysts->setText(format_number(stored.value->analysts));
        h->txt_pgmrs->setText(format_number(stored.value->programmers));
        efforts_ = stored.value->efforts;
        h->dt_prj_stdt->setDate(stored.value->start.isValid() ? stored.value->start : today());
    }
    compute_phase_schedule();
}

void Schedule::compute_phase_schedule() {
    if (!hasProject_)
        return;
    const Result<HolidayCalendar> calendar = HolidayStore(con_).calendar();
    if (!calendar) {
        warn_failure(
            QStringLiteral("The holidays could not be read; the schedule was not computed."),
            calendar.error);
        return;
    }
    compute_over(calendar.value);
}

void Schedule::compute_over(const HolidayCalendar& holidays) {
    plan_ = compute_phase_plan(shown_inputs(), holidays);
    planHolidays_ = holidays.dates();
    high_level->fill_phase_list(plan_);
}

void Schedule::edit_phase_effort() {
    if (!connection_ready() || !hasProject_)
        return;
    HighLevelScheduleTab* h = high_level;
    const QString phase = trim_blanks(h->txt_phase->text());
    if (phase.isEmpty())
        return;
    if (trim_blanks(h->txt_ph_pd->text()).isEmpty()) {
        Messages::current().information(kAppTitle,
                                        QStringLiteral("Effort in Person Days box is empty!!"));
        h->txt_ph_pd->setFocus();
        return;
    }
    // A name that matches no phase changes no effort; the efforts are stored again all the same.
    PhaseEfforts changed = efforts_;
    if (const int k = phase_index(phase); k >= 0)
        changed[k] = to_single(read_number(h->txt_ph_pd->text()));
    if (!store_efforts(changed))
        return;
    efforts_ = changed;
    compute_phase_schedule();
    h->txt_phase->clear();
    h->txt_ph_pd->clear();
}

void Schedule::reschedule() {
    if (!connection_ready() || !hasProject_)
        return;
    if (!Messages::current().ask_ok_cancel(
            kAppTitle, QStringLiteral("Warning! - This will remove the existing schedule and makes "
                                      "schedule afresh - Do you wish to continue?")))
        return;
    const PhaseEfforts defaults = default_efforts(read_number(high_level->txt_pd->text()));
    if (!store_efforts(defaults))
        return;
    efforts_ = defaults;
    compute_phase_schedule();
}

void Schedule::save_schedule() {
    if (!connection_ready() || !hasProject_)
        return;
    const HighLevelScheduleTab* h = high_level;
    const Result<bool> saved =
        store_.save_schedule(projectId_, {h->dt_prj_stdt->date(), efforts_, h->analysts(),
                                          h->programmers(), h->txt_tot_sch_pd->text()});
    if (!saved)
        warn_failure(QStringLiteral("The schedule could not be saved; nothing of it was stored."),
                     saved.error);
}

void Schedule::tab_changed(int index) {
    if (!connection_ready())
        return;
    if (index == kDetailedTab)
        detailed->txt_prjname->setText(high_level->cmb_proj_name->currentText());
    build_detailed_schedule();
    build_gantt_chart();
}

void Schedule::build_detailed_schedule() {
    if (!hasProject_) {
        detailed_.clear();
        detailed->fill_detailed_list(detailed_);
        return;
    }
    const Result<QList<TemplateRow>> tasks = store_.template_rows();
    if (!tasks) {
        warn_failure(QStringLiteral("The activity template could not be read."), tasks.error);
        return;
    }
    const Result<HolidayCalendar> calendar = HolidayStore(con_).calendar();
    if (!calendar) {
        warn_failure(
            QStringLiteral("The holidays could not be read; the detailed schedule was not built."),
            calendar.error);
        return;
    }
    // The activities rest on the phase plan of what the first tab shows, over the same holidays,
    // whichever came first: the focus leaving a box (which recomputes) or the tab change.
    if (shown_inputs() != plan_.inputs || calendar.value.dates() != planHolidays_)
        compute_over(calendar.value);
    detailed_ = build_detailed_plan(plan_, tasks.value, high_level->txt_analysts->text(),
                                    high_level->txt_pgmrs->text(), calendar.value);
    detailed->fill_detailed_list(detailed_);
}

void Schedule::build_gantt_chart() {
    if (!hasProject_) {
        gantt->show_no_project();
        return;
    }
    gantt->show_plan({plan_, detailed_, HolidayCalendar(planHolidays_), today()},
                     high_level->cmb_proj_name->currentText());
}

// The chart as the tab shows it, as a report headed by the organisation's name; nothing when
// there is no chart or the organisation could not be read (the user has been told).
std::optional<PreparedReport> Schedule::gantt_chart_report() {
    if (!gantt->has_chart())
        return std::nullopt;
    const Result<std::optional<CompanyDetails>> company = CompanyStore(con_).first_details();
    if (!company) {
        warn_failure(
            QStringLiteral("The organisation's details could not be read; the chart was not "
                           "printed."),
            company.error);
        return std::nullopt;
    }
    return gantt_report(gantt->geometry(), company.value ? company.value->name : QString(),
                        gantt->project());
}

void Schedule::print_gantt_chart() {
    if (!connection_ready())
        return;
    std::optional<PreparedReport> report = gantt_chart_report();
    if (report)
        previews_->show(std::move(*report));
}

void Schedule::export_gantt_chart() {
    if (!connection_ready())
        return;
    const std::optional<PreparedReport> report = gantt_chart_report();
    if (!report)
        return;
    // The caption names the file, with the characters file systems refuse replaced.
    QString name = report->caption;
    for (QChar& c : name)
        if (QStringLiteral("\\/:*?\"<>|").contains(c))
            c = u'_';
    const QString path = FileChooser::current().save_file(QStringLiteral("Export PDF"),
                                                          name + QStringLiteral(".pdf"),
                                                          QStringLiteral("PDF files (*.pdf)"));
    if (path.isEmpty())
        return;
    QPageLayout paper = default_page_layout();
    paper.setOrientation(QPageLayout::Landscape);
    const ExportOutcome written = export_pdf(*report, paper, path);
    if (!written.ok)
        warn_failure(QStringLiteral("The chart could not be exported."), written.error);
}

} // namespace quorva
