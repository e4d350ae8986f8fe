// The customer page's searches over 100 000 customers of one company:
// "ca_CustomerFind4" by name and by the last digits of a phone, and
// "ca_CustomerDupSearch1", each on the server (rows bound and fetched,
// nothing kept); then filling the page's grid with 10 000 rows of another
// company, from the call to the populated grid.
// Goals: the text searches under 20 ms, the duplicates under 300 ms, the
// 10 000 rows under 200 ms.
#include "BenchSupport.h"
#include "controls/CRecordCustomer.h"
#include "core/CPloverApp.h"
#include "customers/CTabCustomer.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/LocalTimeZone.h"
#include "services/CCustomerService.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {
BenchDatabase g_bench;
CPloverApp* g_app = nullptr;

// Company 1000 gets the large list (one phone in a hundred shared with
// the customer before it), company 1001 the 10 000 rows of the grid.
const char kSetup[] = R"SQL(
INSERT INTO companies (company_id, parent_code, name) VALUES (1000, 1000, '한빛퀵서비스'), (1001, 1000, '한빛퀵 강남지사');
INSERT INTO customers (company_id, name, tel, mobile, base_dong, address, corporate, done_count, mileage, biz_name,
                       dept, manager, pay_kind, web_id, registered, first_use, last_use, memo)
SELECT CASE WHEN g <= %1 THEN 1000 ELSE 1001 END,
       (ARRAY['김','이','박','최','정','강','조','윤','장','임','한','오','서','신','권','황','안','송','류','홍'])[1 + g % 20]
       || (ARRAY['민준','서연','도윤','서윤','시우','지우','하준','하윤','주원','지호','지민','수아','예준','지유',
                 '건우','채원','현우','은서','준서','다은','우진','예은','선우','수빈','연우','지아','유준','소율',
                 '정우','예린','승현','하은','영수','미경','정희','성호','경숙','상철','영희','동현'])[1 + (g / 20) % 40],
       format('02-%s-%s', 200 + (g - (g % 100 = 0)::int) / 10000, lpad(((g - (g % 100 = 0)::int) % 10000)::text, 4, '0')),
       format('010-%s-%s', lpad((1000 + (g * 61) % 9000)::text, 4, '0'), lpad(((g * 4481) % 10000)::text, 4, '0')),
       '역삼동', '서울 강남구 역삼동 ' || g, (g % 5 = 0)::int, g % 300, (g * 100) % 20000,
       CASE WHEN g % 5 = 0 THEN '한빛상사' ELSE '' END, '총무팀', '김과장', g % 6, '',
       timestamp '2022-01-01' + (g % 1400) * interval '1 day', timestamp '2022-01-01',
       timestamp '2026-01-01' + (g % 8000) * interval '37 minutes', ''
  FROM generate_series(1, %1 + %2) g;
ANALYZE customers;
)SQL";

// The search on the server: its rows bound and fetched, nothing kept.
void Find(benchmark::State& state, int field, const char* text)
{
    CCustomerService service(*g_app);
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        service.FindCustomerList(1000, 0, field, 0, QString::fromUtf8(text), [&](const CObjCustomer&) { ++rows; });
    }
    state.counters["rows"] = rows;
}

void Duplicates(benchmark::State& state)
{
    CCustomerService service(*g_app);
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        service.DuplicateCustomers(1000, [&](const CObjCustomer&) { ++rows; });
    }
    state.counters["rows"] = rows;
}

// As the page fills its grid after a search for every customer: the grid
// emptied, a row per customer, populated.
void FillGrid(benchmark::State& state)
{
    QTemporaryDir dir;
    CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
    int rows = 0;
    {
        CTabCustomer page(*g_app, nullptr, CTabCustomer::PageSearch);
        page.OnInitialUpdate();
        CReportControl* grid = page.GetReportCtrl();
        for (auto _ : state) {
            grid->GetModel()->RemoveAllRecords();
            CCustomerService service(*g_app);
            service.FindCustomerList(1001, 0, 1, 0, QString(),
                                     [&](const CObjCustomer& c) { grid->AddRecord(new CRecordCustomer(c)); });
            grid->Populate();
            rows = grid->GetModel()->GetRecordCount();
        }
    }
    CProfile::SetFileOverride(QString());
    state.counters["rows"] = rows;
}

BENCHMARK_CAPTURE(Find, name, 1, "서민준")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Find, name_short, 1, "민준")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Find, phone_suffix, 2, "5678")->Unit(benchmark::kMillisecond);
BENCHMARK(Duplicates)->Unit(benchmark::kMillisecond);
BENCHMARK(FillGrid)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    FixLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int large = BenchSmoke() ? 2000 : 100000;
    const int grid = BenchSmoke() ? 200 : 10000;
    if (!g_bench.Open(QString::fromUtf8(kSetup).arg(large).arg(grid)) || !g_bench.LogInToCompany(1000)
        || !g_bench.Run(QStringLiteral("UPDATE operators SET right_customer_admin = true WHERE company_id = 1000")))
        return 1;
    g_app = g_bench.App();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_bench.Close();
    return 0;
}
