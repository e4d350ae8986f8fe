// A notice to the terminals of 1 000 riders by the window's call sequence:
// the notice, one call per rider, the log (goal: under 1 s).
// CORVANTIS_BENCH_SMOKE=1 sends to 50 riders.
#include "core/CPloverApp.h"
#include "services/CMessagingService.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {
// Times the sending of one notice to a list of riders against a real database. Riders() sets the
// size for the setup SQL, the recipient list and the final check, so all three stay in step in a
// smoke run too. main opens the database, logs in and grants the right before the benchmark runs.
BenchDatabase g_bench;

int Riders() { return BenchSmoke() ? 50 : 1000; }

QString SetupSql()
{
    return QStringLiteral(R"SQL(
INSERT INTO companies (company_id, parent_code, group_code, center_code, name) VALUES (1000, 1000, 7, 3, '본사');
INSERT INTO riders (rider_id, company_id, rider_no, name, hire_date)
SELECT 10000 + n, 1000, n, '기사' || n, '2025-01-01' FROM generate_series(1, %1) n;
)SQL")
        .arg(Riders());
}

void NoticeToRiders(benchmark::State& state)
{
    CPloverApp& app = *g_bench.App();
    std::vector<int> riders;
    // These ids repeat the 10000 + n of the setup SQL: riders 10001 to 11000 in a full run, 10001
    // to 10050 in a smoke run.
    for (int n = 1; n <= Riders(); ++n)
        riders.push_back(10000 + n);
    CMessagingService::tagRiderNotice notice;
    notice.strText = QStringLiteral("오늘 오후 비 예보: 안전 운행 바랍니다.");
    notice.strSender = app.m_strUserName;
    int added = 0;
    for (auto _ : state) {
        const CResult<int> r = CMessagingService(app).SendRiderNotice(1000, 3, notice, riders);
        // A failed send becomes -1, which can't equal Riders(), so the check after the loop
        // reports it if it was the last pass.
        added = r ? r.Value() : -1;
    }
    if (added != Riders())
        state.SkipWithError("the notice did not reach every rider");
    state.counters["riders"] = added;
}

BENCHMARK(NoticeToRiders)->Name("notice_to_1000_riders")->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    // The login has to come before the update below, which picks the operator by the app's
    // m_nUserID.
    if (!g_bench.Open(SetupSql()) || !g_bench.LogInToCompany(1000))
        return 1;
    // Notices to the terminals take the SMS right.
    if (!g_bench.Run(QStringLiteral("UPDATE operators SET right_send_sms = true WHERE user_id = %1")
                         .arg(g_bench.App()->m_nUserID)))
        return 1;
    g_bench.App()->m_nCompanyCode = 1000;
    benchmark::Initialize(&argc, argv);
    if (BenchSmoke())
        benchmark::SetDefaultTimeUnit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    g_bench.Close();
    return 0;
}
