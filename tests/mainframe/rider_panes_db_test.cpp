// The rider order-count, deposit-ledger, status and contacts panes against
// their server functions on a cloned database.
#include "controls/CAutoFind.h"
#include "controls/CCellSources.h"
#include "controls/CDocCellSources.h"
#include "controls/CRecordPaneRiderInfo.h"
#include "controls/ExportReportToExcel.h"
#include "core/CDbCall.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CDlgAddr.h"
#include "mainframe/CDlgSetRiderState.h"
#include "mainframe/CPaneAddr.h"
#include "mainframe/CPaneRiderCallCnt.h"
#include "mainframe/CPaneRiderCoin.h"
#include "mainframe/CPaneRiderInfo.h"
#include "mainframe/CRecordAddr.h"
#include "mainframe/CRecordRiderCoinList.h"
#include "mainframe/CRecordRiderCount.h"
#include "platform/CProfile.h"
#include "platform/CWorkbookReader.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

namespace {

// The day before the earliest orders in the count tests, so a period starting here takes in the
// whole of 2 March.
const QDate kMar1(2026, 3, 1);

// Head office 700 with branch 701; 800 is another head office.
class RiderPanesDb : public DbTest {
public:
    // The derived fixtures inherit this, so it runs once for each suite. The company insert has no
    // ON CONFLICT clause and therefore needs a database that does not hold these three companies
    // yet.
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        // Without an application object there is nothing to log in with, so the inserts are
        // skipped and s_operator keeps its 0.
        if (!s_app)
            return;
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, center_code, parent_code, group_code, name) VALUES
    (700, 70, 700, 7, '한빛본사'), (701, 70, 700, 7, '한빛지사'), (800, 80, 800, 8, '남의본사');
)SQL"));
        s_operator = LogInToCompany(700);
    }

protected:
    // The application object and the database outlive a single test, so rights, company and rows
    // are put back here. Some tests switch rights off or delete riders and rely on this instead of
    // cleaning up themselves.
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Panes store their layout in the profile. Pointing it into the temporary folder keeps one
        // test's column widths away from the next.
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        App().m_nCompanyCode = 700;
        App().m_nUserID = s_operator;
        App().m_company = CObjCompany();
        App().m_company.m_nCompanyID = 700;
        App().m_company.m_nParentCode = 700;
        App().m_company.m_nGroupCode = 7;
        App().m_company.m_nCenterCode = 70;
        App().m_bRightExcel = true;
        App().m_bRightRiderCharge = true;
        // Differs on purpose from the name 정운영 in the operators table, so the deposit test can
        // tell which of the two ends up in the ledger.
        App().m_strUserName = QStringLiteral("화면에적힌이름");
        // Every test starts with the three riders (a test may delete one).
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO riders (rider_id, company_id, rider_no, name, mobile) VALUES
    (71, 700, 11, '김하나', '01011110001'), (72, 701, 12, '이두리', '01011110002'),
    (81, 800, 13, '정다섯', '01011110005')
ON CONFLICT (rider_id) DO NOTHING;
DELETE FROM riders WHERE rider_id NOT IN (71, 72, 81);
)SQL"));
        Sql("DELETE FROM tbOrder; DELETE FROM rider_coin_ledger; DELETE FROM contacts; UPDATE riders SET balance = 0;"
            "UPDATE rider_status SET on_duty = false, reg_place = '', duty_start = '2026-03-02 08:00', "
            "duty_end = '2026-03-02 06:00';");
        Sql(QStringLiteral("UPDATE operators SET right_rider_charge = true, name = '정운영' WHERE user_id = %1")
                .arg(s_operator));
    }
    // The profile file lies in dir, which is deleted with the fixture, so the override is taken
    // back before that.
    void TearDown() override { CProfile::SetFileOverride(QString()); }

    static int s_operator;
    QTemporaryDir dir;
};
int RiderPanesDb::s_operator = 0;

QString Cell(CReportRecord* record, int index) { return record->GetItem(index)->GetCaption(nullptr); }

// ---- order counts ------------------------------------------------------------

TEST_F(RiderPanesDb, CountsPerBusinessDayUnderATotalsRow)
{
    // The business day changes at 04:00:10. For 2 March that gives 10000 + 20000 + 5000 = 35000
    // with commission 7000, and the order one second later opens 3 March with 7000 and 1400. The
    // totals row adds them up to 4 orders, 42000 and 8400.
    Sql(QString::fromUtf8(R"SQL(
INSERT INTO tbOrder (company_id, rider_id, state, dt_register, total_fare, commission_amount) VALUES
    (700, 71, 6, '2026-03-02 10:00', 10000, 2000),
    (700, 71, 6, '2026-03-02 15:00', 20000, 4000),
    (700, 71, 6, '2026-03-03 04:00:09', 5000, 1000),   -- still the business day of 2 March
    (700, 71, 6, '2026-03-03 04:00:10', 7000, 1400),
    (700, 71, 4, '2026-03-03 12:00', 9000, 900),       -- not completed
    (700, 71, 6, '2026-03-05 10:00', 3000, 300),       -- after the period
    (700, 72, 6, '2026-03-02 11:00', 8000, 800);       -- another rider
)SQL"));
    RecordingMessageSink sink;
    CPaneRiderCallCnt pane(App());
    EXPECT_EQ(pane.FromDate()->date(), CPaneRiderPicker::MonthStart(QDate::currentDate()));
    pane.FromDate()->setDate(kMar1);
    pane.ToDate()->setDate(QDate(2026, 3, 4));
    // SetRider loads the counts at once, so both dates have to be set before it.
    pane.SetRider(71);
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('\n'));
    EXPECT_EQ(pane.RiderNoEdit()->text(), QStringLiteral("11"));
    EXPECT_EQ(pane.RiderNameEdit()->text(), QStringLiteral("김하나"));

    const std::vector<CReportRecord*> rows = pane.Grid()->GetModel()->GetShownRecords();
    ASSERT_EQ(rows.size(), 3u);
    // Newest first, the totals row above the days.
    const QStringList expected[] = {{"합  계", "4", "42,000", "8,400"},
                                    {"2026/03/03", "1", "7,000", "1,400"},
                                    {"2026/03/02", "3", "35,000", "7,000"}};
    for (size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(Cell(rows[i], c), expected[i][c]) << i << " " << c;
}

TEST_F(RiderPanesDb, CountsWithoutARiderOrOrders)
{
    RecordingMessageSink sink;
    CPaneRiderCallCnt pane(App());
    // Called directly with no rider chosen: the operator is asked to find one and not even a
    // totals row appears.
    pane.LoadCounts();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("기사를 검색해 주세요.")});
    EXPECT_EQ(pane.Grid()->GetModel()->GetRecordCount(), 0);

    // A hand-over of no rider changes nothing.
    pane.SetRider(0);
    EXPECT_EQ(pane.Grid()->GetModel()->GetRecordCount(), 0);

    pane.FromDate()->setDate(kMar1);
    pane.ToDate()->setDate(kMar1);
    // SetUp has emptied tbOrder, so this rider has no orders at all. A completed load still shows
    // the totals row, with zeros, unlike the load without a rider above.
    pane.SetRider(72);
    const std::vector<CReportRecord*> rows = pane.Grid()->GetModel()->GetShownRecords();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ((QStringList{Cell(rows[0], 0), Cell(rows[0], 1), Cell(rows[0], 2), Cell(rows[0], 3)}),
              (QStringList{"합  계", "0", "0", "0"}));
}

