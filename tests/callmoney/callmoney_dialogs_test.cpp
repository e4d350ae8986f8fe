// The call-money windows, the centre form and the default intake company,
// offscreen against the test database: the transfer's amount checks and
// preview, the balances menu by the approving setting, the branch charge,
// and the intake company kept per login name.
#include "controls/CACEdit.h"
#include "controls/CACListWnd.h"
#include "controls/CRecordComGroupCallMoney.h"
#include "core/CObjCompany.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "office/CDlgBasicCompany.h"
#include "office/CDlgCallMoney.h"
#include "office/CDlgCallMoneyTransfer.h"
#include "office/CDlgCenterInfo.h"
#include "office/CDlgComCoin.h"
#include "office/OfficeCommands.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>
#include <tuple>

namespace {

// The companies of the database test: head office and centre 700 with
// branch 701 and centre 702; 800 of another office; 516 approves refunds,
// 517 is its branch.
class CallMoneyWindows : public DbTest {
public:
    // The six rows go in once for the whole suite, after the base has set up the database, and not
    // at all when that left s_app null. The tests use these ids directly.
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (!s_app)
            return;
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, parent_code, center_code, group_code, name) VALUES
  (700, 700, 700, 7, '칠백본사'), (701, 700, 700, 7, '칠백지사'), (702, 700, 702, 7, '칠백센터'),
  (800, 800, 800, 8, '팔백본사'), (516, 516, 516, 5, '승인본사'), (517, 516, 516, 5, '승인지사');
)SQL"));
    }

protected:
    // Runs before each test. A fatal assertion in the base SetUp only leaves that function, so
    // HasFatalFailure is asked here before App() is used.
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // The document knows the three companies under head office 700 only; 800, 516 and 517
        // exist just as database rows. Their centre codes repeat those inserted in SetUpTestSuite.
        m_doc = std::make_unique<CPloverDoc>(App());
        for (const auto& [id, center, name] : {std::tuple{700, 700, "칠백본사"}, std::tuple{701, 700, "칠백지사"},
                                               std::tuple{702, 702, "칠백센터"}}) {
            auto c = std::make_unique<CObjCompany>();
            c->m_nCompanyID = id;
            c->m_nCenterCode = center;
            c->m_nParentCode = 700;
            c->m_strName = QString::fromUtf8(name);
            m_doc->m_mapAllCompany.emplace(id, std::move(c));
        }
        // The application gets a plain pointer while the fixture keeps ownership, which is why
        // TearDown has to take it back.
        App().m_pDoc = m_doc.get();
    }
    // App() outlives the fixture and m_doc is destroyed with it after this call, so the pointer is
    // cleared first to leave none dangling.
    void TearDown() override { App().m_pDoc = nullptr; }

    // Makes the operator and the application fields agree on one company. The operator is given
    // right_settlement here, so a test that wants a refusal must take the right away after this
    // call. The user id is set first because the UPDATE is keyed by it.
    static void LogIn(int company, int parent, const char* name)
    {
        App().m_nUserID = LogInToCompany(company);
        Sql(QStringLiteral("UPDATE operators SET right_settlement = true WHERE user_id = %1").arg(App().m_nUserID));
        App().m_nCompanyCode = company;
        App().m_company.m_nParentCode = parent;
        App().m_company.m_strName = QString::fromUtf8(name);
        // The centre is read from the database instead of passed in, so it matches the inserted
        // row, for example 702 for company 702 but 700 for branch 701.
        App().m_company.m_nCenterCode =
            Scalar(QStringLiteral("SELECT center_code FROM companies WHERE company_id = %1").arg(company)).toInt();
    }
    // Adds a row and overwrites nothing, so repeated charges add up: 10000 and then 1000 make a
    // balance of 11000. It goes straight to the table, so an open window does not learn of it
    // until it reads again.
    static void Charge(int company, int amount)
    {
        Sql(QStringLiteral("INSERT INTO tbCallMoney (company_id, amount) VALUES (%1, %2)").arg(company).arg(amount));
    }
    // The balance is the sum of the company's rows. COALESCE turns the null sum of a company
    // without rows into 0, which the tests rely on for a receiver that got nothing.
    static int Balance(int company)
    {
        return Scalar(QStringLiteral("SELECT COALESCE(sum(amount), 0) FROM tbCallMoney WHERE company_id = %1")
                          .arg(company))
            .toInt();
    }
    // Types a name into the receiver field and presses Enter there.
    static void TakeReceiver(CDlgCallMoneyTransfer& d, const QString& name)
    {
        // The edit is driven by direct calls: the text is set, the change handler is run by hand
        // to look the name up, and then Enter takes the match. Leaving out the middle call would
        // press Enter without that lookup.
        CACEdit* edit = d.ReceiverEdit();
        edit->SetText(name);
        edit->OnTextChange();
        int key = Qt::Key_Return;
        edit->HandleKey(key);
    }
    // setText emits textChanged, so the preview can follow the amount without a further call.
    static void SetAmount(CDlgCallMoneyTransfer& d, const QString& text)
    {
        qobject_cast<QLineEdit*>(d.Control(CDlgCallMoneyTransfer::IDC_AMOUNT))->setText(text);
    }

    std::unique_ptr<CPloverDoc> m_doc;
};

