// Sharing, hand-over and the program company's pool against the real
// database: the server functions on their tables, and the board's commands
// driving them.
#include "core/CDbCall.h"
#include "core/CDbStmt.h"
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "orders/board/CRecordHome.h"
#include "orders/board/CViewHome.h"
#include "orders/handover/COutsideHandOver.h"
#include "platform/CProfile.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <algorithm>
#include <iterator>

namespace {

// Orders of company 1000 (head office 1000, call centre 10) made for each
// test; the client is logged in to company 1000. Company 2000 is another
// head office (centre 20).
class ShareTest : public SeededDbTest {
protected:
    // The base class may stop on an ASSERT, which ends only its own function, so the failure is
    // checked before any SQL runs. The tables are emptied and both the database session and App()
    // take the same operator of company 1000, because the server functions compare the staff id
    // and login they are passed with the session's. The balance starts at 100000, well over the
    // 30000 that sharing and hand-over need.
    void SetUp() override
    {
        SeededDbTest::SetUp();
        if (HasFatalFailure())
            return;
        Sql("DELETE FROM tbOrderLog; DELETE FROM tbOrderPenalty; DELETE FROM tbCoaliOrder; DELETE FROM tbOrder;"
            "DELETE FROM tbSendLog; DELETE FROM tbCallMoney");
        App().m_nCompanyCode = 1000;
        App().m_nUserID = LogInToCompany(1000);
        App().m_strUserName = QStringLiteral("상황실");
        App().m_strLoginName = Scalar(QStringLiteral("SELECT login_id FROM operators WHERE user_id = %1")
                                          .arg(App().m_nUserID));
        SetCallMoney(100000);
    }
    // The balance of centre 10, split over its two companies' ledgers.
    static void SetCallMoney(int won)
    {
        // Company 1001 holds a fixed 1000 and company 1000 the rest, so 30000 is stored as 29000 +
        // 1000. A check that read the ledger of company 1000 alone would refuse at that balance,
        // and the tests at the limit would notice.
        Sql(QStringLiteral("DELETE FROM tbCallMoney WHERE company_id IN (1000, 1001);"
                           "INSERT INTO tbCallMoney (company_id, amount) VALUES (1000, %1), (1001, 1000)")
                .arg(won - 1000));
    }
    // Inserts the row directly, without the server functions, so a test can start from any state
    // and share kind. The defaults (a fare of 15000 and four positive coordinates) let an order in
    // state 2 pass the checks of the program company's pool. Tests then spoil one value at a time
    // with Set.
    static int NewOrder(int state, int shareKind = 0, int company = 1000, int passCompany = 0)
    {
        return Scalar(QStringLiteral(
                          "INSERT INTO tbOrder (company_id, state, share_kind, pass_company_id, start_place, "
                          "dest_place, total_fare, start_x, start_y, dest_x, dest_y) "
                          "VALUES (%1, %2, %3, %4, '역삼동', '서교동', 15000, 100, 200, 300, 400) "
                          "RETURNING order_id")
                          .arg(company).arg(state).arg(shareKind).arg(passCompany))
            .toInt();
    }
    static void Set(int order, const QString& assignments)
    {
        // The assignments go into the statement as raw SQL. They are filled in before the order
        // id, so they must not contain a %1 or %2 of their own, which the second arg() would
        // replace.
        Sql(QStringLiteral("UPDATE tbOrder SET %1 WHERE order_id = %2").arg(assignments).arg(order));
    }
    // state/share kind/pass company/program share
    static QString Row(int order)
    {
        // One string per order, so a single comparison shows that nothing else moved. An order in
        // state 2 handed over to company 2000 and not program-shared reads "2/3/2000/0".
        return Scalar(QStringLiteral("SELECT state || '/' || share_kind || '/' || pass_company_id || '/' || "
                                     "partner_share FROM tbOrder WHERE order_id = %1").arg(order));
    }
    static int Count(const QString& sql) { return Scalar(sql).toInt(); }
    static int LogRows(int order)
    {
        return Count(QStringLiteral("SELECT count(*) FROM tbOrderLog WHERE order_id = %1").arg(order));
    }
    static int SendRows(int order)
    {
        // Counts the send log entries of type 16 that carry this order id in value2. Tests compare
        // counts from before and after a call, or ask for more than none, and do not rely on an
        // exact number.
        return Count(QStringLiteral("SELECT count(*) FROM tbSendLog WHERE value2 = %1 AND log_type = 16").arg(order));
    }
    // The answers the tests rely on: 1 done, -1 refused for the order's state or kind, -2 no such
    // order, -300 call money below 30000. A 0 together with LastCallFailed() means that the call
    // itself failed.
    static int Share(int order, int kind)
    {
        return App().ExecReturn(CDbCall("ca_State_GongU_101 (%d, %d,'%s')", order, kind, QStringLiteral("상황실")));
    }
    static int Push(int order, int company)
    {
        // Passes the session's own staff id. The test of a wrong id has to build the call itself,
        // since the server refuses any id but this one.
        return App().ExecReturn(CDbCall("ca_OrderPush(%d, %d, %d)", order, company, App().m_nUserID));
    }
    static int PushCancel(int order, const QString& login)
    {
        return App().ExecReturn(CDbCall("ca_OrderPushCancel(%d, '%s')", order, login));
    }
    // The text column of lg_SetCoaliOrder; "<no row>" without a row.
    static QString Coali(int order, int value)
    {
        SQL_TIMESTAMP_STRUCT stamp{};
        QString text;
        CDbStmt st(App());
        // Both columns are bound before the call is executed, in the order the function returns
        // them. The buffers are locals that outlive the statement's use, so the text can still be
        // read after Close().
        st.BindTimestamp(&stamp).BindText(&text, 256);
        const short rc = App().Exec(st, CDbCall("lg_SetCoaliOrder (%d, %d)", order, value));
        // Fetch() runs only after a successful call. A failed call and an empty result both end as
        // "<no row>", which keeps them apart from the empty text that means the pool accepted the
        // value.
        const bool row = (rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO) && st.Fetch();
        st.Close();
        if (!row)
            return QStringLiteral("<no row>");
        EXPECT_EQ(stamp.year, QDate::currentDate().year());
        return text;
    }
    // Second half of a program share: it writes the value to the order itself, and answers 1 only
    // if the pool already agrees. Coali therefore has to come first, both for sharing (15) and for
    // taking back (0).
    static int LogiShare(int order, int value)
    {
        return App().ExecReturn(CDbCall("ca_SetLogiShare (%d, %d, %d, %d)", 1000, order, value, App().m_nUserID));
    }

