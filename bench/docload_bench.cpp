// The document's company, group, fare and reference loaders on a realistic
// office, next to the same procedures called back to back through raw ODBC
// (bound columns, rows fetched and dropped).
#include "core/CDbStmt.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "BenchSupport.h"
#include "platform/LocalTimeZone.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
// Compares what the document's loaders cost with the bare cost of their procedures. main seeds an
// office, logs in and sets the application's codes; DocLoaders and FullLoad then build a new
// document in each iteration, while RawProcedures walks the table from RawCalls and runs each
// entry with RunRaw on the application's own connection. The reporter sets DocLoaders against
// RawProcedures, so the two must cover the same procedures with the same arguments for the ratio
// to mean anything.
BenchDatabase g_bench;
CPloverApp* g_app = nullptr;

// 30 companies (6 head offices with 4 branches each) in one coalition, 500
// riders, 20 000 customers, full fare and reference tables.
const char kOffice[] = R"SQL(
INSERT INTO coalitions (coalition_id, name) VALUES (1, '연합');
INSERT INTO companies (company_id, center_code, parent_code, group_code, coalition_id, name, tel, number_list)
SELECT 1000 + g, 10 + (g / 5), 1000 + (g / 5) * 5, 1 + (g / 5), 1, '회사 ' || g, '02-555-' || (1000 + g),
       '0255510' || g || ',0255520' || g
  FROM generate_series(0, 29) g;
INSERT INTO company_group_names (group_code, name) SELECT 1 + g % 6, '그룹 ' || g FROM generate_series(1, 60) g;
INSERT INTO rider_groups (company_id, name) SELECT 1000 + g % 30, '기사조 ' || g FROM generate_series(1, 90) g;
INSERT INTO baecha_groups (center_code, col1, name) SELECT 10 + g % 6, g, '배차 ' || g FROM generate_series(1, 36) g;
INSERT INTO company_children (parent_code, col2, name, text_value, flag)
SELECT 1000 + (g % 6) * 5, g, '자회사 ' || g, repeat('설명 ', 40), g % 2 = 0 FROM generate_series(1, 60) g;
INSERT INTO user_places (company_id, region, sido, sigungu, dong, place_name, value1, value2)
SELECT 1000 + g % 30, 1, '서울', '구 ' || g % 25, '동 ' || g, '장소 ' || g, g, g FROM generate_series(1, 3000) g;
INSERT INTO cost_by_day (company_id, week_day, amount, percent)
SELECT 1000 + c, d, 1000 * d, false FROM generate_series(0, 29) c, generate_series(1, 7) d;
INSERT INTO cost_by_time (company_id, start_hour, end_hour, amount, percent, kind)
SELECT 1000 + c, h, h + 1, 500 + h, false, h % 6 FROM generate_series(0, 29) c, generate_series(0, 22) h;
INSERT INTO cost_by_way SELECT 1000 + c, 5000 + c, 3000, 50, false, false, true FROM generate_series(0, 29) c;
INSERT INTO tbCost (CoID, Cost, Receipts)
SELECT 1000 + c, 1000 * k, k * 10 FROM generate_series(0, 29) c, generate_series(1, 60) k;
INSERT INTO company_cutoffs SELECT 10, 1000 + g FROM generate_series(20, 29) g;
INSERT INTO new_price_companies SELECT 1000 + g FROM generate_series(0, 29, 3) g;
INSERT INTO bad_outside_riders (company_id, value, rider_name, mobile, memo)
SELECT 1000 + g % 5, g, '기사 ' || g, '010-' || (1000 + g) || '-0000', '메모' FROM generate_series(1, 300) g;
INSERT INTO cancel_reasons VALUES (1000, '1', '2', '3', '4', '5', '6', '7', '8', '9');
INSERT INTO ref_lists (list_name, sort_order, name) SELECT 'locate', g, '장소 ' || g FROM generate_series(1, 200) g;
INSERT INTO operators (user_id, company_id, name) VALUES (1, 1000, '상담원');
INSERT INTO riders (company_id, rider_no, name, mobile)
SELECT 1000 + g % 30, g, '기사 ' || g, '010-7' || lpad(g::text, 3, '0') || '-0000' FROM generate_series(1, 500) g;
INSERT INTO customers (company_id, name, tel)
SELECT 1000 + g % 30, '고객 ' || g, '02-' || (2000000 + g) FROM generate_series(1, 20000) g;
)SQL";

// These values must fit kOffice, where company 1000 + g has center 10 + g / 5, parent 1000 + (g /
// 5) * 5 and group 1 + g / 5. For g = 0 that gives 10, 1000 and 1; company 1007 would need 11,
// 1005 and 2. User 1 is the operator inserted there. RawCalls repeats the numbers as literals, so
// a change here must be made there too.
void Configure(CPloverApp& app)
{
    app.m_nCompanyCode = 1000;
    app.m_nUserID = 1;
    app.m_nServer = 1;
    app.m_company.m_nCenterCode = 10;
    app.m_company.m_nGroupCode = 1;
    app.m_company.m_nParentCode = 1000;
}

