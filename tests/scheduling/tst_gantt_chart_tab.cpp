// The "Gantt Chart" tab of the Schedule a Project window, driven as a user does: the tab chosen
// with the mouse, the zoom chosen in its list, with Ctrl+wheel and Ctrl+plus; the chart hovered,
// scrolled, printed through its preview and exported as PDF; the first tab's changes followed at
// the next tab change.
#include "common/dates.h"
#include "reports/report_preview.h"
#include "reports/report_previews.h"
#include "scheduling/gantt_chart_tab.h"
#include "scheduling/gantt_chart_view.h"
#include "scheduling/gantt_drawing.h"
#include "scheduling/phase_plan.h"
#include "scheduling/schedule.h"
#include "support/gui_driver.h"
#include "support/pdf_text.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <QWheelEvent>
#include <memory>

using namespace quorva;

namespace {

// The driver looks up widgets by these names: the tab widget of the Schedule window, the zoom list
// and the two buttons of the Gantt tab.
const QString kTabs = QStringLiteral("Schedule");
const QString kZoom = QStringLiteral("cbo_gantt_zoom");
const QString kPrint = QStringLiteral("cmd_gantt_print");
const QString kExport = QStringLiteral("cmd_gantt_pdf");
// add_worked_example saves this organisation name; printShowsThePreview then looks for it on the
// preview's first page, and exportPdf looks for it in the exported PDF's text.
const QString kOrganisation = QStringLiteral("Acme Software Ltd");

// The window with the chart, and the rows it stands on.
class GanttDriver : public GuiDriver {
public:
    // Only a reference to the fixture's folder is kept, so the fixture must outlive the driver;
    // cleanup resets the driver before the fixture for this reason.
    explicit GanttDriver(GuiFixture& fixture) : folder(fixture.folder) {}

    TestAppFolder& folder;
    // Declared before window, so it is destroyed after it: the window, built with a reference to
    // the previews that host owns, goes first.
    std::unique_ptr<QWidget> host; // owns the program's previews, as the main window does
    std::unique_ptr<Schedule> window;

    // A project of 100 person days planned with 2 analysts and 4 programmers from Monday
    // 2 January 2006, and the organisation's name.
    void add_worked_example(float kickoff_effort = 3) {
        // The project row comes first; the schedule row below refers to it by the same id "P1".
        folder.exec(QStringLiteral("insert into project (fqm_xv_project_id, fqm_xv_project_name, "
                                   "fqm_et_est_tech, fqm_xv_est_effort) values (?, ?, ?, ?)"),
                    {QStringLiteral("P1"), QStringLiteral("Library"),
                     QStringLiteral("Function Points"), 100});
        // The default split of the 100 person days, with only the kick-off replaced;
        // hintWithoutAChart passes 1e9 so that no phase can be given dates.
        PhaseEfforts efforts = default_efforts(100);
        efforts[kKickOff] = kickoff_effort;
        // The values follow the placeholders' order: the id, one effort per phase in
        // kEffortColumns order (each widened to double), then 2 analysts, 4 programmers and the
        // start date.
        QVariantList values{QStringLiteral("P1")};
        for (const float effort : efforts)
            values << double(effort);
        values << 2 << 4 << to_db_date(QDate(2006, 1, 2));
        const QStringList columns(kEffortColumns.begin(), kEffortColumns.end());
        // %1 names the effort columns and %2 adds one ", ?" per phase after the leading "?"; with
        // the 8 phases this chart shows, that is 1 + 8 + 3 = 12 placeholders for 12 values.
        folder.exec(QStringLiteral("insert into schedule (fqm_xv_project_id, %1, fqm_xv_anals, "
                                   "fqm_xv_pgmrs, fqm_xv_prj_stdt) values (?%2, ?, ?, ?)")
                        .arg(columns.join(u','), QStringLiteral(", ?").repeated(kPhaseCount)),
                    values);
        // The organisation's row, read when the chart is printed; printShowsThePreview drops this
        // table to make that reading fail.
        folder.exec(QStringLiteral("insert into Tqmxv_CompanyDetails (fqm_xv_companyname) "
                                   "values (?)"),
                    {kOrganisation});
    }

    // Opens the window; with `registry` its previews are the program's, owned by a host.
    void open(bool registry = false) {
        // With registry the previews get host as their parent, and the window is handed that
        // registry; otherwise the window is built with no registry and owns its own preview.
        if (registry) {
            host = std::make_unique<QWidget>();
            previews = new ReportPreviews(host.get());
            window = std::make_unique<Schedule>(*previews);
        } else {
            window = std::make_unique<Schedule>();
        }
        // Shown active before set_root, so the driver's later lookups search this window's
        // widgets.
        window->resize(1100, 800);
        show_active(window.get());
        set_root(window.get());
    }

