// The dispatch dialog's rider search: an office of 2 000 riders with
// positions among 30 000 riders of other offices, searched within 3 km and
// in full around an order's start, with and without the position index,
// and with 1 000 riders of the office blocked by the searching company.
#include "core/CDbStmt.h"
#include "core/CPloverApp.h"
#include "BenchSupport.h"
#include "platform/LocalTimeZone.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {
BenchDatabase g_bench;
CPloverApp* g_app = nullptr;

const char kSetup[] = R"SQL(
INSERT INTO companies (company_id, parent_code, name)
SELECT g, CASE WHEN g < 1002 THEN 1000 ELSE g END, 'company ' || g FROM generate_series(1000, 1016) g;
-- 2 000 riders of the office (1000, 1001), 30 000 of 15 other offices, all
-- with positions over 40 x 40 km of the map grid.
INSERT INTO riders (company_id, rider_no, name, mobile)
SELECT CASE WHEN g <= 2000 THEN 1000 + g % 2 ELSE 1002 + g % 15 END, g % 30000, '기사' || g, '010' || g
  FROM generate_series(1, 32000) g;
UPDATE rider_status SET on_duty = true,
       pos_x = 280000 + (hashint4(rider_id) & 65535) % 40000,
       pos_y = 530000 + (hashint4(rider_id + 7) & 65535) % 40000;
ANALYZE riders; ANALYZE rider_status; ANALYZE companies;
)SQL";

void Search(benchmark::State& state, int radius)
{
    int rows = 0;
    for (auto _ : state) {
        CDbStmt st(*g_app);
        int id = 0;
        st.BindInt(&id);
        g_app->Exec(st, CDbCall("ca_SearchRiderDistance5 (%d,'%s',%d, %d, %d, %d, %d)", 1000, QString(), 0, radius, 0,
                                300000, 550000));
        rows = 0;
        while (st.Fetch())
            ++rows;
    }
    state.counters["rows"] = rows;
}

void SearchWithBlocks(benchmark::State& state, int radius)
{
    // Every second rider of the office blocked by company 1000.
    static const bool blocked = g_bench.Run(QStringLiteral(
        "INSERT INTO rider_blocks (company_id, rider_id, reason) "
        "SELECT 1000, r.rider_id, '차단' FROM riders r WHERE r.company_id IN (1000, 1001) "
        "ORDER BY r.rider_id LIMIT 1000; ANALYZE rider_blocks"));
    if (!blocked) {
        state.SkipWithError("cannot block the riders");
        return;
    }
    Search(state, radius);
}

void SearchWithoutIndex(benchmark::State& state, int radius)
{
    // Registered last: the blocks and the index go before the first of these runs.
    static const bool dropped = g_bench.Run(QStringLiteral("DELETE FROM rider_blocks"))
                                && g_bench.Run(QStringLiteral("DROP INDEX IF EXISTS rider_status_position"));
    if (!dropped) {
        state.SkipWithError("cannot drop the index");
        return;
    }
    Search(state, radius);
}

BENCHMARK_CAPTURE(Search, within_3km, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, all, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchWithBlocks, within_3km, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchWithBlocks, all, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchWithoutIndex, within_3km, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchWithoutIndex, all, 4)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    FixLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    if (!g_bench.Open(QString::fromUtf8(kSetup)) || !g_bench.LogInToCompany(1000))
        return 1;
    g_app = g_bench.App();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter({{"SearchWithoutIndex/within_3km", "Search/within_3km"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    g_bench.Close();
    return 0;
}
