// The business-client editor's lists: the customer search of 기등록고객
// 일괄추가 ("ca_GetCustomerInfo2") among 100 000 customers (the demo's
// 20 000 five times), and the member grid of a client with 5 000 members,
// filled from fetched rows and loaded from the server. Goals: the search
// under 20 ms on the server; filling 5 000 member rows under 100 ms.
#include "controls/CRecordBizCustomer.h"
#include "core/CDbStmt.h"
#include "core/CPloverApp.h"
#include "BenchSupport.h"
#include "customers/CDlgCustomerManager.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/LocalTimeZone.h"
#include "services/CCustomerService.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <cstdio>

namespace {
BenchDatabase g_bench;
CPloverApp* g_app = nullptr;
// The SQL texts in kCompanies and Grow contain this id as a plain number, so the three must change
// together.
constexpr int kBiz = 990001;

// Two head offices, each its own parent, with one branch each. The client belongs to company 1000,
// the one the benchmarks log in to and search.
const char kCompanies[] = R"SQL(
INSERT INTO companies (company_id, parent_code, name) VALUES
  (1000, 1000, '한빛퀵서비스'), (1001, 1000, '한빛퀵 강남지사'), (2000, 2000, '누리익스프레스'),
  (2001, 2000, '누리 마포지사');
INSERT INTO biz_clients (biz_id, company_id, name) VALUES (990001, 1000, '대량물산');
)SQL";

// The server's search alone: its rows fetched, nothing kept.
void ServerSearch(benchmark::State& state, const char* text)
{
    int rows = 0;
    for (auto _ : state) {
        // A new statement for each pass, so its creation and release are part of the time.
        CDbStmt st(*g_app);
        g_app->Exec(st, CDbCall("ca_GetCustomerInfo2 ('%s',%d, %d)", QString::fromUtf8(text), 1000, kBiz));
        // Set back in each pass, so the counter shows the rows of one search and not a sum over
        // the iterations.
        rows = 0;
        while (st.Fetch())
            ++rows;
    }
    state.counters["rows"] = rows;
}

// The member rows as fetched, into the editor's grid.
void FillMembers(benchmark::State& state)
{
    const int count = BenchSmoke() ? 200 : 5000;
    std::vector<CCustomerService::tagBizMember> members(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        members[size_t(i)] = {900000 + i, QStringLiteral("고객%1").arg(i), QStringLiteral("0212345678"),
                              QStringLiteral("총무부"), QStringLiteral("대리"), QStringLiteral("신용"),
                              QStringLiteral("메모 %1").arg(i)};
    CReportControl grid;
    for (auto _ : state) {
        // Without this each pass would add its rows to those of the last one. Clearing the old
        // rows is inside the measured time.
        grid.GetModel()->RemoveAllRecords();
        for (const auto& m : members)
            grid.AddRecord(new CRecordBizCustomer(m.nCustomerID, m.strName, m.strTel, m.strDept, m.strPosition,
                                                  m.strDeal, m.strMemo, 0));
        grid.Populate();
    }
    state.counters["rows"] = grid.GetModel()->GetRecordCount();
}

// The editor's LoadMembers: the server's list and the grid.
void LoadMembers(benchmark::State& state)
{
    // Made once, outside the loop. Later passes load into a grid that already holds the members of
    // the pass before.
    CDlgCustomerManager dlg(*g_app);
    dlg.m_nCompanyID = 1000;
    for (auto _ : state)
        dlg.LoadMembers(kBiz);
    state.counters["rows"] = dlg.Grid()->GetModel()->GetRecordCount();
}

// The customers five times (100 000), 5 000 of them members of the client.
void Grow(benchmark::State& state)
{
    // The column list comes from the catalogue and leaves out customer_id, so the copies get new
    // ids from the column's default. The join with four numbers adds four copies of each row:
    // 20000 + 4 * 20000 = 100000. The members are then the 5000 lowest ids of company 1000.
    const char grow[] = R"SQL(
DO $$
DECLARE cols text;
BEGIN
    SELECT string_agg(quote_ident(column_name), ', ') INTO cols
      FROM information_schema.columns
     WHERE table_name = 'customers' AND table_schema = 'public' AND column_name <> 'customer_id';
    EXECUTE format('INSERT INTO customers (%1$s) SELECT %1$s FROM customers, generate_series(1, 4)', cols);
END $$;
UPDATE customers SET col24 = 990001, biz_name = '대량물산'
 WHERE customer_id IN (SELECT customer_id FROM customers WHERE company_id = 1000 ORDER BY customer_id LIMIT 5000);
ANALYZE customers;
)SQL";
    // The quick run copies nothing and only marks 200 members, as many as FillMembers uses in that
    // mode.
    const char smoke[] = R"SQL(
UPDATE customers SET col24 = 990001, biz_name = '대량물산'
 WHERE customer_id IN (SELECT customer_id FROM customers WHERE company_id = 1000 ORDER BY customer_id LIMIT 200);
ANALYZE customers;
)SQL";
    // A second pass would multiply the table by five again, which is why the registration asks for
    // exactly one iteration.
    for (auto _ : state)
        if (!g_bench.Run(QString::fromUtf8(BenchSmoke() ? smoke : grow)))
            state.SkipWithError("the customers could not be copied");
}

BENCHMARK(FillMembers)->Unit(benchmark::kMillisecond);
// Benchmarks run in the order they are registered, so the searches and LoadMembers below see the
// grown table. With a filter that leaves this one out, they work on the seed's customers alone,
// without the members it marks. FillMembers needs no database rows and can stand before it.
BENCHMARK(Grow)->Name("grow_to_100000")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(ServerSearch, name_short, "민준")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ServerSearch, name_full, "서민준")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ServerSearch, firm, "미래상사")->Unit(benchmark::kMillisecond);
BENCHMARK(LoadMembers)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    FixLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    // The source directory is a macro joined to the path at compile time, so the program looks for
    // the seed where it was built.
    QFile seed(QStringLiteral(CORVANTIS_SOURCE_DIR "/server/seed/100_customers.sql"));
    if (!seed.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(seed.fileName()));
        return 1;
    }
    // The companies come ahead of the seed's customers in one text, so they exist when the
    // customers are inserted.
    if (!g_bench.Open(QString::fromUtf8(kCompanies) + QString::fromUtf8(seed.readAll()))
        || !g_bench.LogInToCompany(1000))
        return 1;
    // A borrowed pointer: g_bench owns the application object, and it is valid until Close.
    g_app = g_bench.App();
    g_app->m_nCompanyCode = 1000;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_bench.Close();
    return 0;
}
