// Rider deposits on an office with a long ledger: 500 riders with 200 000
// ledger lines. One booking through the riders service (lock, ledger line
// and balance in one call; goal: under 20 ms, not growing with the ledger),
// and the deposit dialog's opening for a rider (name, number and balance;
// goal: under 20 ms).
// CORVANTIS_BENCH_SMOKE=1 shrinks the ledger to 2 000 lines.
#include "core/CPloverApp.h"
#include "riders/CDlgRiderCoin.h"
#include "services/CRiderService.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {
BenchDatabase g_bench;

int Lines() { return BenchSmoke() ? 2000 : 200000; }

QString SetupSql()
{
    return QStringLiteral(R"SQL(
INSERT INTO companies (company_id, parent_code, center_code, name) VALUES (1000, 1000, 3, '본사');
INSERT INTO riders (rider_id, company_id, rider_no, name, balance)
SELECT i, 1000, i, '기사 ' || i, 100000 FROM generate_series(1, 500) i;
INSERT INTO rider_coin_ledger (rider_id, company_id, kind, amount, balance, memo, booked_at)
SELECT n % 500 + 1, 1000, n % 2, 1000, 100000, '내역 ' || n, timestamp '2026-01-01' + n * interval '1 minute'
  FROM generate_series(1, %1) n;
)SQL")
        .arg(Lines());
}

// A booking and its reversal, alternately, on one rider.
void Booking(benchmark::State& state)
{
    CRiderService riders(*g_bench.App());
    int sign = 1;
    bool ok = true;
    for (auto _ : state) {
        ok = ok && riders.Deposit(250, 0, sign * 1000, 1000, QString(), QStringLiteral("벤치")).Ok();
        sign = -sign;
    }
    if (!ok)
        state.SkipWithError("a booking was refused");
}

void DialogOpening(benchmark::State& state)
{
    int balance = 0;
    for (auto _ : state) {
        CDlgRiderCoin dlg(*g_bench.App(), 300);
        dlg.OnInitDialog();
        balance = dlg.m_nBalance;
    }
    if (balance != 100000)
        state.SkipWithError("the dialog did not show the balance");
}
BENCHMARK(Booking)->Name("deposit_booking")->Unit(benchmark::kMillisecond);
BENCHMARK(DialogOpening)->Name("deposit_dialog_open")->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    if (!g_bench.Open(SetupSql()) || !g_bench.LogInToCompany(1000))
        return 1;
    if (!g_bench.Run(QStringLiteral("UPDATE operators SET right_rider_charge = true"))
        || !g_bench.Run(QStringLiteral("VACUUM ANALYZE rider_coin_ledger"))) {
        g_bench.Close();
        return 1;
    }
    g_bench.App()->m_nCompanyCode = 1000;
    benchmark::Initialize(&argc, argv);
    if (BenchSmoke())
        benchmark::SetDefaultTimeUnit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    g_bench.Close();
    return 0;
}