TEST_F(RiderPanesDb, ARiderOfAnotherHeadOfficeIsRefused)
{
    // The rider has a completed order inside the period, so a count of 0 below comes from the
    // refusal and not from missing data.
    Sql("INSERT INTO tbOrder (company_id, rider_id, state, dt_register, total_fare) VALUES "
        "(800, 81, 6, '2026-03-02 10:00', 10000)");
    RecordingMessageSink sink;
    CPaneRiderCallCnt pane(App());
    pane.FromDate()->setDate(kMar1);
    pane.SetRider(81);
    ASSERT_FALSE(sink.boxes.isEmpty());
    EXPECT_TRUE(sink.texts().contains(QStringLiteral("다른 본사의 기사입니다. 이 작업을 할 수 없습니다.")))
        << sink.texts().join('|').toStdString();
    // Only the totals row, with nothing counted.
    const std::vector<CReportRecord*> rows = pane.Grid()->GetModel()->GetShownRecords();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Cell(rows[0], 1), QStringLiteral("0"));
    EXPECT_NE(pane.RiderNameEdit()->text(), QStringLiteral("정다섯"));
}

TEST_F(RiderPanesDb, TheSearchPopupPicksARider)
{
    RecordingMessageSink sink;
    CPaneRiderCallCnt pane(App());
    pane.OnRiderSearch(); // neither edit had the focus: nothing
    EXPECT_EQ(pane.m_wndFind, nullptr);
    // Stands in for the focus: OnRiderSearch goes by this field, and 2 makes it search by the text
    // of the name edit.
    pane.m_nSearchField = 2;
    // Part of a name is enough: 두리 finds 이두리. As the single hit it is already selected, so OnOK
    // can take it without a click.
    pane.RiderNameEdit()->setText(QStringLiteral("두리"));
    pane.OnRiderSearch();
    ASSERT_NE(pane.m_wndFind, nullptr);
    ASSERT_EQ(pane.m_wndFind->GetItemCount(), 1);
    EXPECT_EQ(pane.m_wndFind->m_nSel, 0);
    pane.m_wndFind->OnOK();
    EXPECT_EQ(pane.m_nRiderKey, 72);
    EXPECT_EQ(pane.RiderNoEdit()->text(), QStringLiteral("12"));
    EXPECT_EQ(pane.RiderNameEdit()->text(), QStringLiteral("이두리"));
    // The pick does not load.
    EXPECT_EQ(pane.Grid()->GetModel()->GetRecordCount(), 0);
    EXPECT_TRUE(sink.boxes.isEmpty());

    // For an edit at x 500 covering y 300 to 319, the popup starts 200 to the left, at 300, and
    // just below, at 321.
    const QRect r = CPaneRiderPicker::PopupRect(QRect(500, 300, 60, 20));
    EXPECT_EQ(r, QRect(300, 321, 368, 150));
}

// ---- deposit ledger ----------------------------------------------------------

