/*
 * Builds the function point estimate window and drives it. The constructor lays out the entry tab,
 * one ComponentListTab per component type and the rating tab, connects their buttons and signals
 * to the slots below, and then calls load(). select_project() sets projectId_ and hasProject_,
 * which the later actions read. Project selection, tab changes, saves and deletes first pass
 * connection_ready(), then read or write through store_ and keep the results in counts_ and
 * figures_. show_figures() hands those results to the summary frame. Showing tab 0 re-reads the
 * rating, recounts and recomputes, and DatabaseEvents keeps the project list in step with other
 * windows.
 */
#include "estimation/frm_estimators.h"

#include "common/box_behaviour.h"
#include "common/controls.h"
#include "common/messages.h"
#include "common/numbers.h"
#include "db/database_events.h"
#include "estimation/component_list_tab.h"
#include "estimation/component_rules.h"
#include "estimation/entry_tab.h"
#include "estimation/summary_frame.h"
#include "estimation/vaf_tab.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quorva {

namespace {

// Text for building one list tab: its heading, the list name handed to ComponentListTab, and its
// column titles.
struct ListTabSpec {
    QString heading;
    QString list;
    QStringList columns;
};

// One spec per component type, in the tab order EI, EO, EQ, ILF, EIF. The constructor pairs entry
// i with caption i and with the type index i that it passes to load_component.
std::array<ListTabSpec, kTypeCount> list_tab_specs() {
    // The tabs spell the module column with two different capitalisations, so both texts are kept
    // as separate constants.
    const QString module = QStringLiteral("Module name");
    const QString moduleCapital = QStringLiteral("Module Name");
    const QString component = QStringLiteral("Component");
    const QString complexity = QStringLiteral("Complexity");
    const QString number = QStringLiteral("S.No");
    return {{
        {QStringLiteral("External Inputs "),
         QStringLiteral("Lvw_EI"),
         {number, moduleCapital, component, complexity}},
        {QStringLiteral(" External Outputs "),
         QStringLiteral("Lvw_EO"),
         {number, module, component, complexity}},
        {QStringLiteral("External Queries "),
         QStringLiteral("Lvw_EQ"),
         {QStringLiteral("S.No."), module, component, complexity}},
        {QStringLiteral("Internal Logical Files"),
         QStringLiteral("Lvw_ILF"),
         {number, moduleCapital, component, complexity}},
        {QStringLiteral("External Interface Files "),
         QStringLiteral("Lvw_EIF"),
         {number, moduleCapital, component, complexity}},
    }};
}

} // namespace

