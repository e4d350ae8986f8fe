// The SMS send of the rider-notice window: the checks before the send-time
// dialog, the copy of the riders' numbers into the work table and the send
// through the server's outbox.
#include "core/CPloverApp.h"
#include "mainframe/CDlgSendSms.h"
#include "mainframe/RiderNoticeSms.h"
#include "services/CMessagingService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDateEdit>
#include <QRadioButton>
#include <QTimeEdit>

namespace {

using Rider = CMessagingService::tagSmsRider;

// ---- the send-time check is made to the second --------------------------------

QDateTime g_now;
// Each dialog under test gets this function as its clock, so g_now has to be set before the dialog
// reads the time.
QDateTime Now() { return g_now; }

TEST(NoticeSendTime, TheCurrentMinuteIsTakenOnlyAtItsSecondZero)
{
    RecordingMessageSink boxes;
    struct Case {
        QTime now;
        bool accepted;
    } cases[] = {
        {QTime(10, 30, 0, 500), true}, // still 10:30:00 to the second
        {QTime(10, 30, 1), false},
        {QTime(10, 29, 59, 999), true},
    };
    // Every case builds its own dialog, so the result of one case cannot pass for the result of
    // the next.
    for (const Case& c : cases) {
        g_now = QDateTime(QDate(2026, 12, 14), c.now);
        CDlgSendSms dlg;
        dlg.m_fnNow = &Now;
        dlg.writeControls();
        dlg.LaterRadio()->click();
        dlg.DateEdit()->setDate(QDate(2026, 12, 14));
        dlg.TimeEdit()->setTime(QTime(10, 30));
        dlg.OnOK();
        // The chosen time is 10:30:00 and is compared with the clock cut to whole seconds. At
        // 10:30:00.500 the two are equal and the send is taken, while at 10:30:01 the chosen time
        // is already past and the dialog is not accepted.
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted) << c.now.toString(QStringLiteral("HH:mm:ss.zzz")).toStdString();
    }
    // Sent at once, the time has no milliseconds either.
    g_now = QDateTime(QDate(2026, 12, 14), QTime(10, 30, 7, 300));
    // The radio button is not touched here, so the dialog's starting choice applies and m_tmSend
    // comes from the clock instead of the date and time edits.
    CDlgSendSms dlg;
    dlg.m_fnNow = &Now;
    dlg.writeControls();
    dlg.OnOK();
    EXPECT_EQ(dlg.m_tmSend, QDateTime(QDate(2026, 12, 14), QTime(10, 30, 7)));
}

// ---- the checks before the dialog --------------------------------------------

TEST(NoticeSmsChecks, RefusalsInTheirOrder)
{
    const QString tooLong = QStringLiteral("SMS메세지 발송은 80Byte까지입니다.\n\n내용을 줄여 주시기 바랍니다.");
    const QString noBalance = QStringLiteral("잔액이 부족합니다!\n\n충전후 이용하세요!");
    // The limit of 80 counts a Hangul syllable as two bytes and a letter as one. So 40 syllables
    // make 80 and pass, 41 make 82 and fail, and 79 letters with one syllable make 81 and fail.
    struct Case {
        const char* name;
        QString text;
        int riders;
        // The check looks at what is left after the send. From 1000, 50 riders at 20 leave 0 and
        // pass, while 51 leave -20 and are refused. From 19.5, one rider leaves -0.5, which is cut
        // to 0 and passes.
        double balance;
        float price;
        int code; // 0: passes
        QString message;
        QString caption;
    } cases[] = {
        {"40 syllables", QString(40, QChar(0xAC00)), 1, 1000, 20, 0, {}, {}},
        {"41 syllables", QString(41, QChar(0xAC00)), 1, 1000, 20, CMessagingService::kNoticeSmsTooLong, tooLong, {}},
        {"80 letters", QString(80, QLatin1Char('a')), 1, 1000, 20, 0, {}, {}},
        {"79 letters and a syllable", QString(79, QLatin1Char('a')) + QChar(0xAC00), 1, 1000, 20,
         CMessagingService::kNoticeSmsTooLong, tooLong, {}},
        {"50 riders at 20 from 1000", "안내", 50, 1000, 20, 0, {}, {}},
        {"51 riders at 20 from 1000", "안내", 51, 1000, 20, CMessagingService::kNoticeNoBalance, noBalance,
         "잔액부족"},
        {"a fraction short is truncated to 0", "안내", 1, 19.5, 20, 0, {}, {}},
        {"no rider", "안내", 0, 1000, 20, CMessagingService::kNoticeNoRider, "기사를 선택해 주세요", {}},
        {"no text before the balance", "", 51, 1000, 20, CMessagingService::kNoticeNoText,
         "공지사항 내용을 입력해 주세요", {}},
    };
    for (const Case& c : cases) {
        // The case without text also has too many riders for its balance, yet it reports the
        // missing text. That pins the text check ahead of the balance check.
        const CResult<int> r = CMessagingService::CheckNoticeSms(c.text, c.riders, c.balance, c.price);
        EXPECT_EQ(r.Ok(), c.code == 0) << c.name;
        EXPECT_EQ(r.Code(), c.code) << c.name;
        EXPECT_EQ(r.Message(), c.message) << c.name;
        // The caption is worked out from the result alone. In this table only the missing balance
        // has one, and the other refusals and the passing cases give an empty caption.
        EXPECT_EQ(CMessagingService::NoticeSmsCaption(r), c.caption) << c.name;
    }
}

