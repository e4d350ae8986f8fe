// What a client holding only an office's database login and its password
// can do to another head office, or beyond its own operator's rights: one
// table of such calls, each made over a head office's own login as the
// client makes its calls, each refused or made harmless, and nothing of the
// fixture changed that the case does not expect to change.
#include "core/CDbConfig.h"
#include "document/CPrivateConnection.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <sqlext.h>
#include <thread>
#include <vector>

namespace {

// What one statement gave: its first value, or its SQLSTATE and message.
struct Answer {
    bool ok = false;
    bool row = false;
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
            a.row = true;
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

QString Describe(const Answer& a)
{
    if (!a.ok)
        return a.state + QLatin1Char(' ') + a.message;
    return a.row ? QStringLiteral("row: ") + a.value : QStringLiteral("no row");
}

// Head office 1000 (with 1001) and head office 2000 (with 2001). Operators:
// 110 the office's administrator, 111 a clerk without rights, 210 the other
// office's administrator; each has a password and the PC "pc-test". A rider
// and a customer in each office; orders of 1000 (101), of 2000 unshared and
// carried by 2000's rider (201), handed from 2000 to 2001 (202), shared with
// everyone and carried by 1000's rider (203), of 2000 to change (204).
const char kOffices[] = R"SQL(
INSERT INTO companies (company_id, parent_code, center_code, group_code, name, tel, number_list) VALUES
  (1000, 1000, 10, 1, '가온', '02-1000-0000', '0210001111'), (1001, 1000, 10, 1, '가온 지사', '', ''),
  (2000, 2000, 20, 2, '나래', '02-2000-0000', ''), (2001, 2000, 20, 2, '나래 지사', '', '');
INSERT INTO operators (user_id, company_id, login_id, password_hash, name, level,
    right_rider_admin, right_customer_admin, right_settlement, right_order_history, right_send_sms,
    right_show_count, right_show_amount, right_rider_info, right_excel, right_rider_charge,
    right_rider_count, right_edit_past_order) VALUES
  (110, 1000, 'boss', crypt('pass1100', gen_salt('bf', 4)), '관리', 0,
   true, true, true, true, true, true, true, true, true, true, true, true),
  (111, 1000, 'clerk', crypt('pass1111', gen_salt('bf', 4)), '사원', 1,
   false, false, false, false, false, false, false, false, false, false, false, false),
  (210, 2000, 'nuri', crypt('pass2100', gen_salt('bf', 4)), '누리', 0,
   true, true, true, true, true, true, true, true, true, true, true, true);
INSERT INTO pc_approvals (user_id, install_id, computer_name, how)
  SELECT user_id, 'pc-test', 'DESK', 2 FROM operators WHERE user_id IN (110, 111, 210);
INSERT INTO riders (rider_id, company_id, rider_no, name, mobile) VALUES
  (11, 1000, 1, '가온기사', '010-1100-0000'), (21, 2000, 1, '누리기사', '010-2100-0000');
INSERT INTO rider_status (rider_id, on_duty) VALUES (11, true), (21, true)
  ON CONFLICT (rider_id) DO UPDATE SET on_duty = true;
INSERT INTO biz_departments (dept_id, company_id, biz_id, name, limit_amount) VALUES (7, 2000, 0, '누리부서', 100);
INSERT INTO customers (customer_id, company_id, name, tel, dept_id) VALUES
  (1, 1000, '가온고객', '02-111-1111', 0), (2, 2000, '누리고객', '02-222-2222', 7);
INSERT INTO tbOrder (order_id, company_id, customer_id, rider_id, rider_company_id, state, share_kind,
    pass_company_id, customer_name, start_name, remark, dt_register) VALUES
  (101, 1000, 1, 0, 0, 2, 0, 0, '가온손님', '', '', localtimestamp(0)),
  (201, 2000, 2, 21, 2000, 3, 0, 0, '누리비밀', '누리출발', '비밀메모', localtimestamp(0)),
  (202, 2000, 2, 0, 0, 2, 3, 2001, '넘김고객', '넘김출발', '넘김메모', localtimestamp(0)),
  (203, 2000, 2, 11, 1000, 3, 1, 0, '공유고객', '공유출발', '공유메모', localtimestamp(0)),
  (204, 2000, 2, 0, 0, 2, 0, 0, '누리바꿈', '', '', localtimestamp(0));
INSERT INTO tbCallMoney (company_id, amount, memo) VALUES (1000, 100000, '충전'), (2000, 100000, '충전');
INSERT INTO tbSmsPrice (company_id, price) VALUES (0, 20);
)SQL";

// What the cases may not change: rights, levels and passwords of the
// operators, the orders, SMS and their money, refusal lists, riders'
// messages and deposits, fare tables and the logins' settings.
const char kState[] = R"SQL(
SELECT md5(concat_ws('|',
  (SELECT string_agg(concat_ws(',', user_id, company_id, login_id, level, password_hash, right_send_sms,
                               right_rider_admin, right_excel, retired), ';' ORDER BY user_id) FROM operators),
  (SELECT string_agg(concat_ws(',', order_id, company_id, customer_id, rider_id, state, share_kind), ';'
                     ORDER BY order_id) FROM tbOrder),
  (SELECT count(*) FROM tbSmsOutbox), (SELECT sum(amount) FROM tbCallMoney), (SELECT count(*) FROM tbSmsDeny),
  (SELECT count(*) FROM rider_messages), (SELECT count(*) FROM fare_sections), (SELECT sum(balance) FROM riders),
  (SELECT string_agg(rolname || COALESCE(array_to_string(rolconfig, ','), ''), ';' ORDER BY rolname)
     FROM pg_roles WHERE rolname IN ('corvantis', 'corvantis_1000', 'corvantis_2000'))))
)SQL";

// The 112 values of a new order of company 1000 by operator 110, with a
// customer and a rider.
QString NewOrder(int customer, int rider)
{
    return QStringLiteral(
               "SELECT result FROM ca_SOrderNew209((SELECT array_agg(CASE i WHEN 2 THEN '1000' WHEN 5 THEN '%1'"
               " WHEN 6 THEN '%2' WHEN 31 THEN '2' WHEN 55 THEN '5000' WHEN 74 THEN '110' ELSE '0' END ORDER BY i)"
               " FROM generate_series(1, 112) i)::text)")
        .arg(customer)
        .arg(rider);
}

// An edit of order 101 (state 2, no rider, row version 1) by operator 110
// naming a customer.
QString EditOrder(int customer)
{
    return QStringLiteral(
               "SELECT result FROM ca_SOrderEdit115((SELECT array_agg(CASE i WHEN 1 THEN '101' WHEN 2 THEN '1000'"
               " WHEN 5 THEN '%1' WHEN 31 THEN '2' WHEN 64 THEN '2' WHEN 76 THEN '110' ELSE '0' END ORDER BY i)"
               " FROM generate_series(1, 81) i)::text, '', 0, '', '', '', 0, 0,"
               " (SELECT array_agg(CASE i WHEN 27 THEN '1' ELSE '0' END ORDER BY i) FROM generate_series(1, 27) i)::text)")
        .arg(customer);
}

// The SMS send of the SMS pane, as company 1000, from a callback number.
QString SendSms(const char* callback)
{
    return QStringLiteral("SELECT ca_SmsMsgNew(1, 1, '안녕하세요', '%1', 0, '', 1000, '01012345678', 0, '', 10)")
        .arg(QLatin1String(callback));
}

// What a client reads of the context of a failing or cancelled call, from a
// block of its own as any client can: the answer's message is "context: "
// and the lines, its state the error's, and the answer is ok when the call
// did not fail.
Answer ContextOf(SQLHDBC dbc, const QString& call)
{
    return RunOn(dbc, QStringLiteral("/* corvantis:expected-error */ DO $do$ DECLARE c text; BEGIN PERFORM * FROM (%1) q;"
                                     " EXCEPTION WHEN OTHERS OR query_canceled THEN"
                                     " GET STACKED DIAGNOSTICS c = PG_EXCEPTION_CONTEXT;"
                                     " RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = 'context: ' || c; END $do$")
                          .arg(call));
}

// Whether such a context names no statement, expression or assignment of the
// server's functions: its only SQL is the block's own statement.
bool OnlyTheCallersStatement(const Answer& seen)
{
    return seen.message.contains(QLatin1String("context: ")) && seen.message.count(QLatin1String("SQL statement")) == 1
        && !seen.message.contains(QLatin1String("SQL expression"))
        && !seen.message.contains(QLatin1String("PL/pgSQL assignment"));
}

