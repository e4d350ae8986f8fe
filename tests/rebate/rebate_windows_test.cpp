// The refund windows against the real server and the bank relay double:
// pages 177 and 287 with their totals, combo and approval, the refund
// request dialog (request, list, re-request with every answer of the
// relay) and its openers.
#include "BankRelayServer.h"
#include "controls/CRecordComGroupCallMoney.h"
#include "core/CBankRelayClient.h"
#include "core/CodePage.h"
#include "mainframe/CMainFrame.h"
#include "office/CDlgCallMoney.h"
#include "office/CDlgRebate.h"
#include "office/CRecordSendMoneyResult.h"
#include "office/OfficeCommands.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "platform/CSecretStore.h"
#include "rebate/RebateFixture.h"
#include "reports/CRecordSendMoneyList.h"
#include "reports/CReportView.h"
#include "reports/ReportCommands.h"
#include "support/RecordingMessageSink.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

namespace {

// A fixed day puts the inserted rows and the frame's period fields on the same date whenever the
// tests run. The request dialog's tests use the current time instead, because resending depends on
// whether a request is of today.
const QDate kDay(2026, 3, 4);

// Reads a cell by item index, with no column passed to the item. Neither the record nor the item
// is checked for null, so callers assert that a row exists before they ask for its text.
QString Cell(CReportRecord* r, int i) { return r->GetItem(i)->GetCaption(nullptr); }

// Adds to the database fixture a private settings file and a main frame that is built on demand. A
// page test inserts its rows, calls LogIn, then MakeFrame, then Page, and loads the report itself;
// the dialog tests need no frame.
class RebateWindows : public RebateDb {
protected:
    void SetUp() override
    {
        RebateDb::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // set-up would go on without its database.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // Settings go to a file in the temporary directory, so what SetRelay writes ends with the
        // test and one test cannot see the relay of another.
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        CSecretStore::SetBackend(CSecretStore::Backend::File);
        App().m_bRightExcel = true;
    }
    void TearDown() override
    {
        // The frame goes first because it was built on App() and the base TearDown follows. Page
        // registrations are kept by id outside the frame, so they are taken back separately, and
        // the overrides are cleared before the temporary directory disappears with the fixture.
        frame.reset();
        for (int id : {177, 287})
            CReportView::UnregisterPage(id);
        CProfile::SetFileOverride(QString());
        CSecretStore::SetBackend(CSecretStore::Backend::Auto);
        RebateDb::TearDown();
    }
    // Needs a logged-in App(). A second call replaces the frame, so a view made for the earlier
    // one must be gone by then; the approval test ensures this by keeping its view local to the
    // loop. The period starts as the single day kDay.
    void MakeFrame()
    {
        App().m_bRightSettlement = true; // the charge-money tab
        frame = std::make_unique<CMainFrame>(App());
        home = new QWidget();
        frame->SetViewHome(nullptr, home, nullptr);
        RegisterReportCommands(App(), frame.get());
        frame->m_dtBankFrom->setDate(kDay);
        frame->m_dtBankTo->setDate(kDay);
    }
    // Gives null when Create makes no view for the id, which callers assert on. The caller owns
    // the view, and as a local of the test body it is destroyed before TearDown drops the frame it
    // was given.
    std::unique_ptr<CReportView> Page(int pageId)
    {
        std::unique_ptr<CReportView> view(CReportView::Create(App(), frame.get(), pageId, nullptr));
        if (view)
            view->resize(900, 400);
        return view;
    }
    // Collects the shown records of one type and passes over the rest. The pointers still belong
    // to the grid, and a load replaces its records, so callers collect them again after each
    // reload instead of keeping old ones.
    template <class Row>
    static std::vector<Row*> Rows(CReportControl* grid)
    {
        std::vector<Row*> rows;
        for (CReportRecord* r : grid->GetModel()->GetShownRecords())
            if (auto* row = dynamic_cast<Row*>(r))
                rows.push_back(row);
        return rows;
    }
    // The total is a header record, kept apart from the listed rows, so Rows does not count it.
    // Null means that the page has no header record.
    static CReportRecord* Total(CReportView& v)
    {
        CReportModel* m = v.GetReportCtrl()->GetModel();
        return m->GetHeaderRecordCount() > 0 ? m->GetHeaderRecord(0) : nullptr;
    }
    // Points the client at a local port and supplies the other two settings a resend needs. The
    // code goes to the secret store, the rest to the profile. The settings are read when a
    // telegram is sent, so calling this after the dialog is open still works.
    void SetRelay(quint16 port)
    {
        CProfile::WriteProfileString(QStringLiteral("SETTING"), QStringLiteral("BANK_RELAY_HOST"),
                                     QStringLiteral("127.0.0.1:%1").arg(port));
        ASSERT_TRUE(CSecretStore::Write(QStringLiteral("SETTING"), QStringLiteral("BANK_RELAY_CODE"),
                                        QStringLiteral("20261215")));
        CProfile::WriteProfileString(QStringLiteral("SETTING"), QStringLiteral("BANK_RELAY_NAME"),
                                     QStringLiteral("코르반퀵"));
    }

