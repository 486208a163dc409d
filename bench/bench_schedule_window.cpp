// Speed of the Maintain Holidays window filling its list from a holiday table of 10,000 rows: the
// read of the table, the running numbers and dates as text, and the list's items. The database is
// a freshly delivered one in a temporary application folder.
#include "common/app_paths.h"
#include "common/dates.h"
#include "db/conclass.h"
#include "db/delivery.h"
#include "scheduling/holidays.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

using namespace quorva;

namespace {

// A temporary application folder whose holiday table holds `count` distinct dates, one a day from
// 1 January 2000 on, stored in no particular order.
class BenchDatabase {
public:
    explicit BenchDatabase(int count) {
        set_app_folder(dir_.path());
        if (!deliver_database(database_path()).ok)
            qFatal("Cannot deliver the database");
        ConClass con;
        con.conopen();
        QSqlDatabase db = con.cn();
        db.transaction();
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("insert into tqmxv_holidays (fqm_xv_holiday) values (?)"));
        const QDate first(2000, 1, 1);
        for (int i = 0; i < count; ++i) {
            insert.addBindValue(to_db_date(first.addDays((i * 7919) % count)));
            insert.exec();
        }
        insert.finish();
        db.commit();
    }
    ~BenchDatabase() { set_app_folder(QString()); }

private:
    QTemporaryDir dir_;
};

// Target: under 200 ms for 10,000 rows.
void BM_FillHolidayList(benchmark::State& state) {
    const int count = int(state.range(0));
    BenchDatabase database(count);
    holidays window;
    window.resize(600, 800);
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        window.fill_holiday_list();
        // The list lays out its rows when it is next painted; that belongs to the fill.
        QCoreApplication::processEvents();
    }
    if (window.matlist1->topLevelItemCount() != count)
        state.SkipWithError("the list does not hold every holiday");
}
BENCHMARK(BM_FillHolidayList)->Arg(10000)->Unit(benchmark::kMillisecond);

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
