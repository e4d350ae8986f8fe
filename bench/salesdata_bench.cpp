// A salesman's settlement ("ca_GetSalesData") over 31 days for a salesman of
// 2 000 customers, in a head office of 20 000 customers with 10 000 orders
// a day (the last three days live, the others archived), every payment kind
// and state, called as the client calls it (goal: under 100 ms on the
// server), then the same without the customer indexes of the order tables.
// CORVANTIS_BENCH_SMOKE=1 shrinks the month to 200 orders a day.
#include "core/CPloverApp.h"
#include "services/CSalesmanService.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {
BenchDatabase g_bench;

int OrdersPerDay() { return BenchSmoke() ? 200 : 10000; }
constexpr int kSalesman = 1;

QString SetupSql()
{
    return QStringLiteral(R"SQL(
INSERT INTO companies (company_id, parent_code, center_code, name)
SELECT 1000 + i, 1000, 3, 'company ' || i FROM generate_series(0, 9) i;
INSERT INTO salesmen (salesman_id, company_id, name, fee, fee_kind) VALUES (1, 1000, '영업', 10, 0), (2, 1000, '다른', 5, 1);
INSERT INTO customers (customer_id, company_id, name, tel, salesman_id, salesman_name)
SELECT n, 1000 + n % 10, 'customer ' || n, '02' || n, CASE WHEN n <= 2000 THEN 1 WHEN n <= 4000 THEN 2 ELSE 0 END, ''
  FROM generate_series(1, 20000) n;
INSERT INTO tbOrderOld (order_id, company_id, customer_id, state, pay_kind, dt_register, total_fare, commission_amount)
SELECT n, 1000 + ((n::bigint * 7919 % 20000 + 1)::integer) % 10, (n::bigint * 7919 % 20000 + 1)::integer, 6 + n % 2, n % 6,
       timestamp '2026-03-01' + (n % (28 * %1)) * (interval '1 day' / %1), 10000 + n % 5000, 2000 + n % 500
  FROM generate_series(1, 28 * %1) n;
INSERT INTO tbOrder (order_id, company_id, customer_id, state, pay_kind, dt_register, total_fare, commission_amount)
SELECT 10000000 + n, 1000 + ((n::bigint * 7919 % 20000 + 1)::integer) % 10, (n::bigint * 7919 % 20000 + 1)::integer, 6 + n % 2, n % 6,
       timestamp '2026-03-29' + n * (interval '1 day' / %1), 10000 + n % 5000, 2000 + n % 500
  FROM generate_series(0, 3 * %1 - 1) n;
)SQL")
        .arg(OrdersPerDay());
}

void SalesData(benchmark::State& state)
{
    CSalesmanService service(*g_bench.App());
    int calls = 0;
    for (auto _ : state) {
        const auto r = service.SalesData(kSalesman, 20260301, 20260331);
        if (!r || r->size() != 1) {
            state.SkipWithError("the procedure failed");
            return;
        }
        calls = r->front().nCalls;
    }
    // A tenth of the customers place about a tenth of the orders.
    if (calls < OrdersPerDay() * 31 / 10 / 2 / 2)
        state.SkipWithError("the month did not give the orders expected");
    state.counters["orders"] = double(calls);
}

void DropIndexes(benchmark::State& state)
{
    for (auto _ : state)
        if (!g_bench.Run(QStringLiteral("DROP INDEX tbOrder_customer_day; DROP INDEX tbOrderOld_customer; "
                                        "ANALYZE tbOrder; ANALYZE tbOrderOld;")))
            state.SkipWithError("the indexes could not be dropped");
}

BENCHMARK(SalesData)->Name("sales_data")->Unit(benchmark::kMillisecond);
BENCHMARK(DropIndexes)->Name("drop_indexes")->Iterations(1);
BENCHMARK(SalesData)->Name("sales_data_noindex")->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    if (!g_bench.Open(SetupSql()) || !g_bench.LogInToCompany(1000))
        return 1;
    if (!g_bench.VacuumSettled(QStringLiteral("tbOrderOld")) || !g_bench.VacuumSettled(QStringLiteral("tbOrder"))
        || !g_bench.Run(QStringLiteral("ANALYZE customers"))) {
        g_bench.Close();
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (BenchSmoke())
        benchmark::SetDefaultTimeUnit(benchmark::kMillisecond);
    RatioReporter reporter({{"sales_data", "sales_data_noindex"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    g_bench.Close();
    return 0;
}