    // Declared first so that it is destroyed last, after the frame that may still use the profile
    // inside it.
    QTemporaryDir dir;
    std::unique_ptr<CMainFrame> frame;
    QWidget* home = nullptr;
};

TEST_F(RebateWindows, RefundPageListsRowsWithTheirTotalAndFillsTheCombo)
{
    RecordingMessageSink sink;
    Rebate(517, 12000, QDateTime(kDay, QTime(9, 30)));
    Rebate(516, 3500, QDateTime(kDay, QTime(10, 0)), 0);
    // One day before the period, so it must be left out: the total expected below is 12,000 +
    // 3,500 = 15,500, and letting this row in would make it 114,500.
    Rebate(517, 99000, QDateTime(kDay.addDays(-1), QTime(10, 0)));
    LogIn(516);
    MakeFrame();
    auto view = Page(177);
    ASSERT_NE(view, nullptr);
    // the combo: "전체 회사" and the refund list's companies
    QComboBox* combo = frame->m_cmbBankBranch;
    // Checked before the first LoadReport, so the combo must be filled by the time the page
    // exists. Each tested entry carries its company id as item data, with 0 for the entry of all
    // companies.
    ASSERT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("전체 회사"));
    EXPECT_EQ(combo->itemData(0).toInt(), 0);
    EXPECT_EQ(combo->itemData(2).toInt(), 517);
    EXPECT_EQ(combo->currentIndex(), 0);
    QStringList captions;
    for (int i = 0; i < view->GetReportCtrl()->GetModel()->GetColumnCount(); ++i)
        captions << view->GetReportCtrl()->GetModel()->GetColumn(i)->GetCaption();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("회사명"), QStringLiteral("기사명"), QStringLiteral("사번"),
                                     QStringLiteral("요청금액"), QStringLiteral("결과"), QStringLiteral("요청시간")}));

    frame->m_cmbBankKind2->setCurrentIndex(1); // 회사
    view->LoadReport();
    auto rows = Rows<CRecordSendMoneyList>(view->GetReportCtrl());
    ASSERT_EQ(rows.size(), 2u);
    // The order of the two rows is not part of the test, so the row is picked by its company.
    CRecordSendMoneyList* r = rows[0]->m_nCompanyID == 517 ? rows[0] : rows[1];
    EXPECT_EQ(Cell(r, 0), QStringLiteral("승인지사"));
    EXPECT_EQ(Cell(r, 3), QStringLiteral("12,000"));
    EXPECT_EQ(Cell(r, 4), QStringLiteral("승인대기"));
    EXPECT_EQ(Cell(r, 5), QStringLiteral("2026/03/04 09:30"));
    EXPECT_TRUE(r->m_bPending);
    ASSERT_NE(Total(*view), nullptr);
    EXPECT_EQ(Cell(Total(*view), 0), QStringLiteral("합  계"));
    EXPECT_EQ(Cell(Total(*view), 3), QStringLiteral("15,500"));

    // one company chosen
    combo->setCurrentIndex(1); // 516
    // The test loads by hand after each change of combo or date and so does not depend on a
    // selection triggering a reload.
    view->LoadReport();
    ASSERT_EQ(Rows<CRecordSendMoneyList>(view->GetReportCtrl()).size(), 1u);
    EXPECT_EQ(Cell(Total(*view), 3), QStringLiteral("3,500"));

    // nothing in the period: no rows, the total 0
    frame->m_dtBankFrom->setDate(kDay.addDays(5));
    frame->m_dtBankTo->setDate(kDay.addDays(5));
    view->LoadReport();
    EXPECT_TRUE(Rows<CRecordSendMoneyList>(view->GetReportCtrl()).empty());
    // The total record must be there even without rows, showing 0 rather than a blank or the sum
    // of the previous load.
    EXPECT_EQ(Cell(Total(*view), 3), QStringLiteral("0"));
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(RebateWindows, DepositPageListsRidersOrCompanies)
{
    RecordingMessageSink sink;
    // The rider id decides where a deposit is listed. The two with a rider make 9,000 + 1,000 =
    // 10,000 under the rider choice; the one with NULL makes 11,000 under the company choice.
    // Distinct sums show at once if the kinds get mixed.
    Sql(QStringLiteral("INSERT INTO tbVirtualDeposit (company_id, rider_id, amount, memo, deposited) VALUES"
                       " (517, 51701, 9000, '기사입금', '2026-03-04 11:00:00'),"
                       " (517, 51701, 1000, '기사입금2', '2026-03-04 12:00:00'),"
                       " (517, NULL, 11000, '회사입금', '2026-03-04 11:30:00')"));
    LogIn(516);
    MakeFrame();
    auto view = Page(287);
    ASSERT_NE(view, nullptr);
    frame->m_cmbBankKind2->setCurrentIndex(0); // 기사
    view->LoadReport();
    auto rows = Rows<CRecordSendMoneyList>(view->GetReportCtrl());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Cell(rows[0], 1), QStringLiteral("김기사"));
    EXPECT_EQ(Cell(rows[0], 2), QStringLiteral("17"));
    EXPECT_EQ(Cell(Total(*view), 3), QStringLiteral("10,000"));
    frame->m_cmbBankKind2->setCurrentIndex(1); // 회사
    view->LoadReport();
    rows = Rows<CRecordSendMoneyList>(view->GetReportCtrl());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Cell(rows[0], 4), QStringLiteral("회사입금"));
    EXPECT_EQ(Cell(Total(*view), 3), QStringLiteral("11,000"));
    // no approval on this page
    int menus = 0;
    // Takes the place of showing the menu and answers with the approval command 159. The counter
    // proves that the menu is not even built up to that point here, which is stricter than seeing
    // no approval happen.
    view->m_fnTrackMenu = [&menus](QMenu&, const QPoint&) { return ++menus, 159; };
    view->OnGridRightClick(rows[0], QPoint());
    EXPECT_EQ(menus, 0);
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
}

