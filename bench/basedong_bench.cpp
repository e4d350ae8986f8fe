// The base-district dialog's tree: the region's 20 000 dongs (17
// provinces, 250 cities) read from the server and built into the tree grid
// (goal: under 100 ms), and the building alone. CORVANTIS_BENCH_SMOKE=1
// sizes the region down to 2 000 dongs for a quick run that only shows the
// program works.
#include "BenchSupport.h"
#include "fares/CDlgBasicDong.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/LocalTimeZone.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>

namespace {
BenchDatabase g_bench;
CPloverApp* g_app = nullptr;
int g_dongs = 20000;
constexpr int kProvinces = 17;
constexpr int kCities = 250;
constexpr int kCompany = 2000;

QString SetupSql()
{
    return QStringLiteral(R"SQL(
INSERT INTO companies (company_id, parent_code, name) VALUES (%1, %1, '누리익스프레스');
INSERT INTO region_dongs (code, sido) SELECT p, '도' || lpad(p::text, 2, '0') FROM generate_series(1, %2) p;
INSERT INTO region_dongs (code, sido, sigungu)
SELECT 100 + c, '도' || lpad((c % %2 + 1)::text, 2, '0'), '시' || lpad(c::text, 3, '0')
  FROM generate_series(1, %3) c;
INSERT INTO region_dongs (code, sido, sigungu, dong)
SELECT 100000 + d, '도' || lpad((((d - 1) % %3 + 1) % %2 + 1)::text, 2, '0'),
       '시' || lpad(((d - 1) % %3 + 1)::text, 3, '0'), '동' || lpad(d::text, 5, '0')
  FROM generate_series(1, %4) d;
ANALYZE region_dongs;
)SQL")
        .arg(kCompany)
        .arg(kProvinces)
        .arg(kCities)
        .arg(g_dongs);
}

// The call, its rows and the tree populated.
void ReadAndBuild(benchmark::State& state)
{
    CDlgBasicDong dlg(*g_app);
    for (auto _ : state)
        dlg.MakeDongTree();
    state.counters["top"] = dlg.Tree()->GetModel()->GetRecordCount();
}

// The tree from rows already read.
void BuildOnly(benchmark::State& state)
{
    const auto rows = CFareService(*g_app).DongTree().Value();
    CDlgBasicDong dlg(*g_app);
    int made = 0;
    for (auto _ : state)
        made = dlg.BuildDongTree(rows);
    state.counters["rows"] = made;
}

BENCHMARK(ReadAndBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildOnly)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    FixLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (BenchSmoke())
        g_dongs = 2000;
    QApplication qapp(argc, argv);
    if (!g_bench.Open(SetupSql()) || !g_bench.LogInToCompany(kCompany))
        return 1;
    g_app = g_bench.App();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_bench.Close();
    return 0;
}
