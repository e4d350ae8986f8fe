// One procedure call through the executors against the same call through raw ODBC.
#include "core/CDbStmt.h"
#include "core/CPloverApp.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {
BenchDatabase g_bench;
CPloverApp* g_app = nullptr;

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

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv); // the application object draws its icons
    if (!g_bench.Open(QString::fromUtf8(kSetup)))
        return 1;
    g_app = g_bench.App();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter({{"ExecRows", "RawRows"}, {"ExecReturnScalar", "RawReturnScalar"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    g_bench.Close();
    return 0;
}
