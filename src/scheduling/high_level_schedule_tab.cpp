/*
 * Builds the high-level schedule tab's widgets and layouts and exposes them as public members for
 * the owning window to fill and wire. The tab's own logic is small. fill_phase_list and
 * clear_phase_list write the phase list and total, and analysts and programmers read the resource
 * boxes as numbers. The tab filters focus events on the two resource boxes and the start date and
 * emits resources_left when the focus truly leaves one of them. Double-clicking a phase copies it
 * into the effort edit.
 */
#include "scheduling/high_level_schedule_tab.h"

#include "common/box_behaviour.h"
#include "common/clock.h"
#include "common/controls.h"
#include "common/dates.h"
#include "common/numbers.h"
#include "scheduling/schedule_figures.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quorva {

namespace {

// These indexes must match the order of the header list given to lvw_sched below: column 1 is
// Phase and column 2 is Effort in PD.
constexpr int kPhaseColumn = 1;
constexpr int kEffortColumn = 2;

// The buddy ties the label to its widget, and the object name lets the label be found by name like
// the other widgets.
QLabel* caption(const QString& objectName, const QString& text, QWidget* buddy, QWidget* parent) {
    QLabel* label = make_label(text, buddy, parent);
    label->setObjectName(objectName);
    return label;
}

// A box whose whole text is selected when it receives the focus.
QLineEdit* entry_box(const QString& objectName, QWidget* parent) {
    QLineEdit* box = make_box(objectName, 0, parent);
    select_all_on_focus(box);
    return box;
}

} // namespace

