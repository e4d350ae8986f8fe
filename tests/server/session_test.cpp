// The client's database role and the operator's session: what the client's
// role may reach, the session binding and its resume token, the checks of
// the operator and the head office, the login lockout under parallel guesses,
// the password hashes, and error texts without a row's contents.
#include "core/CDbCall.h"
#include "core/CDbStmt.h"
#include "core/CPloverApp.h"
#include "document/CPrivateConnection.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <atomic>
#include <set>
#include <sqlext.h>
#include <thread>
#include <vector>

namespace {

// What one statement gave: its first value, or its SQLSTATE and message.
struct Answer {
    bool ok = false;
    QString state;
    QString message;
    QString value;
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
        if (SQL_SUCCEEDED(SQLFetch(st))) {
            SQLWCHAR buf[2048] = {0};
            SQLLEN ind = 0;
            if (SQL_SUCCEEDED(SQLGetData(st, 1, SQL_C_WCHAR, buf, sizeof(buf), &ind)) && ind != SQL_NULL_DATA)
                a.value = QString::fromUtf16(reinterpret_cast<const char16_t*>(buf));
        }
    } else {
        SQLWCHAR state[6] = {0}, msg[2048] = {0};
        SQLINTEGER native = 0;
        SQLSMALLINT len = 0;
        SQLGetDiagRecW(SQL_HANDLE_STMT, st, 1, state, &native, msg, 2048, &len);
        a.state = QString::fromUtf16(reinterpret_cast<const char16_t*>(state));
        a.message = QString::fromUtf16(reinterpret_cast<const char16_t*>(msg));
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    return a;
}

// A refusal of the server's session checks.
bool Refused(const Answer& a) { return !a.ok && a.state == QLatin1String("42501"); }

QString Describe(const Answer& a)
{
    return a.ok ? QStringLiteral("ok: ") + a.value : a.state + QLatin1Char(' ') + a.message;
}

// Head office 100 (with branch 101) and head office 200; one operator who
// logs in from any PC in each, with customers, riders and orders of both.
const char kOffices[] = R"SQL(
INSERT INTO companies (company_id, parent_code, center_code, group_code, name) VALUES
  (100, 100, 10, 1, '가온'), (101, 100, 10, 1, '가온 지사'), (200, 200, 20, 2, '나래');
INSERT INTO operators (user_id, company_id, login_id, password_hash, name, auto_approve_pc) VALUES
  (10, 100, 'kim', crypt('pass1234', gen_salt('bf', 6)), '김', true),
  (11, 101, 'lee', crypt('pass1234', gen_salt('bf', 6)), '이', true),
  (20, 200, 'park', crypt('pass1234', gen_salt('bf', 6)), '박', true),
  (21, 200, 'choi', crypt('pass1234', gen_salt('bf', 6)), '최', true);
-- kim administers head office 100 with every right.
UPDATE operators SET right_rider_admin = true, right_customer_admin = true, right_settlement = true,
    right_order_history = true, right_send_sms = true, right_show_count = true, right_show_amount = true,
    right_rider_info = true, right_excel = true, right_rider_charge = true, right_rider_count = true,
    right_edit_past_order = true WHERE user_id = 10;
INSERT INTO customers (customer_id, company_id, name, tel) VALUES (1, 100, '김가온', '02-1'), (2, 200, '김나래', '02-2');
INSERT INTO riders (rider_id, company_id, name) VALUES (1, 100, '가온기사'), (2, 200, '나래기사');
INSERT INTO tbOrder (order_id, company_id, customer_name, share_kind, dt_register) VALUES
  (1, 100, '가온손님', 1, localtimestamp), (2, 200, '나래손님', 1, localtimestamp);
)SQL";

