// The bulk happy-call search ("ca_GetCuHappyCall") over 100 000 customers of
// one company: by business client, by name and by phone digits, counted on
// the server (no rows cross the connection). Goal: each under 50 ms on the
// server.
#include "BenchSupport.h"
#include "core/CPloverApp.h"
#include "platform/LocalTimeZone.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {
BenchDatabase g_bench;
CPloverApp* g_app = nullptr;

// Names from a small family-name and given-name pool, 500 business
// clients, phones 010-xxxx-yyyy spread over the range.
const char kSetup[] = R"SQL(
INSERT INTO companies (company_id, parent_code, name) VALUES (1000, 1000, '한빛퀵서비스');
INSERT INTO customers (company_id, name, tel, manager_tel, biz_name, dept, manager, base_dong,
                       no_baecha_happycall, no_done_happycall)
SELECT 1000,
       (ARRAY['김','이','박','최','정','강','조','윤','장','임'])[1 + i % 10]
         || (ARRAY['민준','서연','도윤','하은','시우','지우','예준','수아','주원','지호','하준','서윤'])[1 + (i / 10) % 12]
         || CASE WHEN i % 7 = 0 THEN '상' ELSE '' END,
       '010-' || lpad(((i * 7919) % 10000)::text, 4, '0') || '-' || lpad((i % 10000)::text, 4, '0'),
       '', '거래처' || (i % 500), '부서' || (i % 20), '담당' || (i % 50), '역삼동', i % 4 = 0, i % 6 = 0
  FROM generate_series(1, %1) i;
ANALYZE customers;
)SQL";

void Search(benchmark::State& state, int kind, const char* text)
{
    const QString sql = QStringLiteral("SELECT count(*)::integer FROM ca_GetCuHappyCall(1000, %1, '%2')")
                            .arg(kind)
                            .arg(QString::fromUtf8(text));
    int rows = 0;
    for (auto _ : state)
        rows = ServerInt(g_app->m_hDbc, sql);
    if (rows < 0)
        state.SkipWithError("the search failed");
    state.counters["rows"] = rows;
}

BENCHMARK_CAPTURE(Search, biz_client, 0, "거래처123")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, biz_client_short, 0, "거래")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, name, 1, "김민준상")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, name_short, 1, "서연")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, phone, 2, "1234")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, phone_full, 2, "010-5678-1234")->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    FixLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int customers = BenchSmoke() ? 2000 : 100000;
    if (!g_bench.Open(QString::fromUtf8(kSetup).arg(customers)) || !g_bench.LogInToCompany(1000))
        return 1;
    g_app = g_bench.App();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_bench.Close();
    return 0;
}
