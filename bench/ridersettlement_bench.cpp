// The settlement per rider: 2 000 riders of the head office over a month of
// 200 000 orders (a tenth of them archived, a twentieth another head
// office's), summed on the server (goal under 500 ms).
#include "BenchSupport.h"
#include "core/CPloverApp.h"
#include "platform/CProfile.h"
#include "services/CRiderService.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {
BenchDatabase g_bench;
CPloverApp* g_app = nullptr;
int g_riders = 2000;
// Orders of all riders together: 100 for each of 2 000 riders, or 50 for each of 40 in a smoke
// run.
int g_orders = 200000;

QString SetupSql(int riders, int orders)
{
    // Even rider numbers belong to 1000 and odd ones to its branch 1001. As 20 divides the number
    // of riders, riders 1, 21, 41 and so on carry only orders of company 2000. The latest order is
    // on 31 March at 22:59, before the 23:59 at which the benchmark's range ends. The first arg()
    // fills %1 with the riders and the second %2 with the orders, so their order matters.
    return QStringLiteral(R"SQL(
INSERT INTO companies (company_id, parent_code, name) VALUES
    (1000, 1000, '한빛퀵서비스'), (1001, 1000, '한빛지사'), (2000, 2000, '누리익스프레스');
INSERT INTO riders (rider_id, company_id, rider_no, name, retired)
SELECT i, 1000 + i % 2, i, '기사' || i, i % 50 = 0 FROM generate_series(1, %1) AS i;
INSERT INTO tbOrder (company_id, rider_id, state, pay_kind, total_fare, consign_fare, customer_name, dt_register)
SELECT CASE WHEN g % 20 = 0 THEN 2000 ELSE 1000 END, 1 + g % %1, CASE WHEN g % 17 = 0 THEN 7 ELSE 6 END, g % 6,
       10000 + g % 50 * 100, CASE WHEN g % 9 = 0 THEN 3000 ELSE 0 END, '고객' || g,
       timestamp '2026-03-01' + (g % 31) * interval '1 day' + (g % 1380) * interval '1 minute'
  FROM generate_series(1, %2) AS g;
INSERT INTO tbOrderOld (order_id, company_id, rider_id, state, pay_kind, total_fare, consign_fare, customer_name,
                        dt_register)
SELECT order_id, company_id, rider_id, state, pay_kind, total_fare, consign_fare, customer_name, dt_register
  FROM tbOrder WHERE order_id % 10 = 0;
ANALYZE tbOrder; ANALYZE tbOrderOld; ANALYZE riders;
)SQL")
        .arg(riders)
        .arg(orders);
}

// The month summed on the server: no rows cross the connection.
void ServerOnly(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state)
        rows = ServerInt(g_app->m_hDbc, QStringLiteral("SELECT count(*) FROM ca_ReportRidersAccurate4(1000, "
                                                       "'2026-3-1 00:00', '2026-3-31 23:59', 0)"));
    // An exact match: the riders of branch 1001, the retired ones and those with no order of
    // company 1000 must be listed too.
    if (rows != g_riders)
        state.SkipWithError("the server did not list every rider");
    state.counters["rows"] = rows;
}

BENCHMARK(ServerOnly)->Name("rider_settlement_of_a_month_on_server")->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // QApplication picks its platform when constructed, so the variable has to be set first; a
    // value from the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
    // Both sizes shrink before SetupSql reads them, and g_riders is also the count expected later.
    if (BenchSmoke()) {
        g_riders = 40;
        g_orders = 2000;
    }
    if (!g_bench.Open(SetupSql(g_riders, g_orders)) || !g_bench.LogInToCompany(1000))
        return 1;
    if (!g_bench.Run(QStringLiteral("UPDATE operators SET right_rider_admin = true"))) {
        g_bench.Close();
        return 1;
    }
    g_app = g_bench.App();
    g_app->m_nCompanyCode = 1000;
    // The same month is read once through the service, untimed, so a wrong setup ends the program
    // before any figure is reported.
    const auto rows = CRiderService(*g_app).RiderSettlement(1000, QDate(2026, 3, 1), QDate(2026, 3, 31), 0);
    if (!rows || rows->size() != size_t(g_riders)) {
        // Prints -1 when the read itself failed.
        std::fprintf(stderr, "the settlement listed %d riders\n", rows ? int(rows->size()) : -1);
        g_bench.Close();
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_bench.Close();
    CProfile::SetFileOverride(QString());
    return 0;
}
