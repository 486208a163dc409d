/*
 * Builds the Gantt Chart tab: a bar holding the zoom list, a hint and the print and PDF buttons,
 * above a GanttChartView. The tab keeps the last plan given to show_plan and recomputes its
 * geometry on every redraw. A redraw happens on a zoom list change, on show_plan and on
 * show_no_project. Zoom steps asked for by the view only move the list's index, and that index
 * change drives the redraw. Each redraw then sets the hint, the buttons' state and the accessible
 * description from whether the chart has dates.
 */
#include "scheduling/gantt_chart_tab.h"

#include "common/controls.h"
#include "common/dates.h"
#include "scheduling/gantt_chart_view.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace quorva {

const QString GanttChartTab::kNoProjectHint =
    QStringLiteral("No project is scheduled: choose one on the High Level Schedule tab.");
const QString GanttChartTab::kNoDatesHint =
    QStringLiteral("The plan has no dates to chart: check the start date and the efforts.");

namespace {

// The zoom list, closest first.
const QList<std::pair<GanttZoom, QString>> kZooms = {{GanttZoom::Days, QStringLiteral("Days")},
                                                     {GanttZoom::Weeks, QStringLiteral("Weeks")},
                                                     {GanttZoom::Months, QStringLiteral("Months")}};

} // namespace

GanttChartTab::GanttChartTab(QWidget* parent) : QWidget(parent) {
    cbo_gantt_zoom = make_combo(QStringLiteral("cbo_gantt_zoom"), false, this);
    // Items are added in kZooms order, so a combo index is an index into kZooms. zoom(), set_zoom
    // and step_zoom all rely on this.
    for (const auto& [zoom, name] : kZooms)
        cbo_gantt_zoom->addItem(name);
    Label_gantt_zoom = make_label(QStringLiteral("&Zoom:"), cbo_gantt_zoom, this);
    Label_gantt_zoom->setObjectName(QStringLiteral("Label_gantt_zoom"));
    cmd_gantt_print =
        make_button(QStringLiteral("cmd_gantt_print"), QStringLiteral("P&rint..."), this);
    cmd_gantt_print->setToolTip(QStringLiteral("Shows the chart's pages, ready to print"));
    cmd_gantt_pdf =
        make_button(QStringLiteral("cmd_gantt_pdf"), QStringLiteral("&Export PDF..."), this);
    cmd_gantt_pdf->setToolTip(QStringLiteral("Writes the chart's pages to a PDF file"));
    lbl_gantt_hint = make_label(kNoProjectHint, nullptr, this);
    lbl_gantt_hint->setObjectName(QStringLiteral("lbl_gantt_hint"));
    gantt_chart = new GanttChartView(this);
    gantt_chart->setAccessibleName(QStringLiteral("Gantt Chart"));

    auto* bar = new QHBoxLayout;
    bar->addWidget(Label_gantt_zoom);
    bar->addWidget(cbo_gantt_zoom);
    bar->addWidget(lbl_gantt_hint);
    bar->addStretch(1);
    bar->addWidget(cmd_gantt_print);
    bar->addWidget(cmd_gantt_pdf);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(gantt_chart, 1);
    setTabOrder(cbo_gantt_zoom, cmd_gantt_print);
    setTabOrder(cmd_gantt_print, cmd_gantt_pdf);
    setTabOrder(cmd_gantt_pdf, gantt_chart);

    // The zoom is set before the signal is connected, so this initial change draws nothing.
    // show_no_project then draws once.
    set_zoom(GanttZoom::Weeks);
    connect(cbo_gantt_zoom, &QComboBox::currentIndexChanged, this, &GanttChartTab::redraw);
    connect(gantt_chart, &GanttChartView::zoom_step_requested, this, &GanttChartTab::step_zoom);
    show_no_project();
}

GanttZoom GanttChartTab::zoom() const {
    // The clamp maps an index of -1 (no current item) to the first entry, Days, instead of reading
    // outside the list.
    const int index = std::clamp(cbo_gantt_zoom->currentIndex(), 0, int(kZooms.size()) - 1);
    return kZooms[index].first;
}

// A zoom not in the list leaves the index as it was. Choosing the index already current emits no
// change, so no redraw follows.
void GanttChartTab::set_zoom(GanttZoom zoom) {
    for (int i = 0; i < kZooms.size(); ++i)
        if (kZooms[i].first == zoom)
            cbo_gantt_zoom->setCurrentIndex(i);
}

bool GanttChartTab::has_chart() const {
    return input_.has_value() && gantt_chart->geometry().has_dates();
}

const GanttGeometry& GanttChartTab::geometry() const {
    return gantt_chart->geometry();
}

void GanttChartTab::show_plan(GanttInput input, const QString& project) {
    input_ = std::move(input);
    project_ = project;
    redraw();
}

void GanttChartTab::show_no_project() {
    input_.reset();
    project_.clear();
    redraw();
}

void GanttChartTab::step_zoom(int step) {
    // Closer zooms come first in the list.
    const int index = std::clamp(cbo_gantt_zoom->currentIndex() - step, 0, int(kZooms.size()) - 1);
    cbo_gantt_zoom->setCurrentIndex(index);
}

void GanttChartTab::redraw() {
    // The geometry is computed again from the stored input at the current zoom on each call;
    // nothing is cached.
    if (input_)
        gantt_chart->show_chart(compute_gantt_geometry(*input_, zoom()));
    else
        gantt_chart->clear_chart();
    const bool chart = has_chart();
    // The hint is empty with a chart, kNoDatesHint when a plan gives no dates, and kNoProjectHint
    // when no plan is held.
    lbl_gantt_hint->setText(chart ? QString() : input_ ? kNoDatesHint : kNoProjectHint);
    lbl_gantt_hint->setVisible(!chart);
    cmd_gantt_print->setEnabled(chart);
    cmd_gantt_pdf->setEnabled(chart);
    describe();
}

// What a screen reader says of the chart: whose plan it shows and over which dates, and where the
// same plan stands as a table.
void GanttChartTab::describe() {
    const QString table =
        QStringLiteral("The same plan as a table is on the Detailed Schedule tab.");
    // Without a chart, the description is the hint just set followed by the pointer to the table.
    if (!has_chart()) {
        gantt_chart->setAccessibleDescription(lbl_gantt_hint->text() + u' ' + table);
        return;
    }
    const GanttGeometry& g = geometry();
    QDate first;
    QDate last;
    // Only rows with a mark set the span. max(start, end) makes a row whose end precedes its start
    // still reach its start date.
    for (const GanttRow& row : g.rows) {
        if (row.mark == GanttMark::None)
            continue;
        if (!first.isValid() || row.start < first)
            first = row.start;
        const QDate end = std::max(row.start, row.end);
        if (!last.isValid() || end > last)
            last = end;
    }
    // Every row beyond the first kPhaseCount is counted as an activity.
    const qsizetype activities = g.rows.size() - kPhaseCount;
    gantt_chart->setAccessibleDescription(
        QStringLiteral("Gantt chart of %1: %2 phases and %3 activities from %4 to %5. %6")
            .arg(project_)
            .arg(kPhaseCount)
            .arg(activities)
            .arg(format_short_date(first), format_short_date(last), table));
}

} // namespace quorva