Frm_Estimators::Frm_Estimators(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Frm_Estimators"));
    setWindowTitle(QStringLiteral("Function Points"));
    auto* layout = new QVBoxLayout(this);

    heading = make_label(QStringLiteral("Effort Estimation Function Points "), nullptr, this);
    heading->setAlignment(Qt::AlignCenter);
    heading->setEnabled(false);
    QFont font = heading->font();
    font.setBold(true);
    // The heading is one and a half times the inherited point size; for example, 8 pt becomes 12
    // pt.
    font.setPointSizeF(font.pointSizeF() * 1.5);
    heading->setFont(font);
    layout->addWidget(heading);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    entry_tab = new EstimateEntryTab(SSTab1);
    SSTab1->addTab(entry_tab, QStringLiteral(" Estimate Summary"));
    const std::array<ListTabSpec, kTypeCount> specs = list_tab_specs();
    const QStringList captions{QStringLiteral(" EI"), QStringLiteral("EO"), QStringLiteral("EQ"),
                               QStringLiteral("ILF"), QStringLiteral("EIF")};
    for (int i = 0; i < kTypeCount; ++i) {
        list_tabs[i] =
            new ComponentListTab(specs[i].heading, specs[i].list, specs[i].columns, SSTab1);
        // Tab i + 1 holds list type i, because tab 0 is the entry tab; tab_changed and fill_list
        // subtract that offset again.
        SSTab1->addTab(list_tabs[i], captions[i]);
        // Capturing i by value ties each tab's signal to its own type, so choosing a row in the EQ
        // tab (i = 2) loads it with typeIndex 2.
        connect(list_tabs[i], &ComponentListTab::component_chosen, this,
                [this, i](const QString& module, const QString& name) {
                    load_component(i, module, name);
                });
    }
    vaf_tab = new VafTab(SSTab1);
    SSTab1->addTab(vaf_tab, QStringLiteral("VAF"));
    layout->addWidget(SSTab1);

    EstimateEntryTab* e = entry_tab;
    // QComboBox::activated fires only on a user's choice, not on setCurrentIndex. This is why
    // load() and refresh_project_list() call select_project() themselves.
    connect(e->cmb_projname, &QComboBox::activated, this, &Frm_Estimators::select_project);
    connect(e->cbo_comp_Type, &QComboBox::activated, e, &EstimateEntryTab::switch_count_label);
    connect(e->Cmd_Save, &QPushButton::clicked, this, &Frm_Estimators::save_component);
    connect(e->cmd_clear, &QPushButton::clicked, this, &Frm_Estimators::clear_entry);
    connect(e->cmd_delete, &QPushButton::clicked, this, &Frm_Estimators::delete_component);
    connect(e->Save_Project, &QPushButton::clicked, this, &Frm_Estimators::save_project);
    connect(e->cmd_Cancel, &QPushButton::clicked, this, &Frm_Estimators::close_project);
    connect(e->summary, &SummaryFrame::productivity_left, this, &Frm_Estimators::productivity_left);
    connect(vaf_tab->cmd_Vsave, &QPushButton::clicked, this, &Frm_Estimators::EP_VAF_Save);
    connect(vaf_tab, &VafTab::characteristic_chosen, this, &Frm_Estimators::choose_characteristic);
    // currentChanged also fires on a programmatic setCurrentIndex. select_project() and
    // load_component() rely on this to refresh tab 0.
    connect(SSTab1, &QTabWidget::currentChanged, this, &Frm_Estimators::tab_changed);

    DatabaseEvents& events = DatabaseEvents::instance();
    connect(&events, &DatabaseEvents::projects_changed, this,
            &Frm_Estimators::refresh_project_list);
    // After the database is replaced, the list is rebuilt and a window that showed a project looks
    // it up again by the name in the box. If that name is gone, hasProject_ becomes false.
    connect(&events, &DatabaseEvents::database_replaced, this, [this] {
        refresh_project_list();
        if (hasProject_)
            select_project();
    });

    // Runs after every control exists and is connected, since load() fills the project box and may
    // select a project.
    load();
}

Frm_Estimators::~Frm_Estimators() = default;

void Frm_Estimators::load() {
    // When the connection does not open, the window stays empty; connection_ready() tries again at
    // the user's next action.
    if (!con_.ensure_open())
        return;
    // setCurrentIndex does not emit activated, so the count label is switched by hand to match the
    // first type.
    entry_tab->cbo_comp_Type->setCurrentIndex(0);
    entry_tab->switch_count_label();
    EstimateEntryTab::fill_sorted(entry_tab->cmb_projname,
                                  store_.project_names_in_stored_order().value);
    // With no projects, nothing is selected and the project state is left as it was.
    if (entry_tab->cmb_projname->count() > 0) {
        entry_tab->cmb_projname->setCurrentIndex(0);
        select_project();
    }
    SSTab1->setCurrentIndex(0);
}

// A window whose connection could not be opened tries again at the user's next action; once it
// opens, the window loads what it shows and the action ends there, so the user acts on what is
// shown. When it still cannot open, the user has been told why.
bool Frm_Estimators::connection_ready() {
    if (con_.is_open())
        return true;
    if (con_.conopen())
        load();
    return false;
}