using T = CDlgCallMoneyTransfer;

// Each case opens a new window on the same balance of 10000. The one case that moves money stands
// last, because the earlier ones all expect 10000 and no balance notice.
TEST_F(CallMoneyWindows, TransferTakesOnlyTheAmountInPlainDigits)
{
    LogIn(701, 700, "칠백지사");
    Charge(701, 10000);
    struct Case {
        const char* amount;
        const char* message; // nullptr: moved and closed
    };
    // Commas, spaces, a leading zero, a plus sign, a unit and an empty field share one message,
    // while a minus sign has its own. "0" is accepted as a number and fails at the transfer
    // itself, hence the longer text with a reason. "20000" is well formed but exceeds the 10000
    // available.
    const Case cases[] = {
        {"3,000", "입력된 금액이 올바르지 않습니다."},
        {"", "입력된 금액이 올바르지 않습니다."},
        {" 3000", "입력된 금액이 올바르지 않습니다."},
        {"03000", "입력된 금액이 올바르지 않습니다."},
        {"+3000", "입력된 금액이 올바르지 않습니다."},
        {"3000원", "입력된 금액이 올바르지 않습니다."},
        {"-3000", "금액이 마이너스는 입력 할 수 없습니다."},
        {"0", "충전금을 이전하지 못했습니다.\n\n이전할 금액은 0원보다 커야 합니다."},
        {"20000", "출금 금액이 모자랍니다.\n\n현재 콜비를 확인하세요."},
        {"3000", nullptr},
    };
    // The status bar's 충전금 follows the balance notices of the document.
    std::vector<int> balances;
    // The subscription is held in a variable so that it lasts for the whole loop. It is declared
    // after the vector its callback writes to, and so ends before that vector does.
    CSubscription sub = m_doc->Changes().On<CCallMoneyChange>([&](const CCallMoneyChange& c) {
        balances.push_back(c.nBalance);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        RecordingMessageSink sink;
        T d(App());
        d.OnInitDialog();
        TakeReceiver(d, QStringLiteral("칠백센터"));
        // Without a receiver the window would complain about that instead, and the message
        // compared below would say nothing about the amount.
        ASSERT_EQ(d.m_nReceiver, 702);
        SetAmount(d, QString::fromUtf8(c.amount));
        d.OnOk();
        if (c.message) {
            EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_NE(d.result(), QDialog::Accepted);
            EXPECT_EQ(Balance(701), 10000);
            EXPECT_TRUE(balances.empty());
        } else {
            EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(d.result(), QDialog::Accepted);
            // 10000 less 3000 leaves 7000 with the sender, and the receiver, who started with no
            // rows, has exactly 3000.
            EXPECT_EQ(Balance(701), 7000);
            EXPECT_EQ(Balance(702), 3000);
            // read again at once, not at the next refresh
            EXPECT_EQ(balances, std::vector<int>{7000});
        }
    }
}

// Two ways of having no receiver are told apart in m_nReceiver, 0 when none was tried and -1 after
// a name that matched no candidate. Both must stop the transfer with the same message.
TEST_F(CallMoneyWindows, TransferWantsAReceiverTaken)
{
    LogIn(701, 700, "칠백지사");
    Charge(701, 10000);
    RecordingMessageSink sink;
    T d(App());
    d.OnInitDialog();
    // the other companies of the head office: 700 and 702, not the sender
    EXPECT_EQ(d.ReceiverEdit()->ListWnd()->CandidateCount(), 2);
    // The amount is valid and covered by the balance, so the receiver is the one thing left to
    // refuse.
    SetAmount(d, QStringLiteral("1000"));
    d.OnOk();
    EXPECT_EQ(d.m_nReceiver, 0);
    // Enter on the sender's own name, no candidate: none taken
    TakeReceiver(d, QStringLiteral("칠백지사"));
    EXPECT_EQ(d.m_nReceiver, -1);
    d.OnOk();
    EXPECT_EQ(sink.texts(), (QStringList{QStringLiteral("입금할 회사를 선택해 주세요."),
                                         QStringLiteral("입금할 회사를 선택해 주세요.")}));
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(Balance(701), 10000);
}

// A transfer the server refuses (here: the operator lacks 회사정산) is told
// in one box with the server's reason, titled like the window's other boxes;
// nothing moves and the window stays open for another try.
TEST_F(CallMoneyWindows, TransferRefusedByTheServerShowsOneBoxWithItsReason)
{
    LogIn(701, 700, "칠백지사");
    Charge(701, 10000);
    // Must follow LogIn, which has just granted this right.
    Sql(QStringLiteral("UPDATE operators SET right_settlement = false WHERE user_id = %1").arg(App().m_nUserID));
    RecordingMessageSink sink;
    T d(App());
    d.OnInitDialog();
    // These steps click the real button instead of calling OnOk, so its connection to the handler
    // is tested as well.
    auto* ok = qobject_cast<QPushButton*>(d.Control(T::IDC_OK));
    ASSERT_NE(ok, nullptr);
    // A check of the window itself first, for the title its boxes carry.
    ok->click();
    // Asserted and not merely expected, because the next line indexes the first box.
    ASSERT_EQ(sink.boxes.size(), 1);
    const QString title = sink.boxes[0].caption;
    // Emptied so that the count after the next click covers that click alone.
    sink.clear();

    TakeReceiver(d, QStringLiteral("칠백센터"));
    ASSERT_EQ(d.m_nReceiver, 702);
    SetAmount(d, QStringLiteral("3000"));
    ok->click();
    ASSERT_EQ(sink.boxes.size(), 1) << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("충전금을 이전하지 못했습니다.\n\n회사정산 권한이 없습니다."));
    EXPECT_EQ(sink.boxes[0].caption, title);
    EXPECT_NE(sink.boxes[0].caption, QStringLiteral("진단 정보"));
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(Balance(701), 10000);
    EXPECT_EQ(Balance(702), 0);

    // With the right given the same window moves the money.
    Sql(QStringLiteral("UPDATE operators SET right_settlement = true WHERE user_id = %1").arg(App().m_nUserID));
    // The window still holds its receiver and amount; just the database row has changed. Success
    // now shows that the right is checked at the time of each transfer and not remembered from
    // when the window opened.
    sink.clear();
    ok->click();
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(Balance(701), 7000);
    EXPECT_EQ(Balance(702), 3000);
}

