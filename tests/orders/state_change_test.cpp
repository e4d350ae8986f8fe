// The state changes of orders against the real database: the server
// functions on their tables, two connections racing on one order, and the
// board's commands driving them.
#include "core/CDbCall.h"
#include "core/CDbStmt.h"
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "orders/board/CRecordHome.h"
#include "orders/board/CViewHome.h"
#include "platform/CCommandTable.h"
#include "platform/CMessageBar.h"
#include "platform/CProfile.h"
#include "platform/CRibbonHost.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <thread>

#include <sql.h>
#include <sqlext.h>

namespace {

// Chosen so that it can't collide with a result the procedures hand back in these tests, such as
// 1, 0, -1, -2, -100 or -10000. A missing row thus stays apart from a real 0.
constexpr int kNoRow = INT_MIN;
// The two texts differ only in the blank inside "변경 되었습니다". The boxes are compared character for
// character: the forward move is expected to show this one, the move back to waiting the one
// below.
const QString kStale = QStringLiteral("수정 작업 이전에 상태가 변경 되었습니다. 오더를 확인해 주세요");
const QString kStaleNoBlank = QStringLiteral("수정 작업 이전에 상태가 변경되었습니다. 오더를 확인해 주세요");

// Orders of company 1000 (head office 1000) made for each test; the client
// is logged in to company 1000.
class StateTest : public SeededDbTest {
protected:
    // The check after the base call is needed because a failed ASSERT there only leaves the base
    // function. The tables are emptied because several tests count their rows without a WHERE, so
    // a row left over from an earlier test would break those totals.
    void SetUp() override
    {
        SeededDbTest::SetUp();
        if (HasFatalFailure())
            return;
        Sql("DELETE FROM tbOrderLog; DELETE FROM tbOrderPenalty; DELETE FROM tbOrderConsign; DELETE FROM tbOrder;"
            "DELETE FROM tbSendLog");
        App().m_nCompanyCode = 1000;
        // The reservation procedure takes the operator's id as an argument and refuses a foreign
        // one, so the id of this login is kept for the calls that pass m_nUserID.
        App().m_nUserID = LogInToCompany(1000);
        App().m_strUserName = QStringLiteral("상황실");
    }
    // A new order; rider > 0 takes that rider's company.
    static int NewOrder(int state, int rider = 0, int company = 1000, int shareKind = 0, int passCompany = 0)
    {
        // Inserts directly, past the state procedures, so a test can start from any state. With
        // rider 0 the subselect finds nothing, COALESCE makes the rider's company 0 and dt_baecha
        // stays NULL; NewOrder(3, r) gives state 3, the rider's own company and a dispatch time of
        // now. No state is checked against the rider: that is up to the caller.
        return Scalar(QStringLiteral(
                          "INSERT INTO tbOrder (company_id, state, rider_id, rider_company_id, share_kind, "
                          "pass_company_id, start_place, dest_place, total_fare, customer_name, dt_receive, dt_baecha) "
                          "VALUES (%1, %2, %3, COALESCE((SELECT company_id FROM riders WHERE rider_id = %3), 0), %4, "
                          "%5, '역삼동', '서교동', 12000, '고객', localtimestamp(0), "
                          "CASE WHEN %3 > 0 THEN localtimestamp(0) END) RETURNING order_id")
                          .arg(company).arg(state).arg(rider).arg(shareKind).arg(passCompany))
            .toInt();
    }
    static QString Row(int order)
    {
        // Reads the database, not the board. The three numbers are joined so that one comparison
        // covers them: an order in state 3 with rider 17 and share kind 0 reads "3/17/0".
        return Scalar(QStringLiteral("SELECT state || '/' || rider_id || '/' || share_kind FROM tbOrder "
                                     "WHERE order_id = %1").arg(order));
    }
    static int Count(const QString& sql) { return Scalar(sql).toInt(); }
    static int LogRows(int order)
    {
        return Count(QStringLiteral("SELECT count(*) FROM tbOrderLog WHERE order_id = %1").arg(order));
    }
    static int SendRows(int order)
    {
        // Rows of this type carry the order number in value2. Tests that must prove that nothing
        // was sent take the count after creating the order and compare it again after the call.
        return Count(QStringLiteral("SELECT count(*) FROM tbSendLog WHERE value2 = %1 AND log_type = 16").arg(order));
    }
    static QString Changed(int order)
    {
        // Taken as text so that two readings can be compared for equality. An unchanged value
        // shows that a refused call did not touch the row, even where state and rider would look
        // the same.
        return Scalar(QStringLiteral("SELECT changed_at::text FROM tbOrder WHERE order_id = %1").arg(order));
    }
    // Column 1 of a row procedure, kNoRow without a row (or when it failed).
    static int Call(const CDbCall& call)
    {
        // The variable is bound before the call runs, and Fetch fills it. The outcome of Fetch is
        // kept before the statement is closed. A failed call and an empty result both give kNoRow,
        // so a test that must tell them apart looks at the boxes in sink as well.
        int result = 0;
        CDbStmt st(App());
        st.BindInt(&result);
        const short rc = App().Exec(st, call);
        if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO)
            return kNoRow;
        const bool row = st.Fetch();
        st.Close();
        return row ? result : kNoRow;
    }
    static int State(int order, int seen, int state, int seenRider, int rider, bool penalty = false)
    {
        return Call(CDbCall(penalty ? "ca_state0_6_301_Penalty (%d,%d,%d,%d,%d,'%s',%d,'%s',%d,%d)"
                                    : "ca_state0_6_301 (%d,%d,%d,%d,%d,'%s',%d,'%s',%d,%d)",
                            order, seen, state, seenRider, rider, QStringLiteral("상황실"), 0, QString(), 0, 0));
    }
    static int Rider(int company, int no)
    {
        return Count(QStringLiteral("SELECT rider_id FROM riders WHERE company_id = %1 AND rider_no = %2")
                         .arg(company).arg(no));
    }

    // A member, so it exists before SetUp runs and outlasts TearDown. Besides recording boxes it
    // hands out the scripted replies in answers; once these are used up, a question counts as
    // confirmed, which several board tests rely on.
    RecordingMessageSink sink;
};

// ---- the procedures ------------------------------------------------------------

