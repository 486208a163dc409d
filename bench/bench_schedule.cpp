// Speed of a full schedule recompute (the holiday snapshot, the activity template, the phase plan
// and the 54-activity plan) over 1,000 and 10,000 holidays, against the same plans computed with
// a holiday-table read for every examined day. The database is a freshly delivered one in a
// temporary application folder.
#include "bench_support.h"
#include "common/dates.h"
#include "db/conclass.h"
#include "db/sql.h"
#include "scheduling/detailed_plan.h"
#include "scheduling/holiday_store.h"
#include "scheduling/phase_plan.h"
#include "scheduling/schedule_store.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace quorva;

namespace {

const QDate kProjectStart(2006, 1, 2);

// A temporary application folder whose holiday table holds `count` distinct dates drawn from the
// 3 x count days from the project start on, so that the plans meet about one holiday a day in
// three.
class BenchDatabase {
public:
    explicit BenchDatabase(int count) {
        ConClass con;
        con.conopen();
        QSqlDatabase db = con.cn();
        db.transaction();
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("insert into tqmxv_holidays (fqm_xv_holiday) values (?)"));
        QRandomGenerator random(2006);
        QSet<qint64> taken;
        while (taken.size() < count) {
            const qint64 offset = random.bounded(3 * count);
            if (taken.contains(offset))
                continue;
            taken.insert(offset);
            insert.addBindValue(to_db_date(kProjectStart.addDays(offset)));
            insert.exec();
        }
        insert.finish();
        db.commit();
    }

private:
    BenchFolder folder_; // made first: the folder the database is filled in
};

// The plan of a project of 1,000 person days with 2 analysts and 4 programmers.
const PhaseInputs kInputs{default_efforts(1000), 2, 4, kProjectStart};

// The holiday steps of the literal design: every examined day reads the whole holiday table and
// compares it with every stored holiday.
class PerDayReadHolidays final : public HolidaySteps {
public:
    explicit PerDayReadHolidays(ConClass& con) : con_(con) {}

    QDate skip_holidays(const QDate& d) const override {
        QDate x = d;
        while (is_holiday(x))
            x = x.addDays(1);
        return x;
    }

    QDate stretch_holidays(const QDate& s, const QDate& e) const override {
        QDate end = e;
        for (QDate x = s; x <= end; x = x.addDays(1))
            if (is_holiday(x))
                end = end.addDays(1);
        return end;
    }

private:
    bool is_holiday(const QDate& d) const {
        QSqlQuery query(con_.cn());
        query.exec(QStringLiteral("Select * from tqmxv_holidays"));
        bool found = false;
        while (query.next())
            if (from_db_date(query.value(0)) == d)
                found = true;
        return found;
    }

    ConClass& con_;
};

struct Plans {
    PhasePlan phases;
    QList<DetailedRow> activities;
};

Plans recompute(ConClass& con, const HolidaySteps* literal = nullptr) {
    const Result<HolidayCalendar> calendar = HolidayStore(con).calendar();
    const Result<QList<TemplateRow>> tasks = ScheduleStore(con).template_rows();
    const HolidaySteps& holidays = literal ? *literal : calendar.value;
    Plans plans;
    plans.phases = compute_phase_plan(kInputs, holidays);
    plans.activities = build_detailed_plan(plans.phases, tasks.value, QStringLiteral("2"),
                                           QStringLiteral("4"), holidays);
    return plans;
}

bool same_plans(const Plans& a, const Plans& b) {
    for (int k = 0; k < kPhaseCount; ++k)
        if (a.phases.phases[k].start != b.phases.phases[k].start ||
            a.phases.phases[k].end != b.phases.phases[k].end)
            return false;
    return a.activities == b.activities;
}

// Target: under 1 ms with 1,000 holidays, under 5 ms with 10,000. One full recompute: the holiday
// table read once into a snapshot, the activity template read, the phase plan and the detailed
// plan computed.
void BM_FullRecompute(benchmark::State& state) {
    BenchDatabase database(static_cast<int>(state.range(0)));
    ConClass con;
    con.conopen();
    Plans plans;
    for (auto _ : state) {
        plans = recompute(con);
        benchmark::DoNotOptimize(plans);
    }
    if (plans.activities.size() != kActivityCount || !plans.activities.last().end.isValid())
        state.SkipWithError("the plan is incomplete");
    state.counters["plan_days"] = static_cast<double>(
        plans.phases.phases[kCloseOut].end.toJulianDay() - kProjectStart.toJulianDay());
}
BENCHMARK(BM_FullRecompute)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// For comparison: the same recompute with the holiday table read for every examined day. Its plans
// must equal the snapshot's.
void BM_PerDayHolidayRead(benchmark::State& state) {
    BenchDatabase database(static_cast<int>(state.range(0)));
    ConClass con;
    con.conopen();
    const PerDayReadHolidays literal(con);
    Plans plans;
    for (auto _ : state) {
        plans = recompute(con, &literal);
        benchmark::DoNotOptimize(plans);
    }
    if (!same_plans(plans, recompute(con)))
        state.SkipWithError("the literal design gives other plans");
}
BENCHMARK(BM_PerDayHolidayRead)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The share of the recompute spent reading the holiday table into its snapshot.
void BM_HolidaySnapshot(benchmark::State& state) {
    BenchDatabase database(static_cast<int>(state.range(0)));
    ConClass con;
    con.conopen();
    HolidayStore store(con);
    for (auto _ : state) {
        const Result<HolidayCalendar> calendar = store.calendar();
        if (calendar.value.size() != state.range(0))
            state.SkipWithError("holidays missing");
    }
}
BENCHMARK(BM_HolidaySnapshot)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

QUORVA_BENCHMARK_MAIN(QCoreApplication)