    // Message boxes raised during a test are collected here. Tests clear it before a step whose
    // boxes they count, and fill its answers where a question must get something other than the
    // default reply.
    RecordingMessageSink sink;
};

// ---- the procedures ------------------------------------------------------------

TEST_F(ShareTest, ShareKindsFromEachStateAndWhatIsRefused)
{
    // The first three numbers describe the order before the call and newKind is what is asked for.
    // kindAfter is checked for refusals too, where it must equal the starting kind.
    struct Case {
        const char* name;
        int state, kind, partner, newKind;
        int result;
        int kindAfter;
    };
    // The table covers three rules. States 0, 1, 2 and 8 may change their share while 3 to 6 may
    // not; an order that was handed over moves between 3 and 4, and one that was not uses the
    // kinds 0, 1, 2, 5 and 6; a program-shared order keeps its kind.
    const Case cases[] = {
        {"received own order to all", 2, 0, 0, 1, 1, 1},
        {"waiting order to the group", 0, 0, 0, 2, 1, 2},
        {"reserved order to the coalition", 1, 0, 0, 5, 1, 5},
        {"inquiry order internally", 8, 0, 0, 6, 1, 6},
        {"shared to all back to own", 2, 1, 0, 0, 1, 0},
        {"handed over, then to all", 2, 3, 0, 4, 1, 4},
        {"handed over and shared, back", 0, 4, 0, 3, 1, 3},
        // Refused: nothing changes.
        {"handed over cannot become own", 2, 3, 0, 0, -1, 3},
        {"own order cannot take a hand-over kind", 2, 0, 0, 4, -1, 0},
        {"no such share kind", 2, 0, 0, 7, -1, 0},
        {"dispatched", 3, 0, 0, 1, -1, 0},
        {"in progress", 4, 1, 0, 0, -1, 1},
        {"picked up", 5, 0, 0, 2, -1, 0},
        {"completed", 6, 0, 0, 5, -1, 0},
        {"program-shared", 2, 0, 15, 1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Kinds 3 and 4 are the handed-over ones and need a receiving company on the row. The test
        // is ">= 3", so a new case that starts from 5 or 6 would be given one as well.
        const int order = NewOrder(c.state, c.kind, 1000, c.kind >= 3 ? 2000 : 0);
        if (c.partner)
            Set(order, QStringLiteral("partner_share = %1").arg(c.partner));
        // Counted after the order has been set up, so that entries written by the setup are not
        // taken for the work of the share call.
        const int sendBefore = SendRows(order);
        EXPECT_EQ(Share(order, c.newKind), c.result);
        // A refusal is a regular answer of the function, so the call must not count as failed even
        // when the result is -1.
        EXPECT_FALSE(App().LastCallFailed());
        EXPECT_EQ(Count(QStringLiteral("SELECT share_kind FROM tbOrder WHERE order_id = %1").arg(order)), c.kindAfter);
        EXPECT_EQ(LogRows(order), c.result == 1 ? 1 : 0);
        if (c.result == 1) {
            EXPECT_GT(SendRows(order), sendBefore);
        } else {
            EXPECT_EQ(SendRows(order), sendBefore);
        }
    }
    // The oldest log row comes from the first successful case, kind 0 to kind 1, because SetUp
    // emptied the log. Moving another successful case to the top of the table changes the expected
    // text.
    EXPECT_EQ(Scalar("SELECT description FROM tbOrderLog ORDER BY log_id LIMIT 1"), QStringLiteral("공유 자사 → 전체"));
    EXPECT_EQ(Share(999999, 1), -2);
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
}

// Checks the limit from both sides: 29999 is refused and 30000 is enough. The second order starts
// as shared so that a withdrawal can be tried while the balance is too low.
TEST_F(ShareTest, CallMoneyBelowThirtyThousandRefusesSharesButNotWithdrawals)
{
    EXPECT_EQ(App().ExecReturn(CDbCall("ca_GetCallMoney (%d)", 10)), 100000);
    const int order = NewOrder(2);
    const int shared = NewOrder(2, 1);
    SetCallMoney(29999);
    EXPECT_EQ(App().ExecReturn(CDbCall("ca_GetCallMoney (%d)", 10)), 29999);
    for (int kind : {1, 2, 5, 6}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(Share(order, kind), -300);
    }
    // The four refusals must leave no trace: the same row as before and no log entry.
    EXPECT_EQ(Row(order), "2/0/0/0");
    EXPECT_EQ(LogRows(order), 0);
    EXPECT_EQ(Share(shared, 0), 1);   // taking a share back costs nothing
    EXPECT_EQ(Row(shared), "2/0/0/0");
    SetCallMoney(30000);
    EXPECT_EQ(Share(order, 1), 1);
    EXPECT_EQ(Row(order), "2/1/0/0");
    // Another head office's centre is not read.
    sink.clear();
    // The result 0 could be read as an empty balance. Only LastCallFailed() tells that the centre
    // was refused, so both are checked.
    EXPECT_EQ(App().ExecReturn(CDbCall("ca_GetCallMoney (%d)", 20)), 0);
    EXPECT_TRUE(App().LastCallFailed());
}

TEST_F(ShareTest, HandOverFromEachAllowedStateWithTheCallMoneyCheckedInTheSameCall)
{
    QStringList results;
    // Each state gets an order of its own, because a successful push changes the row and would
    // spoil the next attempt. States 0, 1 and 2 may be handed over. State 8 may not, although its
    // share kind can be changed.
    for (int state = 0; state <= 8; ++state) {
        const int order = NewOrder(state);
        results << QString::number(Push(order, 2000));
        // A push keeps the state and sets only the kind and the receiving company: state 1 becomes
        // "1/3/2000/0". A refused state 4 stays "4/0/0/0".
        EXPECT_EQ(Row(order), state <= 2 ? QStringLiteral("%1/3/2000/0").arg(state) : QStringLiteral("%1/0/0/0").arg(state));
        EXPECT_EQ(LogRows(order), state <= 2 ? 1 : 0);
    }
    EXPECT_EQ(results.join(','), "1,1,1,-1,-1,-1,-1,-1,-1");
    // The oldest entry belongs to the order in state 0, the first one pushed. Its text carries the
    // name of the receiving company.
    EXPECT_EQ(Scalar("SELECT description FROM tbOrderLog ORDER BY log_id LIMIT 1"), QStringLiteral("오더넘김 (누리익스프레스)"));
    // The receiving head office gets the change through the send log: its rows
    // wait for that office's own read, which appends them under its own lock.
    EXPECT_GT(Count("SELECT count(*) FROM tbSendLogPending WHERE log_type = 16 AND group_id = 2"), 0);

    const int passed = NewOrder(2, 3, 1000, 2000);
    const int programShared = NewOrder(2);
    Set(programShared, QStringLiteral("partner_share = 15"));
    const int plain = NewOrder(2);
    // The target 2001 differs from the company the order already went to, so the refusal comes
    // from the existing hand-over and not from a repeated target.
    EXPECT_EQ(Push(passed, 2001), -1);          // already handed over
    EXPECT_EQ(Push(programShared, 2000), -1);
    EXPECT_EQ(Push(plain, 1000), -1);           // to its own company
    EXPECT_EQ(Push(plain, 4242), -2);           // no such company
    EXPECT_EQ(Push(999999, 2000), -2);
    EXPECT_EQ(Row(passed), "2/3/2000/0");
    EXPECT_EQ(Row(plain), "2/0/0/0");

    // Short of call money: refused by the server whatever the client checked.
    SetCallMoney(29999);
    EXPECT_EQ(Push(plain, 2000), -300);
    EXPECT_EQ(Row(plain), "2/0/0/0");
    EXPECT_EQ(LogRows(plain), 0);
    SetCallMoney(30000);
    // The same order that was refused at 29999 goes through at 30000, so the refusal left it fit
    // for a later hand-over.
    EXPECT_EQ(Push(plain, 2000), 1);

    // Another operator's staff id, or another head office's order: refused.
    const int other = NewOrder(2);
    sink.clear();
    // Unlike the refusals above, a wrong staff id or a foreign order makes the call fail: the
    // result is 0 and LastCallFailed() is set. Both rows are read afterwards to show that they did
    // not change.
    EXPECT_EQ(App().ExecReturn(CDbCall("ca_OrderPush(%d, %d, %d)", other, 2000, App().m_nUserID + 1)), 0);
    EXPECT_TRUE(App().LastCallFailed());
    const int foreign = NewOrder(2, 0, 2000);
    EXPECT_EQ(Push(foreign, 1000), 0);
    EXPECT_TRUE(App().LastCallFailed());
    EXPECT_EQ(Row(other), "2/0/0/0");
    EXPECT_EQ(Row(foreign), "2/0/0/0");
}

TEST_F(ShareTest, HandOverCancelCodesAndTheLoginChecked)
{
    const QString login = App().m_strLoginName;
    ASSERT_FALSE(login.isEmpty());
    const int passed = NewOrder(2);
    ASSERT_EQ(Push(passed, 2000), 1);
    // The state stays 2 and only dt_pickup is set, so the refusal below can come only from the
    // pickup time and not from the state.
    const int pickedUp = NewOrder(2, 4, 1000, 2000);
    Set(pickedUp, QStringLiteral("dt_pickup = localtimestamp(0)"));

    // Another login than the session's: refused, nothing withdrawn.
    sink.clear();
    EXPECT_EQ(PushCancel(passed, QStringLiteral("someone_else")), 0);
    EXPECT_TRUE(App().LastCallFailed());
    EXPECT_EQ(Row(passed), "2/3/2000/0");

    // Here 0 is a real answer, "already picked up", while a few lines above it came from a failed
    // call. LastCallFailed() is what separates the two.
    EXPECT_EQ(PushCancel(pickedUp, login), 0);
    EXPECT_FALSE(App().LastCallFailed());
    EXPECT_EQ(Row(pickedUp), "2/4/2000/0");
    // The login is accepted in upper case, so it is compared without regard to case. The
    // withdrawal clears the receiving company together with the kind; a second one then answers
    // -1, and an unknown order -2.
    EXPECT_EQ(PushCancel(passed, login.toUpper()), 1);
    EXPECT_EQ(Row(passed), "2/0/0/0");
    EXPECT_EQ(PushCancel(passed, login), -1);
    EXPECT_EQ(PushCancel(999999, login), -2);
}

TEST_F(ShareTest, ProgramCompanyPoolAndTheOrdersOwnValue)
{
    // The assignments are applied to an order that would otherwise qualify, apart from its state.
    // The text is the exact refusal the function must return.
    struct Case {
        const char* name;
        int state;
        QString assignments;
        QString text;
    };
    // Each case breaks one condition, so the text returned shows which check refused. A coordinate
    // counts as missing when it is 0 and also when it is negative, as the last two cases show.
    const Case refused[] = {
        {"waiting", 0, QString(), QStringLiteral("접수 상태의 오더만 프로그램사 공유할 수 있습니다.")},
        {"no fare", 2, QStringLiteral("total_fare = 0"), QStringLiteral("금액이 0원인 건은 프로그램사 공유할 수 없습니다.")},
        {"handed over", 2, QStringLiteral("share_kind = 3, pass_company_id = 2000"),
         QStringLiteral("오더 넘김 상태에서 프로그램사 공유할 수 없습니다.")},
        {"card", 2, QStringLiteral("pay_kind = 8"), QStringLiteral("카드건은 프로그램사 공유할 수 없습니다.")},
        {"no start position", 2, QStringLiteral("start_y = 0"),
         QStringLiteral("출발지 위치좌표 없이는 프로그램사 공유할 수 없습니다.")},
        {"no destination position", 2, QStringLiteral("dest_x = -1"),
         QStringLiteral("도착지 위치좌표 없이는 프로그램사 공유할 수 없습니다.")},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        const int order = NewOrder(c.state);
        // The waiting case has no assignments, and an UPDATE with an empty SET list would be a
        // syntax error.
        if (!c.assignments.isEmpty())
            Set(order, c.assignments);
        EXPECT_EQ(Coali(order, 15), c.text);
        EXPECT_EQ(LogiShare(order, 15), 0);   // the pool does not hold it
        EXPECT_EQ(Count(QStringLiteral("SELECT partner_share FROM tbOrder WHERE order_id = %1").arg(order)), 0);
    }
    EXPECT_EQ(Count("SELECT count(*) FROM tbCoaliOrder"), 0);

    const int order = NewOrder(2);
    // An empty text is the success answer. From here the two steps are taken in order: the pool
    // holds 15, so writing 14 to the order is refused and writing 15 succeeds.
    EXPECT_EQ(Coali(order, 15), QString());
    EXPECT_EQ(LogiShare(order, 14), 0);        // not the value in the pool
    EXPECT_EQ(LogiShare(order, 15), 1);
    EXPECT_EQ(Row(order), "2/0/0/15");
    // The whole share leaves one log entry; the pool step and the refused 14 add none.
    EXPECT_EQ(LogRows(order), 1);
    // Dispatched by the program company: it cannot be taken back then.
    Set(order, QStringLiteral("state = 4"));
    EXPECT_EQ(Coali(order, 0), QStringLiteral("진행중인 오더는 프로그램사 공유 해제할 수 없습니다."));
    Set(order, QStringLiteral("state = 0"));
    // Taking back follows the same order as sharing. While the pool still holds 15, writing 0 to
    // the order is refused; once Coali has removed it, the same call succeeds.
    EXPECT_EQ(LogiShare(order, 0), 0);         // still in the pool
    EXPECT_EQ(Coali(order, 0), QString());
    EXPECT_EQ(LogiShare(order, 0), 1);
    EXPECT_EQ(Row(order), "0/0/0/0");
    // The order is in state 0 here, yet the answer is about the value and not about the state.
    EXPECT_EQ(Coali(order, -3), QStringLiteral("공유 값이 올바르지 않습니다."));
    EXPECT_EQ(Coali(999999, 15), QStringLiteral("오더를 찾을 수 없습니다."));

    // Another head office's order, or another company's call: refused.
    const int foreign = NewOrder(2, 0, 2000);
    sink.clear();
    // For a foreign order the function gives no row at all, so the caller gets no refusal text.
    // The failure shows up as a message box instead, which the last check of this test looks for.
    EXPECT_EQ(Coali(foreign, 15), QStringLiteral("<no row>"));
    EXPECT_EQ(App().ExecReturn(CDbCall("ca_SetLogiShare (%d, %d, %d, %d)", 2000, foreign, 0, App().m_nUserID)), 0);
    EXPECT_TRUE(App().LastCallFailed());
    EXPECT_FALSE(sink.boxes.isEmpty());
}

// ---- the board -------------------------------------------------------------------

class ScriptedShareDialogs : public CViewHome::IShareDialogs {
public:
    QList<int> companies;   // answers of the company choice; 0 (dismissed) when empty
    // Counts every time the choice is opened, dismissed ones included, so a test can tell "refused
    // before asking" from "asked and dismissed".
    int chooseCalls = 0;
    QStringList registered; // "company|name|phone"
    bool CanChooseHandOverCompany() const override { return true; }
    int ChooseHandOverCompany() override
    {
        ++chooseCalls;
        // Answers are used up one per call. When the list is empty the choice counts as dismissed,
        // so a test that sets no answer sends nothing.
        return companies.isEmpty() ? 0 : companies.takeFirst();
    }
    bool CanRegisterBadRider() const override { return true; }
    void RegisterBadRider(const QString& company, const QString& name, const QString& phone) override
    {
        // Empty fields stay visible through the separators: a registration with nothing preset is
        // recorded as "||".
        registered << company + '|' + name + '|' + phone;
    }
};

class ShareBoardTest : public ShareTest {
protected:
    // Builds a real frame, view and document over the database of the base fixture. The settings
    // file is redirected before the frame is created, so that the windows work with the temporary
    // one. The send log position and the default share value are set again for each test because
    // App() is shared between them; one test changes the share value to -3.
    void SetUp() override
    {
        ShareTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        CPloverApp& app = App();
        app.m_nLastSendLogID = 0;
        app.m_company.m_nCenterCode = 10;
        app.m_company.m_nGroupCode = 1;
        app.m_nShareDefault = 15;
        frame = std::make_unique<CMainFrame>(app);
        // The view gets the frame as its parent and the fixture does not delete it; the pointer is
        // good only as long as the frame lives.
        view = new CViewHome(frame.get());
        auto scripted = std::make_unique<ScriptedShareDialogs>();
        // The plain pointer is taken before ownership moves to the view. It must not be used once
        // a test has replaced the dialogs.
        dialogs = scripted.get();
        view->SetShareDialogs(std::move(scripted));
        // Pauses and alerts are recorded instead of carried out, so the tests neither wait nor
        // open a window.
        view->m_fnPause = [this](int ms) { pauses << ms; };
        view->m_fnShowBadRiderAlert = [this](int id) { alerts << id; };
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        frame->SetDocument(doc.get());
        for (int id : {1000, 1001}) {
            auto c = std::make_unique<CObjCompany>();
            c->m_nCompanyID = id;
            c->m_nParentCode = 1000;
            c->m_nCenterCode = 10;
            // Each map owns its own object, so the company is copied into the first and then moved
            // into the second. Swapping the two lines would copy from a pointer that is already
            // empty.
            doc->m_mapAllCompany[id] = std::make_unique<CObjCompany>(*c);
            doc->m_mapOurCompany[id] = std::move(c);
        }
    }
    // Left to themselves, members are destroyed in reverse order of declaration, which would
    // remove the document before the frame that was given a pointer to it. Hence the explicit
    // order: the application's pointer, then the frame with its view, then the document.
    void TearDown() override
    {
        App().m_pDoc = nullptr;
        frame.reset();
        doc.reset();
        CProfile::SetFileOverride(QString());
    }
    void Fill()
    {
        // Fires the first-fill timer by hand instead of waiting for it. Orders must exist before
        // this call; those added later need ReloadAllOrders. Boxes raised while loading are
        // dropped.
        view->OnTimer(CViewHome::kTimerFirstFill);
        sink.clear();
    }
    void Select(int order)
    {
        // A failed ASSERT here leaves Select but not the calling test, which then goes on with
        // whatever was selected before.
        ASSERT_TRUE(view->FindRecord(order)) << order;
        view->OnRowClick(view->FindRecord(order), CRecordHome::kCustomer);
        ASSERT_TRUE(view->m_pSelOrder);
    }
    // The order as the client holds it, in contrast to Row, which asks the server. Comparing both
    // shows that a command also refreshed the board.
    const CObjOrder* Board(int order) const { return doc->FindOrder(order); }

    QTemporaryDir dir;
    std::unique_ptr<CMainFrame> frame;
    CViewHome* view = nullptr;
    ScriptedShareDialogs* dialogs = nullptr;
    std::unique_ptr<CPloverDoc> doc;
    QList<int> pauses;
    QList<int> alerts;
};

TEST_F(ShareBoardTest, ShareCommandsSendTheKindForTheOrder)
{
    // Like the table for the server function, but driven by a menu command. The expected kind must
    // hold on the server and on the board alike.
    struct Case {
        const char* name;
        int state, kind, partner, command;
        QString box;      // empty: none
        int kindAfter;    // on the server and on the board
    };
    const QString dispatched = QStringLiteral("배차, 진행, 픽업, 완료에서는\n\n[공유]에대한 기능을 변경할 수 없습니다.");
    // The kind sent depends on the order: "all" (179) turns 0 into 1 but 3 into 4, and "cancel"
    // (180) turns 4 back into 3 but 1 into 0. The board is stricter than the server with waiting
    // orders: it refuses to share them with the group, which the server function itself accepts.
    const Case cases[] = {
        {"all, own received order", 2, 0, 0, 179, QString(), 1},
        {"all, handed over", 2, 3, 0, 179, QString(), 4},
        {"cancel, handed over and shared", 2, 4, 0, 180, QString(), 3},
        {"cancel, shared to all", 2, 1, 0, 180, QString(), 0},
        {"cancel, waiting handed over and shared", 0, 4, 0, 180, QString(), 3},
        {"group", 2, 0, 0, 181, QString(), 2},
        {"coalition", 2, 0, 0, 32914, QString(), 5},
        {"internal", 2, 0, 0, 32915, QString(), 6},
        {"all, waiting order", 0, 0, 0, 179, QString(), 1},
        {"group, waiting order", 0, 0, 0, 181, QStringLiteral("접수 상태로 변경후 공유하세요."), 0},
        {"cancel, waiting order", 0, 1, 0, 180, QStringLiteral("접수 상태로 변경후 공유하세요."), 1},
        {"dispatched", 3, 0, 0, 179, dispatched, 0},
        {"completed", 6, 1, 0, 180, dispatched, 1},
        {"program-shared", 2, 0, 15, 179, QStringLiteral("프로그램 공유된 건은 공유상태를 변경할 수 없습니다."), 0},
    };
    // The orders are created first and loaded together by one Fill. They are kept in the order of
    // the table, so that index i belongs to case i.
    QVector<int> orders;
    for (const Case& c : cases) {
        orders << NewOrder(c.state, c.kind, 1000, c.kind >= 3 ? 2000 : 0);
        if (c.partner)
            Set(orders.back(), QStringLiteral("partner_share = %1").arg(c.partner));
    }
    Fill();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const int order = orders[int(i)];
        sink.clear();
        Select(order);
        view->ChangeOrderState(c.command);
        // A successful command is silent; a refused one shows exactly one box.
        EXPECT_EQ(sink.texts(), c.box.isEmpty() ? QStringList() : QStringList{c.box});
        EXPECT_EQ(Count(QStringLiteral("SELECT share_kind FROM tbOrder WHERE order_id = %1").arg(order)), c.kindAfter);
        ASSERT_TRUE(Board(order));
        EXPECT_EQ(Board(order)->m_nShareKind, c.kindAfter);
    }
    // The sink is cleared at the start of each round, so this box belongs to the last case, the
    // program-shared order.
    EXPECT_EQ(sink.boxes.isEmpty() ? QString() : sink.boxes.back().caption, QStringLiteral("경고"));

    // Short of call money: the server's answer, and the row as it was.
    const int order = NewOrder(2);
    SetCallMoney(29999);
    view->ReloadAllOrders(false);
    sink.clear();
    Select(order);
    view->ChangeOrderState(179);
    // The board did not stop this one. The server answered -300 and the view turned that into the
    // text.
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("회사 콜비가 30,000원 이상이어야 공유 수주를 등록 할수 있습니다.")});
    EXPECT_EQ(Board(order)->m_nShareKind, 0);
}