    GanttChartTab* tab() const { return window->gantt; }
    // Looked up by name on each call rather than kept, so the chart found is always the one
    // currently in the window.
    GanttChartView* chart() const { return find<GanttChartView>(QStringLiteral("gantt_chart")); }
    const GanttGeometry& geometry() const { return chart()->geometry(); }

    // The place in the chart's viewport of a point of the body (with nothing scrolled).
    QPoint body_point(const QPointF& point) const {
        const double s = chart()->scale();
        return QPoint(int((kGanttLabelWidth + point.x()) * s),
                      int((kGanttHeaderHeight + point.y()) * s));
    }

    // Turns the wheel over the chart, Ctrl held or not.
    void wheel(int notches, bool ctrl) const {
        // The wheel is turned over the middle of the viewport, where the chart's body lies.
        QWidget* viewport = chart()->viewport();
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        // The vertical angle delta is 120 per notch, Qt's unit for one standard wheel step; a
        // negative count is a turn towards the user. The Ctrl modifier decides between zooming and
        // scrolling.
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, ctrl ? Qt::ControlModifier : Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // Sent synchronously, so the zoom or the scroll bars can be checked on the next line
        // without running the event loop.
        QApplication::sendEvent(viewport, &event);
    }

    // What the chart's viewport shows.
    QImage picture() const { return chart()->viewport()->grab().toImage(); }

    // Set only by open(true); it stays null when the window uses its own preview.
    ReportPreviews* previews = nullptr;
};

// The open preview of the chart among the top-level windows, if any.
ReportPreview* chart_preview() {
    // Of the visible top-level windows, the first ReportPreview carrying the Gantt report's name
    // is returned; null means that printing opened no preview.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<ReportPreview*>(widget);
            preview && preview->isVisible() && preview->report_name() == kGanttChartReport)
            return preview;
    return nullptr;
}

} // namespace

class TestGanttChartTab : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void quotedTextsAndSettings();
    void chartsThePlanAtTheTabChange();
    void hintWithoutAChart_data();
    void hintWithoutAChart();
    void followsTheFirstTabAtTheNextTabChange();
    void zoomByListWheelAndKeys();
    void tooltipOfWhatIsHovered_data();
    void tooltipOfWhatIsHovered();
    void labelsAndAxisStayInViewWhileScrolling();
    void printShowsThePreview_data();
    void printShowsThePreview();
    void exportPdf_data();
    void exportPdf();

private:
    std::unique_ptr<GuiFixture> fixture_;
    std::unique_ptr<GanttDriver> d_;
};

// Each test starts with a new fixture (folder, scripted messages and files) and a driver bound to
// it.
void TestGanttChartTab::init() {
    fixture_ = std::make_unique<GuiFixture>();
    d_ = std::make_unique<GanttDriver>(*fixture_);
}

// The driver goes first because it holds a reference into the fixture.
void TestGanttChartTab::cleanup() {
    d_.reset();
    fixture_.reset();
}

void TestGanttChartTab::quotedTextsAndSettings() {
    GanttDriver& d = *d_;
    d.add_worked_example();
    d.open();
    QTabWidget* tabs = d.tabs(kTabs);
    // Three tabs, and the Gantt tab's index is the one the window publishes as kGanttTab.
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(Schedule::kGanttTab), QStringLiteral("Gantt Chart"));
    const auto* zoomLabel = d.find<QLabel>(QStringLiteral("Label_gantt_zoom"));
    QCOMPARE(zoomLabel->text(), QStringLiteral("&Zoom:"));
    // The buddy makes the "&Zoom:" mnemonic move the focus to the zoom list.
    QCOMPARE(zoomLabel->buddy(), d.combo(kZoom));
    QCOMPARE(d.entries(kZoom), (QStringList{"Days", "Weeks", "Months"}));
    QCOMPARE(d.combo(kZoom)->currentText(), QStringLiteral("Weeks"));
    QCOMPARE(d.button(kPrint)->text(), QStringLiteral("P&rint..."));
    QCOMPARE(d.button(kExport)->text(), QStringLiteral("&Export PDF..."));
    GanttChartView* chart = d.chart();
    QCOMPARE(chart->accessibleName(), QStringLiteral("Gantt Chart"));
    // Strong focus lets both a click and the Tab key focus the chart, which the zoom keys rely on.
    QCOMPARE(chart->focusPolicy(), Qt::StrongFocus);
    // Reached with the Tab key from the print buttons.
    d.show_tab(kTabs, Schedule::kGanttTab);
    // Starting from the export button, a single Tab must land on the chart, so the chart comes
    // right after it in the tab order.
    d.button(kExport)->setFocus(Qt::TabFocusReason);
    GuiDriver::press(Qt::Key_Tab);
    QCOMPARE(GuiDriver::focused(), chart);
}

