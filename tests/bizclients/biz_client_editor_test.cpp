// The business-client editor and the customer search that moves customers
// into a client, against the real database: the save's arguments and
// checks, the member grid, exclusion and the bulk change, the search, the
// pick of another client, and another head office's rows.
#include "controls/CMessageRecordItemBOOL.h"
#include "controls/CRecordBizCustomer.h"
#include "controls/CRecordGetCustomerInfo.h"
#include "core/CPloverApp.h"
#include "customers/CDlgCustomerFind.h"
#include "customers/CDlgCustomerManager.h"
#include "customers/CDlgTaxInfo.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "services/CCustomerService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

namespace {

using D = CDlgCustomerManager;

// Customers 891001-891005 of company 1000; 891001-891003 members of client
// 891001 ("가나물산"); 891009 a customer of head office 2000; client 891002
// ("다라상사") of 1000 and 891003 ("누리상회") of 2000.
constexpr int kBiz = 891001;
// This client starts without members, so the tests can use it as the target of moves and picks.
constexpr int kOtherBiz = 891002;
// This client and the customer below belong to head office 2000, while the tests log in to company
// 1000. They serve to show that calls across offices are refused.
constexpr int kForeignBiz = 891003;
constexpr int kForeignCustomer = 891009;

// Every test starts from the same clients and customers. Message boxes go to `sink`, which can
// also hold prepared answers, and the object names of dialogs go to `modal`.
class BizClientEditor : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        if (HasFatalFailure())
            return;
        // Rows are deleted by name as well as by id, because clients saved by the tests get their
        // ids from the database. A customer's membership is in col24, with 0 for none, and
        // biz_name holds a copy of the client's name. The names with "50" and "500" before 할인
        // differ just where a percent sign read as a wildcard would show.
        Sql(QStringLiteral(
            "DELETE FROM customers WHERE customer_id BETWEEN 891000 AND 891099 OR name LIKE '시험%%';"
            "DELETE FROM biz_clients WHERE biz_id BETWEEN 891000 AND 891099 OR name LIKE '시험%%';"
            "INSERT INTO biz_clients (biz_id, company_id, name, manager, tel, memo, summary, pay_kind) VALUES "
            "(891001, 1000, '가나물산', '김담당', '0212345678', '가나 메모', '가나 적요', 1),"
            "(891002, 1000, '다라상사', '박담당', '0298765432', '다라 메모', '다라 적요', 2),"
            "(891003, 2000, '누리상회', '서담당', '0311112222', '누리 메모', '', 5);"
            "INSERT INTO customers (customer_id, company_id, name, tel, col24, biz_name, dept, manager, pay_kind, "
            "memo, order_memo, address, col21, discount, discount_unit) VALUES "
            "(891001, 1000, '시험갑', '0211112222', 891001, '가나물산', '총무부', '대리', 1, '갑 메모', '갑 적요', "
            "'갑 주소', '갑 약도', 0, 0),"
            "(891002, 1000, '시험을', '0233334444', 891001, '가나물산', '영업부', '과장', 0, '을 메모', '을 적요', "
            "'을 주소', '을 약도', 0, 0),"
            "(891003, 1000, '시험병', '0255556666', 891001, '가나물산', '', '', 3, '병 메모', '', '', '', 0, 0),"
            "(891004, 1000, 'O''Neil시험', '01012345678', 0, '', '', '', 0, '', '', '', '', 0, 0),"
            "(891005, 1000, '시험50%%할인', '01098765432', 0, '', '', '', 0, '', '', '', '', 0, 0),"
            "(891006, 1000, '시험500할인', '01055556666', 0, '', '', '', 0, '', '', '', '', 0, 0),"
            "(891009, 2000, '시험누리', '0319998888', 891003, '누리상회', '', '', 0, '', '', '', '', 0, 0)"));
        App().m_nCompanyCode = 1000;
        App().m_nUserID = LogInToCompany(1000);
        // The save passes this name on, and the expected call text contains it.
        App().m_strUserName = QStringLiteral("시험자");
    }
    // concat_ws leaves out NULL columns but keeps empty strings. The expected "0||" therefore
    // means two empty texts, and a NULL would make the result shorter.
    static QString Row(int biz, const char* columns)
    {
        return Scalar(QStringLiteral("SELECT concat_ws('|', %1) FROM biz_clients WHERE biz_id = %2")
                          .arg(QString::fromUtf8(columns))
                          .arg(biz));
    }
    // Reads the table directly, so a check sees what was stored and not what a grid still shows.
    static QString Customer(int id, const char* columns)
    {
        return Scalar(QStringLiteral("SELECT concat_ws('|', %1) FROM customers WHERE customer_id = %2")
                          .arg(QString::fromUtf8(columns))
                          .arg(id));
    }
    // The editor as an opener leaves it: modal runs answered with Cancel.
    std::unique_ptr<D> Editor(int bizID, int companyID = 1000)
    {
        // OnInitDialog is left to the test, because fields such as the name or the source customer
        // must be set before it fills the controls.
        auto dlg = std::make_unique<D>(App());
        dlg->m_nBizID = bizID;
        dlg->m_nCompanyID = companyID;
        dlg->m_pfnRunModal = [this](QDialog& d) {
            modal << d.objectName();
            return int(QDialog::Rejected);
        };
        return dlg;
    }
    // Works for the editor's grid and the search's grid, whose rows have different classes. The
    // visibility filter applies to the editor's rows only, since excluded members may stay in the
    // model as hidden records. The ids come in record order, so comparing them also checks the
    // sorting.
    static QStringList GridIds(const CReportControl* grid, bool visibleOnly = true)
    {
        QStringList ids;
        for (int i = 0; i < grid->GetModel()->GetRecordCount(); ++i) {
            CReportRecord* r = grid->GetModel()->GetRecord(i);
            if (auto* row = dynamic_cast<CRecordBizCustomer*>(r); row && (!visibleOnly || row->IsVisible()))
                ids << QString::number(row->m_nCustomerID);
            if (auto* row = dynamic_cast<CRecordGetCustomerInfo*>(r))
                ids << QString::number(row->m_nCustomerID);
        }
        return ids;
    }
    static CReportColumn* Column(const CReportControl* grid, int index)
    {
        return grid->GetModel()->FindColumn(index);
    }
    // Ticks a member as an operator does, by a click in column 0. An id that is not in the grid
    // clicks nothing and raises no error, so a wrong id shows up only in later checks.
    static void Tick(D& dlg, int customerID)
    {
        for (int i = 0; i < dlg.Grid()->GetModel()->GetRecordCount(); ++i)
            if (auto* row = dynamic_cast<CRecordBizCustomer*>(dlg.Grid()->GetModel()->GetRecord(i));
                row && row->m_nCustomerID == customerID)
                dlg.OnGridClick(row, Column(dlg.Grid(), 0));
    }
    RecordingMessageSink sink;
    QStringList modal;
};

