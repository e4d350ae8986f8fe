// The past orders of one company over 31 days ("ca_GetOldOrder4"): 60 000
// orders of the company (28 days archived, 3 live) among 20 companies of
// the office and another office's orders. The server's part alone,
// counted on the server (goal: under 300 ms); the server's answer as the
// client reads it into one order; and the same with each row built and the
// grid populated (goal: under 1.5 s).
// CORVANTIS_BENCH_SMOKE=1 shrinks the month to 600 orders of the company.
#include "controls/CRecordReportOldOlderList.h"
#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "platform/CReportColumn.h"
#include "platform/CReportModel.h"
#include "platform/LocalTimeZone.h"
#include "services/COfficeService.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {
BenchDatabase g_bench;

int CompanyOrders() { return BenchSmoke() ? 600 : 60000; }
// The rows of SetupSql lie on these dates, 28 days from 1 March in the archive and 3 from 29 March
// live; move both together.
const QDate kFirst(2026, 3, 1), kLast(2026, 3, 31);

// Every twentieth row is the company's. For 60000 the archive gets 20 * 28 * 60000 / 31 = 1083870
// rows, 54193 of them the company's, and the live table 116129, with 5807 of them, 60000 together.
// The live ids start at 10000000 and the other office's at 20000000, so they do not meet the
// archive's.
QString SetupSql()
{
    // n % 20 = 0: the company's own orders (20 times its 60 000 over the office)
    return QStringLiteral(R"SQL(
INSERT INTO companies (company_id, parent_code, center_code, name)
SELECT 1000 + i, 1000, 3, 'company ' || i FROM generate_series(0, 19) i;
INSERT INTO companies (company_id, parent_code, center_code, name)
SELECT 2000 + i, 2000, 4, 'other ' || i FROM generate_series(0, 19) i;
INSERT INTO tbOrderOld (order_id, company_id, rider_id, state, pay_kind, share_kind, dt_register, customer_name,
                        customer_phone, start_place, dest_place, remark, receiver, total_fare, basic_fare)
SELECT n, 1000 + n % 20, n % 2000, 6 + n % 2, n % 6, (n % 3) * 3,
       timestamp '2026-03-01' + (n % (28 * %1 / 31)) * (interval '28 days' / (28 * %1 / 31)),
       'customer ' || n, '0212345678', 'start ' || n % 100, 'dest ' || n % 100, 'remark', 'op', 10000, 9000
  FROM generate_series(1, 20 * 28 * %1 / 31) n;
INSERT INTO tbOrder (order_id, company_id, rider_id, state, pay_kind, share_kind, dt_register, customer_name,
                     customer_phone, start_place, dest_place, remark, receiver, total_fare, basic_fare)
SELECT 10000000 + n, 1000 + n % 20, n % 2000, 2 + n % 5, n % 6, 0,
       timestamp '2026-03-29' + (n / 20) * (interval '3 days' / (3 * %1 / 31)),
       'customer ' || n, '0212345678', 'start ' || n % 100, 'dest ' || n % 100, '', 'op', 10000, 9000
  FROM generate_series(0, 20 * 3 * %1 / 31 - 1) n;
INSERT INTO tbOrderOld (order_id, company_id, state, dt_register, customer_name)
SELECT 20000000 + n, 2000 + n % 20, 6, timestamp '2026-03-01' + n * interval '1 minute', 'other'
  FROM generate_series(1, 40000) n;
)SQL")
        .arg(CompanyOrders());
}

void OnServer(benchmark::State& state)
{
    // Only the count crosses the connection, so the time leaves out sending and reading the rows.
    const QString sql =
        QStringLiteral("SELECT count(*)::integer FROM ca_GetOldOrder4('%1', '%2', 1000, 1000)")
            .arg(COfficeService::PeriodFrom(kFirst), COfficeService::PeriodTo(kLast));
    int rows = 0;
    for (auto _ : state)
        rows = ServerInt(g_bench.App()->m_hDbc, sql);
    // At least nine tenths must come back, 54000 of 60000; otherwise a nearly empty and therefore
    // quick answer would pass as a good time.
    if (rows < CompanyOrders() * 9 / 10) {
        state.SkipWithError("the month did not give the orders expected");
        return;
    }
    state.counters["rows"] = rows;
}

void ServerAnswer(benchmark::State& state)
{
    COfficeService office(*g_bench.App());
    int rows = 0;
    for (auto _ : state) {
        COrderFields order;
        // Starts again in each iteration, so the counter shows one reading and not their sum.
        rows = 0;
        // The one order takes the rows in turn and the callback only counts, so no grid rows are
        // built or kept.
        if (!office.OldOrderList(kFirst, kLast, 1000, 1000, order, [&rows] { ++rows; })) {
            state.SkipWithError("the procedure failed");
            return;
        }
    }
    state.counters["rows"] = rows;
}

void IntoTheGrid(benchmark::State& state)
{
    COfficeService office(*g_bench.App());
    int rows = 0;
    for (auto _ : state) {
        // A new model each time, so that rows do not pile up and building the columns is part of
        // the time.
        CReportModel model;
        for (int i = 0; i < CRecordReportOldOlderList::kShortCells; ++i)
            model.AddColumn(new CReportColumn(i, QString::number(i)));
        model.SetSortColumn(model.GetColumn(0), false);
        CObjOrder order;
        if (!office.OldOrderList(kFirst, kLast, 1000, 1000, order, [&] {
                auto* row = new CRecordReportOldOlderList(&order, 1, nullptr);
                // All rows are built from the one order, which the next row overwrites and which
                // is destroyed before the model. The pointer is cleared so that no row reaches
                // through it later.
                row->m_pOrder = nullptr;
                model.AddRecord(row);
            })) {
            state.SkipWithError("the procedure failed");
            return;
        }
        model.Populate();
        rows = model.GetRecordCount();
    }
    state.counters["rows"] = rows;
}

BENCHMARK(OnServer)->Name("old_orders_on_server")->Unit(benchmark::kMillisecond);
BENCHMARK(ServerAnswer)->Name("old_orders_server")->Unit(benchmark::kMillisecond);
BENCHMARK(IntoTheGrid)->Name("old_orders_grid")->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    FixLocalTimeZone(); // as the application does
    // Has to come before QApplication, which picks the platform when it is made.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    if (!g_bench.Open(SetupSql()) || !g_bench.LogInToCompany(1000))
        return 1;
    // VACUUM cannot run inside a transaction block, so it stays a command apart from the setup
    // text. It comes after the rows are in and before anything is timed, so the planner has fresh
    // statistics for tbOrder.
    if (!g_bench.VacuumSettled(QStringLiteral("tbOrderOld")) || !g_bench.Run(QStringLiteral("VACUUM ANALYZE tbOrder"))) {
        g_bench.Close();
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_bench.Close();
    return 0;
}
