#pragma once

#include "scheduling/phase_plan.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace quorva {

// The first tab of the scheduling window, "&High Level Schedule": the project, its resources and
// start date, the phase list with its effort edit, and the buttons that re-schedule and save. It
// shows what the window computed and tells the window when the user leaves a resource box or the
// start date; it keeps no plan of its own.
class HighLevelScheduleTab : public QWidget {
    Q_OBJECT
public:
    explicit HighLevelScheduleTab(QWidget* parent = nullptr);

    // Fills the phase list with the plan's eight phases: number, name, effort, duration, start and
    // end (a date that could not be placed shows as an empty cell).
    void fill_phase_list(const PhasePlan& plan);
    // Empties the phase list and the total.
    void clear_phase_list();
    // The number typed in a resource box (an empty box reads as 0).
    double analysts() const;
    double programmers() const;

    QGroupBox* Frame2 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cmb_proj_name = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txt_pd = nullptr;

    QGroupBox* Frame3 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* txt_analysts = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* txt_pgmrs = nullptr;
    QLabel* Label3 = nullptr;
    QDateEdit* dt_prj_stdt = nullptr;

    QGroupBox* Frame4 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* txt_phase = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* txt_ph_pd = nullptr;
    QPushButton* cmd_sch_edt = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* txt_tot_sch_pd = nullptr;
    QPushButton* cmd_resch = nullptr;
    QTreeWidget* lvw_sched = nullptr;
    QPushButton* cmd_save_sch = nullptr;

signals:
    // The focus left the analysts box, the programmers box or the start date.
    void resources_left();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Copies the double-clicked phase's name and effort into the effort edit.
    void choose_phase();
};

} // namespace quorva