TEST_F(ShareBoardTest, HandOverChecksTheCallMoneyAndPushesEveryMarkedRow)
{
    // The three orders to be marked start in states 2, 0 and 1, the three that can be handed over.
    // The fourth is selected but never marked.
    const int a = NewOrder(2), b = NewOrder(0), c = NewOrder(1), d = NewOrder(2);
    Fill();
    const QString shortMoney = QStringLiteral("회사 콜비가 30,000원 이상이어야 이용 할수 있습니다.");

    // 29 999 won: refused before the company is asked.
    SetCallMoney(29999);
    Select(d);
    view->ChangeOrderState(32895);
    EXPECT_EQ(sink.texts(), QStringList{shortMoney});
    EXPECT_EQ(dialogs->chooseCalls, 0);
    // 30 000: the choice; dismissed, nothing is sent.
    SetCallMoney(30000);
    sink.clear();
    view->ChangeOrderState(32895);
    EXPECT_EQ(dialogs->chooseCalls, 1);
    EXPECT_EQ(Row(d), "2/0/0/0");

    // Three marked rows: three hand-overs, 100 ms apart; the marks stay.
    for (int id : {a, b, c})
        view->SetMark(id, true);
    // One answer serves all three rows, so the company is asked for once per command and not once
    // per order.
    dialogs->companies = {2000};
    view->ChangeOrderState(32895);
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
    for (int id : {a, b, c}) {
        SCOPED_TRACE(id);
        // Kind and company packed into one number: 3 * 10000 + 2000 = 32000.
        EXPECT_EQ(Count(QStringLiteral("SELECT share_kind * 10000 + pass_company_id FROM tbOrder WHERE order_id = %1")
                            .arg(id)),
                  32000);
        EXPECT_EQ(Board(id)->m_nShareKind, 3);
        EXPECT_EQ(Board(id)->m_nPassCompanyID, 2000);
        EXPECT_TRUE(view->FindRecord(id)->m_bChecked);
    }
    // Three calls have two gaps between them, and there is no pause after the last.
    EXPECT_EQ(pauses, (QList<int>{100, 100}));
    EXPECT_EQ(Row(d), "2/0/0/0");   // selected but not marked

    // Program-shared: refused before anything is read.
    const int shared = NewOrder(2);
    Set(shared, QStringLiteral("partner_share = 15"));
    view->ReloadAllOrders(false);
    // Marked rows take precedence over the selected one, so the marks must go before the command
    // can act on the program-shared order.
    for (int id : {a, b, c})
        view->SetMark(id, false);
    sink.clear();
    Select(shared);
    view->ChangeOrderState(32895);
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("프로그램 공유된 건은 오더넘김을 할 수 없습니다."));
    EXPECT_EQ(sink.boxes[0].caption, QStringLiteral("경고"));
    // Still two: the dismissed choice and the one for the three rows. The refusal came before a
    // third.
    EXPECT_EQ(dialogs->chooseCalls, 2);
}