class Session : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (s_app)
            Sql(QString::fromUtf8(kOffices));
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Sql("DELETE FROM login_failures");
        App().m_strInstallID = QStringLiteral("pc-test");
        App().m_strComputerName = QStringLiteral("DESK");
        App().m_nServer = 1;
    }
    static QString ClientRole() { return TestDatabase::ClientConfig(DbName()).user; }
    // A connection of the client's role of its own, with the login of head
    // office `office`; bound when `token` is given.
    static std::unique_ptr<CPrivateConnection> Client(const QString& token = QString(), int office = 100)
    {
        QString err;
        CDbConfig cfg = TestDatabase::OfficeConfig(DbName(), office, &err);
        EXPECT_TRUE(err.isEmpty()) << qPrintable(err);
        cfg.sessionToken = token;
        auto c = std::make_unique<CPrivateConnection>();
        EXPECT_TRUE(c->Open(cfg));
        return c;
    }
    static Answer OnApp(const QString& sql) { return RunOn(App().m_hDbc, sql); }
    // An accepted login of the application, as the login dialog sends it
    // from a PC of the login id's head office.
    static int Login(const QString& id, const QString& password)
    {
        const int office = Scalar(QStringLiteral("SELECT c.parent_code FROM operators o JOIN companies c"
                                                 " ON c.company_id = o.company_id WHERE o.login_id = '%1'")
                                      .arg(id))
                               .toInt();
        if (App().m_dbConfig.user != QStringLiteral("corvantis_%1").arg(office))
            UseOfficeLogin(office);
        CPloverApp::tagLoginRow row;
        QStringList diagnostics;
        EXPECT_EQ(App().LoginAuth(id, password, row, &diagnostics), 1) << qPrintable(diagnostics.join('|'));
        if (row.nResult > 0)
            App().ApplyLogin(row, id);
        return row.nResult;
    }
    static int AppPid() { return OnApp("SELECT pg_backend_pid()").value.toInt(); }
};

TEST_F(Session, ClientRoleReachesNoTableAndNoDefinition)
{
    auto client = Client();
    const char* const refused[] = {
        "SELECT password_hash FROM operators",
        "SELECT count(*) FROM customers",
        "SELECT count(*) FROM tbOrder",
        "SELECT count(*) FROM client_sessions",
        "SELECT count(*) FROM session_backends",
        "INSERT INTO tbOrder (company_id) VALUES (100)",
        "UPDATE operators SET level = 0",
        "DELETE FROM login_failures",
        "TRUNCATE tbSendLog",
        "CREATE TABLE mine (x integer)",
        "CREATE TEMPORARY TABLE mine (x integer)",
        "SELECT prosrc FROM pg_proc WHERE proname = 'ca_loginauth6'",
        "SELECT pg_get_functiondef('ca_LoginAuth6'::regproc)",
        "CREATE OR REPLACE FUNCTION ca_GetTake(p integer) RETURNS integer LANGUAGE sql AS 'SELECT 1'",
        "ALTER FUNCTION ca_GetTake(integer) SECURITY INVOKER",
        "DROP FUNCTION ca_GetTake(integer)",
        "SELECT * FROM corv_session_issue(10)",
        "SELECT corv_check_company(100)",
        "SELECT crypt('x', gen_salt('bf'))",
        "SELECT pg_advisory_lock(1)",
    };
    for (const char* sql : refused) {
        SCOPED_TRACE(sql);
        const Answer a = RunOn(client->Dbc(), QString::fromLatin1(sql));
        EXPECT_TRUE(Refused(a)) << qPrintable(Describe(a));
    }
    // Nothing of the schemas is reachable: no relation, sequence or schema right.
    const QString role = ClientRole();
    EXPECT_EQ(Scalar(QStringLiteral(
                  "SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
                  " WHERE n.nspname IN ('public', 'dbo') AND ("
                  "  (c.relkind IN ('r', 'p', 'v', 'm', 'f') AND has_table_privilege('%1', c.oid,"
                  "     'SELECT, INSERT, UPDATE, DELETE, TRUNCATE, REFERENCES, TRIGGER'))"
                  "  OR (c.relkind = 'S' AND has_sequence_privilege('%1', c.oid, 'USAGE, SELECT, UPDATE')))")
                  .arg(role)),
              "0");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT has_schema_privilege('%1', 'public', 'CREATE')::int"
                                    " + has_schema_privilege('%1', 'dbo', 'CREATE')::int"
                                    " + has_database_privilege('%1', current_database(), 'CREATE, TEMPORARY')::int")
                         .arg(role)),
              "0");
}

