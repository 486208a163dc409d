/*
 * Lays out the detailed schedule tab: a disabled box with the project name above the activity
 * list, and the export controls beneath. fill_detailed_list keeps its own copy of the rows it
 * shows. When the export controls signal a request, export_shown_plan hands them that copy and the
 * name in the box. A file therefore holds exactly what the list last showed, named after the box.
 */
#include "scheduling/detailed_schedule_tab.h"

#include "common/controls.h"
#include "common/dates.h"
#include "scheduling/export_controls.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quorva {

DetailedScheduleTab::DetailedScheduleTab(QWidget* parent) : QWidget(parent) {
    txt_prjname = make_box(QStringLiteral("txt_prjname"), 0, this);
    // Disabled so the name can only be shown here, never typed into.
    txt_prjname->setEnabled(false);
    Label9 = make_label(QStringLiteral("Name of Project"), txt_prjname, this);
    Label9->setObjectName(QStringLiteral("Label9"));
    lvw_det_sch = make_report_list(QStringLiteral("lvw_det_sch"),
                                   {QStringLiteral("Sl. NO"), QStringLiteral("Activity"),
                                    QStringLiteral("Duration"), QStringLiteral("Start Date"),
                                    QStringLiteral("End Date"), QStringLiteral("Predecessor"),
                                    QStringLiteral("Resources")},
                                   this);
    lvw_det_sch->setAccessibleName(QStringLiteral("Detailed Schedule"));

    auto* project = new QHBoxLayout;
    project->addWidget(Label9);
    project->addWidget(txt_prjname, 1);
    project->addStretch(1);
    export_row = new QHBoxLayout;
    export_controls = new ScheduleExportControls(this);
    export_row->addWidget(export_controls);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(project);
    layout->addWidget(lvw_det_sch, 1);
    layout->addLayout(export_row);
    // Tab moves from the list to the first export button; the order among the other export
    // controls is set inside them.
    setTabOrder(lvw_det_sch, export_controls->cmd_exp_sch);

    connect(export_controls, &ScheduleExportControls::export_requested, this,
            &DetailedScheduleTab::export_shown_plan);
}

void DetailedScheduleTab::export_shown_plan() {
    // The box is read when the export is requested, so the file takes the name shown at that
    // moment.
    export_controls->export_plan(shown_, txt_prjname->text());
}

void DetailedScheduleTab::fill_detailed_list(const QList<DetailedRow>& rows) {
    // Stored before the list is rebuilt, so shown_plan and the export match these rows.
    shown_ = rows;
    const QString format = short_date_format();
    const auto date_text = [&format](const QDate& date) {
        return date.isValid() ? date.toString(format) : QString();
    };
    // The new items are built first and then added in one call once the old ones are cleared;
    // numbering starts at 1.
    lvw_det_sch->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    int number = 0;
    for (const DetailedRow& row : rows)
        items.append(new QTreeWidgetItem(QStringList{
            QString::number(++number), row.activity, duration_text(row), date_text(row.start),
            date_text(row.end), predecessor_text(row), row.resources}));
    lvw_det_sch->addTopLevelItems(items);
    // The columns are refitted on each fill, because longer activity names or dates may need wider
    // columns.
    lvw_det_sch->header()->resizeSections(QHeaderView::ResizeToContents);
}

} // namespace quorva
