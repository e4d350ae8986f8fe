// The order service against the real server: what each answer of the save
// and edit requests becomes (code and message), the one argument builder of
// the new and the edit requests, and the change log both log windows read.
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "services/COrderService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QDateTime>

#include <algorithm>
#include <functional>

namespace {

using E = COrderEditRequest::Action;
using N = COrderNewRequest::Action;
constexpr int kCompany = 10;
constexpr int kGroup = 7;
constexpr int kCenter = 3;
constexpr int kCustomer = 301;
constexpr int kRider = 501;

const char* const kChanged = "수정중 다른곳에서 먼저 수정이 이루어졌습니다\n\n오더를 다시 확인해 주세요";

class OrderService : public DbTest {
protected:
    // Each test starts from one customer and one rider on duty, with no orders and no logs. The
    // sums are chosen to let an order through: a rider balance of 50000 against a base charge of
    // 30000, and call money of 50000 against the 30,000 that a shared order needs.
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // The company is not deleted but inserted or updated, so one left locked or marked deleted
        // by an earlier test is open again. Each arg call fills the lowest number still in the
        // text, so the order of the calls counts and not the place of %5 in the statement.
        Sql(QStringLiteral(
                "DELETE FROM tbOrderLog; DELETE FROM tbSendLog; DELETE FROM tbOrderConsign; DELETE FROM tbCoaliOrder;"
                "DELETE FROM tbOrder; DELETE FROM tbOrderOld; DELETE FROM customers; DELETE FROM riders;"
                "DELETE FROM tbCallMoney;"
                "INSERT INTO companies (company_id, name, group_code, center_code) VALUES (%1, '본사', %2, %5)"
                " ON CONFLICT (company_id) DO UPDATE SET name = EXCLUDED.name, group_code = EXCLUDED.group_code,"
                " center_code = EXCLUDED.center_code, member_state = 1, deleted = false;"
                "INSERT INTO tbOrderOwnCompany VALUES (%1, %1) ON CONFLICT DO NOTHING;"
                "INSERT INTO customers (customer_id, company_id, name, tel) VALUES (%3, %1, '단골', '01022223333');"
                "INSERT INTO riders (rider_id, company_id, rider_no, name, balance, base_charge)"
                " VALUES (%4, %1, 11, '기사', 50000, 30000);"
                "UPDATE rider_status SET on_duty = true WHERE rider_id = %4;"
                "INSERT INTO tbCallMoney (company_id, amount) VALUES (%1, 50000);")
                .arg(kCompany)
                .arg(kGroup)
                .arg(kCustomer)
                .arg(kRider)
                .arg(kCenter));
        CPloverApp& app = App();
        app.m_nCompanyCode = kCompany;
        // LogInToCompany gives the id of the operator it logged in; Context passes it on, and a
        // new order under another id is rejected.
        app.m_nUserID = LogInToCompany(kCompany);
        app.m_company.m_nGroupCode = kGroup;
        app.m_strUserName = QStringLiteral("상담원");
        Sql(QStringLiteral("UPDATE operators SET right_edit_past_order = false WHERE user_id = %1")
                .arg(app.m_nUserID));
    }

