// The order's row version: every writer of an order bumps it, and a save of
// the order window over an older version is refused (-400), so that nothing
// another operator changed meanwhile is written over unseen. Two clients of
// one office, each on its own connection and session, as two PCs are.
#include "core/CDbCall.h"
#include "core/CDbStmt.h"
#include "core/CPloverApp.h"
#include "services/COrderDispatchRequest.h"
#include "services/COrderEditRequest.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QDateTime>

#include <atomic>
#include <functional>
#include <latch>
#include <optional>
#include <sqlext.h>
#include <thread>

namespace {

using E = COrderEditRequest::Action;
using P = COrderEditRequest::Proc;
// These values also appear as plain text in the case table below (company 10 and 11 in the setup
// SQL, "3/11" and "3/501" in the expected columns), so a change here has to be carried there by
// hand.
constexpr int kCompany = 10;
constexpr int kOther = 11; // a company of the same head office
constexpr int kGroup = 7;
constexpr int kCenter = 3;
constexpr int kCustomer = 301;
constexpr int kRider = 501;

// The first column of the one row a procedure answers with.
std::optional<int> FirstColumn(CPloverApp& app, const CDbCall& call)
{
    // Bound by address and filled by Fetch, so it must outlive the statement; declared first, it
    // is destroyed last.
    int result = 0;
    CDbStmt st(app);
    st.BindInt(&result);
    const short rc = app.Exec(st, call);
    // A failed call and an answer without a row both end as nullopt, so a caller testing for 1
    // treats either as not done.
    if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO)
        return std::nullopt;
    // Kept aside because the statement is closed before the answer is built; the value itself is
    // already in the local variable.
    const bool row = st.Fetch();
    st.Close();
    return row ? std::optional<int>(result) : std::nullopt;
}