TEST_F(BizClientEditor, SaveSendsTheFormAsFortyOneArguments)
{
    // Both ids are 0: a new client without a preset company. The 1000 in the expected call is the
    // company the form selects by itself.
    auto dlg = Editor(0, 0);
    D& d = *dlg;
    // The apostrophe must be doubled in the call text and come back single in the saved row.
    d.m_strName = QStringLiteral("미래'상사");
    d.m_strOwner = QStringLiteral("김대표");
    d.m_strManager = QStringLiteral("이담당");
    // The brackets, hyphen and comma must all go: "(02)555-1,234" is sent and stored as 025551234.
    d.m_strTel = QStringLiteral("(02)555-1,234");
    d.m_strFax = QStringLiteral("031-111-2222");
    d.m_nDiscount = 10;
    d.m_nDiscountKind = 1;
    d.m_strDong = QStringLiteral("역삼동");
    d.m_nMileage = 500;
    d.m_strAddress = QStringLiteral("서울 강남구 역삼동");
    d.m_strMapText = QStringLiteral("역 앞");
    d.m_strMemo = QStringLiteral("메모");
    d.m_strSummary = QStringLiteral("적요");
    d.m_nQuickCouponBase = 10000;
    d.m_nQuickCouponValue = 1000;
    d.m_nQuickDC = 5;
    d.m_nQuickDCUnit = 1;
    d.m_nCargoCouponBase = 20000;
    d.m_nCargoCouponValue = 2000;
    d.m_nCargoDC = 7;
    d.m_nTaxMode = 2;
    d.m_nCouponMode = 1;
    d.m_nTradeKind = 3;
    d.m_bDistanceFare = true;
    d.m_nDiscountBase = 30000;
    d.m_nMileageBase = 40000;
    d.m_nMileageAmount = 3;
    d.m_nMileageUnit = 1;
    d.m_nDongCode = 1168010100;
    d.m_nPosX = 123456;
    d.m_nPosY = 654321;
    d.m_strLotMain = QStringLiteral("12");
    d.m_strLotSub = QStringLiteral("3");
    d.m_nLimitAmount = 500000;
    // This copies the fields into the controls, so presets belong before it and the operator's
    // changes after it.
    d.OnInitDialog();
    // The operator ticks 현금 and 카드 and picks weekly on Wednesday.
    d.Ctl<QCheckBox>(D::IDC_KIND_CASH)->setChecked(true);
    d.Ctl<QCheckBox>(D::IDC_KIND_CARD)->setChecked(true);
    d.Ctl<QComboBox>(D::IDC_LIMIT_MODE)->setCurrentIndex(1);
    // Changing the mode refills the day list and returns it to its first entry, so the day has to
    // be chosen after this call.
    d.OnLimitModeChanged();
    // The week starts on Sunday at index 0 and days are stored from 1, so index 3 is Wednesday and
    // is sent as 4.
    d.Ctl<QComboBox>(D::IDC_LIMIT_DAY)->setCurrentIndex(3);
    // The record is built from the fields, so both calls are needed to bring the control changes
    // into them before SaveRecord.
    d.readControls();
    d.TakeSaveControls();
    // The text is compared exactly, including the uneven blanks after some commas. The last three
    // arguments are the limit amount 500000, the day 4 and the mode 1.
    EXPECT_EQ(CCustomerService::SaveBizClientCall(d.SaveRecord(), App().m_strUserName).Text(),
              QStringLiteral("ca_BizAdd1 (1000,'미래''상사','김대표','이담당','025551234','0311112222',10,'역삼동',500,"
                             "'서울 강남구 역삼동','역 앞','메모','적요','시험자',10000,1000,5,20000,2000,7,2,1,3,1,1,0,0,"
                             "1, 30000, 40000, 3, 867, 1,  1168010100,123456,654321,12,3,500000,4,1)"));

    // Saved: the row holds the form, the phone without its separators.
    ASSERT_TRUE(d.OnSave());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("저장하였습니다")});
    // The save puts the new id into m_nBizID, which is how the row is found here. The mileage
    // reads 0 although 500 was sent: a new client's balance does not come from the form.
    EXPECT_EQ(Row(d.m_nBizID, "company_id, name, tel, fax, limit_mode, limit_day, mileage_pay_kinds, mileage_unit, "
                              "discount_kind, quick_dc_unit, lot_main, lot_sub, mileage, registered_by"),
              QStringLiteral("1000|미래'상사|025551234|0311112222|1|4|867|1|1|1|12|3|0|%1").arg(App().m_nUserID));
}

