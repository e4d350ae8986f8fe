// The order window's memo and important-places pages among 50 000 customers
// of one company with 120 000 places: the memos of one customer (300 of
// them), and the places page loaded for one customer by each filter (its
// own 5, its department's 2 500, its business client's 25 000), from the
// call to the populated grid, and the page's text search over the client's
// list. Goals: memos under 10 ms, the own and department loads under
// 100 ms, the business client's under 1 s, a search under 30 ms.
#include "BenchSupport.h"
#include "core/CPloverApp.h"
#include "customers/CChildCMemo.h"
#include "customers/CChildCuInportance.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/LocalTimeZone.h"
#include "services/CCustomerService.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

namespace {
BenchDatabase g_bench;
CPloverApp* g_app = nullptr;
int g_count = 50000;

// Customers 1..count: those up to count/10 belong to business client 1
// (ten departments); each customer has two places, those of the client five.
QString SetupSql(int count)
{
    return QStringLiteral(R"SQL(
INSERT INTO companies (company_id, parent_code, name) VALUES (1000, 1000, '한빛퀵서비스');
INSERT INTO customers (customer_id, company_id, name, tel, base_dong, col24, dept_id)
SELECT i, 1000, '고객' || i, '010' || lpad(i::text, 8, '0'), '역삼동',
       CASE WHEN i <= %1 / 10 THEN 1 ELSE 0 END, CASE WHEN i <= %1 / 10 THEN i % 10 + 1 ELSE 0 END
  FROM generate_series(1, %1) AS i;
INSERT INTO customer_important_places (customer_id, name, contact, dept, dong, phone, address, pos_x, pos_y)
SELECT c.customer_id, '거래처 ' || c.customer_id || '-' || k, '담당' || k, '총무', '역삼동',
       '02' || lpad((c.customer_id * 10 + k)::text, 9, '0'), '서울 강남구 역삼동 ' || k || '번지 정문 옆',
       310000 + k, 546000 + k
  FROM customers c CROSS JOIN generate_series(1, 5) AS k
 WHERE k <= 2 OR c.col24 = 1;
INSERT INTO customer_memos (customer_id, writer, content, written)
SELECT 1, 'demo', repeat('메모 ', 40) || i, localtimestamp(0) - i * interval '1 minute'
  FROM generate_series(1, 300) AS i;
ANALYZE customers;
ANALYZE customer_important_places;
ANALYZE customer_memos;
)SQL")
        .arg(count);
}

void LoadMemos(benchmark::State& state)
{
    CChildCMemo panel(*g_app);
    panel.OnInitDialog();
    panel.m_nCustomerID = 1;
    for (auto _ : state)
        panel.LoadMemos();
    state.counters["rows"] = panel.Grid()->GetModel()->GetRecordCount();
}

void LoadPlaces(benchmark::State& state, int filter)
{
    CChildCuInportance panel(*g_app, nullptr);
    panel.OnInitDialog();
    panel.m_nCustomerID = 1;
    panel.m_nFilter = filter;
    panel.writeControls();
    for (auto _ : state)
        panel.LoadPlaces();
    state.counters["rows"] = panel.Grid()->GetModel()->GetRecordCount();
}

// The server's list alone, all rows read.
void ReadPlaces(benchmark::State& state, int filter)
{
    CCustomerService service(*g_app);
    size_t rows = 0;
    for (auto _ : state)
        rows = service.ImportantPlaces(1, filter).Value().size();
    state.counters["rows"] = double(rows);
}

void SearchPlaces(benchmark::State& state)
{
    CChildCuInportance panel(*g_app, nullptr);
    panel.OnInitDialog();
    panel.m_nCustomerID = 1;
    panel.LoadPlaces(); // the business client's list
    auto* edit = static_cast<QLineEdit*>(panel.Control(CChildCuInportance::IDC_SEARCH));
    for (auto _ : state) {
        edit->setText(QStringLiteral("거래처 77-"));
        panel.OnSearchEnter();
    }
    state.counters["shown"] = panel.Grid()->GetModel()->GetShownRecordCount();
}

BENCHMARK(LoadMemos)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadPlaces, own, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadPlaces, department, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadPlaces, business, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadPlaces, business, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchPlaces)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    FixLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    if (BenchSmoke())
        g_count = 1000;
    if (!g_bench.Open(SetupSql(g_count)) || !g_bench.LogInToCompany(1000))
        return 1;
    g_app = g_bench.App();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_bench.Close();
    return 0;
}