// The preview is plain arithmetic on the balances last read: sender minus amount, receiver plus
// amount. With 10000 and 5000, an amount of 3000 gives 7000 and 8000.
TEST_F(CallMoneyWindows, TransferPreviewFollowsTheAmountAndTheBalances)
{
    LogIn(701, 700, "칠백지사");
    Charge(701, 10000);
    Charge(702, 5000);
    RecordingMessageSink sink;
    T d(App());
    d.OnInitDialog();
    EXPECT_EQ(d.Text(T::IDC_SENDER), QStringLiteral("칠백지사"));
    EXPECT_EQ(d.Text(T::IDC_PREVIEW_SENDER), QStringLiteral("칠백지사"));
    EXPECT_EQ(d.Text(T::IDC_SENDER_BALANCE), QStringLiteral("10,000 원"));
    EXPECT_EQ(d.Text(T::IDC_SENDER_BEFORE), QStringLiteral("10,000 원"));
    // an amount first, the receiver after
    SetAmount(d, QStringLiteral("3000"));
    EXPECT_EQ(d.Text(T::IDC_SENDER_AFTER), QStringLiteral("7,000 원"));
    TakeReceiver(d, QStringLiteral("칠백센터"));
    EXPECT_EQ(d.Text(T::IDC_PREVIEW_RECEIVER), QStringLiteral("칠백센터"));
    EXPECT_EQ(d.Text(T::IDC_RECEIVER_BEFORE), QStringLiteral("5,000 원"));
    EXPECT_EQ(d.Text(T::IDC_RECEIVER_AFTER), QStringLiteral("8,000 원"));
    // An amount above the balance is shown as it works out, 10000 - 12000 = -2000 and 5000 + 12000
    // = 17000, without a message. Refusing it is left to OnOk.
    SetAmount(d, QStringLiteral("12000"));
    EXPECT_EQ(d.Text(T::IDC_SENDER_AFTER), QStringLiteral("-2,000 원"));
    EXPECT_EQ(d.Text(T::IDC_RECEIVER_AFTER), QStringLiteral("17,000 원"));
    // "콜비확인" reads both balances again
    Charge(701, 1000);
    Charge(702, 1000);
    // The two charges above went past the window, so it still works with the old balances until
    // this call. Afterwards 11000 - 12000 gives -1000 and 6000 + 12000 gives 18000, with the typed
    // amount kept.
    d.OnCheckMoney();
    EXPECT_EQ(d.Text(T::IDC_SENDER_BALANCE), QStringLiteral("11,000 원"));
    EXPECT_EQ(d.Text(T::IDC_RECEIVER_BEFORE), QStringLiteral("6,000 원"));
    EXPECT_EQ(d.Text(T::IDC_SENDER_AFTER), QStringLiteral("-1,000 원"));
    EXPECT_EQ(d.Text(T::IDC_RECEIVER_AFTER), QStringLiteral("18,000 원"));
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(CallMoneyWindows, TransferCommandIsBuilt)
{
    CCommandTable commands;
    // The entry is put in before registration, so the test shows that RegisterOfficeCommands
    // leaves command 144 enabled and with a handler.
    commands.Placeholder(144, QStringLiteral("충전금 이전"));
    RegisterOfficeCommands(App(), &commands, nullptr);
    EXPECT_TRUE(commands.IsEnabled(144));
    EXPECT_TRUE(commands.HasHandler(144));
}

// The rows' menu: "환급 승인" only for a company of the approving setting.
TEST_F(CallMoneyWindows, BalancesMenuOffersApprovalByTheServerSetting)
{
    // An open request does not touch the balance itself: the row shows 50,000 in one column and
    // 50,000 - 20,000 = 30,000 in the next.
    Charge(517, 50000);
    Sql(QStringLiteral("INSERT INTO tbCallMoneyRebate (company_id, amount) VALUES (517, 20000)"));
    struct Case {
        int company;
        bool approver;
    };
    // Both logins have parent 516 and so see the same two rows. What differs is whether the
    // logged-in company may approve, which must change the menu and nothing else.
    for (const Case c : {Case{517, false}, Case{516, true}}) {
        SCOPED_TRACE(c.company);
        RecordingMessageSink sink;
        LogIn(c.company, 516, "승인");
        CDlgCallMoney d(App());
        d.OnInitDialog();
        CReportModel* model = d.Grid()->GetModel();
        ASSERT_EQ(model->GetRecordCount(), 2);
        auto* row = dynamic_cast<CRecordComGroupCallMoney*>(model->GetRecord(1));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->m_nCompanyID, 517);
        EXPECT_EQ(row->GetItem(1)->GetCaption(nullptr), QStringLiteral("50,000 원"));
        EXPECT_EQ(row->GetItem(2)->GetCaption(nullptr), QStringLiteral("30,000 원"));
        QStringList offered;
        bool requestEnabled = true;
        // The hook takes the place of showing the popup, which would wait for a user. It notes the
        // entries and returns 0, meaning nothing was chosen, so no command runs.
        d.m_fnTrackMenu = [&](QMenu& menu, const QPoint&) {
            for (QAction* a : menu.actions()) {
                offered << a->text();
                if (a->data().toInt() == CDlgCallMoney::ID_REBATE_REQUEST)
                    requestEnabled = a->isEnabled();
            }
            return 0;
        };
        d.OnRowRightClick(row, QPoint());
        QStringList want{QStringLiteral("환급 요청"), QStringLiteral("환급 취소")};
        if (c.approver)
            want << QStringLiteral("환급 승인");
        // Compares the order as well as the texts, and thereby also proves that the request entry,
        // whose enabled state is checked next, was in the menu.
        EXPECT_EQ(offered, want);
        // the refund request window opens from it
        EXPECT_TRUE(requestEnabled);
        EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(CallMoneyWindows, BalancesMenuApprovesAndRefusesWithoutARequest)
{
    Charge(517, 50000);
    Sql(QStringLiteral("INSERT INTO tbCallMoneyRebate (company_id, amount) VALUES (517, 20000)"));
    RecordingMessageSink sink;
    LogIn(516, 516, "승인본사");
    CDlgCallMoney d(App());
    d.OnInitDialog();
    // Fetches the record anew at every call, because approving reloads the list and a pointer kept
    // from before might no longer belong to the model.
    auto row = [&](int at) { return dynamic_cast<CRecordComGroupCallMoney*>(d.Grid()->GetModel()->GetRecord(at)); };
    // 516 has no request
    d.OnMenuCommand(row(0), CDlgCallMoney::ID_REBATE_APPROVE);
    // Cancelling has its own wording, so the two commands on the row without a request must give
    // two different messages, in this order.
    d.OnMenuCommand(row(0), CDlgCallMoney::ID_REBATE_CANCEL);
    EXPECT_EQ(sink.texts(), (QStringList{QStringLiteral("환급 요청이 있어야 승인할 수 있습니다.\n\n확인후 다시 시도하세요."),
                                         QStringLiteral("환급 요청이 있어야 취소할 수 있습니다.\n\n확인후 다시 시도하세요.")}));
    sink.clear();
    // Returning a command id acts as the user's pick, so the right click below goes through the
    // menu and on to OnMenuCommand's work.
    d.m_fnTrackMenu = [](QMenu&, const QPoint&) { return int(CDlgCallMoney::ID_REBATE_APPROVE); };
    d.OnRowRightClick(row(1), QPoint());
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
    // Approval takes the requested 20000 out of the balance: 50000 - 20000 = 30000.
    EXPECT_EQ(Balance(517), 30000);
    // reloaded: the request is gone and the balance shown is the new one
    EXPECT_EQ(row(1)->m_bRefundRequest, 0);
    EXPECT_EQ(row(1)->GetItem(1)->GetCaption(nullptr), QStringLiteral("30,000 원"));

    // a company outside the setting is refused by the server, and told so
    Sql(QStringLiteral("INSERT INTO tbCallMoneyRebate (company_id, amount) VALUES (517, 1000)"));
    // The branch's menu would not offer approval, so the command is called directly further down
    // to reach the server's own check.
    LogIn(517, 516, "승인지사");
    CDlgCallMoney branch(App());
    branch.OnInitDialog();
    auto* own = dynamic_cast<CRecordComGroupCallMoney*>(branch.Grid()->GetModel()->GetRecord(1));
    ASSERT_NE(own, nullptr);
    branch.OnMenuCommand(own, CDlgCallMoney::ID_REBATE_APPROVE);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("환급을 승인할 권한이 없습니다.")});
    // Two requests were entered and one was approved, so exactly one row may be in state 1. A
    // second approval would change the count.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM tbCallMoneyRebate WHERE state = 1")), "1");
}

