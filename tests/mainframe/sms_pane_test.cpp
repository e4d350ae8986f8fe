// The SMS pane: recipients, the send-time dialog, and sending through the
// server, which queues the messages in its outbox and charges the call money
// in the same transaction.
#include "core/CPloverApp.h"
#include "mainframe/CDlgSendSms.h"
#include "mainframe/CPaneSms.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <sqlext.h>
#include <sqlucode.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <QTimeEdit>

namespace {

// Texts come in row order with repeats kept, so comparing the result checks order and duplicates
// as well as content.
QStringList ListTexts(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// ---- recipients, without the database -------------------------------------------

TEST(SmsPaneRecipients, AddRecipientTakesMobileNumbersOnce)
{
    // The pane is given no app here, so editing the recipient list must work without a session.
    CPaneSms pane;
    // A number is taken when, after trimming, it has 10 or 11 characters, starts as a mobile
    // number and is not listed yet. Dashes are not removed on this path, unlike for typed numbers.
    struct Case {
        const char* phone;
        bool added;
    } cases[] = {
        {"01012345678", true},   {" 0101234567 ", true}, {"01012345678", false}, // listed already
        {"0212345678", false},   {"010123456", false},   {"010123456789", false},
        {"010-1234-5678", false}, // 13 characters
    };
    int expected = 0;
    for (const Case& c : cases) {
        pane.AddRecipient(QString::fromUtf8(c.phone));
        // A running total, so a refused number must leave the list at its previous length.
        expected += c.added ? 1 : 0;
        EXPECT_EQ(pane.RecipientList()->count(), expected) << c.phone;
    }
    EXPECT_EQ(ListTexts(pane.RecipientList()), QStringList({"01012345678", "0101234567"}));
    EXPECT_EQ(pane.m_nSendCount, 2);
}

TEST(SmsPaneRecipients, TypedNumbersLoseTheirDashesAndMayRepeat)
{
    CPaneSms pane;
    // The dashes go before the length is judged: 010-123-456 becomes 9 digits and is left out,
    // while 02-1234-5678 becomes 10 and is kept, since typed numbers need no mobile prefix.
    for (const char* typed : {"010-1234-5678", "010-1234-5678", "010-123-456", "02-1234-5678"}) {
        pane.NumberEdit()->setText(QString::fromUtf8(typed));
        pane.OnAddNumber();
        // The edit is emptied for the refused number as well.
        EXPECT_TRUE(pane.NumberEdit()->text().isEmpty());
    }
    EXPECT_EQ(ListTexts(pane.RecipientList()), QStringList({"01012345678", "01012345678", "0212345678"}));
}

TEST(SmsPaneRecipients, DeleteRemovesTheSelectedNumberWhereverTheFocusIs)
{
    CPaneSms pane;
    // A widget in a hidden window cannot hold the keyboard focus, so the pane has to be shown
    // before setFocus.
    pane.show();
    pane.AddRecipient(QStringLiteral("01011112222"));
    pane.AddRecipient(QStringLiteral("01033334444"));
    pane.RecipientList()->setCurrentRow(0);
    pane.MessageEdit()->setPlainText(QStringLiteral("abc"));
    // With the cursor at the start, Delete has the letter a to remove; at the end of the text it
    // would change nothing and the last check would prove nothing.
    pane.MessageEdit()->moveCursor(QTextCursor::Start);
    pane.MessageEdit()->setFocus();
    QTest::keyClick(pane.MessageEdit(), Qt::Key_Delete);
    EXPECT_EQ(ListTexts(pane.RecipientList()), QStringList({"01033334444"}));
    EXPECT_EQ(pane.m_nSendCount, 1);
    // The key still reaches the message edit.
    EXPECT_EQ(pane.MessageEdit()->toPlainText(), "bc");

    pane.ClearRecipients();
    EXPECT_EQ(pane.RecipientList()->count(), 0);
    EXPECT_EQ(pane.m_nSendCount, 0);
}

TEST(SmsPaneRecipients, SetMessageTextCutsToEightyBytes)
{
    CPaneSms pane;
    // A syllable counts as two bytes here, not the three of UTF-8. The 41st would end at byte 82,
    // so it is dropped whole and 40 remain, exactly 80 bytes.
    pane.SetMessageText(QString(41, QChar(0xAC00))); // 41 syllables, 82 bytes
    EXPECT_EQ(pane.MessageEdit()->toPlainText(), QString(40, QChar(0xAC00)));
    EXPECT_EQ(pane.m_strCount, "80/80");
    pane.SetMessageText(QStringLiteral("hello"));
    // The count is padded to two places, hence the leading blank.
    EXPECT_EQ(pane.m_strCount, " 5/80");
}

// ---- the send-time dialog ---------------------------------------------------

QDateTime FixedNow() { return QDateTime(QDate(2026, 12, 14), QTime(10, 30, 20)); }

TEST(SendSmsDialog, ImmediateTakesNowAndScheduledMustNotBeInThePast)
{
    RecordingMessageSink boxes;
    // sendAt stays empty for the refused cases, where m_tmSend is not compared.
    struct Case {
        const char* name;
        int mode;
        QTime picked;
        bool accepted;
        QDateTime sendAt;
    } cases[] = {
        {"immediate ignores the pickers", 0, QTime(8, 0), true, FixedNow()},
        {"a minute ago", 1, QTime(10, 29), false, {}},
        {"this minute (seconds 0 is before now)", 1, QTime(10, 30), false, {}},
        {"next minute", 1, QTime(10, 31), true, QDateTime(QDate(2026, 12, 14), QTime(10, 31, 0))},
    };
    for (const Case& c : cases) {
        boxes.clear();
        CDlgSendSms dlg;
        // The fixed clock replaces the real one and stands at 10:30:20. A picked 10:30 means
        // 10:30:00, which is 20 seconds too early, while 10:31:00 is accepted.
        dlg.m_fnNow = &FixedNow;
        dlg.m_nCount = 3;
        dlg.writeControls();
        EXPECT_EQ(dlg.CountEdit()->text(), "3");
        // The dialog opens in immediate mode, so the pickers start disabled until the later radio
        // is clicked.
        EXPECT_FALSE(dlg.DateEdit()->isEnabled()) << c.name;
        (c.mode == 1 ? dlg.LaterRadio() : dlg.NowRadio())->click();
        EXPECT_EQ(dlg.TimeEdit()->isEnabled(), c.mode == 1) << c.name;
        dlg.DateEdit()->setDate(QDate(2026, 12, 14));
        // The time is set in immediate mode too: 08:00 lies in the past, and its acceptance shows
        // that the pickers are not read.
        dlg.TimeEdit()->setTime(c.picked);
        dlg.OnOK();
        // A new QDialog has the result Rejected, so a refused OK is seen by the result not having
        // become Accepted.
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted) << c.name;
        if (c.accepted) {
            EXPECT_EQ(dlg.m_tmSend, c.sendAt) << c.name;
            EXPECT_TRUE(boxes.boxes.isEmpty()) << c.name;
        } else {
            EXPECT_EQ(boxes.texts(),
                      QStringList({"예약된 시간이 현제시간보다 이전입니다.\n\n시스템 시계를 확인해 주세요."}))
                << c.name;
        }
        EXPECT_EQ(dlg.m_nSendMode, c.mode) << c.name;
        EXPECT_EQ(dlg.m_bUseRefusal, 1) << c.name;
    }
}

// ---- sending through the server ----------------------------------------------

// Head office 1000 (centre 10) with its branch 1002, each with a phone, and
// another head office 3000; operators 9001 and 9002 of 1000.
const char kOffice[] = R"SQL(
INSERT INTO companies (company_id, parent_code, group_code, center_code, name, tel) VALUES
  (1000, 1000, 7, 10, '본사', '02-111-2222'), (1002, 1000, 7, 10, '지사', '031-333-4444'),
  (1004, 1000, 7, 10, '무번호', ''), (3000, 3000, 9, 30, '다른본사', '051-555-6666');
INSERT INTO operators (user_id, company_id, login_id, password_hash, name, right_send_sms) VALUES
  (9001, 1000, 'smsop', corv_password_hash('pw1234'), '문자', true),
  (9002, 1000, 'smsop2', corv_password_hash('pw1234'), '문자2', true);
INSERT INTO tbSmsPrice (company_id, price) VALUES (0, 20);
)SQL";

