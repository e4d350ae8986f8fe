// Today's statistics of a head office with 20 000 orders today over 20
// companies (and 20 000 of yesterday, archived, and another office's 20 000
// of today next to them): "ca_TodayReport" called as the client, its rows
// read. Goal: under 100 ms.
// CORVANTIS_BENCH_SMOKE=1 shrinks each set to 2 000 orders.
#include "core/CPloverApp.h"
#include "services/COfficeService.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {
// The benchmark body gets nothing but the State, so the database connection is shared at file
// scope. main opens it before the benchmarks run and closes it after them.
BenchDatabase g_bench;

int OrdersPerDay() { return BenchSmoke() ? 2000 : 20000; }

// Dates are taken from the server's clock, so the live rows are of today whenever this runs. With
// 20 000 orders, n % 43200 spreads them one second apart from 00:00:00 to 05:33:19. Ids start at
// 10, 20 and 30 million so that the three sets cannot collide. The modulo signs are followed by a
// space, so arg() replaces just the %1 markers.
QString SetupSql()
{
    return QStringLiteral(R"SQL(
INSERT INTO companies (company_id, parent_code, center_code, name)
SELECT 1000 + i, 1000, 3, 'company ' || i FROM generate_series(0, 19) i;
INSERT INTO companies (company_id, parent_code, center_code, name)
SELECT 2000 + i, 2000, 4, 'other ' || i FROM generate_series(0, 19) i;
INSERT INTO tbOrder (order_id, company_id, rider_id, state, dt_register, total_fare)
SELECT 10000000 + n, 1000 + n % 20, n % 2000 + 1, n % 10,
       date_trunc('day', localtimestamp(0)) + (n % 43200) * interval '1 second', 10000
  FROM generate_series(0, %1 - 1) n;
INSERT INTO tbOrderOld (order_id, company_id, rider_id, state, dt_register, total_fare)
SELECT 20000000 + n, 1000 + n % 20, n % 2000 + 1, 6, date_trunc('day', localtimestamp(0)) - interval '12 hours', 9000
  FROM generate_series(0, %1 - 1) n;
INSERT INTO tbOrder (order_id, company_id, state, dt_register, total_fare)
SELECT 30000000 + n, 2000 + n % 20, n % 8, localtimestamp(0), 9000 FROM generate_series(0, %1 - 1) n;
)SQL")
        .arg(OrdersPerDay());
}

void TodayReport(benchmark::State& state)
{
    COfficeService office(*g_bench.App());
    // Compared after the loop with 20000 / 10 * 9 = 18 000, as n % 10 gives a tenth of the orders
    // state 9. Rows of yesterday or of the other office would push the sum off that number.
    qint64 total = 0;
    for (auto _ : state) {
        const auto rows = office.TodayReport(1000);
        // Reset in each pass, so the check sees one call's sum and not the sum over all
        // iterations.
        total = 0;
        for (const COfficeService::tagTodayReportRow& r : rows.Value())
            total += r.nTotal;
        if (!rows)
            state.SkipWithError("ca_TodayReport failed");
    }
    // State 9 is not counted.
    if (total != OrdersPerDay() / 10 * 9)
        state.SkipWithError("the day's orders were not all counted");
    state.counters["orders"] = double(total);
}

BENCHMARK(TodayReport)->Name("today_report")->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // Must precede QApplication, which picks its platform plugin on construction; a value set by
    // the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    if (!g_bench.Open(SetupSql()) || !g_bench.LogInToCompany(1000))
        return 1;
    // Two calls, because PostgreSQL refuses VACUUM inside a transaction block, and several
    // statements sent as one string form one.
    if (!g_bench.Run(QStringLiteral("VACUUM ANALYZE tbOrder")) || !g_bench.Run(QStringLiteral("VACUUM ANALYZE tbOrderOld"))) {
        g_bench.Close();
        return 1;
    }
    g_bench.App()->m_nCompanyCode = 1000;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_bench.Close();
    return 0;
}