// Each test starts from freshly cleared order, customer and rider tables, with App() as the PC
// whose window goes stale and m_other as the colleague who writes in between. Both are logged in
// as the same user, so what tells them apart is the connection and the session token, not the
// operator.
class OrderVersion : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // SQL below would run with no usable database.
        if (HasFatalFailure())
            return;
        // The placeholders are filled by number, not by position in the text: %1 company, %2
        // group, %3 customer, %4 other company, %5 rider, %6 center. The two companies are
        // upserted instead of deleted, which also resets a row left by an earlier run to active
        // and not deleted. The second company takes the parent code of the first, which makes the
        // two one head office for the hand-over case. The rider_status line is an UPDATE and so
        // counts on a row being there once the rider is inserted.
        Sql(QStringLiteral(
                "DELETE FROM tbOrderLog; DELETE FROM tbSendLog; DELETE FROM tbOrderConsign; DELETE FROM tbCoaliOrder;"
                "DELETE FROM tbOrder; DELETE FROM customers; DELETE FROM rider_messages; DELETE FROM riders;"
                " DELETE FROM tbCallMoney;"
                "INSERT INTO companies (company_id, name, group_code, center_code) VALUES"
                " (%1, '본사', %2, %6), (%4, '지사', %2, %6)"
                " ON CONFLICT (company_id) DO UPDATE SET name = EXCLUDED.name, group_code = EXCLUDED.group_code,"
                " center_code = EXCLUDED.center_code, member_state = 1, deleted = false;"
                "UPDATE companies SET parent_code = (SELECT parent_code FROM companies WHERE company_id = %1)"
                " WHERE company_id = %4;"
                "INSERT INTO tbOrderOwnCompany VALUES (%1, %1) ON CONFLICT DO NOTHING;"
                "INSERT INTO customers (customer_id, company_id, name, tel) VALUES (%3, %1, '단골', '01022223333');"
                "INSERT INTO riders (rider_id, company_id, rider_no, name, balance, base_charge)"
                " VALUES (%5, %1, 11, '기사', 50000, 30000);"
                "UPDATE rider_status SET on_duty = true WHERE rider_id = %5;"
                "INSERT INTO tbCallMoney (company_id, amount) VALUES (%1, 50000);")
                .arg(kCompany)
                .arg(kGroup)
                .arg(kCustomer)
                .arg(kOther)
                .arg(kRider)
                .arg(kCenter));
        CPloverApp& app = App();
        app.m_nCompanyCode = kCompany;
        // The login comes before the second client is set up, which borrows this user id to get
        // its token.
        app.m_nUserID = LogInToCompany(kCompany);
        app.m_company.m_nGroupCode = kGroup;
        app.m_strUserName = QStringLiteral("상담원");
        // the second PC of the office, on a session of its own
        m_other = std::make_unique<CPloverApp>();
        m_other->m_dbConfig = App().m_dbConfig; // the office's login
        // Replaces the token copied with the configuration; with the copied one both clients would
        // share a single session.
        m_other->m_dbConfig.sessionToken = TestDatabase::IssueSessionToken(DbName(), app.m_nUserID);
        ASSERT_TRUE(m_other->ConnectDatabase());
        m_other->m_nCompanyCode = kCompany;
        m_other->m_nUserID = app.m_nUserID;
        m_other->m_strUserName = QStringLiteral("다른 상담원");
    }
    void TearDown() override { m_other.reset(); }

    // Inserts the order directly, without going through a procedure, and returns the new order_id.
    // Without a rider the rider's company and number are 0 as well: Stored(2) gives 0/0/0,
    // Stored(4, kRider) gives rider 501, company 10, number 11.
    static int Stored(int state, int rider = 0)
    {
        return Scalar(QStringLiteral(
                          "INSERT INTO tbOrder (company_id, customer_id, rider_id, rider_company_id, rider_no, state,"
                          " customer_phone, customer_name, start_place, dest_place, total_fare, start_x, start_y,"
                          " dest_x, dest_y, dt_register, dt_receive) VALUES (%1, %2, %3, %4, %5, %6, '01022223333',"
                          " '홍길동', '역삼동', '서초동', 20000, 310000, 546000, 320000, 520000,"
                          " localtimestamp(0), localtimestamp(0)) RETURNING order_id")
                          .arg(kCompany)
                          .arg(kCustomer)
                          .arg(rider)
                          .arg(rider ? kCompany : 0)
                          .arg(rider ? 11 : 0)
                          .arg(state))
            .toInt();
    }
    static int Version(int id)
    {
        return Scalar(QStringLiteral("SELECT row_version FROM tbOrder WHERE order_id = %1").arg(id)).toInt();
    }
    // The expression is pasted into the SELECT as SQL, so a case can compare several columns at
    // once: state || '/' || rider_id gives "3/501". It must not contain a % followed by a digit,
    // which the second arg() would take for a placeholder.
    static QString Column(int id, const QString& expr)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM tbOrder WHERE order_id = %2").arg(expr).arg(id));
    }
    // The order window's form of the order as it stood when loaded.
    static COrderFormState Form(int id, int version, const QString& remark)
    {
        // State, rider and share kind are read from the database at the moment of the call, while
        // the version is whatever the caller passes. A wholly stale copy therefore has to be built
        // before the other PC writes; built afterwards with an old number, only the version is
        // stale.
        COrderFormState f;
        f.m_nOrderId = id;
        f.m_nCompanyId = kCompany;
        f.m_nCustomerId = kCustomer;
        // The wanted state and the state seen start out equal. A caller that wants a change sets
        // m_nState alone afterwards, so the request still carries what the window saw; the rider
        // pair below works the same way.
        f.m_nState = f.m_nStateSeen = Column(id, QStringLiteral("state")).toInt();
        f.m_nRiderId = f.m_nRiderSeen = Column(id, QStringLiteral("rider_id")).toInt();
        f.m_nVersionSeen = version;
        // Phone and fare are given as the window shows them, with dashes and a thousands comma,
        // unlike the plain digits Stored() writes.
        f.m_strPhone = QStringLiteral("010-2222-3333");
        f.m_strCustName = QStringLiteral("홍길동");
        f.m_strStartDong = QStringLiteral("역삼동");
        f.m_strDestDong = QStringLiteral("서초동");
        f.m_strFareTotal = QStringLiteral("20,000");
        f.m_nStartX = 310000;
        f.m_nStartY = 546000;
        f.m_nDestX = 320000;
        f.m_nDestY = 520000;
        f.m_strRemark = remark;
        f.m_nShareKind = Column(id, QStringLiteral("share_kind")).toInt();
        return f;
    }
    static COrderNewRequest::tagContext Context(const CPloverApp& app)
    {
        // Only the user id and name come from the client; center and group are the fixture's
        // constants. A client used with this helper needs no more than those two members filled
        // in.
        COrderNewRequest::tagContext c;
        c.nCenterCode = kCenter;
        c.nGroupCode = kGroup;
        c.nUserID = app.m_nUserID;
        c.strUserName = app.m_strUserName;
        c.dtReceipt = QDateTime::currentDateTime();
        return c;
    }
    // A save of the order window (수정, or the action given), answered.
    static COrderEditRequest::tagResult Save(CPloverApp& app, const COrderFormState& f, E action = E::Edit,
                                             P proc = P::Edit114)
    {
        // Building the call and running it are two steps; the simultaneous test below takes them
        // apart so that only the second one races.
        return COrderEditRequest::Run(app, COrderEditRequest::Call(f, Context(app), action, proc, {}));
    }

    std::unique_ptr<CPloverApp> m_other;
    RecordingMessageSink sink;
};

