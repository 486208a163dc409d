#include "estimation/frm_estimators.h"

#include "common/messages.h"
#include "common/numbers.h"
#include "common/widget_helpers.h"
#include "estimation/component_list_tab.h"
#include "estimation/entry_tab.h"
#include "estimation/summary_frame.h"
#include "estimation/vaf_tab.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quorva {

namespace {

struct ListTabSpec {
    QString heading;
    QString list;
    QStringList columns;
};

std::array<ListTabSpec, kTypeCount> list_tab_specs() {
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

    heading = new QLabel(QStringLiteral("Effort Estimation Function Points "), this);
    heading->setTextFormat(Qt::PlainText);
    heading->setAlignment(Qt::AlignCenter);
    heading->setEnabled(false);
    QFont font = heading->font();
    font.setBold(true);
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
        SSTab1->addTab(list_tabs[i], captions[i]);
        connect(list_tabs[i], &ComponentListTab::component_chosen, this,
                [this, i](const QString& module, const QString& name) {
                    load_component(i, module, name);
                });
    }
    vaf_tab = new VafTab(store_, SSTab1);
    SSTab1->addTab(vaf_tab, QStringLiteral("VAF"));
    layout->addWidget(SSTab1);

    EstimateEntryTab* e = entry_tab;
    connect(e->cmb_projname, &QComboBox::activated, this, &Frm_Estimators::select_project);
    connect(e->cbo_comp_Type, &QComboBox::activated, e, &EstimateEntryTab::switch_count_label);
    connect(e->Cmd_Save, &QPushButton::clicked, this, &Frm_Estimators::save_component);
    connect(e->cmd_clear, &QPushButton::clicked, this, &Frm_Estimators::clear_entry);
    connect(e->cmd_delete, &QPushButton::clicked, this, &Frm_Estimators::delete_component);
    connect(e->Save_Project, &QPushButton::clicked, this, &Frm_Estimators::save_project);
    connect(e->cmd_Cancel, &QPushButton::clicked, this, &Frm_Estimators::close_project);
    connect(vaf_tab->cmd_Vsave, &QPushButton::clicked, this, &Frm_Estimators::EP_VAF_Save);
    connect(SSTab1, &QTabWidget::currentChanged, this, &Frm_Estimators::tab_changed);

    load();
}

Frm_Estimators::~Frm_Estimators() = default;

void Frm_Estimators::load() {
    con_.conopen();
    entry_tab->cbo_comp_Type->setCurrentIndex(0);
    entry_tab->switch_count_label();
    EstimateEntryTab::fill_sorted(entry_tab->cmb_projname, store_.project_names());
    if (entry_tab->cmb_projname->count() > 0) {
        entry_tab->cmb_projname->setCurrentIndex(0);
        select_project();
    }
    SSTab1->setCurrentIndex(0);
}

// ---- Project and tabs

void Frm_Estimators::select_project() {
    const std::optional<ProjectChoice> project =
        store_.find_project(entry_tab->cmb_projname->currentText());
    hasProject_ = project.has_value();
    projectId_ = project ? project->id : QString();
    if (!project)
        return;
    const QVariant productivity = project->productivity;
    set_text_in_full(entry_tab->summary->Txt_Productivity,
                     productivity.isNull() || productivity.toString().isEmpty()
                         ? format_number(kDefaultProductivity)
                         : format_number(productivity.toDouble()));

    QComboBox* modules = entry_tab->cmb_module_name;
    EstimateEntryTab::fill_sorted(modules, store_.module_names(projectId_));
    if (modules->count() > 0)
        modules->setCurrentIndex(0);

    SSTab1->setCurrentIndex(0);
    Ep_VAF_Display();
    recount();
    recompute();
}

void Frm_Estimators::tab_changed(int index) {
    if (!hasProject_)
        return;
    if (index == 0) {
        Ep_VAF_Display();
        recount();
        recompute();
    } else if (index >= 1 && index <= kTypeCount) {
        listType_ = kComponentTypes[index - 1];
        fill_list(index);
    } else {
        Ep_VAF_Display();
    }
}

void Frm_Estimators::fill_list(int tab) {
    const int type = tab - 1;
    list_tabs[type]->fill(store_.components_of_type(projectId_, kComponentTypes[type]));
}

bool Frm_Estimators::require_project() {
    if (hasProject_)
        return true;
    Messages::current().information(
        kAppTitle,
        QStringLiteral("There is no project to save to. Create a project first, then open it."));
    return false;
}

void Frm_Estimators::report_failure(const QString& what) {
    Messages::current().warning(kAppTitle, what + QStringLiteral("\n\n") + store_.last_error());
}

// ---- Components