class RiderLedgerDb : public RiderPanesDb {
protected:
    // Rider 71 gets five movements placed around the limits of the listed period, and rider 72
    // gets one that must never show up. The balance of 12345 matches no ledger row, so a pane that
    // computed it from the movements would be noticed.
    void SetUp() override
    {
        RiderPanesDb::SetUp();
        // The order goes in first because its generated id is needed for the ledger row of kind 4,
        // where it replaces %1.
        const QString order = Scalar(QString::fromUtf8(
            "INSERT INTO tbOrder (company_id, rider_id, state, dt_register, start_place, dest_place) VALUES "
            "(701, 71, 6, '2026-03-02 21:00', '강남역', '시청') RETURNING order_id"));
        Sql(QString::fromUtf8(R"SQL(
UPDATE riders SET balance = 12345 WHERE rider_id = 71;
INSERT INTO rider_coin_ledger (rider_id, company_id, kind, amount, balance, memo, order_id, booked_at) VALUES
    (71, 700, 0, 1000, 1000, '전날', 0, '2026-03-01 23:59'),
    (71, 700, 0, 10000, 11000, '현금 입금', 0, '2026-03-02 00:00'),
    (71, 700, 9, -3000, 8000, '출금', 0, '2026-03-02 12:00'),
    (71, 701, 4, -1500, 6500, '', %1, '2026-03-03 06:59'),
    (71, 700, 6, -500, 6000, '일비', 0, '2026-03-03 07:00'),
    (72, 701, 0, 7777, 7777, '남의 기사', 0, '2026-03-02 10:00');
)SQL").arg(order));
    }
    // Chooses no rider, so nothing is listed yet and a test can still change the kind boxes before
    // SetRider loads.
    std::unique_ptr<CPaneRiderCoin> Pane()
    {
        auto pane = std::make_unique<CPaneRiderCoin>(App());
        pane->FromDate()->setDate(QDate(2026, 3, 2));
        pane->ToDate()->setDate(QDate(2026, 3, 2));
        return pane;
    }
    // Reads the database and not the pane, so it shows what was really booked.
    QString Balance() { return Scalar("SELECT balance FROM riders WHERE rider_id = 71"); }
    QString LedgerRows() { return Scalar("SELECT count(*) FROM rider_coin_ledger WHERE rider_id = 71"); }
};

TEST_F(RiderLedgerDb, ListsFromMidnightToSevenOfTheNextDayUnderTheServersBalance)
{
    EXPECT_EQ(CPaneRiderCoin::RangeFrom(QDate(2026, 3, 2)), QStringLiteral("2026-03-02 00:00"));
    // The end is exclusive: the movement at 06:59 is listed and the one at 07:00 is not. With the
    // one from 23:59 of the day before also left out, three of the five remain.
    EXPECT_EQ(CPaneRiderCoin::RangeTo(QDate(2026, 3, 2)), QStringLiteral("2026-03-03 07:00"));
    RecordingMessageSink sink;
    auto pane = Pane();
    pane->SetRider(71);
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('\n'));
    const std::vector<CReportRecord*> rows = pane->Grid()->GetModel()->GetShownRecords();
    ASSERT_EQ(rows.size(), 4u);
    // The cast relies on this pane filling its grid with CRecordRiderCoinList rows; the check that
    // follows makes sure the first one is the totals row.
    auto* total = static_cast<CRecordRiderCoinList*>(rows[0]);
    ASSERT_TRUE(total->IsTotal());
    // The sum of the listed amounts; the balance is the rider's, from the server.
    EXPECT_EQ(Cell(total, 0), QStringLiteral("합  계"));
    // 10000 - 3000 - 1500 = 5500.
    EXPECT_EQ(Cell(total, 2), QStringLiteral("5,500"));
    EXPECT_EQ(Cell(total, 3), QStringLiteral("12,345"));
    EXPECT_EQ(Cell(rows[1], 0), QStringLiteral("2026/03/03 06:59"));
    EXPECT_EQ(Cell(rows[1], 1), QStringLiteral("오더"));
    // The branch is the company of the ledger row, 701, while the two places and the date in
    // column 7 come from the linked order of 2 March.
    EXPECT_EQ(Cell(rows[1], 4), QStringLiteral("한빛지사"));
    EXPECT_EQ(Cell(rows[1], 5), QStringLiteral("강남역"));
    EXPECT_EQ(Cell(rows[1], 6), QStringLiteral("시청"));
    EXPECT_EQ(Cell(rows[1], 7), QStringLiteral("2026/3/2"));
    EXPECT_EQ(Cell(rows[2], 1), QStringLiteral("출금"));
    EXPECT_EQ(Cell(rows[2], 2), QStringLiteral("-3,000"));
    EXPECT_EQ(Cell(rows[3], 8), QStringLiteral("현금 입금"));
}

TEST_F(RiderLedgerDb, TheKindBoxesChooseTheMovements)
{
    struct Case {
        QList<int> unticked;
        int rows; // movements listed
        const char* sum;
    };
    // Of the movements 10000, -3000 and -1500, leaving out the withdrawal gives 8500, and leaving
    // out deposit and order charge gives -3000. With all five boxes unticked the totals row still
    // appears, with sum 0.
    const Case cases[] = {
        {{CPaneRiderCoin::IDC_KIND_OUT}, 2, "8,500"},
        {{CPaneRiderCoin::IDC_KIND_IN, CPaneRiderCoin::IDC_KIND_ORDER}, 1, "-3,000"},
        {{CPaneRiderCoin::IDC_KIND_OUT, CPaneRiderCoin::IDC_KIND_IN, CPaneRiderCoin::IDC_KIND_ORDER,
          CPaneRiderCoin::IDC_KIND_REORDER, CPaneRiderCoin::IDC_KIND_DAILY},
         0, "0"},
    };
    for (const Case& k : cases) {
        // A new pane for each case brings the boxes back to ticked.
        auto pane = Pane();
        for (int id : k.unticked)
            pane->KindBox(id)->setChecked(false);
        pane->SetRider(71);
        const std::vector<CReportRecord*> rows = pane->Grid()->GetModel()->GetShownRecords();
        // One row more than the movements, for the totals row.
        ASSERT_EQ(int(rows.size()), k.rows + 1) << k.rows;
        EXPECT_EQ(Cell(rows[0], 2), QString::fromUtf8(k.sum)) << k.rows;
        EXPECT_EQ(Cell(rows[0], 3), QStringLiteral("12,345")) << k.rows;
    }
}