// Follows one order through accepted, refused and reloaded saves, with the version going loaded,
// loaded + 1, loaded + 1, loaded + 2.
TEST_F(OrderVersion, OfTwoSavesOfOneLoadTheSecondIsRefusedAndTheFirstEditSurvives)
{
    const int id = Stored(2);
    const int loaded = Version(id);
    // both windows loaded the order; the other PC saves first
    const auto first = Save(*m_other, Form(id, loaded, QStringLiteral("먼저 고친 적요")));
    ASSERT_TRUE(first.bRow);
    EXPECT_EQ(first.nResult, id);
    EXPECT_EQ(Version(id), loaded + 1);

    // This form is built after the first save, so its state and rider are current and only the
    // version number is old. The refusal thus rests on the version and not on a state or rider
    // mismatch.
    const auto second = Save(App(), Form(id, loaded, QStringLiteral("나중 적요")));
    ASSERT_TRUE(second.bRow);
    EXPECT_EQ(second.nResult, COrderEditRequest::kStateChanged);
    // The raw answer is also put through Judge, because the operator has to be told of the change
    // and the window made to reload.
    const COrderEditRequest::tagVerdict v = COrderEditRequest::Judge(second);
    EXPECT_EQ(v.outcome, COrderEditRequest::Outcome::Refused);
    EXPECT_TRUE(v.bChangedElsewhere);
    EXPECT_TRUE(v.bReload);
    EXPECT_EQ(v.strMessage, QStringLiteral("수정중 다른곳에서 먼저 수정이 이루어졌습니다\n\n오더를 다시 확인해 주세요"));
    EXPECT_EQ(Column(id, QStringLiteral("remark")), QStringLiteral("먼저 고친 적요"));
    EXPECT_EQ(Version(id), loaded + 1) << "a refusal changes nothing";
    // One log entry belongs to the accepted save; a second would mean the refused one had left a
    // trace.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM tbOrderLog WHERE order_id = %1").arg(id)), "1");

    // loaded again, the window saves over what it has seen
    const auto again = Save(App(), Form(id, Version(id), QStringLiteral("나중 적요")));
    EXPECT_EQ(again.nResult, id);
    EXPECT_EQ(Column(id, QStringLiteral("remark")), QStringLiteral("나중 적요"));
    EXPECT_EQ(Version(id), loaded + 2);
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('\n'));
}