TEST_F(StateTest, EachStateChangeFromTheStatesItAllows)
{
    const int r = Rider(1000, 1);
    ASSERT_GT(r, 0);
    // from and rider build the order and are also passed as the seen values, so no case can fail
    // for being stale. What is left to decide is whether the step from one state to the other,
    // with that rider, is allowed.
    struct Case {
        const char* name;
        int from, rider, to, newRider;
        bool penalty;
        bool done;
        QString after; // state/rider/share kind
    };
    const Case cases[] = {
        {"received back to waiting", 2, 0, 0, 0, false, true, "0/0/0"},
        {"dispatched back to waiting frees the rider", 3, r, 0, 0, false, true, "0/0/0"},
        {"in progress back to received, rider answerable", 4, r, 2, 0, true, true, "2/0/0"},
        {"completed to inquiry", 6, r, 8, 0, false, true, "8/0/0"},
        {"cancelled back to waiting", 7, 0, 0, 0, false, true, "0/0/0"},
        {"dispatched to progress", 3, r, 4, r, false, true, QStringLiteral("4/%1/0").arg(r)},
        {"progress to pickup", 4, r, 5, r, false, true, QStringLiteral("5/%1/0").arg(r)},
        {"dispatched to completion", 3, r, 6, r, false, true, QStringLiteral("6/%1/0").arg(r)},
        {"completion back to progress", 6, r, 4, r, false, true, QStringLiteral("4/%1/0").arg(r)},
        // Refused: nothing changes and no row comes back.
        {"waiting to waiting", 0, 0, 0, 0, false, false, "0/0/0"},
        {"received to progress without rider", 2, 0, 4, 0, false, false, "2/0/0"},
        {"cancelled order with rider to pickup", 7, r, 5, r, false, false, QStringLiteral("7/%1/0").arg(r)},
        {"forward with another rider", 3, r, 4, r + 1, false, false, QStringLiteral("3/%1/0").arg(r)},
        {"back move keeping the rider", 3, r, 2, r, false, false, QStringLiteral("3/%1/0").arg(r)},
        {"reservation is not this procedure's", 2, 0, 1, 0, false, false, "2/0/0"},
        {"cancellation is not this procedure's", 2, 0, 7, 0, false, false, "2/0/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int order = NewOrder(c.from, c.rider);
        // Both baselines are read after the insert, so whatever creating the order writes is not
        // counted as an effect of the call.
        const QString before = Changed(order);
        const int sendBefore = SendRows(order);
        const int result = State(order, c.from, c.to, c.rider, c.newRider, c.penalty);
        EXPECT_EQ(Row(order), c.after);
        if (c.done) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(LogRows(order), 1);
            EXPECT_GT(SendRows(order), sendBefore);
        } else {
            EXPECT_EQ(result, kNoRow);
            EXPECT_EQ(LogRows(order), 0);
            EXPECT_EQ(SendRows(order), sendBefore);
            EXPECT_EQ(Changed(order), before);
        }
    }
    // The refusals above are silent: they return an empty result and raise no error, or the
    // executor would have shown a box.
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
    // Only the penalty form holds the rider answerable; the times follow the state.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbOrderPenalty WHERE rider_id = %1 AND from_state = 4 "
                                   "AND to_state = 2").arg(r)), 1);
    // Exactly one case uses the penalty form, 4 to 2, so one row in the whole table proves that
    // the plain form writes none, not even when it frees a rider as in 3 to 0.
    EXPECT_EQ(Count("SELECT count(*) FROM tbOrderPenalty"), 1);
    EXPECT_EQ(Count("SELECT count(*) FROM tbOrder WHERE state = 0 AND dt_baecha IS NOT NULL"), 0);
    // The row in state 6 at this point is the one that jumped from 3 to 6. The skipped steps must
    // therefore have their times filled in together with the completion time.
    EXPECT_EQ(Count("SELECT count(*) FROM tbOrder WHERE state = 6 AND (dt_complete IS NULL OR dt_pickup IS NULL "
                    "OR dt_run IS NULL)"), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM tbOrder WHERE state = 4 AND (dt_complete IS NOT NULL OR dt_pickup IS NOT NULL)"),
              0);
    EXPECT_EQ(Count("SELECT count(*) FROM tbOrderLog WHERE operator_id = 0"), 0);
}

TEST_F(StateTest, ReservationCancellationAndCopyFromEveryState)
{
    const int r = Rider(1000, 5);
    QStringList reserved, cancelled, copies;
    for (int state = 0; state <= 9; ++state) {
        // States 3 to 6 get a rider, the others none. Each round uses two orders, because
        // reserving or cancelling the first would change the state that the other call is meant to
        // start from.
        const int rider = state >= 3 && state <= 6 ? r : 0;
        const int a = NewOrder(state, rider), b = NewOrder(state, rider);
        reserved << QString::number(App().ExecReturn(CDbCall("dbo.ea_StateTo1 ( %d, %d,%d, %d, '%s',%d,%d)", 1000, a,
                                                             state, 1, QStringLiteral("2030-01-02 10:30"),
                                                             App().m_nUserID, 0)));
        cancelled << QString::number(Call(CDbCall("ca_StateTo7_100 (%d,%d,%d,%d,%d,'%s', '%s',%d)", b, state, 7, rider,
                                                  0, QStringLiteral("사유1"), QStringLiteral("상황실"), 0)));
        // Order b was inserted last, so a real copy must have a higher number. The error values
        // are all negative and come out as "-".
        copies << (Call(CDbCall("ca_OrderDup_101 (%d,'%s',%d)", a, QStringLiteral("상황실"), 2)) > b ? "new" : "-");
    }
    // The ten results are joined in the order of the states, so a failure shows at once which
    // starting state gave another answer.
    EXPECT_EQ(reserved.join(','), "1,1,1,1,1,1,1,1,1,1");
    // A cancelled order is not cancelled again (no row).
    EXPECT_EQ(cancelled.join(','), QStringLiteral("1,1,1,1,1,1,1,%1,1,1").arg(kNoRow));
    EXPECT_EQ(copies.join(','), "new,new,new,new,new,new,new,new,new,new");
    // The totals follow from the ten rounds: every first order ends reserved, every second one
    // cancelled, and each copy is received. The log adds up to 10 reservations, 9 cancellations
    // and 10 copies, which is 29; the order that started in state 7 was not cancelled again.
    EXPECT_EQ(Count("SELECT count(*) FROM tbOrder WHERE state = 1 AND dt_reserve = '2030-01-02 10:30'"), 10);
    EXPECT_EQ(Count("SELECT count(*) FROM tbOrder WHERE state = 7"), 10);
    EXPECT_EQ(Count("SELECT count(*) FROM tbOrder WHERE state = 2 AND receiver = '상황실'"), 10);
    // One log row per change; the cancelled order that stayed so has none.
    EXPECT_EQ(Count("SELECT count(*) FROM tbOrderLog"), 29);
    EXPECT_TRUE(sink.boxes.isEmpty());
}