void Frm_Estimators::save_component() {
    EstimateEntryTab* e = entry_tab;
    e->cmd_delete->setVisible(false);
    if (!require_project())
        return;

    auto refuse = [](const QString& text, QWidget* box) {
        Messages::current().information(kAppTitle, text);
        box->setFocus();
    };
    const QString module = e->cmb_module_name->currentText();
    const QString name = e->Txt_comp_Desc->text();
    if (module.trimmed().isEmpty())
        return refuse(QStringLiteral("Module Name is blank"), e->cmb_module_name);
    if (name.trimmed().isEmpty())
        return refuse(QStringLiteral("Function Point Name is blank"), e->Txt_comp_Desc);
    // Judged as the whole numbers that are stored: a pasted "0.5" is zero, not a count.
    const int firstCount = static_cast<int>(read_number(e->txt_ftrs->text().trimmed()));
    if (firstCount <= 0)
        return refuse(QStringLiteral("FTRs box is blank or zero"), e->txt_ftrs);
    const int dets = static_cast<int>(read_number(e->txt_dets->text()));
    if (dets <= 0)
        return refuse(QStringLiteral("DETs box is blank or zero"), e->txt_dets);
    // The productivity box's own rule holds for a save made while it still has the focus, so
    // the stored productivity is the one the effort is computed with.
    e->summary->apply_productivity_rule();

    if (!store_.save_component(projectId_, module, name, e->cbo_comp_Type->currentText(),
                               firstCount, dets)) {
        report_failure(QStringLiteral("The component could not be saved."));
        return;
    }
    recount();
    recompute();
    if (!store_.write_component_save_figures(projectId_, e->summary->figures()))
        report_failure(QStringLiteral("The project's figures could not be saved."));
    e->empty_entry();
}

void Frm_Estimators::clear_entry() {
    entry_tab->empty_entry();
    entry_tab->cmd_delete->setVisible(false);
}

void Frm_Estimators::load_component(int typeIndex, const QString& module, const QString& name) {
    const std::optional<StoredComponent> stored = store_.find_component(projectId_, module, name);
    if (!stored)
        return;
    EstimateEntryTab* e = entry_tab;
    const int moduleIndex =
        e->cmb_module_name->findText(module, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (moduleIndex >= 0)
        e->cmb_module_name->setCurrentIndex(moduleIndex);
    e->cmb_module_name->setEditText(module);
    e->Txt_comp_Desc->setText(name);
    if (!stored->firstCount.toString().isEmpty())
        set_text_in_full(e->txt_ftrs, stored->firstCount.toString());
    if (!stored->dets.toString().isEmpty())
        set_text_in_full(e->txt_dets, stored->dets.toString());
    e->cbo_comp_Type->setCurrentIndex(typeIndex);
    e->switch_count_label();
    e->cmd_delete->setVisible(true);
    SSTab1->setCurrentIndex(0);
}

void Frm_Estimators::delete_component() {
    EstimateEntryTab* e = entry_tab;
    if (e->Txt_comp_Desc->text().trimmed().isEmpty()) {
        e->cmd_delete->setVisible(false);
        return;
    }
    if (!Messages::current().ask_ok_cancel(kAppTitle, QStringLiteral("You are Deleting :") +
                                                          e->Txt_comp_Desc->text()))
        return;
    if (!store_.delete_component(projectId_, e->cmb_module_name->currentText(),
                                 e->Txt_comp_Desc->text())) {
        report_failure(QStringLiteral("The component could not be deleted."));
        return;
    }
    e->cmd_delete->setVisible(false);
    recount();
    recompute();
    e->empty_entry();
}

// ---- Ratings

void Frm_Estimators::Ep_VAF_Display() {
    vaf_tab->reload(projectId_);
    entry_tab->summary->Txt_VAF->setText(vaf_tab->Txt_Ep_Vaf->text());
}

void Frm_Estimators::fill_vaf_list() {
    vaf_tab->fill_vaf_list(projectId_);
}

void Frm_Estimators::EP_VAF_Save() {
    if (!require_project())
        return;
    if (!vaf_tab->save(projectId_))
        report_failure(QStringLiteral("The rating could not be saved."));
}

// ---- Summary

void Frm_Estimators::recount() {
    counts_ = store_.recount(projectId_);
}

void Frm_Estimators::recompute() {
    SummaryFrame* s = entry_tab->summary;
    s->show_summary(compute_summary(counts_, s->Txt_VAF->text(), s->Txt_Productivity->text()));
}

void Frm_Estimators::save_project() {
    if (!require_project())
        return;
    entry_tab->summary->apply_productivity_rule();
    switch (store_.save_project(projectId_, entry_tab->summary->figures())) {
    case EstimateStore::ProjectSave::Saved:
        break;
    case EstimateStore::ProjectSave::NoProjectRow:
        Messages::current().information(
            kAppTitle, QStringLiteral("The project no longer exists in the database. Nothing was "
                                      "saved."));
        break;
    case EstimateStore::ProjectSave::Failed:
        report_failure(QStringLiteral("The project could not be saved."));
        break;
    }
}

void Frm_Estimators::close_project() {
    // Inside the main window the window sits in a sub-window, which closes with it.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

} // namespace quorva
