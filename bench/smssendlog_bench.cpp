// The SMS send log (page 255) over one company's month: 100 000 messages,
// a tenth of them scheduled, next to another company's. The list call of
// the month on the server, only the row count crossing the connection
// (goal: under 200 ms), and the month's page filled by "조 회" (goal: under
// 1 s).
// CORVANTIS_BENCH_SMOKE=1 shrinks the month to 2 000 messages.
#include "core/CPloverApp.h"
#include "mainframe/CMainFrame.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/LocalTimeZone.h"
#include "reports/CReportView.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTimeEdit>

namespace {
BenchDatabase g_bench;
std::unique_ptr<CMainFrame> g_frame;

int Messages() { return BenchSmoke() ? 2000 : 100000; }

QString SetupSql()
{
    return QStringLiteral(R"SQL(
INSERT INTO companies (company_id, parent_code, center_code, name) VALUES
  (1000, 1000, 3, '본사'), (1001, 1000, 3, '지사');
INSERT INTO tbSmsOutbox (company_id, center_code, user_id, kind, phone, callback, message, scheduled, send_at,
                         price, created)
SELECT c, 3, 0, n % 3, '010' || lpad((n % 100000000)::text, 8, '0'), '0215880000',
       '고객님 주문하신 물품이 배송 중입니다. 번호 ' || n, n % 10 = 0,
       timestamp '2026-03-01 07:00' + n * (interval '31 days' / %1), 20,
       timestamp '2026-03-01 07:00' + n * (interval '31 days' / %1)
  FROM generate_series(0, %1 - 1) n, (VALUES (1000), (1001)) cs(c);
)SQL")
        .arg(Messages());
}

// The month's log counted on the server through the client's connection.
int ServerRows()
{
    CPloverApp& app = *g_bench.App();
    const QString sql = QStringLiteral(
        "SELECT count(*) FROM ca_SmsSendList3(1000, '2026-03-01 07:00:00', '2026-04-01 07:00:00')");
    return ServerInt(app.m_hDbc, sql);
}

void SendLogOnTheServer(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state)
        rows = ServerRows();
    if (rows != Messages())
        state.SkipWithError("the month's log did not give every message");
    state.counters["rows"] = rows;
}

void SendLogPageFilled(benchmark::State& state)
{
    CPloverApp& app = *g_bench.App();
    g_frame->m_dtSmsFrom->setDate(QDate(2026, 3, 1));
    g_frame->m_dtSmsTo->setDate(QDate(2026, 3, 31));
    std::unique_ptr<CReportView> page(CReportView::Create(app, g_frame.get(), 255, nullptr));
    if (!page) {
        state.SkipWithError("page 255 is not registered");
        return;
    }
    for (auto _ : state)
        page->LoadReport();
    const int rows = page->GetReportCtrl()->GetModel()->GetRecordCount();
    if (rows != Messages())
        state.SkipWithError("the page did not get every message");
    state.counters["rows"] = rows;
}

BENCHMARK(SendLogOnTheServer)->Name("server_send_log_month")->Unit(benchmark::kMillisecond);
BENCHMARK(SendLogPageFilled)->Name("page_255_month")->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    FixLocalTimeZone(); // as the application does
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    if (!g_bench.Open(SetupSql()) || !g_bench.LogInToCompany(1000))
        return 1;
    if (!g_bench.Run(QStringLiteral("VACUUM ANALYZE tbSmsOutbox"))) {
        g_bench.Close();
        return 1;
    }
    g_bench.App()->m_nCompanyCode = 1000;
    g_bench.App()->m_bRightSendSms = true; // the SMS tab and its date pickers
    CReportView::RegisterSmsPages();
    g_frame = std::make_unique<CMainFrame>(*g_bench.App());
    benchmark::Initialize(&argc, argv);
    if (BenchSmoke())
        benchmark::SetDefaultTimeUnit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    g_frame.reset();
    g_bench.Close();
    return 0;
}
