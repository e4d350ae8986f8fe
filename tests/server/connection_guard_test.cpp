// The connection guard that the cluster's job scheduler runs: an office
// that takes every background worker slot with parallel queries keeps it
// from running no more; a busy and an idle transaction, and listeners left
// in an aborted transaction (idle or sending statements), are ended within
// two minutes at the bounds a database is loaded with, and the notification
// queue they held empties; where one office connection waits for another's
// lock, the guard ends the one that holds it, never the one that waits.
#include "core/CDbConfig.h"
#include "document/CPrivateConnection.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <sqlext.h>
#include <thread>
#include <vector>

namespace {

// What one statement gave: ok and its first value, or the failure's SQLSTATE
// and message.
struct Answer {
    bool ok = false;
    QString value;
    QString state;
    QString message;
};

Answer RunOn(SQLHDBC dbc, const QString& sql)
{
    Answer a;
    SQLHSTMT st = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st))) {
        a.message = QStringLiteral("no statement");
        return a;
    }
    const SQLRETURN rc = SQLExecDirectW(st, (SQLWCHAR*)sql.utf16(), SQL_NTS);
    if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA) {
        a.ok = true;
        SQLWCHAR buf[512] = {0};
        SQLLEN ind = 0;
        if (SQL_SUCCEEDED(SQLFetch(st)) && SQL_SUCCEEDED(SQLGetData(st, 1, SQL_C_WCHAR, buf, sizeof(buf), &ind))
            && ind != SQL_NULL_DATA)
            a.value = QString::fromUtf16(reinterpret_cast<const char16_t*>(buf));
    } else {
        SQLWCHAR state[6] = {0}, msg[512] = {0};
        SQLINTEGER native = 0;
        SQLSMALLINT len = 0;
        SQLGetDiagRecW(SQL_HANDLE_STMT, st, 1, state, &native, msg, 512, &len);
        a.state = QString::fromUtf16(reinterpret_cast<const char16_t*>(state));
        a.message = QString::fromUtf16(reinterpret_cast<const char16_t*>(msg));
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    return a;
}

QString Describe(const Answer& a) { return a.ok ? QStringLiteral("ok: ") + a.value : a.state + ' ' + a.message; }

// The first value of a query as the cluster's superuser (the postgres
// account over the cluster's socket) in its own database, where the job
// scheduler keeps its runs; "failed: ..." when psql fails.
QString SuperuserScalar(const QString& sql)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("CORVANTIS_PGPORT")))
        env.insert(QStringLiteral("CORVANTIS_PGPORT"), env.value(QStringLiteral("CORVANTIS_DB_PORT"), "54329"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"),
            {QStringLiteral("-c"),
             QStringLiteral("S=\"$(bash '" CORVANTIS_SOURCE_DIR "/scripts/pg.sh' sockdir)\" || exit 90; "
                            "runuser -u postgres -- env -u PGTZ -u PGOPTIONS psql -h \"$S\" -p \"$CORVANTIS_PGPORT\""
                            " -X -q -tA -v ON_ERROR_STOP=1 -d postgres -c \"$1\""),
             QStringLiteral("bash"), sql});
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return QStringLiteral("failed: did not end");
    }
    const QString out = QString::fromLocal8Bit(p.readAll()).trimmed();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? out : QStringLiteral("failed: ") + out;
}

// A session of a head office's login that psql holds open, as a program
// other than the client would (the client's driver rolls a failed statement
// back on its own); statements are written to it one at a time.
class Psql {
public:
    Psql(const QString& database, int office, const QString& name)
    {
        const QString port = qEnvironmentVariable("CORVANTIS_PGPORT", qEnvironmentVariable("CORVANTIS_DB_PORT"));
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(QStringLiteral("psql"),
                        {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-h"), QStringLiteral("127.0.0.1"),
                         QStringLiteral("-p"), port, QStringLiteral("-U"), QStringLiteral("corvantis_%1").arg(office),
                         QStringLiteral("-d"),
                         QStringLiteral("dbname=%1 application_name=%2").arg(database, name)});
        m_process.waitForStarted();
    }
    ~Psql()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    void Send(const QString& sql)
    {
        m_process.write((sql + QLatin1Char('\n')).toUtf8());
        m_process.waitForBytesWritten(5000);
    }

private:
    QProcess m_process;
};

