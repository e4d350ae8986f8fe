// The messaging service against the real server: the SMS send's codes to
// results, and the notice, price and callback numbers through their tables.
#include "services/CMessagingService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

namespace {

// Head office 1000 (group 7) with branch 1002, each with a phone; 3000 is
// another head office. Operator 9001 of 1000 may send SMS.
class MessagingService : public DbTest {
public:
    // These rows are inserted once for the whole suite. SetUp renews only the outbox, the call
    // money and the refused numbers, so a test that changed companies, prices or notices would
    // change them for the tests after it.
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (!s_app)
            return;
        // Notice 11 of office 3000 stands between 10 and 12 so that the step to the newer notice
        // has something to skip. The prices cover both routes: 1002 has a row of its own, while
        // 1000 has none and gets the 20 of company 0.
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, parent_code, group_code, center_code, name, tel) VALUES
  (1000, 1000, 7, 10, '본사', '02-111-2222'), (1002, 1000, 7, 10, '지사', '031-333-4444'),
  (3000, 3000, 9, 30, '다른본사', '051-555-6666');
INSERT INTO operators (user_id, company_id, login_id, password_hash, name, right_send_sms) VALUES
  (9001, 1000, 'smsop', corv_password_hash('pw1234'), '문자', true);
INSERT INTO tbSmsPrice (company_id, price) VALUES (0, 20), (1002, 17.5);
INSERT INTO tbNotice (id, company_id, audience, writer, title, content, written) VALUES
  (10, 1000, 1, '관리자', '첫 공지', '내용 하나', '2026-03-01 09:30'),
  (11, 3000, 1, '남', '남의 공지', '', '2026-03-02 09:30'),
  (12, 0, 0, '', '모두에게', '', '2026-03-03 10:00');
)SQL"));
        LogInAs(9001);
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base's SetUp returns only from that function, so this one must
        // ask before it touches the database.
        if (HasFatalFailure())
            return;
        // SmsCodes empties the call money and adds a refused number; without this reset the next
        // test's outcome would depend on the order of the tests. The balance starts as a single
        // row of 1000.
        Sql("DELETE FROM tbSmsOutbox; DELETE FROM tbCallMoney; DELETE FROM tbSmsDeny;"
            "INSERT INTO tbCallMoney (company_id, amount) VALUES (1000, 1000)");
        App().m_nCompanyCode = 1000;
    }
    static tagSmsSend Sms(const QString& first, const QString& callback = QStringLiteral("02-111-2222"))
    {
        tagSmsSend sms;
        sms.nCount = 1;
        // The quotes would break a statement put together from raw text; SmsCodes compares the
        // stored message with them in it.
        sms.strMessage = QStringLiteral("안녕하세요 '따옴표'");
        sms.strCallback = callback;
        sms.strSendTime = QStringLiteral("2026-03-01 10:00");
        sms.nCompany = 1000;
        sms.strFirst = first;
        sms.nUseRefusal = 1;
        sms.nCenter = 10;
        return sms;
    }
};

