// Renders the picture of the user guide's Gantt chart section: the scheduling window on its
// "Gantt Chart" tab, showing the worked example (100 person days, 2 analysts, 4 programmers from
// Monday 2 January 2006) with a holiday on 26 January 2006, on 1 February 2006.
// Usage: quorva_gantt_picture <file.png> [days|weeks|months]   (days unless given; runs offscreen
// unless QT_QPA_PLATFORM says otherwise)
#include "common/clock.h"
#include "common/dates.h"
#include "scheduling/gantt_chart_tab.h"
#include "scheduling/phase_plan.h"
#include "scheduling/schedule.h"
#include "support/test_app_folder.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <QTabWidget>
#include <cstdio>

using namespace quorva;

namespace {

// Seeds project P1 with 100 person days and a schedule of the default phase efforts, 2 analysts, 4
// programmers and a start of 2 January 2006, plus one holiday on 26 January 2006; the effort
// placeholders are repeated kPhaseCount times to match the effort columns.
void seed(TestAppFolder& folder) {
    folder.exec(
        QStringLiteral("insert into project (fqm_xv_project_id, fqm_xv_project_name, "
                       "fqm_et_est_tech, fqm_xv_est_effort) values (?, ?, ?, ?)"),
        {QStringLiteral("P1"), QStringLiteral("Library"), QStringLiteral("Function Points"), 100});
    const PhaseEfforts efforts = default_efforts(100);
    QStringList columns(kEffortColumns.begin(), kEffortColumns.end());
    QVariantList values{QStringLiteral("P1")};
    for (const float effort : efforts)
        values << double(effort);
    values << 2 << 4 << to_db_date(QDate(2006, 1, 2));
    folder.exec(QStringLiteral("insert into schedule (fqm_xv_project_id, %1, fqm_xv_anals, "
                               "fqm_xv_pgmrs, fqm_xv_prj_stdt) values (?%2, ?, ?, ?)")
                    .arg(columns.join(u','), QStringLiteral(", ?").repeated(kPhaseCount)),
                values);
    folder.exec(QStringLiteral("insert into tqmxv_holidays (fqm_xv_holiday) values (?)"),
                {to_db_date(QDate(2006, 1, 26))});
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The zoom defaults to days; any word other than the three listed is a usage error that exits
    // with 2.
    const QString zoom = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("days");
    const QStringList zooms{QStringLiteral("days"), QStringLiteral("weeks"),
                            QStringLiteral("months")};
    if (argc < 2 || argc > 3 || !zooms.contains(zoom)) {
        std::fprintf(stderr, "usage: quorva_gantt_picture <file.png> [days|weeks|months]\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);

    set_fixed_now(QDateTime(QDate(2006, 2, 1), QTime(10, 0)));
    TestAppFolder folder;
    seed(folder);

    Schedule window;
    // A fixed size makes every picture the same dimensions; the window is shown before the tab and
    // zoom are chosen.
    window.resize(1180, 760);
    window.show();
    window.schedule_tabs->setCurrentIndex(Schedule::kGanttTab);
    // The word is mapped to a zoom level by its position in zooms.
    window.gantt->set_zoom(zoom == zooms[0]   ? GanttZoom::Days
                           : zoom == zooms[1] ? GanttZoom::Weeks
                                              : GanttZoom::Months);
    // Lets queued layout and paint events be handled, so the chart exists before it is checked and
    // grabbed.
    QApplication::processEvents();
    if (!window.gantt->has_chart()) {
        std::fprintf(stderr, "the chart was not drawn\n");
        return 1;
    }
    // grab renders the whole window, tabs included, not just the chart.
    if (!window.grab().toImage().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}
