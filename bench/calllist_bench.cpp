// The received-call list over a day of 5 000 calls (among 30 days of calls
// of the company): the day's load counted on the server alone, the list
// filled through the client (call, fetch, rows, sort) and one keystroke of
// the filter. Goals: under 50 ms on the server, 100 ms to fill, 20 ms a key.
#include "controls/CRecordReportCTI.h"
#include "core/CPloverApp.h"
#include "messaging/CDlgCallList.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QCheckBox>
#include <QLineEdit>

#include <sqlucode.h>

namespace {
BenchDatabase g_bench;
CPloverApp* g_app = nullptr;
CDlgCallList* g_list = nullptr;

// %1 calls a day for 30 days, the lines and extensions of a small office.
const char kSetup[] = R"SQL(
INSERT INTO companies (company_id, parent_code, center_code, name) VALUES (1000, 1000, 3, 'office');
INSERT INTO customers (company_id, name, tel, biz_name, dept, manager)
SELECT 1000, 'customer ' || n, '010' || lpad(n::text, 8, '0'), 'client ' || n % 50, 'dept ' || n % 7, 'contact ' || n
  FROM generate_series(1, 2000) n;
INSERT INTO tbCallList (company_id, user_id, operator_name, phone, call_time, line, extension, customer_id, created)
SELECT 1000, 1 + n % 5, 'operator', '010' || lpad((n % 20000)::text, 8, '0'), '', '02555200' || n % 4,
       (n % 12)::text, CASE WHEN n % 3 = 0 THEN (SELECT min(customer_id) FROM customers) + n % 2000 ELSE 0 END,
       date_trunc('day', localtimestamp(0)) - (n / %1) * interval '1 day' + (n % %1) * interval '17 seconds'
  FROM generate_series(0, %1 * 30 - 1) n;
ANALYZE tbCallList;
ANALYZE customers;
)SQL";

int ServerCount()
{
    const QString sql = QStringLiteral("SELECT count(*) FROM ca_CallListLoad5(1000, '', 1, '%1')")
                            .arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    return ServerInt(g_app->m_hDbc, sql);
}

void OnServer(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state)
        rows = ServerCount();
    state.counters["rows"] = rows;
}

void Fill(benchmark::State& state)
{
    for (auto _ : state)
        g_list->LoadCallList();
    state.counters["rows"] = g_list->Grid()->GetModel()->GetShownRecordCount();
}

void FilterKey(benchmark::State& state)
{
    g_list->LoadCallList();
    QLineEdit* edit = g_list->FilterEdit();
    bool longer = false;
    for (auto _ : state) {
        // One more or one less character, as a typing operator does.
        edit->setText(longer ? QStringLiteral("0100004") : QStringLiteral("010000"));
        longer = !longer;
    }
    state.counters["rows"] = g_list->Grid()->GetModel()->GetShownRecordCount();
    edit->clear();
}

BENCHMARK(OnServer)->Name("server_load")->Unit(benchmark::kMillisecond);
BENCHMARK(Fill)->Name("fill")->Unit(benchmark::kMillisecond);
BENCHMARK(FilterKey)->Name("filter_key")->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    if (!g_bench.Open(QString::fromUtf8(kSetup).arg(BenchSmoke() ? 100 : 5000)) || !g_bench.LogInToCompany(1000))
        return 1;
    g_app = g_bench.App();
    g_app->m_nCompanyCode = 1000;
    g_app->m_strUserName = QStringLiteral("operator");
    int result = 0;
    {
        CDlgCallList list(*g_app, nullptr);
        list.AllCallsCheck()->click();
        g_list = &list;
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        g_list = nullptr;
    }
    g_bench.Close();
    return result;
}
