// The credit-account settlement report of a company: a month of 50 000
// completed orders of its business clients (among 100 000 of two months)
// counted on the server (goal under 200 ms) and read through the customers
// service; the page's main grid filled with 10 000 order rows and the
// totals row (goal under 200 ms).
#include "BenchSupport.h"
#include "core/CPloverApp.h"
#include "customers/CRecordReportCuGroupCntDtail1.h"
#include "customers/CTabCustomerReport.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "services/CCustomerService.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>

namespace {
// Times one company's March report at three depths: counted inside the database, read through the
// service, and put into the page's grid. main seeds the database, logs in and reads the report
// once before any timing. That checked read fills g_rows, which gives ServerOnly its expected
// count and FillRows its input. The benchmarks therefore need main to have set g_app and g_rows,
// and both database benchmarks must ask for the same company, dates and flags as that first read.
BenchDatabase g_bench;
CPloverApp* g_app = nullptr;
int g_orders = 50000;
std::vector<CCustomerService::tagBizSettlementRow> g_rows;

// Only %1 is a place marker for arg(). The modulo signs must stay apart from the numbers after
// them, since QString would take "%20" as a marker too. g runs to twice orders, and g % 61 spreads
// the rows over 1 March to 30 April. With 50 000 orders, about 100 000 * 31/61 * 19/20 = 48 300
// rows fall to company 1000 in March, about 45 400 of them in state 6.
QString SetupSql(int orders)
{
    return QStringLiteral(R"SQL(
INSERT INTO companies (company_id, parent_code, name) VALUES (1000, 1000, '한빛퀵서비스'), (2000, 2000, '누리익스프레스');
INSERT INTO riders (rider_id, company_id, rider_no, name, pda_phone, car_no)
SELECT i, 1000, i, '기사' || i, '0101234' || lpad(i::text, 4, '0'), '12가' || i FROM generate_series(1, 40) AS i;
INSERT INTO biz_clients (biz_id, company_id, name) SELECT i, 1000, '거래처' || i FROM generate_series(1, 200) AS i;
INSERT INTO biz_clients (biz_id, company_id, name) SELECT 1000 + i, 2000, '남의거래처' || i FROM generate_series(1, 20) AS i;
-- March and April; every 20th order is another head office's, every 17th cancelled.
INSERT INTO tbOrder (company_id, biz_id, customer_id, rider_id, rider_no, state, pay_kind, total_fare, customer_charge,
                     customer_name, customer_dept, start_place, dest_place, remark, dt_register)
SELECT CASE WHEN g % 20 = 0 THEN 2000 ELSE 1000 END, CASE WHEN g % 20 = 0 THEN 1001 ELSE 1 + g % 200 END, g % 5000,
       1 + g % 40, 1 + g % 40, CASE WHEN g % 17 = 0 THEN 7 ELSE 6 END, g % 6, 10000 + g % 50 * 100, 10000,
       '고객' || g, '총무팀', '역삼동', '서초동', '', timestamp '2026-03-01' + (g % 61) * interval '1 day'
                                                  + (g % 600) * interval '1 minute'
  FROM generate_series(1, %1 * 2) AS g;
ANALYZE tbOrder; ANALYZE tbOrderOld; ANALYZE biz_clients;
)SQL")
        .arg(orders);
}

// The company's report counted on the server: no rows cross the connection.
void ServerOnly(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state)
        rows = ServerInt(g_app->m_hDbc,
                         QStringLiteral("SELECT count(*) FROM ca_ReportCustomerGroupDtail7(1000, 20260301, 20260331, 1, 1)"));
    // Compared after the timed loop, so the check adds nothing to the measurement; it looks at the
    // last count only.
    if (rows != int(g_rows.size()))
        state.SkipWithError("the server did not count every order");
    state.counters["rows"] = rows;
}

// The report read through the customers service, every row bound and fetched.
void OnServer(benchmark::State& state)
{
    CCustomerService service(*g_app);
    size_t rows = 0;
    for (auto _ : state) {
        const auto r = service.CompanySettlement(1000, 20260301, 20260331, true, true);
        if (!r) {
            // The break is needed: SkipWithError does not leave a range-based loop, and r->size()
            // below would read an empty result.
            state.SkipWithError("the report failed");
            break;
        }
        rows = r->size();
    }
    state.counters["rows"] = double(rows);
}