TEST_F(StateTest, AChangeSeenOnAnOrderThatMovedIsStaleAndChangesNothing)
{
    const int r = Rider(1000, 1);
    const int order = NewOrder(3, r);
    const QString before = Changed(order);
    const int sendBefore = SendRows(order);
    // The order really is in state 3 with rider r. Each call below is wrong in one seen value, and
    // the answer is a row holding -10000, not a missing row, so the client can tell "someone was
    // faster" from "not allowed".
    EXPECT_EQ(State(order, 2, 0, r, 0), -10000);       // another state seen
    EXPECT_EQ(State(order, 3, 4, r + 1, r + 1), -10000); // another rider seen
    EXPECT_EQ(Call(CDbCall("ca_StateTo7_100 (%d,%d,%d,%d,%d,'%s', '%s',%d)", order, 2, 7, r, 0, QStringLiteral("사유1"),
                           QStringLiteral("상황실"), 0)),
              -10000);
    // This is the form without the last argument. The seen state 3 is right here and only the seen
    // rider 0 is wrong, so the cancellation compares the rider too.
    EXPECT_EQ(Call(CDbCall("ca_StateTo7_100 (%d,%d,%d,%d,%d,'%s', '%s')", order, 3, 7, 0, 9, QStringLiteral("x"),
                           QStringLiteral("상황실"))),
              -10000);
    EXPECT_EQ(App().ExecReturn(CDbCall("dbo.ea_StateTo1 ( %d, %d,%d, %d, '%s',%d,%d)", 1000, order, 2, 1,
                                       QStringLiteral("2030-01-02 10:30"), App().m_nUserID, 0)),
              -10000);
    // State, change time, log and send log are all checked, since a stale call that restored the
    // state but left a trace would still be reported to other clients.
    EXPECT_EQ(Row(order), QStringLiteral("3/%1/0").arg(r));
    EXPECT_EQ(Changed(order), before);
    EXPECT_EQ(LogRows(order), 0);
    EXPECT_EQ(SendRows(order), sendBefore);
}

TEST_F(StateTest, TwoConnectionsRacingOnOneOrderGiveOneWinner)
{
    const int order = NewOrder(2);
    // Two client connections of the session, as two operators' clients.
    struct Conn {
        // Raw ODBC handles are used instead of the application's connection, because each thread
        // needs a connection of its own that can block without holding up the others.
        SQLHENV env = SQL_NULL_HENV;
        SQLHDBC dbc = SQL_NULL_HDBC;
        ~Conn()
        {
            // ODBC asks for this order: disconnect, free the connection, then the environment it
            // was allocated from. The null checks cover an Open that stopped halfway.
            if (dbc) {
                SQLDisconnect(dbc);
                SQLFreeHandle(SQL_HANDLE_DBC, dbc);
            }
            if (env)
                SQLFreeHandle(SQL_HANDLE_ENV, env);
        }
        bool Open(const CDbConfig& cfg)
        {
            SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
            // The version has to be set before a connection handle can be allocated from the
            // environment.
            SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
            SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
            // Kept in a variable because utf16() points into the string, which must live until the
            // connect call returns.
            const QString cs = cfg.ConnectionString();
            return SQL_SUCCEEDED(SQLDriverConnectW(dbc, nullptr, (SQLWCHAR*)cs.utf16(), SQL_NTS, nullptr, 0, nullptr,
                                                   SQL_DRIVER_NOPROMPT));
        }
        // Column 1 of the first row, kNoRow without one.
        int Query(const QString& sql)
        {
            SQLHSTMT st = SQL_NULL_HSTMT;
            SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
            int out = kNoRow;
            if (SQL_SUCCEEDED(SQLExecDirectW(st, (SQLWCHAR*)sql.utf16(), SQL_NTS)) && SQL_SUCCEEDED(SQLFetch(st))) {
                // A NULL column leaves v untouched, so it reads as 0, while a failed statement or
                // an empty result keeps kNoRow. Freeing the statement afterwards closes the cursor
                // but doesn't end an open transaction, which the row lock below depends on.
                SQLINTEGER v = 0;
                SQLLEN ind = 0;
                SQLGetData(st, 1, SQL_C_SLONG, &v, 0, &ind);
                out = v;
            }
            SQLFreeHandle(SQL_HANDLE_STMT, st);
            return out;
        }
    };
    CDbConfig client = App().m_dbConfig; // the login of the operator's head office
    client.sessionToken = App().m_dbConfig.sessionToken;
    Conn a, b, admin;
    ASSERT_TRUE(a.Open(client) && b.Open(client) && admin.Open(TestDatabase::Config(DbName())));
    // Both connections join the session the application already has, so the server sees the same
    // logged-in operator behind each of them.
    ASSERT_EQ(client.ResumeSession(a.dbc), CDbConfig::SESSION_BOUND);
    ASSERT_EQ(client.ResumeSession(b.dbc), CDbConfig::SESSION_BOUND);
    // The process ids are fetched now, because once the threads run their connections are busy and
    // can't be asked. They are what identifies the two waiting backends in pg_locks.
    const int pidA = a.Query(QStringLiteral("SELECT pg_backend_pid()"));
    const int pidB = b.Query(QStringLiteral("SELECT pg_backend_pid()"));

    // The administration connection holds the order's row lock, so that both
    // changes have read the order as received before either may write.
    SQLSetConnectAttr(admin.dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    admin.Query(QStringLiteral("SELECT order_id FROM tbOrder WHERE order_id = %1 FOR UPDATE").arg(order));
    // Written by the threads and read by the test after both joins.
    std::atomic<int> resultA{0}, resultB{0};
    // Both changes claim to have seen state 2 without a rider, which is true when they start. They
    // differ only in the target, so the final state tells which one won.
    auto change = [order](Conn& c, int to) {
        return c.Query(QStringLiteral("SELECT result FROM ca_state0_6_301(%1, 2, %2, 0, 0, 'x', 0, '', 0, 0)")
                           .arg(order).arg(to));
    };
    std::thread ta([&] { resultA = change(a, 0); });
    std::thread tb([&] { resultB = change(b, 8); });
    int waiting = 0;
    // Waits up to 200 times 25 ms, about five seconds, until both backends are stuck on a lock.
    // DISTINCT is needed because one backend can have more than one ungranted entry.
    for (int i = 0; i < 200 && waiting < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        waiting = Count(QStringLiteral("SELECT count(DISTINCT pid) FROM pg_locks WHERE NOT granted AND pid IN (%1, %2)")
                            .arg(pidA).arg(pidB));
    }
    // An EXPECT and not an ASSERT: returning here would destroy two threads that can still be
    // joined, which ends the whole process, and the lock would never be released by the commit
    // below.
    EXPECT_EQ(waiting, 2);
    // The commit lets the first waiter through. The second gets the row only after the first has
    // finished and then finds a state other than 2.
    SQLEndTran(SQL_HANDLE_DBC, admin.dbc, SQL_COMMIT);
    ta.join();
    tb.join();

    // Which thread wins is left to the server, so the results are sorted before comparing: one
    // success and one stale answer in either order. The row must then match the winner's target,
    // and one log row shows that the loser wrote nothing.
    std::vector<int> results{resultA.load(), resultB.load()};
    std::sort(results.begin(), results.end());
    EXPECT_EQ(results, (std::vector<int>{-10000, 1}));
    const QString winner = resultA == 1 ? QStringLiteral("0/0/0") : QStringLiteral("8/0/0");
    EXPECT_EQ(Row(order), winner);
    EXPECT_EQ(LogRows(order), 1);
}

TEST_F(StateTest, ReservationChecksOperatorTimeAndState)
{
    const int order = NewOrder(2);
    // The seen state is fixed at 2. That stays right through all the refusals because each must
    // leave the order received; only the last call moves it.
    auto reserve = [&](int company, int staff, const QString& when, int wait) {
        return App().ExecReturn(CDbCall("dbo.ea_StateTo1 ( %d, %d,%d, %d, '%s',%d,%d)", company, order, 2, 1, when,
                                        staff, wait));
    };
    // The first text is no time at all, the second has the right shape but month 13 and day 45.
    // Both give a plain 0.
    EXPECT_EQ(reserve(1000, App().m_nUserID, QStringLiteral("내일 열시"), 1), 0);
    EXPECT_EQ(reserve(1000, App().m_nUserID, QStringLiteral("2030-13-45 10:30"), 1), 0);
    // Another operator's id, or another head office's company: refused by the server.
    EXPECT_EQ(reserve(1000, App().m_nUserID + 1, QStringLiteral("2030-01-02 10:30"), 1), 0);
    // The return value is 0 here as well, so LastCallFailed is what separates an error raised by
    // the server from a time that was turned down.
    EXPECT_TRUE(App().LastCallFailed());
    EXPECT_EQ(reserve(2000, App().m_nUserID, QStringLiteral("2030-01-02 10:30"), 1), 0);
    EXPECT_TRUE(App().LastCallFailed());
    EXPECT_EQ(Row(order), "2/0/0");
    sink.clear();
    EXPECT_EQ(reserve(1000, App().m_nUserID, QStringLiteral("2030-01-02 10:30"), 1), 1);
    // The time was sent without seconds and is stored with :00. The trailing 1 is the wait flag
    // passed as the last argument.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT state || ' ' || dt_reserve || ' ' || reserve_to_wait FROM tbOrder "
                                    "WHERE order_id = %1").arg(order)),
              QStringLiteral("1 2030-01-02 10:30:00 1"));
    EXPECT_EQ(LogRows(order), 1);
    EXPECT_GT(SendRows(order), 0);
}