// Follows one pending request through a right click by a company that may not approve and then by
// one that may. State 1 is pending, 0 approved and 2 cancelled.
TEST_F(RebateWindows, ApprovalFromThePageActsOnTheClickedPendingRequest)
{
    Charge(517, 50000);
    const int pending = Rebate(517, 20000, QDateTime(kDay, QTime(9, 0)));
    const int cancelled = Rebate(518, 1000, QDateTime(kDay, QTime(9, 10)), 2);
    RecordingMessageSink sink;
    struct Case {
        int company;
        int menus; // a company outside the approving setting sees no menu
    };
    // The order matters: 517 goes first and must leave the request at state 1, so that 516 still
    // finds it pending. The other way round, the request would already be approved when 517 tries.
    for (const Case c : {Case{517, 0}, Case{516, 1}}) {
        SCOPED_TRACE(c.company);
        LogIn(c.company);
        MakeFrame();
        frame->m_cmbBankKind2->setCurrentIndex(1);
        auto view = Page(177);
        view->LoadReport();
        auto rows = Rows<CRecordSendMoneyList>(view->GetReportCtrl());
        CRecordSendMoneyList* row = nullptr;
        for (auto* r : rows)
            if (r->m_nID == pending)
                row = r;
        ASSERT_NE(row, nullptr);
        QStringList offered;
        view->m_fnTrackMenu = [&offered](QMenu& menu, const QPoint&) {
            for (QAction* a : menu.actions())
                offered << a->text();
            // Returning 159 acts as if the user had picked the approval. The command runs within
            // OnGridRightClick, so its effect can be checked right after the call.
            return 159;
        };
        view->OnGridRightClick(row, QPoint());
        EXPECT_EQ(offered.size(), c.menus);
        if (c.menus == 0) {
            EXPECT_EQ(Column(pending, "state"), "1");
            continue;
        }
        EXPECT_EQ(offered, QStringList{QStringLiteral("환급 승인")});
        EXPECT_EQ(Column(pending, "state"), "0");
        // The approval takes the amount off the company's balance: 50,000 charged less 20,000
        // refunded leaves 30,000.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT sum(amount) FROM tbCallMoney WHERE company_id = 517")), "30000");
        // reloaded: the request is no longer pending
        rows = Rows<CRecordSendMoneyList>(view->GetReportCtrl());
        for (auto* r : rows) {
            if (r->m_nID == pending) {
                EXPECT_FALSE(r->m_bPending);
            }
        }
        // a request that is not pending is refused in the client
        for (auto* r : rows)
            if (r->m_nID == cancelled)
                view->OnGridRightClick(r, QPoint());
        EXPECT_EQ(sink.texts(),
                  QStringList{QStringLiteral("환급 요청이 있어야 승인할 수 있습니다.\n\n확인후 다시 시도하세요.")});
        EXPECT_EQ(Column(cancelled, "state"), "2");
        // the total row and no row show nothing
        sink.clear();
        offered.clear();
        // Both calls must return before a menu is tracked. The header record is a record too, so a
        // check for null alone would not keep the menu away from it.
        view->OnGridRightClick(Total(*view), QPoint());
        view->OnGridRightClick(nullptr, QPoint());
        EXPECT_TRUE(offered.isEmpty());
        EXPECT_TRUE(sink.boxes.isEmpty());
    }
}

