// The dispatch service against the real server: the dispatch and the state
// changes, each answer and what the service makes of it (code and the
// operator's message), and the rider search's rows.
#include "services/CDispatchService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <functional>

namespace {

// The two texts differ by one blank, before 되었습니다, and messages are compared exactly, so they
// cannot be merged. The cases expect the first for a dispatch and for a move onward (3 to 5), the
// second for a move back (2 to 0) or to state 8.
const QString kStale = QStringLiteral("수정 작업 이전에 상태가 변경 되었습니다. 오더를 확인해 주세요");
const QString kStaleNoBlank = QStringLiteral("수정 작업 이전에 상태가 변경되었습니다. 오더를 확인해 주세요");
// New orders start at this point, and the rider search measures from it.
constexpr int kX = 300000;
constexpr int kY = 550000;

// Company 1000 (centre 10) is logged in; every rider is on duty.
class DispatchService : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        if (HasFatalFailure())
            return;
        // Orders, logs, cutoffs, positions and limits are put back before each test, so a penalty
        // or a limit from an earlier test cannot change a count or refuse a dispatch.
        Sql("DELETE FROM tbOrderLog; DELETE FROM tbOrderPenalty; DELETE FROM tbOrder; DELETE FROM tbSendLog;"
            "DELETE FROM company_cutoffs;"
            "UPDATE rider_status SET pos_x = 0, pos_y = 0, on_duty = true;"
            "UPDATE riders SET retired = false, limited = false, pda_block = false, share_block = false,"
            " own_order_limit = 0, share_order_limit = 0");
        App().m_nCompanyCode = 1000;
        // The login gives the user id, which the application object must hold along with the
        // company and centre before a service is made from it.
        App().m_nUserID = LogInToCompany(1000);
        App().m_strUserName = QStringLiteral("배차원");
        App().m_company.m_nCenterCode = 10;
    }
    static int Rider(int company, int no)
    {
        return Scalar(QStringLiteral("SELECT rider_id FROM riders WHERE company_id = %1 AND rider_no = %2")
                          .arg(company)
                          .arg(no))
            .toInt();
    }
    // An order starting at (kX, kY); rider > 0 holds it.
    static int NewOrder(int state, int rider = 0, int company = 1000)
    {
        // The rider's company is looked up from the rider id. Without a rider the lookup finds
        // nothing and COALESCE makes it 0. The row goes in directly, so an order can start in a
        // chosen state, held or free, and belong to a company that is not logged in.
        return Scalar(QStringLiteral(
                          "INSERT INTO tbOrder (company_id, state, rider_id, rider_company_id, cutoff_company_id,"
                          " start_place, dest_place, start_x, start_y, total_fare, customer_name, dt_receive)"
                          " VALUES (%1, %2, %3, COALESCE((SELECT company_id FROM riders WHERE rider_id = %3), 0),"
                          " 10, '역삼동', '서교동', %4, %5, 12000, '고객', localtimestamp(0)) RETURNING order_id")
                          .arg(company)
                          .arg(state)
                          .arg(rider)
                          .arg(kX)
                          .arg(kY))
            .toInt();
    }
    // State and rider in one text, such as "2/0" for a received order that no rider holds, so one
    // comparison covers both.
    static QString OrderRow(int order)
    {
        return Scalar(QStringLiteral("SELECT state || '/' || rider_id FROM tbOrder WHERE order_id = %1").arg(order));
    }

    RecordingMessageSink sink;
};