void TestGanttChartTab::chartsThePlanAtTheTabChange() {
    GanttDriver& d = *d_;
    d.add_worked_example();
    d.open();
    d.show_tab(kTabs, Schedule::kGanttTab);
    const GanttGeometry& g = d.geometry();
    QCOMPARE(g.zoom, GanttZoom::Weeks);
    // The phases come first, then the activities: 8 + 54 = 62 rows.
    QCOMPARE(g.rows.size(), kPhaseCount + kActivityCount);
    // Every phase and activity is a bar (or a milestone) at its dates in the window's plans.
    const PhasePlan& phases = d.window->phase_plan();
    for (int k = 0; k < kPhaseCount; ++k) {
        QCOMPARE(g.rows[k].start, phases.phases[k].start);
        QCOMPARE(g.rows[k].shape.left(), g.x_of(phases.phases[k].start));
        // The right edge adds one day width to the end day's x, because the end day itself is part
        // of the bar.
        QCOMPARE(g.rows[k].shape.right(), g.x_of(phases.phases[k].end) + g.day_width);
    }
    const QList<DetailedRow>& activities = d.window->detailed_plan();
    for (int k = 0; k < kActivityCount; ++k) {
        QCOMPARE(g.rows[kPhaseCount + k].start, activities[k].start);
        QCOMPARE(g.rows[kPhaseCount + k].end, activities[k].end);
        // Every activity row is drawn as a bar or as a milestone, never left unmarked.
        QVERIFY(g.rows[kPhaseCount + k].mark != GanttMark::None);
    }
    QVERIFY(!d.tab()->lbl_gantt_hint->isVisible());
    QVERIFY(d.button(kPrint)->isEnabled() && d.button(kExport)->isEnabled());
    // The range runs from 3 January, not from the saved start of 2 January, to 8 March, the plan's
    // last end.
    QCOMPARE(d.chart()->accessibleDescription(),
             QStringLiteral("Gantt chart of Library: 8 phases and 54 activities from %1 to %2. "
                            "The same plan as a table is on the Detailed Schedule tab.")
                 .arg(format_short_date(QDate(2006, 1, 3)), format_short_date(QDate(2006, 3, 8))));
    // The fixed clock's day (15 March 2024) is outside the plan: no line for today.
    QVERIFY(!g.today_x);
}

void TestGanttChartTab::hintWithoutAChart_data() {
    QTest::addColumn<bool>("project");
    QTest::addColumn<QString>("hint");
    QTest::newRow("no project") << false << GanttChartTab::kNoProjectHint;
    // A kick-off too long to end by 31 December 9999: no phase gets dates.
    QTest::newRow("a plan without dates") << true << GanttChartTab::kNoDatesHint;
}

void TestGanttChartTab::hintWithoutAChart() {
    QFETCH(bool, project);
    QFETCH(QString, hint);
    GanttDriver& d = *d_;
    if (project)
        d.add_worked_example(1e9F);
    d.open();
    d.show_tab(kTabs, Schedule::kGanttTab);
    QLabel* shown = d.tab()->lbl_gantt_hint;
    QVERIFY(shown->isVisible());
    QCOMPARE(shown->text(), hint);
    // Without dates there is nothing to print or export, so both buttons are disabled and the hint
    // leads the accessible description.
    QVERIFY(!d.geometry().has_dates());
    QVERIFY(!d.button(kPrint)->isEnabled() && !d.button(kExport)->isEnabled());
    QVERIFY(d.chart()->accessibleDescription().startsWith(hint));
    // The missing chart is shown only through the hint, never through a message box.
    QVERIFY(fixture_->messages.shown().isEmpty());
}