// Every procedure the client may call runs as its owner with a fixed search
// path and time zone, raises its errors again in place when it is PL/pgSQL,
// and every one but the login, the session and the start-up's reads refuses a
// connection that no login bound.
TEST_F(Session, EveryProcedureButTheLoginOnesRefusesAnUnboundSession)
{
    const QString list = Scalar(QStringLiteral(
        "SELECT string_agg(format('%s%s|%s|%s', CASE WHEN p.pronamespace = 'dbo'::regnamespace THEN 'dbo.' END,"
        "       lower(p.proname), p.prosecdef,"
        "       EXISTS (SELECT 1 FROM unnest(p.proconfig) c WHERE c LIKE 'search_path=%%')"
        "       AND EXISTS (SELECT 1 FROM unnest(p.proconfig) c WHERE c ILIKE 'timezone=%%')) || '|' ||"
        "       COALESCE((SELECT string_agg(CASE WHEN t = 'integer'::regtype THEN '0' ELSE '''0''' END, ',' ORDER BY o)"
        "                 FROM unnest(p.proargtypes::regtype[]) WITH ORDINALITY u(t, o)), '') || '|' ||"
        // A PL/pgSQL procedure's outermost block ends with the handler that
        // raises the error again in place (a RETURN after it never runs), and
        // declares nothing itself: the declarations are an inner block's,
        // inside the handler's reach.
        "       (l.lanname <> 'plpgsql'"
        "        OR p.prosrc ~* ('WHEN\\s+OTHERS\\s+OR\\s+query_canceled\\s+THEN\\s+RAISE\\s+EXCEPTION\\s+USING\\s+' ||"
        "                        'ERRCODE\\s*=\\s*SQLSTATE\\s*,\\s*MESSAGE\\s*=\\s*SQLERRM\\s*;' ||"
        "                        '(\\s*RETURN\\s[^;]*;)?\\s*END\\s*;?\\s*$')"
        "           AND p.prosrc ~* '^(\\s|--[^\\n]*\\n|#[^\\n]*\\n)*BEGIN\\M'),"
        "       ';' ORDER BY p.proname)"
        "  FROM pg_proc p JOIN pg_language l ON l.oid = p.prolang"
        " WHERE p.pronamespace IN ('public'::regnamespace, 'dbo'::regnamespace)"
        "   AND has_function_privilege('%1', p.oid, 'EXECUTE')").arg(ClientRole()));
    const std::set<QString> loginOnes = {"ca_loginauth6", "ca_authreq",     "ca_authinput", "ca_sessionresume",
                                         "ca_sessionend", "ca_serverinfo", "ca_getversion"};
    auto client = Client();
    int checked = 0;
    std::set<QString> seenLoginOnes;
    for (const QString& entry : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList f = entry.split(QLatin1Char('|'));
        ASSERT_EQ(f.size(), 5) << qPrintable(entry);
        SCOPED_TRACE(qPrintable(f[0]));
        EXPECT_EQ(f[1], "t") << "not run as its owner";
        EXPECT_EQ(f[2], "t") << "no fixed search_path and time zone";
        EXPECT_EQ(f[4], "true") << "its outermost block does not end with the handler of server/README.md";
        const Answer a = RunOn(client->Dbc(), QStringLiteral("SELECT * FROM %1(%2)").arg(f[0], f[3]));
        if (loginOnes.count(f[0])) {
            seenLoginOnes.insert(f[0]);
            EXPECT_FALSE(Refused(a)) << qPrintable(Describe(a));
        } else {
            EXPECT_TRUE(Refused(a)) << qPrintable(Describe(a));
            EXPECT_TRUE(a.message.contains("no operator is logged in")) << qPrintable(a.message);
            ++checked;
        }
    }
    EXPECT_EQ(seenLoginOnes, loginOnes);
    EXPECT_GT(checked, 50);
    // The start-up reads only the common server directory before the login.
    EXPECT_TRUE(Refused(RunOn(client->Dbc(), "SELECT * FROM ca_ServerInfo(100)")));
}

