// The company charge-money ledger over one company's month: 100 000
// movements of every kind (a tenth of them an order's, with its rider and
// places) next to another company's. The ledger call of the month on the
// server, only the row count crossing the connection (goal: under 200 ms),
// the month read through the office service, and the month's page filled
// by "조 회" (goal: under 1 s).
// CORVANTIS_BENCH_SMOKE=1 shrinks the month to 2 000 movements.
#include "core/CPloverApp.h"
#include "mainframe/CMainFrame.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/LocalTimeZone.h"
#include "reports/CReportView.h"
#include "services/COfficeService.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTimeEdit>

namespace {
BenchDatabase g_bench;
std::unique_ptr<CMainFrame> g_frame;

int Movements() { return BenchSmoke() ? 2000 : 100000; }

QString SetupSql()
{
    return QStringLiteral(R"SQL(
INSERT INTO companies (company_id, parent_code, center_code, name) VALUES
  (1000, 1000, 3, '본사'), (1001, 1000, 3, '지사');
INSERT INTO riders (rider_id, company_id, rider_no, name)
SELECT i, 1000, i, '기사 ' || i FROM generate_series(1, 200) i;
INSERT INTO tbOrderOld (order_id, company_id, rider_id, rider_company_id, start_name, dest_name, state, dt_register)
SELECT n, 1000, n % 200 + 1, 1000, '출발 ' || n, '도착 ' || n, 6, timestamp '2026-03-01' + n * interval '1 minute'
  FROM generate_series(1, 1000) n;
INSERT INTO tbCallMoney (company_id, amount, memo, ledger_kind, order_id, created)
SELECT 1000, CASE WHEN n % 7 = 0 THEN 50000 ELSE -(n % 900) END, '내역 ' || n,
       (ARRAY[0, 1, 2, 3, 4, 5, 9, 10, 11, 12, 13])[n % 11 + 1],
       CASE WHEN n % 10 = 0 THEN n / 10 % 1000 + 1 ELSE 0 END,
       timestamp '2026-03-01' + n * (interval '31 days' / %1)
  FROM generate_series(0, %1 - 1) n;
INSERT INTO tbCallMoney (company_id, amount, memo, created)
SELECT 1001, -100, '다른 회사', timestamp '2026-03-01' + n * (interval '31 days' / %1)
  FROM generate_series(0, %1 - 1) n;
)SQL")
        .arg(Movements());
}

// The month's ledger counted on the server through the client's connection.
int ServerRows()
{
    CPloverApp& app = *g_bench.App();
    const QString sql = QStringLiteral(
        "SELECT count(*) FROM ca_BankBase1(1000, '2026-03-01 00:00:00', '2026-04-01 07:00:00', 1, 1, 1, 1, 1, 1)");
    return ServerInt(app.m_hDbc, sql);
}

void LedgerOnTheServer(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state)
        rows = ServerRows();
    if (rows != Movements())
        state.SkipWithError("the month's ledger did not give every movement");
    state.counters["rows"] = rows;
}

// The same month read through the office service into its rows (the page's
// fetch without the grid).
void LedgerRowsRead(benchmark::State& state)
{
    COfficeService office(*g_bench.App());
    size_t rows = 0;
    for (auto _ : state) {
        const auto r = office.CompanyLedger(1000, QDate(2026, 3, 1), QDate(2026, 3, 31),
                                            {true, true, true, true, true, true, true, true});
        rows = r ? r.Value().size() : 0;
    }
    if (rows != size_t(Movements()))
        state.SkipWithError("the service did not read every movement");
    state.counters["rows"] = double(rows);
}

void LedgerPageFilled(benchmark::State& state)
{
    CPloverApp& app = *g_bench.App();
    g_frame->m_dtBankFrom->setDate(QDate(2026, 3, 1));
    g_frame->m_dtBankTo->setDate(QDate(2026, 3, 31));
    std::unique_ptr<CReportView> page(CReportView::Create(app, g_frame.get(), 101, nullptr));
    if (!page) {
        state.SkipWithError("page 101 is not registered");
        return;
    }
    for (auto _ : state)
        page->LoadReport();
    const int rows = page->GetReportCtrl()->GetModel()->GetRecordCount();
    if (rows != Movements())
        state.SkipWithError("the page did not get every movement");
    state.counters["rows"] = rows;
}

BENCHMARK(LedgerOnTheServer)->Name("server_company_month")->Unit(benchmark::kMillisecond);
BENCHMARK(LedgerRowsRead)->Name("service_rows_month")->Unit(benchmark::kMillisecond);
BENCHMARK(LedgerPageFilled)->Name("page_101_month")->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    FixLocalTimeZone(); // as the application does
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    if (!g_bench.Open(SetupSql()) || !g_bench.LogInToCompany(1000))
        return 1;
    if (!g_bench.Run(QStringLiteral("VACUUM ANALYZE tbCallMoney"))) {
        g_bench.Close();
        return 1;
    }
    g_bench.App()->m_nCompanyCode = 1000;
    g_bench.App()->m_bRightSettlement = true; // the charge-money tab and its date pickers
    CReportView::RegisterBankLedgerPages();
    g_frame = std::make_unique<CMainFrame>(*g_bench.App());
    benchmark::Initialize(&argc, argv);
    if (BenchSmoke())
        benchmark::SetDefaultTimeUnit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    g_frame.reset();
    g_bench.Close();
    return 0;
}