TEST_F(RiderLedgerDb, ADepositIsBookedWithItsLedgerRowAfterConfirmation)
{
    RecordingMessageSink sink;
    auto pane = Pane();
    pane->SetRider(71);
    // The comma is accepted in the amount. The question repeats the text as typed, while the
    // ledger gets the number 1000.
    pane->AmountCombo()->setEditText(QStringLiteral("1,000"));
    pane->KindCombo()->setCurrentIndex(1); // 송금
    pane->findChild<QLineEdit*>(QString::number(CPaneRiderCoin::IDC_MEMO))->setText(QStringLiteral("계좌 입금"));
    // Queues the answer for the next question. Once the queue is empty the sink answers yes, which
    // the second OnDeposit below uses.
    sink.answers = {IDNO};
    pane->OnDeposit();
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("금액:   1,000 원\r\n입금 하시겠습니까?"));
    EXPECT_EQ(sink.boxes[0].type, unsigned(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)); // Enter books nothing
    EXPECT_EQ(Balance(), QStringLiteral("12345"));

    sink.clear();
    pane->OnDeposit(); // Yes
    EXPECT_EQ(sink.boxes.size(), 1);
    // 12345 + 1000 = 13345. The same figure must stand in the rider's row, in the new ledger row
    // and in the reloaded totals row.
    EXPECT_EQ(Balance(), QStringLiteral("13345"));
    // Takes the newest row by ledger_id. Its operator name is the one from the operators table,
    // not m_strUserName of the application.
    EXPECT_EQ(Scalar("SELECT kind || '/' || amount || '/' || balance || '/' || memo || '/' || operator_name "
                     "FROM rider_coin_ledger WHERE rider_id = 71 ORDER BY ledger_id DESC LIMIT 1"),
              QStringLiteral("1/1000/13345/계좌 입금/정운영"));
    // Amount, kind and memo stay for the next booking; the ledger was reloaded.
    EXPECT_EQ(pane->AmountCombo()->currentText(), QStringLiteral("1,000"));
    EXPECT_EQ(pane->KindCombo()->currentData().toInt(), 1);
    EXPECT_EQ(Cell(pane->Grid()->GetModel()->GetShownRecords()[0], 3), QStringLiteral("13,345"));
}

TEST_F(RiderLedgerDb, RefusedDepositsBookNothing)
{
    struct Case {
        const char* amount;
        bool clientRight;
        bool serverRight;
        QStringList boxes;
    };
    const QString question = QStringLiteral("금액:   %1 원\r\n입금 하시겠습니까?");
    // The number of boxes tells where a deposit stopped. Text, zero and a missing right in the
    // client end it before the question. The other two pass the question and are refused by the
    // server: -50000 exceeds the balance of 12345, or the operator's row lacks the right.
    const Case cases[] = {
        {"abc", true, true, {"충전금을 입력하세요"}},
        {"0", true, true, {"충전금을 입력하세요"}},
        {"-50000", true, true, {question.arg("-50000"), "충전금이 부족합니다."}},
        {"5000", false, true, {"기사 충전 권한이 없습니다."}},
        {"5000", true, false, {question.arg("5000"), "기사 충전 권한이 없습니다."}},
    };
    for (const Case& k : cases) {
        // The right exists twice, in the operators table and in the application object. Both are
        // set for each case so that they can disagree.
        Sql(QStringLiteral("UPDATE operators SET right_rider_charge = %1 WHERE user_id = %2")
                .arg(k.serverRight ? "true" : "false")
                .arg(s_operator));
        App().m_bRightRiderCharge = k.clientRight;
        RecordingMessageSink sink;
        auto pane = Pane();
        pane->SetRider(71);
        pane->AmountCombo()->setEditText(QString::fromUtf8(k.amount));
        pane->OnDeposit();
        EXPECT_EQ(sink.texts(), k.boxes) << k.amount;
        EXPECT_EQ(Balance(), QStringLiteral("12345")) << k.amount;
        // Five is the number of rows that SetUp gave this rider, so no refused attempt may leave a
        // trace in the ledger.
        EXPECT_EQ(LedgerRows(), QStringLiteral("5")) << k.amount;
    }
}

TEST_F(RiderLedgerDb, EnterInTheAmountBoxAsksAndNoRiderIsRefused)
{
    {
        // The inner block ends this sink and pane before the second pair is created, so its
        // message does not mix with the texts checked below.
        RecordingMessageSink sink;
        auto pane = Pane();
        pane->OnDeposit();
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("기사를 선택해 주세요")});
    }
    RecordingMessageSink sink;
    auto pane = Pane();
    pane->SetRider(71);
    pane->AmountCombo()->setEditText(QStringLiteral("20000"));
    sink.answers = {IDNO};
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The key goes to the line edit inside the combo box, where it arrives when a user types.
    // sendEvent delivers it before returning, so the event may live on the stack and the box can
    // be checked straight away.
    QApplication::sendEvent(pane->AmountCombo()->lineEdit(), &enter);
    ASSERT_FALSE(sink.boxes.isEmpty());
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("금액:   20000 원\r\n입금 하시겠습니까?"));
    EXPECT_EQ(Balance(), QStringLiteral("12345"));
}

TEST_F(RiderLedgerDb, TheServerChecksTheRiderAndTheCompany)
{
    // The calls go past the pane and its checks, so the refusals here come from the server
    // function itself. The arguments are rider, kind, amount and company, followed by two texts.
    RecordingMessageSink sink;
    // A rider of another head office, and a company that is not the operator's.
    EXPECT_EQ(App().ExecReturn(CDbCall("ca_RiderInCoin ( %d, %d, %d,%d,'%s','%s')", 81, 0, 1000, 700, "", "")), 0);
    EXPECT_TRUE(App().LastCallFailed());
    EXPECT_EQ(App().ExecReturn(CDbCall("ca_RiderInCoin ( %d, %d, %d,%d,'%s','%s')", 71, 0, 1000, 800, "", "")), 0);
    EXPECT_TRUE(App().LastCallFailed());
    // Kind 9 is the one the ledger lists as 출금. As a deposit it is turned down with the return
    // value -6, whereas the two calls above are reported as failed.
    EXPECT_EQ(App().ExecReturn(CDbCall("ca_RiderInCoin ( %d, %d, %d,%d,'%s','%s')", 71, 9, 1000, 700, "", "")), -6);
    EXPECT_EQ(Scalar("SELECT balance FROM riders WHERE rider_id = 81"), QStringLiteral("0"));
    EXPECT_EQ(Balance(), QStringLiteral("12345"));
}

