#pragma once

#include "scheduling/detailed_plan.h"

#include <QList>
#include <QString>
#include <QWidget>

class QComboBox;
class QPushButton;
class QTreeView;

namespace quorva {

class FolderChooser;

// The export controls of the "Detailed Schedule" tab. "Export Schedule" (`cmd_exp_sch`) opens the
// choice of a place: the drive list (`Drive1`) and folder tree (`Dir1`) of the shared chooser,
// with a second "Export Schedule" (`cmd_exp_go`) that writes the plan into the folder chosen.
//
// A drive that cannot be read is refused as it is chosen ("Wrong Drive Selected") and disables
// `cmd_exp_go` until a readable drive is chosen. The export writes "<project>.xlsx" from the
// template in the application folder, tells the user the path and closes the choice; a refusal or
// a failure says why and leaves the choice open, an earlier file of that name as it was.
class ScheduleExportControls : public QWidget {
    Q_OBJECT
public:
    explicit ScheduleExportControls(QWidget* parent = nullptr);

    // Shows the drive list, the folder tree and `cmd_exp_go`, and hides `cmd_exp_sch`.
    void open_choice();
    // Back to `cmd_exp_sch` alone.
    void close_choice();

    // The folder chosen in the tree, as the tree gives it (blanks at its end are part of it).
    QString folder() const;

    // Writes the plan into the folder chosen as the project's file ("<name>.xlsx", the name
    // without the blanks around it) and tells the user the path, or why nothing was written.
    // True when the file was written.
    bool export_plan(const QList<DetailedRow>& plan, const QString& project_name);

    QPushButton* cmd_exp_sch = nullptr;
    FolderChooser* chooser = nullptr;
    QComboBox* Drive1 = nullptr; // the chooser's
    QTreeView* Dir1 = nullptr;   // the chooser's
    QPushButton* cmd_exp_go = nullptr;

signals:
    // `cmd_exp_go` was pressed: the owner hands over the plan and the project's name.
    void export_requested();
};

} // namespace quorva