TEST_F(ShareBoardTest, HandOverIsDisabledWithoutTheCompanyChoice)
{
    const int order = NewOrder(2);
    Fill();
    EXPECT_TRUE(view->IsStateCommandBuilt(32895));
    EXPECT_TRUE(view->IsCommandEnabled(179));
    // Takes the dialogs away from the view. Hand-over (32895) and the rider registration (32926)
    // depend on them and disappear, while the cancel command (32896) needs no company choice and
    // stays.
    view->SetShareDialogs(nullptr);
    EXPECT_FALSE(view->IsStateCommandBuilt(32895));
    EXPECT_FALSE(view->IsStateCommandBuilt(32926));
    EXPECT_FALSE(view->IsCommandEnabled(32895));
    EXPECT_TRUE(view->IsStateCommandBuilt(32896));
    Select(order);
    // Called directly although the command is not built. It must do nothing: no box and no change
    // on the server.
    view->ChangeOrderState(32895);
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_EQ(Row(order), "2/0/0/0");
}

TEST_F(ShareBoardTest, HandOverCancelAnswersOfTheServer)
{
    const int passed = NewOrder(2, 3, 1000, 2000);
    // This order really is in state 5, unlike the one in the procedure test, which had only the
    // pickup time set.
    const int pickedUp = NewOrder(5, 3, 1000, 2000);
    Set(pickedUp, QStringLiteral("dt_pickup = localtimestamp(0)"));
    const int gone = NewOrder(2, 3, 1000, 2000);
    Fill();

    Select(passed);
    view->ChangeOrderState(32896);
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
    EXPECT_EQ(Row(passed), "2/0/0/0");
    EXPECT_EQ(Board(passed)->m_nShareKind, 0);
    // Again: already withdrawn.
    view->ChangeOrderState(32896);
    // The server's -1 as the user sees it. The row stayed selected after the first withdrawal, so
    // no new click is needed.
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("이미 오더넘김이 취소되었습니다..")});

    sink.clear();
    Select(pickedUp);
    view->ChangeOrderState(32896);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("픽업처리가된 오더입니다. 오더넘김 취소를 할 수 없습니다.")});
    EXPECT_EQ(Row(pickedUp), "5/3/2000/0");

    // The order went from the server meanwhile.
    sink.clear();
    Select(gone);
    // Deleted after it was loaded and selected, so the board still shows it and sends the command.
    // The server no longer finds the order, and the view reports a general failure.
    Sql(QStringLiteral("DELETE FROM tbOrder WHERE order_id = %1").arg(gone));
    view->ChangeOrderState(32896);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("오더 넘김취소를 실패하였습니다.")});
}