TEST_F(RiderLedgerDb, ExcelKeepsAmountsAsNumbersAndOnlyWithTheRight)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    QStringList opened;
    // The hooks replace opening the workbook, asking for a path and showing progress, so the
    // export runs without a user. They refer to local variables and must be replaced again before
    // those go out of scope.
    ExcelExportHooks hooks;
    hooks.workFolder = work.path();
    hooks.openWorkbook = [&](const QString& path) {
        opened << path;
        return true;
    };
    hooks.askSavePath = [&](const QString& name) { return QDir(work.path()).filePath(name); };
    hooks.progress = [](qint64, qint64) {};
    const ExcelExportHooks previous = SetExcelExportHooks(hooks);
    RecordingMessageSink sink;

    // The right is withdrawn before the pane is built. Besides the disabled button, OnExcel itself
    // is called to show that the handler also refuses.
    App().m_bRightExcel = false;
    auto without = Pane();
    EXPECT_FALSE(without->ExcelButton()->isEnabled());
    without->SetRider(71);
    without->OnExcel();
    EXPECT_TRUE(opened.isEmpty());

    App().m_bRightExcel = true;
    auto pane = Pane();
    pane->SetRider(71);
    pane->OnExcel();
    // Comes before the next ASSERT, because a failing ASSERT leaves the function and would keep
    // hooks that refer to dead locals.
    SetExcelExportHooks(previous);
    ASSERT_EQ(opened.size(), 1) << qPrintable(sink.texts().join('|'));
    CWorkbookReader reader;
    ASSERT_TRUE(reader.Open(opened.front())) << reader.Error().toStdString();
    // The heading is not counted: these are the totals row and three movements.
    ASSERT_EQ(reader.RowCount(0), 4);
    EXPECT_EQ(reader.ColumnNames(0).mid(0, 4), (QStringList{"입금일자", "구분", "금액", "잔액"}));
    // Row 2 is the order charge of 3 March: amount and balance as numbers.
    EXPECT_EQ(reader.Value(0, 1, 0), QStringLiteral("2026/03/03 06:59"));
    EXPECT_EQ(reader.Value(0, 1, 1), QStringLiteral("오더"));
    // The grid shows this amount with a thousands separator; the workbook must hold the bare
    // number.
    EXPECT_EQ(reader.Value(0, 1, 2), QStringLiteral("-1500"));
    EXPECT_EQ(reader.Value(0, 1, 3), QStringLiteral("6500"));
    EXPECT_EQ(reader.Value(0, 1, 7), QStringLiteral("2026/3/2"));
}

// ---- rider status ------------------------------------------------------------

class RiderStateDb : public RiderPanesDb {
protected:
    // The order matters: the cell sources need the document, and they have to be current before
    // the pane is created and loads its riders.
    void SetUp() override
    {
        RiderPanesDb::SetUp();
        doc = std::make_unique<CPloverDoc>(App());
        App().m_pDoc = doc.get();
        sources = std::make_unique<CDocCellSources>(App(), *doc);
        CCellSources::SetCurrent(sources.get());
        pane = std::make_unique<CPaneRiderInfo>(App());
        pane->OnInitialUpdate(); // loads the riders
    }
    // Runs against the order of SetUp. The pane goes while document and sources still exist, and
    // the two global pointers are cleared before the objects behind them are destroyed.
    void TearDown() override
    {
        pane.reset();
        CCellSources::SetCurrent(nullptr);
        sources.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        RiderPanesDb::TearDown();
    }
    // Gives both values in one text, such as "true/서초동", or "false/" when no place is set.
    QString Status(int rider)
    {
        return Scalar(QStringLiteral("SELECT on_duty || '/' || reg_place FROM rider_status WHERE rider_id = %1").arg(rider));
    }
    // Seconds between the server's clock and a time column of the rider's status.
    int SecondsAgo(const char* column, int rider)
    {
        // Both times come from the database server, so the clock of the test machine plays no
        // part. The column name is inserted into the SQL as it is and must be a real column.
        return Scalar(QStringLiteral("SELECT extract(epoch FROM localtimestamp(0) - %1)::integer FROM rider_status "
                                     "WHERE rider_id = %2")
                          .arg(QString::fromUtf8(column))
                          .arg(rider))
            .toInt();
    }
    // Walks the columns by number, so ColRegPlace to ColTime must stay adjacent and in this order.
    // The expected lists below have five texts for them.
    static QStringList Cells(const CRecordPaneRiderInfo* row)
    {
        QStringList out;
        for (int c = CPaneRiderInfo::ColRegPlace; c <= CPaneRiderInfo::ColTime; ++c)
            out << row->GetItem(c)->GetCaption(nullptr);
        return out;
    }
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CDocCellSources> sources;
    std::unique_ptr<CPaneRiderInfo> pane;
};

