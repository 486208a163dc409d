// Speed of the function point estimate on a project of 10,000 and of 100,000 components: a
// component save (store, recount, recompute and the figure writes, in one transaction), the
// recount beside the same grouped query through the SQLite C API, filling a component list, and
// choosing the project. The database is a freshly delivered one in a temporary application folder.
#include "bench_support.h"
#include "common/app_paths.h"
#include "db/conclass.h"
#include "db/sql.h"
#include "estimation/component_list_tab.h"
#include "estimation/entry_tab.h"
#include "estimation/estimate_store.h"
#include "estimation/frm_estimators.h"
#include "estimation/summary_frame.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

using namespace quorva;

namespace {

const QString kProject = QStringLiteral("P1");

// A temporary application folder whose database holds one project with `components` External
// Inputs spread over 20 modules and the three complexities, and one other project of 1,000.
class BenchDatabase {
public:
    explicit BenchDatabase(int components) : components_(components) {
        ConClass con;
        con.conopen();
        QSqlDatabase db = con.cn();
        db.transaction();
        exec_sql(db,
                 QStringLiteral("insert into project (fqm_xv_project_id, fqm_xv_project_name, "
                                "fqm_et_est_tech, fqm_xv_productivity) values (?, ?, ?, ?)"),
                 {kProject, QStringLiteral("Large"), QStringLiteral("Function Points"), 0.5});
        exec_sql(db, QStringLiteral("insert into project (fqm_xv_project_id, fqm_xv_project_name, "
                                    "fqm_et_est_tech) values ('P0', 'Small', 'Function Points')"));
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral(
            "insert into tqmxv_component (fqm_xv_projectid, fqm_xv_module, fqm_xv_comp_desc, "
            "fqm_xv_comp_type, fqm_xv_comp_complexity, fqm_xv_ftrs, fqm_xv_dets) "
            "values (?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < components + 1000; ++i) {
            insert.addBindValue(i < components ? kProject : QStringLiteral("P0"));
            insert.addBindValue(QStringLiteral("Module %1").arg(i % 20));
            insert.addBindValue(QStringLiteral("Component number %1").arg(i));
            insert.addBindValue(kComponentTypes[0]);
            insert.addBindValue(kComplexities[i % 3]);
            insert.addBindValue(1 + i % 3);
            insert.addBindValue(1 + i % 30);
            insert.exec();
        }
        insert.finish();
        db.commit();
    }

    int components() const { return components_; }

private:
    BenchFolder folder_; // made first: the folder the database is filled in
    int components_;
};

// Target: 10,000 components under 3 ms, 100,000 under 30 ms. A component save as the window makes
// it: one of the project's components updated with other counts on every iteration (so that the
// complexity, the counts and every figure change and are really written), the recount, the
// summary, the project row and the report row, in one transaction.
void BM_ComponentSave(benchmark::State& state) {
    BenchDatabase database(int(state.range(0)));
    ConClass con;
    con.conopen();
    EstimateStore store(con);
    int i = 0;
    for (auto _ : state) {
        const CheckedComponent component{QStringLiteral("Module %1").arg(i % 20),
                                         QStringLiteral("Component number %1").arg(i),
                                         kComponentTypes[0], 1 + (i % 3), 1 + (i * 7) % 30};
        const Result<ComponentSaved> saved = store.save_component(
            kProject, component, QStringLiteral("1.02"), QStringLiteral("0.5"));
        if (!saved)
            state.SkipWithError(qPrintable(saved.error));
        i = (i + 1) % database.components();
    }
}
BENCHMARK(BM_ComponentSave)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

const char* const kGroupedCount =
    "SELECT fqm_xv_comp_type, fqm_xv_comp_complexity, COUNT(*) FROM tqmxv_component "
    "WHERE fqm_xv_projectid = ? GROUP BY 1, 2";

// The recount through the store (Qt's driver) ...
void BM_Recount(benchmark::State& state) {
    BenchDatabase database(int(state.range(0)));
    ConClass con;
    con.conopen();
    EstimateStore store(con);
    for (auto _ : state) {
        const Result<CountTable> counts = store.recount(kProject);
        benchmark::DoNotOptimize(counts.value);
    }
}
BENCHMARK(BM_Recount)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// ... and the same grouped query through the SQLite C API on the same file. Target: the recount
// at most 1.5 times this.
void BM_RecountSqliteApi(benchmark::State& state) {
    BenchDatabase database(int(state.range(0)));
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database_path().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        state.SkipWithError("cannot open");
    const QByteArray project = kProject.toUtf8();
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, kGroupedCount, -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, project.constData(), int(project.size()), SQLITE_TRANSIENT);
        long long total = 0;
        while (sqlite3_step(statement) == SQLITE_ROW)
            total += sqlite3_column_int64(statement, 2);
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(total);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_RecountSqliteApi)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The window on the large project, as it opens (the large project sorts first).
std::unique_ptr<Frm_Estimators> open_window() {
    auto window = std::make_unique<Frm_Estimators>();
    if (window->project_id() != kProject)
        qFatal("The large project is not the current one");
    return window;
}

// Target: under 150 ms for 10,000. Filling the "EI" list with the project's External Inputs.
void BM_FillListTab(benchmark::State& state) {
    BenchDatabase database(int(state.range(0)));
    std::unique_ptr<Frm_Estimators> window = open_window();
    for (auto _ : state)
        window->fill_list(1);
    if (window->list_tabs[0]->list->topLevelItemCount() != database.components())
        state.SkipWithError("the list is not full");
}
BENCHMARK(BM_FillListTab)->Arg(10000)->Unit(benchmark::kMillisecond);

// Target: under 30 ms for 100,000. Choosing the project: its productivity, its module list, the
// rating tab and the summary recounted and recomputed.
void BM_ProjectSelection(benchmark::State& state) {
    BenchDatabase database(int(state.range(0)));
    std::unique_ptr<Frm_Estimators> window = open_window();
    for (auto _ : state)
        window->select_project();
    if (window->entry_tab->summary->Txt_total_UFP->text().isEmpty())
        state.SkipWithError("no summary");
}
BENCHMARK(BM_ProjectSelection)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

QUORVA_BENCHMARK_MAIN(QApplication)