TEST_F(ShareBoardTest, ProgramShareOfAWaitingOrderReceivesItFirst)
{
    const int order = NewOrder(0);
    Fill();
    Select(order);
    // The same command shares an order that is not shared and withdraws one that is. The pool
    // takes only orders in state 2, so a waiting order is received first, and the user is asked
    // because of that change of state.
    view->ChangeOrderState(32918);
    ASSERT_EQ(sink.boxes.size(), 1) << qPrintable(sink.texts().join('|'));
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("플사공유하면 접수상태로 변경됩니다.\n\n계속 진행하시겠습니까?"));
    // The mask keeps just the button bits of the box type, so the icon flags do not matter here.
    EXPECT_EQ(sink.boxes[0].type & MB_TYPEMASK, unsigned(MB_YESNO));
    EXPECT_EQ(Row(order), "2/0/0/15");
    EXPECT_TRUE(Board(order)->m_bPartnerShare);
    // The order and the pool must agree on the value; both hold 15 now, and both are checked again
    // after the withdrawal.
    EXPECT_EQ(Count(QStringLiteral("SELECT share_value FROM tbCoaliOrder WHERE order_id = %1").arg(order)), 15);

    // Withdrawn from the received state: back to waiting, out of the pool.
    sink.clear();
    view->ChangeOrderState(32918);
    // At least one box: the question comes first, and notices of the state change may follow.
    ASSERT_GE(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("플사공유 취소하면 대기상태로 변경됩니다.\n\n계속 진행하시겠습니까?"));
    EXPECT_EQ(Row(order), "0/0/0/0");
    EXPECT_FALSE(Board(order)->m_bPartnerShare);
    EXPECT_EQ(Count("SELECT count(*) FROM tbCoaliOrder"), 0);

    // "No" leaves everything as it is.
    sink.clear();
    sink.answers = {IDNO};
    view->ChangeOrderState(32918);
    EXPECT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(Row(order), "0/0/0/0");
}