    // Writes an order past the service, with the customer, phone, places and fare that Form fills
    // in, and returns its id. extra goes into the UPDATE as it stands, as a SET list; when it is
    // empty the row stays as inserted.
    static int Stored(int state, const QString& extra = QString())
    {
        const int id = Scalar(QStringLiteral(
                                  "INSERT INTO tbOrder (company_id, customer_id, state, customer_phone, customer_name,"
                                  " start_place, dest_place, total_fare, dt_register, dt_receive) VALUES (%1, %2, %3,"
                                  " '01022223333', '홍길동', '역삼동', '서초동', 20000, localtimestamp(0),"
                                  " localtimestamp(0)) RETURNING order_id")
                                  .arg(kCompany)
                                  .arg(kCustomer)
                                  .arg(state))
                           .toInt();
        if (!extra.isEmpty())
            Sql(QStringLiteral("UPDATE tbOrder SET %1 WHERE order_id = %2").arg(extra).arg(id));
        return id;
    }
    static QString Column(int id, const QString& expr)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM tbOrder WHERE order_id = %2").arg(expr).arg(id));
    }
    // The form of the order as the window loaded it (a new order for id 0).
    static COrderFormState Form(int id)
    {
        COrderFormState f;
        f.m_nOrderId = id;
        f.m_nCompanyId = kCompany;
        f.m_nCustomerId = kCustomer;
        // The value and the value seen start out equal, as when nobody has touched the order. A
        // case that needs a clash or a move to another state changes just one of the two. A new
        // order starts in state 2.
        f.m_nState = f.m_nStateSeen = id ? Column(id, QStringLiteral("state")).toInt() : 2;
        f.m_nRiderId = f.m_nRiderSeen = id ? Column(id, QStringLiteral("rider_id")).toInt() : 0;
        // The version of the copy the window holds; when it is one lower than the row's, the edit
        // is answered with -400.
        f.m_nVersionSeen = id ? Column(id, QStringLiteral("row_version")).toInt() : 0;
        f.m_strPhone = QStringLiteral("010-2222-3333");
        f.m_strCustName = QStringLiteral("홍길동");
        f.m_strStartDong = QStringLiteral("역삼동");
        f.m_strDestDong = QStringLiteral("서초동");
        f.m_strFareTotal = QStringLiteral("20,000");
        f.m_strFareCustomer = QStringLiteral("20,000");
        return f;
    }
    static COrderNewRequest::tagContext Context()
    {
        COrderNewRequest::tagContext c;
        c.nCenterCode = kCenter;
        c.nGroupCode = kGroup;
        c.nUserID = App().m_nUserID;
        c.strUserName = App().m_strUserName;
        c.dtReceipt = QDateTime::currentDateTime();
        return c;
    }

    // A member, so it is made before SetUp and gathers boxes through the whole test; in the loops
    // a box from one case would also fail the cases after it.
    RecordingMessageSink sink;
};

