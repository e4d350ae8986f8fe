// The incoming-number dialog's search, "ca_CustomerCuTel1", over 100 000
// customers of one company (and 2 000 further numbers), on the server: its
// rows bound and fetched, nothing kept. By a name, a whole number, the last
// digits of a number, a department and a contact. Goal: under 20 ms each.
#include "BenchSupport.h"
#include "core/CPloverApp.h"
#include "platform/LocalTimeZone.h"
#include "services/CCustomerService.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>

namespace {
// Times one customer search on the server with seven search texts. main seeds the customers, logs
// in and sets g_app, which Search needs; BENCHMARK_CAPTURE then hands each text to the same
// function. The seed is plain arithmetic on g, so the number of customers holding a text can be
// worked out and compared with the rows counter.
BenchDatabase g_bench;
CPloverApp* g_app = nullptr;

// arg() fills only %1: the %s of format() and the spaced modulo signs are no place markers to
// QString.
const char kSetup[] = R"SQL(
INSERT INTO companies (company_id, parent_code, name) VALUES (1000, 1000, '한빛퀵서비스');
INSERT INTO customers (company_id, name, tel, manager_tel, base_dong, address, col21, dept, manager, last_use)
SELECT 1000,
       (ARRAY['김','이','박','최','정','강','조','윤','장','임','한','오','서','신','권','황','안','송','류','홍'])[1 + g % 20]
       || (ARRAY['민준','서연','도윤','서윤','시우','지우','하준','하윤','주원','지호','지민','수아','예준','지유',
                 '건우','채원','현우','은서','준서','다은','우진','예은','선우','수빈','연우','지아','유준','소율',
                 '정우','예린','승현','하은','영수','미경','정희','성호','경숙','상철','영희','동현'])[1 + (g / 20) % 40]
       || CASE WHEN g % 3 = 0 THEN ' 상회' ELSE '' END,
       format('02-%s-%s', 200 + g / 10000, lpad((g % 10000)::text, 4, '0')),
       format('010-%s-%s', lpad((1000 + (g * 61) % 9000)::text, 4, '0'), lpad(((g * 4481) % 10000)::text, 4, '0')),
       '역삼동', '서울 강남구 역삼동 ' || g, '역삼역 ' || (g % 8) || '번 출구 앞',
       (ARRAY['총무','영업','경리','기획','인사','물류','구매','설계'])[1 + g % 8] || (g % 500) || '팀',
       (ARRAY['김','이','박','최'])[1 + g % 4] || (ARRAY['과장','대리','부장','주임','실장'])[1 + (g / 4) % 5] || (g % 100),
       timestamp '2026-01-01' + (g % 8000) * interval '37 minutes'
  FROM generate_series(1, %1) g;
INSERT INTO customer_phones (customer_id, company_id, tel)
SELECT customer_id, 1000, format('031-%s-%s', 700 + customer_id / 10000, lpad((customer_id % 10000)::text, 4, '0'))
  FROM customers WHERE customer_id % 50 = 0;
ANALYZE customers;
ANALYZE customer_phones;
)SQL";

void Search(benchmark::State& state, const char* text)
{
    CCustomerService service(*g_app);
    int rows = 0;
    for (auto _ : state) {
        const auto r = service.CuTelCustomers(1000, QString::fromUtf8(text));
        // Only a failed call is an error, not an empty result: in a smoke run of 2000 customers
        // every tel begins with 02-200, so whole_number fits none of them.
        if (!r) {
            state.SkipWithError("the search failed");
            return;
        }
        rows = int(r->size());
    }
    state.counters["rows"] = rows;
}

// Given where g % 800 = 0: 125 of 100 000 customers, about a third of them with the suffix. The
// short form below fits all 20 surnames, so 2500.
BENCHMARK_CAPTURE(Search, name, "김민준")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, name_short, "민준")->Unit(benchmark::kMillisecond);
// The tel of g = 50123: 200 + 5, then 0123.
BENCHMARK_CAPTURE(Search, whole_number, "02-205-0123")->Unit(benchmark::kMillisecond);
// Ends ten tel values (g = 4481, 14481, ...) and ten manager_tel values (g = 1, 10001, ...).
BENCHMARK_CAPTURE(Search, last_digits, "4481")->Unit(benchmark::kMillisecond);
// Made from customer_id 1250, a multiple of 50.
BENCHMARK_CAPTURE(Search, further_number, "031-700-1250")->Unit(benchmark::kMillisecond);
// Given where g % 1000 = 274, so 100 customers.
BENCHMARK_CAPTURE(Search, department, "경리274")->Unit(benchmark::kMillisecond);
// Given where g % 20 = 14, so 5000 customers.
BENCHMARK_CAPTURE(Search, contact, "박주임")->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    FixLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int customers = BenchSmoke() ? 2000 : 100000;
    if (!g_bench.Open(QString::fromUtf8(kSetup).arg(customers)) || !g_bench.LogInToCompany(1000))
        return 1;
    g_app = g_bench.App();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_bench.Close();
    return 0;
}