// ---- sending through the server -------------------------------------------------

// Head office 1000 (centre 10) with its branch 1002; operator 9001 of 1000.
const char kOffice[] = R"SQL(
INSERT INTO companies (company_id, parent_code, group_code, center_code, name, tel) VALUES
  (1000, 1000, 7, 10, '본사', '02-111-2222'), (1002, 1000, 7, 10, '지사', '031-333-4444'),
  (3000, 3000, 9, 30, '다른본사', '051-555-6666');
INSERT INTO operators (user_id, company_id, login_id, password_hash, name, right_send_sms) VALUES
  (9001, 1000, 'smsop', corv_password_hash('pw1234'), '문자', true);
INSERT INTO tbSmsPrice (company_id, price) VALUES (0, 20);
)SQL";

// Runs the notice send against a real test database. The offices are inserted once for the suite,
// while the outbox, the ledger and the refusals are reset before each test, so tests can run in
// any order. Send() stands in for the window and its dialog, and the static helpers read back what
// the server stored.
class NoticeSms : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (s_app)
            Sql(QString::fromUtf8(kOffice));
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so it has to be asked
        // for here before any SQL runs.
        if (HasFatalFailure())
            return;
        // The ledger restarts with a single row of 1000, from which the expected balances below
        // are counted. The row limit is deleted too, in case a test stopped before removing it.
        Sql("DELETE FROM tbSmsOutbox; DELETE FROM tbCallMoney; DELETE FROM tbSmsDeny;"
            "DELETE FROM server_settings WHERE name = 'sms_work_rows_max';"
            "INSERT INTO tbCallMoney (company_id, amount) VALUES (1000, 1000)");
        // The company and user codes also form the name of the work table that WorkTableSize()
        // looks for, smstemp_1000_9001.
        App().m_nCompanyCode = 1000;
        App().m_nUserID = 9001;
        App().m_company.m_nCenterCode = 10;
        App().m_company.m_strTel = QStringLiteral("02-111-2222");
        LogInAs(9001);
    }

    // The send as the window makes it: the dialog answers OK at once.
    int Send(const std::vector<Rider>& riders, const QString& text, double balance = 1000)
    {
        // The balance passed here is the client's own figure and is separate from the tbCallMoney
        // ledger. A test can therefore get past the client's check and still be refused by the
        // server.
        return SendRiderNoticeSms(
            App(), nullptr, riders, text, balance, 20.0f, [this] { ++refreshes; },
            [this](CDlgSendSms& dlg) {
                // The count is noted on each call, so an empty dialogCounts proves that the dialog
                // was never reached.
                dialogCounts << dlg.m_nCount;
                dlg.m_nSendMode = mode;
                dlg.m_tmSend = QDateTime(QDate(2026, 12, 14), QTime(11, 5));
                dlg.m_bUseRefusal = 1;
                return int(QDialog::Accepted);
            });
    }
    static QString Outbox()
    {
        // string_agg gives NULL over no rows, which coalesce turns into an empty string. Sorting
        // by phone makes the result independent of the order of insertion.
        return Scalar("SELECT coalesce(string_agg(phone, ',' ORDER BY phone), '') FROM tbSmsOutbox");
    }
    static int Balance() { return Scalar("SELECT sum(amount) FROM tbCallMoney WHERE company_id = 1000").toInt(); }
    // Bytes the work table holds: 0 once emptied, "" when there is none.
    static QString WorkTableSize()
    {
        // pg_class also lists the temporary tables of other sessions, marked 't'. The size is used
        // instead of a row count because deleted rows would still occupy pages, so "0" means that
        // the table's storage was really emptied.
        return Scalar("SELECT coalesce(string_agg(pg_relation_size(c.oid)::text, ','), '') FROM pg_class c"
                      " WHERE c.relname = 'smstemp_1000_9001' AND c.relpersistence = 't'");
    }
    static std::vector<Rider> Riders(const QStringList& phones)
    {
        std::vector<Rider> out;
        int id = 1;
        // A braced list is evaluated from left to right, so the name already sees the raised id:
        // the first rider has id 1 and the name 기사2.
        for (const QString& p : phones)
            out.push_back({id++, QStringLiteral("기사%1").arg(id), p});
        return out;
    }

    RecordingMessageSink boxes;
    QList<int> dialogCounts;
    int refreshes = 0;
    int mode = 0;
};