// The limit includes the balance itself: with 5000 available, 6000 is refused and 5000 goes
// through.
TEST_F(CallMoneyWindows, WithdrawalFormRefusesMoreThanTheBalance)
{
    LogIn(700, 700, "칠백본사");
    Charge(700, 5000);
    RecordingMessageSink sink;
    CDlgCallMoney d(App());
    d.OnInitDialog();
    // the form is there, hidden
    EXPECT_FALSE(d.Control(CDlgCallMoney::IDC_WITHDRAW)->isVisibleTo(&d));
    qobject_cast<QLineEdit*>(d.Control(CDlgCallMoney::IDC_WITHDRAW_AMOUNT))->setText(QStringLiteral("6000"));
    d.OnWithdraw();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("현재 콜비잔액 보다 많은 금액을 입력 하였습니다.")});
    EXPECT_EQ(qobject_cast<QLineEdit*>(d.Control(CDlgCallMoney::IDC_BALANCE))->text(), "5,000");
    sink.clear();
    qobject_cast<QLineEdit*>(d.Control(CDlgCallMoney::IDC_WITHDRAW_AMOUNT))->setText(QStringLiteral("5000"));
    d.OnWithdraw();
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
    // Joins the columns into one text so that a single Scalar call checks the company, the amount
    // and the name of the stored withdrawal.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT concat_ws(':', company_id, amount, name) FROM tbCallMoneyWithdraw")),
              QStringLiteral("700:5000:칠백본사"));
}