TEST_F(RebateWindows, RequestDialogShowsTheAccountAndRegistersARequest)
{
    Charge(517, 40000);
    RecordingMessageSink sink;
    LogIn(517);
    CDlgRebate d(App());
    // Company and refundable amount must be set before OnInitDialog, which fills the fields from
    // them.
    d.m_nCompanyID = 517;
    d.m_nRefundable = 40000;
    d.OnInitDialog();
    auto edit = [&d](int id) { return qobject_cast<QLineEdit*>(d.Control(id)); };
    EXPECT_EQ(edit(CDlgRebate::IDC_REFUNDABLE)->text(), QStringLiteral("40,000"));
    EXPECT_EQ(edit(CDlgRebate::IDC_BANK)->text(), QStringLiteral("국민은행"));
    EXPECT_EQ(edit(CDlgRebate::IDC_ACCOUNT)->text(), QStringLiteral("123-45-678901"));
    EXPECT_EQ(edit(CDlgRebate::IDC_HOLDER)->text(), QStringLiteral("(주)승인지사"));
    EXPECT_EQ(d.m_nBankCode, 4);
    EXPECT_FALSE(d.Control(CDlgRebate::IDC_RESEND)->isEnabled());
    // The dialog is never shown, so isVisible would be false for every child. isVisibleTo asks
    // whether the control would appear if the dialog did.
    EXPECT_FALSE(d.Control(CDlgRebate::IDC_CONTACT)->isVisibleTo(&d));

    // letters: the integer prompt and no request
    edit(CDlgRebate::IDC_AMOUNT)->setText(QStringLiteral("만원"));
    d.OnRequest();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("정수를 입력하십시오.")});
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbCallMoneyRebate")), 0);

    // refused by the server: its message, nothing stored
    sink.clear();
    // One value below zero and one just past the limit, as 40,001 is one more than the 40,000
    // charged. Both are integers, so they get past the client's number check that stopped the
    // letters above.
    for (const char* amount : {"-1", "40001"}) {
        edit(CDlgRebate::IDC_AMOUNT)->setText(QString::fromLatin1(amount));
        d.OnRequest();
    }
    ASSERT_EQ(sink.boxes.size(), 2);
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("요청금액을 입력하세요."));
    EXPECT_TRUE(sink.boxes[1].caption.isEmpty());
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbCallMoneyRebate")), 0);

    // registered: the list follows after the short wait
    sink.clear();
    edit(CDlgRebate::IDC_AMOUNT)->setText(QStringLiteral("25000"));
    d.OnRequest();
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbCallMoneyRebate WHERE amount = 25000")), 1);
    EXPECT_EQ(d.Grid()->GetModel()->GetRecordCount(), 0) << "read again only after the wait";
    // Polls for up to 60 x 50 ms = 3 seconds and stops as soon as a row arrives. qWait keeps the
    // event loop running, without which the delayed reading could not happen.
    for (int i = 0; i < 60 && d.Grid()->GetModel()->GetRecordCount() == 0; ++i)
        QTest::qWait(50);
    ASSERT_EQ(d.Grid()->GetModel()->GetRecordCount(), 1);
    auto* row = Rows<CRecordSendMoneyResult>(d.Grid()).front();
    // Only the first five characters, month and day, are really compared. The rest is taken from
    // the cell itself, since the exact time of registering is not known to the test.
    EXPECT_EQ(Cell(row, 0), QDateTime::currentDateTime().toString(QStringLiteral("MM/dd")) + Cell(row, 0).mid(5));
    EXPECT_EQ(Cell(row, 1), QStringLiteral("국민은행"));
    EXPECT_EQ(Cell(row, 2), QStringLiteral("123-45-678901"));
    EXPECT_EQ(Cell(row, 4), QStringLiteral("25,000"));
    EXPECT_EQ(Cell(row, 5), QStringLiteral("승인대기"));
}