TEST_F(NoticeSms, OneRiderGoesInlineWithoutAWorkTable)
{
    // One rider's number is not checked for its length.
    EXPECT_EQ(Send(Riders({"0101234"}), QStringLiteral("it's 공지")), 1);
    EXPECT_EQ(dialogCounts, QList<int>({1}));
    EXPECT_EQ(boxes.texts(), QStringList({"1건이 전송 되었습니다"}));
    EXPECT_EQ(boxes.boxes.value(0).caption, "");
    // The quote travels as typed (the text is bound, not doubled).
    EXPECT_EQ(Scalar("SELECT format('%s|%s|%s', phone, callback, message) FROM tbSmsOutbox"),
              "0101234|02-111-2222|it's 공지");
    // The empty string means that no work table exists at all, unlike the "0" of a table that was
    // filled and then emptied. The number has 7 characters and would have been dropped on the way
    // through the work table.
    EXPECT_EQ(WorkTableSize(), "");
    EXPECT_EQ(Balance(), 980);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(NoticeSms, ManyRidersSendExactlyTheNumbersLoaded)
{
    // Mode 1 is the scheduled send. The rows must then carry the time that Send() puts into the
    // dialog, 2026-12-14 11:05.
    mode = 1;
    // Numbers of 9 characters or fewer are skipped.
    const std::vector<Rider> riders =
        Riders({"01011112222", "010-3333-4444", "010123456", "", "0105556666", "02-1234"});
    EXPECT_EQ(Send(riders, QStringLiteral("배차 공지")), 3);
    // The dialog is told of all 6 riders. Those with 9, 0 and 7 characters drop out only later,
    // during the load, which leaves 3.
    EXPECT_EQ(dialogCounts, QList<int>({6}));
    EXPECT_EQ(boxes.texts(), QStringList({"3건이 전송 되었습니다"}));
    EXPECT_EQ(Outbox(), "01011112222,01033334444,0105556666");
    // DISTINCT folds equal rows into one, so a single value here means that all three messages
    // have the same flag and time.
    EXPECT_EQ(Scalar("SELECT string_agg(DISTINCT format('%s|%s', scheduled, to_char(send_at, 'YYYY-MM-DD HH24:MI')),"
                     " ',') FROM tbSmsOutbox"),
              "t|2026-12-14 11:05");
    // Only the messages sent are charged: 1000 - 3 * 20 = 940.
    EXPECT_EQ(Balance(), 940);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(WorkTableSize(), "0");
}

TEST_F(NoticeSms, RidersOfTheGroupListHaveNoNumbersAndNothingIsSent)
{
    EXPECT_EQ(Send(Riders({"", "", ""}), QStringLiteral("공지")), 0);
    // The number at the end of the text is the result's value, here the 0 rows loaded. The same
    // pattern gives "--4" when the value is -4.
    EXPECT_EQ(boxes.texts(), QStringList({"데이터 전송 오류-0"}));
    EXPECT_EQ(boxes.boxes.value(0).caption, "전송실패");
    EXPECT_EQ(Outbox(), "");
    EXPECT_EQ(Balance(), 1000);
    EXPECT_EQ(refreshes, 0);
}

TEST_F(NoticeSms, ALoadFailingMidwaySendsNothingAndLeavesTheTableEmpty)
{
    // The server takes 3 rows; batches of 2 put the first two in before the
    // second batch is refused.
    Sql("INSERT INTO server_settings (name, value) VALUES ('sms_work_rows_max', 3)");
    // The service is called directly because Send() has no argument for the batch size, which is
    // the final 2 below. With 5 riders and room for 3 rows, the second batch would bring the table
    // to 4.
    CMessagingService sms(App());
    const CResult<int> r =
        sms.SendNoticeSms(Riders({"01011110001", "01011110002", "01011110003", "01011110004", "01011110005"}),
                          QStringLiteral("공지"), 0, QDateTime::currentDateTime(), 1, 2);
    // The limit goes before the checks, so it cannot affect the second send at the end of the
    // test.
    Sql("DELETE FROM server_settings WHERE name = 'sms_work_rows_max'");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.Code(), CMessagingService::kNoticeCopyFailed);
    EXPECT_EQ(r.Value(), -4);
    EXPECT_EQ(r.Message(), "데이터 전송 오류--4");
    EXPECT_EQ(CMessagingService::NoticeSmsCaption(r), "전송실패");
    EXPECT_EQ(Outbox(), "");
    // The two rows of the first batch were already in the table, so 0 shows that a failed load
    // clears up after itself.
    EXPECT_EQ(WorkTableSize(), "0");
    EXPECT_EQ(Balance(), 1000);

    // The next send carries only its own riders.
    EXPECT_EQ(Send(Riders({"01022220001", "01022220002"}), QStringLiteral("다시")), 2);
    // Rows left over from the failed load would show up here as numbers starting with 0101111.
    EXPECT_EQ(Outbox(), "01022220001,01022220002");
}