// Every answer of the edit request, each made by the server from the state
// of the order: the code and the message the window shows.
TEST_F(OrderService, EditAnswersBecomeCodesAndMessages)
{
    struct Case {
        const char* name;
        std::function<void(int id, COrderFormState& f)> arrange;
        int code; // 0: saved
        const char* message;
        bool reload;
    };
    // Each refusal is provoked from an order that would otherwise be saved. For the changed rider
    // the form claims to have seen rider 501 while the row has none.
    const Case cases[] = {
        {"saved", [](int, COrderFormState&) {}, 0, "", false},
        {"rider changed", [](int, COrderFormState& f) { f.m_nRiderSeen = kRider; }, -100,
         "수정중 다른기사가 배차되었습니다", true},
        {"stale copy", [](int, COrderFormState& f) { --f.m_nVersionSeen; }, -400, kChanged, true},
        {"no right for a past order", [](int, COrderFormState& f) { f.m_bPastOrder = true; }, -900,
         "지난오더수정 권한이 없어 지난 오더를 수정할 수 없습니다.", false},
        {"too old",
         [](int id, COrderFormState& f) {
             // Without the right the answer would be -900, as in the case before, and the age of
             // the order would not come into it.
             Sql(QStringLiteral("UPDATE operators SET right_edit_past_order = true WHERE user_id = %1")
                     .arg(App().m_nUserID));
             Sql(QStringLiteral("UPDATE tbOrder SET share_kind = 1, dt_receive = localtimestamp(0) - interval '50 days'"
                                " WHERE order_id = %1")
                     .arg(id));
             // Loaded again after the UPDATE, so the form carries the row as it now is and a stale
             // copy can't cover the answer looked for. The past order flag comes afterwards,
             // because Form doesn't set it.
             f = Form(id);
             f.m_bPastOrder = true;
         },
         -800, "45일 지난 오더는 수정하실 수 없습니다.", true},
        {"shared with the partner",
         [](int id, COrderFormState& f) {
             Sql(QStringLiteral("UPDATE operators SET right_edit_past_order = true WHERE user_id = %1")
                     .arg(App().m_nUserID));
             Sql(QStringLiteral("UPDATE tbOrder SET partner_share = 1 WHERE order_id = %1").arg(id));
             f = Form(id);
             f.m_bPastOrder = true;
             // Set after the reload, which would put back the stored state 2.
             f.m_nState = 7;
         },
         -500, "플사공유된 과거오더는 수정할 수 없습니다.\n\n오더를 다시 확인해 주세요", true},
        {"company locked",
         [](int, COrderFormState& f) {
             // The lock is on the company and not on the order's row, so the form needs no reload
             // here.
             Sql(QStringLiteral("UPDATE companies SET member_state = 0 WHERE company_id = %1").arg(kCompany));
             f.m_nState = 7;
         },
         -600, "수주회사가 잠겨 있는 오더는 수정하실수 없습니다.\n\n오더를 다시 확인해 주세요", true},
        {"no customer", [](int, COrderFormState& f) { f.m_nCustomerId = 0; }, -200, "고객 정보가 잘못되었습니다.",
         false},
        {"shared without call money",
         [](int, COrderFormState& f) {
             Sql(QStringLiteral("DELETE FROM tbCallMoney"));
             f.m_nShareKind = 1;
         },
         -300, "회사 콜비가 30,000원 이상이어야 공유 수주를 등록 할수 있습니다.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what the case before may have left: the company's lock, the deleted call money
        // and the granted right. The money is put back only when the table is empty, so it doesn't
        // add up from case to case.
        Sql(QStringLiteral("UPDATE companies SET member_state = 1 WHERE company_id = %1;"
                           "INSERT INTO tbCallMoney (company_id, amount) SELECT %1, 50000"
                           " WHERE NOT EXISTS (SELECT 1 FROM tbCallMoney);"
                           "UPDATE operators SET right_edit_past_order = false WHERE user_id = %2")
                .arg(kCompany)
                .arg(App().m_nUserID));
        const int id = Stored(2);
        COrderFormState f = Form(id);
        c.arrange(id, f);
        // Read after arrange, so it is what the row held right before the edit.
        const QString remark = Column(id, QStringLiteral("remark"));
        // Set after arrange, because some cases replace the whole form.
        f.m_strRemark = QStringLiteral("바뀐 적요");
        const auto r = COrderService(App()).EditOrder(f, Context(), E::Edit, COrderEditRequest::Proc::Edit114, {});
        EXPECT_EQ(r.Ok(), c.code == 0);
        EXPECT_EQ(r.Code(), c.code);
        EXPECT_EQ(r.Message(), QString::fromUtf8(c.message));
        // A refusal still carries a value, so these fields can be read when Ok is false: of the
        // codes here -400 alone sets bChangedElsewhere, and the order id is then 0.
        EXPECT_EQ(r->bReload, c.reload);
        EXPECT_EQ(r->bChangedElsewhere, c.code == -400);
        EXPECT_EQ(r->nOrderId, c.code == 0 ? id : 0);
        // a refusal changes nothing
        EXPECT_EQ(Column(id, QStringLiteral("remark")), c.code == 0 ? QStringLiteral("바뀐 적요") : remark);
        EXPECT_TRUE(sink.boxes.empty());
    }
}

TEST_F(OrderService, AnEditTheServerRejectsIsAFailedCallWithItsBoxes)
{
    const int id = Stored(2);
    COrderFormState f = Form(id);
    f.m_nState = 4; // no edit moves an order there
    const auto r = COrderService(App()).EditOrder(f, Context(), E::Edit, COrderEditRequest::Proc::Edit114, {});
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.Code(), CResultCode::kCallFailed);
    // Unlike the refusals above, this failure has no text of its own; the server's records in the
    // boxes are what the operator gets to see.
    EXPECT_TRUE(r.Message().isEmpty());
    EXPECT_EQ(r->outcome, COrderEditRequest::Outcome::Failed);
    ASSERT_FALSE(sink.boxes.empty());
    EXPECT_EQ(Column(id, QStringLiteral("state")), "2");
}