// 충전금 현황's row menu "환급 요청" for a company without an account:
// the dialog says so and asks the server for nothing.
TEST_F(RebateWindows, ARequestWithoutAnAccountIsRefusedInTheDialog)
{
    // The balance covers the 10,000 asked for below, so the missing account is the one reason left
    // for a refusal.
    Charge(518, 30000);
    RecordingMessageSink sink;
    LogIn(518);
    CDlgCallMoney balances(App());
    balances.OnInitDialog();
    balances.m_fnTrackMenu = [](QMenu&, const QPoint&) { return int(CDlgCallMoney::ID_REBATE_REQUEST); };
    QStringList shown;
    // The whole chain runs inside one right click: the tracked menu returns the command, the
    // command calls this opener, and Open hands the filled dialog to the callback instead of
    // waiting for a user.
    balances.m_fnOpenRebate = [&](int company, int refundable) {
        CDlgRebate::Open(App(), &balances, company, refundable, [&](CDlgRebate& d) {
            auto edit = [&d](int id) { return qobject_cast<QLineEdit*>(d.Control(id)); };
            shown << edit(CDlgRebate::IDC_BANK)->text() << edit(CDlgRebate::IDC_ACCOUNT)->text()
                  << edit(CDlgRebate::IDC_HOLDER)->text();
            edit(CDlgRebate::IDC_AMOUNT)->setText(QStringLiteral("10000"));
            // Goes through the button rather than calling OnRequest. A click on a disabled button
            // does nothing, so the message expected below also shows that the button was enabled.
            qobject_cast<QPushButton*>(d.Control(CDlgRebate::IDC_REQUEST))->click();
            return int(QDialog::Rejected);
        });
    };
    CRecordComGroupCallMoney* row = nullptr;
    for (auto* r : Rows<CRecordComGroupCallMoney>(balances.Grid()))
        if (r->m_nCompanyID == 518)
            row = r;
    ASSERT_NE(row, nullptr);
    balances.OnRowRightClick(row, QPoint());
    EXPECT_EQ(shown, (QStringList{QString(), QString(), QString()}));
    ASSERT_EQ(sink.boxes.size(), 1) << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(sink.boxes[0].text.startsWith(QStringLiteral("환급받을 계좌(은행, 계좌번호, 예금주)가 없습니다.")))
        << sink.boxes[0].text.toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbCallMoneyRebate")), 0);
}

