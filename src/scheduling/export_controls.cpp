#include "scheduling/export_controls.h"

#include "common/controls.h"
#include "common/folder_chooser.h"
#include "common/messages.h"
#include "scheduling/export_plan_rows.h"
#include "scheduling/export_schedule.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeView>

namespace quorva {

namespace {

const QString kExportCaption = QStringLiteral("Export Schedule");
const QString kInvalidDrive = QStringLiteral("Invalid Drive Selected");

} // namespace

ScheduleExportControls::ScheduleExportControls(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ScheduleExportControls"));
    cmd_exp_sch = make_button(QStringLiteral("cmd_exp_sch"), kExportCaption, this);
    cmd_exp_sch->setAccessibleDescription(QStringLiteral("Choose where to export the schedule"));
    chooser = new FolderChooser(false, {}, this);
    Drive1 = chooser->Drive1;
    Dir1 = chooser->Dir1;
    cmd_exp_go = make_button(QStringLiteral("cmd_exp_go"), kExportCaption, this);
    cmd_exp_go->setAccessibleDescription(
        QStringLiteral("Export the schedule to the folder chosen"));

    // The first button where the choice opens; the chooser with the second button beside it.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cmd_exp_sch, 0, Qt::AlignTop);
    chooser->setMinimumWidth(chooser->fontMetrics().averageCharWidth() * 50);
    layout->addWidget(chooser);
    layout->addWidget(cmd_exp_go, 0, Qt::AlignBottom);
    layout->addStretch(1);
    setTabOrder(cmd_exp_sch, Dir1);
    setTabOrder(Drive1, cmd_exp_go);

    chooser->hide();
    cmd_exp_go->hide();

    connect(cmd_exp_sch, &QPushButton::clicked, this, &ScheduleExportControls::open_choice);
    connect(cmd_exp_go, &QPushButton::clicked, this, &ScheduleExportControls::export_requested);
    // A refused drive leaves the first drive chosen and nothing to export to until another
    // drive is chosen.
    connect(chooser, &FolderChooser::drive_refused, this,
            [this] { cmd_exp_go->setEnabled(false); });
    connect(chooser, &FolderChooser::drive_changed, this, [this] { cmd_exp_go->setEnabled(true); });
}

void ScheduleExportControls::open_choice() {
    chooser->show();
    cmd_exp_go->show();
    cmd_exp_sch->hide();
    Dir1->setFocus(Qt::OtherFocusReason);
}

void ScheduleExportControls::close_choice() {
    chooser->hide();
    cmd_exp_go->hide();
    cmd_exp_sch->show();
    cmd_exp_sch->setFocus(Qt::OtherFocusReason);
}

QString ScheduleExportControls::folder() const {
    return chooser->folder();
}

bool ScheduleExportControls::export_plan(const QList<DetailedRow>& plan,
                                         const QString& project_name) {
    Messages& messages = Messages::current();
    const QString target = folder();
    // The drive may have gone since it was chosen.
    if (!chooser->volume_readable_for(target)) {
        messages.information(kAppTitle, kInvalidDrive);
        return false;
    }
    const ExportResult result =
        export_schedule(export_template_path(), export_rows(plan), target, project_name);
    if (!result) {
        // No project, or a name that cannot name a file: nothing the user chose can be written,
        // said as a refusal. Anything else failed on the way, said as a warning with its reason.
        if (result.failure == ExportFailure::NoProject ||
            result.failure == ExportFailure::InvalidName)
            messages.information(kAppTitle, result.error);
        else
            messages.warning(kAppTitle,
                             QStringLiteral("The schedule was not exported.\n\n") + result.error);
        return false;
    }
    messages.information(kAppTitle, kExportCreatedAt + result.path);
    close_choice();
    return true;
}

} // namespace quorva
