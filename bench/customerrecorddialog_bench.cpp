// The customer record dialog's calls among 100 000 customers of one company:
// its load (the record with its registrant and tax-invoice data, and the
// phone numbers) and its 수정 save of the whole record. Goals: the load
// under 10 ms and the save under 20 ms, from the call to its answer.
#include "BenchSupport.h"
#include "core/CPloverApp.h"
#include "platform/LocalTimeZone.h"
#include "services/CCustomerService.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {
// Filled in by main before the benchmarks run; g_count sizes the table and also picks the
// customers that are loaded and saved.
BenchDatabase g_bench;
CPloverApp* g_app = nullptr;
int g_count = 100000;

// The tax address is made long on purpose of size: 12 characters repeated 15 times, then i, so 185
// characters for i = 50 000.
QString SetupSql(int count)
{
    return QStringLiteral(R"SQL(
INSERT INTO companies (company_id, parent_code, name) VALUES (1000, 1000, '한빛퀵서비스'), (1001, 1000, '한빛퀵 강남지사');
INSERT INTO customers (company_id, name, tel, base_dong, address, col21, order_memo, memo, web_id, mileage,
                       tax_reg_no, tax_company, tax_biz_type, tax_biz_item, tax_owner, tax_address)
SELECT 1000 + (i % 2), '고객' || i, '010' || lpad(i::text, 8, '0'), '역삼동',
       '서울 강남구 역삼동 ' || (i % 900) || '-' || i, '{서울 강남구 역삼동 ' || i || '}정문 옆',
       repeat('적요 ', 20), repeat('메모 ', 20), 'web' || i, i % 5000,
       '123-45-' || lpad(i::text, 5, '0'), '상호' || i, '도소매', '잡화', '대표' || i,
       repeat('서울 강남구 테헤란로 ', 15) || i
  FROM generate_series(1, %1) AS i;
INSERT INTO customer_phones (customer_id, company_id, tel)
SELECT c.customer_id, c.company_id, '02' || lpad((c.customer_id * 10 + k)::text, 9, '0')
  FROM customers c CROSS JOIN generate_series(1, 3) AS k;
ANALYZE customers;
ANALYZE customer_phones;
)SQL")
        .arg(count);
}

void LoadRecord(benchmark::State& state)
{
    CCustomerService service(*g_app);
    const int id = g_count / 2;
    int width = 0;
    for (auto _ : state) {
        const auto row = service.CustomerInfo8(id);
        const auto list = service.CustomerPhones(id);
        if (!row || !list) {
            state.SkipWithError("the load failed");
            break;
        }
        // Kept from the last load, so the counter shows that the long tax address came back whole.
        width = int(row->strTaxAddress.size());
    }
    state.counters["tax_address"] = width;
}

// Saves one customer over and over. The record is read once before the loop, so only the save is
// timed, and its company, names and addresses go back as they were read.
void UpdateRecord(benchmark::State& state)
{
    CCustomerService service(*g_app);
    const int id = g_count / 3;
    const auto row = service.CustomerInfo8(id);
    if (!row) {
        state.SkipWithError("the load failed");
        return;
    }
    tagCustomerSave11 save;
    save.nCustomerID = id;
    save.nCompanyID = row->nCompanyID;
    save.strName = row->strName;
    save.strMainTel = row->strMainTel;
    save.strLotDong = row->strLotDong;
    save.strAddress = row->strAddress;
    save.strTaxCompany = row->strTaxCompany;
    save.strTaxAddress = row->strTaxAddress;
    save.nUserID = g_app->m_nUserID;
    int n = 0;
    for (auto _ : state) {
        // A new owner name for each save, so the row's data differs from the save before. The
        // count starts again at 1 whenever the library calls this function anew.
        save.strTaxOwner = QStringLiteral("대표%1").arg(++n);
        if (!service.SaveCustomerInfo11(save, false)) {
            state.SkipWithError("the save failed");
            break;
        }
    }
}

// Runs before the saves, in order of registration, and reads another row than they write: 50 000
// against 33 333 in a full run.
BENCHMARK(LoadRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateRecord)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    FixLocalTimeZone();
    // Qt picks its platform plugin when QApplication is constructed, so the variable has to be set
    // first; a value already given is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    if (BenchSmoke())
        g_count = 1000;
    // The login runs only if the database opened and the setup went through; either failure ends
    // the program with 1 before a benchmark starts.
    if (!g_bench.Open(SetupSql(g_count)) || !g_bench.LogInToCompany(1000))
        return 1;
    g_app = g_bench.App();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_bench.Close();
    return 0;
}
