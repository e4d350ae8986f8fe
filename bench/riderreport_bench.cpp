// The per-rider order report: one rider's completed orders over a year
// (5 000 orders, a tenth of them archived, among 200 000 orders of the head
// office) counted on the server (goal under 50 ms) and read through the
// riders service; the report page's order list filled with them and the
// totals row (goal under 100 ms).
#include "BenchSupport.h"
#include "core/CPloverApp.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "riders/CRecordReportCuGroupCntDtail.h"
#include "riders/CTabRiderReport.h"
#include "services/CRiderService.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {
// main opens the database before the benchmarks run and closes it after them. Every benchmark and
// the checks in main share this one instance.
BenchDatabase g_bench;
CPloverApp* g_app = nullptr;
// Orders of rider 1, not of the whole table: the setup multiplies it by 40, so 5 000 here inserts
// 200 000 rows.
int g_orders = 5000;

QString SetupSql(int orders)
{
    // Rider 1 gets the rows where g is a multiple of 40, since 1 + g % 40 is then 1: 5 000 of 200
    // 000. The day offset stops at 364 and the minutes at 599, so the last order falls on
    // 2026-12-31 at 09:59, still inside the range the benchmarks ask for. Keep the space after
    // each SQL modulo sign: arg() would take "%25" for a place marker.
    return QStringLiteral(R"SQL(
INSERT INTO companies (company_id, parent_code, name) VALUES (1000, 1000, '한빛퀵서비스'), (2000, 2000, '누리익스프레스');
INSERT INTO riders (rider_id, company_id, rider_no, name)
SELECT i, 1000, i, '기사' || i FROM generate_series(1, 40) AS i;
-- 40 riders share the head office's orders; rider 1 carries %1 of them.
INSERT INTO tbOrder (company_id, rider_id, state, pay_kind, total_fare, customer_charge, commission_amount,
                     customer_name, customer_dept, start_place, dest_place, remark, share_kind, dt_register)
SELECT CASE WHEN g % 25 = 0 THEN 2000 ELSE 1000 END, 1 + g % 40, CASE WHEN g % 17 = 0 THEN 7 ELSE 6 END, g % 6,
       10000 + g % 50 * 100, 10000, 1000, '고객' || g, '총무팀', '역삼동', '서초동', '', (g % 25 = 0)::int,
       timestamp '2026-01-01' + (g % 365) * interval '1 day' + (g % 600) * interval '1 minute'
  FROM generate_series(1, %1 * 40) AS g;
INSERT INTO tbOrderOld (order_id, company_id, rider_id, state, pay_kind, total_fare, commission_amount,
                        customer_name, dt_register)
SELECT order_id, company_id, rider_id, state, pay_kind, total_fare, commission_amount, customer_name, dt_register
  FROM tbOrder WHERE order_id % 10 = 0;
ANALYZE tbOrder; ANALYZE tbOrderOld;
)SQL")
        .arg(orders);
}

// Read once by main before the benchmarks start. ServerOnly takes its size as the expected count,
// and FillOrders uses the rows as input, so the fill is timed without any database read.
std::vector<tagRiderOrderRow> g_rows;

// The report counted on the server: no rows cross the connection.
void ServerOnly(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state)
        rows = ServerInt(g_app->m_hDbc, QStringLiteral("SELECT count(*) FROM ca_ReportRiderDetail2_1(1, 20260101, 20261231)"));
    // Compared with what the service read in main, so the run fails if the two ways of reading the
    // same year disagree. The check stands after the loop to stay out of the timing.
    if (rows != int(g_rows.size()))
        state.SkipWithError("the server did not count every order");
    state.counters["rows"] = rows;
}

// The report read through the riders service, every row bound and fetched.
void OnServer(benchmark::State& state)
{
    // Built outside the loop, so that only the read itself is timed.
    CRiderService service(*g_app);
    size_t rows = 0;
    for (auto _ : state) {
        const auto r = service.RiderOrders(1, 20260101, 20261231);
        // SkipWithError only marks the run as failed and does not leave the loop, hence the break.
        if (!r) {
            state.SkipWithError("the report failed");
            break;
        }
        rows = r->size();
    }
    state.counters["rows"] = double(rows);
}

void FillOrders(benchmark::State& state)
{
    // The page is set up once, so the loop times refilling an existing list, including the
    // clearing of the previous pass's records.
    CTabRiderReport page(*g_app, nullptr);
    page.OnInitialUpdate();
    CReportControl* grid = page.OrderList();
    for (auto _ : state) {
        // As LoadRiderOrders fills the list, after the read.
        grid->GetModel()->RemoveAllRecords();
        for (const tagRiderOrderRow& o : g_rows)
            grid->AddRecord(new CRecordReportCuGroupCntDtail(
                o.nOrderID, o.dtOrder, o.strCustomer, o.strGroup, o.nPayKind, o.nAmount, o.nCharge, o.strStart,
                o.strDest, o.strRiderName, o.strRemark, o.strStartCustomer, o.strStartPhone, o.strDestCustomer,
                o.strDestPhone, o.nCarKind, o.nCompany, o.nFee, o.strShare, o.strShareCompany));
        // The row below indexes t[0] to t[7], so TotalsTexts has to return at least eight texts.
        const QStringList t = CTabRiderReport::TotalsTexts(CTabRiderReport::Sum(g_rows));
        // The totals travel in an ordinary order record with order number 0 and no date. The eight
        // texts take the places of the start, destination, rider name, remark and the two customer
        // and phone pairs, in that order.
        grid->AddRecord(new CRecordReportCuGroupCntDtail(0, QDateTime(), QString(), QString(), 0, 0, 0, t[0], t[1],
                                                         t[2], t[3], t[4], t[5], t[6], t[7], 0, 1000, 0, QString(),
                                                         QString()));
        grid->Populate();
        grid->ExpandAll();
    }
    // Counts the totals row along with the orders.
    state.counters["rows"] = grid->GetModel()->GetRecordCount();
}

BENCHMARK(ServerOnly)->Name("rider_orders_of_a_year_on_server")->Unit(benchmark::kMillisecond);
BENCHMARK(OnServer)->Name("rider_orders_of_a_year")->Unit(benchmark::kMillisecond);
BENCHMARK(FillOrders)->Name("fill_rider_orders")->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // Set only when the caller chose no platform, and before QApplication, which loads the
    // platform plugin in its constructor.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
    // Has to come before SetupSql, which writes the number into the SQL text.
    if (BenchSmoke())
        g_orders = 200;
    if (!g_bench.Open(SetupSql(g_orders)) || !g_bench.LogInToCompany(1000))
        return 1;
    if (!g_bench.Run(QStringLiteral("UPDATE operators SET right_rider_admin = true"))
        // As autovacuum leaves a year of orders that has settled: its pages all visible.
        || !g_bench.VacuumSettled(QStringLiteral("tbOrderOld")) || !g_bench.VacuumSettled(QStringLiteral("tbOrder"))) {
        g_bench.Close();
        return 1;
    }
    g_app = g_bench.App();
    g_app->m_nCompanyCode = 1000;
    // One untimed read proves the setup before anything is measured and supplies g_rows.
    const auto rows = CRiderService(*g_app).RiderOrders(1, 20260101, 20261231);
    // The floor is four fifths of the rider's orders: 4 000 of 5 000, or 160 of 200 in a smoke
    // run.
    if (!rows || rows->size() < size_t(g_orders) * 8 / 10) {
        // -1 tells a failed read from one that returned too few rows.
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