// Head offices 1000 and 2000, each with an administrator (110, 210), a
// rider (11, 21) and a customer; order 301 is 2000's, 302 1000's, both
// shared with everyone and not taken yet; 304 is 2000's own.
const char kOffices[] = R"SQL(
INSERT INTO companies (company_id, parent_code, center_code, group_code, name) VALUES
  (1000, 1000, 10, 1, '가온'), (2000, 2000, 20, 2, '나래');
INSERT INTO operators (user_id, company_id, login_id, name, level) VALUES
  (110, 1000, 'boss', '관리', 0), (210, 2000, 'nuri', '누리', 0);
INSERT INTO riders (rider_id, company_id, rider_no, name, mobile, share_order_limit, own_order_limit) VALUES
  (11, 1000, 1, '가온기사', '010-1100-0000', 5, 5), (21, 2000, 1, '누리기사', '010-2100-0000', 5, 5);
INSERT INTO rider_status (rider_id, on_duty) VALUES (11, true), (21, true)
  ON CONFLICT (rider_id) DO UPDATE SET on_duty = true;
INSERT INTO customers (customer_id, company_id, name, tel) VALUES (1, 1000, '가온고객', '02-111-1111'),
  (2, 2000, '누리고객', '02-222-2222');
INSERT INTO tbOrder (order_id, company_id, customer_id, rider_id, rider_company_id, state, share_kind,
    pass_company_id, customer_name, start_name, remark, dt_register) VALUES
  (301, 2000, 2, 0, 0, 2, 1, 0, '누리공유', '', '', localtimestamp(0)),
  (302, 1000, 1, 0, 0, 2, 1, 0, '가온공유', '', '', localtimestamp(0)),
  (304, 2000, 2, 0, 0, 2, 0, 0, '누리주문', '', '', localtimestamp(0));
)SQL";

// A shared order taken for a rider of the caller's office, and an office's
// own received order put back to waiting: each changes the order's row, so
// that the row stays locked until the transaction ends.
QString Take(int order, int rider)
{
    return QStringLiteral("SELECT result FROM ca_state0_6_207(%1, 2, 3, 0, %2, '', 0, '', 0, 0)").arg(order).arg(rider);
}
QString PutBack(int order)
{
    return QStringLiteral("SELECT result FROM ca_state0_6_301(%1, 2, 0, 0, 0, '', 0, '', 0, 0)").arg(order);
}

class ConnectionGuard : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (s_app)
            Sql(QString::fromUtf8(kOffices));
    }

protected:
    // A connection with the login of a head office, bound to a new session
    // of `user` when it is not 0.
    static std::unique_ptr<CPrivateConnection> Office(int office, int user = 0)
    {
        QString err;
        CDbConfig cfg = TestDatabase::OfficeConfig(DbName(), office, &err);
        EXPECT_TRUE(err.isEmpty()) << qPrintable(err);
        if (user != 0) {
            cfg.sessionToken = TestDatabase::IssueSessionToken(DbName(), user, &err);
            EXPECT_FALSE(cfg.sessionToken.isEmpty()) << qPrintable(err);
        }
        auto c = std::make_unique<CPrivateConnection>();
        EXPECT_TRUE(c->Open(cfg)) << "office " << office << " user " << user;
        return c;
    }
    static int Pid(const CPrivateConnection& c) { return RunOn(c.Dbc(), "SELECT pg_backend_pid()").value.toInt(); }
    static bool Alive(int pid)
    {
        return Scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid)) == "1";
    }
    // Whether the backend `pid` is gone within 5 s (an ended backend lets its
    // locks go a moment before it leaves the activity view).
    static bool Gone(int pid)
    {
        for (int waited = 0; waited < 5000 && Alive(pid); waited += 50)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return !Alive(pid);
    }
    // Waits until the backend `pid` waits for a lock, or `ms` have passed.
    static bool WaitsForALock(int pid, int ms = 5000)
    {
        for (int waited = 0; waited < ms; waited += 50) {
            if (Scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1 AND wait_event_type = 'Lock'")
                           .arg(pid)) == QLatin1String("1"))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    static int Setting(const char* name)
    {
        return Scalar(QStringLiteral("SELECT value FROM server_settings WHERE name = '%1'").arg(QLatin1String(name)))
            .toInt();
    }
};

} // namespace