TEST_F(CallMoneyWindows, BranchChargeAsksChargesAndStaysOpenOnFailure)
{
    LogIn(700, 700, "칠백본사");
    Charge(701, 2000);
    // the opener refuses the own centre
    {
        RecordingMessageSink sink;
        // MayCharge shows its own message when it refuses and stays silent when it agrees, so the
        // two calls leave one text in the sink.
        EXPECT_FALSE(CDlgComCoin::MayCharge(App(), 700));
        EXPECT_TRUE(CDlgComCoin::MayCharge(App(), 701));
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("본사에 가상충전금을 충전할 수 없습니다.")});
    }
    // The company code has to be set before OnInitDialog, which fills in the name and balance from
    // it. Every part below starts with a new dialog, since a closed one keeps its result.
    auto open = [] {
        auto d = std::make_unique<CDlgComCoin>(App());
        d->m_nCompanyCode = 701;
        d->OnInitDialog();
        return d;
    };
    {
        RecordingMessageSink sink;
        auto d = open();
        EXPECT_EQ(d->Edit(CDlgComCoin::IDC_NAME)->text(), QStringLiteral("칠백지사"));
        EXPECT_EQ(d->Edit(CDlgComCoin::IDC_BALANCE)->text(), "2,000");
        // Not an integer, so the dialog stops before it asks for confirmation; the sink holds the
        // one complaint and no question.
        d->Edit(CDlgComCoin::IDC_AMOUNT)->setText(QStringLiteral("5천"));
        d->OnCharge();
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("정수를 입력하십시오.")});
        EXPECT_NE(d->result(), QDialog::Accepted);
        // No: closed, nothing charged
        sink.clear();
        d->Edit(CDlgComCoin::IDC_AMOUNT)->setText(QStringLiteral("5000"));
        // Sets the reply to the coming question. Where no answers are given, as in the next block,
        // the sink's reply lets the charge go ahead.
        sink.answers = {IDNO};
        d->OnCharge();
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("칠백지사회사에 5000원이 충전 됩니다. 계속하시겠습니까?")});
        // Answering No also closes with Accepted, so the result does not tell whether money was
        // charged. The balance check below does.
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_EQ(Balance(701), 2000);
    }
    {
        // a refused charge is told and the dialog stays
        RecordingMessageSink sink;
        auto d = open();
        d->Edit(CDlgComCoin::IDC_AMOUNT)->setText(QStringLiteral("0"));
        d->OnCharge();
        // Zero is an integer and passes the first check, so the question comes as box 0 and the
        // failure as box 1.
        ASSERT_EQ(sink.boxes.size(), 2);
        EXPECT_EQ(sink.boxes[1].text, QStringLiteral("오류로 인하여 충전이 되지 않았습니다."));
        EXPECT_EQ(sink.boxes[1].caption, QStringLiteral("알림"));
        EXPECT_NE(d->result(), QDialog::Accepted);
        // then charged
        sink.clear();
        d->Edit(CDlgComCoin::IDC_AMOUNT)->setText(QStringLiteral("5000"));
        d->OnCharge();
        EXPECT_EQ(sink.texts(), (QStringList{QStringLiteral("칠백지사회사에 5000원이 충전 됩니다. 계속하시겠습니까?"),
                                             QStringLiteral("칠백지사회사에 5000원을 충전완료 하였습니다.")}));
        EXPECT_EQ(d->result(), QDialog::Accepted);
        // The refused zero left nothing behind: 2000 + 5000 = 7000.
        EXPECT_EQ(Balance(701), 7000);
    }
}