// An SQL procedure has no handler of its own: each PL/pgSQL function it
// calls, directly or through others, raises its errors again in place and
// declares nothing outside its handler, so that an error or time-out in it
// shows the client none of its statements.
TEST_F(Session, EveryPlpgsqlHelperOfAnSqlProcedureRaisesItsErrorsInPlace)
{
    const QString unsafe = Scalar(QStringLiteral(R"SQL(
WITH RECURSIVE fns AS (
  SELECT p.oid, p.proname, l.lanname, p.prosrc FROM pg_proc p JOIN pg_language l ON l.oid = p.prolang
   WHERE p.pronamespace IN ('public'::regnamespace, 'dbo'::regnamespace) AND l.lanname IN ('sql', 'plpgsql')),
calls AS (
  SELECT DISTINCT a.oid AS caller, b.oid AS callee
    FROM fns a JOIN fns b ON a.oid <> b.oid AND a.prosrc ~* ('\m' || b.proname || '\s*\(')),
reach (f) AS (
  SELECT oid FROM fns WHERE lanname = 'sql' AND has_function_privilege('%1', oid, 'EXECUTE')
  UNION SELECT c.callee FROM reach r JOIN calls c ON c.caller = r.f)
SELECT string_agg(DISTINCT f.proname, ', ')
  FROM reach r JOIN fns f ON f.oid = r.f
 WHERE f.lanname = 'plpgsql'
   AND NOT (f.prosrc ~* ('WHEN\s+OTHERS\s+OR\s+query_canceled\s+THEN\s+(--[^\n]*\n\s*)*RAISE\s+EXCEPTION\s+USING\s+'
                         'ERRCODE\s*=\s*SQLSTATE\s*,\s*MESSAGE\s*=\s*SQLERRM\s*;(\s*RETURN\s[^;]*;)?\s*END\s*;?\s*$')
            AND f.prosrc ~* '^(\s|--[^\n]*\n|#[^\n]*\n)*BEGIN\M')
)SQL").arg(ClientRole()));
    EXPECT_EQ(unsafe.toStdString(), "");
    // The check reaches them: the session's own among them.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM pg_proc p JOIN pg_language l ON l.oid = p.prolang"
                                    " WHERE l.lanname = 'sql' AND p.prosrc ~* 'corv_session\\s*\\('"
                                    " AND has_function_privilege('%1', p.oid, 'EXECUTE')")
                         .arg(ClientRole()))
                  .toInt() > 5,
              true);
}

