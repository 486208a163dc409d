// Which window each command of the main window opens, and how.
#include "app/window_wiring.h"

#include "admin/frm_backup.h"
#include "admin/frm_company_details.h"
#include "app/main_window.h"
#include "common/window_host.h"
#include "costing/frm_cost_estimation.h"
#include "costing/matls.h"
#include "estimation/frm_estimators.h"
#include "projects/frm_addnew_project.h"
#include "reports/cost_report_print.h"
#include "reports/frm_report.h"
#include "reports/report_previews.h"
#include "scheduling/holidays.h"
#include "scheduling/schedule.h"

#include <QComboBox>

namespace quorva {

void wire_windows(Estimator& estimator) {
    // One preview per report for the whole program, owned by the main window.
    auto* previews = new ReportPreviews(&estimator);
    // Each command is given a factory that builds its window plus options for how it is shown; the
    // window host passed to the factory is unused by every factory here.
    estimator.set_window_opener(Command::OpenProject,
                                {.create = [](WindowHost&) { return new Frm_Estimators; },
                                 .mode = OpenMode::Single,
                                 .maximised = true});
    // NewProject and DefineNewProject build the same form type with different captions, but
    // NewProject uses OpenMode::EachTime while DefineNewProject uses OpenMode::Single and an
    // on_show hook.
    estimator.set_window_opener(
        Command::NewProject,
        {.create =
             [](WindowHost&) { return new Frm_AddNew_Project(Frm_AddNew_Project::kMenuCaption); },
         .mode = OpenMode::EachTime,
         .maximised = true});
    estimator.set_window_opener(
        Command::DefineNewProject,
        {.create =
             [](WindowHost&) {
                 return new Frm_AddNew_Project(Frm_AddNew_Project::kToolbarCaption);
             },
         .mode = OpenMode::Single,
         .maximised = true,
         .on_show =
             [](QWidget* window) {
                 // The hook receives the window as a plain QWidget; qobject_cast yields null for
                 // any other type, so put_placeholder_name is then skipped instead of being called
                 // on the wrong object.
                 if (auto* project = qobject_cast<Frm_AddNew_Project*>(window))
                     project->put_placeholder_name();
             }});
    estimator.set_window_opener(Command::CostItems,
                                {.create = [](WindowHost&) { return new matls; },
                                 .mode = OpenMode::Single,
                                 .maximised = true});
    estimator.set_window_opener(
        Command::CostEstimation,
        {.create =
             [previews](WindowHost&) {
                 auto* window = new frm_cost_estimation;
                 // The printer shows the cost report through the shared previews, shows the
                 // outcome's message, then moves the focus back to the project list only when the
                 // outcome asks for it.
                 window->set_cost_report_printer(
                     [window, previews](ConClass& connection, const QString& project) {
                         const CostReportOutcome outcome =
                             show_cost_report(*previews, connection, project);
                         outcome.show_message();
                         if (outcome.focus_project_list)
                             window->cmb_proj_name->setFocus();
                     });
                 return window;
             },
         .mode = OpenMode::Single,
         .maximised = true});
    estimator.set_window_opener(
        Command::GenerateReport,
        {.create = [previews](WindowHost&) { return new Frm_Report(*previews); },
         .mode = OpenMode::EachTime,
         .maximised = true});
    estimator.set_window_opener(Command::Holidays,
                                {.create = [](WindowHost&) { return new holidays; },
                                 .mode = OpenMode::Single,
                                 .maximised = true});
    estimator.set_window_opener(
        Command::ScheduleProject,
        {.create = [previews](WindowHost&) { return new Schedule(*previews); },
         .mode = OpenMode::Single,
         .maximised = true});
    // Backup and restore asks for a fixed frame instead of a maximised window.
    estimator.set_window_opener(Command::BackupRestore,
                                {.create = [](WindowHost&) { return new frm_backup; },
                                 .mode = OpenMode::Single,
                                 .fixed_frame = true});
    // Only the factory is set, so the mode, the maximised flag and the other options keep the
    // defaults of the opener struct.
    estimator.set_window_opener(Command::OrganisationDetails,
                                {.create = [](WindowHost&) { return new Frm_CompanyDetails; }});
}

} // namespace quorva