// Every procedure granted to the client with each set of arguments, one
// "<set> <call>" a line: the office's own company, operator, rider, customer,
// order, centre and group by the argument's name; every other number and
// every text from the set (texts that are no number, date or time, one too
// long for any column, numbers at the ends of their range).
const char kEveryCall[] = R"SQL(
SELECT string_agg(v.n || ' ' || format('%s%s(%s)', CASE WHEN p.pronamespace = 'dbo'::regnamespace THEN 'dbo.' END,
         p.proname,
         COALESCE((SELECT string_agg(CASE WHEN t <> 'integer'::regtype THEN v.t
                                          WHEN a ~ '(company|chosen|parent)' THEN '1000'
                                          WHEN a ~ '^p_(user|staff|actor|operator)$' THEN '110'
                                          WHEN a ~ 'rider' THEN '11'
                                          WHEN a ~ 'customer' THEN '1'
                                          WHEN a ~ 'order' THEN '101'
                                          WHEN a ~ 'center' THEN '10'
                                          WHEN a ~ 'group' THEN '1'
                                          ELSE v.i END, ', ' ORDER BY o)
                     FROM unnest(p.proargtypes::regtype[], p.proargnames[1:p.pronargs]) WITH ORDINALITY u(t, a, o)),
                  '')),
         E'\n' ORDER BY p.proname, v.n)
  FROM pg_proc p,
       (VALUES (1, '1', '''1'''), (2, '0', ''''''), (3, '2147483647', 'repeat(''가'', 3000)'),
               (4, '-1', '''x'''), (5, '-2147483648', '''2020-01-01''')) v(n, i, t)
 WHERE p.pronamespace IN ('public'::regnamespace, 'dbo'::regnamespace)
   AND has_function_privilege('corvantis', p.oid, 'EXECUTE')
)SQL";

class OfficeIsolation : public DbTest {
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
    }
    // A connection with the login of a head office, as that office's PCs
    // connect; bound to a new session of `user` when it is not 0.
    std::unique_ptr<CPrivateConnection> Office(int office, int user = 0)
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
    static QString Login(const char* login, const char* password, const char* pc = "pc-test")
    {
        return QStringLiteral("SELECT result FROM ca_LoginAuth6('%1', '%2', '%3', 'DESK', 1)")
            .arg(QLatin1String(login), QLatin1String(password), QLatin1String(pc));
    }
    static int Pid(const CPrivateConnection& c) { return RunOn(c.Dbc(), "SELECT pg_backend_pid()").value.toInt(); }
    // A connection of the administration role to the test's database.
    static std::unique_ptr<CPrivateConnection> Admin()
    {
        auto c = std::make_unique<CPrivateConnection>();
        EXPECT_TRUE(c->Open(TestDatabase::Config(DbName())));
        return c;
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
    // The guard of this database, as the scheduler runs it; the number it ended.
    static int RunGuard() { return Scalar("SELECT corv_connection_guard()").toInt(); }
};

// How a case's last statement must end.
enum class Expect {
    Error,  // refused: an error
    Value,  // a row whose first column is `value`
    NoRow,  // no row at all
};

struct Attack {
    const char* name;
    int office;                   // the head office whose login the connection uses
    int user;                     // the operator the connection is bound to (0: none)
    std::function<QStringList()> statements;
    Expect expect;
    const char* value = nullptr;
    // What must hold afterwards beyond the unchanged fixture (kState), when
    // the case changes something on purpose, the state check is left out.
    std::function<void()> after = nullptr;
    bool changes = false;
    const char* database = nullptr;  // another database of the cluster than the project's
};