TEST_F(StateTest, CancellationAndHandOverWithdrawal)
{
    const int r = Rider(1000, 2);
    // A cancelled order keeps its rider, unlike one moved back to waiting or received, so the row
    // reads 7 with rider r. The log description names both states and puts the reason in brackets.
    const int plain = NewOrder(3, r);
    EXPECT_EQ(Call(CDbCall("ca_StateTo7_100 (%d,%d,%d,%d,%d,'%s', '%s',%d)", plain, 3, 7, r, 2, QStringLiteral("사유3"),
                           QStringLiteral("상황실"), 0)),
              1);
    EXPECT_EQ(Row(plain), QStringLiteral("7/%1/0").arg(r));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT description FROM tbOrderLog WHERE order_id = %1").arg(plain)),
              QStringLiteral("배차 → 취소 (사유3)"));
    // Cancelling it again does nothing; an index out of range neither.
    EXPECT_EQ(Call(CDbCall("ca_StateTo7_100 (%d,%d,%d,%d,%d,'%s', '%s')", plain, 7, 7, r, 9, QStringLiteral("x"),
                           QStringLiteral("상황실"))),
              kNoRow);
    // A fresh order with correct seen values, so that index 10 is the only thing left to refuse.
    // The same order is then cancelled with index 9.
    const int other = NewOrder(2);
    EXPECT_EQ(Call(CDbCall("ca_StateTo7_100 (%d,%d,%d,%d,%d,'%s', '%s')", other, 2, 7, 0, 10, QStringLiteral("x"),
                           QStringLiteral("상황실"))),
              kNoRow);
    // The reason contains apostrophes although it is passed inside '%s'. It must reach the log
    // unchanged and not end the SQL literal early.
    EXPECT_EQ(Call(CDbCall("ca_StateTo7_100 (%d,%d,%d,%d,%d,'%s', '%s')", other, 2, 7, 0, 9,
                           QStringLiteral("고객 변심 '취소'"), QStringLiteral("상황실"))),
              1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT description FROM tbOrderLog WHERE order_id = %1").arg(other)),
              QStringLiteral("접수 → 취소 (고객 변심 '취소')"));

    // The answers are told apart by number: 1 withdrawn, 0 already picked up, -1 not handed over,
    // -2 no such order.
    auto push = [](int order) { return App().ExecReturn(CDbCall("ca_OrderPushCancel(%d)", order)); };
    // The two orders have different share kinds, 3 and 4, both passed to company 2000. What
    // decides between them is the pickup time set on the second one.
    const int passed = NewOrder(2, 0, 1000, 3, 2000);
    const int pickedUp = NewOrder(2, 0, 1000, 4, 2000);
    Sql(QStringLiteral("UPDATE tbOrder SET dt_pickup = localtimestamp(0) WHERE order_id = %1").arg(pickedUp));
    EXPECT_EQ(push(plain), -1);     // never handed over
    EXPECT_EQ(push(pickedUp), 0);   // picked up: stays handed over
    // Confirms that this 0 is the procedure's own answer and not a call that failed.
    EXPECT_FALSE(App().LastCallFailed());
    EXPECT_EQ(Row(pickedUp), "2/0/4");
    EXPECT_EQ(push(passed), 1);
    // A withdrawal clears both the share kind and the receiving company. That is why repeating it
    // gives -1: nothing marks the order as handed over any more.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT share_kind || '/' || pass_company_id FROM tbOrder WHERE order_id = %1")
                         .arg(passed)),
              "0/0");
    EXPECT_EQ(LogRows(passed), 1);
    EXPECT_EQ(push(passed), -1);    // already withdrawn
    EXPECT_EQ(push(999999), -2);
}

TEST_F(StateTest, ACopyIsANewOrderWithItsOwnLogRows)
{
    const int r = Rider(1000, 1);
    const int order = NewOrder(5, r, 1000, 1);
    // These values give the copy something to keep (remark, invoice number) and something to drop
    // (the partner share of 7).
    Sql(QStringLiteral("UPDATE tbOrder SET partner_share = 7, remark = '조심히' WHERE order_id = %1;"
                       "INSERT INTO tbOrderConsign (order_id, invoice_no) VALUES (%1, 'A-1')").arg(order));
    // Moves the order to completion through the procedure, so the original has a completion time
    // when it is copied. The "-" expected for the copy then proves that the time was left out.
    State(order, 5, 6, r, r);
    const int logBefore = LogRows(order);
    for (int state : {2, 0}) {
        SCOPED_TRACE(state);
        const int copy = Call(CDbCall("ca_OrderDup_101 (%d,'%s',%d)", order, QStringLiteral("복사원"), state));
        ASSERT_GT(copy, 0);
        EXPECT_NE(copy, order);
        EXPECT_EQ(Row(copy), QStringLiteral("%1/0/0").arg(state));
        // Read from left to right: both places, the fare, the remark, the name of the person
        // copying, partner share 0, and a "-" each for the missing dispatch and completion times.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT start_place || dest_place || total_fare || remark || receiver || "
                                        "partner_share || COALESCE(dt_baecha::text, '-') || "
                                        "COALESCE(dt_complete::text, '-') FROM tbOrder WHERE order_id = %1").arg(copy)),
                  QStringLiteral("역삼동서교동12000조심히복사원0--"));
        EXPECT_EQ(Scalar(QStringLiteral("SELECT invoice_no FROM tbOrderConsign WHERE order_id = %1").arg(copy)), "A-1");
        EXPECT_EQ(LogRows(copy), 1);
        EXPECT_GT(SendRows(copy), 0);
    }
    // The log row belongs to the copy alone; the original keeps its rows, state, rider and share
    // kind.
    EXPECT_EQ(LogRows(order), logBefore);
    EXPECT_EQ(Row(order), QStringLiteral("6/%1/1").arg(r));
    // A copy can be received or waiting. Target 5 and an unknown order number both give -100,
    // returned as a row and not as an error.
    EXPECT_EQ(Call(CDbCall("ca_OrderDup_101 (%d,'%s',%d)", order, QStringLiteral("x"), 5)), -100);
    EXPECT_EQ(Call(CDbCall("ca_OrderDup_101 (%d,'%s',%d)", 999999, QStringLiteral("x"), 2)), -100);
}