// The loaders of the full load that fill companies, groups, fares and lists.
void DocLoaders(benchmark::State& state)
{
    for (auto _ : state) {
        // A new document each time, so no iteration starts with maps filled by the last one;
        // making and destroying it is part of the measured time.
        CPloverDoc doc(*g_app);
        // The && chain stops at the first loader that fails, and the ones after it in the chain
        // are then not run. The calls below the chain run in either case, and their results do not
        // count towards ok.
        bool ok = doc.LoadCutOffCompanies() && doc.LoadSido() && doc.LoadLocate() && doc.LoadGroups() &&
                  doc.LoadRiderGroups() && doc.LoadAllCompanies() && doc.LoadBaechaGroups() &&
                  doc.LoadOurCompanies() && doc.LoadCoaCompanies() && doc.LoadOurCompany2() &&
                  doc.LoadUserData() && doc.LoadCostTables() && doc.LoadChildren();
        doc.LoadBadOutsideRiders();
        doc.LoadCancelReasons();
        doc.LoadCosts();
        doc.LoadNewPriceCompanies();
        doc.LoadCarTypes();
        doc.LoadCarTypes2();
        doc.LoadTons();
        doc.LoadVolumes();
        doc.LoadWeights();
        if (!ok)
            state.SkipWithError("a loader failed");
        // Uses a result of the load so that the compiler cannot drop the work.
        benchmark::DoNotOptimize(doc.m_mapAllCompany.size());
    }
}

// One procedure through raw ODBC: integer parameters bound, every column bound
// as the loaders bind it (type codes and byte sizes), rows fetched.
struct RawCall {
    const char* sql;
    // Bound in order as parameters 1, 2, ...; the count must equal the question marks in sql.
    std::vector<int> args;
    // The position in this list is the column number, counted from 1, so the order must follow the
    // procedure's result columns.
    std::vector<std::pair<SQLSMALLINT, int>> cols; // C type, bytes
};

// Returns the number of rows fetched. A call that fails leaves nothing to fetch and so counts 0
// instead of reporting an error: a drop in the rows counter is the sign of it.
int RunRaw(SQLHDBC dbc, const RawCall& c)
{
    SQLHSTMT h = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h);
    // ODBC keeps only the addresses given to SQLBindCol, and each SQLFetch writes through them, so
    // the buffers must live until the last fetch.
    std::vector<std::vector<char>> buffers;
    buffers.reserve(c.cols.size());
    // One indicator serves all columns, since neither lengths nor nulls are looked at here.
    SQLLEN ind = 0;
    SQLUSMALLINT n = 1;
    for (const auto& [type, bytes] : c.cols) {
        buffers.emplace_back(size_t(bytes));
        SQLBindCol(h, n++, type, buffers.back().data(), bytes, &ind);
    }
    // Made at full size and never grown: &args[i] is read only when the statement is executed, and
    // a reallocation would leave the bound addresses dangling.
    std::vector<SQLINTEGER> args(c.args.begin(), c.args.end());
    // For an integer parameter any indicator other than SQL_NULL_DATA means that the value is
    // sent, so zeros will do.
    std::vector<SQLLEN> lens(args.size(), 0);
    for (size_t i = 0; i < args.size(); ++i)
        SQLBindParameter(h, SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &args[i], 0,
                         &lens[i]);
    SQLExecDirect(h, (SQLCHAR*)c.sql, SQL_NTS);
    int rows = 0;
    // SQL_SUCCEEDED also accepts success with information, so a row whose text was cut to its
    // buffer is still counted.
    while (SQL_SUCCEEDED(SQLFetch(h)))
        ++rows;
    // Closes the cursor and drops the bindings while the buffers still exist, and leaves the
    // connection free for the next call.
    SQLFreeHandle(SQL_HANDLE_STMT, h);
    return rows;
}