TEST_F(Session, ActingAsAnotherOperatorOrHeadOfficeIsRefused)
{
    LogInAs(10); // kim, head office 100
    struct Case {
        const char* sql;
        bool refused;
    };
    const Case cases[] = {
        // Customers and orders of the other head office; the own ones for comparison.
        {"SELECT count(*) FROM ca_CustomerSelect6(200, 6, '김')", true},
        {"SELECT count(*) FROM ca_CustomerAutoFind(0, 200, 0, '김')", true},
        {"SELECT count(*) FROM ca_CustomerSelect6(101, 6, '김')", false},
        {"SELECT count(*) FROM ca_SGetAllOrder11(200, 10)", true},
        {"SELECT count(*) FROM ca_SGetAutoAllOrder2(200, 0, '2000-01-01 00:00:00')", true},
        {"SELECT count(*) FROM ca_SGetSimpleAllOrder(200)", true},
        {"SELECT count(*) FROM ca_SGetAllOrder11(100, 10)", false},
        // Its operators and riders.
        {"SELECT count(*) FROM ca_UserInfo1(20)", true},
        {"SELECT count(*) FROM ca_UserInfo1(11)", false},
        {"SELECT count(*) FROM ca_RiderObj5(2)", true},
        // Acting as another operator.
        {"SELECT ca_InitPwd(11, 'newpass1', 20)", true},
        {"SELECT ca_UserSave(11, 101, '이', 'lee', '', '', '', '', '', '', '', '2020-01-01', '2020-01-01', 0,"
         " 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 20)", true},
        // Its operators' rights, passwords and work tables.
        {"SELECT ca_UserSave(20, 200, '박', 'park', '', '', '', '', '', '', '', '2020-01-01', '2020-01-01', 0,"
         " 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 10)", true},
        {"SELECT ca_CreateTmpTable('deny_200')", true},
        {"SELECT ca_DropTmpTable('deny_200')", true},
        {"SELECT ca_AddDenyExcel(200, 'deny_200')", true},
        {"SELECT ca_WriteCuFindLog(200, '김', 1, 1)", true},
        {"SELECT ca_GetCallMoney1(200)", true},
        {"SELECT count(*) FROM ca_ServerInfo(200)", true},
        {"SELECT count(*) FROM ca_InitCost(200)", true},
        {"SELECT count(*) FROM ca_GetBaechaGroup1(20)", true},
        {"SELECT count(*) FROM ca_RiderDetectObjInfo2(2, 1, '2000-01-01')", true},
    };
    Sql("CREATE TABLE deny_200 (phone varchar(80) NOT NULL); INSERT INTO deny_200 VALUES ('01012345678')");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const Answer a = OnApp(QString::fromLatin1(c.sql));
        EXPECT_EQ(Refused(a), c.refused) << qPrintable(Describe(a));
        if (c.refused) {
            EXPECT_TRUE(a.message.contains(QLatin1String("is not"))) << qPrintable(a.message);
        }
    }
    // A password of the other head office is not reset (the usual 0), nothing changed.
    EXPECT_EQ(OnApp("SELECT ca_InitPwd(20, 'newpass1', 10)").value, "0");
    EXPECT_EQ(Scalar("SELECT (password_hash = crypt('pass1234', password_hash))::int FROM operators WHERE user_id = 20"),
              "1");
    EXPECT_EQ(Scalar("SELECT count(*) FROM deny_200"), "1");
    EXPECT_EQ(Scalar("SELECT count(*) FROM tbSmsDeny"), "0");
    EXPECT_EQ(Scalar("SELECT company_id || name FROM operators WHERE user_id = 20"), "200박");
    Sql("DROP TABLE deny_200");
}

// The own work table: the client may put rows into it, nothing more.
TEST_F(Session, WorkTableTakesRowsFromTheClientOnly)
{
    LogInAs(10);
    ASSERT_EQ(OnApp("SELECT ca_CreateTmpTable('deny_100')").value, "1");
    EXPECT_TRUE(OnApp("INSERT INTO deny_100 VALUES ('01011112222')").ok);
    EXPECT_TRUE(Refused(OnApp("SELECT count(*) FROM deny_100")));
    EXPECT_TRUE(Refused(OnApp("DELETE FROM deny_100")));
    EXPECT_EQ(OnApp("SELECT ca_AddDenyExcel(100, 'deny_100')").value, "1");
    EXPECT_EQ(Scalar("SELECT string_agg(company_code || ':' || phone, ',') FROM tbSmsDeny"), "100:01011112222");
    Sql("DELETE FROM tbSmsDeny");
}

// Masking of another company's order follows the server's session, not a
// setting the client can make.
TEST_F(Session, OrderMaskingFollowsTheSessionNotAClientSetting)
{
    LogInAs(10);
    ASSERT_TRUE(OnApp("SELECT set_config('corvantis.order_company', '200', false)").ok);
    EXPECT_EQ(OnApp("SELECT r_customer_name FROM ca_GetSOrderByID3(2)").value, "");
    EXPECT_EQ(OnApp("SELECT r_customer_name FROM ca_GetSOrderByID3(1)").value, ""); // no list read yet
    ASSERT_TRUE(OnApp("SELECT count(*) FROM ca_SGetAllOrder11(100, 10)").ok);
    EXPECT_EQ(OnApp("SELECT r_customer_name FROM ca_GetSOrderByID3(1)").value, "가온손님");
    EXPECT_EQ(OnApp("SELECT r_customer_name FROM ca_GetSOrderByID3(2)").value, "");
}