TEST_F(StateTest, OrdersOfAnotherHeadOfficeOnlyAsFarAsTheyInvolveUs)
{
    // Three orders of company 2000 with different ties to us: none, our rider on it, and handed
    // over to us. How much the server allows depends on that tie.
    const int ourRider = Rider(1000, 1);
    const int foreign = NewOrder(2, 0, 2000);
    const int foreignWithOurRider = NewOrder(3, ourRider, 2000);
    const int passedToUs = NewOrder(2, 0, 2000, 3, 1000);
    sink.clear();
    // Not ours at all: refused, untouched.
    EXPECT_EQ(State(foreign, 2, 0, 0, 0), kNoRow);
    EXPECT_EQ(Call(CDbCall("ca_StateTo7_100 (%d,%d,%d,%d,%d,'%s', '%s')", foreign, 2, 7, 0, 9, QStringLiteral("x"),
                           QStringLiteral("x"))),
              kNoRow);
    EXPECT_EQ(Call(CDbCall("ca_OrderDup_101 (%d,'%s',%d)", foreign, QStringLiteral("x"), 2)), kNoRow);
    EXPECT_EQ(Row(foreign), "2/0/0");
    // Still the three orders inserted above, so the refused copy didn't create a fourth.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbOrder WHERE company_id = 2000")), 3);
    EXPECT_FALSE(sink.boxes.isEmpty()); // the executor reported the refusals
    // Our rider's order: forward only.
    EXPECT_EQ(State(foreignWithOurRider, 3, 0, ourRider, 0), kNoRow);
    // The same order and seen values as the refused call before it, now aiming forward with the
    // rider kept. The refusal was therefore about the direction.
    EXPECT_EQ(State(foreignWithOurRider, 3, 4, ourRider, ourRider), 1);
    // Handed over to us: we work it, but the owner alone cancels it.
    EXPECT_EQ(State(passedToUs, 2, 0, 0, 0), 1);
    // The seen state is 0 because the call before moved the order there. A wrong seen state would
    // give -10000, so kNoRow shows that it is the right to cancel that is lacking.
    EXPECT_EQ(Call(CDbCall("ca_StateTo7_100 (%d,%d,%d,%d,%d,'%s', '%s')", passedToUs, 0, 7, 0, 9, QStringLiteral("x"),
                           QStringLiteral("x"))),
              kNoRow);
    EXPECT_EQ(Row(passedToUs), "0/0/3");
}

// ---- the board -------------------------------------------------------------------

class ScriptedDialogs : public CViewHome::IStateDialogs {
public:
    QList<int> whoAnswers;          // answers of AskWhoAnswers, 0 when empty
    QStringList whoTexts;
    QList<bool> whoRewait;
    QList<int> dispatchTargets;
    QList<QVector<int>> dispatchOrders;
    // False by default, as if the dispatch dialog had been dismissed. The call is still recorded,
    // so a test can check what would have been dispatched without any rider being assigned.
    bool dispatchOk = false;
    bool reasonOffered = true;
    QList<std::optional<QString>> reasons;   // nullopt: dismissed
    QList<std::optional<QDateTime>> reservations;

    int AskWhoAnswers(const QString& text, bool rewait) override
    {
        // The question is recorded before the answer is picked, so a dismissed dialog leaves a
        // trace too. Answers are used up one by one; when none is left, the 0 means dismissed.
        whoTexts << text;
        whoRewait << rewait;
        return whoAnswers.isEmpty() ? 0 : whoAnswers.takeFirst();
    }
    bool Dispatch(const QVector<const CObjOrder*>& orders, const CObjOrder*, int targetState) override
    {
        // Takes the order numbers out of the pointers, so the test can compare them later without
        // relying on the order objects.
        QVector<int> ids;
        for (const CObjOrder* o : orders)
            ids << o->m_nOrderID;
        dispatchOrders << ids;
        dispatchTargets << targetState;
        return dispatchOk;
    }
    bool CanAskReservation() const override { return true; }
    bool AskReservation(int, QDateTime& when, bool& wait) override
    {
        // The empty check must come first, as front() needs an element. A dismissal is not taken
        // off the list: it keeps answering until the test assigns a new one, whereas a real time
        // is used once.
        if (reservations.isEmpty() || !reservations.front())
            return false;
        when = *reservations.takeFirst();
        wait = true;
        return true;
    }
    bool CanAskCancelReason() const override { return reasonOffered; }
    bool AskCancelReason(QString& text) override
    {
        // Works like the reservation above. An empty QString is not a dismissal: it has a value,
        // is taken from the list and returns true with an empty text.
        if (reasons.isEmpty() || !reasons.front())
            return false;
        text = *reasons.takeFirst();
        return true;
    }
};

class StateBoardTest : public StateTest {
protected:
    void SetUp() override
    {
        StateTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // Settings go to a file in the temporary directory, so a test neither reads nor changes
        // the profile of the machine it runs on.
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        CPloverApp& app = App();
        app.m_nLastSendLogID = 0;
        app.m_company.m_nCenterCode = 10;
        app.m_company.m_nGroupCode = 1;
        // Fills the nine preset reasons as 사유1 to 사유9. The index is zero-based and the text is
        // not, so index 2 is 사유3, the one command 32797 writes to the log.
        for (int i = 0; i < 9; ++i)
            app.m_strCancelReasons[size_t(i)] = QStringLiteral("사유%1").arg(i + 1);
        frame = std::make_unique<CMainFrame>(app);
        // Held as a plain pointer and not deleted in TearDown; it is gone once the frame is reset.
        view = new CViewHome(frame.get());
        auto scripted = std::make_unique<ScriptedDialogs>();
        // The pointer is taken before ownership moves to the view. It is good only as long as the
        // view keeps these dialogs.
        dialogs = scripted.get();
        view->SetStateDialogs(std::move(scripted));
        doc = std::make_unique<CPloverDoc>(app);
        // The document is made known to the application and then to the frame, which makes it
        // available to the view before the first fill.
        app.m_pDoc = doc.get();
        frame->SetDocument(doc.get());
        // Both companies are branches under head office 1000 with the same centre code as the
        // logged-in company. The copy for the first map has to be made before the original is
        // moved into the second.
        for (int id : {1000, 1001}) {
            auto c = std::make_unique<CObjCompany>();
            c->m_nCompanyID = id;
            c->m_nParentCode = 1000;
            c->m_nCenterCode = 10;
            doc->m_mapAllCompany[id] = std::make_unique<CObjCompany>(*c);
            doc->m_mapOurCompany[id] = std::move(c);
        }
    }
    // The application outlives the test, so its pointer is cleared first. The frame goes before
    // the document it was given; left to the destructors it would be the other way round, because
    // doc is declared after frame. The profile override is lifted while the directory still
    // exists.
    void TearDown() override
    {
        App().m_pDoc = nullptr;
        frame.reset();
        doc.reset();
        CProfile::SetFileOverride(QString());
    }
    void Fill()
    {
        // Runs the first-fill timer by hand instead of waiting for it. Orders must be inserted
        // before this call to be on the board, and boxes shown while loading are dropped so that
        // later checks see only those of the command under test.
        view->OnTimer(CViewHome::kTimerFirstFill);
        sink.clear();
    }
    void Select(int order)
    {
        // Goes through a real row click, so the selection is set as a user would set it. A failed
        // ASSERT in here ends only this helper and not the calling test.
        ASSERT_TRUE(view->FindRecord(order)) << order;
        view->OnRowClick(view->FindRecord(order), CRecordHome::kCustomer);
        ASSERT_TRUE(view->m_pSelOrder);
    }
    int BoardState(int order) const
    {
        // Reads the client's copy in the document, while Row reads the database. Checking both
        // shows that a change reached the server and came back. -1 means the document doesn't hold
        // the order.
        const CObjOrder* o = doc->FindOrder(order);
        return o ? o->m_nState : -1;
    }