// Follows the order of DocLoaders, with the three cost-by procedures (day, way, time) in the place
// of LoadCostTables.
std::vector<RawCall> RawCalls()
{
    // The sizes are bytes, not characters: T80 holds 39 characters and the terminator where
    // SQLWCHAR has two bytes.
    const std::pair<SQLSMALLINT, int> I{SQL_C_SLONG, 4}, S{SQL_C_SSHORT, 2}, B{SQL_C_BIT, 1},
        T80{SQL_C_WCHAR, 80}, T160{SQL_C_WCHAR, 160}, T4096{SQL_C_WCHAR, 4096},
        TS{SQL_C_TYPE_TIMESTAMP, int(sizeof(SQL_TIMESTAMP_STRUCT))};
    // The 21 columns with which each of the four company procedures begins; changing one shifts
    // the binding of all four.
    std::vector<std::pair<SQLSMALLINT, int>> company{I, I, I, I, T4096, S, S, I, I, S, S, S, T80, T80, T80,
                                                     T80, T80, S, I, I, B};
    // Works on a copy, so company stays unchanged for the next entry. For ca_AllCompany2 the tail
    // adds 17 columns, 38 in all.
    auto with = [&](std::vector<std::pair<SQLSMALLINT, int>> tail) {
        auto c = company;
        c.insert(c.end(), tail.begin(), tail.end());
        return c;
    };
    // In these braces {10} is a list holding the single argument 10, not ten elements, and {}
    // means no parameters.
    return {
        {"{ call ca_GetCompanyCutOff (?)}", {10}, {I}},
        {"{ call ca_InitSido}", {}, {T80}},
        {"{ call ca_GetLocate}", {}, {T80}},
        {"{ call ca_InitInGrName (?,?)}", {1, 0}, {I, T80}},
        {"{ call ca_GetRiderGroup (?)}", {1000}, {I, T80}},
        {"{ call ca_AllCompany2 (?)}", {1000}, with({I, I, I, I, B, B, B, B, I, I, I, I, I, S, I, B, B})},
        {"{ call ca_GetBaechaGroup1 (?)}", {10}, {I, I, T80}},
        {"{ call ca_OurCompany1 (?)}", {1000}, with({I, I, I, I, S, S, B, B})},
        {"{ call ca_CoaCompany (?)}", {1000}, with({I, I, I, I, S, S})},
        {"{ call ca_OurCompany2 (?, ?)}", {1000, 1}, with({I, I, I, I, S, I, B, S})},
        {"{ call ca_UserDataObj5 (?, ?, ?)}", {1000, 1, 0}, {I, T80, T80, T80, I, I, I, I, I, I, T80}},
        {"{ call ca_GetCostByDay (?)}", {1000}, {I, I, I, I}},
        {"{ call ca_GetCostByWay (?)}", {1000}, {I, I, I, I, I, I}},
        {"{ call ca_GetCostByTime (?)}", {1000}, {I, I, I, I, I, I}},
        {"{ call ca_ChildObj (?)}", {1000}, {I, I, T80, T4096, B}},
        {"{ call ca_SelectBadOutsideRider (?)}", {1000}, {I, T160, T160, T160, T160, T160, TS}},
        {"{ call ca_InitCancel (?)}", {1000}, {T80, T80, T80, T80, T80, T80, T80, T80, T80}},
        {"{ call ca_InitCost (?) }", {1000}, {I, I, I}},
        {"{ call ca_GetNewPriceCom (?)}", {1000}, {I}},
        {"{ call ca_InitCarType(1)}", {}, {T80}},
        {"{ call ca_InitCarType(2)}", {}, {T80}},
        {"{ call ca_InitTon}", {}, {T80}},
        {"{ call ca_InitVolume}", {}, {T80}},
        {"{ call ca_InitWeight}", {}, {T80}},
    };
}

void RawProcedures(benchmark::State& state)
{
    const std::vector<RawCall> calls = RawCalls();
    int rows = 0;
    for (auto _ : state) {
        // Reset in each iteration, so the counter shows the rows of one pass however many passes
        // are run.
        rows = 0;
        for (const RawCall& c : calls)
            rows += RunRaw(g_app->m_hDbc, c);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

// The document's whole full load, riders included, in its fixed order.
void FullLoad(benchmark::State& state)
{
    for (auto _ : state) {
        CPloverDoc doc(*g_app);
        // LoadAll reports a stop through its result; the size of the rider map is read afterwards
        // only to keep the work from being optimized away.
        if (!doc.LoadAll())
            state.SkipWithError("the full load stopped");
        benchmark::DoNotOptimize(doc.m_mapRider.size());
    }
}

BENCHMARK(DocLoaders)->Unit(benchmark::kMillisecond);
BENCHMARK(FullLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(RawProcedures)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    FixLocalTimeZone();
    QApplication qapp(argc, argv); // the application object uses fonts
    if (!g_bench.Open(QString::fromUtf8(kOffice)) || !g_bench.LogInToCompany(1000))
        return 1;
    g_app = g_bench.App();
    // Comes after the login, so these codes are the ones in force when the loaders run.
    Configure(*g_app);
    benchmark::Initialize(&argc, argv);
    // The pair names the benchmarks as they are registered, so renaming one of the functions means
    // changing it here as well.
    RatioReporter reporter({{"DocLoaders", "RawProcedures"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    g_bench.Close();
    return 0;
}