TEST_F(OrderService, NewOrderAnswersBecomeCodesAndMessages)
{
    struct Case {
        const char* name;
        std::function<void(COrderFormState& f)> arrange;
        int code; // 0: saved
        const char* message;
    };
    // The codes are not those of the edit: here -100 is a card order for a rider without Android
    // and -200 a short deposit, where the edit uses them for a changed rider and a wrong customer.
    // -300 means the same in both.
    const Case cases[] = {
        {"saved", [](COrderFormState&) {}, 0, ""},
        {"no customer", [](COrderFormState& f) { f.m_nCustomerId = 0; }, -10000, "고객 정보가 올바르지 않습니다."},
        {"shared without call money",
         [](COrderFormState& f) {
             Sql(QStringLiteral("DELETE FROM tbCallMoney"));
             f.m_nShareKind = 1;
         },
         -300, "회사 콜비가 30,000원 이상이어야 공유 수주를 등록 할수 있습니다."},
        {"card without an android rider",
         [](COrderFormState& f) {
             f.m_nRiderId = kRider;
             f.m_nPayKind = 8;
         },
         -100, "결재방법이 출발지/도착지카드 오더는 안드로이드 기사에게만 배차 가능합니다.\n확인 후 다시 시도하세요"},
        {"rider deposit short",
         [](COrderFormState& f) {
             // 12000 lies under the base charge of 30000 from SetUp; the message quotes both sums.
             Sql(QStringLiteral("UPDATE riders SET balance = 12000 WHERE rider_id = %1").arg(kRider));
             f.m_nRiderId = kRider;
         },
         -200, "기사충전금이 부족합니다. 기사충전금:12,000원, 기본충전금: 30,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sql(QStringLiteral("INSERT INTO tbCallMoney (company_id, amount) SELECT %1, 50000"
                           " WHERE NOT EXISTS (SELECT 1 FROM tbCallMoney);"
                           "UPDATE riders SET balance = 50000 WHERE rider_id = %2")
                .arg(kCompany)
                .arg(kRider));
        // Saved orders stay in the table from case to case, so a refusal is judged by the count
        // not moving and not by an empty table.
        const QString before = Scalar(QStringLiteral("SELECT count(*) FROM tbOrder"));
        COrderFormState f = Form(0);
        c.arrange(f);
        const auto r = COrderService(App()).NewOrder(f, Context(), N::Receive);
        EXPECT_EQ(r.Ok(), c.code == 0);
        EXPECT_EQ(r.Message(), QString::fromUtf8(c.message));
        if (c.code == 0) {
            EXPECT_GT(r->nCol[0], 0);
            EXPECT_EQ(Column(r->nCol[0], QStringLiteral("customer_id")).toInt(), kCustomer);
        } else {
            EXPECT_EQ(r.Code(), c.code);
            EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM tbOrder")), before);
        }
        EXPECT_TRUE(sink.boxes.empty());
    }
}

TEST_F(OrderService, ANewOrderTheServerRejectsIsAFailedCallWithTheWindowsText)
{
    COrderNewRequest::tagContext c = Context();
    c.nUserID = App().m_nUserID + 1000; // not the logged-in operator
    const auto r = COrderService(App()).NewOrder(Form(0), c, N::Wait);
    EXPECT_EQ(r.Code(), CResultCode::kCallFailed);
    // Here the service supplies a text besides the server's boxes, whereas a rejected edit leaves
    // the message empty.
    EXPECT_EQ(r.Message(), QStringLiteral("접수 실패 하였습니다."));
    EXPECT_FALSE(r->bRow);
    EXPECT_FALSE(sink.boxes.empty());
}

TEST_F(OrderService, CheckLimitWithoutADepartmentLimitHolds)
{
    // SetUp sets no limit for the customer. The check still comes back with a row, so the absence
    // of a limit is an answer and not a failed call.
    const auto r = COrderService(App()).CheckLimit(Form(0));
    EXPECT_TRUE(r.Ok()) << r.Code();
    EXPECT_TRUE(r->bRow);
}