    QTemporaryDir dir;
    std::unique_ptr<CMainFrame> frame;
    CViewHome* view = nullptr;
    ScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<CPloverDoc> doc;
};

TEST_F(StateBoardTest, BackToWaitingAsksWhoAnswersForASharedDispatchedOrder)
{
    const int r = Rider(1000, 1);
    const int shared = NewOrder(3, r, 1000, 1);
    const int own = NewOrder(3, r, 1000, 0);
    Fill();
    const QString question = QStringLiteral("본 오더는 기사가 배차된 상태입니다.\n\n역삼동 => 서교동 : 대기상태로 변경하시겠습니까?");

    // Shared to all with a rider: the re-wait choice; dismissing sends nothing.
    Select(shared);
    // No answer is scripted yet, so the dialog reports 0 and the order must stay dispatched
    // without a log row.
    view->ChangeOrderState(1143);
    EXPECT_EQ(dialogs->whoTexts, QStringList{question});
    EXPECT_EQ(dialogs->whoRewait, QList<bool>{true});
    EXPECT_EQ(BoardState(shared), 3);
    EXPECT_EQ(LogRows(shared), 0);
    // "기사 대기": the penalty form.
    dialogs->whoAnswers = {2};
    view->ChangeOrderState(1143);
    EXPECT_EQ(Row(shared), "0/0/1");
    EXPECT_EQ(BoardState(shared), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbOrderPenalty WHERE order_id = %1").arg(shared)), 1);
    EXPECT_TRUE(sink.boxes.isEmpty());

    // Own order (kind 0): the plain box; Cancel sends nothing, OK the plain form.
    Select(own);
    // Only one reply is queued. The first box is cancelled and the repeated command finds the
    // queue empty, which confirms it.
    sink.answers = {IDCANCEL};
    view->ChangeOrderState(1145);
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text,
              QStringLiteral("본 오더는 기사가 배차된 상태입니다.\n\n역삼동 => 서교동 : 접수상태로 변경하시겠습니까?"));
    // The mask strips icon and default-button flags, so only the set of buttons is compared.
    EXPECT_EQ(sink.boxes[0].type & MB_TYPEMASK, unsigned(MB_OKCANCEL));
    EXPECT_EQ(Row(own), QStringLiteral("3/%1/0").arg(r));
    view->ChangeOrderState(1145);
    EXPECT_EQ(Row(own), "2/0/0");
    EXPECT_EQ(BoardState(own), 2);
    // Still the one row of the shared order: the plain form freed the rider of this one without a
    // penalty. The count of two dialog questions likewise comes from the shared order alone.
    EXPECT_EQ(Count("SELECT count(*) FROM tbOrderPenalty"), 1);
    EXPECT_EQ(dialogs->whoTexts.size(), 2);
}

TEST_F(StateBoardTest, StaleStateIsReportedAndTheRowReRead)
{
    const int order = NewOrder(2);
    Fill();
    Select(order);
    // Changed behind the board's back after the selection, so the board still believes in state 2
    // and sends that as the seen state.
    Sql(QStringLiteral("UPDATE tbOrder SET state = 4 WHERE order_id = %1").arg(order)); // another client
    view->ChangeOrderState(1143);
    // The question comes first because the client can't know of the change; only the server's
    // -10000 brings up the second text. The board must then show state 4, both in the document and
    // in the grid's record.
    EXPECT_EQ(sink.texts(), (QStringList{QStringLiteral("역삼동 => 서교동 : 대기상태로 변경하시겠습니까?"), kStaleNoBlank}));
    EXPECT_EQ(BoardState(order), 4);
    EXPECT_EQ(view->FindRecord(order)->m_pOrder->m_nState, 4);
    EXPECT_EQ(Row(order), "4/0/0");
}

TEST_F(StateBoardTest, ProgramSharedOrderReceivedShowsTheNotice)
{
    const int order = NewOrder(0);
    // Set before Fill, since the board decides by the value it loaded.
    Sql(QStringLiteral("UPDATE tbOrder SET partner_share = 3 WHERE order_id = %1").arg(order));
    Fill();
    Select(order);
    view->ChangeOrderState(1145);
    ASSERT_EQ(sink.boxes.size(), 2);
    EXPECT_EQ(sink.boxes[1].text, QStringLiteral("접수상태로 변경되었습니다."));
    EXPECT_EQ(sink.boxes[1].caption, QStringLiteral("알림"));
    EXPECT_EQ(BoardState(order), 2);
    // Reservation of a program-shared order is refused by the board.
    sink.clear();
    // A time is ready in the script, so if the board did ask for one, the reservation would go
    // through and the state would change. Staying at 2 shows that it was stopped before the
    // dialog.
    dialogs->reservations = {QDateTime(QDate(2030, 1, 2), QTime(10, 30))};
    view->ChangeOrderState(1144);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("프로그램사 공유건은 예약상태로 변경할 수 없습니다.")});
    EXPECT_EQ(BoardState(order), 2);
}

TEST_F(StateBoardTest, ReservationSendsTheChosenTime)
{
    const int order = NewOrder(2);
    Fill();
    Select(order);
    // A dismissed dialog sends nothing; the same command with a time then moves the order to state
    // 1 with exactly that time.
    dialogs->reservations = {std::nullopt};
    view->ChangeOrderState(1144);
    EXPECT_EQ(Row(order), "2/0/0");
    dialogs->reservations = {QDateTime(QDate(2030, 1, 2), QTime(10, 30))};
    view->ChangeOrderState(1144);
    EXPECT_EQ(BoardState(order), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT dt_reserve::text FROM tbOrder WHERE order_id = %1").arg(order)),
              "2030-01-02 10:30:00");
}