// m_info carries the values both ways. It is filled before OnInitDialog, which copies it into the
// fields, and OnOk copies the fields back only if all of them can be read.
TEST_F(CallMoneyWindows, CentreFormReadsBackWhatWasTypedAndRefusesText)
{
    RecordingMessageSink sink;
    CDlgCenterInfo d;
    d.m_info.nCompanyCode = 702;
    d.m_info.strName = QStringLiteral("칠백센터");
    d.m_info.nQuickCashFee = 10;
    d.m_info.nRunningCost = 300000;
    d.m_info.strKeyPhone = QStringLiteral("101");
    d.OnInitDialog();
    EXPECT_EQ(d.Edit(CDlgCenterInfo::IDC_CODE)->text(), "702");
    EXPECT_TRUE(d.Edit(CDlgCenterInfo::IDC_NAME)->isReadOnly());
    EXPECT_EQ(d.Edit(CDlgCenterInfo::IDC_QUICK_CASH)->text(), "10");
    EXPECT_EQ(d.Edit(CDlgCenterInfo::IDC_RUNNING_COST)->text(), "300000");
    // One bad field beside one good one: "1,000" is refused for its comma while 20 is valid. The
    // fee must still be 10 after OnOk, which rules out a partly updated m_info.
    d.Edit(CDlgCenterInfo::IDC_TRUCK_CREDIT)->setText(QStringLiteral("1,000"));
    d.Edit(CDlgCenterInfo::IDC_QUICK_CASH)->setText(QStringLiteral("20"));
    d.OnOk();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("정수를 입력하십시오.")});
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.m_info.nQuickCashFee, 10) << "nothing read back from a refused form";
    d.Edit(CDlgCenterInfo::IDC_TRUCK_CREDIT)->setText(QStringLiteral("1000"));
    d.Edit(CDlgCenterInfo::IDC_MEMO)->setText(QStringLiteral("메모"));
    d.OnOk();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.m_info.nQuickCashFee, 20);
    EXPECT_EQ(d.m_info.nTruckCreditFee, 1000);
    EXPECT_EQ(d.m_info.strMemo, QStringLiteral("메모"));
    // Not edited in the form, so it shows that an untouched value survives the way through the
    // fields and back.
    EXPECT_EQ(d.m_info.strKeyPhone, QStringLiteral("101"));
}