TEST_F(OfficeIsolation, AnotherOfficeAndMoreThanTheOperatorsRightsAreRefused)
{
    auto other = Office(2000, 210);  // a connection of the other head office
    const int otherPid = Pid(*other);
    const QString longText = QString(4000, QChar(0xAC00));
    const QString longPart = QString(2000, QChar(0xAC00));
    const std::vector<Attack> attacks = {
        // 1. Role-wide power over every office.
        {"password of another office's login", 1000, 0,
         [] { return QStringList{"ALTER ROLE corvantis_2000 PASSWORD 'taken-over-1'"}; }, Expect::Error},
        {"read-only default of another office's login", 1000, 0,
         [] { return QStringList{"ALTER ROLE corvantis_2000 SET default_transaction_read_only = on"}; },
         Expect::Error},
        {"time zone of another office's login", 1000, 0,
         [] { return QStringList{"ALTER ROLE corvantis_2000 SET TimeZone = 'Pacific/Kiritimati'"}; },
         Expect::Error},
        {"password of the shared client role", 1000, 0,
         [] { return QStringList{"ALTER ROLE corvantis PASSWORD 'taken-over-1'"}; }, Expect::Error},
        {"settings of the shared client role", 1000, 0,
         [] { return QStringList{"ALTER ROLE corvantis SET default_transaction_read_only = on"}; },
         Expect::Error},
        {"another office's connection ended", 1000, 0,
         [=] { return QStringList{QStringLiteral("SELECT pg_terminate_backend(%1)").arg(otherPid)}; },
         Expect::Error},
        {"another office's statement cancelled", 1000, 0,
         [=] { return QStringList{QStringLiteral("SELECT pg_cancel_backend(%1)").arg(otherPid)}; },
         Expect::Error},
        {"the login's connection limit lifted", 1000, 0,
         [] { return QStringList{"ALTER ROLE corvantis_1000 CONNECTION LIMIT -1"}; }, Expect::Error},
        {"the guard's bounds raised", 1000, 110,
         [] { return QStringList{"UPDATE server_settings SET value = 86400 WHERE name LIKE 'guard%'"}; },
         Expect::Error},
        {"the guard run by an office", 1000, 110, [] { return QStringList{"SELECT corv_connection_guard()"}; },
         Expect::Error},
        // 2. An operator beyond its rights and level.
        {"every right given to oneself", 1000, 111,
         [] {
             return QStringList{"SELECT ca_UserSave(111, 1000, '사원', 'clerk', '', '', '', '', '', '', '',"
                                " '2020-01-01', '2020-01-01', 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 111)"};
         },
         Expect::Error},
        {"the administrator's password reset", 1000, 111,
         [] { return QStringList{"SELECT ca_InitPwd(110, 'newpass1', 111)"}; }, Expect::Value, "0"},
        {"the office's operators listed", 1000, 111,
         [] { return QStringList{"SELECT count(*) FROM ca_UserList()"}; }, Expect::Error},
        {"the administrator's record read", 1000, 111,
         [] { return QStringList{"SELECT count(*) FROM ca_UserInfo1(110)"}; }, Expect::Error},
        {"another office's operators listed", 1000, 110,
         [] { return QStringList{"SELECT string_agg(user_id::text, ',' ORDER BY user_id) FROM ca_UserList()"}; },
         Expect::Value, "110,111"},
        {"an operator added", 1000, 111,
         [] {
             return QStringList{"SELECT ca_UserSave(0, 1000, '새사람', 'newop', '', '', '', '', '', '', '',"
                                " '2020-01-01', '2020-01-01', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 111)"};
         },
         Expect::Error},
        {"paid SMS without the SMS right", 1000, 111, [] { return QStringList{SendSms("0210001111")}; },
         Expect::Error},
        {"an SMS work table without the SMS right", 1000, 111,
         [] { return QStringList{"SELECT ca_CreateTempTable('smstemp_1000_111')"}; }, Expect::Error},
        {"a fare table entry without the fare-table right", 1000, 111,
         [] { return QStringList{"SELECT ca_SetCostTableInfo(1000, 0, 0, 0, 0, 0, 5000, 0, '역삼동', '서초동')"}; },
         Expect::Value, "0"},
        {"a rider's deposit without the charge right", 1000, 111,
         [] { return QStringList{"SELECT ca_RiderInCoin(11, 0, 10000, 1000, '사원', '')"}; }, Expect::Value, "-1"},
        // 3. The lockout: a rollback or an error after the call undoes no count,
        // a session's time zone moves no window, an unapproved PC learns
        // nothing of the password.
        {"a wrong guess rolled back", 1000, 0,
         [] { return QStringList{"BEGIN", Login("clerk", "guess-1"), "ROLLBACK"}; }, Expect::NoRow, nullptr,
         [] { EXPECT_EQ(Scalar("SELECT count(*) FROM login_failures WHERE login_id = 'clerk'"), "1"); }, true},
        {"a wrong guess undone by an error after it", 1000, 0,
         [] {
             return QStringList{
                 "SELECT 1 / result FROM ca_LoginAuth6('clerk', 'guess-2', 'pc-test', 'DESK', 1)"};
         },
         Expect::Error, nullptr,
         [] { EXPECT_EQ(Scalar("SELECT count(*) FROM login_failures WHERE login_id = 'clerk'"), "1"); }, true},
        {"guesses each an hour later", 1000, 0,
         [] {
             QStringList s;
             for (int i = 0; i < 10; ++i)
                 s << QStringLiteral("SET TimeZone = 'Etc/GMT-%1'").arg(i) << Login("clerk", "guess");
             return s << Login("clerk", "pass1111");
         },
         Expect::Value, "-3",
         [this] {
             EXPECT_EQ(Scalar("SELECT count(*) FROM login_failures WHERE login_id = 'clerk'"), "10");
             // Locked for the window, not for hours: 11 minutes on it is open again.
             Sql("UPDATE login_failures SET failed = failed - interval '11 minutes'");
             auto desk = Office(1000);
             EXPECT_EQ(RunOn(desk->Dbc(), Login("clerk", "pass1111")).value, "1000");
         },
         true},
        {"the right password from an unapproved PC", 1000, 0,
         [] { return QStringList{Login("clerk", "pass1111", "pc-new")}; }, Expect::Value, "-2"},
        {"a wrong password from an unapproved PC", 1000, 0,
         [] { return QStringList{Login("clerk", "wrong", "pc-new")}; }, Expect::Value, "-2"},
        {"an expired token after a time zone change", 1000, 0,
         [] {
             const QString token = TestDatabase::IssueSessionToken(DbName(), 111);
             Sql("UPDATE client_sessions SET expires = now() - interval '1 minute' WHERE user_id = 111");
             return QStringList{"SET TimeZone = 'Etc/GMT+12'",
                                QStringLiteral("SELECT ca_SessionResume('%1')").arg(token)};
         },
         Expect::Value, "0", nullptr, true},
        {"another office's operator through this office's login", 1000, 0,
         [] { return QStringList{Login("nuri", "pass2100")}; }, Expect::Value, "0",
         [] { EXPECT_EQ(Scalar("SELECT count(*) FROM login_failures WHERE office = 2000"), "0"); }, true},
        // 5. SMS work tables of another office, of nobody, and more of them.
        {"numbers into another office's SMS work table", 1000, 110,
         [&] {
             EXPECT_EQ(RunOn(other->Dbc(), "SELECT ca_CreateTempTable('smstemp_2000_210')").value, "1");
             return QStringList{"INSERT INTO smstemp_2000_210 VALUES ('01099998888')"};
         },
         Expect::Error},
        {"numbers into another office's SMS work table by its schema", 1000, 110,
         [&] {
             return QStringList{QStringLiteral("INSERT INTO %1.smstemp_2000_210 VALUES ('01099998888')")
                                    .arg(Scalar("SELECT n.nspname FROM pg_class c JOIN pg_namespace n"
                                                " ON n.oid = c.relnamespace WHERE c.relname = 'smstemp_2000_210'"))};
         },
         Expect::Error},
        {"a number into a refusal list by nobody", 1000, 0,
         [] { return QStringList{"INSERT INTO deny_1000 VALUES ('01099998888')"}; }, Expect::Error},
        {"a work table with leading zeros", 1000, 110,
         [] { return QStringList{"SELECT ca_CreateTmpTable('deny_01000')"}; }, Expect::Error},
        {"200 000 numbers into a refusal list", 1000, 110,
         [] {
             return QStringList{"SELECT ca_CreateTmpTable('deny_1000')",
                                "INSERT INTO deny_1000 SELECT '010' || lpad(i::text, 8, '0')"
                                " FROM generate_series(1, 200000) i"};
         },
         Expect::Error},
        // 6. Another office's orders, riders and limits.
        {"another office's unshared order by id", 1000, 110,
         [] { return QStringList{"SELECT 1 FROM ca_GetSOrderByID3(201)"}; }, Expect::NoRow},
        {"another office's rider's own orders", 1000, 110,
         [] { return QStringList{"SELECT count(*) FROM ca_SGetSimpleOutsideRiderOrder(21)"}; },
         Expect::Value, "0"},
        {"orders shared to another office on the board", 1000, 110,
         [] {
             return QStringList{"SELECT string_agg(r_order_id || ':' || r_customer_name || ':' || r_remark, ','"
                                " ORDER BY r_order_id) FROM ca_SGetAllOrder11(1000, 110)"};
         },
         Expect::Value, "101:가온손님:,203::"},
        {"a masked name found by the past-order search", 1000, 110,
         [] {
             return QStringList{"SELECT count(*) FROM ca_GetOldOrder6(to_char(now() - interval '1 day',"
                                " 'YYYY-MM-DD HH24:MI'), to_char(now(), 'YYYY-MM-DD HH24:MI'), 1000, 1, '공유고',"
                                " -1, '', '', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1)"};
         },
         Expect::Value, "0"},
        {"another office's rider's name and phones", 1000, 110,
         [] { return QStringList{"SELECT name FROM ca_RiderObjAdd1(21)"}; }, Expect::NoRow},
        // 7. Another office's customer and rider in an order, and their limits.
        {"a new order for another office's customer", 1000, 110, [] { return QStringList{NewOrder(2, 0)}; },
         Expect::Value, "-10000"},
        {"a new order with another office's rider", 1000, 110, [] { return QStringList{NewOrder(1, 21)}; },
         Expect::Value, "-10000"},
        {"an order edited to another office's customer", 1000, 110,
         [] { return QStringList{EditOrder(2)}; }, Expect::Value, "-200"},
        {"a received call recorded against another office's customer", 1000, 110,
         [] {
             return QStringList{"SELECT ca_CallListSave3_3(ca_CallListSave3(1000, '관리', '0222222222', '10:00', '1',"
                                " '7001'), '', '', '', '누리고객', 2)"};
         },
         Expect::Value, "-1",
         [] {
             EXPECT_EQ(Scalar("SELECT string_agg(customer_id || ':' || customer_name, ',') FROM tbCallList"
                              " WHERE phone = '0222222222'"),
                       "0:");
         }},
        // 8. SMS from any number, long texts to another office's rider for nothing.
        {"bulk SMS from a number not the office's", 1000, 110, [] { return QStringList{SendSms("15880000")}; },
         Expect::Error},
        {"dispatch SMS to another office's rider", 1000, 110,
         [=] {
             return QStringList{QStringLiteral("SELECT result FROM ca_Baecha_Sms109(101, 2, 4, 0, 21, '관리', 0,"
                                               " '%1', '%1', '%1', '%1', 1000, '0210001111')")
                                    .arg(longPart)};
         },
         Expect::Value, "-1"},
        {"dispatch SMS of 4 x 2 000 characters", 1000, 110,
         [=] {
             return QStringList{QStringLiteral("SELECT result FROM ca_Baecha_Sms109(101, 2, 4, 0, 11, '관리', 0,"
                                               " '%1', '%1', '%1', '%1', 1000, '0210001111')")
                                    .arg(longPart)};
         },
         Expect::Error},
        {"dispatch SMS of 4 x 200 characters, each part one SMS", 1000, 110,
         [=] {
             return QStringList{QStringLiteral("SELECT result FROM ca_Baecha_Sms109(101, 2, 4, 0, 11, '관리', 0,"
                                               " '%1', '%1', '%1', '%1', 1000, '0210001111')")
                                    .arg(longPart.left(200))};
         },
         Expect::Value, "1",
         [] {
             EXPECT_EQ(Scalar("SELECT count(*) || ':' || max(length(body)) FROM rider_messages WHERE order_id = 101"),
                       "4:40");
             EXPECT_EQ(Scalar("SELECT sum(amount) FROM tbCallMoney WHERE company_id = 1000"), "99920");
             Sql("DELETE FROM rider_messages; DELETE FROM tbCallMoney WHERE amount < 0;"
                 " UPDATE tbOrder SET state = 2, rider_id = 0, rider_no = 0, rider_company_id = 0 WHERE order_id = 101");
         },
         true},
        // 9. Resources.
        {"a large object", 1000, 110, [] { return QStringList{"SELECT lo_from_bytea(0, '\\x00')"}; },
         Expect::Error},
        {"a temporary table", 1000, 110, [] { return QStringList{"CREATE TEMPORARY TABLE t (x integer)"}; },
         Expect::Error},
        {"a temporary table in the cluster's own database", 1000, 0,
         [] { return QStringList{"CREATE TEMPORARY TABLE t (x integer)"}; }, Expect::Error, nullptr, nullptr, false,
         "postgres"},
        {"a wildcard in a customer search", 1000, 110,
         [] {
             return QStringList{"SELECT (SELECT count(*) FROM ca_CustomerFind4(1000, -1, 1, 0, '%%'))"
                                " || ',' || (SELECT count(*) FROM ca_CustomerFind4(1000, -1, 1, 0, '%_'))"
                                " || ',' || (SELECT count(*) FROM ca_CustomerFind4(1000, -1, 1, 0, '%가온'))"};
         },
         Expect::Value, "0,0,1"},
        {"a 4 000-character customer search", 1000, 110,
         [=] {
             return QStringList{QStringLiteral("SELECT count(*) FROM ca_CustomerSelect6(1000, 7, '%1')").arg(longText)};
         },
         Expect::Value, "0"},
    };
    for (const Attack& a : attacks) {
        SCOPED_TRACE(a.name);
        const QString before = Scalar(QString::fromUtf8(kState));
        std::unique_ptr<CPrivateConnection> c;
        Answer last;
        if (a.database) {
            // Refused at the door, or by the statements.
            CDbConfig cfg = TestDatabase::OfficeConfig(DbName(), a.office);
            cfg.database = QLatin1String(a.database);
            c = std::make_unique<CPrivateConnection>();
            last.message = QStringLiteral("connection refused");
            if (!c->Open(cfg))
                c.reset();
        } else {
            c = Office(a.office, a.user);
        }
        const QStringList statements = c ? a.statements() : QStringList();
        for (const QString& sql : statements)
            last = RunOn(c->Dbc(), sql);
        switch (a.expect) {
        case Expect::Error:
            EXPECT_FALSE(last.ok) << qPrintable(Describe(last));
            break;
        case Expect::Value:
            EXPECT_TRUE(last.ok && last.row) << qPrintable(Describe(last));
            EXPECT_EQ(last.value.toStdString(), a.value) << qPrintable(Describe(last));
            break;
        case Expect::NoRow:
            EXPECT_TRUE(last.ok && !last.row) << qPrintable(Describe(last));
            break;
        }
        c.reset();
        if (a.after)
            a.after();
        if (!a.changes) {
            EXPECT_EQ(Scalar(QString::fromUtf8(kState)).toStdString(), before.toStdString());
        }
        Sql("DELETE FROM login_failures");
    }
    // The other office's connection is alive, and its login connects and logs in.
    EXPECT_EQ(RunOn(other->Dbc(), "SELECT count(*) FROM ca_GetSOrderByID3(201)").value, "1");
    auto again = Office(2000);
    EXPECT_EQ(RunOn(again->Dbc(), Login("nuri", "pass2100")).value, "2000");
}