TEST_F(BizClientEditor, LimitDaysFollowTheMode)
{
    auto dlg = Editor(0);
    dlg->OnInitDialog();
    auto* days = dlg->Ctl<QComboBox>(D::IDC_LIMIT_DAY);
    // The week comes first because a new editor starts with the days of the month, so each case is
    // a real change of mode.
    const struct {
        int mode;
        int count;
        const char* first;
        const char* last;
    } cases[] = {{1, 7, "일요일", "토요일"}, {0, 31, "1일", "31일"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // A day other than the first is selected beforehand; otherwise the return to index 0 could
        // not be seen.
        days->setCurrentIndex(2);
        dlg->Ctl<QComboBox>(D::IDC_LIMIT_MODE)->setCurrentIndex(c.mode);
        dlg->OnLimitModeChanged();
        EXPECT_EQ(days->count(), c.count);
        EXPECT_EQ(days->itemText(0), QString::fromUtf8(c.first));
        EXPECT_EQ(days->itemText(c.count - 1), QString::fromUtf8(c.last));
        // A change of mode starts again from the first day.
        EXPECT_EQ(days->currentIndex(), 0);
        // The field counts from 1 while the list counts from 0, so the first entry is day 1.
        EXPECT_EQ(dlg->m_nLimitDay, 1);
    }
    // A client opened on day 15 of the month shows "15일".
    auto saved = Editor(0);
    // Set before OnInitDialog, which must fill the list for the mode and then select index 14 for
    // day 15.
    saved->m_nLimitDay = 15;
    saved->OnInitDialog();
    EXPECT_EQ(saved->Ctl<QComboBox>(D::IDC_LIMIT_DAY)->currentText(), QStringLiteral("15일"));
}

TEST_F(BizClientEditor, LabelsToggleTheirFlagAndCheckMark)
{
    auto dlg = Editor(0);
    dlg->OnInitDialog();
    // The member pointer ties each label to its flag, so one loop can check that a label switches
    // its own flag.
    const struct {
        int id;
        const char* caption;
        bool D::*flag;
    } cases[] = {
        {D::IDC_SET_DISCOUNT_KIND, "할인구분", &D::m_bSetDiscountKind},
        {D::IDC_SET_DISCOUNT_BASE, "할인기준", &D::m_bSetDiscountBase},
        {D::IDC_SET_TRADE_KIND, "거래구분", &D::m_bSetTradeKind},
        {D::IDC_SET_ADDRESS, "주소", &D::m_bSetAddress},
        {D::IDC_SET_MAP_TEXT, "약도", &D::m_bSetMapText},
        {D::IDC_SET_MEMO, "메모", &D::m_bSetMemo},
        {D::IDC_SET_SUMMARY, "적요", &D::m_bSetSummary},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        auto* label = dlg->Ctl<QLabel>(c.id);
        // Stops the test before a missing label is dereferenced.
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(255, 150, 0));
        EXPECT_EQ(label->text(), QString::fromUtf8(c.caption));
        EXPECT_FALSE((*dlg).*c.flag);
        // Toggled twice: the first call adds the mark and sets the flag, and the second must
        // restore the plain caption without leaving a mark behind.
        dlg->OnToggleLabel(c.id);
        EXPECT_EQ(label->text(), QStringLiteral("√") + QString::fromUtf8(c.caption));
        EXPECT_TRUE((*dlg).*c.flag);
        dlg->OnToggleLabel(c.id);
        EXPECT_EQ(label->text(), QString::fromUtf8(c.caption));
        EXPECT_FALSE((*dlg).*c.flag);
    }
}