// Each test gets a pane logged in as operator 9001 of company 1000, with 1000 of call money and a
// price of 20. The pane's callbacks and its dialog hook read the fixture's fields when they are
// called, so a test can change balance, mode or useRefusal after SetUp and before SendSms.
class SmsSend : public DbTest {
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
        // A fatal failure in the base SetUp returns from that function only, so it has to be
        // checked here before the app and the database are used.
        if (HasFatalFailure())
            return;
        // The tests of the suite share the database, so rows left by the previous one are cleared.
        // Companies, operators and the price stay as seeded.
        Sql("DELETE FROM tbSmsOutbox; DELETE FROM tbCallMoney; DELETE FROM tbSmsDeny;"
            "INSERT INTO tbCallMoney (company_id, amount) VALUES (1000, 1000)");
        App().m_nCompanyCode = 1000;
        App().m_nUserID = 9001;
        App().m_company.m_nCenterCode = 10;
        // The trailing blank is deliberate input: the callback stored in the outbox has none.
        App().m_company.m_strTel = QStringLiteral("02-111-2222 ");
        // The session must be that of m_nUserID, because the server refuses a work table that
        // carries another operator's number.
        LogInAs(9001);
        pane = std::make_unique<CPaneSms>();
        // In order: the balance the client believes in, the price of one message, and the call
        // that refreshes the display after a charge. The price equals the seeded 20, so client and
        // server reckon alike.
        pane->SetApp(&App(), {[this] { return balance; }, [] { return 20.0; }, [this] { ++refreshes; }});
        // Takes the place of the modal dialog, which would wait for a user. It checks the count
        // handed in, fills the fields SendSms reads back and accepts.
        pane->runSendDialog = [this](CDlgSendSms& dlg) {
            ++dialogs;
            EXPECT_EQ(dlg.m_nCount, expectedCount);
            dlg.m_nSendMode = mode;
            dlg.m_tmSend = sendAt;
            dlg.m_bUseRefusal = useRefusal;
            return int(QDialog::Accepted);
        };
    }

    // expectedCount assumes an empty list and numbers that AddRecipient accepts. A repeated or
    // malformed number would make the check in the dialog hook fail.
    void Compose(const QString& message, const QStringList& numbers)
    {
        pane->SetMessageText(message);
        for (const QString& n : numbers)
            pane->AddRecipient(n);
        expectedCount = int(numbers.size());
    }
    // Rows are sorted by phone so the text does not depend on insertion order. string_agg over no
    // rows is NULL, which the tests compare as an empty text.
    static QString Outbox()
    {
        return Scalar("SELECT string_agg(format('%s|%s|%s|%s|%s|%s', phone, callback, message, scheduled, "
                      "to_char(send_at, 'YYYY-MM-DD HH24:MI'), user_id), ';' ORDER BY phone) FROM tbSmsOutbox");
    }
    // The balance is the sum of the company's rows and not one stored figure, so a test can lower
    // it by inserting a negative amount.
    static int Balance() { return Scalar("SELECT sum(amount) FROM tbCallMoney WHERE company_id = 1000").toInt(); }

    std::unique_ptr<CPaneSms> pane;
    RecordingMessageSink boxes;
    double balance = 1000;
    int refreshes = 0;
    int dialogs = 0;
    int expectedCount = 0;
    int mode = 0;
    QDateTime sendAt = QDateTime(QDate(2026, 12, 14), QTime(11, 5));
    int useRefusal = 1;
};

