// Speed of the costing windows over a large database: filling the catalogue list of "Maintain
// Cost Items" with 10,000 items, opening "Project Cost Estimation" with 10,000 projects and
// 10,000 items, and choosing a project among the 10,000. The database is a freshly delivered one
// in a temporary application folder.
#include "costing/frm_cost_estimation.h"
#include "costing/matls.h"
#include "costing_database.h"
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
using namespace costing_bench;

namespace {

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