// Another window added or changed a project: the list follows, the project shown and everything
// typed stay. A window that had no project to show takes the first one.
void Frm_Estimators::refresh_project_list() {
    QComboBox* list = entry_tab->cmb_projname;
    // The shown name is remembered only when an item is current; text typed with no current item
    // is not kept.
    const QString shown = list->currentIndex() >= 0 ? list->currentText() : QString();
    EstimateEntryTab::fill_sorted(list, store_.project_names_in_stored_order().value);
    // When the name is no longer in the refilled list, index -1 clears the selection but leaves
    // hasProject_ and projectId_ as they were.
    const int index =
        shown.isEmpty() ? -1 : list->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
    list->setCurrentIndex(index);
    if (index < 0 && !hasProject_ && list->count() > 0) {
        list->setCurrentIndex(0);
        select_project();
    }
}

// ---- Project and tabs

void Frm_Estimators::select_project() {
    if (!connection_ready())
        return;
    // Looks the project up by the name in the box. A name that is not found clears hasProject_ and
    // projectId_ and leaves every tab as it was.
    const Result<std::optional<ProjectChoice>> found =
        store_.find_project(entry_tab->cmb_projname->currentText());
    hasProject_ = found.value.has_value();
    projectId_ = hasProject_ ? found.value->id : QString();
    if (!hasProject_)
        return;
    // The stored productivity is kept as box text in figures_, because recompute() and
    // save_project() read it from there.
    figures_.productivity = productivity_text_from_stored(found.value->productivity);
    entry_tab->summary->show_productivity(figures_.productivity);

    // The module box is emptied, a typed module too: it belongs to the project chosen before.
    QComboBox* modules = entry_tab->cmb_module_name;
    EstimateEntryTab::fill_sorted(modules, store_.module_names(projectId_).value);
    modules->setEditText(QString());
    if (modules->count() > 0)
        modules->setCurrentIndex(0);

    // Showing the first tab refreshes the ratings and the summary; when it is shown already, that
    // is done here.
    if (SSTab1->currentIndex() != 0) {
        SSTab1->setCurrentIndex(0);
        return;
    }
    // Order matters: Ep_VAF_Display sets figures_.factor and recount sets counts_, and recompute
    // reads both.
    Ep_VAF_Display();
    recount();
    recompute();
}

void Frm_Estimators::tab_changed(int index) {
    if (!hasProject_ || !connection_ready())
        return;
    // Tab 0 refreshes the rating, counts and summary. Tabs 1 to kTypeCount are the lists; for
    // example, index 3 maps to type index 2. Any later tab is the rating tab, which only re-reads
    // the rating.
    if (index == 0) {
        Ep_VAF_Display();
        recount();
        recompute();
    } else if (index >= 1 && index <= kTypeCount) {
        // Remembered for current_list_type().
        listType_ = kComponentTypes[index - 1];
        fill_list(index);
    } else {
        Ep_VAF_Display();
    }
}

void Frm_Estimators::fill_list(int tab) {
    // Takes a tab index, not a type index: tab 1 lists type 0. Only 1 to kTypeCount index into
    // list_tabs.
    const int type = tab - 1;
    list_tabs[type]->fill(store_.components_of_type(projectId_, kComponentTypes[type]).value);
}

// Guard for the save actions, so a window without a project explains why rather than writing under
// an empty projectId_.
bool Frm_Estimators::require_project() {
    if (hasProject_)
        return true;
    Messages::current().information(
        kAppTitle,
        QStringLiteral("There is no project to save to. Create a project first, then open it."));
    return false;
}

// Used when a save reports ProjectRow::Missing for projectId_.
void Frm_Estimators::report_missing_project() {
    Messages::current().information(
        kAppTitle,
        QStringLiteral("The project no longer exists in the database. Nothing was saved."));
}

// ---- Components

