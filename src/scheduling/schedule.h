#pragma once

#include "db/conclass.h"
#include "reports/pagination.h"
#include "scheduling/detailed_plan.h"
#include "scheduling/phase_plan.h"
#include "scheduling/schedule_store.h"
#include "scheduling/working_days.h"

#include <QDate>
#include <QList>
#include <QWidget>
#include <optional>

class QGroupBox;
class QTabWidget;

namespace quorva {

class DetailedScheduleTab;
class GanttChartTab;
class HighLevelScheduleTab;
class ReportPreviews;

// The window "Schedule a Project": a project's estimated effort spread over the eight phases
// (first tab), broken into the 54 activities of the detailed plan (second tab) and drawn as a
// Gantt chart (third tab). It opens its own connection and selects the first project as it is
// built.
//
// The window keeps the chosen project, its eight efforts, the phase plan it computed last and the
// detailed plan built at the last tab change; the chart is drawn from them at that change too.
// Efforts are stored whenever they change; the start date and the resources only by "Save
// Schedule". With no project chosen (an empty database, or a name that no longer finds its
// project) nothing is computed or stored and the tabs stay empty.
class Schedule : public QWidget {
    Q_OBJECT
public:
    // The chart's print preview opens among the program's previews; without them the window
    // keeps its own, which closes with it.
    explicit Schedule(QWidget* parent = nullptr);
    explicit Schedule(ReportPreviews& previews, QWidget* parent = nullptr);
    ~Schedule() override;

    // The project chosen in cmb_proj_name becomes current: its stored plan, or the default efforts
    // stored as its new plan; then the phase plan is computed.
    void select_project();
    // The phase plan from the efforts, the resources and the start date shown, over the holidays
    // as they stand; shown in the phase list and the total. Nothing is stored.
    void compute_phase_schedule();
    // The effort edit ("q" button): the phase named in txt_phase gets the effort in txt_ph_pd.
    void edit_phase_effort();
    // "Re-Schedule": back to the default efforts, after the user's OK.
    void reschedule();
    // "Save Schedule": the start date, the efforts, the resources and the total.
    void save_schedule();
    // The detailed plan from the phase plan (recomputed first when the resources, the start date
    // or the holidays differ from its last computation), the activity template and the holidays.
    void build_detailed_schedule();
    // The chart of the phase plan and the detailed plan as they stand, over the holidays the
    // phase plan was computed on.
    void build_gantt_chart();
    // "Print...": the chart's pages in their preview, headed by the organisation's name.
    void print_gantt_chart();
    // "Export PDF...": the chart's pages written to a PDF file the user chooses.
    void export_gantt_chart();

    bool has_project() const { return hasProject_; }
    QString project_id() const { return projectId_; }
    const PhasePlan& phase_plan() const { return plan_; }
    // The detailed plan as the second tab shows it: what the export writes.
    const QList<DetailedRow>& detailed_plan() const { return detailed_; }

    QGroupBox* Frame1 = nullptr;
    QTabWidget* schedule_tabs = nullptr; // objectName "Schedule"
    HighLevelScheduleTab* high_level = nullptr;
    DetailedScheduleTab* detailed = nullptr;
    GanttChartTab* gantt = nullptr;

    static constexpr int kHighLevelTab = 0;
    static constexpr int kDetailedTab = 1;
    static constexpr int kGanttTab = 2;

private:
    Schedule(ReportPreviews* previews, QWidget* parent);
    void build();
    void load();
    bool connection_ready();
    void fill_project_list(const QString& keep);
    void refresh_project_list();
    void reload();
    void forget_project();
    void tab_changed(int index);
    void compute_over(const HolidayCalendar& holidays);
    PhaseInputs shown_inputs() const;
    bool store_efforts(const PhaseEfforts& efforts);
    std::optional<PreparedReport> gantt_chart_report();

    ReportPreviews* previews_;
    ConClass con_;
    ScheduleStore store_{con_};
    QString projectId_;
    bool hasProject_ = false;
    PhaseEfforts efforts_{};
    PhasePlan plan_;
    QList<QDate> planHolidays_; // the holidays plan_ was computed over
    QList<DetailedRow> detailed_;
};

} // namespace quorva
