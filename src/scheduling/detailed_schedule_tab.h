#pragma once

#include "scheduling/detailed_plan.h"

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace quorva {

// The second tab of the scheduling window, "Detailed Schedule": the chosen project's name and the
// 54 activities of its detailed plan. The window builds the plan and keeps it; this tab only
// shows it. The row below the list holds the controls that export the plan.
class DetailedScheduleTab : public QWidget {
    Q_OBJECT
public:
    explicit DetailedScheduleTab(QWidget* parent = nullptr);

    // Fills the list with the activities: number, activity, duration, start, end, predecessor and
    // resources (a date that could not be placed shows as an empty cell).
    void fill_detailed_list(const QList<DetailedRow>& rows);

    QLabel* Label9 = nullptr;
    QLineEdit* txt_prjname = nullptr;
    QTreeWidget* lvw_det_sch = nullptr;
    // The row below the list, for the export controls.
    QHBoxLayout* export_row = nullptr;
};

} // namespace quorva