TEST_F(BizClientEditor, ChecksRefuseInOrderAndSaveRefusalsAreSaid)
{
    // A unit or kind of 1 makes the number a percentage, which may not exceed 100. With 0 it is an
    // amount, so 500 is accepted.
    struct Case {
        const char* name;
        const char* clientName;
        int discountKind, discount, quickUnit, quickDC, cargoUnit, cargoDC;
        const char* message;
    };
    // The early cases also carry the faults of the later checks, so the single message shows which
    // check runs first. The first case has an empty name and three rates of 500, yet only the name
    // is reported. The value 101 is the smallest rate that is refused.
    const Case cases[] = {
        {"no name", "", 1, 500, 1, 500, 1, 500, "거래처 이름을 입력해 주세요"},
        {"a rate over 100", "시험A", 1, 101, 1, 500, 1, 500, "할인구분 비율을 100이하로 설정하세요."},
        {"quick DC over 100 %", "시험A", 0, 500, 1, 101, 1, 500, "퀵 DC%를 100이하로 설정하세요."},
        {"cargo DC over 100 %", "시험A", 0, 500, 0, 500, 1, 101, "화물 DC%를 100이하로 설정하세요."},
        {"the name of another client", "다라상사", 0, 500, 0, 500, 0, 500, "동일한 거래처명이 존재합니다."},
        {"a name of blanks only (the server answers 0)", "   ", 0, 500, 0, 500, 0, 500,
         "거래처를 저장하지 못했습니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sink is shared by all cases, so it is emptied to let each one expect exactly its own
        // message.
        sink.clear();
        auto dlg = Editor(0);
        dlg->m_strName = QString::fromUtf8(c.clientName);
        dlg->m_nDiscountKind = c.discountKind;
        dlg->m_nDiscount = c.discount;
        dlg->m_nQuickDCUnit = c.quickUnit;
        dlg->m_nQuickDC = c.quickDC;
        dlg->m_nCargoDCUnit = c.cargoUnit;
        dlg->m_nCargoDC = c.cargoDC;
        dlg->OnInitDialog();
        EXPECT_FALSE(dlg->OnSave());
        EXPECT_NE(dlg->result(), QDialog::Accepted);
        EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8(c.message)});
    }
    // The one row is the seeded 다라상사; none of the refused saves may have added another.
    EXPECT_EQ(Scalar("SELECT count(*) FROM biz_clients WHERE name IN ('시험A', '   ', '') OR name = '다라상사'"),
              QStringLiteral("1"));
    // A fixed amount over 100 passes.
    sink.clear();
    auto amount = Editor(0);
    amount->m_strName = QStringLiteral("시험금액");
    // The discount kind keeps its default of 0, an amount, so 5000 passes the check that stopped
    // 101 as a rate.
    amount->m_nDiscount = 5000;
    amount->OnInitDialog();
    EXPECT_TRUE(amount->OnSave());
    EXPECT_EQ(Scalar("SELECT discount || '/' || discount_kind FROM biz_clients WHERE name = '시험금액'"),
              QStringLiteral("5000/0"));
}

// Goes past the editor to the service, to fix what a caller gets back: the client's id on success,
// or a failed result with a code and a message.
TEST_F(BizClientEditor, SameNameAnswersMinusOneThroughTheService)
{
    CCustomerService service(App());
    CCustomerService::tagBizClient c;
    c.nCompanyID = 1000;
    c.strName = QStringLiteral("시험신규");
    // nBizID is left unset, which makes this an insert; the value returned is the id the database
    // gave.
    const CResult<int> first = service.SaveBizClient(c, QString());
    ASSERT_TRUE(first);
    EXPECT_GT(first.Value(), 0);
    const CResult<int> again = service.SaveBizClient(c, QString());
    EXPECT_FALSE(again);
    EXPECT_EQ(again.Code(), -1);
    EXPECT_EQ(again.Message(), QStringLiteral("동일한 거래처명이 존재합니다."));
    // The same name in another company of the head office is another client.
    c.nCompanyID = 1001;
    EXPECT_TRUE(service.SaveBizClient(c, QString()));
    // Saving a client under its own name is no clash.
    c.nCompanyID = 1000;
    // With an id set, the save is an update. The name check must leave out the row itself, or no
    // client could be saved again unchanged.
    c.nBizID = first.Value();
    c.strMemo = QStringLiteral("고침");
    // An update returns the same id and not a new one.
    EXPECT_EQ(service.SaveBizClient(c, QString()).Value(), first.Value());
    EXPECT_EQ(Row(first.Value(), "memo"), QStringLiteral("고침"));
}