TEST_F(RebateWindows, ResendIsOfferedForRequestsOfToday)
{
    RecordingMessageSink sink;
    Rebate(517, 1000, QDateTime::currentDateTime().addDays(-1));
    Rebate(517, 2000, QDateTime::currentDateTime());
    LogIn(517);
    CDlgRebate d(App());
    d.m_nCompanyID = 517;
    d.OnInitDialog();
    auto rows = Rows<CRecordSendMoneyResult>(d.Grid());
    ASSERT_EQ(rows.size(), 2u);
    // The member holds the bare digits, without the separators of the shown cell. Telling the rows
    // apart by amount keeps the test free of the list's order.
    CRecordSendMoneyResult* today = rows[0]->m_strAmount == QLatin1String("2000") ? rows[0] : rows[1];
    CRecordSendMoneyResult* yesterday = today == rows[0] ? rows[1] : rows[0];
    QWidget* resend = d.Control(CDlgRebate::IDC_RESEND);
    d.OnRequestClick(today);
    EXPECT_TRUE(resend->isEnabled());
    d.OnRequestClick(nullptr); // beside the rows
    EXPECT_TRUE(resend->isEnabled());
    d.OnRequestClick(yesterday);
    EXPECT_FALSE(resend->isEnabled());
    d.OnRequestClick(today);
    // The reload must keep the choice and the button's state. The row pointers taken above are not
    // used after this.
    d.OnRefresh(); // kept across reloads
    EXPECT_TRUE(resend->isEnabled());
    EXPECT_TRUE(sink.boxes.isEmpty());
}