TEST_F(RiderStateDb, TheDutyDialogSetsStateAndPlace)
{
    ASSERT_EQ(doc->m_mapPaneRider.size(), 2u); // 71 and 72; not the other head office's 81
    // Runs the timer's work directly, so the test needs no event loop to get its rows.
    pane->OnTimer(CPaneRiderInfo::TimerFirstFill);
    CRecordPaneRiderInfo* row = pane->FindRow(71);
    ASSERT_NE(row, nullptr);
    CObjRider* rider = row->FindRider();
    ASSERT_NE(rider, nullptr);
    ASSERT_EQ(rider->m_nOnDuty, 0);
    rider->m_strDong = QStringLiteral("역삼동");
    RecordingMessageSink sink;
    int presetState = -1;
    QString presetPlace;
    // Starts as true so that the false expected later can only come from the hook, which proves
    // that it ran and found the rebuild timer stopped.
    bool refreshWhileOpen = true;
    // Takes the place of the real dialog: it notes what the dialog was opened with, fills in the
    // operator's choice and returns true for OK.
    pane->m_fnRunStateDialog = [&](CDlgSetRiderState& dlg) {
        presetState = dlg.m_nState;
        presetPlace = dlg.m_strLocation;
        refreshWhileOpen = pane->IsTimerActive(CPaneRiderInfo::TimerRebuild);
        dlg.m_nState = 1;
        dlg.m_strLocation = QStringLiteral("서초동");
        return true;
    };
    // The margin of one second allows for a time that was cut to whole seconds.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    pane->OnRowDblClicked(row);
    // An off-duty rider: the dialog still opens on 출근, with the rider's place.
    EXPECT_EQ(presetState, 1);
    EXPECT_EQ(presetPlace, QStringLiteral("역삼동"));
    EXPECT_FALSE(refreshWhileOpen);
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('\n'));
    EXPECT_EQ(pane->TimerInterval(CPaneRiderInfo::TimerRebuild), 3000);

    // The server's row and the grid row say the same: on duty since now, at 서초동.
    EXPECT_EQ(Status(71), QStringLiteral("true/서초동"));
    // Five seconds are left for the time between saving and this query.
    EXPECT_LE(SecondsAgo("duty_start", 71), 5);
    EXPECT_LE(SecondsAgo("duty_end", 71), 5); // the place's time
    EXPECT_EQ(rider->m_nOnDuty, 1);
    EXPECT_EQ(rider->m_strRegPlace, QStringLiteral("서초동"));
    EXPECT_GE(rider->m_dtTime2, before);
    EXPECT_EQ(rider->m_dtTime1, rider->m_dtTime2);
    EXPECT_GE(rider->m_dtTime3, before);
    // With a place set, the second cell repeats the place; without one it shows 출근 or 퇴근, as the
    // later steps check. The last cell is the start of duty in hours and minutes.
    EXPECT_EQ(Cells(row), (QStringList{"서초동", "서초동", "-", "대기",
                                       rider->m_dtTime2.toString(QStringLiteral("HH:mm"))}));

    // Again on duty, now with no place: the duty time stays, the place empties.
    const QDateTime dutySince = rider->m_dtTime2;
    // Leaves m_nState alone, so the preset 1 goes back and the rider stays on duty. His start of
    // duty must not be moved by that.
    pane->m_fnRunStateDialog = [](CDlgSetRiderState& dlg) {
        dlg.m_strLocation.clear();
        return true;
    };
    pane->OnRowDblClicked(row);
    EXPECT_EQ(Status(71), QStringLiteral("true/"));
    EXPECT_EQ(rider->m_dtTime2, dutySince);
    EXPECT_EQ(Cells(row).mid(0, 2), (QStringList{"", "출근"}));

    // Off duty without a place: "퇴근".
    pane->m_fnRunStateDialog = [](CDlgSetRiderState& dlg) {
        dlg.m_nState = 0;
        return true;
    };
    pane->OnRowDblClicked(row);
    EXPECT_EQ(Status(71), QStringLiteral("false/"));
    EXPECT_EQ(Cells(row), (QStringList{"", "퇴근", "-", "대기", "-"}));
}

TEST_F(RiderStateDb, ARefusedChangeShowsTheMessageAndChangesNothing)
{
    pane->OnTimer(CPaneRiderInfo::TimerFirstFill);
    // A rider the server no longer has: the row stays, the operator is told.
    Sql("DELETE FROM riders WHERE rider_id = 72");
    CRecordPaneRiderInfo* gone = pane->FindRow(72);
    ASSERT_NE(gone, nullptr);
    // Kept from before the attempt, to be compared with the same row after the refusal.
    const QStringList cells = Cells(gone);
    RecordingMessageSink sink;
    pane->m_fnRunStateDialog = [](CDlgSetRiderState& dlg) {
        dlg.m_nState = 1;
        dlg.m_strLocation = QStringLiteral("서초동");
        return true;
    };
    pane->OnRowDblClicked(gone);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("상태 변경에 실패했습니다. 다시시도 하세요!")});
    const CObjRider* rider = gone->FindRider();
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->m_nOnDuty, 0);
    EXPECT_TRUE(rider->m_strRegPlace.isEmpty());
    EXPECT_EQ(Cells(gone), cells);
    // Opening the dialog stops the periodic rebuild, so it has to be started again after a refusal
    // too, or the grid would no longer refresh.
    EXPECT_EQ(pane->TimerInterval(CPaneRiderInfo::TimerRebuild), 3000);
}

TEST_F(RiderStateDb, CancelCallsNothing)
{
    pane->OnTimer(CPaneRiderInfo::TimerFirstFill);
    CRecordPaneRiderInfo* row = pane->FindRow(71);
    ASSERT_NE(row, nullptr);
    // Every change of the status row moves changed_at, even to the same values.
    const QString changed = Scalar("SELECT changed_at::text FROM rider_status WHERE rider_id = 71");
    const QStringList cells = Cells(row);
    RecordingMessageSink sink;
    // Without this flag the test would also pass if the dialog had never been opened, since
    // nothing changes in either case.
    bool ran = false;
    // Fills in new values and then returns false, so the pane must ignore the contents of a
    // cancelled dialog.
    pane->m_fnRunStateDialog = [&](CDlgSetRiderState& dlg) {
        ran = true;
        dlg.m_nState = 0;
        dlg.m_strLocation = QStringLiteral("바뀐곳");
        return false;
    };
    pane->OnRowDblClicked(row);
    EXPECT_TRUE(ran);
    EXPECT_EQ(Scalar("SELECT changed_at::text FROM rider_status WHERE rider_id = 71"), changed);
    EXPECT_EQ(Status(71), QStringLiteral("false/"));
    EXPECT_EQ(Cells(row), cells);
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_EQ(pane->TimerInterval(CPaneRiderInfo::TimerRebuild), 3000);
}