TEST_F(BizClientEditor, MembersListedAndOnlyTheExcludedHidden)
{
    auto dlg = Editor(kBiz);
    dlg->m_strName = QStringLiteral("가나물산");
    dlg->OnInitDialog();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("거래처 수정"));
    EXPECT_EQ(dlg->Ctl<QPushButton>(D::IDC_SAVE)->text(), QStringLiteral("수정"));
    // Equal to the seeded members of this client; the customers without a client must not appear.
    EXPECT_EQ(GridIds(dlg->Grid()), (QStringList{"891001", "891003", "891002"})); // by name: 갑 병 을
    const CReportRecord* first = dlg->Grid()->GetModel()->GetRecord(0);
    // The phone is stored as digits only and gets its hyphens for display, and the pay kind 1 is
    // shown as a word.
    EXPECT_EQ(first->GetItem(3)->GetCaption(nullptr), QStringLiteral("02-1111-2222"));
    EXPECT_EQ(first->GetItem(6)->GetCaption(nullptr), QStringLiteral("신용"));

    // 갑 and 을 ticked; 을 left the client meanwhile, so the server refuses it.
    Tick(*dlg, 891001);
    Tick(*dlg, 891002);
    // Changed behind the editor's back after the grid was filled, so the ticked row is out of date
    // when the exclusion runs.
    Sql(QStringLiteral("UPDATE customers SET col24 = 0, biz_name = '' WHERE customer_id = 891002"));
    // Answers the question that OnExclude asks first; the report of the refused customer follows
    // as a second box.
    sink.answers = {IDOK};
    dlg->OnExclude();
    // Fatal, because the two lines below index into the list.
    ASSERT_GE(sink.boxes.size(), 2);
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("거래처에서 제외시키겠습니까?"));
    EXPECT_EQ(sink.boxes[1].text, QStringLiteral("다음 고객은 거래처에서 제외하지 못했습니다.\n시험을"));
    // Leaving a client clears the membership, the copied client name and the department together.
    EXPECT_EQ(Customer(891001, "col24, biz_name, dept"), QStringLiteral("0||"));
    // The refused 을 is not listed either, as its row no longer belongs to this client.
    EXPECT_EQ(GridIds(dlg->Grid()), QStringList{"891003"});
    EXPECT_FALSE(dlg->Ctl<QCheckBox>(D::IDC_CHECK_ALL)->isChecked());

    // Cancel leaves everything.
    sink.clear();
    // Replaces the earlier answer, so this time the question is declined and the ticked member
    // must keep its client.
    sink.answers = {IDCANCEL};
    Tick(*dlg, 891003);
    dlg->OnExclude();
    EXPECT_EQ(Customer(891003, "col24"), QString::number(kBiz));
}

TEST_F(BizClientEditor, BulkChangeCopiesOnlyTheMarkedFields)
{
    auto dlg = Editor(kBiz);
    dlg->OnInitDialog();
    // The form is changed in more fields than are marked below. Summary and trade kind are changed
    // but not marked, so they must not reach the customers.
    dlg->Ctl<QPlainTextEdit>(D::IDC_MEMO)->setPlainText(QStringLiteral("새 메모"));
    dlg->Ctl<QPlainTextEdit>(D::IDC_ADDRESS)->setPlainText(QStringLiteral("새 주소"));
    dlg->Ctl<QPlainTextEdit>(D::IDC_SUMMARY)->setPlainText(QStringLiteral("새 적요"));
    dlg->Ctl<QLineEdit>(D::IDC_LOT_DONG)->setText(QStringLiteral("역삼동"));
    dlg->Ctl<QLineEdit>(D::IDC_LOT_MAIN)->setText(QStringLiteral("7"));
    // The menu ids run on from the first trade kind, so the offset 5 is the kind itself.
    dlg->OnMenuCommand(D::ID_TRADE_KIND_FIRST + 5); // 카드, not marked
    // Only memo and address are marked, and these flags alone decide which fields OnBulkChange
    // sends.
    dlg->OnToggleLabel(D::IDC_SET_MEMO);
    dlg->OnToggleLabel(D::IDC_SET_ADDRESS);

    // Nothing ticked: nothing sent.
    dlg->OnBulkChange();
    EXPECT_EQ(Customer(891001, "memo"), QStringLiteral("갑 메모"));

    // 갑 and 을 ticked; 을 was deleted meanwhile and is named.
    Tick(*dlg, 891001);
    Tick(*dlg, 891002);
    // Deleted after the grid was filled, so the change fails for one of the two ticked rows. The
    // other must still go through, and the message takes the name from the grid.
    Sql(QStringLiteral("DELETE FROM customers WHERE customer_id = 891002"));
    dlg->OnBulkChange();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("다음 고객의 정보는 변경하지 못했습니다.\n시험을")});
    // The address mark carries the lot along, so base_dong and place_no1 change as well. The order
    // memo, the pay kind and col21 keep their seeded values, and saved_by holds the user who made
    // the change.
    EXPECT_EQ(Customer(891001, "memo, address, base_dong, place_no1, order_memo, pay_kind, col21, saved_by"),
              QStringLiteral("새 메모|새 주소|역삼동|7|갑 적요|1|갑 약도|%1").arg(App().m_nUserID));
    // A member that was not ticked keeps all its values.
    EXPECT_EQ(Customer(891003, "memo, address, order_memo, pay_kind"), QStringLiteral("병 메모|||3"));
    // The deleted customer has left the list, so the members shown match the table again after the
    // change.
    EXPECT_EQ(GridIds(dlg->Grid()), (QStringList{"891001", "891003"}));
    // The client's own record is written only by 저장.
    EXPECT_EQ(Row(kBiz, "memo, pay_kind"), QStringLiteral("가나 메모|1"));
}

