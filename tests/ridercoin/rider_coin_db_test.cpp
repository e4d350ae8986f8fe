// Rider deposits against the real server: the booking's codes, the ledger
// row and the balance written together, two take-offs at once, and the
// deposit dialog with its search popup.
#include "controls/CAutoFind.h"
#include "core/CPloverApp.h"
#include "platform/MessageBox.h"
#include "riders/CDlgRiderCoin.h"
#include "services/CRiderService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Head office 700 with its branch 701; 800 is another head office.
class RiderCoinDb : public DbTest {
public:
    // GoogleTest runs this once for each suite, so the dialog fixture below, which inherits it,
    // runs it again and s_operator is assigned anew.
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (!s_app)
            return;
        // The seed decides later expectations. Riders 71 and 74 belong to 700 and 72 to its
        // branch, so 72 is "another company" for a take-off yet still found by the search. 71 and
        // 74 share the syllable 김, which the name search relies on for its two hits.
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, center_code, parent_code, group_code, name) VALUES
    (700, 70, 700, 7, '한빛본사'), (701, 70, 700, 7, '한빛지사'), (800, 80, 800, 8, '남의본사');
INSERT INTO riders (rider_id, company_id, rider_no, name) VALUES
    (71, 700, 11, '김하나'), (72, 701, 12, '이두리'), (74, 700, 21, '김세번'), (81, 800, 13, '정다섯');
)SQL"));
        s_operator = LogInToCompany(700);
    }

protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns from that function only, hence the check
        // before the database is touched.
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // The client state is set again for each test because the refusal test switches
        // m_bRightRiderCharge. The user name here differs from the one SetServerRight writes, so a
        // ledger row shows which of the two was used.
        App().m_nCompanyCode = 700;
        App().m_strUserName = QStringLiteral("운영");
        App().m_bRightRiderCharge = true;
        Sql("DELETE FROM rider_coin_ledger; UPDATE riders SET balance = 0;");
        SetServerRight(true);
    }
    // Changes the server's side of the right and leaves the client's m_bRightRiderCharge alone, so
    // the tests can make the two disagree.
    static void SetServerRight(bool right)
    {
        Sql(QStringLiteral("UPDATE operators SET right_rider_charge = %1, name = '정운영' WHERE user_id = %2")
                .arg(right ? "true" : "false")
                .arg(s_operator));
    }
    // Writes the balance without a ledger row, so LedgerRows counts nothing but bookings.
    static void SetBalance(int rider, int balance)
    {
        Sql(QStringLiteral("UPDATE riders SET balance = %1 WHERE rider_id = %2").arg(balance).arg(rider));
    }
    // Reads the table itself instead of asking CRiderService, so a wrong answer from the service
    // cannot confirm itself.
    static int Balance(int rider)
    {
        return Scalar(QStringLiteral("SELECT balance FROM riders WHERE rider_id = %1").arg(rider)).toInt();
    }
    static int LedgerRows() { return Scalar("SELECT count(*) FROM rider_coin_ledger").toInt(); }
    static int s_operator;
};
int RiderCoinDb::s_operator = 0;

TEST_F(RiderCoinDb, ABookingWritesTheLedgerRowAndTheBalanceTogether)
{
    RecordingMessageSink sink;
    CRiderService riders(App());
    // The apostrophe in the memo has to arrive unchanged in the ledger row. The third name, 아무개,
    // must not appear there at all.
    ASSERT_TRUE(riders.Deposit(71, 1, 30000, 700, QStringLiteral("아무개"), QStringLiteral("O'Neil 입금")));
    // The sign of the amount makes this a take-off: 30000 - 12000 leaves 18000. The kind does not
    // settle it, as the dialog test books a negative amount with kind 1.
    const CResult<int> off = riders.Deposit(71, 0, -12000, 700, QString(), QStringLiteral("차감"));
    ASSERT_TRUE(off) << off.Message().toStdString();
    EXPECT_EQ(off.Value(), CRiderService::kDepositBooked);
    EXPECT_EQ(Balance(71), 18000);
    // Each row holds the balance after it, the booking company and the
    // session's operator (not the name the call carries).
    EXPECT_EQ(Scalar("SELECT string_agg(kind || '/' || amount || '/' || balance || '/' || company_id || '/' || memo "
                     "|| '/' || operator_name, ',' ORDER BY ledger_id) FROM rider_coin_ledger WHERE rider_id = 71"),
              QStringLiteral("1/30000/30000/700/O'Neil 입금/정운영,0/-12000/18000/700/차감/정운영"));

    const CResult<int> balance = riders.RiderCoin(71);
    ASSERT_TRUE(balance);
    EXPECT_EQ(balance.Value(), 18000);
    const CResult<CRiderService::tagRiderCoinInfo> info = riders.RiderCoinInfo(71);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->strName, QStringLiteral("김하나"));
    EXPECT_EQ(info->nRiderNo, 11);
    EXPECT_EQ(info->nBalance, 18000);
    // The service reports through its results; a box here would mean it had talked to the user by
    // itself.
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('|').toStdString();
}

