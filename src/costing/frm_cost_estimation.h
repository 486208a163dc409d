#pragma once

#include "costing/cost_item_store.h"
#include "costing/costing_rules.h"
#include "costing/costing_store.h"
#include "db/conclass.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;

namespace quorva {

// The window "Project Cost Estimation": prices one project at a time as its effort times a cost
// per person day plus up to ten cost lines drawn from the catalogue, and saves the cost per person
// day and the ten lines into the project's row. It opens its own connection and loads the first
// project and the first catalogue item as it is built; closing it keeps nothing in memory.
//
// The ten rows of lvw_cost are the project's lines as the window holds them: every add and every
// delete starts from them, and the save stores them.
class frm_cost_estimation : public QWidget {
    Q_OBJECT
public:
    explicit frm_cost_estimation(QWidget* parent = nullptr);
    ~frm_cost_estimation() override;

    // The project chosen in cmb_proj_name: its figures and its ten rows replace those shown.
    void select_project();
    // The cost of effort and the project cost after the cost per person day changed.
    void update_effort_cost();
    // The item chosen in txt_costitem: its unit cost goes into txt_utrt.
    void item_chosen();
    // The add button: puts the chosen item with the typed quantity into the rows shown.
    void add_line();
    // The delete button: asks, empties the selected row's item, then moves the later rows up
    // (after Cancel too) and reminds the user to save. Without a selected row nothing happens.
    void delete_line();
    // "Save Project Costing": writes the cost per person day and the ten rows into the project's
    // row.
    void save_costing();
    // Shows the cost report of the named project through the window's own connection.
    using CostReportPrinter = std::function<void(ConClass& connection, const QString& projectName)>;
    // Gives the window the way to show its cost report; "Print Cost Report" is enabled from then
    // on. Until one is given the button stays disabled.
    void set_cost_report_printer(CostReportPrinter printer);
    // "Print Cost Report": the cost report of the project named in the project list.
    void print_cost_report();

    // Whether the figures and rows shown belong to a project, and its name.
    bool has_project() const { return hasProject_; }
    QString project_name() const { return projectName_; }

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cmb_proj_name = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txt_pd = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txt_cost_pd = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* txt_amt = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* txt_cost_eff = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* cmd_prntcost = nullptr;
    QFrame* Line1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label8 = nullptr;
    QComboBox* txt_costitem = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* txt_qty = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* txt_utrt = nullptr;
    QPushButton* savematl = nullptr;
    QPushButton* Command2 = nullptr;
    QTreeWidget* lvw_cost = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void build_effort_part(QGroupBox* frame, QVBoxLayout* layout);
    void build_cost_line_part(QGroupBox* frame, QVBoxLayout* layout);
    void load();
    bool connection_ready();
    void refresh_project_list();
    void fill_project_list();
    void fill_item_list();

    CostFigures figures_shown() const;
    void show_figures(const CostFigures& figures);
    CostRows rows_shown() const;
    void show_rows(const CostRows& rows);
    void show_lines(const CostLines& lines);

    ConClass con_;
    CostingStore costing_{con_};
    CostItemStore items_{con_};
    bool hasProject_ = false;
    QString projectName_;
    CostReportPrinter printer_;
};

} // namespace quorva