TEST_F(BizClientEditor, SearchTakesApostropheAndWildcardsLiterally)
{
    CDlgCustomerFind find(App(), nullptr);
    find.m_nCompanyID = 0; // the logged-in company
    find.m_nBizID = kBiz;
    find.OnInitDialog();
    // As wildcards, "%" and "_" would match every customer of the company; taken literally, they
    // find one and none. An empty text lists nothing rather than everything. The ids are expected
    // in name order.
    const struct {
        const char* text;
        QStringList ids;
    } cases[] = {
        {"'", {"891004"}},
        {"%", {"891005"}},
        {"_", {}},
        {"시험", {"891004", "891005", "891006", "891001", "891003", "891002"}}, // not 누리's customer
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        find.SearchEdit()->setText(QString::fromUtf8(c.text));
        find.OnSearch();
        EXPECT_EQ(GridIds(find.Grid()), c.ids);
    }
    // A search without a match is no error and must not raise a message.
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString();
}

TEST_F(BizClientEditor, ApplyMovesTheTickedCustomersIntoTheEditorsList)
{
    auto dlg = Editor(kOtherBiz);
    dlg->m_strName = QStringLiteral("다라상사");
    dlg->OnInitDialog();
    EXPECT_TRUE(GridIds(dlg->Grid()).isEmpty());
    // The search gets the editor as its second argument, which lets OnApply bring the editor's
    // member list up to date.
    CDlgCustomerFind find(App(), dlg.get());
    find.m_nCompanyID = 1000;
    find.m_nBizID = kOtherBiz;
    find.m_strBizName = QStringLiteral("다라상사");
    find.OnInitDialog();
    find.SearchEdit()->setText(QStringLiteral("할인"));
    find.OnSearch();
    ASSERT_EQ(GridIds(find.Grid()), (QStringList{"891005", "891006"}));
    // Record 1 is 891006. The click is on column 1, so a customer can be ticked from a cell other
    // than the first.
    find.OnGridClick(find.Grid()->GetModel()->GetRecord(1), Column(find.Grid(), 1));
    find.OnApply();
    // The move writes the client's id and its name, and the customer that was not ticked stays
    // without a client.
    EXPECT_EQ(Customer(891006, "col24, biz_name"), QStringLiteral("%1|다라상사").arg(kOtherBiz));
    EXPECT_EQ(Customer(891005, "col24"), QStringLiteral("0"));
    EXPECT_EQ(GridIds(dlg->Grid()), QStringList{"891006"});
    // The search ran again: the moved customer shows the client, unticked.
    auto* moved = dynamic_cast<CRecordGetCustomerInfo*>(find.Grid()->GetModel()->GetRecord(1));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->GetItem(CDlgCustomerFind::kBizNameCell)->GetCaption(nullptr), QStringLiteral("다라상사"));
    EXPECT_EQ(moved->m_bChecked, 0);

    // 전체 then 적용 moves every listed customer; a member of another client
    // leaves that client's department.
    Sql(QStringLiteral("UPDATE customers SET dept_id = 77, dept = '총무부' WHERE customer_id = 891005"));
    // setChecked is not a click by the user, so the test calls the handler itself.
    find.CheckAll()->setChecked(true);
    find.OnCheckAll();
    find.OnApply();
    // 891006 was already a member and is moved again here; it must not appear twice.
    EXPECT_EQ(GridIds(dlg->Grid()), (QStringList{"891005", "891006"}));
    EXPECT_EQ(Customer(891005, "col24, dept_id, dept"), QStringLiteral("%1|0|").arg(kOtherBiz));
}

