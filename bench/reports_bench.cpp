// The reports' base over a head office's month: 20 000 orders a day over
// 31 days (the last three days live, the others archived) for 20
// companies, next to another office's orders. The helper grouped by
// company and day, on the server, with the company and day indexes and
// then without them (goal: under 300 ms with them); and 10 000 rows loaded
// into a report page (goal: under 200 ms).
// CORVANTIS_BENCH_SMOKE=1 shrinks the month to 200 orders a day and the
// page to 1 000 rows, for a run of seconds.
#include "core/CPloverApp.h"
#include "platform/CReportColumn.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"
#include "reports/CReportView.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {
BenchDatabase g_bench;
std::unique_ptr<CPloverApp> g_owner; // a connection as the owner: the helper is not the client's

int OrdersPerDay() { return BenchSmoke() ? 200 : 20000; }
int PageRows() { return BenchSmoke() ? 1000 : 10000; }

QString SetupSql()
{
    const int perDay = OrdersPerDay();
    return QStringLiteral(R"SQL(
INSERT INTO companies (company_id, parent_code, center_code, name)
SELECT 1000 + i, 1000, 3, 'company ' || i FROM generate_series(0, 19) i;
INSERT INTO companies (company_id, parent_code, center_code, name)
SELECT 2000 + i, 2000, 4, 'other ' || i FROM generate_series(0, 19) i;
INSERT INTO tbOrderOld (order_id, company_id, rider_id, state, pay_kind, dt_register, total_fare, customer_charge)
SELECT n, 1000 + n % 20, n % 2000 + 1, 6 + n % 2, n % 6,
       timestamp '2026-03-01' + (n % (28 * %1)) * (interval '1 day' / %1), 10000 + n % 5000, 12000 + n % 5000
  FROM generate_series(1, 28 * %1) n;
INSERT INTO tbOrder (order_id, company_id, rider_id, state, pay_kind, dt_register, total_fare, customer_charge)
SELECT 10000000 + n, 1000 + n % 20, n % 2000 + 1, 6 + n % 2, n % 6,
       timestamp '2026-03-29' + n * (interval '1 day' / %1), 10000 + n % 5000, 12000 + n % 5000
  FROM generate_series(0, 3 * %1 - 1) n;
INSERT INTO tbOrderOld (order_id, company_id, state, dt_register, total_fare)
SELECT 20000000 + n, 2000 + n % 20, 6, timestamp '2026-03-01' + (n % (31 * %1)) * (interval '1 day' / %1), 9000
  FROM generate_series(1, 31 * %1) n;

)SQL")
        .arg(perDay);
}

// The month grouped by company and day, counted on the server: only the
// group count crosses the connection.
int ServerGroups()
{
    const QString sql = QStringLiteral(
        "SELECT count(*) FROM (SELECT company_id, dt_register::date, count(*), sum(total_fare), "
        "sum(customer_charge) FROM corv_office_orders(1000, '2026-03-01', '2026-04-01') GROUP BY 1, 2) g");
    return ServerInt(g_owner->m_hDbc, sql);
}

void GroupedByCompanyAndDay(benchmark::State& state)
{
    int groups = 0;
    for (auto _ : state)
        groups = ServerGroups();
    if (groups != 20 * 31)
        state.SkipWithError("the month did not give a group per company and day");
    state.counters["groups"] = groups;
}

void DropIndexes(benchmark::State& state)
{
    for (auto _ : state)
        if (!g_bench.Run(QStringLiteral("DROP INDEX tbOrder_company_day; DROP INDEX tbOrderOld_company; "
                                        "ANALYZE tbOrder; ANALYZE tbOrderOld;")))
            state.SkipWithError("the indexes could not be dropped");
}

class BenchRow : public CReportRecord {
public:
    explicit BenchRow(int n)
    {
        AddItem(new CReportRecordItemText(QStringLiteral("2026/03/%1").arg(n % 31 + 1)));
        AddItem(new CReportRecordItemText(QStringLiteral("회사 %1").arg(n % 20)));
        for (int i = 0; i < 15; ++i)
            AddItem(new CReportRecordItemNumber((n * (i + 3)) % 100000));
    }
};

void RowsIntoAPage(benchmark::State& state)
{
    CPloverApp& app = *g_bench.App();
    const int rows = PageRows();
    CReportView::RegisterPage(226, {[](CReportView& v) {
                                        v.AddColumn(QStringLiteral("날짜"), 80, CReportColumn::AlignLeft);
                                        v.AddColumn(QStringLiteral("회사명"), 80, CReportColumn::AlignLeft);
                                        for (int i = 0; i < 15; ++i)
                                            v.AddColumn(QStringLiteral("값%1").arg(i), 60, CReportColumn::AlignRight);
                                    },
                                    [rows](CReportView& v) {
                                        v.ClearGrid();
                                        for (int n = 0; n < rows; ++n)
                                            v.AddRecord(new BenchRow(n));
                                        v.AddTotalRecord(new BenchRow(-1));
                                    }});
    std::unique_ptr<CReportView> page(CReportView::Create(app, nullptr, 226, nullptr));
    for (auto _ : state)
        page->LoadReport();
    state.counters["rows"] = rows;
    page.reset();
    CReportView::UnregisterPage(226);
}

BENCHMARK(GroupedByCompanyAndDay)->Name("server_company_day")->Unit(benchmark::kMillisecond);
BENCHMARK(RowsIntoAPage)->Name("page_rows")->Unit(benchmark::kMillisecond);
BENCHMARK(DropIndexes)->Name("drop_indexes")->Iterations(1);
BENCHMARK(GroupedByCompanyAndDay)->Name("server_company_day_noindex")->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    if (!g_bench.Open(SetupSql()) || !g_bench.LogInToCompany(1000))
        return 1;
    // Fresh rows: their hint bits and visibility map set once, as on a served day.
    if (!g_bench.Run(QStringLiteral("VACUUM ANALYZE tbOrderOld")) || !g_bench.Run(QStringLiteral("VACUUM ANALYZE tbOrder"))) {
        g_bench.Close();
        return 1;
    }
    g_owner = std::make_unique<CPloverApp>();
    g_owner->m_dbConfig = TestDatabase::Config(g_bench.Name());
    g_owner->m_bConnected = g_owner->ConnectDatabase();
    if (!g_owner->m_bConnected) {
        g_owner.reset();
        g_bench.Close();
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (BenchSmoke())
        benchmark::SetDefaultTimeUnit(benchmark::kMillisecond);
    RatioReporter reporter({{"server_company_day", "server_company_day_noindex"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    g_owner.reset();
    g_bench.Close();
    return 0;
}
