// The settlement and call-centre procedures over a head office's month:
// 20 000 orders a day over 31 days (the last three days live, the others
// archived) for 20 companies, every payment kind, state and share kind,
// a fifth carried by riders of the next company, next to another office's
// orders carried by the office's riders. Each of the five procedures over
// the 31 days, called as the client calls it (goal: under 300 ms each), then
// the same without the live orders' company and day and rider's-company
// indexes (the archive is read from its day totals).
// CORVANTIS_BENCH_SMOKE=1 shrinks the month to 200 orders a day.
#include "core/CPloverApp.h"
#include "services/COfficeService.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {
BenchDatabase g_bench;

int OrdersPerDay() { return BenchSmoke() ? 200 : 20000; }
const QDate kFirst(2026, 3, 1), kLast(2026, 3, 31);

QString SetupSql()
{
    return QStringLiteral(R"SQL(
INSERT INTO companies (company_id, parent_code, center_code, name)
SELECT 1000 + i, 1000, 3, 'company ' || i FROM generate_series(0, 19) i;
INSERT INTO companies (company_id, parent_code, center_code, name)
SELECT 2000 + i, 2000, 4, 'other ' || i FROM generate_series(0, 19) i;
INSERT INTO center_fees (company_id, quick_cash_fee, quick_credit_fee)
SELECT 1000 + i, 500, 3 FROM generate_series(0, 19) i;
INSERT INTO tbOrderOld (order_id, company_id, rider_id, rider_company_id, state, pay_kind, share_kind, dt_register,
                        total_fare, commission_amount)
SELECT n, 1000 + n % 20, n % 2000 + 1, CASE WHEN n % 5 = 0 THEN 1000 + (n + 1) % 20 ELSE 1000 + n % 20 END,
       6 + n % 2, n % 6, (n % 3) * 3, timestamp '2026-03-01' + (n % (28 * %1)) * (interval '1 day' / %1),
       10000 + n % 5000, 2000 + n % 500
  FROM generate_series(1, 28 * %1) n;
INSERT INTO tbOrder (order_id, company_id, rider_id, rider_company_id, state, pay_kind, share_kind, dt_register,
                     total_fare, commission_amount)
SELECT 10000000 + n, 1000 + n % 20, n % 2000 + 1, CASE WHEN n % 5 = 0 THEN 1000 + (n + 1) % 20 ELSE 1000 + n % 20 END,
       6 + n % 2, n % 6, (n % 3) * 3, timestamp '2026-03-29' + n * (interval '1 day' / %1),
       10000 + n % 5000, 2000 + n % 500
  FROM generate_series(0, 3 * %1 - 1) n;
INSERT INTO tbOrderOld (order_id, company_id, rider_company_id, state, share_kind, dt_register, total_fare,
                        commission_amount)
SELECT 20000000 + n, 2000 + n % 20, CASE WHEN n % 10 = 0 THEN 1000 + n % 20 ELSE 2000 + n % 20 END, 6, 3,
       timestamp '2026-03-01' + (n % (31 * %1)) * (interval '1 day' / %1), 9000, 1800
  FROM generate_series(1, 31 * %1) n;
ANALYZE tbOrder; ANALYZE tbOrderOld; ANALYZE order_day_totals;
)SQL")
        .arg(OrdersPerDay());
}

template <class Call>
void Run(benchmark::State& state, Call call, size_t expectedRows)
{
    COfficeService office(*g_bench.App());
    size_t rows = 0;
    for (auto _ : state) {
        const auto r = call(office);
        if (!r) {
            state.SkipWithError("the procedure failed");
            return;
        }
        rows = r->size();
    }
    if (rows != expectedRows)
        state.SkipWithError("the month did not give the rows expected");
    state.counters["rows"] = double(rows);
}

void CompanySettlement(benchmark::State& s)
{
    Run(s, [](COfficeService& o) { return o.CompanySettlement(0, 1000, kFirst, kLast); }, 20);
}
void DailySettlement(benchmark::State& s)
{
    Run(s, [](COfficeService& o) { return o.DailySettlement(1002, 1000, kFirst, kLast); }, 31);
}
void ExternalSettlement(benchmark::State& s)
{
    Run(s, [](COfficeService& o) { return o.ExternalSettlement(1001, kFirst, kLast); }, 31);
}
void CenterReport(benchmark::State& s)
{
    Run(s, [](COfficeService& o) { return o.CenterReport(1000, 0, kFirst, kLast); }, 20);
}
void CenterReportByDay(benchmark::State& s)
{
    Run(s, [](COfficeService& o) { return o.CenterReportByDay(1000, 0, kFirst, kLast); }, 20 * 31);
}

void DropIndexes(benchmark::State& state)
{
    for (auto _ : state)
        if (!g_bench.Run(QStringLiteral("DROP INDEX tbOrder_company_day; DROP INDEX tbOrder_rider_company_day; "
                                        "ANALYZE tbOrder;")))
            state.SkipWithError("the indexes could not be dropped");
}

#define SETTLEMENT_BENCHMARKS(suffix)                                                                     \
    BENCHMARK(CompanySettlement)->Name("company_settlement" suffix)->Unit(benchmark::kMillisecond);      \
    BENCHMARK(DailySettlement)->Name("daily_settlement" suffix)->Unit(benchmark::kMillisecond);          \
    BENCHMARK(ExternalSettlement)->Name("external_settlement" suffix)->Unit(benchmark::kMillisecond);    \
    BENCHMARK(CenterReport)->Name("center_report" suffix)->Unit(benchmark::kMillisecond);                \
    BENCHMARK(CenterReportByDay)->Name("center_report_day" suffix)->Unit(benchmark::kMillisecond)

SETTLEMENT_BENCHMARKS("");
BENCHMARK(DropIndexes)->Name("drop_indexes")->Iterations(1);
SETTLEMENT_BENCHMARKS("_noindex");
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    if (!g_bench.Open(SetupSql()) || !g_bench.LogInToCompany(1000))
        return 1;
    // Fresh rows: their hint bits and visibility map set once, as on a served day.
    if (!g_bench.Run(QStringLiteral("VACUUM ANALYZE tbOrderOld")) || !g_bench.Run(QStringLiteral("VACUUM ANALYZE tbOrder"))) {
        g_bench.Close();
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (BenchSmoke())
        benchmark::SetDefaultTimeUnit(benchmark::kMillisecond);
    RatioReporter reporter({{"company_settlement", "company_settlement_noindex"},
                            {"daily_settlement", "daily_settlement_noindex"},
                            {"external_settlement", "external_settlement_noindex"},
                            {"center_report", "center_report_noindex"},
                            {"center_report_day", "center_report_day_noindex"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    g_bench.Close();
    return 0;
}
