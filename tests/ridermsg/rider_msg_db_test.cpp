// Messages to riders, saved texts, rider cards and the order remark against
// the real server, through the services the windows ask.
#include "core/CPloverApp.h"
#include "services/CMessagingService.h"
#include "services/COrderService.h"
#include "services/CRiderService.h"
#include "ridermsg/RiderMsgFixture.h"
#include "support/RecordingMessageSink.h"

#include <memory>

namespace {

// The call is given a wrong recipient, callback, user id and operator name on purpose. The stored
// row must instead hold rider 501's mobile and company 1000's number, both without dashes, and the
// logged-in operator 9001.
TEST_F(RiderMsgDb, SmsGoesToTheRidersOwnMobileFromTheCompanysNumber)
{
    CMessagingService messaging(App());
    struct Case {
        const char* name;
        int rider;
        bool ok;
        int code;
        QString message;
        bool box;
    };
    // Rider 502 sits in branch 1002 but under head office 1000, so the refusal is about the empty
    // mobile and comes back as a result code without a box. Rider 601 is under head office 3000,
    // so the call itself fails and a box is shown.
    const Case cases[] = {
        {"own rider", 501, true, 0, QStringLiteral("메시지를 전송하였습니다."), false},
        {"rider without a mobile", 502, false, CMessagingService::kRiderNoMobile,
         QStringLiteral("기사의 휴대폰 번호가 없어 메시지를 전송하지 못하였습니다."), false},
        {"another head office's rider", 601, false, CResultCode::kCallFailed,
         QStringLiteral("메시지를 전송하지 못하였습니다."), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessageSink sink;
        // the numbers and the operator the call carries are a stranger's
        const CResult<QString> r = messaging.SendRiderSms(QStringLiteral("빨리 '오세요'"), QStringLiteral("0101234567"),
                                                          QStringLiteral("01099999999"), 55, QStringLiteral("남"),
                                                          c.rider);
        EXPECT_EQ(r.Ok(), c.ok);
        EXPECT_EQ(r.Code(), c.code);
        EXPECT_EQ(r.Ok() ? r.Value() : r.Message(), c.message);
        EXPECT_EQ(!sink.boxes.isEmpty(), c.box);
    }
    // One row for three sends: the two refused ones must leave nothing behind. The quotes in the
    // body must also arrive unchanged.
    EXPECT_EQ(Scalar("SELECT string_agg(concat_ws('/', kind, rider_id, recipient, callback, body, operator, user_id,"
                     " company_id), ',') FROM rider_messages"),
              QStringLiteral("sms/501/01055556666/021112222/빨리 '오세요'/상담원/9001/1000"));
}

// An undelivered message is still an Ok result. The returned text list, not Ok(), tells whether
// the terminal received it, so callers have to show that text.
TEST_F(RiderMsgDb, TerminalMessageIsDeliveredOnlyToAConnectedTerminal)
{
    CMessagingService messaging(App());
    const auto sent = messaging.SendRiderTerminal(1000, 10, QStringLiteral("대기 '바람'"), QStringLiteral("남"), 501);
    ASSERT_TRUE(sent.Ok());
    EXPECT_EQ(*sent, QStringList{QStringLiteral("메시지를 전송하였습니다.")});
    const auto off = messaging.SendRiderTerminal(1000, 10, QStringLiteral("대기"), QStringLiteral("남"), 502);
    ASSERT_TRUE(off.Ok());
    EXPECT_EQ(*off, QStringList{QStringLiteral("기사가 로그온 상태가 아니어서 전송 실패 하였습니다.")});
    {
        RecordingMessageSink sink;
        // The first call names a foreign office with an own rider, the second the own office with
        // a foreign rider. Either mismatch alone must fail the call, and each failure shows one
        // box, hence the two counted below.
        EXPECT_TRUE(messaging.SendRiderTerminal(3000, 30, QStringLiteral("x"), QString(), 501).CallFailed());
        EXPECT_TRUE(messaging.SendRiderTerminal(1000, 10, QStringLiteral("x"), QString(), 601).CallFailed());
        EXPECT_EQ(sink.boxes.size(), 2);
    }
    // Only the delivered message is stored. The recipient is the rider's pda_phone and the
    // operator is the logged-in one, not the '남' passed in.
    EXPECT_EQ(Scalar("SELECT string_agg(concat_ws('/', kind, rider_id, recipient, body, operator, user_id), ',')"
                     " FROM rider_messages"),
              QStringLiteral("pda/501/0170001111/대기 '바람'/상담원/9001"));
}

// Covers both sides of the office limit: adding or listing for office 3000 fails the call, while
// deleting a foreign text is no failure but simply removes 0 rows.
TEST_F(RiderMsgDb, SavedTextsRoundTripAndStayWithinTheOffice)
{
    CMessagingService messaging(App());
    const QString text = QStringLiteral("기사님 '빨리' 와주세요");
    const auto added = messaging.AddSavedMessage(1000, text);
    ASSERT_TRUE(added.Ok());
    EXPECT_GT(added.Value(), 0);
    // An empty text is answered with id 0 instead of an error, and no row is made: the list read
    // next still has one entry.
    EXPECT_EQ(messaging.AddSavedMessage(1000, QString()).Value(), 0);
    auto list = messaging.SavedMessages(1000);
    ASSERT_TRUE(list.Ok());
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->front().strText, text);
    EXPECT_EQ(list->front().nId, added.Value());

    // The fixed id 8001 gives the delete below a real row of another office to aim at, so its 0
    // comes from the office limit and not from a missing row.
    Sql("INSERT INTO tbOrderMsg (msg_id, company_id, message) VALUES (8001, 3000, '남의 것')");
    {
        RecordingMessageSink sink;
        EXPECT_TRUE(messaging.AddSavedMessage(3000, QStringLiteral("x")).CallFailed());
        EXPECT_TRUE(messaging.SavedMessages(3000).CallFailed());
    }
    EXPECT_EQ(messaging.DeleteSavedMessage(8001).Value(), 0);
    EXPECT_EQ(messaging.DeleteSavedMessage(-1).Value(), 0);
    EXPECT_EQ(messaging.DeleteSavedMessage(added.Value()).Value(), 1);
    EXPECT_TRUE(messaging.SavedMessages(1000)->empty());
    // The one row left is office 3000's, which shows that the refused delete did not touch it.
    EXPECT_EQ(Scalar("SELECT count(*) FROM tbOrderMsg"), "1");
}

// Compares the card with the seeded row field by field. The car type comes back as a name: 1 gives
// '다마' and, for the partner's rider, 3 gives '밴'.
TEST_F(RiderMsgDb, RiderCards)
{
    CRiderService riders(App());
    const auto own = riders.RiderCard(501);
    ASSERT_TRUE(own.Ok());
    EXPECT_EQ(own->strCompany, QStringLiteral("본사"));
    EXPECT_EQ(own->strName, QStringLiteral("김기사"));
    EXPECT_EQ(own->nRiderNo, 11);
    EXPECT_EQ(own->strPda, QStringLiteral("0170001111"));
    EXPECT_EQ(own->strMobile, QStringLiteral("010-5555-6666"));
    EXPECT_EQ(own->nBalance, 32000);
    EXPECT_EQ(own->dtRegistered, QDateTime(QDate(2025, 4, 1), QTime(9, 0)));
    EXPECT_EQ(own->strCompanyTel, QStringLiteral("02-111-2222"));
    EXPECT_EQ(own->strCarKind, QStringLiteral("다마"));
    EXPECT_EQ(own->nPosX, 310000);
    EXPECT_EQ(own->nPosY, 546000);
    // A rider that does not exist is an ordinary no-row result, unlike a rider of another office,
    // for whom the call fails further down.
    EXPECT_EQ(riders.RiderCard(999).Code(), CResultCode::kNoRow);

    // OtherRiderCard takes an order id, not a rider id. The order with partner_share 1 is what
    // opens the partner rider's card to this office.
    const int partner = Order(1000, 701, 1573, 1);
    const auto other = riders.OtherRiderCard(partner);
    ASSERT_TRUE(other.Ok());
    EXPECT_EQ(other->strName, QStringLiteral("제휴기사"));
    EXPECT_EQ(other->strCompany, QStringLiteral("제휴"));
    EXPECT_EQ(other->strCarKind, QStringLiteral("밴"));
    // For a partner rider the position fields carry the raw longitude and latitude in millionths
    // of a degree, not map coordinates as for rider 501. Whoever draws them has to convert first.
    EXPECT_EQ(other->nPosX, 127027610);
    EXPECT_EQ(other->nPosY, 37497950);
    // not partner-shared: nothing of the rider is told
    EXPECT_EQ(riders.OtherRiderCard(Order(1000, 701, 1573, 0)).Code(), CResultCode::kNoRow);

    // Rider 701 is refused here although his card was readable above: the direct way is for own
    // riders only. The last call fails because the order belongs to office 3000, even though it is
    // partner-shared.
    RecordingMessageSink sink;
    EXPECT_TRUE(riders.RiderCard(601).CallFailed());
    EXPECT_TRUE(riders.RiderCard(701).CallFailed());
    EXPECT_TRUE(riders.OtherRiderCard(Order(3000, 701, 1573, 1)).CallFailed());
    EXPECT_EQ(sink.boxes.size(), 3);
}

TEST_F(RiderMsgDb, RemarkChangeReachesAnotherClientsBoard)
{
    const int id = Order(1000, 501, 1000, 0);
    // the second PC of the office, on a session of its own, reads the send log
    auto other = std::make_unique<CPloverApp>();
    other->m_dbConfig = App().m_dbConfig;
    other->m_dbConfig.sessionToken = TestDatabase::IssueSessionToken(DbName(), 9001);
    ASSERT_TRUE(other->ConnectDatabase());
    // Remembers the highest log id before the change, so that the read below starts after older
    // entries. COALESCE gives 0 when the log is still empty.
    const int before = Scalar("SELECT COALESCE(max(nID), 0) FROM tbSendLog").toInt();

    COrderService orders(App());
    const auto r = orders.SetOrderRemark(id, 9001, QStringLiteral("문 앞에 '놓기'"));
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Value(), QStringLiteral("적요수정이 완료되었습니다.."));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT remark FROM tbOrder WHERE order_id = %1").arg(id)),
              QStringLiteral("문 앞에 '놓기'"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT operator_id || '/' || description FROM tbOrderLog WHERE order_id = %1")
                         .arg(id)),
              QStringLiteral("9001/적요 수정 (문 앞에 '놓기')"));
    const auto log = COrderService::ReadSendLog(other->m_hDbc, 1000, 7, before);
    ASSERT_TRUE(log.Ok());
    bool seen = false;
    // Other entries may have been logged as well, so the test looks for one matching row and does
    // not depend on its place or on the number of rows.
    for (const SENDLOG& row : *log)
        seen = seen || (row.nType == SENDLOG::TypeOrderChanged && row.nValueB == id);
    EXPECT_TRUE(seen);

    // an empty text clears the remark
    EXPECT_TRUE(orders.SetOrderRemark(id, 9001, QString()).Ok());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT remark FROM tbOrder WHERE order_id = %1").arg(id)), QString());

    RecordingMessageSink sink;
    const int foreign = Order(3000, 0, 0, 0);
    struct Case {
        const char* name;
        int order, user;
        bool box;
    };
    // All three refusals carry the same message, but an unknown order shows no box while a foreign
    // order or a user other than the session's does.
    const Case refused[] = {
        {"unknown order", 999999, 9001, false},
        {"another head office's order", foreign, 9001, true},
        {"another operator", id, 1, true},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        // The sink lives across the loop, so a box left from the previous case would otherwise
        // count for this one.
        sink.clear();
        const auto no = orders.SetOrderRemark(c.order, c.user, QStringLiteral("x"));
        EXPECT_FALSE(no.Ok());
        EXPECT_EQ(no.Message(), QStringLiteral("적요수정이 실패했습니다."));
        EXPECT_EQ(!sink.boxes.isEmpty(), c.box);
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT remark FROM tbOrder WHERE order_id = %1").arg(foreign)),
              QStringLiteral("처음"));
}

} // namespace