// Whatever writes the order after a window loaded it, the window's save of
// its older copy is refused and the writer's change stays.
TEST_F(OrderVersion, EveryWriterOfAnOrderMakesAWindowsLoadedCopyStale)
{
    const QString staff = QString::number(App().m_nUserID);
    // One writer and its visible effect. The column is an SQL expression for Column(), and its
    // value is compared as text.
    struct Case {
        const char* name;
        int state;
        int rider;
        const char* setup;                         // SQL before the window loads ({id})
        std::function<bool(CPloverApp&, int)> write; // the other PC's change; true when it answered done
        const char* column;                        // what the writer changed
        const char* value;
        // Most writers leave the window with -400. The two cases that dispatch a rider to an order
        // the window saw without one expect -100 instead, although they bump the version too.
        int refusal;                               // what the window's save is told
    };
    // The three makers below return closures that run long after the maker has returned, so they
    // capture by value; the remark pointer stays valid because it points to a string literal.
    const auto edit = [](E action, P proc, int state, const char* remark) {
        return [=](CPloverApp& app, int id) {
            // The version is read at the time of writing, so the writer itself is never the stale
            // party.
            COrderFormState f = Form(id, Version(id), QString::fromUtf8(remark));
            f.m_nState = state;
            const auto r = Save(app, f, action, proc);
            return r.bRow && r.nResult == id;
        };
    };
    // For procedures that answer with a row whose first column is 1 when done. The order id is
    // passed as the first argument, ahead of the captured ones.
    const auto first = [](const char* format, auto... args) {
        return [=](CPloverApp& app, int id) {
            const std::optional<int> r = FirstColumn(app, CDbCall(format, id, args...));
            return r && *r == 1;
        };
    };
    // For procedures that report through their return value. A procedure that does not take the
    // order id first, or needs the writing client's user id, has a lambda of its own in the table.
    const auto value = [](const char* format, auto... args) {
        return [=](CPloverApp& app, int id) { return app.ExecReturn(CDbCall(format, id, args...)) == 1; };
    };
    // In the board's state calls the numbers after the order id are the state before and the state
    // wanted: 2, 8 on an order stored in state 2 must leave "8" in the column. A new procedure
    // that writes orders belongs in this table, with a column that shows its change.
    const Case cases[] = {
        {"another window's edit", 2, 0, "", edit(E::Edit, P::Edit114, 2, "다른 창"), "remark", "다른 창", -400},
        {"another window's 대기, consignment shown", 2, 0, "", edit(E::Wait, P::Edit115, 0, ""), "state", "0", -400},
        {"another window's 문의", 2, 0, "", edit(E::Inquiry, P::Edit114, 8, ""), "state", "8", -400},
        {"the board's 문의", 2, 0, "", first("ca_state0_6_301 (%d,%d,%d,%d,%d,'%s',%d,'%s',%d,%d)", 2, 8, 0, 0,
                                          QStringLiteral("상담원"), 0, QString(), 0, 0),
         "state", "8", -400},
        {"the board's 완료", 4, kRider, "", first("ca_state0_6_301 (%d,%d,%d,%d,%d,'%s',%d,'%s',%d,%d)", 4, 6, kRider,
                                                 kRider, QStringLiteral("상담원"), 0, QString(), 0, 0),
         "state", "6", -400},
        {"the board's 취소", 2, 0, "", first("ca_StateTo7_100 (%d,%d,%d,%d,%d,'%s', '%s',%d)", 2, 7, 0, 0, QString(),
                                          QStringLiteral("상담원"), 0),
         "state", "7", -400},
        {"the board's reservation", 2, 0, "",
         [](CPloverApp& app, int id) {
             // Two hours ahead, so the reservation time lies in the future whenever the test runs.
             const QString at = QDateTime::currentDateTime().addSecs(7200).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
             return app.ExecReturn(CDbCall("dbo.ea_StateTo1 ( %d, %d,%d, %d, '%s',%d,%d)", kCompany, id, 2, 1, at,
                                           app.m_nUserID, 0)) == 1;
         },
         "state", "1", -400},
        {"the board's share scope", 2, 0, "", value("ca_State_GongU_101 (%d, %d,'%s')", 2, QStringLiteral("상담원")),
         "share_kind", "2", -400},
        {"the board's hand-over", 2, 0, "",
         [](CPloverApp& app, int id) {
             return app.ExecReturn(CDbCall("ca_OrderPush(%d, %d, %d)", id, kOther, app.m_nUserID)) == 1;
         },
         "share_kind || '/' || pass_company_id", "3/11", -400},
        {"the hand-over withdrawn", 2, 0, "UPDATE tbOrder SET share_kind = 3, pass_company_id = 11 WHERE order_id = {id}",
         value("ca_OrderPushCancel(%d)"), "share_kind", "0", -400},
        {"the program-company share confirmed", 2, 0,
         "INSERT INTO tbCoaliOrder (order_id, share_value, company_id, operator_id)"
         " VALUES ({id}, 1, 10, (SELECT min(user_id) FROM operators WHERE company_id = 10))",
         [](CPloverApp& app, int id) {
             // Works on the tbCoaliOrder row that the setup SQL inserted for this order.
             return app.ExecReturn(CDbCall("ca_SetLogiShare (%d, %d, %d, %d)", kCompany, id, 1, app.m_nUserID)) == 1;
         },
         "partner_share", "1", -400},
        {"the dispatch window", 2, 0, "",
         [](CPloverApp& app, int id) {
             const std::optional<int> r =
                 FirstColumn(app, CDbCall("ca_state0_6_209 (%d,%d,%d,%d,%d,'%s',%d,'%s',%d,%d,'%s')", id, 2, 3, 0,
                                          kRider, QStringLiteral("배차원"), 0, QString(), 0, 0, QString()));
             return r && *r == 1;
         },
         "state || '/' || rider_id", "3/501", -100},
        {"another window's save and dispatch", 2, 0, "",
         [](CPloverApp& app, int id) {
             COrderFormState f = Form(id, Version(id), QStringLiteral("배차하며 저장"));
             // Only the wanted rider is set; the rider seen stays 0 from the form, which makes
             // this save a dispatch as well.
             f.m_nRiderId = kRider;
             COrderDispatchRequest::tagContext c;
             c.base = Context(app);
             c.nLoginGroupCode = kGroup;
             c.nCompanyCode = kCompany;
             COrderDispatchRequest::tagPath p;
             p.path = COrderDispatchRequest::Path::Keyboard;
             p.nOldState = 2;
             p.nNewState = 3;
             p.dtReserve = QDateTime::currentDateTime();
             p.parts = QStringList(4);
             const auto r = COrderDispatchRequest::Run(app, COrderDispatchRequest::Call(f, c, p));
             // This request answers with the order id in its first column, not with 1 as the
             // board's procedures do.
             return r.bRow && r.nCol[0] == id;
         },
         "state || '/' || remark", "3/배차하며 저장", -100},
        {"the external rider", 2, 0, "",
         [](CPloverApp& app, int id) {
             // Called here without the trailing version, the procedure stores whatever the row's
             // version is, yet must still bump it. The next test passes the version.
             return app.ExecReturn(CDbCall("ca_SetExtRiderInfo (%d, %d, '%s','%s','%s')", id, app.m_nUserID,
                                           QStringLiteral("김외부"), QStringLiteral("010-5555-6666"),
                                           QStringLiteral("서울12가3456"))) == 1;
         },
         "out_rider_name", "김외부", -400},
        {"the consignment details", 2, 0, "",
         [](CPloverApp& app, int id) {
             return app.ExecReturn(CDbCall(
                        "ca_SetConsignment (%d, %d, '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', %d)", id,
                        app.m_nUserID, QStringLiteral("송장"), QString(), QString(), QString(), QString(), QString(),
                        QStringLiteral("2030-01-02 03:04:00"), QStringLiteral("2030-01-02 05:06:00"),
                        QStringLiteral("counsel"), 1)) == 1;
         },
         "consign_info", "1", -400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = Stored(c.state, c.rider);
        // The setup runs before the form is built, since it may change the order, and the window
        // must have seen its result.
        if (*c.setup)
            Sql(QString::fromUtf8(c.setup).replace(QStringLiteral("{id}"), QString::number(id)));
        // the window loads the order
        const COrderFormState loaded = Form(id, Version(id), QStringLiteral("창의 적요"));
        // A writer that does not report success ends the whole test, as the refusal checks after
        // it would mean nothing; the remaining cases are then not run.
        ASSERT_TRUE(c.write(*m_other, id)) << qPrintable(sink.texts().join('\n'));
        // Only an increase is asked for, not exactly one, so a writer may update the row more than
        // once.
        EXPECT_GT(Version(id), loaded.m_nVersionSeen) << "the writer bumps the version";
        EXPECT_EQ(Column(id, QString::fromUtf8(c.column)), QString::fromUtf8(c.value));

        // Taken after the write, so that any later movement can only come from the save being
        // refused.
        const int before = Version(id);
        const auto r = Save(App(), loaded);
        ASSERT_TRUE(r.bRow);
        EXPECT_EQ(r.nResult, c.refusal);
        EXPECT_EQ(Column(id, QString::fromUtf8(c.column)), QString::fromUtf8(c.value)) << "the change survives";
        // Guards against a save that answers with a refusal but has already written its own
        // fields.
        EXPECT_NE(Column(id, QStringLiteral("remark")), QStringLiteral("창의 적요"));
        EXPECT_EQ(Version(id), before);
    }
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('\n'));
}