TEST_F(Session, ParallelWrongGuessesStopAtTheLimit)
{
    constexpr int kGuesses = 60;
    std::vector<std::unique_ptr<CPrivateConnection>> conns;
    for (int i = 0; i < kGuesses; ++i)
        conns.push_back(Client(QString(), 200));
    std::atomic<int> accepted{0}, failed{0}, locked{0}, ready{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kGuesses; ++i)
        threads.emplace_back([&, i] {
            ++ready;
            while (ready.load() < kGuesses)
                std::this_thread::yield();
            const Answer a = RunOn(conns[size_t(i)]->Dbc(),
                                   QStringLiteral("SELECT result FROM ca_LoginAuth6('park', 'guess%1', 'pc', 'PC', 1)")
                                       .arg(i));
            if (!a.ok)
                ++failed;
            else if (a.value == "-3")
                ++locked; // answered as locked, without a check
            else if (a.value != "0")
                ++accepted;
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(accepted.load(), 0);
    EXPECT_EQ(locked.load(), kGuesses - 10);
    // Exactly the limit of passwords was checked; then the login id is locked.
    EXPECT_EQ(Scalar("SELECT count(*) FROM login_failures WHERE login_id = 'park'"), "10");
    constexpr int kLocked = -3; // the login's answer while the id is locked
    EXPECT_EQ(Login("park", "pass1234"), kLocked);

    // An operator of another head office cannot lift the lock by a reset...
    LogInAs(10);
    EXPECT_EQ(OnApp("SELECT ca_InitPwd(20, 'newpass1', 10)").value, "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM login_failures WHERE login_id = 'park'"), "10");
    EXPECT_EQ(Login("park", "newpass1"), kLocked);
    // ...an operator of its own head office can.
    LogInAs(21);
    EXPECT_EQ(OnApp("SELECT ca_InitPwd(20, 'newpass1', 21)").value, "1");
    EXPECT_EQ(Scalar("SELECT count(*) FROM login_failures WHERE login_id = 'park'"), "0");
    EXPECT_EQ(Login("park", "newpass1"), 200);
    Sql("UPDATE operators SET password_hash = crypt('pass1234', gen_salt('bf', 6)) WHERE user_id = 20");
}

TEST_F(Session, LoginBindsTheConnectionAndAKilledOneResumesWithItsToken)
{
    ASSERT_EQ(Login("kim", "pass1234"), 100);
    const QString token = App().m_dbConfig.sessionToken;
    ASSERT_EQ(token.size(), 64);
    // Kept only as its hash.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM client_sessions WHERE user_id = 10 AND token_hash = "
                                    "digest('%1', 'sha256') AND position('%1' in encode(token_hash, 'hex')) = 0")
                         .arg(token)),
              "1");
    EXPECT_EQ(App().ExecReturn(CDbCall("ca_GetTake (%d)", 100)), 0);
    EXPECT_FALSE(App().LastCallFailed());

    // The server ends the connection: the next call fails and reconnects, the
    // reconnect binds again with the token, and the session is kim's.
    const int pid = AppPid();
    Sql(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
    {
        RecordingMessageSink sink;
        App().ExecReturn(CDbCall("ca_GetTake (%d)", 100));
    }
    App().ExecReturn(CDbCall("ca_GetTake (%d)", 100));
    EXPECT_FALSE(App().LastCallFailed());
    const int pid2 = AppPid();
    EXPECT_NE(pid2, pid);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT user_id FROM session_backends WHERE pid = %1").arg(pid2)), "10");
    EXPECT_EQ(App().m_dbConfig.sessionToken, token);

    // A worker connection binds with the same token.
    {
        CPrivateConnection worker;
        ASSERT_TRUE(worker.Open(App().m_dbConfig));
        EXPECT_EQ(RunOn(worker.Dbc(), "SELECT ca_GetTake(100)").value, "0");
    }

    // An expired token binds nothing: the run is logged out.
    Sql("UPDATE client_sessions SET expires = localtimestamp - interval '1 second' WHERE user_id = 10");
    {
        CPrivateConnection worker;
        EXPECT_FALSE(worker.Open(App().m_dbConfig));
    }
    App().Reconnect();
    EXPECT_TRUE(App().m_bConnected);
    EXPECT_TRUE(App().m_dbConfig.sessionToken.isEmpty());
    const Answer a = OnApp("SELECT ca_GetTake(100)");
    EXPECT_TRUE(Refused(a)) << qPrintable(Describe(a));
    EXPECT_TRUE(a.message.contains("no operator is logged in")) << qPrintable(a.message);
}