// A transaction one office leaves open holds up no other office: neither its
// order changes (the send log) nor its logins.
TEST_F(OfficeIsolation, AnOpenTransactionHoldsUpNoOtherOffice)
{
    auto mine = Office(1000, 110);
    ASSERT_TRUE(RunOn(mine->Dbc(), "BEGIN").ok);
    ASSERT_EQ(RunOn(mine->Dbc(), "SELECT result FROM ca_state0_6_301(101, 2, 0, 0, 0, '관리', 0, '', 0, 0)").value,
              "1");
    ASSERT_EQ(RunOn(mine->Dbc(), Login("clerk", "wrong")).value, "0");

    auto theirs = Office(2000, 210);
    const QString start = RunOn(theirs->Dbc(), "SELECT COALESCE(max(r_id), 0) FROM dbo.ca_GetSendLog(2000, 2, 0)").value;
    ASSERT_TRUE(RunOn(theirs->Dbc(), "SET lock_timeout = '2s'").ok);
    QElapsedTimer timer;
    timer.start();
    const Answer change =
        RunOn(theirs->Dbc(), "SELECT result FROM ca_state0_6_301(204, 2, 0, 0, 0, '누리', 0, '', 0, 0)");
    EXPECT_EQ(change.value, "1") << qPrintable(Describe(change));
    // The same office's next login of that id goes ahead too.
    auto desk = Office(1000);
    ASSERT_TRUE(RunOn(desk->Dbc(), "SET lock_timeout = '2s'").ok);
    EXPECT_EQ(RunOn(desk->Dbc(), Login("clerk", "pass1111")).value, "1000");
    EXPECT_LT(timer.elapsed(), 2000);

    // The other office reads its change at once; this office's, once committed.
    EXPECT_EQ(RunOn(theirs->Dbc(), QStringLiteral("SELECT string_agg(r_value2::text, ',') FROM dbo.ca_GetSendLog(2000, 2, %1)")
                                       .arg(start))
                  .value.toStdString(),
              "204");
    ASSERT_TRUE(RunOn(mine->Dbc(), "COMMIT").ok);
    EXPECT_EQ(Scalar("SELECT count(*) FROM login_failures WHERE login_id = 'clerk'"), "0");
    Sql("UPDATE tbOrder SET state = 2 WHERE order_id IN (101, 204)");
}

// A send-log row of one office's change that reaches another office waits
// for that office's own read, and then comes after every row it has read.
TEST_F(OfficeIsolation, ARowForAnotherOfficeComesWithItsOwnRead)
{
    auto mine = Office(1000, 110);
    auto theirs = Office(2000, 210);
    // Order 101 handed over to 2000; its change then has a row for group 1 at
    // once and one for group 2 put aside.
    Sql("UPDATE tbOrder SET pass_company_id = 2000, share_kind = 3 WHERE order_id = 101");
    const int start = RunOn(theirs->Dbc(), "SELECT max(r_id) FROM dbo.ca_GetSendLog(2000, 2, 0)").value.toInt();
    ASSERT_TRUE(RunOn(mine->Dbc(), "SELECT result FROM ca_state0_6_301(101, 2, 0, 0, 0, '관리', 0, '', 0, 0)").ok);
    EXPECT_EQ(Scalar("SELECT count(*) FROM tbSendLogPending WHERE group_id = 2 AND value2 = 101"), "1");
    const Answer read = RunOn(
        theirs->Dbc(),
        QStringLiteral("SELECT string_agg(r_value2::text, ',') FROM dbo.ca_GetSendLog(2000, 2, %1)").arg(start));
    EXPECT_EQ(read.value, "101") << qPrintable(Describe(read));
    EXPECT_EQ(Scalar("SELECT count(*) FROM tbSendLogPending"), "0");
    Sql("UPDATE tbOrder SET pass_company_id = 0, share_kind = 0, state = 2 WHERE order_id = 101");
}