// The new and the edit requests build their values with one builder: the
// common part differs only where the actions' phone rules differ.
TEST(OrderArguments, NewAndEditShareTheirValuesButThePhones)
{
    // No database is needed: both argument lists are built in memory from one form. The phones are
    // typed with dashes on purpose; without them stripping would change nothing and the check that
    // positions 16 and 26 differ would fail.
    COrderFormState f;
    f.m_nOrderId = 7;
    f.m_nCompanyId = kCompany;
    f.m_nCustomerId = kCustomer;
    f.m_strPhone = QStringLiteral("010-2222-3333");
    f.m_strStartTel = QStringLiteral("02-111-2222");
    f.m_strStartTel2 = QStringLiteral("010-1111-2222");
    f.m_strDestTel = QStringLiteral("031-111-2222");
    f.m_strDestTel2 = QStringLiteral("010-3333-4444");
    f.m_strHappyCall = QStringLiteral("010-5555-6666");
    f.m_strFareBasic = QStringLiteral("12,000");
    f.m_strStartAddr1 = QStringLiteral("서울");
    f.m_strDestAddr3 = QStringLiteral("역삼동");
    f.m_nInvoiceKind = 2;
    COrderNewRequest::tagContext c;
    c.nCenterCode = kCenter;
    c.nGroupCode = kGroup;
    c.dtReceipt = QDateTime(QDate(2030, 1, 2), QTime(3, 4));
    const auto made = COrderNewRequest::OrderArgs(f, c, N::Wait);
    const auto edited =
        COrderEditRequest::Args(f, c, E::Edit, COrderEditRequest::Proc::Edit114, COrderEditRequest::tagPath{});
    // 대기 sends the second phones as typed, 수정 as digits (1-based 16 and 26)
    for (size_t i = 0; i < 62; ++i) {
        // i counts from 0, so 15 and 25 are the positions 16 and 26; the failure texts print i + 1
        // to match.
        if (i == 15 || i == 25) {
            EXPECT_NE(made[i], edited[i]) << i + 1;
            EXPECT_EQ(std::get<QString>(edited[i]), StripPhone(std::get<QString>(made[i]))) << i + 1;
        } else {
            EXPECT_EQ(made[i], edited[i]) << i + 1;
        }
    }
    // ... and both end with the same 25 truck, loading, address and invoice values
    ASSERT_GE(made.size(), 25u);
    // Counted from the back, so it doesn't matter what stands between the first 62 values and this
    // tail, or whether the lists are equally long. The size check above keeps end() - 25 inside
    // the list.
    EXPECT_TRUE(std::equal(made.end() - 25, made.end(), edited.end() - 25));
    EXPECT_EQ(std::get<int>(edited.back()), 2);
}

// The change log the board's log window and the order window both read: the
// texts as far as the server sends them (79 characters), oldest first.
TEST_F(OrderService, ChangeLogKeepsTheServersWholeTexts)
{
    const int id = Stored(2);
    // Longer than the 79 characters that come back, so the cut shows; a short text couldn't tell a
    // cut from none.
    const QString longText = QString(100, QChar(0xAC00)); // 가 x 100
    Sql(QStringLiteral("INSERT INTO tbOrderLog (order_id, state, rider_id, operator_name, description, created) VALUES"
                       " (%1, 2, 0, '상담원', '접수', timestamp '2030-01-02 03:04:05'),"
                       " (%1, 3, %2, '배차 담당', '%3', timestamp '2030-01-02 03:05:00')")
            .arg(id)
            .arg(kRider)
            .arg(longText));
    const auto log = COrderService(App()).ReadChangeLog(id, false);
    ASSERT_TRUE(log.Ok());
    ASSERT_EQ(log->size(), 2u);
    EXPECT_EQ(log.Value()[0].dtWhen, QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5)));
    EXPECT_EQ(log.Value()[0].strDescription, QStringLiteral("접수"));
    EXPECT_EQ(log.Value()[1].nState, 3);
    EXPECT_EQ(log.Value()[1].nRiderId, kRider);
    EXPECT_EQ(log.Value()[1].nRiderShown, kRider);
    EXPECT_EQ(log.Value()[1].strOperator, QStringLiteral("배차 담당"));
    EXPECT_EQ(log.Value()[1].strDescription, longText.left(79));
    // an order nobody has: no rows, no failure
    const auto none = COrderService(App()).ReadChangeLog(id + 1000, true);
    // SetUp emptied the orders and this test stored one, so an id 1000 higher belongs to no order.
    EXPECT_TRUE(none.Ok());
    EXPECT_TRUE(none->empty());
    EXPECT_TRUE(sink.boxes.empty());
}

} // namespace