TEST_F(RiderCoinDb, EachRefusalHasItsOwnCodeAndBooksNothing)
{
    SetBalance(71, 1000);
    SetBalance(72, 5000);
    struct Case {
        const char* name;
        int rider, kind, amount;
        int code; // the refusal, or kDepositBooked
    };
    // The order matters, because balances carry over from case to case. The first take-off brings
    // rider 71 from 1000 to 0, which makes the next -1 short. Rider 74 goes from 0 to 2147483647,
    // the largest 32-bit int, so adding 1 is refused as a bad amount. The -90000 for rider 72
    // breaks two rules at once and shows that the company rule is answered before the balance
    // rule.
    const Case cases[] = {
        {"a take-off the balance covers", 71, 0, -1000, CRiderService::kDepositBooked},
        {"a take-off past the balance", 71, 0, -1, CRiderService::kDepositShort},
        {"a take-off from a branch's rider", 72, 0, -100, CRiderService::kDepositOtherCompany},
        {"another company's rider, balance too small as well", 72, 0, -90000, CRiderService::kDepositOtherCompany},
        {"money for a branch's rider", 72, 1, 100, CRiderService::kDepositBooked},
        {"key 0", 0, 0, 1000, CRiderService::kDepositNoRider},
        {"an unknown rider", 99, 0, 1000, CRiderService::kDepositNoRider},
        {"amount 0", 71, 0, 0, CRiderService::kDepositBadAmount},
        {"past the balance's range", 74, 0, 2147483647, CRiderService::kDepositBooked},
        {"one more past the range", 74, 0, 1, CRiderService::kDepositBadAmount},
        {"a kind no window offers", 71, 9, 1000, CRiderService::kDepositBadKind},
    };
    CRiderService riders(App());
    // Counts the cases that should write a row, three in this table, for comparison with the
    // ledger after the loop.
    int booked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessageSink sink;
        const int before = LedgerRows();
        const CResult<int> r = riders.Deposit(c.rider, c.kind, c.amount, 700, QString(), QString());
        // A refusal makes Ok() false, but Value() still holds the refusal's code, the same number
        // that Code() returns.
        EXPECT_EQ(r.Ok(), c.code == CRiderService::kDepositBooked);
        EXPECT_EQ(r.Value(), c.code);
        if (c.code == CRiderService::kDepositBooked) {
            ++booked;
            EXPECT_EQ(LedgerRows(), before + 1);
        } else {
            EXPECT_EQ(r.Code(), c.code);
            EXPECT_EQ(r.Message(), CRiderService::DepositRefusal(c.code));
            EXPECT_FALSE(r.Message().isEmpty());
            EXPECT_EQ(LedgerRows(), before);
        }
        EXPECT_TRUE(sink.boxes.isEmpty());
    }
    EXPECT_EQ(LedgerRows(), booked);
    EXPECT_EQ(Balance(71), 0);
    EXPECT_EQ(Balance(72), 5100);
    EXPECT_EQ(Balance(74), 2147483647);

    // The texts the dialog, the pane and the bulk charge show.
    EXPECT_EQ(CRiderService::DepositRefusal(-3), QStringLiteral("타기사는 마이너스 충전할 수 없습니다."));
    // The codes are written as numbers here, so a renumbering of the constants shows up even
    // though the cases above would still pass.
    EXPECT_EQ(CRiderService::DepositRefusal(-2), QStringLiteral("충전금이 부족합니다."));
    EXPECT_EQ(CRiderService::DepositRefusal(-1), QStringLiteral("기사 충전 권한이 없습니다."));

    // Without the right the server refuses, whatever the client believes.
    SetServerRight(false);
    RecordingMessageSink sink;
    // Rider, kind and amount are valid and the client's flag is still true from SetUp, so the
    // missing server right is the one reason left for a refusal.
    const CResult<int> r = riders.Deposit(71, 0, 1000, 700, QString(), QString());
    EXPECT_FALSE(r);
    EXPECT_EQ(r.Code(), CRiderService::kDepositNoRight);
    EXPECT_EQ(LedgerRows(), booked);
    // A rider or a company of another head office: the call itself fails.
    SetServerRight(true);
    // First a foreign rider booked by company 700, then a known rider booked by the foreign
    // company 800. Both must end as failed calls and not as refusal codes, so a caller has to look
    // at CallFailed as well as at the codes.
    for (const auto& [rider, company] : {std::pair{81, 700}, std::pair{71, 800}}) {
        const CResult<int> refused = riders.Deposit(rider, 0, -10, company, QString(), QString());
        EXPECT_TRUE(refused.CallFailed()) << rider;
        EXPECT_TRUE(riders.LastCallFailed()) << rider;
    }
    EXPECT_EQ(LedgerRows(), booked);
}

