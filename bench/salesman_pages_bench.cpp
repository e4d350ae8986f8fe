// A salesman's orders and customers. "ca_FindBusinessOrder" over 31 days
// for a salesman of 5 000 customers who placed about 30 000 of the month's
// 124 000 orders (the last three days live, the others archived), counted
// on the server (goal: under 300 ms) and read through the service into
// one bound order; then page 258 filled with a salesman's 10 000 customers
// as "조 회" fills it (goal: under 500 ms).
// CORVANTIS_BENCH_SMOKE=1 shrinks the month to 200 orders a day.
#include "core/CPloverApp.h"
#include "core/COrderFields.h"
#include "customers/CTabBusinessForm.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "services/CSalesmanService.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {
BenchDatabase g_bench;

// 4 000 orders a day over 31 days make the 124 000 of the month.
int OrdersPerDay() { return BenchSmoke() ? 200 : 4000; }
// These two are salesman numbers, not amounts: the setup assigns customers to salesmen 1 and 2 by
// the ranges given here.
constexpr int kOrders = 1;    // customers 1-5 000
constexpr int kCustomers = 2; // customers 5 001-15 000
// Holds in a smoke run too, since only the orders shrink there and the customers do not.
constexpr int kCustomerCount = 10000;

QString SetupSql()
{
    // 7919 shares no factor with 20 000, so any 20 000 consecutive n reach each customer once and
    // the orders spread evenly. The bigint cast keeps the product from overflowing, which a plain
    // integer would do from n = 271 182. An order's company follows from its customer's number
    // just as the customer's own does. Archived orders fill 1 to 28 March and live ones 29 to 31
    // March; the live numbers start at 10 000 000 so the two never collide.
    return QStringLiteral(R"SQL(
INSERT INTO companies (company_id, parent_code, center_code, name)
SELECT 1000 + i, 1000, 3, 'company ' || i FROM generate_series(0, 9) i;
INSERT INTO salesmen (salesman_id, company_id, name, fee, fee_kind) VALUES (1, 1000, '영업', 10, 0), (2, 1000, '고객', 5, 1);
INSERT INTO customers (customer_id, company_id, name, tel, mobile, address, memo, web_id, salesman_id, salesman_name)
SELECT n, 1000 + n % 10, '고객 ' || n, '02' || (5550000 + n), '010' || (20000000 + n), '서울 강남구 ' || n || '번지',
       '메모 ' || n, 'web' || n, CASE WHEN n <= 5000 THEN 1 WHEN n <= 15000 THEN 2 ELSE 0 END,
       CASE WHEN n <= 5000 THEN '영업' WHEN n <= 15000 THEN '고객' ELSE '' END
  FROM generate_series(1, 20000) n;
INSERT INTO tbOrderOld (order_id, company_id, customer_id, state, state_detail, pay_kind, car_kind, dt_register,
                        dt_receive, customer_name, customer_phone, start_place, dest_place, remark, receiver,
                        total_fare, basic_fare)
SELECT n, 1000 + ((n::bigint * 7919 % 20000 + 1)::integer) % 10, (n::bigint * 7919 % 20000 + 1)::integer, 6 + n % 2,
       0, n % 6, n % 4, timestamp '2026-03-01' + (n % (28 * %1)) * (interval '1 day' / %1),
       timestamp '2026-03-01' + (n % (28 * %1)) * (interval '1 day' / %1), '고객 ' || n, '0255512345', '역삼동',
       '서초동', '적요 ' || n, '접수', 10000 + n % 5000, 9000
  FROM generate_series(1, 28 * %1) n;
INSERT INTO tbOrder (order_id, company_id, customer_id, state, state_detail, pay_kind, car_kind, dt_register,
                     dt_receive, customer_name, customer_phone, start_place, dest_place, remark, receiver,
                     total_fare, basic_fare)
SELECT 10000000 + n, 1000 + ((n::bigint * 7919 % 20000 + 1)::integer) % 10, (n::bigint * 7919 % 20000 + 1)::integer,
       6 + n % 2, 0, n % 6, n % 4, timestamp '2026-03-29' + n * (interval '1 day' / %1),
       timestamp '2026-03-29' + n * (interval '1 day' / %1), '고객 ' || n, '0255512345', '역삼동', '서초동',
       '적요 ' || n, '접수', 10000 + n % 5000, 9000
  FROM generate_series(0, 3 * %1 - 1) n;
)SQL")
        .arg(OrdersPerDay());
}

