#pragma once

#include "scheduling/detailed_plan.h"

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace quorva {

class ScheduleExportControls;

// The second tab of the scheduling window, "Detailed Schedule": the chosen project's name and the
// 54 activities of its detailed plan. The window builds the plan and keeps it; this tab shows it
// and exports what it shows (the plan of the last tab change) with the controls below the list,
// into a file named after the project shown.
class DetailedScheduleTab : public QWidget {
    Q_OBJECT
public:
    explicit DetailedScheduleTab(QWidget* parent = nullptr);

    // Fills the list with the activities: number, activity, duration, start, end, predecessor and
    // resources (a date that could not be placed shows as an empty cell).
    void fill_detailed_list(const QList<DetailedRow>& rows);
    // The plan the list shows, as the export writes it.
    const QList<DetailedRow>& shown_plan() const { return shown_; }
    // `cmd_exp_go`: the plan shown, into the folder chosen, named after txt_prjname.
    void export_shown_plan();

    QLabel* Label9 = nullptr;
    QLineEdit* txt_prjname = nullptr;
    QTreeWidget* lvw_det_sch = nullptr;
    // The row below the list, holding the export controls.
    QHBoxLayout* export_row = nullptr;
    ScheduleExportControls* export_controls = nullptr;

private:
    QList<DetailedRow> shown_;
};

} // namespace quorva