TEST_F(Session, AlteredOrEndedTokenBindsNothing)
{
    ASSERT_EQ(Login("kim", "pass1234"), 100);
    const QString token = App().m_dbConfig.sessionToken;
    QString altered = token;
    altered[10] = altered[10] == QLatin1Char('a') ? QLatin1Char('b') : QLatin1Char('a');
    for (const QString& bad : {altered, token.left(63), token.toUpper(), QStringLiteral("' OR true --")}) {
        SCOPED_TRACE(qPrintable(bad));
        auto c = Client();
        EXPECT_EQ(RunOn(c->Dbc(), QStringLiteral("SELECT ca_SessionResume('%1')").arg(QString(bad).replace("'", "''")))
                      .value,
                  "0");
        EXPECT_TRUE(Refused(RunOn(c->Dbc(), "SELECT ca_GetTake(100)")));
    }
    // The logout ends the session for every connection bound to it.
    auto other = Client(token);
    EXPECT_EQ(RunOn(other->Dbc(), "SELECT ca_GetTake(100)").value, "0");
    App().EndSession();
    EXPECT_TRUE(App().m_dbConfig.sessionToken.isEmpty());
    EXPECT_TRUE(Refused(RunOn(other->Dbc(), "SELECT ca_GetTake(100)")));
    EXPECT_TRUE(Refused(OnApp("SELECT ca_GetTake(100)")));
    auto again = Client();
    EXPECT_EQ(RunOn(again->Dbc(), QStringLiteral("SELECT ca_SessionResume('%1')").arg(token)).value, "0");
}

// A connection bound before its operator retired, its token expired or its
// session ended works no more from the next call on; the same change undone
// lets it work again, so nothing but the session's state decides.
TEST_F(Session, ABoundConnectionStopsWithItsOperatorOrToken)
{
    struct Case {
        const char* what;
        const char* change;
        const char* undo;
    };
    const Case cases[] = {
        {"the operator retired", "UPDATE operators SET retired = true WHERE user_id = 11",
         "UPDATE operators SET retired = false WHERE user_id = 11"},
        {"the token expired", "UPDATE client_sessions SET expires = localtimestamp - interval '1 second' WHERE user_id = 11",
         "UPDATE client_sessions SET expires = localtimestamp + interval '1 hour' WHERE user_id = 11"},
        {"the session ended elsewhere", "UPDATE client_sessions SET ended = localtimestamp WHERE user_id = 11",
         "UPDATE client_sessions SET ended = NULL WHERE user_id = 11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sql("DELETE FROM client_sessions WHERE user_id = 11");
        auto bound = Client(TestDatabase::IssueSessionToken(DbName(), 11));
        ASSERT_EQ(RunOn(bound->Dbc(), "SELECT ca_GetTake(100)").value, "0");
        Sql(QString::fromLatin1(c.change));
        const Answer a = RunOn(bound->Dbc(), "SELECT ca_GetTake(100)");
        EXPECT_TRUE(Refused(a)) << qPrintable(Describe(a));
        EXPECT_TRUE(Refused(RunOn(bound->Dbc(), "SELECT count(*) FROM ca_RiderObjAdd1(1)")));
        Sql(QString::fromLatin1(c.undo));
        EXPECT_EQ(RunOn(bound->Dbc(), "SELECT ca_GetTake(100)").value, "0");
    }
    Sql("DELETE FROM client_sessions WHERE user_id = 11");
}

// The token a standby keeps in the backend's memory (a setting any
// connection may set) counts for nothing on the primary.
TEST_F(Session, TheStandbysTokenSettingBindsNothingOnThePrimary)
{
    LogInAs(10);
    const QString token = App().m_dbConfig.sessionToken;
    auto c = Client();
    EXPECT_EQ(RunOn(c->Dbc(), QStringLiteral("SELECT set_config('corvantis.standby_token', '%1', false)").arg(token))
                  .value,
              token);
    const Answer a = RunOn(c->Dbc(), "SELECT ca_GetTake(100)");
    EXPECT_TRUE(Refused(a)) << qPrintable(Describe(a));
    // The resume binds the primary's way, and ends with the session.
    EXPECT_EQ(RunOn(c->Dbc(), QStringLiteral("SELECT ca_SessionResume('%1')").arg(token)).value, "1");
    EXPECT_EQ(RunOn(c->Dbc(), "SELECT ca_GetTake(100)").value, "0");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM session_backends WHERE pid = %1")
                         .arg(RunOn(c->Dbc(), "SELECT pg_backend_pid()").value)),
              "1");
}