TEST_F(RiderCoinDb, TheBalanceCallTellsAFailureFromAZeroBalance)
{
    RecordingMessageSink sink;
    CRiderService riders(App());
    const CResult<int> zero = riders.RiderCoin(71);
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero.Value(), 0);
    // The flag describes the latest call, so it is read before the next one is made.
    EXPECT_FALSE(riders.LastCallFailed());
    // The raw call returns 0 for the foreign rider, the same number as rider 71's true balance.
    // LastCallFailed is what tells them apart, and RiderCoin carries that difference in its
    // result.
    EXPECT_EQ(App().ExecReturn(CDbCall("ca_GetRiderCoin1 (%d)", 81)), 0);
    EXPECT_TRUE(App().LastCallFailed());
    const CResult<int> other = riders.RiderCoin(81);
    EXPECT_FALSE(other);
    EXPECT_TRUE(other.CallFailed());
    EXPECT_TRUE(riders.LastCallFailed());
    EXPECT_TRUE(sink.boxes.isEmpty()); // logged, not shown
}

// Two PCs take money off the same rider at once, together more than the
// balance: exactly one passes. The fixture holds the ledger's inserts back
// until both bookings have started.
TEST_F(RiderCoinDb, TwoTakeOffsAtOnceCannotOverdraw)
{
    // Each client gets its own session of the same operator and its own connection, so the two
    // bookings can overlap on the server.
    const QString tokens[2] = {TestDatabase::IssueSessionToken(DbName(), s_operator),
                               TestDatabase::IssueSessionToken(DbName(), s_operator)};
    ASSERT_FALSE(tokens[0].isEmpty() || tokens[1].isEmpty());
    CPloverApp apps[2];
    for (int i = 0; i < 2; ++i) {
        // The whole configuration is copied first; setting the token before this line would lose
        // it.
        apps[i].m_dbConfig = App().m_dbConfig;
        apps[i].m_dbConfig.sessionToken = tokens[i];
        ASSERT_TRUE(apps[i].ConnectDatabase());
    }
    CPloverApp admin;
    admin.m_dbConfig = TestDatabase::Config(DbName());
    ASSERT_TRUE(admin.ConnectDatabase());
    // With autocommit off, the table lock taken below lasts until SQLEndTran. With autocommit on,
    // it could not be held across the two bookings.
    ASSERT_TRUE(SQL_SUCCEEDED(SQLSetConnectAttr(admin.m_hDbc, SQL_ATTR_AUTOCOMMIT,
                                                reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0)));
    // Runs on admin's own connection because the lock must belong to the transaction committed
    // later. Freeing the statement handle does not end that transaction, so the lock stays.
    auto direct = [&admin](const QString& sql) {
        SQLHSTMT h = SQL_NULL_HSTMT;
        SQLAllocHandle(SQL_HANDLE_STMT, admin.m_hDbc, &h);
        const std::u16string text = sql.toStdU16String();
        const SQLRETURN rc = SQLExecDirectW(h, reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(text.data())), SQL_NTS);
        SQLFreeHandle(SQL_HANDLE_STMT, h);
        return SQL_SUCCEEDED(rc);
    };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        SetBalance(71, 5000);
        const int rows = LedgerRows();
        // In PostgreSQL a SHARE lock conflicts with the lock an INSERT needs but lets reads
        // through. A booking can therefore run up to its ledger insert and stops there.
        ASSERT_TRUE(direct(QStringLiteral("LOCK TABLE rider_coin_ledger IN SHARE MODE")));
        // Both threads write these counters. Any other failure raises neither, so it shows up as a
        // missing count below.
        std::atomic<int> passed{0}, shortOf{0};
        auto run = [&](int client) {
            const CResult<int> r = CRiderService(apps[client]).Deposit(71, 0, -4000, 700, QString(), QString());
            if (r)
                ++passed;
            else if (r.Code() == CRiderService::kDepositShort)
                ++shortOf;
        };
        std::thread t1(run, 0), t2(run, 1);
        // both wait: one for the ledger, the other for the rider's row
        QString waiting;
        // Polls for at most 200 times 50 ms, about ten seconds, so a booking that never blocks
        // cannot hang the test.
        for (int i = 0; i < 200 && waiting != QLatin1String("2"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            waiting = Scalar(QStringLiteral("SELECT count(*) FROM pg_locks WHERE NOT granted"));
        }
        // This must not be an ASSERT: returning here would destroy threads that are still
        // joinable, which terminates the program.
        EXPECT_EQ(waiting, "2");
        // The commit has to come before the joins, since both threads wait behind this lock. The
        // first booking then leaves 5000 - 4000 = 1000, and the second finds too little for its
        // own 4000.
        SQLEndTran(SQL_HANDLE_DBC, admin.m_hDbc, SQL_COMMIT);
        t1.join();
        t2.join();
        EXPECT_EQ(passed.load(), 1);
        EXPECT_EQ(shortOf.load(), 1);
        EXPECT_EQ(Balance(71), 1000);
        EXPECT_EQ(LedgerRows(), rows + 1);
    }
}