// Nothing but the scheduler runs the guard, at the bounds the database was
// loaded with. Head office 1000 holds 2000's shared order in a transaction
// it keeps busy, while 2000's call on that order waits without a time-out;
// 2000 leaves a transaction idle over 1000's shared order; two listeners of
// 1000 (psql) sit in aborted transactions, one idle, one sending statements,
// while the queue holds notifications; then 30 connections of 1000 ask for
// more parallel workers than there are slots, and hold every free one while
// they sleep. Each held transaction and the idle listener is ended within
// two minutes of its start, none before its bound; the listener that keeps
// sending statements (each a new change of state) by the second run of the
// guard that finds it, within two runs (a minute apart, started a moment
// after the minute) of its start; the queue empties, the waiting call
// answers on its live connection, and no run of the guard failed.
TEST_F(ConnectionGuard, EndsHeldTransactionsAndListenersWithinTwoMinutesWhileAnOfficeTakesEveryWorker)
{
    const int idleBound = Setting("guard_idle_transaction_seconds"), xactBound = Setting("guard_transaction_seconds");
    ASSERT_GT(idleBound, 0);
    ASSERT_GT(xactBound, 0);
    // When the test began, on the scheduler's side (the same zone as its runs).
    const QString since = SuperuserScalar(QStringLiteral("SELECT clock_timestamp()"));
    ASSERT_FALSE(since.startsWith(QLatin1String("failed"))) << qPrintable(since);
    QElapsedTimer timer;
    timer.start();
    struct Held {
        const char* what;
        int pid;
        qint64 bound;
        qint64 start;
        qint64 within = 120000;
        qint64 ended = -1;
    };
    std::vector<Held> held;
    auto hold = [&](const char* what, int pid, int bound) {
        held.push_back(Held{what, pid, bound * 1000LL, timer.elapsed()});
    };
    const qint64 twoRuns = 2 * 60000 + 5000;

    auto busy = Office(1000, 110);
    hold("busy", Pid(*busy), xactBound);
    ASSERT_TRUE(RunOn(busy->Dbc(), "BEGIN").ok);
    const Answer taken = RunOn(busy->Dbc(), Take(301, 11));
    ASSERT_EQ(taken.value, "1") << qPrintable(Describe(taken));
    std::atomic<bool> stop{false};
    auto keepBusy = std::async(std::launch::async, [&] {
        int sent = 0;
        for (; !stop && RunOn(busy->Dbc(), "SELECT 1").ok; ++sent)
            for (int i = 0; i < 30 && !stop; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return sent;
    });

    auto waiter = Office(2000, 210);
    const int waiterPid = Pid(*waiter);
    ASSERT_TRUE(RunOn(waiter->Dbc(), "SET statement_timeout = 0; SET lock_timeout = 0").ok);
    auto waited = std::async(std::launch::async, [&] { return RunOn(waiter->Dbc(), PutBack(301)); });
    ASSERT_TRUE(WaitsForALock(waiterPid)) << "2000's call on its order did not wait for 1000's transaction";

    auto idle = Office(2000, 210);
    hold("idle", Pid(*idle), idleBound);
    ASSERT_TRUE(RunOn(idle->Dbc(), "BEGIN").ok);
    ASSERT_EQ(RunOn(idle->Dbc(), Take(302, 21)).value, "1");

    // The listeners, each in a transaction that a failed statement aborted.
    std::vector<std::unique_ptr<Psql>> listeners;
    for (const char* what : {"aborted listener", "aborted listener sending statements"}) {
        const QString name = QStringLiteral("corvantis_listener_%1").arg(listeners.size());
        listeners.push_back(std::make_unique<Psql>(DbName(), 1000, name));
        listeners.back()->Send("LISTEN corvantis_test; BEGIN; SELECT 1 / 0 /* corvantis:expected-error */;");
        const QString sql = QStringLiteral("SELECT pid FROM pg_stat_activity WHERE application_name = '%1'"
                                           " AND state = 'idle in transaction (aborted)' AND xact_start IS NULL")
                                .arg(name);
        QString pid;
        for (int i = 0; i < 200 && (pid = Scalar(sql)).isEmpty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_FALSE(pid.isEmpty()) << what << " is not in an aborted transaction";
        hold(what, pid.toInt(), idleBound);
    }
    held.back().within = twoRuns;
    auto notifier = Office(1000);
    ASSERT_TRUE(RunOn(notifier->Dbc(), "DO $$ BEGIN FOR i IN 1..2000 LOOP"
                                       " EXECUTE format('NOTIFY corvantis_test, %L', i || repeat('x', 4000));"
                                       " END LOOP; END $$").ok);
    EXPECT_GT(Scalar("SELECT pg_notification_queue_usage()").toDouble(), 0.0);

    // Every free worker slot taken.
    std::vector<std::unique_ptr<CPrivateConnection>> flood;
    std::vector<std::future<Answer>> sleeping;
    for (int i = 0; i < 30; ++i) {
        flood.push_back(Office(1000));
        ASSERT_TRUE(RunOn(flood.back()->Dbc(), "SET force_parallel_mode = on; SET max_parallel_workers = 1024;"
                                               " SET parallel_setup_cost = 0")
                        .ok);
        SQLHDBC dbc = flood.back()->Dbc();
        sleeping.push_back(std::async(std::launch::async, [dbc] {
            return RunOn(dbc, "SELECT pg_sleep(600) /* corvantis:expected-error */");
        }));
    }
    const char kFreeWorkers[] = "SELECT current_setting('max_worker_processes')::integer - count(*)"
                                " FROM pg_stat_activity WHERE backend_type NOT IN ('client backend',"
                                " 'autovacuum launcher', 'autovacuum worker', 'background writer', 'checkpointer',"
                                " 'walwriter', 'archiver', 'startup', 'walreceiver', 'walsender')";
    QString free;
    for (int i = 0; i < 200 && (free = Scalar(kFreeWorkers)) != "0"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(free, "0") << "the worker slots are not all taken";

    // The second listener sends a statement every three seconds (each refused)
    // until it is ended; when the queue was last seen holding notifications,
    // and first seen empty.
    qint64 kept = -1, emptied = -1;
    listeners[1]->Send("SELECT 1 /* corvantis:expected-error */;");
    qint64 lastSent = timer.elapsed();
    while (timer.elapsed() < 150000) {
        if (emptied < 0) {
            if (Scalar("SELECT pg_notification_queue_usage()") == "0")
                emptied = timer.elapsed();
            else
                kept = timer.elapsed();
        }
        if (held[3].ended < 0 && timer.elapsed() - lastSent >= 3000) {
            // Still aborted, its last statement the one sent before (none
            // reaches it after it was ended).
            const QString seen = Scalar(QStringLiteral("SELECT state || ',' || (xact_start IS NULL) || ','"
                                                       " || (state_change > clock_timestamp() - interval '5 seconds')"
                                                       " FROM pg_stat_activity WHERE pid = %1")
                                            .arg(held[3].pid));
            if (!seen.isEmpty()) {
                EXPECT_EQ(seen, "idle in transaction (aborted),true,true");
            }
            listeners[1]->Send("SELECT 1 /* corvantis:expected-error */;");
            lastSent = timer.elapsed();
        }
        bool left = false;
        for (Held& h : held) {
            if (h.ended < 0 && !Alive(h.pid))
                h.ended = timer.elapsed();
            left = left || h.ended < 0;
        }
        if (!left && emptied >= 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    stop = true;
    for (const Held& h : held) {
        SCOPED_TRACE(h.what);
        if (h.ended < 0) {
            ADD_FAILURE() << "not ended";
            continue;
        }
        EXPECT_GE(h.ended - h.start, h.bound) << "ended before its bound";
        EXPECT_LT(h.ended - h.start, h.within) << "not ended in time";
    }
    // The listeners kept the queue from emptying until they were ended.
    EXPECT_GE(kept, held[3].start + idleBound * 1000LL - 2000);
    EXPECT_GE(emptied, 0);
    EXPECT_LT(emptied - held[3].start, twoRuns) << "the queue was not emptied in time";
    EXPECT_GE(keepBusy.get(), xactBound / 3 - 2);

    // The waiting call answered once 1000's transaction was ended, on its
    // connection, which works on.
    ASSERT_EQ(waited.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const Answer answered = waited.get();
    EXPECT_EQ(answered.value, "1") << qPrintable(Describe(answered));
    EXPECT_TRUE(Alive(waiterPid));
    EXPECT_EQ(RunOn(waiter->Dbc(), "SELECT 1").value, "1");
    EXPECT_EQ(Scalar("SELECT string_agg(order_id || ':' || state || ':' || rider_id, ',' ORDER BY order_id)"
                     " FROM tbOrder WHERE order_id IN (301, 302)"),
              "301:0:0,302:2:0");

    // The guard ran all along: each of its runs since the start that ended
    // succeeded.
    const QString runs = SuperuserScalar(
        QStringLiteral("SELECT count(*) || ',' || count(*) FILTER (WHERE status <> 'succeeded')"
                       " FROM cron.job_run_details d JOIN cron.job j USING (jobid)"
                       " WHERE j.jobname = 'corvantis guard' AND d.end_time IS NOT NULL AND d.start_time > '%1'")
            .arg(since));
    EXPECT_GE(runs.section(',', 0, 0).toInt(), 1) << qPrintable(runs);
    EXPECT_EQ(runs.section(',', 1), "0") << qPrintable(runs);
    for (auto& s : sleeping)
        s.wait();
}

// A waiter past the bound is spared, the holder at the end of its chain of
// waits is ended: 1000 holds 2000's shared order 301; 2000 holds its own
// order 304 and waits for 301; another call of 2000 waits for 304. The
// guard's first run ends 1000's holder only: the waiting call on 301
// answers. Its next ends 2000's transaction, which now holds 304 past its
// bound and waits for nothing: the call on 304 answers, on its live
// connection.
TEST_F(ConnectionGuard, EndsTheHolderOfALockNotTheConnectionsThatWaitForIt)
{
    auto holder = Office(1000, 110);
    const int holderPid = Pid(*holder);
    ASSERT_TRUE(RunOn(holder->Dbc(), "BEGIN").ok);
    ASSERT_EQ(RunOn(holder->Dbc(), Take(301, 11)).value, "1");

    auto middle = Office(2000, 210);
    const int middlePid = Pid(*middle);
    ASSERT_TRUE(RunOn(middle->Dbc(), "BEGIN").ok);
    ASSERT_EQ(RunOn(middle->Dbc(), PutBack(304)).value, "1");
    auto middleCall = std::async(std::launch::async, [&] { return RunOn(middle->Dbc(), PutBack(301)); });
    ASSERT_TRUE(WaitsForALock(middlePid));

    auto last = Office(2000, 210);
    const int lastPid = Pid(*last);
    auto lastCall = std::async(std::launch::async, [&] { return RunOn(last->Dbc(), PutBack(304)); });
    ASSERT_TRUE(WaitsForALock(lastPid));

    // Every one of them past the bound, the two calls while they wait.
    Sql("UPDATE server_settings SET value = 1 WHERE name = 'guard_transaction_seconds'");
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    Scalar("SELECT corv_connection_guard()");
    ASSERT_EQ(middleCall.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const Answer middleAnswer = middleCall.get();
    EXPECT_EQ(middleAnswer.value, "1") << qPrintable(Describe(middleAnswer));
    EXPECT_TRUE(Gone(holderPid));
    EXPECT_TRUE(Alive(lastPid));

    Scalar("SELECT corv_connection_guard()");
    ASSERT_EQ(lastCall.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const Answer lastAnswer = lastCall.get();
    EXPECT_EQ(lastAnswer.value, "1") << qPrintable(Describe(lastAnswer));
    EXPECT_TRUE(Gone(middlePid));
    EXPECT_TRUE(Alive(lastPid));
    EXPECT_EQ(RunOn(last->Dbc(), "SELECT 1").value, "1");
    Sql("UPDATE server_settings SET value = 55 WHERE name = 'guard_transaction_seconds'");
    EXPECT_EQ(Scalar("SELECT string_agg(order_id || ':' || state || ':' || rider_id, ',' ORDER BY order_id)"
                     " FROM tbOrder WHERE order_id IN (301, 304)"),
              "301:2:0,304:0:0");
}