TEST_F(MessagingService, SmsCodes)
{
    CMessagingService messaging(App());
    const QString serverError = QStringLiteral("서버 에러");
    struct Case {
        const char* name;
        const char* before;
        tagSmsSend sms;
        bool ok;
        int code;
        QString message;
        int boxes; // the failed call's records shown
    };
    // The cases run in order on one database state: the refused number stays listed and the money
    // stays deleted. The last case thus has no balance either, yet it is answered with the
    // callback number's error and not with kSmsNoBalance.
    const Case cases[] = {
        {"sent", "", Sms("010-1111-2222"), true, 0, QStringLiteral("1건이 전송 되었습니다"), 0},
        {"refused by the number", "INSERT INTO tbSmsDeny (company_code, phone) VALUES (1000, '01011112222')",
         Sms("01011112222"), false, CMessagingService::kSmsRefused, QStringLiteral("수신거부된 번호입니다!!"), 0},
        {"no money", "DELETE FROM tbCallMoney", Sms("01033334444"), false, CMessagingService::kSmsNoBalance,
         QStringLiteral("충전금이 부족합니다."), 0},
        {"a callback number not the office's", "", Sms("01033334444", QStringLiteral("0101234567")), false,
         CResultCode::kCallFailed, serverError, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.before)
            Sql(QString::fromUtf8(c.before));
        RecordingMessageSink sink;
        const quint64 generation = App().ConnectionGeneration();
        const CResult<int> r = messaging.SendSms(c.sms);
        EXPECT_EQ(r.Ok(), c.ok);
        EXPECT_EQ(r.Code(), c.code);
        EXPECT_EQ(r.Message(), c.message);
        ASSERT_EQ(!sink.boxes.isEmpty(), c.boxes != 0);
        if (c.boxes) {
            EXPECT_TRUE(sink.boxes[0].text.contains(QStringLiteral("등록되지 않은 회신번호입니다.")));
        }
        EXPECT_EQ(App().ConnectionGeneration(), generation); // nothing repaired
    }
    // string_agg would join a second row with a comma, so this one text proves both that a single
    // message was queued and that 010-1111-2222 was stored as digits.
    EXPECT_EQ(Scalar("SELECT string_agg(phone || '/' || message, ',') FROM tbSmsOutbox"),
              QStringLiteral("01011112222/안녕하세요 '따옴표'"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM tbCallMoney"), "0"); // the money of the one sent went with the fixture's
}

TEST_F(MessagingService, ManyRecipientsThroughTheirTable)
{
    CMessagingService messaging(App());
    const QString table = QStringLiteral("smstemp_1000_9001");
    // A temporary table is seen only by the session that made it, which is why the rows below go
    // in through AppScalar and not through Sql.
    EXPECT_TRUE(messaging.CreateRecipientTable(table).Ok());
    // What the bulk copy writes, on the same connection.
    AppScalar(QStringLiteral("INSERT INTO pg_temp.%1 (phone) VALUES ('01011112222'), ('01033334444'), "
                             "('010-3333-4444')")
                  .arg(table));
    tagSmsSend sms = Sms(QStringLiteral("01011112222"));
    // Three are announced but two are sent: 01033334444 and 010-3333-4444 are one number once the
    // dashes go, and strFirst repeats a number already in the table.
    sms.nCount = 3;
    sms.strTable = table;
    const CResult<int> r = messaging.SendSms(sms);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Value(), 2);
    EXPECT_EQ(r.Message(), QStringLiteral("2건이 전송 되었습니다"));
}

TEST_F(MessagingService, NoticePriceAndCallbacks)
{
    CMessagingService messaging(App());
    const auto notice = messaging.Notice(10, 1000);
    ASSERT_TRUE(notice.Ok());
    ASSERT_EQ(notice->size(), 1u);
    const tagNoticeRow& n = (*notice)[0];
    EXPECT_EQ(n.nID, 10);
    EXPECT_EQ(n.nOlderID, 0);
    EXPECT_EQ(n.nNewerID, 12); // 11 is another office's
    EXPECT_EQ(n.nAudience, 1);
    EXPECT_EQ(n.nRefID, 1000);
    EXPECT_EQ(n.strWriter, QStringLiteral("관리자"));
    EXPECT_EQ(n.strTitle, QStringLiteral("첫 공지"));
    EXPECT_EQ(n.strContent, QStringLiteral("내용 하나"));
    EXPECT_EQ(n.dtWritten, QDateTime(QDate(2026, 3, 1), QTime(9, 30)));
    // Another office's notice, asked for in the operator's own office, is an empty answer; asking
    // in the name of office 3000, as the loop below does, is a failed call.
    EXPECT_TRUE(messaging.Notice(11, 1000)->empty());

    const auto own = messaging.SmsPrice(1000);
    ASSERT_TRUE(own.Ok());
    EXPECT_DOUBLE_EQ(own.Value(), 20);
    EXPECT_DOUBLE_EQ(messaging.SmsPrice(1002).Value(), 17.5);

    const auto callbacks = messaging.SmsCallbacks(1000);
    ASSERT_TRUE(callbacks.Ok());
    QStringList numbers;
    for (const tagSmsCallbackRow& c : callbacks.Value())
        numbers << QStringLiteral("%1:%2").arg(c.nCompanyID).arg(c.strNumber);
    // The office's 02-111-2222 comes back without its dashes.
    EXPECT_TRUE(numbers.contains(QStringLiteral("1000:021112222"))) << qPrintable(numbers.join(','));

    // Another office's: refused, with the records shown.
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        // Made anew in each step, so a box from one refused call can't pass for that of the next.
        RecordingMessageSink sink;
        const int code = step == 0   ? messaging.Notice(10, 3000).Code()
                         : step == 1 ? messaging.SmsPrice(3000).Code()
                                     : messaging.SmsCallbacks(3000).Code();
        EXPECT_EQ(code, CResultCode::kCallFailed);
        EXPECT_FALSE(sink.boxes.isEmpty());
    }
}

} // namespace