// ---- the deposit dialog ----

class RiderCoinDialog : public RiderCoinDb {
protected:
    // sendEvent delivers the key directly, so its handling is finished when this returns and the
    // event may live on the stack.
    static void Enter(QWidget* w)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }
    static QString Text(const CDlgRiderCoin& d, int id) { return d.Edit(id)->text(); }
    // Joins rider key, number, name and balance into one string, so a single comparison catches a
    // field left over from the previous rider.
    static QString Shown(const CDlgRiderCoin& d)
    {
        return QStringLiteral("%1|%2|%3|%4")
            .arg(Text(d, CDlgRiderCoin::IDC_RIDER_ID), Text(d, CDlgRiderCoin::IDC_RIDER_NO),
                 Text(d, CDlgRiderCoin::IDC_NAME), Text(d, CDlgRiderCoin::IDC_BALANCE));
    }
};

TEST_F(RiderCoinDialog, OpensWithTheRiderAndEnterInTheNumberFieldSearches)
{
    SetBalance(71, 7000);
    SetBalance(72, 2500);
    RecordingMessageSink sink;
    CDlgRiderCoin dlg(App(), 71);
    dlg.OnInitDialog();
    EXPECT_EQ(Shown(dlg), QStringLiteral("71|11|김하나|7,000"));
    EXPECT_TRUE(dlg.KindButton(0)->isChecked());
    // isHidden also works before the dialog is shown, when isVisible would be false for every
    // child.
    EXPECT_TRUE(dlg.findChild<QPushButton*>(QString::number(CDlgRiderCoin::IDC_FIND_NO))->isHidden());
    EXPECT_TRUE(dlg.findChild<QPushButton*>(QString::number(CDlgRiderCoin::IDC_FIND_NAME))->isHidden());
    dlg.show();

    // Enter in "사번" searches instead of booking.
    dlg.Edit(CDlgRiderCoin::IDC_AMOUNT)->setText(QStringLiteral("3000"));
    dlg.Edit(CDlgRiderCoin::IDC_RIDER_NO)->setText(QStringLiteral("12"));
    Enter(dlg.Edit(CDlgRiderCoin::IDC_RIDER_NO));
    // A booking attempt would have raised the question box, so an empty sink shows that Enter went
    // to the search.
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('|').toStdString();
    ASSERT_NE(dlg.m_findRider, nullptr);
    EXPECT_TRUE(dlg.m_findRider->isVisible());
    // Number 12 belongs to rider 72 of the branch, so the search reaches beyond the operator's own
    // company.
    ASSERT_EQ(dlg.m_findRider->GetItemCount(), 1);
    EXPECT_EQ(dlg.m_findRider->GetItemText(0, 1), QStringLiteral("이두리"));
    EXPECT_EQ(LedgerRows(), 0);

    // The pick fills rider, number and balance; the amount typed stays.
    dlg.m_findRider->OnOK();
    EXPECT_FALSE(dlg.m_findRider->isVisible());
    EXPECT_EQ(Shown(dlg), QStringLiteral("72|12|이두리|2,500"));
    EXPECT_EQ(Text(dlg, CDlgRiderCoin::IDC_AMOUNT), QStringLiteral("3000"));

    // Enter in "이름" searches by name: both 김 riders of the head office.
    dlg.Edit(CDlgRiderCoin::IDC_NAME)->setText(QStringLiteral("김"));
    Enter(dlg.Edit(CDlgRiderCoin::IDC_NAME));
    ASSERT_EQ(dlg.m_findRider->GetItemCount(), 2);
    // Row 1 is the second hit, which proves that the clicked row is taken and not simply the
    // first.
    dlg.m_findRider->OnDblClick(1);
    EXPECT_EQ(Shown(dlg), QStringLiteral("74|21|김세번|0"));
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('|').toStdString();
    EXPECT_EQ(LedgerRows(), 0);
}

