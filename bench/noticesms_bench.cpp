// The SMS send of the rider-notice window to 2 000 riders: their numbers
// copied into the work table and the send queued with its charge (goal:
// under 300 ms).
// CORVANTIS_BENCH_SMOKE=1 sends to 200.
#include "core/CPloverApp.h"
#include "services/CMessagingService.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {
BenchDatabase g_bench;

int Riders() { return BenchSmoke() ? 200 : 2000; }

// Four rows of 2 000 000 000 make 8 000 000 000 in all; a send to 2 000 riders at the price of 20
// comes to 40 000, so repeated iterations are far from using it up.
const char kSetup[] = R"SQL(
INSERT INTO companies (company_id, parent_code, center_code, name, tel) VALUES (1000, 1000, 3, '본사', '0215880000');
INSERT INTO operators (user_id, company_id, login_id, password_hash, name, right_send_sms) VALUES
  (9001, 1000, 'smsbench', corv_password_hash('pw1234'), '문자', true);
INSERT INTO tbSmsPrice (company_id, price) VALUES (0, 20);
INSERT INTO tbCallMoney (company_id, amount) SELECT 1000, 2000000000 FROM generate_series(1, 4);
)SQL";

void SendToRiders(benchmark::State& state)
{
    CPloverApp& app = *g_bench.App();
    std::vector<CMessagingService::tagSmsRider> riders;
    // Ids start at 1, and the number is padded to eight digits: i = 7 gives 01000000007, so no two
    // riders share a phone.
    for (int i = 0; i < Riders(); ++i)
        riders.push_back({i + 1, QStringLiteral("기사%1").arg(i), QStringLiteral("010%1").arg(i, 8, 10, QLatin1Char('0'))});
    int sent = 0;
    for (auto _ : state) {
        const CResult<int> r = CMessagingService(app).SendNoticeSms(riders, QStringLiteral("내일 오전 교육이 있습니다"),
                                                                    0, QDateTime::currentDateTime(), 0);
        sent = r.Value();
        if (!r) {
            state.SkipWithError(qPrintable(QStringLiteral("send refused: ") + r.Message()));
            return;
        }
    }
    if (sent != Riders())
        state.SkipWithError("not every rider was sent");
    state.counters["sent"] = sent;
}

// The name stays the same in the short mode too; the sent counter shows how many riders it was.
BENCHMARK(SendToRiders)->Name("notice_sms_2000_riders")->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform when QApplication is made, so this has to come before it; a value set
    // by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    if (!g_bench.Open(QString::fromUtf8(kSetup)) || !g_bench.LogInToCompany(1000))
        return 1;
    CPloverApp& app = *g_bench.App();
    // The same company, centre and telephone as in kSetup; they are set after the login and before
    // the first send.
    app.m_nCompanyCode = 1000;
    app.m_company.m_nCenterCode = 3;
    app.m_company.m_strTel = QStringLiteral("0215880000");
    benchmark::Initialize(&argc, argv);
    if (BenchSmoke())
        benchmark::SetDefaultTimeUnit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    g_bench.Close();
    return 0;
}
