// The customer section's count and business-client lists on the server: the
// weekday and hour-band counts ("ca_ReportCustomerDW1",
// "ca_ReportCustomerTime2") over a year of 200 000 completed orders of 2 000
// customers, and the business-client list ("ca_BizLoad") of 5 000 clients.
// Goals: each count under 300 ms, the client list under 20 ms, on the server
// (the *_on_server runs: the statement's execution time that EXPLAIN ANALYZE
// reports, the rows made but not sent).
#include "BenchSupport.h"
#include "core/CDbStmt.h"
#include "core/CPloverApp.h"
#include "platform/LocalTimeZone.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {
BenchDatabase g_bench;
CPloverApp* g_app = nullptr;

QString Setup()
{
    const int orders = BenchSmoke() ? 2000 : 200000;
    const int customers = BenchSmoke() ? 100 : 2000;
    const int clients = BenchSmoke() ? 100 : 5000;
    return QStringLiteral(R"SQL(
INSERT INTO companies (company_id, parent_code, name) VALUES (1000, 1000, '한빛퀵서비스'), (1001, 1000, '한빛퀵 강남지사');
INSERT INTO customers (customer_id, company_id, name, tel, corporate, col24)
SELECT 800000 + i, 1000, '고객' || i, '02' || lpad(i::text, 8, '0'), i % 2, i % 50
  FROM generate_series(1, %2) i;
INSERT INTO biz_clients (company_id, name, tel, pay_kind, memo, summary)
SELECT 1000, '거래처' || i, '02' || lpad(i::text, 8, '0'), i % 6, '메모 ' || i, repeat('적요', 20)
  FROM generate_series(1, %3) i;
-- A year of orders: most archived, the last days live.
INSERT INTO tbOrderOld (order_id, company_id, customer_id, dt_register, state, total_fare)
SELECT 5000000 + i, 1000, 800001 + (i * 7919) % %2, timestamp '2020-01-01' + (i * (366 * 86400 / %1)) * interval '1 second',
       CASE WHEN i % 10 = 0 THEN 7 ELSE 6 END, 5000 + i % 20 * 500
  FROM generate_series(1, %1) i;
INSERT INTO tbOrder (order_id, company_id, customer_id, dt_register, state, total_fare)
SELECT order_id, company_id, customer_id, dt_register, state, total_fare FROM tbOrderOld
 WHERE dt_register >= '2020-12-25';
DELETE FROM tbOrderOld WHERE dt_register >= '2020-12-28';
ANALYZE customers; ANALYZE biz_clients; ANALYZE tbOrder; ANALYZE tbOrderOld;
)SQL")
        .arg(orders)
        .arg(customers)
        .arg(clients);
}

// The server's answer alone: its rows fetched, nothing kept.
void ServerCall(benchmark::State& state, const CDbCall& call)
{
    int rows = 0;
    for (auto _ : state) {
        CDbStmt st(*g_app);
        const short rc = g_app->Exec(st, call);
        if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO) {
            state.SkipWithError("the call failed");
            return;
        }
        rows = 0;
        while (st.Fetch())
            ++rows;
    }
    state.counters["rows"] = rows;
}

// The statement's execution time on the server, as EXPLAIN ANALYZE reports
// it through the client's connection: the function's rows made, none sent.
void ServerTime(benchmark::State& state, const QString& statement)
{
    const QString sql = QStringLiteral("EXPLAIN (ANALYZE, TIMING OFF) ") + statement;
    for (auto _ : state) {
        double ms = -1;
        SQLHSTMT h = SQL_NULL_HSTMT;
        if (SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, g_app->m_hDbc, &h))
            && SQL_SUCCEEDED(ExecDirect(h, sql))) {
            char line[1024];
            SQLLEN length = 0;
            while (SQL_SUCCEEDED(SQLFetch(h)))
                if (SQL_SUCCEEDED(SQLGetData(h, 1, SQL_C_CHAR, line, sizeof line, &length)) && length > 0) {
                    const QByteArray text(line);
                    if (text.startsWith("Execution Time:"))
                        ms = text.mid(15).trimmed().split(' ').value(0).toDouble();
                }
        }
        if (h != SQL_NULL_HSTMT)
            SQLFreeHandle(SQL_HANDLE_STMT, h);
        if (ms < 0) {
            state.SkipWithError("no execution time");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}

BENCHMARK_CAPTURE(ServerCall, weekday_year, CDbCall("ca_ReportCustomerDW1 (%d,%d,%d)", 1000, 20200101, 20201231))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ServerCall, hour_year, CDbCall("ca_ReportCustomerTime2 (%d,%d,%d)", 1000, 20200101, 20201231))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ServerCall, clients_all, CDbCall("ca_BizLoad (%d, '%s', %d)", 1000, QString(), 0))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ServerTime, clients_all_on_server, QStringLiteral("SELECT * FROM ca_BizLoad(1000, '', 0)"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ServerCall, clients_name, CDbCall("ca_BizLoad (%d, '%s', %d)", 1000, QStringLiteral("거래처12"), 0))
    ->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    FixLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    if (!g_bench.Open(Setup()) || !g_bench.LogInToCompany(1000)
        || !g_bench.Run(QStringLiteral("UPDATE operators SET right_customer_admin = true "
                                       "WHERE company_id IN (SELECT company_id FROM companies WHERE parent_code = 1000)"))
        // As autovacuum leaves a freshly moved archive: its pages all visible.
        || !g_bench.VacuumSettled(QStringLiteral("tbOrderOld")) || !g_bench.VacuumSettled(QStringLiteral("tbOrder"))) {
        g_bench.Close();
        return 1;
    }
    g_app = g_bench.App();
    g_app->m_nCompanyCode = 1000;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_bench.Close();
    return 0;
}