void Frm_Estimators::save_component() {
    EstimateEntryTab* e = entry_tab;
    if (!connection_ready())
        return;
    // Delete is hidden by every save attempt that gets past the connection, whether or not the
    // save succeeds.
    e->cmd_delete->setVisible(false);
    if (!require_project())
        return;

    // Module, name, type and both counts are checked together. A refusal names one field, and
    // focus moves there so the user can correct it.
    const EntryCheck check = check_component_entry(
        {e->cmb_module_name->currentText(), e->Txt_comp_Desc->text(),
         e->cbo_comp_Type->currentText(), e->txt_ftrs->text(), e->txt_dets->text()});
    if (check.refusal) {
        Messages::current().information(kAppTitle, check.refusal->message);
        switch (check.refusal->field) {
        case EntryField::Module:
            e->cmb_module_name->setFocus();
            break;
        case EntryField::Name:
            e->Txt_comp_Desc->setFocus();
            break;
        case EntryField::FirstCount:
            e->txt_ftrs->setFocus();
            break;
        case EntryField::Dets:
            e->txt_dets->setFocus();
            break;
        }
        return;
    }
    // The productivity box's own rule holds for a save made while it still has the focus, so
    // the stored productivity is the one the effort is computed with.
    take_productivity();

    // The store returns the new counts and summary with the save, so the window takes them rather
    // than recounting.
    const Result<ComponentSaved> saved =
        store_.save_component(projectId_, check.component, figures_.factor, figures_.productivity);
    if (!saved) {
        warn_failure(QStringLiteral("The component could not be saved; nothing of it was "
                                    "stored."),
                     saved.error);
        return;
    }
    // A save against a project deleted elsewhere is reported, and the counts, summary and entry
    // are left as they were.
    if (saved.value.project == ProjectRow::Missing) {
        report_missing_project();
        return;
    }
    counts_ = saved.value.counts;
    figures_.summary = saved.value.summary;
    show_figures();
    // The entry is emptied only after a successful save, so a failed or refused save keeps what
    // was typed.
    e->empty_entry();
}

void Frm_Estimators::clear_entry() {
    entry_tab->empty_entry();
    entry_tab->cmd_delete->setVisible(false);
}