HighLevelScheduleTab::HighLevelScheduleTab(QWidget* parent) : QWidget(parent) {
    // Select Project.
    Frame2 = new QGroupBox(QStringLiteral("Select Project"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    cmb_proj_name = make_combo(QStringLiteral("cmb_proj_name"), false, Frame2);
    cmb_proj_name->setMinimumContentsLength(30);
    Label1 =
        caption(QStringLiteral("Label1"), QStringLiteral("Project Name"), cmb_proj_name, Frame2);
    txt_pd = make_box(QStringLiteral("txt_pd"), 0, Frame2);
    // Disabled, so the estimated effort is shown but cannot be edited here.
    txt_pd->setEnabled(false);
    Label2 = caption(QStringLiteral("Label2"), QStringLiteral("Estimated Effort in Person Days"),
                     txt_pd, Frame2);
    auto* project = new QGridLayout(Frame2);
    project->addWidget(Label1, 0, 0);
    project->addWidget(cmb_proj_name, 0, 1);
    project->addWidget(Label2, 1, 0);
    project->addWidget(txt_pd, 1, 1);

    // Project Resources.
    Frame3 = new QGroupBox(QStringLiteral("Project Resources"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    txt_analysts = entry_box(QStringLiteral("txt_analysts"), Frame3);
    txt_pgmrs = entry_box(QStringLiteral("txt_pgmrs"), Frame3);
    install_digit_key_filter(txt_analysts);
    install_digit_key_filter(txt_pgmrs);
    dt_prj_stdt = make_date_picker(QStringLiteral("dt_prj_stdt"), Frame3);
    // A new tab starts with today's date as the project start.
    dt_prj_stdt->setDate(today());
    Label6 = caption(QStringLiteral("Label6"), QStringLiteral("Analysts"), txt_analysts, Frame3);
    Label7 = caption(QStringLiteral("Label7"), QStringLiteral("Programmers"), txt_pgmrs, Frame3);
    Label3 = caption(QStringLiteral("Label3"), QStringLiteral("Project Start Date"), dt_prj_stdt,
                     Frame3);
    auto* resources = new QGridLayout(Frame3);
    resources->addWidget(Label6, 0, 0);
    resources->addWidget(txt_analysts, 0, 1);
    resources->addWidget(Label7, 1, 0);
    resources->addWidget(txt_pgmrs, 1, 1);
    resources->addWidget(Label3, 2, 0);
    resources->addWidget(dt_prj_stdt, 2, 1);
    // Only these three widgets get the filter, so eventFilter's focus check concerns just them.
    for (QWidget* left : {static_cast<QWidget*>(txt_analysts), static_cast<QWidget*>(txt_pgmrs),
                          static_cast<QWidget*>(dt_prj_stdt)})
        left->installEventFilter(this);

    // Schedule: the effort edit, the total, the phase list and the buttons.
    Frame4 = new QGroupBox(QStringLiteral("Schedule"), this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    txt_phase = make_box(QStringLiteral("txt_phase"), 0, Frame4);
    txt_ph_pd = entry_box(QStringLiteral("txt_ph_pd"), Frame4);
    install_decimal_key_filter(txt_ph_pd);
    Label4 = caption(QStringLiteral("Label4"), QStringLiteral("Software DevelopmentPhase"),
                     txt_phase, Frame4);
    Label5 = caption(QStringLiteral("Label5"), QStringLiteral("Effort in Person Days"), txt_ph_pd,
                     Frame4);
    cmd_sch_edt = make_add_button(QStringLiteral("cmd_sch_edt"), QStringLiteral("Save"), Frame4);
    txt_tot_sch_pd = make_box(QStringLiteral("txt_tot_sch_pd"), 0, Frame4);
    // The total is written only by fill_phase_list and cleared by clear_phase_list.
    txt_tot_sch_pd->setReadOnly(true);
    Label8 = caption(QStringLiteral("Label8"), QStringLiteral("Total Scheduled PD "),
                     txt_tot_sch_pd, Frame4);
    cmd_resch = make_button(QStringLiteral("cmd_resch"), QStringLiteral("Re-Schedule"), Frame4);
    lvw_sched =
        make_report_list(QStringLiteral("lvw_sched"),
                         {QStringLiteral("Sl. NO"), QStringLiteral("Phase"),
                          QStringLiteral("Effort in PD"), QStringLiteral("Duration in Days"),
                          QStringLiteral("Start Date"), QStringLiteral("End Date")},
                         Frame4);
    lvw_sched->setAccessibleName(QStringLiteral("Schedule"));
    cmd_save_sch =
        make_button(QStringLiteral("cmd_save_sch"), QStringLiteral("Save Schedule"), Frame4);

    // Row 0 holds captions over their boxes in row 1. The Save and Re-Schedule buttons sit in row
    // 1 without captions, and the stretches give the phase box three parts to one each for the
    // effort and total.
    auto* edit = new QGridLayout;
    edit->addWidget(Label4, 0, 0);
    edit->addWidget(Label5, 0, 1);
    edit->addWidget(Label8, 0, 3);
    edit->addWidget(txt_phase, 1, 0);
    edit->addWidget(txt_ph_pd, 1, 1);
    edit->addWidget(cmd_sch_edt, 1, 2);
    edit->addWidget(txt_tot_sch_pd, 1, 3);
    edit->addWidget(cmd_resch, 1, 4);
    edit->setColumnStretch(0, 3);
    edit->setColumnStretch(1, 1);
    edit->setColumnStretch(3, 1);
    // The stretches on both sides centre Save Schedule under the list.
    auto* save = new QHBoxLayout;
    save->addStretch();
    save->addWidget(cmd_save_sch);
    save->addStretch();
    auto* schedule = new QVBoxLayout(Frame4);
    schedule->addLayout(edit);
    schedule->addWidget(lvw_sched, 1);
    schedule->addLayout(save);

    auto* top = new QHBoxLayout;
    // The project group gets three parts of the width to two for the resources group, and the
    // schedule group takes all remaining height.
    top->addWidget(Frame2, 3);
    top->addWidget(Frame3, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Frame4, 1);

    // A double-click triggers choose_phase, which reads the selection, not the item the signal
    // passes.
    connect(lvw_sched, &QTreeWidget::itemDoubleClicked, this, &HighLevelScheduleTab::choose_phase);
}

bool HighLevelScheduleTab::eventFilter(QObject* watched, QEvent* event) {
    // The calendar of the start date dropping down takes the focus for a moment; that is not
    // leaving the box.
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        emit resources_left();
    return QWidget::eventFilter(watched, event);
}

void HighLevelScheduleTab::fill_phase_list(const PhasePlan& plan) {
    const QString format = short_date_format();
    const auto date_text = [&format](const QDate& date) {
        return date.isValid() ? date.toString(format) : QString();
    };
    // Clearing first keeps a refill from doubling the rows. The items are then added in a single
    // call.
    lvw_sched->clear();
    QList<QTreeWidgetItem*> items;
    for (int k = 0; k < kPhaseCount; ++k) {
        const PhaseRow& row = plan.phases[k];
        items.append(new QTreeWidgetItem(
            QStringList{QString::number(k + 1), kPhaseNames[k], format_figure(row.effort),
                        format_figure(row.duration), date_text(row.start), date_text(row.end)}));
    }
    lvw_sched->addTopLevelItems(items);
    // Columns are resized after the rows are in, so they fit the new text.
    lvw_sched->header()->resizeSections(QHeaderView::ResizeToContents);
    txt_tot_sch_pd->setText(total_scheduled_pd(plan.inputs.efforts));
}

void HighLevelScheduleTab::clear_phase_list() {
    lvw_sched->clear();
    txt_tot_sch_pd->clear();
}

double HighLevelScheduleTab::analysts() const {
    // read_number turns an empty box into 0.
    return read_number(txt_analysts->text());
}

double HighLevelScheduleTab::programmers() const {
    return read_number(txt_pgmrs->text());
}

void HighLevelScheduleTab::choose_phase() {
    const QList<QTreeWidgetItem*> selected = lvw_sched->selectedItems();
    // With nothing selected, the edit boxes keep their text.
    if (selected.isEmpty())
        return;
    txt_phase->setText(selected.first()->text(kPhaseColumn));
    txt_ph_pd->setText(selected.first()->text(kEffortColumn));
}

} // namespace quorva
