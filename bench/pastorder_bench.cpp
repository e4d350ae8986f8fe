// The past-order search over 1 000 000 archived orders (two years, 200
// companies of one head office, 2 000 riders, 100 000 customer phones): by
// customer phone, by rider number and by company over 91 days, through the
// client's executor and counted on the server alone, with the archive's
// indexes and then without them. The goal: each under 100 ms on the server.
#include "core/CDbStmt.h"
#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "services/COldOrderBinding.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {
BenchDatabase g_bench;
CPloverApp* g_app = nullptr;

// Order n is registered n * 63 seconds after 2023-01-01, so a million orders reach late December
// 2024. lpad cuts as well as pads: n % 100000 = 4242 gives the middle part 4242, but 14242 gives
// 1424. The phone, rider and company numbers are all computed from n, so the rows each search
// should meet can be worked out by hand.
const char kSetup[] = R"SQL(
INSERT INTO companies (company_id, parent_code, center_code, name)
SELECT 1000 + i, 1000, 3, 'company ' || i FROM generate_series(0, 199) i;
INSERT INTO tbOrderOld (order_id, company_id, customer_phone, customer_name, rider_no, rider_id, rider_company_id,
    start_place, dest_place, car_kind, pay_kind, state, cutoff_company_id, dt_register, dt_receive, customer_charge, total_fare)
SELECT n, 1000 + n % 200, '010-' || lpad((n % 100000)::text, 4, '0') || '-' || lpad(((n * 7) % 10000)::text, 4, '0'),
       'customer ' || (n % 100000), n % 2000 + 1, n % 2000 + 1, 1000 + (n % 2000) % 200,
       'start ' || (n % 500), 'dest ' || (n % 700), n % 6, n % 6, 6 + n % 2, 3,
       timestamp '2023-01-01' + (n * interval '63 seconds'), timestamp '2023-01-01' + (n * interval '63 seconds'),
       10000 + n % 5000, 12000 + n % 5000
  FROM generate_series(1, %1) n;
ANALYZE tbOrderOld;
)SQL";

// Indexes of the searches (schema/0150): dropped for the runs without them.
const char kDropIndexes[] = "DROP INDEX tbOrderOld_phone; DROP INDEX tbOrderOld_rider_no; "
                            "DROP INDEX tbOrderOld_company; ANALYZE tbOrderOld;";

// Runs one search the way the client does: the binding ties the fields of row to the statement
// before the call, and each fetched row goes through AfterFetch, so the time includes the transfer
// and conversion of all rows. The statement is declared last and so is destroyed before the
// binding and the row it writes to.
int Search(int kind, const QString& text, int company)
{
    CObjOrder row;
    COldOrderBinding binding(row);
    CDbStmt st(*g_app);
    binding.Bind(st);
    // The text is passed twice, as a string and as a number. toInt gives 0 for anything that is
    // not a whole number, and 0 is replaced by -1: "1234" passes 1234, while "010-4242-9694" and
    // the empty text pass -1. The arguments must stay the same as in ServerCount, or the client
    // and server times would describe different searches.
    const CDbCall call("ca_GetOldOrder6 ( '%s','%s',%d,%d,'%s',%d,'%s','%s',%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,"
                       "%d,%d,%d,%d,%d,%d,%d,%d, %d, %d)",
                       QStringLiteral("2024-03-01 00:00"), QStringLiteral("2024-05-30 23:59"), 1000, kind, text,
                       text.toInt() ? text.toInt() : -1, QString(), QString(), 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                       1, 1, 1, 1, 1, 1, 1, 0, company, 1);
    g_app->Exec(st, call);
    int rows = 0;
    while (st.Fetch()) {
        binding.AfterFetch();
        ++rows;
    }
    st.Close();
    return rows;
}

void Run(benchmark::State& state, int kind, const char* text, int company)
{
    int rows = 0;
    for (auto _ : state)
        rows = Search(kind, QString::fromUtf8(text), company);
    // The count of the last iteration; a search that finds nothing shows up as 0 here rather than
    // as a suspiciously good time.
    state.counters["rows"] = rows;
}