TEST_F(RiderCoinDialog, TheQuestionShowsTheAmountAndOnlyABookingCloses)
{
    SetBalance(71, 7000);
    RecordingMessageSink sink;
    CDlgRiderCoin dlg(App(), 71);
    dlg.OnInitDialog();
    dlg.KindButton(1)->setChecked(true);
    dlg.Edit(CDlgRiderCoin::IDC_AMOUNT)->setText(QStringLiteral("-1234"));
    dlg.MemoEdit()->setPlainText(QStringLiteral("정산 차감"));
    // Queues No as the answer to the question that Enter is about to raise.
    sink.answers = {IDNO};
    Enter(dlg.Edit(CDlgRiderCoin::IDC_AMOUNT)); // Enter elsewhere books
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("금액:   -1,234 원\r\n입금 하시겠습니까?"));
    EXPECT_EQ(sink.boxes[0].type, unsigned(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)); // Enter books nothing
    EXPECT_EQ(LedgerRows(), 0);
    EXPECT_NE(dlg.result(), int(QDialog::Accepted));

    // Drops the first question, so the texts compared below come from the second attempt alone.
    sink.clear();
    dlg.OnOK(); // Yes
    EXPECT_EQ(sink.texts(), (QStringList{QStringLiteral("금액:   -1,234 원\r\n입금 하시겠습니까?"),
                                         QStringLiteral("입금 완료")}));
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    // 7000 - 1234 = 5766, stored with the chosen kind 1 although the amount is negative.
    EXPECT_EQ(Scalar("SELECT kind || '/' || amount || '/' || balance || '/' || memo FROM rider_coin_ledger"),
              QStringLiteral("1/-1234/5766/정산 차감"));
    EXPECT_EQ(dlg.m_nBalance, 5766);
    EXPECT_EQ(Text(dlg, CDlgRiderCoin::IDC_AMOUNT), QStringLiteral("0"));
    EXPECT_TRUE(dlg.MemoEdit()->toPlainText().isEmpty());
}

