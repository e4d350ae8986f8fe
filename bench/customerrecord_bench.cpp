// The customer panel's calls among 100 000 customers of one company: the
// record and its phone numbers of one customer (both calls of a load), and
// the duplicate-address check of a new customer's save. Goals: the load
// under 10 ms, the check under 5 ms, from the call to the last row read.
#include "BenchSupport.h"
#include "core/CPloverApp.h"
#include "platform/LocalTimeZone.h"
#include "services/CCustomerService.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {
// The benchmarks use g_app without a null check, so main opens the database, logs in and sets it
// before any of them runs.
BenchDatabase g_bench;
CPloverApp* g_app = nullptr;
int g_count = 100000;

// Odd i goes to company 1001 and even i to 1000, and each customer gets three extra phones. The
// space in "i % 2" keeps arg from taking it for a place marker like %1.
QString SetupSql(int count)
{
    return QStringLiteral(R"SQL(
INSERT INTO companies (company_id, parent_code, name) VALUES (1000, 1000, '한빛퀵서비스'), (1001, 1000, '한빛퀵 강남지사');
INSERT INTO customers (company_id, name, tel, base_dong, address, col21, order_memo, memo, web_id, mileage)
SELECT 1000 + (i % 2), '고객' || i, '010' || lpad(i::text, 8, '0'), '역삼동',
       '서울 강남구 역삼동 ' || (i % 900) || '-' || i, '{서울 강남구 역삼동 ' || i || '}정문 옆',
       repeat('적요 ', 20), repeat('메모 ', 20), 'web' || i, i % 5000
  FROM generate_series(1, %1) AS i;
INSERT INTO customer_phones (customer_id, company_id, tel)
SELECT c.customer_id, c.company_id, '02' || lpad((c.customer_id * 10 + k)::text, 9, '0')
  FROM customers c CROSS JOIN generate_series(1, 3) AS k;
ANALYZE customers;
ANALYZE customer_phones;
)SQL")
        .arg(count);
}

void LoadCustomer(benchmark::State& state)
{
    CCustomerService service(*g_app);
    // 50 000 in a full run, 500 in a smoke run: a customer from the middle of the table.
    const int id = g_count / 2;
    int phones = 0;
    for (auto _ : state) {
        const auto row = service.CustomerInfo(id);
        const auto list = service.CustomerPhones(id);
        if (!row || !list) {
            state.SkipWithError("the load failed");
            break;
        }
        phones = int(list->size());
    }
    state.counters["phones"] = phones;
}

// The found case rebuilds an address by the setup's own formula: with 100 000 customers i is 33
// 333, 33 333 % 900 is 33, so the text ends in "33-33333". The other text has no such number pair,
// so it matches no row.
void DuplicateAddress(benchmark::State& state, bool found)
{
    const int i = g_count / 3;
    const QString address = found ? QStringLiteral("서울 강남구 역삼동 %1-%2").arg(i % 900).arg(i)
                                  : QStringLiteral("서울 강남구 역삼동 없는 번지 1");
    // Must follow the setup's split by parity: 33 333 is odd, so its row belongs to 1001.
    const int company = 1000 + (i % 2);
    QString name;
    for (auto _ : state)
        name = g_app->CheckCustomerDupAddr(company, address);
    state.counters["found"] = name.isEmpty() ? 0 : 1;
}

BENCHMARK(LoadCustomer)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DuplicateAddress, found, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DuplicateAddress, none, false)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    FixLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    // Set before SetupSql, since the benchmarks derive their ids from the same count and must stay
    // within the rows made.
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