// Needs no database: the application and document are members, new for each test, and settings go
// to a file in a temporary directory.
class IntakeCompany : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The override is static and applies to the whole process. It keeps the tests out of the
        // user's own profile, and TearDown resets it so that later tests do not point to a deleted
        // directory.
        CProfile::SetFileOverride(m_dir.filePath(QStringLiteral("profile.ini")));
        m_app.m_nCompanyCode = 1001;
        m_app.m_pDoc = &m_doc;
    }
    void TearDown() override
    {
        m_app.m_pDoc = nullptr;
        CProfile::SetFileOverride(QString());
    }
    // The map owns the company and the list holds a plain pointer to it. The append must come
    // before the move, after which c is null. The order of the calls is the order of the list.
    void Own(int id, const char* name)
    {
        auto c = std::make_unique<CObjCompany>();
        c->m_nCompanyID = id;
        c->m_strName = QString::fromUtf8(name);
        m_doc.m_arrOurCompany.append(c.get());
        m_doc.m_mapOurCompany.emplace(id, std::move(c));
    }
    // Gives each entry as text=id, so one comparison covers the names, the ids and their order.
    static QStringList Entries(const QComboBox* combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << QStringLiteral("%1=%2").arg(combo->itemText(i)).arg(combo->itemData(i).toInt());
        return out;
    }

    // The order of the members matters: the document is built from the application, so it must be
    // declared after it and is destroyed before it.
    QTemporaryDir m_dir;
    CPloverApp m_app;
    CPloverDoc m_doc{m_app};
};