TEST_F(DispatchService, EachAnswerBecomesItsCodeAndMessage)
{
    const int r = Rider(1000, 1);
    ASSERT_GT(r, 0);
    // The SMS dispatch is accepted from a number registered for the office, so the test takes one
    // from the server instead of writing one down. Without one the case could not succeed, hence
    // the check that follows.
    const QString callback =
        AppScalar(QStringLiteral("SELECT number FROM ca_GetSmsCoTel(1000) LIMIT 1"));
    ASSERT_FALSE(callback.isEmpty());
    const QString rider = QString::number(r);

    struct Case {
        const char* name;
        int state; // of the order made for the case
        bool held; // by the rider
        int company;
        std::function<CResult<int>(CDispatchService&, int order)> call;
        bool ok;
        int code;
        QString message;
        QString after; // state/rider of the order
    };
    // The seen state is given apart from the order's real one, so a case can pretend that the
    // operator's window is out of date.
    const auto dispatch = [r](int order, int seen, int target) {
        tagRiderDispatch d;
        d.nOrderID = order;
        d.nSeenState = seen;
        d.nTargetState = target;
        d.nRider = r;
        return d;
    };
    const auto change = [r](int order, int seen, int to, bool held, bool penalty = false) {
        tagStateChange c;
        c.nOrderID = order;
        c.nSeenState = seen;
        c.nNewState = to;
        c.nSeenRider = held ? r : 0;
        // The rider stays on the order only if it was held and the new state is 3 to 6. Moving 3
        // to 4 sends the rider and ends as "4/rider"; moving 4 to 2 sends 0 and ends as "2/0".
        c.nRider = held && to >= 3 && to <= 6 ? r : 0;
        c.bRiderAnswers = penalty;
        return c;
    };
    // A stale case is one where the seen state differs from the state the order was made in: made
    // in 2 but seen as 0, the dispatch answers -10000 and the order stays "2/0". The order of
    // another head office gives the same code, so there only the message tells the two apart. The
    // last case asks for a move from 0 to 0, which yields kNoRow and no message.
    const Case cases[] = {
        // terminal and SMS dispatch
        {"terminal dispatch", 2, false, 1000,
         [&](CDispatchService& s, int o) { return s.DispatchByTerminal(dispatch(o, 2, 3)); }, true, 0, "",
         "3/" + rider},
        {"terminal dispatch of a moved order", 2, false, 1000,
         [&](CDispatchService& s, int o) { return s.DispatchByTerminal(dispatch(o, 0, 3)); }, false, -10000, kStale,
         "2/0"},
        {"terminal dispatch to an unknown rider", 2, false, 1000,
         [&](CDispatchService& s, int o) {
             tagRiderDispatch d = dispatch(o, 2, 3);
             // An id that no rider is expected to have; the order and its states are right, so the
             // rider is the one reason for the refusal.
             d.nRider = 99999999;
             return s.DispatchByTerminal(d);
         },
         false, -1, QStringLiteral("등록되지 않은 기사입니다."), "2/0"},
        {"terminal dispatch of an unknown order", 2, false, 1000,
         [&](CDispatchService& s, int o) { return s.DispatchByTerminal(dispatch(o + 1000000, 2, 3)); }, false, -1,
         QStringLiteral("오더를 찾을 수 없습니다."), "2/0"},
        {"SMS dispatch", 2, false, 1000,
         [&](CDispatchService& s, int o) {
             // An SMS dispatch aims at state 4, where the terminal dispatch aims at 3.
             tagRiderDispatch d = dispatch(o, 2, 4);
             d.strCallback = callback;
             return s.DispatchBySms(d, {QStringLiteral("[1]역삼동")});
         },
         true, 0, "", "4/" + rider},
        {"SMS dispatch from a number not the office's", 2, false, 1000,
         [&](CDispatchService& s, int o) {
             tagRiderDispatch d = dispatch(o, 2, 4);
             d.strCallback = QStringLiteral("01099998888");
             return s.DispatchBySms(d, {QStringLiteral("x")});
         },
         false, -1, QStringLiteral("등록되지 않은 회신번호입니다."), "2/0"},
        {"dispatch of another head office's order", 2, false, 2000,
         [&](CDispatchService& s, int o) { return s.DispatchByTerminal(dispatch(o, 2, 3)); }, false, -10000,
         QStringLiteral("공유가 해제된 오더입니다."), "2/0"},
        // state changes
        {"received back to waiting", 2, false, 1000,
         [&](CDispatchService& s, int o) { return s.ChangeState(change(o, 2, 0, false)); }, true, 0, "", "0/0"},
        {"dispatched on to progress", 3, true, 1000,
         [&](CDispatchService& s, int o) { return s.ChangeState(change(o, 3, 4, true)); }, true, 0, "",
         "4/" + rider},
        {"in progress back to received, the rider answerable", 4, true, 1000,
         [&](CDispatchService& s, int o) { return s.ChangeState(change(o, 4, 2, true, true)); }, true, 0, "", "2/0"},
        {"back from a state the order has left", 3, true, 1000,
         [&](CDispatchService& s, int o) { return s.ChangeState(change(o, 2, 0, false)); }, false, -10000,
         kStaleNoBlank, "3/" + rider},
        {"to inquiry from a state the order has left", 3, true, 1000,
         [&](CDispatchService& s, int o) { return s.ChangeState(change(o, 2, 8, false)); }, false, -10000,
         kStaleNoBlank, "3/" + rider},
        {"on from a state the order has left", 4, true, 1000,
         [&](CDispatchService& s, int o) { return s.ChangeState(change(o, 3, 5, true)); }, false, -10000, kStale,
         "4/" + rider},
        {"a change the server will not make", 0, false, 1000,
         [&](CDispatchService& s, int o) { return s.ChangeState(change(o, 0, 0, false)); }, false,
         CResultCode::kNoRow, "", "0/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own order, so one case's move cannot become the starting state of the
        // next.
        const int order = NewOrder(c.state, c.held ? r : 0, c.company);
        CDispatchService service(App());
        const CResult<int> a = c.call(service, order);
        EXPECT_EQ(a.Ok(), c.ok);
        EXPECT_EQ(a.Code(), c.code);
        EXPECT_EQ(a.Message(), c.message);
        // The result converts to bool like Ok(). The value is checked on success only, where it is
        // 1.
        if (a) {
            EXPECT_EQ(a.Value(), 1);
        }
        // Checked for refusals too: there the order must still have the state and rider it was
        // made with.
        EXPECT_EQ(OrderRow(order), c.after);
    }
    // Refusals come back as codes and messages: no call failed, no box.
    EXPECT_TRUE(sink.boxes.isEmpty());
    // The rider answers for the one move that said so.
    EXPECT_EQ(Scalar("SELECT count(*) FROM tbOrderPenalty"), QStringLiteral("1"));
}

TEST_F(DispatchService, RiderSearchRowsNearestFirst)
{
    // The nearer rider has the higher number, so a list sorted by rider number would fail.
    const int nearer = Rider(1000, 2), farther = Rider(1000, 1);
    // Both riders get the same y, 100 above the start. The nearer one is 100 units away; the
    // farther one is also 300 to the side, which makes about 316. The others stay at (0, 0), where
    // SetUp put them, far outside the search.
    Sql(QStringLiteral("UPDATE rider_status SET pos_x = %1, pos_y = %2 WHERE rider_id = %3;"
                       "UPDATE rider_status SET pos_x = %1 + 300, pos_y = %2 WHERE rider_id = %4")
            .arg(kX)
            .arg(kY + 100)
            .arg(nearer)
            .arg(farther));
    const auto rows = CDispatchService(App()).FindRiders(QString(), false, 0, true, kX, kY);
    ASSERT_TRUE(rows);
    // Must stop the test if a row is missing, because the first two are read by index below.
    ASSERT_GE(rows->size(), 2u);
    const tagRiderDistanceRow& first = rows->at(0);
    EXPECT_EQ(first.nRiderID, nearer);
    EXPECT_EQ(first.nCompanyID, 1000);
    EXPECT_EQ(first.nRiderNo, 2);
    EXPECT_EQ(first.strName,
              Scalar(QStringLiteral("SELECT name FROM riders WHERE rider_id = %1").arg(nearer)));
    EXPECT_EQ(first.nX, kX);
    EXPECT_EQ(first.nY, kY + 100);
    EXPECT_TRUE(first.bOnDuty);
    EXPECT_EQ(rows->at(1).nRiderID, farther);
    // Each row carries the rider's own position, not the point searched from.
    EXPECT_EQ(rows->at(1).nX, kX + 300);
    // Within 500 m only those two.
    EXPECT_EQ(rows->size(), 2u);
}

} // namespace