TEST_F(SmsSend, CallbackNumbersListTheHeadOfficesPhonesOwnCompanyFirst)
{
    // The branch's own phone comes first, then that of its head office. Company 1004 has no phone
    // and 3000 belongs to another head office, so neither is listed.
    App().m_nCompanyCode = 1002;
    pane->LoadCallbackNumbers();
    QStringList items;
    for (int i = 0; i < pane->CallbackCombo()->count(); ++i)
        items << pane->CallbackCombo()->itemText(i);
    EXPECT_EQ(items, QStringList({"0313334444", "021112222"}));
    EXPECT_EQ(pane->CallbackCombo()->currentIndex(), 0);
}

TEST_F(SmsSend, OneRecipientGoesInlineAndIsCharged)
{
    Compose(QStringLiteral("it's 배차 완료  "), {QStringLiteral("01012345678")});
    // The mode is 0 although the dialog hook also hands over a date in sendAt. The row must still
    // carry the present time, within two minutes, so that date is ignored for an immediate send.
    pane->SendSms();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(boxes.texts(), QStringList({"1건이 전송 되었습니다"}));
    // The quote is stored as typed, the trailing blanks are gone, the
    // callback is the company's phone that AddRecipient put in.
    EXPECT_EQ(Scalar("SELECT format('%s|%s|%s|%s|%s|%s', phone, callback, message, scheduled, user_id, "
                     "abs(extract(epoch FROM send_at - localtimestamp(0))) < 120) FROM tbSmsOutbox"),
              "01012345678|02-111-2222|it's 배차 완료|f|9001|t");
    // One message at 20 from 1000.
    EXPECT_EQ(Balance(), 980);
    EXPECT_EQ(refreshes, 1);
    // No work table was made for one recipient.
    EXPECT_EQ(Scalar("SELECT count(*) FROM pg_tables WHERE tablename = 'smstemp_1000_9001'"), "0");
}

