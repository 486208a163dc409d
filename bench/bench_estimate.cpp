// Speed of the function point estimate window on a project of 10,000 components: the recount,
// recompute and figure write of a component save, filling a component list, and choosing the
// project. The database is a freshly delivered one in a temporary application folder.
#include "common/app_paths.h"
#include "db/conclass.h"
#include "db/delivery.h"
#include "db/sql.h"
#include "estimation/component_list_tab.h"
#include "estimation/entry_tab.h"
#include "estimation/estimate_store.h"
#include "estimation/frm_estimators.h"
#include "estimation/summary_frame.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <memory>

using namespace quorva;

namespace {

constexpr int kComponents = 10000;
const QString kProject = QStringLiteral("P1");

// A temporary application folder whose database holds one project with 10,000 External Inputs
// spread over 20 modules and the three complexities, and one other small project.
class BenchDatabase {
public:
    BenchDatabase() {
        set_app_folder(dir_.path());
        if (!deliver_database(database_path()).ok)
            qFatal("Cannot deliver the database");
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
        for (int i = 0; i < kComponents; ++i) {
            insert.addBindValue(kProject);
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
    ~BenchDatabase() { set_app_folder(QString()); }

private:
    QTemporaryDir dir_;
};

// The window on the large project, as it opens (the large project sorts first).
std::unique_ptr<Frm_Estimators> open_window() {
    auto window = std::make_unique<Frm_Estimators>();
    if (window->project_id() != kProject)
        qFatal("The large project is not the current one");
    return window;
}

// Target: under 30 ms. The store's recount, the summary computed from it and the writes of the
// project row and the report row that follow every component save.
void BM_RecountRecomputeWrite(benchmark::State& state) {
    BenchDatabase database;
    ConClass con;
    con.conopen();
    EstimateStore store(con);
    EstimateFigures figures;
    figures.factor = QStringLiteral("1.02");
    figures.productivity = QStringLiteral("0.5");
    for (auto _ : state) {
        const CountTable counts = store.recount(kProject);
        figures.summary = compute_summary(counts, figures.factor, figures.productivity);
        if (!store.write_component_save_figures(kProject, figures))
            state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_RecountRecomputeWrite)->Unit(benchmark::kMillisecond);

// The same three steps through the window, boxes included: recount, recompute into the summary
// boxes, and the write of the figures the boxes show, as "Save" runs them; plus the store of the
// component itself (an update of one of the 10,000).
void BM_WindowComponentSave(benchmark::State& state) {
    BenchDatabase database;
    std::unique_ptr<Frm_Estimators> window = open_window();
    EstimateEntryTab* entry = window->entry_tab;
    for (auto _ : state) {
        state.PauseTiming();
        entry->cmb_module_name->setEditText(QStringLiteral("Module 7"));
        entry->Txt_comp_Desc->setText(QStringLiteral("Component number 9987"));
        entry->txt_ftrs->setText(QStringLiteral("2"));
        entry->txt_dets->setText(QStringLiteral("16"));
        state.ResumeTiming();
        window->save_component();
    }
}
BENCHMARK(BM_WindowComponentSave)->Unit(benchmark::kMillisecond);

// Target: under 150 ms. Filling the "EI" list with the project's 10,000 External Inputs.
void BM_FillListTab(benchmark::State& state) {
    BenchDatabase database;
    std::unique_ptr<Frm_Estimators> window = open_window();
    for (auto _ : state)
        window->fill_list(1);
    if (window->list_tabs[0]->list->topLevelItemCount() != kComponents)
        state.SkipWithError("the list is not full");
}
BENCHMARK(BM_FillListTab)->Unit(benchmark::kMillisecond);

// Target: under 100 ms. Choosing the project: its productivity, its module list, the rating tab
// and the summary recounted and recomputed.
void BM_ProjectSelection(benchmark::State& state) {
    BenchDatabase database;
    std::unique_ptr<Frm_Estimators> window = open_window();
    for (auto _ : state)
        window->select_project();
    if (window->entry_tab->summary->Txt_total_UFP->text() != QStringLiteral("43332"))
        state.SkipWithError("unexpected summary");
}
BENCHMARK(BM_ProjectSelection)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