void TestGanttChartTab::followsTheFirstTabAtTheNextTabChange() {
    GanttDriver& d = *d_;
    d.add_worked_example();
    d.open();
    d.show_tab(kTabs, Schedule::kGanttTab);
    // With 4 programmers construction ends on 15 February 2006.
    QCOMPARE(d.geometry().rows[kConstruction].end, QDate(2006, 2, 15));

    // On the first tab: 2 programmers instead of 4, and a holiday added by another window.
    d.show_tab(kTabs, Schedule::kHighLevelTab);
    // Tab moves the focus out of the field after typing, as a user leaves it.
    d.type(QStringLiteral("txt_pgmrs"), QStringLiteral("2"));
    GuiDriver::press(Qt::Key_Tab);
    d.folder.exec(QStringLiteral("insert into tqmxv_holidays (fqm_xv_holiday) values (?)"),
                  {QStringLiteral("2006-01-26")});
    // The chart keeps what it drew until the next tab change.
    QCOMPARE(d.geometry().rows[kConstruction].end, QDate(2006, 2, 15));
    QVERIFY(std::none_of(d.geometry().shades.begin(), d.geometry().shades.end(),
                         [](const GanttShade& s) { return s.holiday; }));

    // Only this tab change makes the chart read the first tab's inputs and the holidays again.
    d.show_tab(kTabs, Schedule::kGanttTab);
    const GanttGeometry& g = d.geometry();
    const PhasePlan& phases = d.window->phase_plan();
    QCOMPARE(phases.inputs.programmers, 2.0);
    // Construction: 35 person days by 2 programmers is 18 working days after the holiday.
    QCOMPARE(g.rows[kConstruction].start, QDate(2006, 2, 6));
    QCOMPARE(g.rows[kConstruction].end, phases.phases[kConstruction].end);
    // The duration is kept as the text shown to the user, not as a number.
    QCOMPARE(g.rows[kConstruction].duration, QStringLiteral("18"));
    const QList<DetailedRow>& activities = d.window->detailed_plan();
    QCOMPARE(g.rows.last().end, activities.last().end);
    // Row kPhaseCount + 28 is the 29th activity, a programmers' activity, whose resources now read
    // 2 programmers.
    QCOMPARE(g.rows[kPhaseCount + 28].resources, QStringLiteral("Programmers -2"));
    const auto holiday = std::find_if(g.shades.begin(), g.shades.end(),
                                      [](const GanttShade& s) { return s.holiday; });
    QVERIFY(holiday != g.shades.end());
    // The holiday is shaded as a one-day span, first and last both 26 January.
    QCOMPARE(holiday->first, QDate(2006, 1, 26));
    QCOMPARE(holiday->last, QDate(2006, 1, 26));
}