TEST_F(NoticeSms, TheServersAnswersGiveTheirMessages)
{
    // The refusal is stored with hyphens while the rider's number has none, so the first case also
    // needs the two forms to match.
    Sql("INSERT INTO tbSmsDeny (company_code, phone) VALUES (1000, '010-1111-2222')");
    struct Case {
        const char* name;
        QStringList phones;
        int callMoneyChange;
        QString text;
        QString caption;
        // This is a running total, since refreshes is not reset between cases. The 1 in the last
        // case therefore means that the refused send added no refresh.
        int refreshes;
    } cases[] = {
        {"a refused number", {"01011112222"}, 0, "수신거부된 번호입니다!!", "수신거부", 0},
        {"three sent", {"01033330001", "01033330002", "01033330003"}, 0, "3건이 전송 되었습니다", "", 1},
        {"the server's balance is short", {"01044440001", "01044440002"}, -950, "충전금이 부족합니다.", "전송실패", 1},
    };
    for (const Case& c : cases) {
        boxes.clear();
        // The extra row takes the ledger below the 40 that two messages cost, while Send() still
        // passes 1000 as the client's balance. Only the server can refuse this send.
        if (c.callMoneyChange)
            Sql(QStringLiteral("INSERT INTO tbCallMoney (company_id, amount) VALUES (1000, %1)").arg(c.callMoneyChange));
        Send(Riders(c.phones), QStringLiteral("안내"));
        EXPECT_EQ(boxes.texts(), QStringList({c.text})) << c.name;
        EXPECT_EQ(boxes.boxes.value(0).caption, c.caption) << c.name;
        EXPECT_EQ(refreshes, c.refreshes) << c.name;
    }
    EXPECT_EQ(Outbox(), "01033330001,01033330002,01033330003");
}

TEST_F(NoticeSms, AFailedCallShowsItsRecordsThenServerError)
{
    // A sender number the office never registered is refused by the server.
    App().m_company.m_strTel = QStringLiteral("0999999999");
    EXPECT_EQ(Send(Riders({"01011112222"}), QStringLiteral("안내")), 0);
    const QStringList texts = boxes.texts();
    // The driver may report several records, so only the first and the last text are checked.
    // Stopping here keeps front() and back() off an empty list.
    ASSERT_GE(texts.size(), 2);
    EXPECT_EQ(texts.front(), QStringLiteral("등록되지 않은 회신번호입니다."));
    EXPECT_EQ(texts.back(), "서버 에러");
    EXPECT_EQ(boxes.boxes.back().caption, "전송실패");
    EXPECT_EQ(Outbox(), "");
    EXPECT_EQ(refreshes, 0);
}

TEST_F(NoticeSms, RefusalsBeforeTheDialogSendNothing)
{
    // The first text has 82 bytes. The second send would cost 51 * 20 = 1020 against 1000, and it
    // repeats one number because riders are counted, not distinct numbers.
    EXPECT_EQ(Send(Riders({"01011112222"}), QString(41, QChar(0xAC00))), 0);
    EXPECT_EQ(Send(Riders(QStringList(51, "01011112222")), QStringLiteral("안내")), 0);
    EXPECT_EQ(boxes.texts(), QStringList({"SMS메세지 발송은 80Byte까지입니다.\n\n내용을 줄여 주시기 바랍니다.",
                                          "잔액이 부족합니다!\n\n충전후 이용하세요!"}));
    EXPECT_TRUE(dialogCounts.isEmpty());
    EXPECT_EQ(Outbox(), "");
}

} // namespace
