// Speed of the Maintain Holidays window filling its list from a holiday table of 10,000 rows: the
// read of the table, the running numbers and dates as text, and the list's items. The database is
// a freshly delivered one in a temporary application folder.
#include "bench_support.h"
#include "common/dates.h"
#include "db/conclass.h"
#include "scheduling/holidays.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

using namespace quorva;

namespace {

// A temporary application folder whose holiday table holds `count` distinct dates, one a day from
// 1 January 2000 on, stored in no particular order.
class BenchDatabase {
public:
    explicit BenchDatabase(int count) {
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

private:
    BenchFolder folder_; // made first: the folder the database is filled in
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

QUORVA_BENCHMARK_MAIN(QApplication)