TEST_F(RiderStateDb, DutyCommandsChangeTheCheckedRiders)
{
    pane->OnFilterMode(0);
    CReportModel* model = pane->Grid()->GetModel();
    CReportColumn* check = model->FindColumn(CPaneRiderInfo::ColCheck);
    // A click in the check column ticks the row. Rider 72 stays unticked and serves as the
    // control.
    pane->OnRowClicked(pane->FindRow(71), check);
    pane->OnSetDuty(true);
    EXPECT_EQ(Status(71), QStringLiteral("true/"));
    EXPECT_EQ(Status(72), QStringLiteral("false/"));
    // The command unticks its riders, which is why rider 71 is clicked again before the next one.
    EXPECT_EQ(pane->CheckedCount(), 0);
    // After a duty command the next rebuild comes after 10 seconds, not after the 3 seconds used
    // when the dialog closes.
    EXPECT_EQ(pane->TimerInterval(CPaneRiderInfo::TimerRebuild), 10000);

    pane->OnRowClicked(pane->FindRow(71), check);
    pane->OnSetDuty(false);
    EXPECT_EQ(Status(71), QStringLiteral("false/"));
}

TEST_F(RiderStateDb, TheRefreshWaitsTenMinutes)
{
    // The load in SetUp does not count as a refresh, so the command is available from the start.
    EXPECT_TRUE(pane->IsCommandEnabled(CPaneRiderInfo::CmdRefresh));
    Sql("INSERT INTO riders (rider_id, company_id, rider_no, name) VALUES (73, 701, 14, '박세나')");
    pane->OnRefresh();
    EXPECT_TRUE(doc->m_mapPaneRider.count(73));
    EXPECT_NE(pane->FindRow(73), nullptr);
    EXPECT_FALSE(pane->IsCommandEnabled(CPaneRiderInfo::CmdRefresh));
    // 600000 ms are ten minutes.
    EXPECT_EQ(pane->TimerInterval(CPaneRiderInfo::TimerRefreshGate), 600000);
    // Makes a reload visible: if the second OnRefresh reached the server, rider 73 would vanish
    // from the document.
    Sql("DELETE FROM riders WHERE rider_id = 73");
    pane->OnRefresh(); // refused: nothing reloaded
    EXPECT_TRUE(doc->m_mapPaneRider.count(73));
    // Stands for the ten minutes having passed. The timer stops itself, so it opens the gate once
    // and does not keep running.
    pane->OnTimer(CPaneRiderInfo::TimerRefreshGate);
    EXPECT_TRUE(pane->IsCommandEnabled(CPaneRiderInfo::CmdRefresh));
    EXPECT_FALSE(pane->IsTimerActive(CPaneRiderInfo::TimerRefreshGate));
}

// ---- contacts ----------------------------------------------------------------

class ContactsDb : public RiderPanesDb {
protected:
    void SetUp() override
    {
        RiderPanesDb::SetUp();
        pane = std::make_unique<CPaneAddr>(App());
    }
    // The pane writes its layout while it is destroyed, so it must go before the base class takes
    // the profile override back.
    void TearDown() override
    {
        pane.reset(); // keeps its layout in the test's profile
        RiderPanesDb::TearDown();
    }
    // Prepares the reply to the next dialogs: what the pane had filled in is kept in seen, then
    // the given values are entered. ok = false plays a cancel. The lambda keeps the bare text
    // pointers, so pass string literals.
    void Answer(int kind, const char* name, const char* phone, const char* memo, bool ok = true)
    {
        pane->m_fnRunDialog = [=, this](CDlgAddr& dlg) {
            seen = {QString::number(dlg.m_nKind), dlg.m_strName, dlg.m_strTel, dlg.m_strMemo};
            dlg.m_nKind = kind;
            dlg.m_strName = QString::fromUtf8(name);
            dlg.m_strTel = QString::fromUtf8(phone);
            dlg.m_strMemo = QString::fromUtf8(memo);
            return ok;
        };
    }
    // Lists the shown rows in grid order, so it reflects both the search filter and the sorting.
    QStringList Names() const
    {
        QStringList out;
        for (CReportRecord* r : pane->Grid()->GetModel()->GetShownRecords())
            out << Cell(r, 0);
        return out;
    }
    // Returns null if no shown row has the name. The tests look a row up anew for each step and do
    // not hold on to it across a reload.
    CRecordAddr* Row(const QString& name) const
    {
        for (CReportRecord* r : pane->Grid()->GetModel()->GetShownRecords())
            if (Cell(r, 0) == name)
                return static_cast<CRecordAddr*>(r);
        return nullptr;
    }
    std::unique_ptr<CPaneAddr> pane;
    QStringList seen;
};

TEST_F(ContactsDb, AddEditAndSearch)
{
    // Group 7 is the operator's. The kind 0 entry of branch 701 is listed for head office 700 as
    // well, while the kind 1 entry of company 800 is not.
    Sql(QString::fromUtf8("INSERT INTO contacts (kind, company_id, group_code, name, phone) VALUES "
                          "(1, 800, 8, '남의연락처', '021112222'), (0, 701, 7, '공용연락처', '0313334444')"));
    RecordingMessageSink sink;
    pane->OnInitialUpdate();
    EXPECT_EQ(Names(), (QStringList{"공용연락처"}));

    Answer(1, "가나상사", "(02)123-4567", "거래처");
    pane->OnAddAddress();
    EXPECT_EQ(seen, (QStringList{"1", "", "", ""}));
    // Company and group come from the logged-in company, not from the dialog. A new entry keeps
    // the phone number as it was typed.
    EXPECT_EQ(Scalar("SELECT kind || '/' || company_id || '/' || group_code || '/' || phone FROM contacts "
                     "WHERE name = '가나상사'"),
              QStringLiteral("1/700/7/(02)123-4567"));
    EXPECT_EQ(Names(), (QStringList{"가나상사", "공용연락처"}));

    // Editing presets the row and saves the number without its marks.
    Sql("UPDATE contacts SET phone = '0212345678' WHERE name = '가나상사'");
    // The number was changed behind the pane's back, so the row has to be loaded again before the
    // edit can preset it as 02-1234-5678.
    pane->LoadAddresses();
    Answer(1, "가나상사", "02-555-1234", "본점");
    pane->OnEditAddress(Row(QStringLiteral("가나상사")));
    EXPECT_EQ(seen, (QStringList{"1", "가나상사", "02-1234-5678", "거래처"}));
    EXPECT_EQ(Scalar("SELECT phone || '/' || memo FROM contacts WHERE name = '가나상사'"), QStringLiteral("025551234/본점"));

    // A shared entry keeps its kind through an edit.
    Answer(0, "공용연락처", "031-333-4444", "수정");
    pane->OnEditAddress(Row(QStringLiteral("공용연락처")));
    EXPECT_EQ(seen[0], QStringLiteral("0"));
    EXPECT_EQ(Scalar("SELECT kind || '/' || memo FROM contacts WHERE name = '공용연락처'"), QStringLiteral("0/수정"));

    // Cancel saves nothing.
    Answer(1, "새이름", "1", "", false);
    pane->OnAddAddress();
    EXPECT_EQ(Scalar("SELECT count(*) FROM contacts WHERE name = '새이름'"), QStringLiteral("0"));

    // Changing the text filters at once, with no button involved; clearing it brings both entries
    // back.
    pane->SearchEdit()->setText(QStringLiteral("가나"));
    EXPECT_EQ(Names(), (QStringList{"가나상사"}));
    pane->SearchEdit()->clear();
    EXPECT_EQ(Names().size(), 2);
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('\n'));
}