TEST_F(StateBoardTest, ThreeMarkedRowsCancelledWithAReasonStopAtCancel)
{
    const int r = Rider(1000, 3);
    const int a = NewOrder(2), b = NewOrder(3, r), c = NewOrder(0);
    Fill();
    Select(c);
    for (int id : {a, b, c})
        view->SetMark(id, true);
    ASSERT_EQ(view->MarkedOrderIDs().size(), 3);
    const QVector<int> order = view->MarkedOrderIDs(); // grid order: by number, newest first
    // OK for the first order, Cancel for the second. Two boxes for three marked rows prove that a
    // Cancel ends the whole run and the third order is never asked about.
    sink.answers = {IDOK, IDCANCEL};
    view->ChangeOrderState(32797);
    ASSERT_EQ(sink.boxes.size(), 2);
    const int first = order[0], second = order[1], third = order[2];
    EXPECT_EQ(BoardState(first), 7);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT description FROM tbOrderLog WHERE order_id = %1").arg(first)).endsWith(
                  QStringLiteral("취소 (사유3)")),
              true);
    EXPECT_NE(Row(second).left(1), "7");
    EXPECT_NE(Row(third).left(1), "7");
    // An order loses its mark once its turn has come, even if the answer was Cancel. The one never
    // reached stays marked, so the user can see where the run stopped.
    EXPECT_FALSE(view->FindRecord(first)->m_bChecked);
    EXPECT_FALSE(view->FindRecord(second)->m_bChecked);
    EXPECT_TRUE(view->FindRecord(third)->m_bChecked);
    // The rider variant of the question for the dispatched one.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(sink.boxes[i].text.startsWith(QStringLiteral("본 오더는 기사가 배차된 상태입니다.\n\n")), order[i] == b)
            << qPrintable(sink.boxes[i].text);
}

TEST_F(StateBoardTest, HandedOverOrderCancelledAfterPickupIsReReadAnyway)
{
    const int order = NewOrder(2, 0, 1000, 3, 2000);
    // The pickup time is what blocks the withdrawal. The cancellation itself is not affected by
    // it.
    Sql(QStringLiteral("UPDATE tbOrder SET dt_pickup = localtimestamp(0) WHERE order_id = %1").arg(order));
    const int next = NewOrder(2);
    Fill();
    Select(order);
    for (int id : {order, next})
        view->SetMark(id, true);
    const QVector<int> marked = view->MarkedOrderIDs();
    view->ChangeOrderState(32795);
    EXPECT_TRUE(sink.texts().contains(QStringLiteral("픽업처리가된 오더입니다. 오더넘김 취소를 할 수 없습니다.")));
    // Two server calls are behind this command. The cancellation went through, hence state 7,
    // while the withdrawal was refused, hence share kind 3 is still there.
    EXPECT_EQ(Row(order), "7/0/3");
    // The board shows what the server holds, and the command ended there.
    EXPECT_EQ(BoardState(order), 7);
    // The expected value depends on the grid position: if the other order comes first, it was
    // cancelled before the command ended; if it comes later, it must still be received.
    EXPECT_EQ(Row(next), marked.indexOf(next) < marked.indexOf(order) ? "7/0/0" : "2/0/0");
}

TEST_F(StateBoardTest, HandedOverOrderCancelledWithdrawsTheHandOver)
{
    const int order = NewOrder(2, 0, 1000, 4, 2000);
    Fill();
    Select(order);
    view->ChangeOrderState(32796);
    // Without a pickup both steps succeed: state 7 and share kind 0. Each step writes its own log
    // row, which makes two.
    EXPECT_EQ(Row(order), "7/0/0");
    EXPECT_EQ(BoardState(order), 7);
    EXPECT_EQ(LogRows(order), 2);
}

TEST_F(StateBoardTest, FreeTextCancellation)
{
    const int a = NewOrder(2), b = NewOrder(2), c = NewOrder(2);
    Fill();
    Select(a);
    // Dismissed reason dialog: nothing sent.
    dialogs->reasons = {std::nullopt};
    // Called directly to see the return value: a dismissed reason gives 1, with no question shown
    // and nothing sent.
    EXPECT_EQ(view->CancelOrder(doc->FindOrder(a), true), 1);
    EXPECT_EQ(Row(a), "2/0/0");
    // An empty text sends "기타취소".
    dialogs->reasons = {QString()};
    view->ChangeOrderState(32804);
    // One box in total, so the dismissed attempt before didn't get as far as asking for
    // confirmation.
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("역삼동 => 서교동 : 취소상태로 변경하시겠습니까?")});
    EXPECT_EQ(BoardState(a), 7);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT description FROM tbOrderLog WHERE order_id = %1").arg(a)),
              QStringLiteral("접수 → 취소 (기타취소)"));
    // A typed text goes as it is; 1150 asks no reason.
    Select(b);
    dialogs->reasons = {QStringLiteral("고객 요청")};
    view->ChangeOrderState(32805);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT description FROM tbOrderLog WHERE order_id = %1").arg(b)),
              QStringLiteral("접수 → 취소 (고객 요청)"));
    Select(c);
    // The script has no reason left, and asking for one would count as dismissed. The order
    // reaching state 7 therefore shows that this command doesn't ask.
    view->ChangeOrderState(1150);
    EXPECT_EQ(BoardState(c), 7);
    EXPECT_TRUE(dialogs->reasons.isEmpty());
    // Without a reason dialog the free-text commands stay off.
    dialogs->reasonOffered = false;
    EXPECT_FALSE(view->IsStateCommandBuilt(32804));
    EXPECT_TRUE(view->IsStateCommandBuilt(1150));
}

TEST_F(StateBoardTest, ForwardMovesNeedADispatchFirst)
{
    const int r = Rider(1000, 4);
    const int received = NewOrder(2), dispatched = NewOrder(3, r), other = NewOrder(3, r);
    Fill();
    // Marked rows while the selected order is received: each gets the message, nothing is sent.
    Select(received);
    for (int id : {received, dispatched})
        view->SetMark(id, true);
    view->ChangeOrderState(1149);
    EXPECT_EQ(sink.texts(), (QStringList{QStringLiteral("배차후 상태를 변경해 주세요."),
                                         QStringLiteral("배차후 상태를 변경해 주세요.")}));
    EXPECT_TRUE(view->MarkedOrderIDs().isEmpty());
    EXPECT_EQ(Row(dispatched), QStringLiteral("3/%1/0").arg(r));

    // Marked rows from a dispatched selection: no question; the received one
    // goes to the dispatch dialog aiming at completion.
    Select(dispatched);
    sink.clear();
    for (int id : {received, dispatched})
        view->SetMark(id, true);
    view->ChangeOrderState(1149);
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_EQ(Row(dispatched), QStringLiteral("6/%1/0").arg(r));
    EXPECT_EQ(BoardState(dispatched), 6);
    // Only the received order is handed to the dialog, with completion as its target; the
    // dispatched one was completed directly. The scripted dialog returns false, so the received
    // order isn't dispatched here.
    EXPECT_EQ(dialogs->dispatchOrders, QList<QVector<int>>{QVector<int>{received}});
    EXPECT_EQ(dialogs->dispatchTargets, QList<int>{6});

    // The selected order alone: the question first; a stale answer is reported.
    Select(other);
    // The rider stays the same and only the state moves on, so it is the seen state that makes the
    // answer stale.
    Sql(QStringLiteral("UPDATE tbOrder SET state = 5 WHERE order_id = %1").arg(other));
    view->ChangeOrderState(1147);
    EXPECT_EQ(sink.texts(), (QStringList{QStringLiteral("역삼동 => 서교동 : 진행상태로 변경하시겠습니까?"), kStale}));
    EXPECT_EQ(BoardState(other), 5);
}