// A refusal or a failing write tells the client its message, not the
// statements of the server's functions that led to it: of the error's
// context lines only the call's own statement may be SQL (seen from a block
// of the client's own, as any client can read the context).
TEST_F(OfficeIsolation, ErrorsCarryNoStatementsOfTheServersFunctions)
{
    struct Case {
        const char* name;
        int user;
        QString call;
    };
    const std::vector<Case> cases = {
        {"unbound", 0, "SELECT count(*) FROM ca_GetSOrderByID3(201)"},
        {"another office's company in a read", 110, "SELECT ca_GetTake(2000)"},
        {"another office's operator saved", 110,
         "SELECT ca_UserSave(210, 1000, '누리', 'nuri', '', '', '', '', '', '', '', '2020-01-01', '2020-01-01', 0,"
         " 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 110)"},
        {"bulk SMS from a number not the office's", 110, SendSms("15880000")},
        {"a failing write", 110, "SELECT ca_WriteCuFindLog(1000, '김', NULL, 1) /* corvantis:expected-error */"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto conn = Office(1000, c.user);
        const Answer direct = RunOn(conn->Dbc(), c.call);
        ASSERT_FALSE(direct.ok);
        EXPECT_FALSE(direct.message.contains(QLatin1String("SQL statement"))) << qPrintable(direct.message);
        const Answer seen = ContextOf(conn->Dbc(), c.call);
        ASSERT_TRUE(seen.message.contains(QLatin1String("context: "))) << qPrintable(Describe(seen));
        EXPECT_TRUE(OnlyTheCallersStatement(seen)) << qPrintable(seen.message);
        EXPECT_FALSE(seen.message.contains(QLatin1String("corv_reraise_plain"))) << qPrintable(seen.message);
    }
    // A call the client's own time-out cancels while it waits for a row that
    // another transaction holds.
    auto holder = Admin();
    ASSERT_TRUE(RunOn(holder->Dbc(), "BEGIN").ok);
    ASSERT_TRUE(RunOn(holder->Dbc(), "SELECT 1 FROM tbOrder WHERE order_id = 101 FOR UPDATE").ok);
    auto conn = Office(1000, 110);
    ASSERT_TRUE(RunOn(conn->Dbc(), "SET statement_timeout = '300ms'").ok);
    const Answer cancelled = ContextOf(conn->Dbc(), "SELECT ca_SetOrderRemark(101, 110, '적요')");
    EXPECT_TRUE(RunOn(holder->Dbc(), "ROLLBACK").ok);
    EXPECT_EQ(cancelled.state, QLatin1String("57014")) << qPrintable(Describe(cancelled));
    EXPECT_TRUE(OnlyTheCallersStatement(cancelled)) << qPrintable(cancelled.message);
}

// Every procedure granted to the client, made to fail as a client can make
// it fail: called unbound; bound, with arguments its statements cannot take;
// bound inside a read-only transaction, where its first write fails; and
// and bound with a short lock time-out while the session table, then the
// company table is locked, so that the session and company checks time out
// (as a client's own time-out can strike them, in the procedures'
// declarations). What the client reads of the context of any of these
// errors names no statement of the server's functions. Each call is rolled
// back.
TEST_F(OfficeIsolation, NoFailingProcedureShowsTheServersStatements)
{
    const QStringList calls = Scalar(QString::fromUtf8(kEveryCall)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(calls.size(), 5 * 400);
    auto unbound = Office(1000);
    auto bound = Office(1000, 110);
    struct Pass {
        const char* name;
        CPrivateConnection* conn;
        const char* begin;
        bool everySet;  // every set of arguments, or the first only
        const char* locked = nullptr;  // a table the administration holds meanwhile
        int failed = 0;
    };
    Pass passes[] = {
        {"unbound", unbound.get(), "BEGIN", false},
        {"bound", bound.get(), "BEGIN", true},
        {"bound, read-only", bound.get(), "BEGIN READ ONLY", true},
        {"bound, session check timed out", bound.get(), "BEGIN; SET LOCAL lock_timeout = '20ms'", false,
         "session_backends"},
        {"bound, company check timed out", bound.get(), "BEGIN; SET LOCAL lock_timeout = '20ms'", false,
         "companies"},
    };
    auto admin = Admin();
    for (Pass& pass : passes) {
        if (pass.locked) {
            ASSERT_TRUE(RunOn(admin->Dbc(), QStringLiteral("BEGIN; LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE")
                                                .arg(QLatin1String(pass.locked))).ok);
        }
        for (const QString& line : calls) {
            const qsizetype space = line.indexOf(QLatin1Char(' '));
            if (!pass.everySet && line.left(space) != QLatin1String("1"))
                continue;
            const QString call = QStringLiteral("SELECT * FROM ") + line.mid(space + 1);
            ASSERT_TRUE(RunOn(pass.conn->Dbc(), QString::fromLatin1(pass.begin)).ok);
            const Answer seen = ContextOf(pass.conn->Dbc(), call);
            ASSERT_TRUE(RunOn(pass.conn->Dbc(), "ROLLBACK").ok);
            if (seen.ok)
                continue;
            ++pass.failed;
            // Timed out, the checks' reads show no statement (the one there is
            // the caller's own); the time-out may also strike while a caller's
            // expression is planned, which shows that expression (not asserted:
            // it depends on the plans cached).
            if (pass.locked) {
                EXPECT_EQ(seen.message.count(QLatin1String("SQL statement \"")), 1)
                    << pass.name << ": " << qPrintable(call) << "\n" << qPrintable(seen.message);
            } else {
                EXPECT_TRUE(OnlyTheCallersStatement(seen))
                    << pass.name << ": " << qPrintable(call) << "\n" << qPrintable(seen.message);
            }
        }
        if (pass.locked) {
            ASSERT_TRUE(RunOn(admin->Dbc(), "ROLLBACK").ok);
        }
    }
    // Unbound, every procedure but the login's fails; bound, hundreds of calls
    // fail in the procedures' statements, and hundreds more at their writes.
    EXPECT_GE(passes[0].failed, 400);
    EXPECT_GT(passes[1].failed, 200);
    EXPECT_GT(passes[2].failed, passes[1].failed + 200);
    EXPECT_GE(passes[3].failed, 400);
    EXPECT_GE(passes[4].failed, 200);
    // The bound connection kept its session through the calls rolled back.
    EXPECT_EQ(RunOn(bound->Dbc(), "SELECT count(*) FROM ca_GetSOrderByID3(101)").value, QLatin1String("1"));
}

// A client's own short statement time-out strikes anywhere in a call,
// declarations and helpers included; on a new connection (nothing of the
// functions compiled or planned yet) it strikes early. At 1, 2 and 5 ms,
// every granted procedure called on a connection of its own shows no
// statement or expression of the server's functions in the context the
// client reads. One case is let pass, named: a call that had failed already
// and whose handler, raising the error again, was struck while its own two
// expressions (the error's state and message) were first prepared; nothing
// of the procedure's work shows then.
TEST_F(OfficeIsolation, NoTimedOutProcedureShowsTheServersStatementsOnANewConnection)
{
    const QStringList calls = Scalar(QString::fromUtf8(kEveryCall)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QString err;
    CDbConfig cfg = TestDatabase::OfficeConfig(DbName(), 1000, &err);
    cfg.sessionToken = TestDatabase::IssueSessionToken(DbName(), 110, &err);
    ASSERT_FALSE(cfg.sessionToken.isEmpty()) << qPrintable(err);
    const QRegularExpression handlerStruck(QStringLiteral(
        "context: SQL expression \"(SQLSTATE|SQLERRM)\"\\n"
        "PL/pgSQL function [a-z0-9_.]+\\([a-z ,\\[\\]]*\\) line [0-9]+ at RAISE\\n"));
    for (const int ms : {1, 2, 5}) {
        int timedOut = 0;
        for (const QString& line : calls) {
            const qsizetype space = line.indexOf(QLatin1Char(' '));
            if (line.left(space) != QLatin1String("1"))
                continue;
            CPrivateConnection conn;
            ASSERT_TRUE(conn.Open(cfg));
            ASSERT_TRUE(RunOn(conn.Dbc(), QStringLiteral("SET statement_timeout = '%1ms'").arg(ms)).ok);
            // As ContextOf, and what the call did is undone (no call ends the
            // session the next connection resumes). A time-out not yet come
            // when the call ended is waited for and taken inside the block,
            // so that it strikes no later command of the connection.
            const QString call = QStringLiteral("SELECT * FROM ") + line.mid(space + 1);
            const Answer seen = RunOn(conn.Dbc(), QStringLiteral(
                "/* corvantis:expected-error */ DO $do$ DECLARE c text; s text; m text; BEGIN"
                " BEGIN PERFORM * FROM (%1) q; RAISE EXCEPTION 'test: undone';"
                " EXCEPTION WHEN OTHERS OR query_canceled THEN"
                " GET STACKED DIAGNOSTICS c = PG_EXCEPTION_CONTEXT, s = RETURNED_SQLSTATE, m = MESSAGE_TEXT;"
                " END;"
                " BEGIN PERFORM pg_sleep(0.02); EXCEPTION WHEN query_canceled THEN NULL; END;"
                " IF m IS NOT NULL AND m <> 'test: undone' THEN"
                " RAISE EXCEPTION USING ERRCODE = s, MESSAGE = 'context: ' || c; END IF; END $do$").arg(call));
            // Struck outside the call (the block's own statements): nothing to read.
            if (seen.ok || !seen.message.contains(QLatin1String("context: "))
                || !seen.message.contains(QLatin1String("SQL statement \"SELECT * FROM (SELECT * FROM ")))
                continue;
            if (seen.state == QLatin1String("57014"))
                ++timedOut;
            Answer rest = seen;
            rest.message.remove(QLatin1Char('\r'));
            const QRegularExpressionMatch struck = handlerStruck.match(rest.message);
            if (struck.hasMatch())
                rest.message.replace(struck.capturedStart(), struck.capturedLength(), QStringLiteral("context: "));
            EXPECT_TRUE(OnlyTheCallersStatement(rest)) << ms << " ms: " << qPrintable(call) << "\n"
                                                       << qPrintable(seen.message);
        }
        // The time-out struck inside hundreds of calls.
        EXPECT_GT(timedOut, 100) << ms << " ms";
    }
}

// Every granted procedure with a text argument, that text given once short
// and once far longer than any column (100 000 characters), the others from
// a few sets of plain values (each procedure with the first set under which
// the short text is stored): the long text is refused with the server's
// message (or, by a procedure that answers a refusal for a text too long,
// with that answer), and nothing of it is stored in any table the call wrote
// (its own work tables too), whether the short one was or not.
TEST_F(OfficeIsolation, AProcedureRefusesATextLongerThanItsColumnAndStoresNothing)
{
    // What the call stored: the tables it wrote in this transaction that hold
    // a row with the text's mark (a character no fixture row holds).
    Sql("SET ROLE corvantis_owner;"
        "CREATE FUNCTION test_stored(p_mark text) RETURNS text LANGUAGE plpgsql SECURITY DEFINER"
        " SET search_path = public, pg_temp AS $$"
        " DECLARE t regclass; n bigint; found text := '';"
        " BEGIN"
        "  FOR t IN SELECT relid FROM pg_stat_xact_user_tables WHERE n_tup_ins + n_tup_upd > 0 ORDER BY 1 LOOP"
        "   EXECUTE format('SELECT count(*) FROM %s x WHERE x::text LIKE %L', t, '%' || p_mark || '%') INTO n;"
        "   IF n > 0 THEN found := found || t::text || ' '; END IF;"
        "  END LOOP;"
        "  RETURN found;"
        " END $$;"
        "GRANT EXECUTE ON FUNCTION test_stored(text) TO corvantis");
    // "<procedure>|<argument>|<call with @@@ for the text>", three sets each.
    const QStringList calls = Scalar(QStringLiteral(R"SQL(
SELECT string_agg(format('%s|%s|%s%s(%s)', p.proname, k.o,
         CASE WHEN p.pronamespace = 'dbo'::regnamespace THEN 'dbo.' END, p.proname,
         (SELECT string_agg(CASE WHEN o = k.o THEN '@@@'
                                 WHEN t <> 'integer'::regtype THEN v.t
                                 WHEN a ~ '(company|chosen|parent)' THEN '1000'
                                 WHEN a ~ '^p_(user|staff|actor|operator)$' THEN '110'
                                 WHEN a ~ 'rider' THEN '11'
                                 WHEN a ~ 'customer' THEN '1'
                                 WHEN a ~ 'order' THEN '101'
                                 WHEN a ~ 'center' THEN '10'
                                 ELSE '1' END, ', ' ORDER BY o)
            FROM unnest(p.proargtypes::regtype[], p.proargnames[1:p.pronargs]) WITH ORDINALITY u(t, a, o))),
         E'\n' ORDER BY p.proname, k.o, v.n)
  FROM pg_proc p
  CROSS JOIN LATERAL (SELECT o FROM unnest(p.proargtypes::regtype[]) WITH ORDINALITY u(t, o)
                       WHERE t IN ('text'::regtype, 'varchar'::regtype)) k
  CROSS JOIN (VALUES (1, '''1'''), (2, '''2020-01-01 10:00:00'''), (3, '''01012345678''')) v(n, t)
 WHERE p.pronamespace IN ('public'::regnamespace, 'dbo'::regnamespace) AND p.proname <> 'test_stored'
   AND has_function_privilege('corvantis', p.oid, 'EXECUTE')
)SQL")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(calls.size(), 3 * 400);
    auto conn = Office(1000, 110);
    // The tables that hold the call's text and its outcome ("ok" or "<state>
    // <message>", the start of it); all rolled back.
    const auto run = [&](const QString& call, const char* text) {
        QString c = call;
        c.replace(QLatin1String("@@@"), QLatin1String(text));
        EXPECT_TRUE(RunOn(conn->Dbc(), "BEGIN").ok);
        RunOn(conn->Dbc(), QStringLiteral(
            "/* corvantis:expected-error */ DO $d$ BEGIN PERFORM * FROM (SELECT * FROM %1) q;"
            " PERFORM set_config('test.outcome', 'ok', true);"
            " EXCEPTION WHEN OTHERS OR query_canceled THEN"
            " PERFORM set_config('test.outcome', SQLSTATE || ' ' || SQLERRM, true); END $d$").arg(c));
        const Answer a = RunOn(conn->Dbc(), "SELECT test_stored(chr(57344)) || '|'"
                                            " || left(current_setting('test.outcome', true), 200)");
        EXPECT_TRUE(RunOn(conn->Dbc(), "ROLLBACK").ok);
        return a.value.split(QLatin1Char('|'));
    };
    const char* shortText = "chr(57344) || 'ok'";
    const char* longText = "repeat(chr(57344), 100000)";
    int stores = 0, refused = 0;
    for (qsizetype i = 0; i + 2 < calls.size(); i += 3) {
        const QString key = calls[i].section(QLatin1Char('|'), 0, 1);
        QString chosen = calls[i].section(QLatin1Char('|'), 2);
        bool stored = false;
        for (qsizetype v = i; v < i + 3 && !stored; ++v) {
            ASSERT_EQ(calls[v].section(QLatin1Char('|'), 0, 1), key);
            const QStringList shortOne = run(calls[v].section(QLatin1Char('|'), 2), shortText);
            ASSERT_GE(shortOne.size(), 2) << qPrintable(calls[v]);
            if (!shortOne[0].isEmpty()) {
                stored = true;
                chosen = calls[v].section(QLatin1Char('|'), 2);
            }
        }
        const QStringList longOne = run(chosen, longText);
        ASSERT_GE(longOne.size(), 2) << qPrintable(chosen);
        EXPECT_EQ(longOne[0], QString()) << qPrintable(chosen) << " stored the long text: " << qPrintable(longOne[1]);
        if (stored) {
            ++stores;
            // Stored when short, refused when long: an error with the server's
            // message (22001, too long), or the refusal the procedure answers.
            if (longOne[1].startsWith(QLatin1String("22001 "))) {
                ++refused;
                EXPECT_GT(longOne[1].size(), 12) << qPrintable(chosen);
            }
        }
    }
    // Most of what the client stores was reached, and refused as too long.
    EXPECT_GT(stores, 150);
    EXPECT_GT(refused, 120);
}

// A call of one office that names another office's rider, operator, client
// or request, refused or answered with a refusal inside a transaction left
// open, holds none of the other office's rows or locks: the other office's
// own calls on them answer at once.
TEST_F(OfficeIsolation, ARefusedCallInAnOpenTransactionLocksNothingOfAnotherOffice)
{
    Sql("INSERT INTO biz_clients (biz_id, company_id, name) VALUES (92, 2000, '누리거래처');"
        "INSERT INTO tbCallMoneyRebate (rebate_id, company_id, amount) VALUES (91, 2000, 1000);"
        "UPDATE riders SET share_order_limit = 5, own_order_limit = 5 WHERE rider_id = 21");
    struct Case {
        const char* name;
        const char* call;
        Expect expect;
        const char* value = nullptr;
    };
    const Case cases[] = {
        {"another office's rider deleted", "SELECT ca_RiderDel(21, '관리')", Expect::Value, "-3"},
        {"an own order dispatched to another office's rider",
         "SELECT result FROM ca_state0_6_207(101, 2, 3, 0, 21, '관리', 0, '', 0, 0)", Expect::Value, "-1"},
        {"another office's operator saved",
         "SELECT ca_UserSave(210, 1000, '누리', 'nuri', '', '', '', '', '', '', '', '2020-01-01', '2020-01-01', 0,"
         " 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 110)",
         Expect::Error},
        {"another office's refund request answered", "SELECT count(*) FROM ca_SendMoneyUp(91, 'A1')", Expect::Error},
        {"another office's business client deleted", "SELECT ca_GroupDel(92)", Expect::Error},
    };
    // What the other office's calls need of its own: each row and lock free.
    const char* const probes[] = {
        "SELECT 1 FROM riders WHERE rider_id = 21 FOR UPDATE NOWAIT",
        "SELECT 1 FROM rider_status WHERE rider_id = 21 FOR UPDATE NOWAIT",
        "SELECT 1 FROM operators WHERE user_id = 210 FOR UPDATE NOWAIT",
        "SELECT 1 FROM tbOrder WHERE company_id = 2000 FOR UPDATE NOWAIT",
        "SELECT 1 FROM biz_clients WHERE biz_id = 92 FOR UPDATE NOWAIT",
        "SELECT 1 FROM tbCallMoneyRebate WHERE rebate_id = 91 FOR UPDATE NOWAIT",
        "SELECT pg_try_advisory_xact_lock(hashtext('corvantis.rider'), 21)::integer",
    };
    auto theirs = Office(2000, 210);
    auto admin = Admin();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = Scalar(QString::fromUtf8(kState));
        auto mine = Office(1000, 110);
        ASSERT_TRUE(RunOn(mine->Dbc(), "BEGIN").ok);
        const Answer a = RunOn(mine->Dbc(), QString::fromUtf8(c.call));
        if (c.expect == Expect::Error) {
            EXPECT_FALSE(a.ok) << qPrintable(Describe(a));
        } else {
            EXPECT_TRUE(a.ok && a.row) << qPrintable(Describe(a));
            EXPECT_EQ(a.value.toStdString(), c.value) << qPrintable(Describe(a));
        }
        // The transaction stays open (aborted or not) while the other office works.
        for (const char* probe : probes) {
            const Answer p = RunOn(admin->Dbc(), QString::fromUtf8(probe));
            EXPECT_TRUE(p.ok && p.value == QLatin1String("1")) << probe << ": " << qPrintable(Describe(p));
        }
        ASSERT_TRUE(RunOn(theirs->Dbc(), "BEGIN").ok);
        ASSERT_TRUE(RunOn(theirs->Dbc(), "SET LOCAL lock_timeout = '2s'").ok);
        const Answer deposit = RunOn(theirs->Dbc(), "SELECT ca_RiderInCoin(21, 0, 1000, 2000, '누리', '')");
        EXPECT_TRUE(deposit.ok && deposit.row) << qPrintable(Describe(deposit));
        ASSERT_TRUE(RunOn(theirs->Dbc(), "ROLLBACK").ok);
        RunOn(mine->Dbc(), "ROLLBACK");
        EXPECT_EQ(Scalar(QString::fromUtf8(kState)).toStdString(), before.toStdString());
    }
    Sql("DELETE FROM biz_clients WHERE biz_id = 92; DELETE FROM tbCallMoneyRebate WHERE rebate_id = 91;"
        "UPDATE riders SET share_order_limit = 0, own_order_limit = 0 WHERE rider_id = 21");
}

// A transaction one office leaves open over the other office's shared order
// it took holds that order, the one wait between offices that cannot be
// avoided (the taker writes the order): the owner's own change of it waits,
// until the owner's guard ends the idle transaction past its bound; then the
// change answers, and the first office's taking is gone. The
// administration's own open transaction is left alone.
TEST_F(OfficeIsolation, TheGuardEndsAnOpenTransactionThatHoldsAnotherOfficesOrder)
{
    Sql("INSERT INTO tbOrder (order_id, company_id, customer_id, rider_id, rider_company_id, state, share_kind,"
        " pass_company_id, customer_name, start_name, remark, dt_register)"
        " VALUES (205, 2000, 2, 0, 0, 2, 1, 0, '누리공유', '', '', localtimestamp(0))");
    auto mine = Office(1000, 110);
    ASSERT_TRUE(RunOn(mine->Dbc(), "BEGIN").ok);
    const Answer taken = RunOn(mine->Dbc(), "SELECT result FROM ca_state0_6_207(205, 2, 3, 0, 11, '관리', 0, '', 0, 0)");
    ASSERT_EQ(taken.value, "1") << qPrintable(Describe(taken));
    auto admin = Admin();
    ASSERT_TRUE(RunOn(admin->Dbc(), "BEGIN").ok);
    ASSERT_TRUE(RunOn(admin->Dbc(), "SELECT 1").ok);

    auto theirs = Office(2000, 210);
    const int theirPid = Pid(*theirs);
    QElapsedTimer timer;
    timer.start();
    auto change = std::async(std::launch::async, [&] {
        return RunOn(theirs->Dbc(), "SELECT result FROM ca_state0_6_301(205, 2, 8, 0, 0, '누리', 0, '', 0, 0)");
    });
    ASSERT_TRUE(WaitsForALock(theirPid)) << "the owner's change did not wait for the open transaction";
    Sql("UPDATE server_settings SET value = 1 WHERE name = 'guard_idle_transaction_seconds'");
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    // The guard ends the idle transaction, and only that: not the waiting
    // change, not the administration's transaction. (The scheduler's run of
    // it may have come first.)
    EXPECT_LE(RunGuard(), 1);
    ASSERT_EQ(change.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const Answer answered = change.get();
    EXPECT_EQ(answered.value, "1") << qPrintable(Describe(answered));
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_FALSE(RunOn(mine->Dbc(), "SELECT 1").ok);
    EXPECT_TRUE(RunOn(admin->Dbc(), "SELECT 1").ok);
    EXPECT_TRUE(RunOn(admin->Dbc(), "COMMIT").ok);
    EXPECT_EQ(Scalar("SELECT order_id || ':' || state || ':' || rider_id FROM tbOrder WHERE order_id = 205"),
              "205:8:0");
    // The first office works on with a new connection.
    auto again = Office(1000, 110);
    EXPECT_EQ(RunOn(again->Dbc(), "SELECT count(*) FROM ca_GetSOrderByID3(203)").value, "1");
    Sql("DELETE FROM rider_messages; DELETE FROM tbOrder WHERE order_id = 205;"
        "UPDATE server_settings SET value = 60 WHERE name = 'guard_idle_transaction_seconds'");
}

// Nothing but the server's own scheduler runs the guard here: one office's
// transaction left idle over its shared order dispatched to the other
// office's rider, and the other office's kept busy (a statement every few
// seconds, and a listener of notifications) over its own shared order
// dispatched to the first office's rider, are both ended within two minutes
// at this database's bounds; each office's call on its rider then answers,
// and the changes of the ended transactions are gone.
TEST_F(OfficeIsolation, TheScheduledGuardEndsIdleAndBusyTransactionsWithoutAnyoneCallingIt)
{
    Sql("INSERT INTO tbOrder (order_id, company_id, customer_id, rider_id, rider_company_id, state, share_kind,"
        " pass_company_id, customer_name, start_name, remark, dt_register) VALUES"
        " (206, 1000, 1, 0, 0, 2, 1, 0, '가온공유', '', '', localtimestamp(0)),"
        " (207, 2000, 2, 0, 0, 2, 1, 0, '누리공유', '', '', localtimestamp(0));"
        "UPDATE riders SET share_order_limit = 5, own_order_limit = 5 WHERE rider_id IN (11, 21);"
        "UPDATE server_settings SET value = 10 WHERE name = 'guard_idle_transaction_seconds';"
        "UPDATE server_settings SET value = 30 WHERE name = 'guard_transaction_seconds'");
    QElapsedTimer timer;
    timer.start();
    auto idle = Office(1000, 110);
    auto busy = Office(2000, 210);
    const int idlePid = Pid(*idle), busyPid = Pid(*busy);
    ASSERT_TRUE(RunOn(idle->Dbc(), "BEGIN").ok);
    ASSERT_EQ(RunOn(idle->Dbc(), "SELECT result FROM ca_state0_6_207(206, 2, 3, 0, 21, '관리', 0, '', 0, 0)").value, "1");
    ASSERT_TRUE(RunOn(busy->Dbc(), "LISTEN corvantis_test").ok);
    ASSERT_TRUE(RunOn(busy->Dbc(), "BEGIN").ok);
    ASSERT_EQ(RunOn(busy->Dbc(), "SELECT result FROM ca_state0_6_207(207, 2, 3, 0, 11, '누리', 0, '', 0, 0)").value, "1");
    std::atomic<bool> stop{false};
    auto keepBusy = std::async(std::launch::async, [&] {
        int statements = 0;
        while (!stop && RunOn(busy->Dbc(), "SELECT 1").ok) {
            ++statements;
            for (int i = 0; i < 30 && !stop; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return statements;
    });
    // Both riders are held meanwhile.
    EXPECT_EQ(Scalar("SELECT string_agg(rider_id::text, ',') FROM (SELECT rider_id FROM riders"
                     " WHERE rider_id IN (11, 21) FOR UPDATE SKIP LOCKED) free"), "");
    // No notification is queued by a function call either.
    auto third = Office(1000, 110);
    const Answer notify = RunOn(third->Dbc(), "SELECT pg_notify('corvantis_test', 'x') /* corvantis:expected-error */");
    EXPECT_EQ(notify.state, QLatin1String("42501")) << qPrintable(Describe(notify));
    qint64 idleEnded = -1, busyEnded = -1;
    while (timer.elapsed() < 150000 && (idleEnded < 0 || busyEnded < 0)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const QString alive = Scalar(QStringLiteral("SELECT string_agg(pid::text, ',') FROM pg_stat_activity"
                                                    " WHERE pid IN (%1, %2)").arg(idlePid).arg(busyPid));
        if (idleEnded < 0 && !alive.contains(QString::number(idlePid)))
            idleEnded = timer.elapsed();
        if (busyEnded < 0 && !alive.contains(QString::number(busyPid)))
            busyEnded = timer.elapsed();
    }
    stop = true;
    EXPECT_GE(idleEnded, 10000);
    EXPECT_LT(idleEnded, 120000) << "the idle transaction was not ended within two minutes";
    EXPECT_GE(busyEnded, 30000);
    EXPECT_LT(busyEnded, 120000) << "the busy transaction was not ended within two minutes";
    // It was kept busy until it was ended.
    EXPECT_GE(keepBusy.get(), 5);
    EXPECT_TRUE(RunOn(third->Dbc(), "SELECT 1").ok);

    struct Call {
        int office, user, rider;
        const char* name;
    };
    for (const Call& c : {Call{2000, 210, 21, "누리"}, Call{1000, 110, 11, "관리"}}) {
        auto conn = Office(c.office, c.user);
        ASSERT_TRUE(RunOn(conn->Dbc(), "BEGIN; SET LOCAL lock_timeout = '2s'").ok);
        const Answer deposit = RunOn(conn->Dbc(), QStringLiteral("SELECT ca_RiderInCoin(%1, 0, 1000, %2, '%3', '')")
                                                      .arg(c.rider).arg(c.office).arg(QString::fromUtf8(c.name)));
        EXPECT_TRUE(deposit.ok && deposit.row) << c.rider << ": " << qPrintable(Describe(deposit));
        ASSERT_TRUE(RunOn(conn->Dbc(), "ROLLBACK").ok);
    }
    EXPECT_EQ(Scalar("SELECT string_agg(order_id || ':' || state || ':' || rider_id, ',' ORDER BY order_id)"
                     " FROM tbOrder WHERE order_id IN (206, 207)"),
              "206:2:0,207:2:0");
    Sql("DELETE FROM tbOrder WHERE order_id IN (206, 207);"
        "UPDATE riders SET share_order_limit = 0, own_order_limit = 0 WHERE rider_id IN (11, 21);"
        "UPDATE server_settings SET value = 60 WHERE name = 'guard_idle_transaction_seconds';"
        "UPDATE server_settings SET value = 120 WHERE name = 'guard_transaction_seconds'");
}

// An office's connection writes temporary files (a sort, a function's rows)
// up to the bound the cluster sets on the client's role and every office
// login; a query past it is refused, and the login lifts the bound neither
// for its connection nor for its role.
TEST_F(OfficeIsolation, AnOfficesTemporaryFilesAreBoundedAndItsLoginCannotLiftTheBound)
{
    const QString bound = Scalar(
        "SELECT string_agg(r.rolname || '=' || c, ',' ORDER BY r.rolname) FROM pg_db_role_setting s"
        " JOIN pg_roles r ON r.oid = s.setrole, unnest(s.setconfig) c"
        " WHERE s.setdatabase = 0 AND c LIKE 'temp_file_limit=%' AND r.rolname IN ('corvantis', 'corvantis_1000')");
    EXPECT_EQ(bound, "corvantis=temp_file_limit=256MB,corvantis_1000=temp_file_limit=256MB");
    auto conn = Office(1000, 110);
    EXPECT_EQ(RunOn(conn->Dbc(), "SHOW temp_file_limit").value, "256MB");
    const char* const lifts[] = {
        "SET temp_file_limit = -1 /* corvantis:expected-error */",
        "ALTER ROLE corvantis_1000 SET temp_file_limit = -1 /* corvantis:expected-error */",
        "ALTER ROLE corvantis_1000 RESET temp_file_limit /* corvantis:expected-error */",
        "ALTER ROLE corvantis SET temp_file_limit = -1 /* corvantis:expected-error */",
    };
    for (const char* sql : lifts) {
        const Answer a = RunOn(conn->Dbc(), QString::fromLatin1(sql));
        EXPECT_FALSE(a.ok) << sql;
    }
    RunOn(conn->Dbc(), "ALTER ROLE corvantis_1000 RESET ALL");
    EXPECT_EQ(Scalar("SELECT count(*) FROM pg_db_role_setting s, unnest(s.setconfig) c"
                     " WHERE s.setrole = 'corvantis_1000'::regrole AND c = 'temp_file_limit=256MB'"),
              "1");
    EXPECT_EQ(RunOn(conn->Dbc(), "SHOW temp_file_limit").value, "256MB");
    // A query that would write gigabytes stops at the bound.
    QElapsedTimer timer;
    timer.start();
    const Answer spill = RunOn(conn->Dbc(), "SELECT count(*) FROM generate_series(1::bigint, 10000000000)"
                                           " /* corvantis:expected-error */");
    EXPECT_EQ(spill.state, QLatin1String("53400")) << qPrintable(Describe(spill));
    EXPECT_TRUE(spill.message.contains(QLatin1String("temp_file_limit"))) << qPrintable(spill.message);
    EXPECT_LT(timer.elapsed(), 60000);
    // The connection works on.
    EXPECT_EQ(RunOn(conn->Dbc(), "SELECT count(*) FROM ca_GetSOrderByID3(101)").value, "1");
}

// A statement an office runs longer than the bound, whatever time-outs its
// connection set, is ended by the guard; the administration's is not, and
// the other office's calls answer meanwhile.
TEST_F(OfficeIsolation, TheGuardEndsAStatementRunningPastItsBound)
{
    Sql("UPDATE server_settings SET value = 1 WHERE name = 'guard_statement_seconds'");
    auto mine = Office(1000, 110);
    ASSERT_TRUE(RunOn(mine->Dbc(), "SET statement_timeout = 0").ok);
    auto admin = Admin();
    QElapsedTimer timer;
    timer.start();
    auto hog = std::async(std::launch::async, [&] { return RunOn(mine->Dbc(), "SELECT pg_sleep(60)"); });
    auto adminWork = std::async(std::launch::async, [&] { return RunOn(admin->Dbc(), "SELECT pg_sleep(3)::text"); });
    auto theirs = Office(2000, 210);
    EXPECT_EQ(RunOn(theirs->Dbc(), "SELECT count(*) FROM ca_GetSOrderByID3(201)").value, "1");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_LE(RunGuard(), 1);  // the scheduler's run may have come first
    ASSERT_EQ(hog.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const Answer ended = hog.get();
    EXPECT_FALSE(ended.ok) << qPrintable(Describe(ended));
    EXPECT_LT(timer.elapsed(), 10000);
    const Answer adminDone = adminWork.get();
    EXPECT_TRUE(adminDone.ok) << qPrintable(Describe(adminDone));
    EXPECT_EQ(RunOn(theirs->Dbc(), "SELECT count(*) FROM ca_GetSOrderByID3(201)").value, "1");
    Sql("UPDATE server_settings SET value = 300 WHERE name = 'guard_statement_seconds'");
}

// An office's login holds at most the connections its limit allows, set
// when the administration makes the login; more are refused at the door,
// the office cannot raise the limit, and another office connects and works.
TEST_F(OfficeIsolation, AnOfficesLoginTakesNoMoreThanItsConnections)
{
    QFile f(QStringLiteral(CORVANTIS_SOURCE_DIR "/.local/fixture.pass"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString password = QString::fromLatin1(f.readAll()).trimmed();
    // A login of its own: the fixture's offices' logins are shared by the
    // tests running beside this one.
    Sql("UPDATE server_settings SET value = 3 WHERE name = 'office_connection_limit'");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT corv_office_login(3900, '%1', true)").arg(password)), "corvantis_3900");
    Sql("UPDATE server_settings SET value = 100 WHERE name = 'office_connection_limit'");
    EXPECT_EQ(Scalar("SELECT rolconnlimit FROM pg_roles WHERE rolname = 'corvantis_3900'"), "3");
    const CDbConfig cfg = TestDatabase::OfficeConfig(DbName(), 3900);
    std::vector<std::unique_ptr<CPrivateConnection>> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(std::make_unique<CPrivateConnection>());
        ASSERT_TRUE(held.back()->Open(cfg)) << "connection " << i + 1;
    }
    CPrivateConnection refused;
    EXPECT_FALSE(refused.Open(cfg));
    EXPECT_FALSE(RunOn(held[0]->Dbc(), "ALTER ROLE corvantis_3900 CONNECTION LIMIT -1").ok);
    EXPECT_EQ(Scalar("SELECT rolconnlimit FROM pg_roles WHERE rolname = 'corvantis_3900'"), "3");
    auto other = Office(2000);
    EXPECT_EQ(RunOn(other->Dbc(), Login("nuri", "pass2100")).value, "2000");
    // A slot given back is taken again.
    held.pop_back();
    for (int i = 0; i < 50 && Scalar("SELECT count(*) FROM pg_stat_activity WHERE usename = 'corvantis_3900'") != "2"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    CPrivateConnection next;
    EXPECT_TRUE(next.Open(cfg));
}

} // namespace