TEST_F(ContactsDb, DeleteAsksAndSaysWhatCameOfIt)
{
    Sql(QString::fromUtf8("INSERT INTO contacts (kind, company_id, group_code, name, phone) VALUES "
                          "(1, 700, 7, '지울곳', '021112222'), (1, 700, 7, '남길곳', '021113333')"));
    RecordingMessageSink sink;
    pane->OnInitialUpdate();
    // No row has been focused yet, so the pane asks for a choice and shows no confirmation.
    pane->OnDeleteAddress();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("삭제할 연락처를 선택해 주세요.")});

    sink.clear();
    pane->Grid()->SetFocusedRecord(Row(QStringLiteral("지울곳")));
    sink.answers = {IDNO};
    pane->OnDeleteAddress();
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("이름:지울곳의 데이터가 삭제 됩니다.\n계속하시겠습니까?"));
    EXPECT_EQ(sink.boxes[0].caption, QStringLiteral("삭제"));
    EXPECT_EQ(Names().size(), 2);

    sink.clear();
    // The row is fetched and focused again for the second attempt, which the sink answers with
    // yes.
    pane->Grid()->SetFocusedRecord(Row(QStringLiteral("지울곳")));
    pane->OnDeleteAddress();
    // Index 0 is the confirmation and index 1 the result. value() gives an empty text if the
    // second box is missing, so the check fails without an out-of-range access.
    EXPECT_EQ(sink.texts().value(1), QStringLiteral("삭제 되었습니다."));
    EXPECT_EQ(Names(), (QStringList{"남길곳"}));

    // Deleted meanwhile elsewhere: the failure is said.
    sink.clear();
    pane->Grid()->SetFocusedRecord(Row(QStringLiteral("남길곳")));
    // Runs after the row was focused, so the pane still offers an entry that the server no longer
    // has.
    Sql("DELETE FROM contacts");
    pane->OnDeleteAddress();
    EXPECT_EQ(sink.texts().value(1), QStringLiteral("삭제하지 못했습니다."));
    // The list is reloaded after a failed delete too, and the stale row disappears.
    EXPECT_TRUE(Names().isEmpty());
}

TEST_F(ContactsDb, AnotherHeadOfficesEntryIsNeitherChangedNorDeleted)
{
    const QString id = Scalar(QString::fromUtf8("INSERT INTO contacts (kind, company_id, group_code, name) VALUES "
                                                "(1, 800, 8, '남의것') RETURNING contact_id"));
    // Calls the server functions directly, since the pane would not list this entry. Both answer 0
    // and leave the row as it was, even though the save names the operator's own company and
    // group.
    EXPECT_EQ(App().ExecReturn(CDbCall("ca_DelAddr(%d)", id.toInt())), 0);
    EXPECT_EQ(App().ExecReturn(CDbCall("ca_SaveAddr(%d,%d,%d,%d,'%s','%s','%s')", id.toInt(), 1, 700, 7, "바꿈", "", "")), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT name FROM contacts WHERE contact_id = %1").arg(id)), QStringLiteral("남의것"));
}

} // namespace

namespace {

TEST_F(ContactsDb, TheGridLayoutIsKeptBetweenRuns)
{
    pane->OnInitialUpdate();
    // Column 2 is built with a width of 120, so 300 can only come back from the stored layout.
    pane->Grid()->GetModel()->GetColumn(2)->SetWidth(300);
    pane.reset(); // saved when the view goes
    EXPECT_FALSE(CProfile::GetProfileBinary(QStringLiteral("PaneAddr"), QStringLiteral("State")).isEmpty());
    pane = std::make_unique<CPaneAddr>(App());
    pane->OnInitialUpdate();
    EXPECT_EQ(pane->Grid()->GetModel()->GetColumn(2)->GetWidth(), 300);

    // An unreadable value leaves the columns as built.
    pane.reset();
    // Written while no pane exists: destroying one stores its layout and would overwrite this
    // value.
    CProfile::WriteProfileBinary(QStringLiteral("PaneAddr"), QStringLiteral("State"), QByteArray("damaged"));
    pane = std::make_unique<CPaneAddr>(App());
    pane->OnInitialUpdate();
    EXPECT_EQ(pane->Grid()->GetModel()->GetColumn(2)->GetWidth(), 120);
    // The sorting must fall back as well, to the first column, so a rejected layout leaves no
    // half-applied state behind.
    EXPECT_EQ(pane->Grid()->GetModel()->GetSortColumn(0), pane->Grid()->GetModel()->GetColumn(0));
}

} // namespace