// The dispatch dialog must not open for a program-shared order.
class NoDispatch : public CViewHome::IStateDialogs {
public:
    // Counts attempts to open the dispatch dialog. Dispatch returns false, so even a wrong call
    // would not go on to dispatch anything.
    int dispatches = 0;
    int AskWhoAnswers(const QString&, bool) override { return 0; }
    bool Dispatch(const QVector<const CObjOrder*>&, const CObjOrder*, int) override
    {
        ++dispatches;
        return false;
    }
};

TEST_F(ShareBoardTest, DispatchOfAProgramSharedOrderOffersTheWithdrawal)
{
    const int order = NewOrder(2);
    // Writes the pool row and the order's own value together, because a withdrawal works on both
    // and they have to match. arg() replaces each %1, so one argument serves both statements.
    Sql(QStringLiteral("INSERT INTO tbCoaliOrder (order_id, share_value, company_id) VALUES (%1, 15, 1000);"
                       "UPDATE tbOrder SET partner_share = 15 WHERE order_id = %1").arg(order));
    auto states = std::make_unique<NoDispatch>();
    NoDispatch* dispatch = states.get();
    view->SetStateDialogs(std::move(states));
    Fill();
    Select(order);
    const QString question = QStringLiteral("플사공유 취소 후 직권배차를 할 수 있습니다.\n\n플사공유 취소하시겠습니까?");
    sink.answers = {IDNO};
    view->ChangeOrderState(1146);
    EXPECT_EQ(sink.texts(), QStringList{question});
    // After "No" the order keeps its share and its state, and it is not dispatched either.
    EXPECT_EQ(Row(order), "2/0/0/15");
    // Yes: withdrawn without a further question (the state change's own notice follows).
    sink.clear();
    view->ChangeOrderState(1146);
    ASSERT_FALSE(sink.boxes.isEmpty());
    EXPECT_EQ(sink.boxes[0].text, question);
    // The user has already agreed to the withdrawal, so the usual question about going back to
    // waiting must not appear as well.
    EXPECT_EQ(sink.texts().count(QStringLiteral("플사공유 취소하면 대기상태로 변경됩니다.\n\n계속 진행하시겠습니까?")), 0);
    // Withdrawing puts the order back to waiting. The command ends there without opening the
    // dispatch dialog, which the next line checks.
    EXPECT_EQ(Row(order), "0/0/0/0");
    EXPECT_EQ(dispatch->dispatches, 0);
}