void Frm_Estimators::load_component(int typeIndex, const QString& module, const QString& name) {
    // Looks the component up by projectId_, module and name; a component that is not found leaves
    // the entry untouched.
    const Result<std::optional<StoredComponent>> found =
        store_.find_component(projectId_, module, name);
    if (!found.value)
        return;
    const StoredComponent& stored = *found.value;
    EstimateEntryTab* e = entry_tab;
    // The module is selected when it is listed and is also written as edit text, so a module
    // missing from the box still shows.
    const int moduleIndex =
        e->cmb_module_name->findText(module, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (moduleIndex >= 0)
        e->cmb_module_name->setCurrentIndex(moduleIndex);
    e->cmb_module_name->setEditText(module);
    e->Txt_comp_Desc->setText(name);
    // Empty stored counts leave the count boxes as they were rather than clearing them.
    if (!stored.firstCount.toString().isEmpty())
        set_text_in_full(e->txt_ftrs, stored.firstCount.toString());
    if (!stored.dets.toString().isEmpty())
        set_text_in_full(e->txt_dets, stored.dets.toString());
    // typeIndex must match the type box's item order. switch_count_label runs by hand because
    // setCurrentIndex does not emit activated.
    e->cbo_comp_Type->setCurrentIndex(typeIndex);
    e->switch_count_label();
    // Delete is visible only after a component is loaded; save, clear and delete hide it again.
    e->cmd_delete->setVisible(true);
    SSTab1->setCurrentIndex(0);
}

void Frm_Estimators::delete_component() {
    EstimateEntryTab* e = entry_tab;
    if (!connection_ready())
        return;
    // A blank name has nothing to delete, so Delete is hidden and no question is asked.
    if (e->Txt_comp_Desc->text().trimmed().isEmpty()) {
        e->cmd_delete->setVisible(false);
        return;
    }
    if (!Messages::current().ask_ok_cancel(kAppTitle, QStringLiteral("You are Deleting :") +
                                                          e->Txt_comp_Desc->text()))
        return;
    // Deletes by the module and name shown now, which are whatever the entry holds at this moment.
    const Result<bool> deleted = store_.delete_component(
        projectId_, e->cmb_module_name->currentText(), e->Txt_comp_Desc->text());
    if (!deleted) {
        warn_failure(QStringLiteral("The component could not be deleted."), deleted.error);
        return;
    }
    e->cmd_delete->setVisible(false);
    // Unlike a save, whose result carries the counts, a delete reads the counts back from the
    // store and then recomputes.
    recount();
    recompute();
    e->empty_entry();
}

// ---- Ratings

void Frm_Estimators::Ep_VAF_Display() {
    // Refills the characteristics and loads guidance for the one now shown, then the project's
    // rating. The factor is read back from Txt_Ep_Vaf, so with no stored rating figures_.factor
    // becomes empty.
    vaf_tab->show_characteristics(store_.characteristic_names().value);
    choose_characteristic(vaf_tab->cmb_gsc->currentText());
    vaf_tab->show_rating(store_.rating(projectId_).value);
    figures_.factor = vaf_tab->Txt_Ep_Vaf->text();
    entry_tab->summary->show_factor(figures_.factor);
}

void Frm_Estimators::choose_characteristic(const QString& name) {
    // With no characteristic current, the guidance box is emptied; its index then stays -1, which
    // EP_VAF_Save treats as nothing to store.
    vaf_tab->show_guidance(
        vaf_tab->cmb_gsc->currentIndex() < 0 ? QStringList() : store_.guidance_texts(name).value);
}

void Frm_Estimators::EP_VAF_Save() {
    if (!connection_ready())
        return;
    if (!require_project())
        return;
    // Without guidance texts no degree can be chosen, and nothing is stored.
    if (vaf_tab->cmb_deg_inf->currentIndex() < 0)
        return;
    // The characteristic goes by its position from characteristic_index, and the degree is the
    // guidance item's index; for example, the third text saves degree 2.
    const Result<Rating> saved =
        store_.save_degree(projectId_, characteristic_index(vaf_tab->cmb_gsc->currentText()),
                           vaf_tab->cmb_deg_inf->currentIndex());
    if (!saved) {
        warn_failure(QStringLiteral("The rating could not be saved."), saved.error);
        return;
    }
    // Only the rating tab is updated here. figures_.factor and the summary follow when
    // Ep_VAF_Display runs, as it does on returning to tab 0.
    vaf_tab->show_rating(saved.value);
}

// ---- Summary

void Frm_Estimators::recount() {
    // Reads the project's counts by type and complexity; the summary stays as it was until
    // recompute().
    counts_ = store_.recount(projectId_).value;
}

void Frm_Estimators::recompute() {
    // The whole summary is derived from counts_ and the factor and productivity texts, then shown.
    figures_.summary = compute_summary(counts_, figures_.factor, figures_.productivity);
    show_figures();
}

void Frm_Estimators::show_figures() {
    entry_tab->summary->show_summary(figures_.summary);
}

// The productivity box's rule, then the effort at the productivity the box now shows.
void Frm_Estimators::take_productivity() {
    const QString typed = entry_tab->summary->productivity_text();
    // The rule may rewrite the typed text; the box is rewritten only when it changed. Only
    // personDays is then recomputed, from the adjusted size already in the summary.
    figures_.productivity = productivity_text_after_rule(typed);
    if (figures_.productivity != typed)
        entry_tab->summary->show_productivity(figures_.productivity);
    figures_.summary.personDays = format_number(effort_in_person_days(
        read_number(figures_.summary.adjusted), read_number(figures_.productivity)));
}

void Frm_Estimators::productivity_left() {
    // Runs when the user leaves the productivity box, so the effort shown follows the typed
    // productivity without a save.
    take_productivity();
    show_figures();
}

void Frm_Estimators::save_project() {
    if (!connection_ready())
        return;
    if (!require_project())
        return;
    // Applies the productivity rule first, so the saved figures match what the summary shows.
    take_productivity();
    show_figures();
    const Result<ProjectRow> saved = store_.save_estimate_figures(projectId_, figures_);
    if (!saved)
        warn_failure(QStringLiteral("The project could not be saved; nothing of it was stored."),
                     saved.error);
    else if (saved.value == ProjectRow::Missing)
        report_missing_project();
}

void Frm_Estimators::close_project() {
    // Closes the window only; nothing is saved here.
    close();
}

} // namespace quorva