TEST_F(SmsSend, ManyRecipientsTravelThroughTheWorkTableAndLeaveItEmpty)
{
    // Mode 1 makes the send a scheduled one, so sendAt is stored as the send time.
    mode = 1;
    Compose(QStringLiteral("예약 안내"),
            {QStringLiteral("01011112222"), QStringLiteral("01033334444"), QStringLiteral("0105556666")});
    pane->SendSms();
    EXPECT_EQ(boxes.texts(), QStringList({"3건이 전송 되었습니다"}));
    EXPECT_EQ(Outbox(), "01011112222|02-111-2222|예약 안내|t|2026-12-14 11:05|9001;"
                        "01033334444|02-111-2222|예약 안내|t|2026-12-14 11:05|9001;"
                        "0105556666|02-111-2222|예약 안내|t|2026-12-14 11:05|9001");
    // Three messages at 20 each: 1000 - 60.
    EXPECT_EQ(Balance(), 940);
    // The work table is the connection's own (a temporary table): it is
    // there, emptied.
    EXPECT_EQ(Scalar("SELECT string_agg(pg_relation_size(c.oid)::text, ',') FROM pg_class c"
                     " WHERE c.relname = 'smstemp_1000_9001' AND c.relpersistence = 't'"),
              "0");
}

TEST_F(SmsSend, RefusalsAreLeftOutOnlyWhenAsked)
{
    // The refusal is stored with dashes and the recipient without, so the match must not depend on
    // them.
    Sql("INSERT INTO tbSmsDeny (company_code, phone) VALUES (1000, '010-1111-2222')");
    Compose(QStringLiteral("안내"), {QStringLiteral("01011112222")});
    pane->SendSms();
    EXPECT_EQ(boxes.texts(), QStringList({"수신거부된 번호입니다!!"}));
    EXPECT_EQ(boxes.boxes.value(0).caption, "수신거부");
    EXPECT_EQ(Outbox(), "");
    EXPECT_EQ(Balance(), 1000);
    // Nothing was charged, so the balance display is not refreshed.
    EXPECT_EQ(refreshes, 0);

    boxes.clear();
    // The refused number is still in the list after the stopped send. Of the two entries one is
    // left out and one is sent.
    pane->AddRecipient(QStringLiteral("01033334444"));
    expectedCount = 2;
    pane->SendSms();
    EXPECT_EQ(boxes.texts(), QStringList({"1건이 전송 되었습니다"}));
    EXPECT_EQ(Scalar("SELECT string_agg(phone, ',') FROM tbSmsOutbox"), "01033334444");

    boxes.clear();
    useRefusal = 0;
    // Neither number was added again: a successful send keeps the list as well, and with refusals
    // not asked for, both entries go out.
    pane->SendSms();
    EXPECT_EQ(boxes.texts(), QStringList({"2건이 전송 되었습니다"}));
}