TEST_F(IntakeCompany, ChoiceListPutsTheLoggedInCompanyFirst)
{
    {
        CDlgBasicCompany d(m_app);
        d.OnInitDialog();
        // Without any companies the list still has its "선택" entry, whose id -1 stands for no
        // choice.
        EXPECT_EQ(Entries(d.Combo()), QStringList{QStringLiteral("선택=-1")});
    }
    Own(1000, "본사");
    Own(1001, "지사");
    Own(1002, "둘째지사");
    struct Case {
        int preset;
        int shown;  // current index
        int saved;
    };
    // The list is -1, 1001, 1000, 1002, with the logged-in 1001 moved ahead of 1000, which was
    // added first. Preset 1002 is therefore index 3. The unknown 4444 selects nothing, index -1,
    // and is saved as -1.
    for (const Case c : {Case{-1, 0, -1}, Case{1002, 3, 1002}, Case{1001, 1, 1001}, Case{4444, -1, -1}}) {
        SCOPED_TRACE(c.preset);
        CDlgBasicCompany d(m_app);
        d.m_nCompanyID = c.preset;
        d.OnInitDialog();
        EXPECT_EQ(Entries(d.Combo()), (QStringList{QStringLiteral("선택=-1"), QStringLiteral("지사=1001"),
                                                    QStringLiteral("본사=1000"), QStringLiteral("둘째지사=1002")}));
        EXPECT_EQ(d.Combo()->currentIndex(), c.shown);
        d.OnSave();
        EXPECT_EQ(d.m_nCompanyID, c.saved);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
}

// Command 32887 keeps the choice per login name; "선택" is stored as -1.
TEST_F(IntakeCompany, CommandKeepsTheChoicePerLoginName)
{
    Own(1000, "본사");
    Own(1001, "지사");
    int pick = 0; // combo index chosen in the dialog
    CFrameParts parts;
    // Two hooks stand in for the user: the frame calls this one, and the inner one runs where the
    // dialog would wait for input. Both capture by reference, so changing pick between commands
    // changes the next choice.
    parts.chooseBasicCompany = [&](int& id) {
        return ChooseBasicCompany(m_app, id, [&](CDlgBasicCompany& d) {
            d.Combo()->setCurrentIndex(pick);
            d.OnSave();
            return d.result();
        });
    };
    CMainFrame frame(m_app, std::move(parts));
    ASSERT_TRUE(frame.Commands()->IsEnabled(CMainFrame::CmdBasicCompany));
    m_app.m_strLoginName = QStringLiteral("kim");
    m_app.m_nBasicCoID = -1;
    // Index 2 is company 1000, because the logged-in 1001 takes index 1 right after "선택".
    pick = 2;
    ASSERT_TRUE(frame.Commands()->Execute(CMainFrame::CmdBasicCompany));
    EXPECT_EQ(m_app.m_nBasicCoID, 1000);
    m_app.m_strLoginName = QStringLiteral("lee");
    // Starts from a real company so that the -1 expected below must come from picking "선택" and not
    // from the starting value.
    m_app.m_nBasicCoID = 1001;
    pick = 0;
    ASSERT_TRUE(frame.Commands()->Execute(CMainFrame::CmdBasicCompany));
    EXPECT_EQ(m_app.m_nBasicCoID, -1);
    // The default of 0 matches neither expected value, so a missing entry would fail. Reading kim
    // after lee's command also shows that the second choice did not overwrite the first.
    EXPECT_EQ(CProfile::GetProfileInt(QStringLiteral("BasicCoID"), QStringLiteral("kim"), 0), 1000);
    EXPECT_EQ(CProfile::GetProfileInt(QStringLiteral("BasicCoID"), QStringLiteral("lee"), 0), -1);
}

} // namespace