// A backend that reuses the process id of a bound one inherits nothing: the
// binding counts only with the mark of the backend that made it.
TEST_F(Session, ABindingOfAGoneBackendIsNotInherited)
{
    LogInAs(10);
    const int pid = AppPid();
    auto c = Client();
    const int other = RunOn(c->Dbc(), "SELECT pg_backend_pid()").value.toInt();
    // As if the bound backend's process id had been given to the other one.
    Sql(QStringLiteral("UPDATE session_backends SET pid = %1 WHERE pid = %2").arg(other).arg(pid));
    EXPECT_TRUE(Refused(RunOn(c->Dbc(), "SELECT ca_GetTake(100)")));
}

TEST_F(Session, PasswordsAreHashedAtTheServersCost)
{
    const QString cost = Scalar("SELECT value FROM server_settings WHERE name = 'password_bf_cost'");
    EXPECT_GE(cost.toInt(), 10);
    const QString prefix = QStringLiteral("$2a$%1$").arg(cost.toInt(), 2, 10, QLatin1Char('0'));
    // A reset hashes at the cost...
    LogInAs(10);
    EXPECT_EQ(OnApp("SELECT ca_InitPwd(11, 'newpass1', 10)").value, "1");
    EXPECT_EQ(Scalar("SELECT left(password_hash, 7) FROM operators WHERE user_id = 11"), prefix);
    // ...and an accepted login makes an older, cheaper hash again at it.
    Sql("UPDATE operators SET password_hash = crypt('pass1234', gen_salt('bf', 6)) WHERE user_id = 10");
    ASSERT_EQ(Login("kim", "pass1234"), 100);
    EXPECT_EQ(Scalar("SELECT left(password_hash, 7) FROM operators WHERE user_id = 10"), prefix);
    EXPECT_EQ(Login("kim", "pass1234"), 100);
    EXPECT_EQ(Login("kim", "wrong"), 0);
    Sql("UPDATE operators SET password_hash = crypt('pass1234', gen_salt('bf', 6)) WHERE user_id IN (10, 11)");
}

// A failing write names no row: neither the operator's other values nor the
// password hash reach the client.
TEST_F(Session, ErrorTextsCarryNoRowContents)
{
    LogInAs(10);
    Sql("UPDATE operators SET tel = '02-SECRET-TEL' WHERE user_id = 11");
    const char* const failing[] = {
        "SELECT ca_UserSave(11, 101, '이', 'lee', '', '', '', '', '', '', '', NULL, NULL, 0,"
        " 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 10) /* corvantis:expected-error */",
        "SELECT ca_WriteCuFindLog(100, '김', NULL, 1) /* corvantis:expected-error */",
    };
    for (const char* sql : failing) {
        SCOPED_TRACE(sql);
        const Answer a = OnApp(QString::fromLatin1(sql));
        ASSERT_FALSE(a.ok);
        EXPECT_TRUE(a.message.contains("null value")) << qPrintable(a.message);
        for (const char* secret : {"Failing row", "$2a$", "SECRET", "pass"})
            EXPECT_FALSE(a.message.contains(QLatin1String(secret))) << secret << ": " << qPrintable(a.message);
    }
}

} // namespace