// 10 000 order rows and the totals row into the page's main grid, as the
// loader fills it after the read.
void FillRows(benchmark::State& state)
{
    CTabCustomerReport page(*g_app, nullptr, CTabCustomerReport::PageCustomer);
    page.OnInitialUpdate();
    CReportControl* grid = page.m_wndReport;
    const size_t n = std::min<size_t>(g_rows.size(), 10000);
    // Copied before the loop so that only the filling is timed. A smoke run has fewer than 10 000
    // rows, so n is then the whole report.
    const std::vector<CCustomerService::tagBizSettlementRow> rows(g_rows.begin(), g_rows.begin() + qsizetype(n));
    for (auto _ : state) {
        // Clearing is inside the timed part: each iteration after the first also pays for dropping
        // the records of the one before.
        grid->GetModel()->RemoveAllRecords();
        int no = 0;
        for (const auto& r : rows)
            grid->AddRecord(new CRecordReportCuGroupCntDtail1(
                ++no, r.nKey, r.dtOrder, r.strCustomer, r.strDept, r.nPayKind, r.nAmount, r.nCharge, r.strStart,
                r.strDest, r.strRiderName, r.strRemark, r.strStartManager, r.strStartPhone, r.strDestManager,
                r.strDestPhone, r.nCarKind, r.strManager, r.strStartCustomer, r.strDestCustomer, r.strStartDept,
                r.strDestDept, r.nCustomerID, r.nTimeBand, r.nRoundTrip, r.nRiderNo, r.strRiderCompany, r.dtReceive,
                r.nConsignFee, r.strRiderPhone, r.strCarNo, r.strBizName));
        const QStringList t = CTabCustomerReport::BizTotalsTexts(CTabCustomerReport::SumBizSettlement(rows));
        // The totals use the same record type as the orders: the eight texts take the places from
        // strStart to strDestPhone, so BizTotalsTexts must return at least eight. no is not raised
        // here, so this record repeats the last order's number.
        grid->AddRecord(new CRecordReportCuGroupCntDtail1(no, 0, QDateTime(), QString(), QString(), 0, 0, 0, t[0],
                                                          t[1], t[2], t[3], t[4], t[5], t[6], t[7], 0, QString(),
                                                          QString(), QString(), QString(), QString(), 0, 0, 0, 0,
                                                          QString(), QDateTime(), 0, QString(), QString(), QString()));
        grid->Populate();
        grid->ExpandAll();
    }
    state.counters["rows"] = grid->GetModel()->GetRecordCount();
}

BENCHMARK(ServerOnly)->Name("company_settlement_of_a_month_on_server")->Unit(benchmark::kMillisecond);
BENCHMARK(OnServer)->Name("company_settlement_of_a_month")->Unit(benchmark::kMillisecond);
BENCHMARK(FillRows)->Name("fill_settlement_rows")->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform name when QApplication is built, so this must come first; a value
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    // Set before the database and the application are opened, and lifted at the end of main while
    // dir still exists.
    CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
    if (BenchSmoke())
        g_orders = 400;
    if (!g_bench.Open(SetupSql(g_orders)) || !g_bench.LogInToCompany(1000))
        return 1;
    // There is no WHERE, so every operator gets the right before the first report is read.
    if (!g_bench.Run(QStringLiteral("UPDATE operators SET right_customer_admin = true"))) {
        g_bench.Close();
        return 1;
    }
    g_app = g_bench.App();
    g_app->m_nCompanyCode = 1000;
    const auto rows = CCustomerService(*g_app).CompanySettlement(1000, 20260301, 20260331, true, true);
    // With 50 000 orders the floor is 40 000, below the roughly 45 400 completed ones the seed
    // gives; a smoke run of 400 needs 320. A failed read prints -1.
    if (!rows || rows->size() < size_t(g_orders) * 8 / 10) {
        std::fprintf(stderr, "the report read %d orders\n", rows ? int(rows->size()) : -1);
        g_bench.Close();
        return 1;
    }
    g_rows = *rows;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_rows.clear();
    g_bench.Close();
    CProfile::SetFileOverride(QString());
    return 0;
}