TEST_F(ShareBoardTest, ProgramShareRefusalsLeaveTheStateAsItWas)
{
    struct Case {
        const char* name;
        QString assignments;
        QString box;
    };
    const Case cases[] = {
        {"card", QStringLiteral("pay_kind = 5"), QStringLiteral("카드건은 프로그램사 공유할 수 없습니다.")},
        {"no fare", QStringLiteral("total_fare = 0"), QStringLiteral("금액이 0원인 건은 프로그램사 공유할 수 없습니다.")},
        {"handed over", QStringLiteral("share_kind = 3, pass_company_id = 2000"),
         QStringLiteral("오더 넘김 상태에서 프로그램사 공유할 수 없습니다. 오더 넘김을 취소 후 다시 시도하세요")},
        {"no start position", QStringLiteral("start_x = 0"),
         QStringLiteral("출발지 위치좌표 없이는 프로그램사 공유할 수 없습니다.")},
        {"no destination position", QStringLiteral("dest_y = 0"),
         QStringLiteral("도착지 위치좌표 없이는 프로그램사 공유할 수 없습니다.")},
    };
    QVector<int> orders;
    for (const Case& c : cases) {
        // These orders start as waiting. The checks therefore have to run before the order is
        // received, or a refusal would leave it in state 2.
        orders << NewOrder(0);
        Set(orders.back(), c.assignments);
    }
    Fill();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const int order = orders[int(i)];
        sink.clear();
        Select(order);
        EXPECT_FALSE(view->ShareToProgramCompany(true));
        EXPECT_EQ(sink.texts(), QStringList{cases[i].box});
        // State times 100 plus the share value gives 0 only if both are 0; an order that had been
        // received but not shared would give 200.
        EXPECT_EQ(Count(QStringLiteral("SELECT state * 100 + partner_share FROM tbOrder WHERE order_id = %1").arg(order)),
                  0);
        // No log entry either, so the order was not received and put back behind the scenes.
        EXPECT_EQ(LogRows(order), 0);
    }

    // A shared card order may be withdrawn; a dispatched shared one not.
    const int card = NewOrder(2);
    Set(card, QStringLiteral("pay_kind = 5"));
    Sql(QStringLiteral("INSERT INTO tbCoaliOrder (order_id, share_value, company_id) VALUES (%1, 15, 1000);"
                       "UPDATE tbOrder SET partner_share = 15 WHERE order_id = %1").arg(card));
    const int running = NewOrder(4);
    Set(running, QStringLiteral("partner_share = 15"));
    view->ReloadAllOrders(false);
    sink.clear();
    Select(card);
    // The card check applies to sharing only, so an order that is already in the pool can leave it
    // whatever its payment. The withdrawal also returns it to waiting.
    EXPECT_TRUE(view->ShareToProgramCompany(false));
    EXPECT_EQ(Row(card), "0/0/0/0");
    sink.clear();
    Select(running);
    EXPECT_FALSE(view->ShareToProgramCompany(true));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("진행중인 오더는 프로그램사 공유 해제할 수 없습니다.")});

    // The pool's refusal is shown with its text; the state change stays.
    App().m_nShareDefault = -3;
    const int order = NewOrder(0);
    view->ReloadAllOrders(false);
    sink.clear();
    Select(order);
    EXPECT_FALSE(view->ShareToProgramCompany(false));
    // One box only, the pool's refusal: called with false, the function does not ask before it
    // receives a waiting order. The order ends in state 2 without a share, because the state
    // change is not undone.
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("공유 값이 올바르지 않습니다."));
    EXPECT_EQ(sink.boxes[0].caption, QStringLiteral("에러"));
    EXPECT_EQ(Row(order), "2/0/0/0");
}

