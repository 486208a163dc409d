// Speed of the costing's store side over a large database: reading a catalogue of 10,000 items,
// reading 10,000 project names, and choosing one project among 10,000. The database is a freshly
// delivered one in a temporary application folder. The windows' own filling comes on top.
#include "costing/cost_item_store.h"
#include "costing/costing_rules.h"
#include "costing/costing_store.h"
#include "costing_database.h"
#include "db/conclass.h"
#include "db/sql.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace quorva;
using namespace costing_bench;

namespace {

// The catalogue read that the list below fills from (the list's target, under 150 ms, is timed
// with the window).
void BM_ReadCatalogue(benchmark::State& state) {
    database();
    ConClass con;
    con.conopen();
    CostItemStore store(con);
    for (auto _ : state) {
        const Result<QList<CostItem>> items = store.items();
        if (items.value.size() != kRows)
            state.SkipWithError("wrong number of items");
        benchmark::DoNotOptimize(items.value.data());
    }
}
BENCHMARK(BM_ReadCatalogue)->Unit(benchmark::kMillisecond);

// Target: opening the costing window with 10,000 projects and 10,000 items under 300 ms (the
// reads are part of it): the project names, the item descriptions, the first project's costing
// and the first item's unit cost.
void BM_OpenCostingReads(benchmark::State& state) {
    database();
    ConClass con;
    con.conopen();
    CostingStore costing(con);
    CostItemStore items(con);
    for (auto _ : state) {
        const Result<QStringList> names = costing.project_names();
        const Result<QStringList> descriptions = items.descriptions();
        if (names.value.size() != kRows || descriptions.value.size() != kRows)
            state.SkipWithError("wrong number of names");
        const Result<std::optional<StoredCosting>> first = costing.find_costing(names.value[0]);
        if (!first.value)
            state.SkipWithError("first project not found");
        const CostingShown shown = load_costing(*first.value);
        benchmark::DoNotOptimize(shown.figures.project_cost.data());
        benchmark::DoNotOptimize(items.unit_cost(descriptions.value[0]).value);
    }
}
BENCHMARK(BM_OpenCostingReads)->Unit(benchmark::kMillisecond);

// The project names alone.
void BM_ReadProjectNames(benchmark::State& state) {
    database();
    ConClass con;
    con.conopen();
    CostingStore store(con);
    for (auto _ : state) {
        const Result<QStringList> names = store.project_names();
        if (names.value.size() != kRows)
            state.SkipWithError("wrong number of names");
        benchmark::DoNotOptimize(names.value.data());
    }
}
BENCHMARK(BM_ReadProjectNames)->Unit(benchmark::kMillisecond);

// Target: selecting a project among 10,000 under 20 ms: the project's row found by its name (the
// last one stored) and the window's figures and rows worked out from it.
void BM_SelectProject(benchmark::State& state) {
    database();
    ConClass con;
    con.conopen();
    CostingStore store(con);
    const QString name = project_name(kRows - 1);
    for (auto _ : state) {
        const Result<std::optional<StoredCosting>> found = store.find_costing(name);
        if (!found.value)
            state.SkipWithError("project not found");
        const CostingShown shown = load_costing(*found.value);
        benchmark::DoNotOptimize(shown.figures.project_cost.data());
    }
}
BENCHMARK(BM_SelectProject)->Unit(benchmark::kMillisecond);

} // namespace

QUORVA_BENCHMARK_MAIN(QCoreApplication)