// Every answer of the relay: its message, whether the list was read again,
// and what the server then holds.
TEST_F(RebateWindows, ResendWithEveryAnswerOfTheRelay)
{
    // The stored code decides as much as the answer does. The same code again brings no message
    // and no reload, while "00" against a stored "1000" must be saved, so the comparison has to be
    // of whole codes and not a search within the text.
    struct Case {
        const char* name;
        BankRelayServer::Mode mode;
        const char* code;
        const char* stored;   // the request's code before
        const char* message;  // "" none
        bool reload;
        const char* after;    // the request's code after
    } cases[] = {
        {"answered", BankRelayServer::OnTime, "0000", "", "결과가 저장되었습니다.", true, "0000"},
        {"answered late", BankRelayServer::Late, "A1", "", "결과가 저장되었습니다.", true, "A1"},
        {"in two pieces", BankRelayServer::TwoPieces, "0000", "", "결과가 저장되었습니다.", true, "0000"},
        {"code recorded already", BankRelayServer::OnTime, "0000", "0000", "", false, "0000"},
        {"a code inside the stored one", BankRelayServer::OnTime, "00", "1000", "결과가 저장되었습니다.", true, "00"},
        {"another request's answer", BankRelayServer::OtherNumber, "9999", "", "[응답오류]다른 요청의 응답입니다. 재요청 시도하세요",
         false, ""},
        {"short", BankRelayServer::Short, "0000", "", "데이터를 받는중 오류발생", true, ""},
        {"never", BankRelayServer::Never, "0000", "", "[타임아웃]재요청 시도하세요", true, ""},
    };
    LogIn(517);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a single request, so one row before the resend and one or two
        // after it tell whether the list was read again.
        Sql(QStringLiteral("DELETE FROM tbCallMoneyRebate"));
        const int number = Rebate(517, 30000, QDateTime::currentDateTime());
        Sql(QStringLiteral("UPDATE tbCallMoneyRebate SET result_code = '%1'").arg(QString::fromLatin1(c.stored)));
        BankRelayServer relay;
        // The port is known only once the relay listens, so SetRelay comes after this and before
        // the telegram is sent.
        ASSERT_TRUE(relay.Listen());
        relay.SetMode(c.mode);
        relay.SetResultCode(c.code);
        relay.SetDelayMs(c.mode == BankRelayServer::Late ? 1800 : 300);
        SetRelay(relay.Port());
        RecordingMessageSink sink;
        CDlgRebate d(App());
        d.m_nCompanyID = 517;
        d.OnInitDialog();
        auto rows = Rows<CRecordSendMoneyResult>(d.Grid());
        ASSERT_EQ(rows.size(), 1u);
        // The focused record is the one that gets sent; the click that follows is what enables the
        // resend button.
        d.Grid()->SetFocusedRecord(rows[0]);
        d.OnRequestClick(rows[0]);
        // a request put in meanwhile shows only when the list is read again
        Rebate(517, 100, QDateTime::currentDateTime().addSecs(-60), 2);

        // Connected before sending so that no early signal is missed. The 8 seconds below must
        // outlast the client's own timeout, because the case without an answer also has to end
        // with this signal.
        QSignalSpy done(d.RelayClient(), &CBankRelayClient::finished);
        d.SendRefundTelegram();
        EXPECT_FALSE(d.Control(CDlgRebate::IDC_RESEND)->isEnabled()) << "while it runs";
        ASSERT_TRUE(done.wait(8000));
        EXPECT_TRUE(d.Control(CDlgRebate::IDC_RESEND)->isEnabled());

        ASSERT_EQ(relay.Requests().size(), 1);
        const QByteArray sent = relay.Requests().first();
        // The telegram has fixed fields, filled with spaces on the right. The account loses its
        // dashes, so 123-45-678901 goes out as 11 digits and 5 spaces in a field of 16. The
        // holder's 20 places count bytes of the converted text, not characters, and the amount has
        // no separators.
        EXPECT_EQ(sent.mid(62, 7), QByteArray::number(number).leftJustified(7, ' '));
        EXPECT_EQ(sent.mid(74, 16), QByteArray("12345678901").leftJustified(16, ' '));
        EXPECT_EQ(sent.mid(90, 20), WideToAnsi(QStringLiteral("(주)승인지사")).leftJustified(20, ' '));
        EXPECT_EQ(sent.mid(116, 13), QByteArray("30000").leftJustified(13, ' '));
        EXPECT_EQ(sent.mid(8, 8), "20261215");

        EXPECT_EQ(sink.texts(), *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
        EXPECT_EQ(d.Grid()->GetModel()->GetRecordCount(), c.reload ? 2 : 1);
        // An empty expectation means that the stored code must be unchanged, as after a foreign,
        // short or missing answer.
        EXPECT_EQ(Column(number, "result_code"), QString::fromLatin1(*c.after ? c.after : c.stored));
        // The code must land on the request that was sent and on no other, including the one added
        // while the dialog was open.
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbCallMoneyRebate WHERE result_code <> ''"
                                       " AND rebate_id <> %1").arg(number)),
                  0);
    }
}