TEST_F(StateBoardTest, CopyAsReceivedAndAsWaitingLandsOnTheBoard)
{
    const int order = NewOrder(6, Rider(1000, 1));
    Fill();
    Select(order);
    view->ChangeOrderState(32922);
    view->ChangeOrderState(32924);
    // Sorted by order number, so the first part is the copy made first, as received, and the
    // second the one made as waiting. Each part reads "number:state".
    const QString copies = Scalar(QStringLiteral("SELECT string_agg(order_id || ':' || state, ',' ORDER BY order_id) "
                                                 "FROM tbOrder WHERE order_id <> %1").arg(order));
    const QStringList parts = copies.split(',');
    // An ASSERT, because the parts are indexed right after it.
    ASSERT_EQ(parts.size(), 2) << qPrintable(copies);
    EXPECT_TRUE(parts[0].endsWith(":2"));
    EXPECT_TRUE(parts[1].endsWith(":0"));
    for (const QString& p : parts)
        EXPECT_TRUE(view->FindRecord(p.section(':', 0, 0).toInt())) << qPrintable(p);
    EXPECT_TRUE(sink.boxes.isEmpty());
    // A refused copy changes nothing on the board.
    Sql(QStringLiteral("DELETE FROM tbOrder WHERE order_id = %1").arg(order));
    const int rows = view->Rows().size();
    view->ChangeOrderState(32922);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("신규 복사에 실패하였습니다\n\n 다시 시도하여 주십시오.")});
    EXPECT_EQ(view->Rows().size(), rows);
}

TEST_F(StateBoardTest, RightClickMenuRoutesTheChosenCommand)
{
    const int order = NewOrder(2);
    const int foreign = NewOrder(3, Rider(1000, 1), 2000, 1); // our rider, another office's order
    Fill();
    QList<int> shown;
    int answer = 0;
    // Takes the place of the popup menu: it notes the shape and returns the chosen command, 0 for
    // dismissed. answer is captured by reference, so setting it later changes what the next right
    // click picks.
    view->m_fnTrackMenu = [&](const CStateMenu& menu, const QPoint&) {
        shown << menu.GetShape();
        return answer;
    };
    // Dismissed: nothing happens.
    view->OnRowRightClick(view->FindRecord(order), QPoint());
    // A right click selects the row even if the menu is then dismissed.
    EXPECT_EQ(view->m_pSelOrder, doc->FindOrder(order));
    EXPECT_EQ(Row(order), "2/0/0");
    answer = 1143;
    view->OnRowRightClick(view->FindRecord(order), QPoint());
    EXPECT_EQ(BoardState(order), 0);
    EXPECT_EQ(shown, (QList<int>{CStateMenu::ShapeFull, CStateMenu::ShapeFull}));
    // Another office's order shared to all: no menu.
    ASSERT_TRUE(view->FindRecord(foreign));
    view->OnRowRightClick(view->FindRecord(foreign), QPoint());
    // Still the two menus from before. The order is on the board through our rider, but its menu
    // is never opened.
    EXPECT_EQ(shown.size(), 2);
    // A command the router does not build does nothing.
    view->ChangeOrderState(207);
    view->ChangeOrderState(32821);
    EXPECT_EQ(BoardState(order), 0);
}

TEST_F(StateBoardTest, StateButtonsFollowTheSelectedOrder)
{
    const int order = NewOrder(2);
    Fill();
    bool enabled = true;
    // Without a selection the update handler returns false, meaning it has nothing to say about
    // the button, and the command itself does nothing.
    view->m_pSelOrder = nullptr;
    EXPECT_FALSE(view->OnUpdateStateCommand(1145, enabled));
    view->OnStateCommand(1143); // without a selection: nothing
    EXPECT_EQ(Row(order), "2/0/0");
    Select(order);
    // The return value says that the command was handled, the flag whether it can be used. An
    // order already received can't be set to received again, but it can go back to waiting.
    ASSERT_TRUE(view->OnUpdateStateCommand(1145, enabled));
    EXPECT_FALSE(enabled);
    ASSERT_TRUE(view->OnUpdateStateCommand(1143, enabled));
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(frame->Commands()->IsEnabled(1145));
    EXPECT_TRUE(frame->Commands()->IsEnabled(1143));
    // The message bar's buttons run the state commands.
    CMessageBar* bar = frame->MessageBar();
    ASSERT_TRUE(bar->FindButton(1143));
    EXPECT_TRUE(bar->FindButton(1143)->isEnabled());
    ASSERT_TRUE(bar->onButtonClicked);
    // Calls the bar's click handler directly. After the change the two buttons swap: waiting is
    // now the current state, so its own button is off and received becomes available.
    bar->onButtonClicked(1143);
    EXPECT_EQ(BoardState(order), 0);
    EXPECT_TRUE(frame->Commands()->IsEnabled(1145));
    EXPECT_FALSE(frame->Commands()->IsEnabled(1143));
}

TEST_F(StateBoardTest, RibbonControlsReachTheBoard)
{
    CRibbonHost* ribbon = frame->RibbonBar();
    auto* sound = ribbon->ControlAs<QCheckBox>(CMainFrame::TabHome, CViewHome::ID_DISPATCH_SOUND);
    ASSERT_TRUE(sound);
    const int before = App().m_nSound;
    // Clicks the real control and checks both ends: the application's setting has flipped, and the
    // box shows what the setting now says.
    sound->click();
    EXPECT_NE(App().m_nSound, before);
    EXPECT_EQ(sound->isChecked(), App().m_nSound != 0);
    auto* refresh = ribbon->ControlAs<QCheckBox>(CMainFrame::TabHome, 285);
    ASSERT_TRUE(refresh);
    const bool autoRefresh = App().m_bAutoRefresh;
    refresh->click();
    EXPECT_NE(App().m_bAutoRefresh, autoRefresh);
    EXPECT_TRUE(frame->Commands()->IsEnabled(32920));
    EXPECT_TRUE(frame->Commands()->IsEnabled(CViewHome::ID_SELECT_ALL_STATES));
    // All entries are cleared first, so a true value afterwards can only come from the command.
    App().m_bShowList.fill(false);
    EXPECT_TRUE(frame->Commands()->Execute(CViewHome::ID_SELECT_ALL_STATES));
    EXPECT_TRUE(App().m_bShowList[0]);
}

} // namespace