TEST_F(BizClientEditor, PickInSearchLoadsThatClientBeforeTheSave)
{
    // Kept for comparison after the save, to show that the first client's row was not written.
    const QString before = Row(kBiz, "name, manager, tel, memo, summary, pay_kind");
    auto dlg = Editor(kBiz);
    dlg->m_strName = QStringLiteral("가나물산");
    dlg->m_strMemo = QStringLiteral("가나 메모");
    dlg->OnInitDialog();
    // The pick must replace the id and the form together. If only the id changed, the save would
    // write the details of 가나물산 over the row of 다라상사.
    dlg->OnBizPicked(kOtherBiz, QStringLiteral("다라상사"));
    EXPECT_EQ(dlg->m_nBizID, kOtherBiz);
    EXPECT_EQ(dlg->Ctl<QPlainTextEdit>(D::IDC_MEMO)->toPlainText(), QStringLiteral("다라 메모"));
    EXPECT_EQ(dlg->Ctl<QLineEdit>(D::IDC_MANAGER)->text(), QStringLiteral("박담당"));
    EXPECT_EQ(dlg->Ctl<QPushButton>(D::IDC_TRADE_KIND)->text(), QStringLiteral("전자"));
    // One change by hand after the pick, so the save has something new to store next to the loaded
    // values.
    dlg->Ctl<QLineEdit>(D::IDC_OWNER)->setText(QStringLiteral("다라대표"));
    ASSERT_TRUE(dlg->OnSave());
    EXPECT_EQ(Row(kBiz, "name, manager, tel, memo, summary, pay_kind"), before);
    EXPECT_EQ(Row(kOtherBiz, "name, owner, manager, memo, summary, pay_kind"),
              QStringLiteral("다라상사|다라대표|박담당|다라 메모|다라 적요|2"));
}

TEST_F(BizClientEditor, AnotherHeadOfficesClientIsUntouched)
{
    const QString foreign = Row(kForeignBiz, "name, manager, memo");
    // Picked (as if found) under the own company: not read, the form stays.
    auto dlg = Editor(kBiz);
    dlg->m_strName = QStringLiteral("가나물산");
    dlg->OnInitDialog();
    // The client cannot be read under company 1000. The editor must then keep its own id, and the
    // message uses the name passed with the pick.
    dlg->OnBizPicked(kForeignBiz, QStringLiteral("누리상회"));
    EXPECT_EQ(dlg->m_nBizID, kBiz);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("거래처 '누리상회'의 정보를 읽지 못했습니다.")});

    CCustomerService service(App());
    CCustomerService::tagBizClient c;
    c.nCompanyID = 1000;
    // The own company combined with the other office's id: this must neither change that row nor
    // insert a new one.
    c.nBizID = kForeignBiz;
    c.strName = QStringLiteral("시험탈취");
    EXPECT_FALSE(service.SaveBizClient(c, QString()));
    EXPECT_FALSE(service.MoveCustomerToBiz(kForeignBiz, 891004));
    // Emptied so that the count below covers only the four calls that follow, each of which must
    // raise one message.
    sink.clear();
    // Calls naming the other office's rows are refused (and said so).
    c.nCompanyID = 2000;
    EXPECT_FALSE(service.SaveBizClient(c, QString()));
    EXPECT_FALSE(service.ExcludeBizMember(kForeignCustomer));
    EXPECT_FALSE(service.BizMembers(2000, kForeignBiz));
    EXPECT_FALSE(service.FindBizCandidates(QStringLiteral("시험"), 2000, 0));
    EXPECT_EQ(sink.boxes.size(), 4);
    // Compared with the copy taken at the start, so a partial write would show as well.
    EXPECT_EQ(Row(kForeignBiz, "name, manager, memo"), foreign);
    EXPECT_EQ(Customer(891004, "col24"), QStringLiteral("0"));
    EXPECT_EQ(Customer(kForeignCustomer, "col24"), QString::number(kForeignBiz));
    EXPECT_EQ(Scalar("SELECT count(*) FROM biz_clients WHERE name = '시험탈취'"), QStringLiteral("0"));
}