TEST_F(RebateWindows, ResendWithoutARelayOrItsSettings)
{
    LogIn(517);
    Rebate(517, 30000, QDateTime::currentDateTime());
    RecordingMessageSink sink;
    CDlgRebate d(App());
    d.m_nCompanyID = 517;
    d.OnInitDialog();
    // nothing selected: nothing happens
    d.SendRefundTelegram();
    EXPECT_FALSE(d.RelayClient()->IsRunning());
    EXPECT_TRUE(sink.boxes.isEmpty());
    d.Grid()->SetFocusedRecord(Rows<CRecordSendMoneyResult>(d.Grid()).front());
    // no settings: said so, nothing sent
    d.SendRefundTelegram();
    EXPECT_FALSE(d.RelayClient()->IsRunning());
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_TRUE(sink.boxes[0].text.startsWith(QStringLiteral("은행 중계 서버의 설정이 없습니다.")));

    // a relay that is not there: the error number, then the list again
    sink.clear();
    quint16 port = 0;
    {
        // Lets the system choose a free port and gives it up at the end of the block, so that
        // nothing listens there and the connection is refused.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    SetRelay(port);
    Rebate(517, 100, QDateTime::currentDateTime().addSecs(-60), 2);
    QSignalSpy done(d.RelayClient(), &CBankRelayClient::finished);
    d.SendRefundTelegram();
    ASSERT_TRUE(done.wait(8000));
    // Built from the platform's own constant, because the number of this error differs between
    // systems.
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("%1: Connect Error").arg(ECONNREFUSED)});
    EXPECT_EQ(d.Grid()->GetModel()->GetRecordCount(), 2);
}

TEST_F(RebateWindows, OpenersOfTheRequestDialog)
{
    RecordingMessageSink sink;
    Charge(517, 50000);
    LogIn(516);
    // command 151 opens it for the logged-in company
    CCommandTable commands;
    // The entry exists before RegisterOfficeCommands, which has to attach the handler to it. The
    // test checks only that the command is ready and does not run it.
    commands.Placeholder(151, QStringLiteral("환급 요청"));
    RegisterOfficeCommands(App(), &commands, nullptr);
    EXPECT_TRUE(commands.IsEnabled(151));
    EXPECT_TRUE(commands.HasHandler(151));

    int runs = 0;
    // Neither value matches the surroundings: 516 is logged in and 517 has a balance of 50,000.
    // The dialog must therefore take both company and amount from its arguments.
    CDlgRebate::Open(App(), nullptr, 517, 222333, [&runs](CDlgRebate& d) {
        ++runs;
        EXPECT_EQ(d.m_nCompanyID, 517);
        EXPECT_EQ(d.m_nRefundable, 222333);
        // shown as every amount is, with separators
        EXPECT_EQ(qobject_cast<QLineEdit*>(d.Control(CDlgRebate::IDC_REFUNDABLE))->text(), QStringLiteral("222,333"));
        EXPECT_EQ(d.m_strAccount, QStringLiteral("123-45-678901"));
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(runs, 1);

    // the call-money balances' menu offers it, for the clicked company
    CDlgCallMoney balances(App());
    balances.OnInitDialog();
    bool offered = false;
    balances.m_fnTrackMenu = [&offered](QMenu& menu, const QPoint&) {
        for (QAction* a : menu.actions())
            if (a->data().toInt() == CDlgCallMoney::ID_REBATE_REQUEST)
                offered = a->isEnabled();
        // Zero stands for a menu closed without a choice, so this click only records whether the
        // entry was offered and enabled.
        return 0;
    };
    CRecordComGroupCallMoney* row = nullptr;
    for (auto* r : Rows<CRecordComGroupCallMoney>(balances.Grid()))
        if (r->m_nCompanyID == 517)
            row = r;
    ASSERT_NE(row, nullptr);
    balances.OnRowRightClick(row, QPoint());
    EXPECT_TRUE(offered);
    for (auto* r : Rows<CRecordComGroupCallMoney>(balances.Grid())) // the menu read the list again
        if (r->m_nCompanyID == 517)
            row = r;
    // Starts at -1 so that an opener called with 0 can be told from one never called. The amount
    // expected is the balance of the clicked row, the 50,000 charged above.
    int opened = 0, refundable = -1;
    balances.m_fnOpenRebate = [&](int company, int amount) { opened = company, refundable = amount; };
    balances.OnMenuCommand(row, CDlgCallMoney::ID_REBATE_REQUEST);
    EXPECT_EQ(opened, 517);
    EXPECT_EQ(refundable, 50000);
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
}

} // namespace