TEST_F(RiderCoinDialog, RefusalsAndFailuresKeepTheDialogOpenWithItsValues)
{
    SetBalance(71, 1000);
    SetBalance(72, 1000);
    const auto question = [](const char* amount) {
        return QStringLiteral("금액:   %1 원\r\n입금 하시겠습니까?").arg(QString::fromUtf8(amount));
    };
    // The expected boxes are listed in order, so they also tell how far OnOK got before it
    // stopped.
    struct Case {
        const char* name;
        int rider;
        const char* typed;
        bool clientRight, serverRight;
        QStringList boxes;
    };
    // A missing client right and unreadable input stop before the question; the other refusals
    // come from the booking and follow it. The amount 0 is therefore asked about first. A typed
    // "1,000" is rejected although the question itself prints amounts with separators. Rider 72
    // has 1000, enough for the -10, so only the company rule can refuse it.
    const Case cases[] = {
        {"no right in the client", 71, "1000", false, true, {"기사 충전 권한이 없습니다."}},
        {"no right on the server", 71, "1000", true, false, {question("1,000"), "기사 충전 권한이 없습니다."}},
        {"another company's rider", 72, "-10", true, true, {question("-10"), "타기사는 마이너스 충전할 수 없습니다."}},
        {"too small a balance", 71, "-1001", true, true, {question("-1,001"), "충전금이 부족합니다."}},
        {"rider key 0", 0, "1000", true, true, {question("1,000"), "기사 정보를 찾을 수 없습니다."}},
        {"amount 0", 71, "0", true, true, {question("0"), "입금할 수 없는 금액입니다."}},
        {"not a number", 71, "1,000", true, true, {"정수를 입력하십시오."}},
        {"a rider of another head office", 81, "1000", true, true, {question("1,000"), "서버와 통신 중 오류가 발생했습니다."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetServerRight(c.serverRight);
        App().m_bRightRiderCharge = c.clientRight;
        CDlgRiderCoin dlg(App(), 71);
        dlg.OnInitDialog();
        // Puts the case's rider straight into the field, since the search would not offer key 0 or
        // the foreign rider 81. writeControls then brings the edits into line with it.
        dlg.m_nRiderID = c.rider;
        dlg.writeControls();
        dlg.Edit(CDlgRiderCoin::IDC_AMOUNT)->setText(QString::fromUtf8(c.typed));
        dlg.MemoEdit()->setPlainText(QStringLiteral("메모"));
        // Created after OnInitDialog, so it records only what OnOK shows.
        RecordingMessageSink sink;
        dlg.OnOK();
        EXPECT_EQ(sink.texts(), c.boxes);
        EXPECT_NE(dlg.result(), int(QDialog::Accepted));
        EXPECT_EQ(Text(dlg, CDlgRiderCoin::IDC_AMOUNT), QString::fromUtf8(c.typed));
        EXPECT_EQ(dlg.MemoEdit()->toPlainText(), QStringLiteral("메모"));
        EXPECT_EQ(LedgerRows(), 0);
    }
    EXPECT_EQ(Balance(71), 1000);
    EXPECT_EQ(Balance(72), 1000);
}

TEST_F(RiderCoinDialog, OpenedWithoutARiderShowsNothingAndAModalRunBooks)
{
    RecordingMessageSink sink;
    {
        CDlgRiderCoin dlg(App());
        dlg.OnInitDialog();
        // Without a rider the numeric fields show 0 and the name stays empty, and no box complains
        // about a missing rider.
        EXPECT_EQ(Shown(dlg), QStringLiteral("0|0||0"));
        EXPECT_TRUE(sink.boxes.isEmpty());
    }
    // The openers' modal run: the rider preset, a booking closes it.
    SetBalance(74, 100);
    QString shown;
    // Open blocks until the dialog closes, so the work is queued beforehand and runs inside its
    // event loop. The shown values are copied out because the dialog is out of reach once Open
    // returns.
    QTimer::singleShot(0, [&shown] {
        auto* dlg = qobject_cast<CDlgRiderCoin*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        shown = Shown(*dlg);
        dlg->Edit(CDlgRiderCoin::IDC_AMOUNT)->setText(QStringLiteral("900"));
        // The booking accepts the dialog, which ends the modal loop and lets Open return.
        dlg->OnOK();
    });
    EXPECT_EQ(CDlgRiderCoin::Open(App(), nullptr, 74), int(QDialog::Accepted));
    EXPECT_EQ(shown, QStringLiteral("74|21|김세번|100"));
    // The preset 100 plus the 900 typed in the modal run.
    EXPECT_EQ(Balance(74), 1000);
}

} // namespace
