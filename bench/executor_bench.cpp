// One procedure call through the executors against the same call through raw ODBC;
// the session's check on a trivial procedure; an accepted login.
#include "core/CDbStmt.h"
#include "core/CPloverApp.h"
#include "BenchSupport.h"
#include "platform/LocalTimeZone.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {
// Measures what the executors and the session's check add to a procedure call. Each executor
// benchmark has a raw ODBC twin that calls the same function with the same values, and the trivial
// calls differ only in what the server does inside them. main creates the functions and the
// operator, logs in to company 1000 and sets g_app before anything runs; the reporter then turns
// the times into ratios. A change to one side of a pair must be made to the other too, or its
// ratio compares different work.
BenchDatabase g_bench;
CPloverApp* g_app = nullptr;

// b_plain, b_checked and b_work must keep the same language, SECURITY DEFINER and search path:
// entering such a function has a cost of its own, which would otherwise be counted as the cost of
// the check or of the loop.
const char kSetup[] = R"SQL(
CREATE FUNCTION b_rows(p integer) RETURNS TABLE (id integer, name text)
  LANGUAGE sql STABLE AS $$ SELECT g, 'row ' || g FROM generate_series(1, p) g $$;
CREATE FUNCTION b_add(a integer, b integer) RETURNS integer LANGUAGE sql AS $$ SELECT a + b $$;
-- A trivial procedure as the server's are made (run as the owner, fixed search
-- path), without and with the session's check of the company.
CREATE FUNCTION b_plain(p_company integer) RETURNS integer
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$ BEGIN RETURN p_company; END $$;
CREATE FUNCTION b_checked(p_company integer) RETURNS integer
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM corv_check_own_company(p_company);
    RETURN p_company;
END $$;
-- The trivial procedure with some work of the server's own and no table read:
-- n steps of a loop (about 30 ns each on the machine of bench/README.md).
CREATE FUNCTION b_work(p_company integer, n integer) RETURNS integer
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    x integer := 0;
BEGIN
    FOR i IN 1..n LOOP
        x := x + 1;
    END LOOP;
    RETURN p_company;
END $$;
INSERT INTO companies (company_id, parent_code, name) VALUES (1000, 1000, '벤치');
INSERT INTO operators (user_id, company_id, login_id, password_hash, name, auto_approve_pc)
  VALUES (1, 1000, 'bench', corv_password_hash('bench1234'), '벤치', true);
)SQL";

void ExecRows(benchmark::State& state)
{
    for (auto _ : state) {
        // Declared before the statement, which is given their addresses, so they are destroyed
        // after it.
        int id = 0;
        QString name;
        CDbStmt st(*g_app);
        st.BindInt(&id).BindText(&name, 40);
        // The call text is formatted in each iteration, so that cost belongs to the executor's
        // side of the ratio.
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
        // 20 units are 40 bytes where SQLWCHAR has two, the size ExecRows passes to BindText; the
        // longest value, "row 10", fits easily.
        SQLWCHAR name[20];
        SQLLEN ind = 0, pind = 0;
        // The buffer length 0 is fine here, as ODBC ignores it for fixed-size C types; the text
        // column below needs its real size.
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
        // The marker before "= call" is parameter 1, so the inputs a and b start at 2. The result
        // 3 arrives in rv through this output binding, without a fetch.
        SQLBindParameter(h, 1, SQL_PARAM_OUTPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &rv, 0, &ir);
        SQLBindParameter(h, 2, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &a, 0, &ia);
        SQLBindParameter(h, 3, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &b, 0, &ib);
        SQLExecDirect(h, (SQLCHAR*)"{? = call b_add (?, ?)}", SQL_NTS);
        SQLFreeHandle(SQL_HANDLE_STMT, h);
        benchmark::DoNotOptimize(rv);
    }
}

void TrivialCall(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(g_app->ExecReturn(CDbCall("b_plain (%d)", 1000)));
}

void TrivialCallWithSessionCheck(benchmark::State& state)
{
    // The argument is the company main logged in to, so the check is timed on the path where it
    // passes.
    for (auto _ : state)
        benchmark::DoNotOptimize(g_app->ExecReturn(CDbCall("b_checked (%d)", 1000)));
}

// The same call with as much server time as the check takes, or less, read
// from no table: what any work of that size costs a call on this machine.
void TrivialCallWithServerWork(benchmark::State& state)
{
    // By the estimate of about 30 ns a step, the registered arguments 100 and 350 stand for
    // roughly 3 and 10 microseconds of server work.
    const int steps = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(g_app->ExecReturn(CDbCall("b_work (%d, %d)", 1000, steps)));
}

// An accepted login at the server's password cost (the goal: under 150 ms).
void AcceptedLogin(benchmark::State& state)
{
    for (auto _ : state) {
        // A new row for each login, so the result of an earlier success cannot hide a later
        // refusal.
        CPloverApp::tagLoginRow row;
        g_app->LoginAuth(QStringLiteral("bench"), QStringLiteral("bench1234"), row, nullptr);
        // An accepted login gives the operator's company here, 1000 in the seed.
        if (row.nResult != 1000)
            state.SkipWithError("login refused");
    }
}

BENCHMARK(ExecRows);
BENCHMARK(RawRows);
BENCHMARK(ExecReturnScalar);
BENCHMARK(RawReturnScalar);
// Two seconds a case: a call's wall time here varies by tens of microseconds.
const double kCallSeconds = BenchSmoke() ? 0.01 : 2;
// kCallSeconds must stay above these registrations: both are set up before main, in the order in
// which they stand in the file.
BENCHMARK(TrivialCall)->MinTime(kCallSeconds);
BENCHMARK(TrivialCallWithSessionCheck)->MinTime(kCallSeconds);
BENCHMARK(TrivialCallWithServerWork)->Arg(100)->Arg(350)->MinTime(kCallSeconds);
// A fixed count instead of a minimum time, as each login pays the password cost: 20 logins at the
// goal of 150 ms take 3 seconds.
BENCHMARK(AcceptedLogin)->Unit(benchmark::kMillisecond)->Iterations(BenchSmoke() ? 1 : 20);

} // namespace

int main(int argc, char** argv)
{
    FixLocalTimeZone();
    // Must come before QApplication, which picks its platform when it is built; a value from
    // outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv); // the application object draws its icons
    if (!g_bench.Open(QString::fromUtf8(kSetup)))
        return 1;
    if (!g_bench.LogInToCompany(1000))
        return 1;
    g_app = g_bench.App();
    // Set before the benchmarks run, so that each AcceptedLogin uses the same install ID.
    g_app->m_strInstallID = QStringLiteral("bench-pc");
    benchmark::Initialize(&argc, argv);
    // The session check's cost: TrivialCallWithSessionCheck / TrivialCall (goal: 1.2x at most);
    // against TrivialCallWithServerWork, the part of it any server work of its size costs.
    RatioReporter reporter({{"ExecRows", "RawRows"},
                            {"ExecReturnScalar", "RawReturnScalar"},
                            {"TrivialCallWithSessionCheck", "TrivialCall"},
                            {"TrivialCallWithSessionCheck", "TrivialCallWithServerWork"},
                            {"TrivialCallWithServerWork", "TrivialCall"}});
    // The ratios are worked out from the results passed to this reporter, so it has to be handed
    // to the run.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    g_bench.Close();
    return 0;
}