TEST_F(SmsSend, ABalanceTooLowSendsNothingAndChargesNothing)
{
    // The client's own check: 100 - 6 x 20 < 0 stops before the dialog.
    balance = 100;
    QStringList six;
    // Ten fixed digits and the index give 11-digit numbers that differ, as AddRecipient would drop
    // repeats.
    for (int i = 0; i < 6; ++i)
        six << QStringLiteral("0101234000%1").arg(i);
    Compose(QStringLiteral("안내"), six);
    pane->SendSms();
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(boxes.texts(), QStringList({"잔액이 부족합니다!\n\n충전후 이용하세요!"}));
    EXPECT_EQ(boxes.boxes.value(0).caption, "잔액부족");

    // The server's check, when the client's balance is out of date.
    boxes.clear();
    balance = 100000;
    // On the server 1000 - 900 leaves 100, less than the 120 for six messages, while the client's
    // 100000 lets the send get past its own check.
    Sql("INSERT INTO tbCallMoney (company_id, amount) VALUES (1000, -900)");
    pane->SendSms();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(boxes.texts(), QStringList({"충전금이 부족합니다."}));
    EXPECT_EQ(Outbox(), "");
    EXPECT_EQ(Balance(), 100);
}

TEST_F(SmsSend, AFailingCopySendsNothing)
{
    // A number of 8 characters or fewer is not copied, so the copy reports
    // fewer rows than entries and the send stops before the server call.
    Compose(QStringLiteral("안내"), {QStringLiteral("01011112222")});
    pane->NumberEdit()->setText(QStringLiteral("1234-5678-90"));
    pane->OnAddNumber(); // 10 digits, kept
    // Adding the item straight to the list bypasses the length check of the pane's own methods,
    // which would refuse 8 digits. The send count has to be updated by hand for the same reason.
    pane->RecipientList()->addItem(QStringLiteral("12345678"));
    pane->UpdateSendCount();
    expectedCount = 3;
    pane->SendSms();
    EXPECT_EQ(boxes.texts(), QStringList({"데이터 전송 오류-0"}));
    EXPECT_EQ(boxes.boxes.value(0).caption, "전송실패");
    EXPECT_EQ(Outbox(), "");
    EXPECT_EQ(Balance(), 1000);
    // The rows that did reach the table are not sent by the next send: it
    // starts with a fresh table.
    pane->ClearRecipients();
    // Two recipients, so that the send goes through the work table again; a single one would
    // travel inline and could not show leftover rows.
    Compose(QStringLiteral("다시"), {QStringLiteral("01055556666"), QStringLiteral("01077778888")});
    pane->SendSms();
    EXPECT_EQ(boxes.texts().last(), "2건이 전송 되었습니다");
    EXPECT_EQ(Scalar("SELECT string_agg(phone, ',' ORDER BY phone) FROM tbSmsOutbox"), "01055556666,01077778888");
}