TEST_F(ShareBoardTest, BadRiderAlertOnceForAProgramSharedOrderOfTheProgramCompany)
{
    // Makes a dispatched order with an outside rider. State, rider company, phone and share value
    // vary, so each order below can miss one of the conditions for the alert.
    auto dispatched = [](int state, int riderCompany, const QString& phone, int partner) {
        const int order = NewOrder(state);
        Set(order, QStringLiteral("rider_company_id = %1, out_rider_phone = '%2', out_rider_name = '김기사', "
                                  "out_car_no = '번개퀵/서울12가3456', partner_share = %3")
                       .arg(riderCompany).arg(phone).arg(partner));
        return order;
    };
    // The alert needs rider company 1573, a listed phone, a program share and state 3 or 4. These
    // two orders meet all of that; the four after them each fail one condition: picked up, phone
    // not listed, not shared, another company.
    const int bad = dispatched(3, 1573, QStringLiteral("010-1111-2222"), 15);
    const int badRunning = dispatched(4, 1573, QStringLiteral("010-1111-2222"), 15);
    const int badPickedUp = dispatched(5, 1573, QStringLiteral("010-1111-2222"), 15);
    const int good = dispatched(3, 1573, QStringLiteral("010-3333-4444"), 15);
    const int notShared = dispatched(3, 1573, QStringLiteral("010-1111-2222"), 0);
    const int otherCompany = dispatched(3, 1000, QStringLiteral("010-1111-2222"), 15);
    Fill();
    doc->m_mapBadOutsideRider.insert(QStringLiteral("010-1111-2222"), 1);
    view->NotifyProgramShareDispatch();
    QList<int> sorted = alerts;
    // The alerts may come in any order, so they are sorted. The expected list is ascending because
    // the first order was created before the second.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (QList<int>{bad, badRunning}));
    view->NotifyProgramShareDispatch();
    // The total is still two: an order that has been reported is not reported again.
    EXPECT_EQ(alerts.size(), 2);
    Q_UNUSED(badPickedUp);
    Q_UNUSED(good);
    Q_UNUSED(notShared);
    Q_UNUSED(otherCompany);

    // The registration of the outside rider, preset for the program company's riders.
    Select(bad);
    view->ChangeOrderState(32926);
    // Without a slash there is no company name to take from the car number. With "name/number" the
    // part before the slash is preset as the company; now that field stays empty while name and
    // phone are still filled.
    Set(bad, QStringLiteral("out_car_no = '서울12가3456'"));
    view->ReloadAllOrders(false);
    Select(bad);
    view->ChangeOrderState(32926);
    // The rider of this order belongs to company 1000 and not 1573, so nothing is preset and the
    // registration opens with three empty fields.
    Select(otherCompany);
    view->ChangeOrderState(32926);
    EXPECT_EQ(dialogs->registered, (QStringList{QStringLiteral("번개퀵|김기사|010-1111-2222"),
                                                QStringLiteral("|김기사|010-1111-2222"), QStringLiteral("||")}));
}

TEST_F(ShareBoardTest, OutsideProgramsReportThatTheyAreNotRunning)
{
    const int order = NewOrder(2);
    Fill();
    Select(order);
    // Pairs each command with the text it must show. The test expects that none of the outside
    // programs is running on the machine that executes it.
    const std::pair<int, QString> cases[] = {
        {32911, COutsideHandOver::NotStartedText()},
        {32934, COutsideHandOver::NoOrderPageText()},
        {32913, COutsideHandOver::QuickBeNotRunningText()},
    };
    for (const auto& [command, text] : cases) {
        SCOPED_TRACE(command);
        sink.clear();
        // The command is offered even though its program is not running; the user learns of it
        // only when using it.
        EXPECT_TRUE(view->IsStateCommandBuilt(command));
        view->ChangeOrderState(command);
        EXPECT_EQ(sink.texts(), QStringList{text});
    }
    // The loop compares against the same functions the view may use, so a changed wording would go
    // unnoticed there. These two lines fix the texts themselves.
    EXPECT_EQ(COutsideHandOver::NotStartedText(), QStringLiteral("인성프로그램이 실행 되었는지 확인바랍니다."));
    EXPECT_EQ(COutsideHandOver::QuickBeNotRunningText(), QStringLiteral("퀵베프로그램이 실행되어 있지 않습니다."));
}

} // namespace