void TestGanttChartTab::zoomByListWheelAndKeys() {
    GanttDriver& d = *d_;
    d.add_worked_example();
    d.open();
    d.show_tab(kTabs, Schedule::kGanttTab);
    const auto zoom_is = [&d](GanttZoom zoom, const char* entry) {
        return d.geometry().zoom == zoom && d.combo(kZoom)->currentText() == QLatin1String(entry);
    };
    d.choose(kZoom, QStringLiteral("Days"));
    QVERIFY(zoom_is(GanttZoom::Days, "Days"));
    // 14 units per day at day zoom.
    QCOMPARE(d.geometry().day_width, 14.0);
    // Ctrl and the wheel turned towards the user: a wider view, step by step, then no further.
    d.wheel(-1, true);
    QVERIFY(zoom_is(GanttZoom::Weeks, "Weeks"));
    d.wheel(-2, true);
    QVERIFY(zoom_is(GanttZoom::Months, "Months"));
    // The wheel alone scrolls and leaves the zoom.
    d.wheel(1, false);
    QVERIFY(zoom_is(GanttZoom::Months, "Months"));
    // One notch away from the user goes back one step, from Months to Weeks.
    d.wheel(1, true);
    QVERIFY(zoom_is(GanttZoom::Weeks, "Weeks"));
    // Ctrl++ on the focused chart comes closer, Ctrl+- goes back.
    d.chart()->setFocus();
    // Key_Plus with Control steps one zoom closer, from Weeks to Days; the zoom list follows each
    // change.
    QTest::keyClick(d.chart(), Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(zoom_is(GanttZoom::Days, "Days"));
    QTest::keyClick(d.chart(), Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(zoom_is(GanttZoom::Weeks, "Weeks"));
}

void TestGanttChartTab::tooltipOfWhatIsHovered_data() {
    QTest::addColumn<QString>("place");
    QTest::addColumn<int>("row"); // -1: no tooltip
    // Rows index the geometry's rows: phases by their phase constant, activities as kPhaseCount
    // plus their index from zero.
    QTest::newRow("a phase's bar") << "bar" << int(kRequirements);
    QTest::newRow("a milestone") << "bar" << kPhaseCount + 2; // activity 3, of zero days
    QTest::newRow("an activity's label") << "label" << kPhaseCount + 40;
    // Hovering to the right of the kick-off's bar must show no tooltip.
    QTest::newRow("the space beside a bar") << "beside" << int(kKickOff);
}

void TestGanttChartTab::tooltipOfWhatIsHovered() {
    QFETCH(QString, place);
    QFETCH(int, row);
    GanttDriver& d = *d_;
    d.add_worked_example();
    d.open();
    d.show_tab(kTabs, Schedule::kGanttTab);
    d.choose(kZoom, QStringLiteral("Days"));
    const GanttRow& hovered = d.geometry().rows[row];
    QPoint at;
    // Half the label width to the left of the body is the middle of the label column; "beside" is
    // 100 body units past the bar's right edge, in the hovered row; otherwise the bar's centre.
    if (place == QStringLiteral("label"))
        at = d.body_point(QPointF(-kGanttLabelWidth / 2, hovered.centre_y()));
    else if (place == QStringLiteral("beside"))
        at = d.body_point(QPointF(hovered.shape.right() + 100, hovered.centre_y()));
    else
        at = d.body_point(hovered.shape.center());
    QWidget* viewport = d.chart()->viewport();
    // A ToolTip help event is what Qt sends on hover; it is sent directly, so the tooltip is
    // settled on return.
    QHelpEvent event(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    const QString expected = place == QStringLiteral("beside") ? QString() : gantt_tooltip(hovered);
    // When no tooltip is visible the text counts as empty, so "beside" passes only if no tooltip
    // is shown.
    QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), expected);
    if (!expected.isEmpty())
        QVERIFY(expected.startsWith(hovered.name + u'\n'));
    // Hidden so the next data row does not start with this tooltip still visible.
    QToolTip::hideText();
}

void TestGanttChartTab::labelsAndAxisStayInViewWhileScrolling() {
    GanttDriver& d = *d_;
    d.add_worked_example();
    d.open();
    d.show_tab(kTabs, Schedule::kGanttTab);
    d.choose(kZoom, QStringLiteral("Days"));
    GanttChartView* chart = d.chart();
    const double s = chart->scale();
    // Two pixels short of the label column and of the header, and the other regions start two
    // pixels past them, so the compared areas stay clear of the boundary between the parts.
    const int label = int(kGanttLabelWidth * s) - 2;
    const int header = int(kGanttHeaderHeight * s) - 2;
    QScrollBar* across = chart->horizontalScrollBar();
    QScrollBar* down = chart->verticalScrollBar();
    // At day zoom the ten weeks and the 62 rows are more than the view holds.
    QVERIFY(across->maximum() > 0 && down->maximum() > 0);
    const QImage before = d.picture();
    const int width = before.width();
    const int height = before.height();

    // Sideways: the labels stay, the axis and the body move.
    across->setValue(across->maximum());
    const QImage sideways = d.picture();
    // Below the header the label column is unchanged after scrolling fully to the right.
    QCOMPARE(sideways.copy(0, header, label, height - header),
             before.copy(0, header, label, height - header));
    QVERIFY(sideways.copy(label + 2, 0, width - label - 2, header) !=
            before.copy(label + 2, 0, width - label - 2, header));
    QVERIFY(sideways.copy(label + 2, header + 2, width - label - 2, height - header - 2) !=
            before.copy(label + 2, header + 2, width - label - 2, height - header - 2));

    // Up and down: the axis stays, the labels move.
    down->setValue(down->maximum());
    const QImage lower = d.picture();
    QCOMPARE(lower.copy(label + 2, 0, width - label - 2, header),
             sideways.copy(label + 2, 0, width - label - 2, header));
    QVERIFY(lower.copy(0, header + 2, label, height - header - 2) !=
            sideways.copy(0, header + 2, label, height - header - 2));
    // The corner never moves.
    QCOMPARE(lower.copy(0, 0, label, header), before.copy(0, 0, label, header));
}

void TestGanttChartTab::printShowsThePreview_data() {
    QTest::addColumn<bool>("registry");
    QTest::addColumn<bool>("organisationReadable");
    QTest::newRow("the program's previews") << true << true;
    QTest::newRow("the window's own preview") << false << true;
    QTest::newRow("the organisation cannot be read") << false << false;
}

void TestGanttChartTab::printShowsThePreview() {
    QFETCH(bool, registry);
    QFETCH(bool, organisationReadable);
    GanttDriver& d = *d_;
    d.add_worked_example();
    d.open(registry);
    d.show_tab(kTabs, Schedule::kGanttTab);
    // Dropped after the tab is shown, so the chart is drawn and only the print's reading of the
    // organisation fails.
    if (!organisationReadable)
        d.folder.exec(QStringLiteral("drop table Tqmxv_CompanyDetails"));
    d.click(kPrint);
    ReportPreview* preview = chart_preview();
    // A failed read opens no preview and shows a single warning instead.
    if (!organisationReadable) {
        QVERIFY(!preview);
        QCOMPARE(fixture_->messages.shown().size(), 1);
        QCOMPARE(fixture_->messages.shown().first().kind, ScriptedMessages::Kind::Warning);
        QVERIFY(fixture_->messages.last_text().startsWith(
            QStringLiteral("The organisation's details could not be read")));
        return;
    }
    QVERIFY(preview);
    // With the registry the preview is the one registered under the report's name; without it the
    // preview is a child of the window.
    if (registry)
        QCOMPARE(d.previews->preview(kGanttChartReport), preview);
    else
        QCOMPARE(preview->parentWidget(), d.window.get());
    QCOMPARE(preview->windowTitle(), QStringLiteral("Gantt Chart - Library"));
    // At week zoom the plan is one page wide and two pages long, on landscape paper.
    const PageModel& model = preview->page_model();
    // Landscape: the paper is wider than it is tall.
    QVERIFY(model.geometry.paper.width() > model.geometry.paper.height());
    QCOMPARE(preview->page_count(), 2);
    QStringList texts;
    for (const PlacedItem& placed : model.pages[0].items)
        texts << placed.text;
    QVERIFY(texts.contains(kOrganisation));
    QVERIFY(texts.contains(QStringLiteral("Gantt Chart: Library")));
    QVERIFY(texts.contains(QStringLiteral("Page 1 of 2")));
    QVERIFY(fixture_->messages.shown().isEmpty());
    // Closed so the preview is gone before the fixture is reset.
    preview->close();
}

void TestGanttChartTab::exportPdf_data() {
    QTest::addColumn<QString>("answer"); // a file name in a temporary folder; empty: cancelled
    QTest::addColumn<bool>("written");
    QTest::newRow("a file chosen") << "chart.pdf" << true;
    QTest::newRow("cancelled") << "" << false;
    QTest::newRow("a folder that is not there") << "missing/chart.pdf" << false;
}

void TestGanttChartTab::exportPdf() {
    QFETCH(QString, answer);
    QFETCH(bool, written);
    GanttDriver& d = *d_;
    d.add_worked_example();
    d.open();
    d.show_tab(kTabs, Schedule::kGanttTab);
    QTemporaryDir dir;
    // An empty answer makes the scripted file dialog return no path, which the chart treats as
    // cancelled.
    const QString path = answer.isEmpty() ? QString() : dir.filePath(answer);
    fixture_->files.answer(path);
    d.click(kExport);
    // The dialog is asked exactly once, with its title and a name suggested from the project.
    QCOMPARE(fixture_->files.asked(), QStringList{QStringLiteral("Export PDF")});
    QCOMPARE(fixture_->files.suggested(), QStringList{QStringLiteral("Gantt Chart - Library.pdf")});
    // For the cancelled case the path is empty and QFile::exists gives false, matching written.
    QCOMPARE(QFile::exists(path), written);
    // Only a path that was given but not written is a failure that needs a message; a cancel shows
    // nothing.
    const bool failed = !answer.isEmpty() && !written;
    QCOMPARE(fixture_->messages.shown().size(), failed ? 1 : 0);
    if (failed)
        QVERIFY(fixture_->messages.last_text().startsWith(
            QStringLiteral("The chart could not be exported.")));
    if (written) {
        // value(0) gives an empty text when the PDF yields no pages, so the check fails and shows
        // its opening 300 characters.
        const QString text = pdf_pages(path).value(0);
        QVERIFY2(text.contains(QStringLiteral("Page 1 of 2")) && text.contains(kOrganisation) &&
                     text.contains(QStringLiteral("Requirements Analysis")),
                 qPrintable(text.left(300)));
    }
}

// QTEST_MAIN builds the application object and runs the private slots in their declared order,
// with init and cleanup around each one.
QTEST_MAIN(TestGanttChartTab)
#include "tst_gantt_chart_tab.moc"