// The two tables number the mileage units in opposite ways, so copying the number unchanged would
// turn 3 원 into 3 %.
TEST_F(BizClientEditor, PrefillFromACustomerTurnsTheMileageUnit)
{
    // Customer units: 0 원, 1 %; the client's: 0 %, 1 원.
    for (const int customerUnit : {0, 1}) {
        SCOPED_TRACE(customerUnit);
        // The discount is 15 with unit 1 in both rounds, and the form must show it as a rate each
        // time: only the mileage unit is turned, not the discount unit.
        Sql(QStringLiteral("UPDATE customers SET mileage_unit = %1, mileage_amount = 3, tel = '0211112222', "
                           "discount_unit = 1, discount = 15 WHERE customer_id = 891001")
                .arg(customerUnit));
        auto dlg = Editor(0);
        // With no client id but a source customer, OnInitDialog fills the form of a new client
        // from that customer.
        dlg->m_nSourceCustomerID = 891001;
        dlg->OnInitDialog();
        EXPECT_EQ(dlg->Ctl<QLineEdit>(D::IDC_NAME)->text(), QStringLiteral("시험갑"));
        EXPECT_EQ(dlg->Ctl<QComboBox>(D::IDC_MILEAGE_UNIT)->currentText(),
                  customerUnit == 0 ? QStringLiteral("원") : QStringLiteral("%"));
        EXPECT_EQ(dlg->Ctl<QPushButton>(D::IDC_DISCOUNT_KIND)->text(), QStringLiteral("비율"));
        dlg->readControls();
        dlg->TakeSaveControls();
        // Checks the record as well as the shown text: customer unit 0 must be saved as 1, and 1
        // as 0.
        EXPECT_EQ(dlg->SaveRecord().nMileageUnit, customerUnit == 0 ? 1 : 0);
    }
}

TEST_F(BizClientEditor, UnknownPresetCompanySelectsTheFirstAndSaysSo)
{
    // No company has this id in the list, so the form cannot select what the opener asked for.
    auto dlg = Editor(0, 987654);
    dlg->m_strName = QStringLiteral("시험회사");
    dlg->OnInitDialog();
    auto* combo = dlg->Ctl<QComboBox>(D::IDC_COMPANY);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(combo->currentData().toInt(), 1000);
    // Fatal, because the next line reads the first box.
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_TRUE(sink.boxes[0].text.startsWith(QStringLiteral("소속사(987654)를 목록에서 찾을 수 없어")));
    sink.clear();
    ASSERT_TRUE(dlg->OnSave());
    // The row gets the company shown in the form and not the unknown preset.
    EXPECT_EQ(Scalar("SELECT company_id FROM biz_clients WHERE name = '시험회사'"), QStringLiteral("1000"));
    // No preset company: the first entry without a word.
    sink.clear();
    // A company of 0 means that none was preset, which is normal for a new client and must not
    // raise the message above.
    auto fresh = Editor(0, 0);
    fresh->OnInitDialog();
    EXPECT_EQ(fresh->Ctl<QComboBox>(D::IDC_COMPANY)->currentData().toInt(), 1000);
    EXPECT_EQ(fresh->windowTitle(), QStringLiteral("거래처 추가"));
    EXPECT_EQ(fresh->Ctl<QComboBox>(D::IDC_LIMIT_DAY)->currentText(), QStringLiteral("1일"));
    EXPECT_TRUE(sink.boxes.isEmpty());
}

TEST_F(BizClientEditor, MemberOperationsNeedAClient)
{
    auto dlg = Editor(0);
    dlg->OnInitDialog();
    // Both handlers must refuse before a dialog is made, since a new client has no id to hand
    // over. The messages are expected in the order of the calls.
    dlg->OnNewCustomer();
    dlg->OnAddExisting();
    EXPECT_EQ(sink.texts(), (QStringList{"거래처 NID가 없습니다.", "선택된 거래처가 없습니다. !!"}));
    EXPECT_TRUE(modal.isEmpty());
}

TEST_F(BizClientEditor, TaxInfoButtonOpensTheClientsTaxDataWindow)
{
    // Runs for a new client too: the button works before the first save and passes on the id 0.
    for (int biz : {0, kBiz}) {
        modal.clear();
        auto dlg = Editor(biz);
        int shownFor = -1;
        // Replaces the runner from Editor() to read the client id while the dialog still exists;
        // it must be set before the click.
        dlg->m_pfnRunModal = [&](QDialog& d) {
            modal << d.objectName();
            if (auto* tax = qobject_cast<CDlgTaxInfo*>(&d))
                shownFor = tax->m_nClientID;
            return int(QDialog::Rejected);
        };
        dlg->OnInitDialog();
        // click() does nothing on a disabled button, so this is checked first to give a clear
        // failure.
        ASSERT_TRUE(dlg->Control(D::IDC_TAX_INFO)->isEnabled());
        // A real click and not a call of the handler, so the connection of the button is tested as
        // well.
        qobject_cast<QPushButton*>(dlg->Control(D::IDC_TAX_INFO))->click();
        EXPECT_EQ(modal, QStringList{QStringLiteral("IDD_1460")});
        EXPECT_EQ(shownFor, biz);
    }
}

} // namespace