// A quarter of the customers place a quarter of the month's orders.
int ExpectedOrders() { return OrdersPerDay() * 31 / 4; }

void OrdersOnServer(benchmark::State& state)
{
    // The place marker takes the salesman, whose quarter of the customers gives the expected
    // count.
    const QString sql = QStringLiteral("SELECT count(*)::integer FROM ca_FindBusinessOrder(20260301, 20260331, %1)")
                            .arg(kOrders);
    int rows = 0;
    for (auto _ : state)
        rows = ServerInt(g_bench.App()->m_hDbc, sql);
    // Leaves a tenth of slack: at least 27 900 of 31 000 orders, or 1 395 of 1 550 in a smoke run.
    if (rows < ExpectedOrders() * 9 / 10) {
        state.SkipWithError("the month did not give the orders expected");
        return;
    }
    state.counters["orders"] = double(rows);
}

void OrdersThroughService(benchmark::State& state)
{
    CSalesmanService service(*g_bench.App());
    int rows = 0;
    for (auto _ : state) {
        // The service puts each row into this one object and then calls the lambda, so a row's
        // values have to be used inside the call, before the next row replaces them.
        COrderFields order;
        long long sum = 0;
        const CResult<int> r =
            service.BusinessOrders(20260301, 20260331, kOrders, order, [&] { sum += order.m_nTotalFare; });
        // Leaves the function at once, so a failed read reports no order count.
        if (!r) {
            state.SkipWithError("the procedure failed");
            return;
        }
        // On success the result carries the number of rows read.
        rows = r.Value();
        // Keeps the sum, and with it the reading of each fare, from being optimised away.
        benchmark::DoNotOptimize(sum);
    }
    if (rows < ExpectedOrders() * 9 / 10)
        state.SkipWithError("the month did not give the orders expected");
    state.counters["orders"] = double(rows);
}

void CustomersPage(benchmark::State& state)
{
    CPloverApp& app = *g_bench.App();
    // The page is created, sized and initialised once, so the loop times loading and filling only.
    CTabBusinessForm page(app, nullptr, CTabBusinessForm::PageCustomers);
    page.resize(1200, 700);
    page.OnInitialUpdate();
    // LoadCustomers is called without arguments, so the salesman has to be set on the page
    // beforehand.
    page.m_nSalesmanID = kCustomers;
    int rows = 0;
    for (auto _ : state) {
        page.LoadCustomers();
        // Read after each load, so the check below sees the last pass.
        rows = page.DataGrid()->GetModel()->GetRecordCount();
    }
    // Must match exactly. Because the same page is loaded again and again, it would also catch a
    // load that added to the old rows instead of replacing them.
    if (rows != kCustomerCount)
        state.SkipWithError("the page did not list the salesman's customers");
    state.counters["customers"] = double(rows);
}

BENCHMARK(OrdersOnServer)->Name("business_orders_server")->Unit(benchmark::kMillisecond);
BENCHMARK(OrdersThroughService)->Name("business_orders_service")->Unit(benchmark::kMillisecond);
BENCHMARK(CustomersPage)->Name("business_customers_page")->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // Has to precede QApplication, which reads the variable when constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    if (!g_bench.Open(SetupSql()) || !g_bench.LogInToCompany(1000))
        return 1;
    // Each VACUUM goes in a call of its own, since PostgreSQL refuses it in a transaction block,
    // which several statements sent as one query would form. It runs after the bulk inserts, so
    // the planner has fresh statistics before anything is timed.
    if (!g_bench.Run(QStringLiteral("VACUUM ANALYZE tbOrderOld")) || !g_bench.Run(QStringLiteral("VACUUM ANALYZE tbOrder"))
        || !g_bench.Run(QStringLiteral("ANALYZE customers"))) {
        g_bench.Close();
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (BenchSmoke())
        benchmark::SetDefaultTimeUnit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    g_bench.Close();
    return 0;
}