// The window's own stores of one field (the external rider, the consignment
// details) check its version too, and take the window one version on.
TEST_F(OrderVersion, TheWindowsOwnStoresCheckItsVersionAndMoveItOn)
{
    const int id = Stored(2);
    const int loaded = Version(id);
    // Both helpers pass the version the window holds as the last argument; the answer is 1 when
    // stored and -400 when that version is no longer the order's.
    auto extRider = [&](int version) {
        return App().ExecReturn(CDbCall("ca_SetExtRiderInfo (%d, %d, '%s','%s','%s', %d)", id, App().m_nUserID,
                                        QStringLiteral("김외부"), QStringLiteral("010"), QStringLiteral("12가"),
                                        version));
    };
    auto consignment = [&](int version) {
        return App().ExecReturn(
            CDbCall("ca_SetConsignment (%d, %d, '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', %d, %d)", id,
                    App().m_nUserID, QStringLiteral("송장"), QString(), QString(), QString(), QString(), QString(),
                    QStringLiteral("2030-01-02 03:04:00"), QStringLiteral("2030-01-02 05:06:00"),
                    QStringLiteral("counsel"), 0, version));
    };
    EXPECT_EQ(extRider(loaded), 1);
    EXPECT_EQ(Version(id), loaded + 1);
    // The window counts its version on by itself after each store instead of loading again. That
    // holds only if a store raises the version by exactly one, even one that writes consignment
    // details besides the order.
    EXPECT_EQ(consignment(loaded + 1), 1) << "one update, one version";
    EXPECT_EQ(Version(id), loaded + 2);
    // The counted version is good for a full save too, with no reload in between; the order then
    // stands at loaded + 3.
    EXPECT_EQ(Save(App(), Form(id, loaded + 2, QStringLiteral("이어서"))).nResult, id);

    // another PC changed the order: both refuse and store nothing
    ASSERT_EQ(Save(*m_other, Form(id, Version(id), QStringLiteral("다른 PC"))).nResult, id);
    const int now = Version(id);
    // The other PC's save made it loaded + 4, so now - 1 is the loaded + 3 this window would still
    // be holding.
    EXPECT_EQ(extRider(now - 1), -400);
    EXPECT_EQ(consignment(now - 1), -400);
    EXPECT_EQ(Version(id), now);
    EXPECT_EQ(Column(id, QStringLiteral("remark")), QStringLiteral("다른 PC"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT invoice_no FROM tbOrderConsign WHERE order_id = %1").arg(id)),
              QStringLiteral("송장"));
}

// Two PCs save their edits of one load at the same moment, many times over:
// each time exactly one is stored and the other told, never both.
TEST_F(OrderVersion, TwoSavesOfOneLoadAtOnceStoreExactlyOne)
{
    // One token per client, so that the two saves run in separate sessions, as they would from two
    // PCs.
    const QString tokens[2] = {TestDatabase::IssueSessionToken(DbName(), App().m_nUserID),
                               TestDatabase::IssueSessionToken(DbName(), App().m_nUserID)};
    ASSERT_FALSE(tokens[0].isEmpty() || tokens[1].isEmpty());
    CPloverApp apps[2];
    for (int i = 0; i < 2; ++i) {
        apps[i].m_dbConfig = App().m_dbConfig;
        apps[i].m_dbConfig.sessionToken = tokens[i];
        ASSERT_TRUE(apps[i].ConnectDatabase());
        // The user id and name are what Context() reads from a client.
        apps[i].m_nUserID = App().m_nUserID;
        apps[i].m_strUserName = QStringLiteral("상담원%1").arg(i);
    }
    // A single round may happen to run one save after the other; repeating it on a new order each
    // time makes a real overlap likely.
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        const int id = Stored(2);
        const int loaded = Version(id);
        // Written from both threads. The winner starts at -1, which matches no remark if neither
        // save is stored.
        std::atomic<int> saved{0}, stale{0}, winner{-1};
        // Made anew each round because a latch counts down once and cannot be reset.
        std::latch ready(2);
        auto run = [&](int client) {
            const COrderFormState f = Form(id, loaded, QStringLiteral("PC %1").arg(client));
            const CDbCall call = COrderEditRequest::Call(f, Context(apps[client]), E::Edit, P::Edit114, {});
            // Form and call are ready by now, so both threads leave this point together with
            // nothing but the database call ahead of them.
            ready.arrive_and_wait();
            const auto r = COrderEditRequest::Run(apps[client], call);
            // An answer without a row, or with another code, raises neither counter, so the two
            // checks for 1 also catch a save that failed for a different reason.
            if (r.bRow && r.nResult == id) {
                ++saved;
                winner = client;
            } else if (r.bRow && r.nResult == COrderEditRequest::kStateChanged) {
                ++stale;
            }
        };
        std::thread t1(run, 0), t2(run, 1);
        // Both threads use this round's locals by reference and must be joined before any ASSERT
        // can return: destroying a thread that is still joinable terminates the program.
        t1.join();
        t2.join();
        ASSERT_EQ(saved.load(), 1);
        ASSERT_EQ(stale.load(), 1);
        // The stored remark must be the one of the client that was told it had saved, and the
        // single version step shows that the other wrote nothing.
        EXPECT_EQ(Column(id, QStringLiteral("remark")), QStringLiteral("PC %1").arg(winner.load()));
        EXPECT_EQ(Version(id), loaded + 1);
    }
}

} // namespace