TEST_F(SmsSend, RefusalsBeforeTheServerLeaveThePaneAsItIs)
{
    // callback is the text of the combo, answer the button given to the question box, and dialogs
    // how often the send-time dialog may open. Blanks count as empty in both the callback and the
    // message.
    struct Case {
        const char* name;
        const char* message;
        bool withRecipient;
        const char* callback;
        int answer;
        QStringList expected;
        int dialogs;
    } cases[] = {
        {"no recipients", "안내", false, "02", IDOK, {"전송목록이 없습니다."}, 0},
        {"no callback, not sent", "안내", true, " ", IDNO, {"회신번호가 없습니다.\n\n발송하시겠습니까?"}, 0},
        {"empty text", "   ", true, "02", IDOK, {"내용이 없습니다.\n\n발송할 내용을 작성해 주세요."}, 0},
        {"no callback, sent", "안내", true, "", IDYES,
         {"회신번호가 없습니다.\n\n발송하시겠습니까?", "1건이 전송 되었습니다"}, 1},
    };
    for (const Case& c : cases) {
        boxes.clear();
        boxes.answers = {c.answer};
        dialogs = 0;
        pane->ClearRecipients();
        pane->SetMessageText(QString::fromUtf8(c.message));
        if (c.withRecipient)
            pane->AddRecipient(QStringLiteral("01012345678"));
        expectedCount = c.withRecipient ? 1 : 0;
        // This has to follow AddRecipient, which puts the company's phone into the combo and would
        // hide the missing callback.
        pane->CallbackCombo()->setEditText(QString::fromUtf8(c.callback));
        pane->SendSms();
        EXPECT_EQ(boxes.texts(), c.expected) << c.name;
        EXPECT_EQ(dialogs, c.dialogs) << c.name;
        // The list is the same after a refusal and after the one case that sends.
        EXPECT_EQ(pane->RecipientList()->count(), expectedCount) << c.name;
    }
}

TEST_F(SmsSend, TheServerRefusesAnotherOperatorsOrAnyOtherTable)
{
    // Runs a statement on the client's connection: true when it succeeded.
    auto runs = [](const char* sql) {
        SQLHSTMT st = SQL_NULL_HSTMT;
        // Returning true here makes the test fail: the callers expect false, and a statement that
        // never ran must not pass for one the server refused.
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, App().m_hDbc, &st)))
            return true;
        // The text is kept in a named variable because utf16() points into it and the pointer must
        // last through the call.
        const QString text = QString::fromUtf8(sql);
        const bool ok = SQL_SUCCEEDED(SQLExecDirectW(st, (SQLWCHAR*)text.utf16(), SQL_NTS));
        SQLFreeHandle(SQL_HANDLE_STMT, st);
        return ok;
    };
    // The session is operator 9001 of company 1000. The calls try to make another operator's
    // table, an ordinary one and another company's, then to send from another operator's table,
    // and last to send in the name of company 3000.
    for (const char* call : {"SELECT ca_CreateTempTable('smstemp_1000_9002')", "SELECT ca_CreateTempTable('tbOrder')",
                             "SELECT ca_CreateTempTable('smstemp_3000_9001')",
                             "SELECT ca_SmsMsgNew(1, 2, 'x', '', 0, '', 1000, '', 1, 'smstemp_1000_9002', 10)",
                             "SELECT ca_SmsMsgNew(1, 1, 'x', '', 0, '', 3000, '01012345678', 1, '', 30)"}) {
        EXPECT_FALSE(runs(call)) << call;
    }
    EXPECT_EQ(Outbox(), "");
    // None was made (the operator's own, of an earlier send, may be there).
    EXPECT_EQ(Scalar("SELECT count(*) FROM pg_tables WHERE tablename LIKE 'smstemp_%'"
                     " AND tablename <> 'smstemp_1000_9001'"),
              "0");
}

} // namespace