// The same search counted on the server: no rows cross the connection.
int ServerCount(int kind, const char* text, int company)
{
    // Dates, head office and flags repeat those of Search, and the number follows the same rule of
    // -1 for a text that is not a number.
    const QString sql = QStringLiteral("SELECT count(*) FROM ca_GetOldOrder6('2024-03-01 00:00','2024-05-30 23:59',"
                                       "1000,%1,'%2',%3,'','',1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,0,%4,1)")
                            .arg(kind)
                            .arg(QString::fromUtf8(text))
                            .arg(QString::fromUtf8(text).toInt() ? QString::fromUtf8(text).toInt() : -1)
                            .arg(company);
    return ServerInt(g_app->m_hDbc, sql);
}

void OnServer(benchmark::State& state, int kind, const char* text, int company)
{
    int rows = 0;
    for (auto _ : state)
        rows = ServerCount(kind, text, company);
    state.counters["rows"] = rows;
}

// The window from March 1 to May 30, 2024 covers n from 582858 to 707656. This phone belongs to n
// = 4242, 104242 and so on, one in each 100000, so two orders in the window carry it: 604242 and
// 704242.
void ByPhone(benchmark::State& state) { Run(state, 3, "010-4242-9694", 0); }
// Rider number 1234 is on the orders with n % 2000 = 1233, which are 63 in the window.
void ByRider(benchmark::State& state) { Run(state, 4, "1234", 0); }
// Company 1077 has the orders with n % 200 = 77, which are 624 in the window. The text is empty
// here, and the company goes in as the last argument but one.
void ByCompany(benchmark::State& state) { Run(state, 0, "", 1077); }

void DropIndexes(benchmark::State& state)
{
    for (auto _ : state)
        if (!g_bench.Run(QString::fromUtf8(kDropIndexes)))
            state.SkipWithError("the indexes could not be dropped");
}

// Registration order is run order, and this file relies on it: everything above drop_indexes is
// measured with the indexes, everything below it without them.
BENCHMARK_CAPTURE(OnServer, phone, 3, "010-4242-9694", 0)->Name("server_phone")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OnServer, rider, 4, "1234", 0)->Name("server_rider")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OnServer, company, 0, "", 1077)->Name("server_company")->Unit(benchmark::kMillisecond);
BENCHMARK(ByPhone)->Name("phone")->Unit(benchmark::kMillisecond);
BENCHMARK(ByRider)->Name("rider")->Unit(benchmark::kMillisecond);
BENCHMARK(ByCompany)->Name("company")->Unit(benchmark::kMillisecond);
// Limited to one iteration because the indexes can be dropped only once; a second pass would fail
// on the missing names. A benchmark filter that leaves this entry out makes the _noindex runs
// measure the indexed table.
BENCHMARK(DropIndexes)->Name("drop_indexes")->Iterations(1);
// The same function as "phone" under another name, so the two results can be told apart and paired
// by the reporter in main.
BENCHMARK(ByPhone)->Name("phone_noindex")->Unit(benchmark::kMillisecond);
BENCHMARK(ByRider)->Name("rider_noindex")->Unit(benchmark::kMillisecond);
BENCHMARK(ByCompany)->Name("company_noindex")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OnServer, phone, 3, "010-4242-9694", 0)->Name("server_phone_noindex")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OnServer, rider, 4, "1234", 0)->Name("server_rider_noindex")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OnServer, company, 0, "", 1077)->Name("server_company_noindex")->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    // The smoke size of 20000 orders ends on 2023-01-15, long before the window searched, so it
    // exercises the calls but has no order in that window.
    if (!g_bench.Open(QString::fromUtf8(kSetup).arg(BenchSmoke() ? 20000 : 1000000)) || !g_bench.LogInToCompany(1000))
        return 1;
    g_app = g_bench.App();
    benchmark::Initialize(&argc, argv);
    // Each pair sets a search with the indexes against the same one without them; the names are
    // those given by Name() above.
    RatioReporter reporter({{"server_phone", "server_phone_noindex"}, {"server_rider", "server_rider_noindex"},
                            {"server_company", "server_company_noindex"}, {"phone", "phone_noindex"},
                            {"rider", "rider_noindex"}, {"company", "company_noindex"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    g_bench.Close();
    return 0;
}
