// One procedure call through the executors against the same call through raw ODBC.
#include "core/CDbStmt.h"
#include "core/CPloverApp.h"
#include "support/TestDatabase.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {
std::unique_ptr<TestDatabase> g_db;
std::unique_ptr<CPloverApp> g_app;

const char kSetup[] = R"SQL(
CREATE FUNCTION b_rows(p integer) RETURNS TABLE (id integer, name text)
  LANGUAGE sql STABLE AS $$ SELECT g, 'row ' || g FROM generate_series(1, p) g $$;
CREATE FUNCTION b_add(a integer, b integer) RETURNS integer LANGUAGE sql AS $$ SELECT a + b $$;
)SQL";

void ExecRows(benchmark::State& state)
{
    for (auto _ : state) {
        int id = 0;
        QString name;
        CDbStmt st(*g_app);
        st.BindInt(&id).BindText(&name, 40);
        g_app->Exec(st, CDbCall("b_rows (%d)", 10));
        int n = 0;
        while (st.Fetch())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}

void RawRows(benchmark::State& state)
{
    for (auto _ : state) {
        SQLHSTMT h = SQL_NULL_HSTMT;
        SQLAllocHandle(SQL_HANDLE_STMT, g_app->m_hDbc, &h);
        SQLINTEGER id = 0, p = 10;
        SQLWCHAR name[20];
        SQLLEN ind = 0, pind = 0;
        SQLBindCol(h, 1, SQL_C_SLONG, &id, 0, &ind);
        SQLBindCol(h, 2, SQL_C_WCHAR, name, sizeof(name), &ind);
        SQLBindParameter(h, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &p, 0, &pind);
        SQLExecDirect(h, (SQLCHAR*)"{ call b_rows (?)}", SQL_NTS);
        int n = 0;
        while (SQL_SUCCEEDED(SQLFetch(h)))
            ++n;
        SQLFreeHandle(SQL_HANDLE_STMT, h);
        benchmark::DoNotOptimize(n);
    }
}

void ExecReturnScalar(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(g_app->ExecReturn(CDbCall("b_add (%d, %d)", 1, 2)));
}

void RawReturnScalar(benchmark::State& state)
{
    for (auto _ : state) {
        SQLHSTMT h = SQL_NULL_HSTMT;
        SQLAllocHandle(SQL_HANDLE_STMT, g_app->m_hDbc, &h);
        SQLINTEGER a = 1, b = 2, rv = 0;
        SQLLEN ia = 0, ib = 0, ir = 0;
        SQLBindParameter(h, 1, SQL_PARAM_OUTPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &rv, 0, &ir);
        SQLBindParameter(h, 2, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &a, 0, &ia);
        SQLBindParameter(h, 3, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &b, 0, &ib);
        SQLExecDirect(h, (SQLCHAR*)"{? = call b_add (?, ?)}", SQL_NTS);
        SQLFreeHandle(SQL_HANDLE_STMT, h);
        benchmark::DoNotOptimize(rv);
    }
}

BENCHMARK(ExecRows);
BENCHMARK(RawRows);
BENCHMARK(ExecReturnScalar);
BENCHMARK(RawReturnScalar);

// Prints the executor/raw ratios after the runs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            times[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        auto ratio = [&](const char* a, const char* b) {
            if (times.count(a) && times.count(b) && times[b] > 0)
                std::printf("%s / %s = %.2fx\n", a, b, times[a] / times[b]);
        };
        ratio("ExecRows", "RawRows");
        ratio("ExecReturnScalar", "RawReturnScalar");
    }
    std::map<std::string, double> times;
};
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    g_db = std::make_unique<TestDatabase>();
    if (g_db->Name().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(g_db->Error()));
        return 1;
    }
    QString err;
    if (!TestDatabase::Run(TestDatabase::Config(g_db->Name()), kSetup, &err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    g_app = std::make_unique<CPloverApp>();
    g_app->m_dbConfig = TestDatabase::Config(g_db->Name());
    g_app->m_bConnected = g_app->ConnectDatabase();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    g_app.reset();
    g_db.reset();
    return 0;
}
