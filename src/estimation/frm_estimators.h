#pragma once

#include "db/conclass.h"
#include "estimation/counting.h"
#include "estimation/estimate_store.h"

#include <QWidget>
#include <array>

class QLabel;
class QTabWidget;

namespace quorva {

class ComponentListTab;
class EstimateEntryTab;
class VafTab;

// The function point estimate window: choose a project, enter its components, list them by type,
// rate the General System Characteristics, and see and save the summary. It opens its own
// connection and loads the first project as it is built; closing it keeps nothing in memory.
//
// Tabs of SSTab1: 0 the entry and summary (entry_tab), 1-5 the component lists by type
// (list_tabs), 6 the ratings (vaf_tab). Every control carries its specified objectName.
//
// The window holds the figures it last computed and saves those; the one box it reads back is the
// productivity, the one figure the user types.
class Frm_Estimators : public QWidget {
    Q_OBJECT
public:
    explicit Frm_Estimators(QWidget* parent = nullptr);
    ~Frm_Estimators() override;

    // Project selection: the project chosen in cmb_projname becomes current.
    void select_project();
    // "Save" of the entry frame: validates, stores the component, recounts and writes the figures.
    void save_component();
    // "Clear": empties the component name and counts and forgets a loaded component.
    void clear_entry();
    // "Delete": asks, then deletes the component named in the entry frame.
    void delete_component();
    // Loads a listed component of the given type (0-4) into the entry frame and shows tab 0.
    void load_component(int typeIndex, const QString& module, const QString& name);
    // Refills the list of the given list tab (1-5) from the database.
    void fill_list(int tab);

    // Refreshes the rating tab and copies its factor into the summary.
    void Ep_VAF_Display();
    // "Save" of the rating tab.
    void EP_VAF_Save();

    // Counts the project's components, then recomputes the summary from the counts, the factor
    // and the productivity.
    void recount();
    void recompute();
    // "Save project" and "Close Project".
    void save_project();
    void close_project();

    bool has_project() const { return hasProject_; }
    QString project_id() const { return projectId_; }
    // The component type of the list tab shown last.
    QString current_list_type() const { return listType_; }

    QLabel* heading = nullptr;
    QTabWidget* SSTab1 = nullptr;
    EstimateEntryTab* entry_tab = nullptr;
    std::array<ComponentListTab*, kTypeCount> list_tabs{};
    VafTab* vaf_tab = nullptr;

private:
    void load();
    bool connection_ready();
    void refresh_project_list();
    void tab_changed(int index);
    void choose_characteristic(const QString& name);
    void productivity_left();
    void take_productivity();
    void show_figures();
    bool require_project();
    void report_missing_project();

    ConClass con_;
    EstimateStore store_{con_};
    QString projectId_;
    bool hasProject_ = false;
    QString listType_;
    CountTable counts_;
    EstimateFigures figures_;
};

} // namespace quorva
