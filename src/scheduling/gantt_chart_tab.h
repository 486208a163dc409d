#pragma once

#include "scheduling/gantt_geometry.h"

#include <QString>
#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace quorva {

class GanttChartView;

// The third tab of the scheduling window, "Gantt Chart": the plan the window computed last as a
// chart of bars over the calendar, with its zoom and the buttons that print it and export it as
// PDF. The window gives it the plan at each tab change; the tab keeps that plan only to draw it
// again at another zoom.
class GanttChartTab : public QWidget {
    Q_OBJECT
public:
    explicit GanttChartTab(QWidget* parent = nullptr);

    // Charts a project's plan at the zoom chosen.
    void show_plan(GanttInput input, const QString& project);
    // No project: an empty chart and a hint.
    void show_no_project();

    GanttZoom zoom() const;
    void set_zoom(GanttZoom zoom);
    // Whether a chart with dates is shown (and so can be printed).
    bool has_chart() const;
    QString project() const { return project_; }
    const GanttGeometry& geometry() const;

    QLabel* Label_gantt_zoom = nullptr;
    QComboBox* cbo_gantt_zoom = nullptr;
    QPushButton* cmd_gantt_print = nullptr;
    QPushButton* cmd_gantt_pdf = nullptr;
    QLabel* lbl_gantt_hint = nullptr;
    GanttChartView* gantt_chart = nullptr;

    static const QString kNoProjectHint;
    static const QString kNoDatesHint;

private:
    void redraw();
    void step_zoom(int step);
    void describe();

    std::optional<GanttInput> input_;
    QString project_;
};

} // namespace quorva
