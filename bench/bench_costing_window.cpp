// Speed of the costing windows over a large database: filling the catalogue list of "Maintain
// Cost Items" with 10,000 items, opening "Project Cost Estimation" with 10,000 projects and
// 10,000 items, and choosing a project among the 10,000. The database is a freshly delivered one
// in a temporary application folder.
#include "bench_support.h"
#include "costing/frm_cost_estimation.h"
#include "costing/matls.h"
#include "db/conclass.h"
#include "db/sql.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <memory>

using namespace quorva;

namespace {

constexpr int kRows = 10000;

// A temporary application folder whose database holds 10,000 cost items and 10,000 projects,
// each project with an effort, a cost per person day and three cost lines.
class BenchDatabase {
public:
    BenchDatabase() {
        ConClass con;
        con.conopen();
        QSqlDatabase db = con.cn();
        db.transaction();
        QSqlQuery item(db);
        item.prepare(QStringLiteral("insert into tqmxv_cost_items (fqm_xv_cst_itm_desc, "
                                    "fqm_xv_cst_itm_utrt) values (?, ?)"));
        for (int i = 0; i < kRows; ++i) {
            item.addBindValue(QStringLiteral("Cost item number %1").arg(i));
            item.addBindValue(10.0 + i % 500);
            item.exec();
        }
        item.finish();
        QSqlQuery project(db);
        project.prepare(QStringLiteral(
            "insert into project (fqm_xv_project_id, fqm_xv_project_name, fqm_et_est_tech, "
            "fqm_xv_est_effort, fqm_xv_pd_cost, fqm_xv_cost1, fqm_xv_qt1, fqm_xv_utrt1, "
            "fqm_xv_cost2, fqm_xv_qt2, fqm_xv_utrt2, fqm_xv_cost3, fqm_xv_qt3, fqm_xv_utrt3) "
            "values (?, ?, 'Function Points', ?, 2500, 'Travel', 4, 250, 'Hotel', 2, 90, "
            "'Licence', 1, 1200)"));
        for (int i = 0; i < kRows; ++i) {
            project.addBindValue(QStringLiteral("P%1").arg(i));
            project.addBindValue(QStringLiteral("Project number %1").arg(i));
            project.addBindValue(10.125 + i);
            project.exec();
        }
        project.finish();
        db.commit();
    }
    BenchDatabase(const BenchDatabase&) = delete;
    BenchDatabase& operator=(const BenchDatabase&) = delete;

private:
    BenchFolder folder_; // made first: the folder the database is filled in
};

BenchDatabase& database() {
    static BenchDatabase instance;
    return instance;
}

// Target: under 150 ms. The catalogue list of "Maintain Cost Items" emptied and filled again with
// the 10,000 items, as after every save and delete.
void BM_FillCatalogueList(benchmark::State& state) {
    database();
    matls window;
    window.resize(1000, 700);
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        window.fill_list();
        QApplication::processEvents();
    }
    if (window.matlist1->topLevelItemCount() != kRows)
        state.SkipWithError("the list is not full");
}
BENCHMARK(BM_FillCatalogueList)->Unit(benchmark::kMillisecond);

// Target: under 300 ms. "Project Cost Estimation" made, loaded and shown: its connection opened,
// the 10,000 project names and 10,000 item descriptions listed, the first project and the first
// item's unit cost shown.
void BM_OpenCostingWindow(benchmark::State& state) {
    database();
    for (auto _ : state) {
        auto window = std::make_unique<frm_cost_estimation>();
        window->resize(1000, 700);
        window->show();
        QApplication::processEvents();
        if (window->cmb_proj_name->count() != kRows || window->txt_costitem->count() != kRows ||
            window->txt_utrt->text().isEmpty())
            state.SkipWithError("the window is not loaded");
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenCostingWindow)->Unit(benchmark::kMillisecond);

// Target: under 20 ms. Choosing a project among the 10,000: its row found by name and its figures
// and ten rows shown. The last and the first project are chosen in turn.
void BM_SelectProject(benchmark::State& state) {
    database();
    frm_cost_estimation window;
    window.resize(1000, 700);
    window.show();
    QApplication::processEvents();
    int index = kRows - 1;
    for (auto _ : state) {
        window.cmb_proj_name->setCurrentIndex(index);
        window.select_project();
        QApplication::processEvents();
        if (window.project_name() != window.cmb_proj_name->itemText(index))
            state.SkipWithError("the project is not shown");
        index = kRows - 1 - index;
    }
}
BENCHMARK(BM_SelectProject)->Unit(benchmark::kMillisecond);

} // namespace

QUORVA_BENCHMARK_MAIN(QApplication)
