#pragma once
// What the database benchmarks share: a cloned test database with set-up
// SQL and an application object connected to it (as the client, logged in
// with LogInToCompany), and a console reporter that
// prints the time ratio of named pairs of runs.
#include "core/CPloverApp.h"
#include "platform/HeapSettings.h"
#include "support/TestDatabase.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QThread>

#include <sql.h>
#include <sqlext.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Runs SQL text on a statement handle, as the driver's wide call takes it.
inline SQLRETURN ExecDirect(SQLHSTMT h, const QString& sql)
{
    return SQLExecDirectW(h, const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(sql.utf16())), SQL_NTS);
}

// The first column of the first row `sql` gives on the connection, as an
// integer (a count made on the server: no rows cross the connection); -1
// when the statement fails.
inline int ServerInt(SQLHDBC dbc, const QString& sql)
{
    SQLHSTMT h = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h)))
        return -1;
    SQLINTEGER value = -1;
    SQLLEN indicator = 0;
    if (SQL_SUCCEEDED(ExecDirect(h, sql)) && SQL_SUCCEEDED(SQLFetch(h)))
        SQLGetData(h, 1, SQL_C_SLONG, &value, 0, &indicator);
    SQLFreeHandle(SQL_HANDLE_STMT, h);
    return int(value);
}

// The allocator as the client's main sets it, before anything is allocated.
inline const bool g_heapKept = (BackHeapWithHugePages(), KeepFreedHeap(), true);

// A quick run that only shows a benchmark works: CORVANTIS_BENCH_SMOKE=1
// sizes its tables down.
inline bool BenchSmoke() { return qEnvironmentVariableIntValue("CORVANTIS_BENCH_SMOKE") != 0; }

// Memory of this process in MB from /proc/self/status: "VmRSS" now, "VmHWM"
// the peak so far. 0 where the file cannot be read.
inline double ProcessMemoryMB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Starts the peak ("VmHWM") again from the current size; false where the
// kernel does not allow it.
inline bool ResetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

class BenchDatabase {
public:
    // Clones the template, runs the set-up SQL and connects; false with the
    // reason printed and nothing left open (a global left open would drop
    // its database after QApplication is gone).
    bool Open(const QString& setupSql) { return OpenOrClose(setupSql) || CloseAndFail(); }
    // Binds the application's connection to a session of an operator of the
    // company, as a login does (see DbTest::LogInToCompany); false with the
    // reason printed.
    bool LogInToCompany(int company) { return LogIn(company) || CloseAndFail(); }
    // Runs SQL outside the executors; false with the reason printed.
    bool Run(const QString& sql) const
    {
        QString err;
        return TestDatabase::Run(TestDatabase::Config(m_db->Name()), sql, &err) || Fail(err);
    }
    // VACUUM ANALYZE of a table until its pages are all visible, as
    // autovacuum leaves a table that has settled (a concurrent autoanalyze's
    // snapshot can keep one pass from marking them); false with the reason
    // printed when a VACUUM fails. Pages still not visible after ten
    // seconds are reported and the bench runs on.
    bool VacuumSettled(const QString& table) const
    {
        const QString visible = QStringLiteral("SELECT (relallvisible >= relpages * 0.95)::int FROM pg_class "
                                               "WHERE relname = '%1'")
                                    .arg(table.toLower());
        for (int pass = 0; pass < 20; ++pass) {
            if (!Run(QStringLiteral("VACUUM ANALYZE %1").arg(table)))
                return false;
            if (ServerInt(m_app->m_hDbc, visible) == 1)
                return true;
            QThread::msleep(500);
        }
        std::fprintf(stderr, "%s: its pages did not all become visible\n", qPrintable(table));
        return true;
    }
    CPloverApp* App() const { return m_app.get(); }
    QString Name() const { return m_db ? m_db->Name() : QString(); }
    void Close()
    {
        m_app.reset();
        m_db.reset();
    }

private:
    bool OpenOrClose(const QString& setupSql)
    {
        m_db = std::make_unique<TestDatabase>();
        if (m_db->Name().isEmpty())
            return Fail(m_db->Error());
        if (!Run(setupSql))
            return false;
        m_app = std::make_unique<CPloverApp>();
        m_app->m_dbConfig = TestDatabase::ClientConfig(m_db->Name());
        m_app->m_bConnected = m_app->ConnectDatabase();
        return m_app->m_bConnected || Fail(QStringLiteral("cannot connect to ") + m_db->Name());
    }
    bool LogIn(int company)
    {
        QString err;
        const int user = TestDatabase::FixtureOperator(m_db->Name(), company, &err);
        const QString token = user ? TestDatabase::IssueSessionToken(m_db->Name(), user, &err) : QString();
        if (token.isEmpty())
            return Fail(err);
        // The login of the operator's head office, which alone binds its operators.
        const CDbConfig login =
            TestDatabase::OfficeConfig(m_db->Name(), TestDatabase::OperatorOffice(m_db->Name(), user, &err), &err);
        if (!err.isEmpty())
            return Fail(err);
        m_app->m_nUserID = user;
        m_app->m_nCompanyCode = company;
        m_app->m_dbConfig.sessionToken = token;
        if (m_app->m_dbConfig.user != login.user) {
            m_app->m_dbConfig.user = login.user;
            m_app->Reconnect();
            return m_app->m_bConnected || Fail(QStringLiteral("session refused"));
        }
        return m_app->ResumeSession() == CDbConfig::SESSION_BOUND || Fail(QStringLiteral("session refused"));
    }
    bool CloseAndFail()
    {
        Close();
        return false;
    }
    static bool Fail(const QString& why)
    {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return false;
    }
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<CPloverApp> m_app;
};

// Prints "a / b = 1.23x" after the runs for each pair of benchmark names
// (a name matches a run of that name with or without "/arguments").
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter(std::initializer_list<std::pair<std::string, std::string>> pairs) : m_pairs(pairs) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            m_times[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        auto named = [](const std::string& run, const std::string& name) {
            return run == name || run.rfind(name + "/", 0) == 0;
        };
        for (const auto& [a, b] : m_pairs)
            for (const auto& [runA, timeA] : m_times)
                for (const auto& [runB, timeB] : m_times)
                    if (named(runA, a) && named(runB, b) && timeB > 0)
                        std::printf("%s / %s = %.2fx\n", runA.c_str(), runB.c_str(), timeA / timeB);
    }

private:
    std::vector<std::pair<std::string, std::string>> m_pairs;
    std::map<std::string, double> m_times;
};
