// The order window's option buttons against the fare fixture: what a click
// or a menu choice leaves in the form, the remark tags and the fare the
// server gives for the new options.
#include "FareFixture.h"

#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/LabelTables.h"
#include "core/TextHelpers.h"
#include "orders/entry/CDlgKyoung.h"
#include "orders/entry/CDlgOrderNew.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

using namespace fare;

namespace {

// Drives the order dialog by calling its click and menu handlers directly, then compares the
// dialog's members with what its controls show. The fixture builds a fresh dialog for each test,
// fills in a company, a customer and two dongs, and replaces the menu runner, so a test names its
// choice with Choose before it calls a drop-down handler. Tests set members and push them into the
// controls with DoDataExchange(false); DoDataExchange(true) reads the controls back. Message boxes
// land in the sink, and fares are read as text from fields 733 and 722.
class OrderOptions : public FareTest {
protected:
    void SetUp() override
    {
        // A fatal assertion in the base only returns from the base method, so the check that
        // follows is what keeps this method from going on with a half-built fixture.
        FareTest::SetUp();
        if (HasFatalFailure())
            return;
        App().m_nQuickMode = 0;
        // The position in this list is what the dialog stores as the ton: 2.5 is index 1. Five
        // entries are needed so that index 4, the first to use the second truck-kind list, exists.
        doc->m_arrTon = QStringList{QStringLiteral("1"), QStringLiteral("2.5"), QStringLiteral("3.5"), QStringLiteral("5"),
                                    QStringLiteral("8")};
        doc->m_arrCarType = QStringList{QStringLiteral("카고"), QStringLiteral("윙바디")};
        doc->m_arrCarType2 = QStringList{QStringLiteral("냉동탑")};
        dlg = std::make_unique<CDlgOrderNew>(App());
        dlg->m_nCompanyId = kHead;
        dlg->m_nCustomerId = kPlainCustomer;
        dlg->m_strStartDong = QStringLiteral("역삼동");
        dlg->m_strDestDong = QStringLiteral("서교동");
        // A fixed date here and a fixed noon below, so whatever reads these two controls sees the
        // same values on every run.
        dlg->Ctl<QDateTimeEdit>(2063)->setDate(QDate(2026, 12, 16));
        dlg->Ctl<QDateTimeEdit>(2064)->setTime(QTime(12, 0));
        // Pushes the members set above into the controls; without it the handlers would start from
        // a form that does not show them.
        dlg->DoDataExchange(false);
        dlg->show();
        // menus answer with the item named in `pick` (none when empty) and keep their texts
        dlg->m_fnRunMenu = [this](QMenu& menu, const QPoint&) -> QAction* {
            // Emptied at each menu, so a test sees the items of the last menu only.
            menuTexts.clear();
            QAction* chosen = nullptr;
            // The loop has no early exit, because every text must be collected even after the
            // choice is found. If two items had the same text, the later one would be chosen.
            for (QAction* a : menu.actions()) {
                menuTexts << a->text();
                if (a->isChecked())
                    checked = a->text();
                if (a->text() == pick)
                    chosen = a;
            }
            // Null stands for a menu closed without a choice.
            return chosen;
        };
    }
    void TearDown() override
    {
        // The dialog was built on App(), so it goes before the base fixture takes down what it set
        // up.
        dlg.reset();
        FareTest::TearDown();
    }
    // Reads a field whichever of the two edit classes it has. The second lookup is not checked for
    // null, so the id must belong to a line edit or a plain text edit.
    QString Text(int id) const
    {
        if (auto* e = dlg->Ctl<QLineEdit>(id))
            return e->text();
        return dlg->Ctl<QPlainTextEdit>(id)->toPlainText();
    }
    void SetRemark(const QString& t) { dlg->Ctl<QPlainTextEdit>(880)->setPlainText(t); }
    QString Remark() const { return Text(880); }
    // Reads the widget's own state and not a member, so it shows whether the handler also updated
    // the form.
    bool Pressed(int id) const { return dlg->Ctl<QAbstractButton>(id)->isChecked(); }
    QString Caption(int id) const { return dlg->Ctl<QAbstractButton>(id)->text(); }
    bool Enabled(int id) const { return dlg->Control(id)->isEnabled(); }
    // Must match the item text exactly and stays in force for later menus until the next call.
    void Choose(const QString& item) { pick = item; }
    // A basic fare in 기본: the options re-price through the cost lookup.
    void WithBasic(const QString& basic)
    {
        dlg->m_strFareBasic = basic;
        dlg->DoDataExchange(false);
    }

    // Owned here and rebuilt in SetUp, so no option carries over from one test to the next.
    std::unique_ptr<CDlgOrderNew> dlg;
    QString pick;
    QStringList menuTexts;
    // Unlike menuTexts this is not emptied when a menu opens, so after a menu without a checked
    // item it still holds the text from an earlier one.
    QString checked;
};

TEST_F(OrderOptions, VehicleButtonsSetTheKindAndLookUpItsFare)
{
    struct Case { int kind; int pressed; const char* basic; };
    const Case cases[] = {{0, 455, "9,000"}, {1, 420, "18,000"}, {2, 472, "23,000"}, {3, 379, "27,000"},
                          {4, 380, "11,000"}};
    // Nothing is reset between rounds, so each click must also release the button of the kind
    // before it.
    for (const Case& c : cases) {
        dlg->OnBnClickedCarKind(c.kind);
        EXPECT_EQ(dlg->m_nCarKind, c.kind);
        EXPECT_EQ(Text(733), QString::fromUtf8(c.basic)) << c.kind;
        // Exactly one of the six may be down. The list includes 498, the truck button, which none
        // of these kinds presses.
        for (int id : {455, 420, 472, 379, 380, 498})
            EXPECT_EQ(Pressed(id), id == c.pressed) << c.kind << " " << id;
        for (int id : {509, 389, 2139})
            EXPECT_TRUE(Enabled(id));
    }
    // without both dongs nothing is looked up
    dlg->m_strFareBasic = QStringLiteral("1,234");
    dlg->m_strDestDong.clear();
    dlg->DoDataExchange(false);
    // Kind 3 gave 27,000 in the loop, so an unchanged 1,234 shows that the lookup was skipped and
    // the old fare was not wiped.
    dlg->OnBnClickedCarKind(3);
    EXPECT_EQ(Text(733), QStringLiteral("1,234"));
}

TEST_F(OrderOptions, TruckMenuChoosesATonAndShowsThePanel)
{
    Choose(QStringLiteral("2.5 톤"));
    dlg->OnTruckDropDown();
    EXPECT_EQ(menuTexts, (QStringList{"1 톤", "2.5 톤", "3.5 톤", "5 톤", "8 톤"}));
    EXPECT_EQ(dlg->m_nCarKind, 5);
    // The index in m_arrTon, not the weight: "2.5" is the second entry.
    EXPECT_EQ(dlg->m_nTruckTon, 1);
    EXPECT_EQ(Caption(498), QStringLiteral("2.5 톤"));
    EXPECT_TRUE(Pressed(498));
    // For a truck, button 465 changes its caption and loses its drop part, while the three buttons
    // tested next are disabled.
    EXPECT_EQ(Caption(465), QStringLiteral("인수증"));
    EXPECT_FALSE(dlg->Control(465)->property("dropDown").toBool());
    for (int id : {509, 389, 2139})
        EXPECT_FALSE(Enabled(id)) << id;
    // findChild returns the first group box it meets, so this relies on the truck panel being that
    // one.
    EXPECT_FALSE(dlg->findChild<QGroupBox*>()->isHidden());
    EXPECT_EQ(dlg->Ctl<QComboBox>(2354)->currentText(), QStringLiteral("카고"));
    EXPECT_EQ(Text(733), QStringLiteral("36,000"));

    // a ton from index 4 on takes the second truck-kind list
    Choose(QStringLiteral("5 톤"));
    // 5 톤 is index 3 and still gets 카고 from the first list; 8 톤 is index 4 and gets 냉동탑. The pair
    // pins the boundary from both sides.
    dlg->OnTruckDropDown();
    EXPECT_EQ(dlg->Ctl<QComboBox>(2354)->currentText(), QStringLiteral("카고"));
    Choose(QStringLiteral("8 톤"));
    dlg->OnTruckDropDown();
    EXPECT_EQ(dlg->Ctl<QComboBox>(2354)->currentText(), QStringLiteral("냉동탑"));

    // 오토 afterwards: panel hidden, payment buttons back, credit caption and no invoice
    dlg->m_nCreditKind = 1;
    // Both values are set to something other than 0 beforehand, so the checks below show that
    // credit kind 1 survives as the caption 전자 while the invoice kind is cleared.
    dlg->m_nInvoiceKind = 2;
    dlg->OnBnClickedCarKind(0);
    EXPECT_TRUE(dlg->findChild<QGroupBox*>()->isHidden());
    EXPECT_EQ(dlg->m_nTruckTon, 0);
    EXPECT_EQ(Caption(498), QStringLiteral("트럭"));
    EXPECT_EQ(Caption(465), QStringLiteral("전자"));
    EXPECT_FALSE(dlg->Control(465)->property("dropDown").toBool());
    EXPECT_EQ(dlg->m_nInvoiceKind, 0);
    for (int id : {509, 389, 2139})
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_EQ(Text(733), QStringLiteral("9,000"));
}

TEST_F(OrderOptions, TonMenuOfALoadedOrderFollowsItsRegistrationTime)
{
    // The long list needs both a stored order, with an id other than 0, and an early registration
    // time. The third case has the early time but id 0, and gets the current tons.
    struct Case { int orderId; QDateTime registered; int items; const char* first; };
    const Case cases[] = {
        {7, QDateTime(QDate(2017, 10, 15), QTime(23, 0)), 13, "트럭"},
        {7, QDateTime(QDate(2017, 10, 16), QTime(2, 21)), 5, "1 톤"},
        {0, QDateTime(QDate(2017, 10, 15), QTime(23, 0)), 5, "1 톤"},
    };
    // Lives on the stack while the dialog keeps a plain pointer to it, which is why the pointer is
    // cleared at the end of the test.
    CObjOrder order;
    for (const Case& c : cases) {
        order.m_dtRegister = c.registered;
        dlg->m_pOrder = &order;
        dlg->m_nOrderId = c.orderId;
        // No item was chosen, so the menu counts as dismissed and only its texts matter.
        dlg->OnTruckDropDown();
        // Fatal on purpose: first() and last() below must not run on an empty list.
        ASSERT_EQ(menuTexts.size(), c.items);
        EXPECT_EQ(menuTexts.first(), QString::fromUtf8(c.first));
        // The older list has its own spelling: it ends in "3.5톤" without the space that the
        // current items have.
        if (c.items == 13) {
            EXPECT_EQ(menuTexts.last(), QStringLiteral("3.5톤"));
        }
    }
    dlg->m_pOrder = nullptr;
}

TEST_F(OrderOptions, PaidCardRefusesOnlyTheGuardedButtons)
{
    using Handler = void (CDlgOrderNew::*)();
    // When a row is refused, `after` equals `kind`, since a refusal must leave the payment as it
    // was.
    struct Case { int kind; Handler handler; bool refused; int after; };
    const Case cases[] = {
        {11, &CDlgOrderNew::OnBnClickedPrepaid, true, 11},
        {11, &CDlgOrderNew::OnBnClickedCollect, true, 11},
        {11, &CDlgOrderNew::OnTransferDropDown, true, 11},
        {11, &CDlgOrderNew::OnBnClickedCredit, false, 2},
        {11, &CDlgOrderNew::OnBnClickedTransfer, false, 3},
        {11, &CDlgOrderNew::OnBnClickedMileagePay, false, 10},
        {11, &CDlgOrderNew::OnBnClickedUnpaid, false, 12},
        {5, &CDlgOrderNew::OnBnClickedCredit, true, 5},
        {8, &CDlgOrderNew::OnCreditDropDown, true, 8},
        {9, &CDlgOrderNew::OnBnClickedUnpaid, true, 9},
        {5, &CDlgOrderNew::OnCardDropDown, false, 5},
    };
    // The index goes into the failure text, because kind 11 and some handlers occur in several
    // rows and would not identify one.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        dlg->m_nPayKind = c.kind;
        // 100 is the result under which the guarded buttons refuse; with 0, tested below, the same
        // kind of order may change.
        dlg->m_nCardResult = 100;
        dlg->DoDataExchange(false);
        // Without this, the box of an earlier refused row would be counted for the current one.
        sink.clear();
        (dlg.get()->*c.handler)();
        EXPECT_EQ(sink.texts().contains(QStringLiteral("카드결제 취소 후 다시 시도하세요!!")), c.refused) << i;
        EXPECT_EQ(dlg->m_nPayKind, c.after) << i;
    }
    // an unpaid card order may change freely
    dlg->m_nPayKind = 5;
    // Same kind 5 as in the refused rows, so only the card result makes the difference here.
    dlg->m_nCardResult = 0;
    dlg->DoDataExchange(false);
    sink.clear();
    dlg->OnBnClickedPrepaid();
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_EQ(dlg->m_nPayKind, 0);
    EXPECT_TRUE(Pressed(431));
    EXPECT_FALSE(Pressed(389));
}

TEST_F(OrderOptions, TransferMenuAndClickEachAddTheirTag)
{
    SetRemark(QStringLiteral("서류"));
    Choose(QStringLiteral("기사송금"));
    dlg->OnTransferDropDown();
    EXPECT_EQ(menuTexts, (QStringList{"송금", "기사송금"}));
    EXPECT_EQ(Caption(509), QStringLiteral("기사송금"));
    EXPECT_TRUE(Pressed(509));
    // Button 509 serves two kinds. With the caption 송금 a click gives 3, as in the paid-card cases;
    // with 기사송금, left by the menu, it gives 6. The tag goes in again without a test for one
    // already there, hence twice in the remark.
    dlg->OnBnClickedTransfer();
    EXPECT_EQ(dlg->m_nPayKind, 6);
    EXPECT_EQ(Remark(), QStringLiteral("[기사송금][기사송금]서류"));
    // the form read keeps 기사송금 apart by its caption
    dlg->DoDataExchange(true);
    EXPECT_EQ(dlg->m_nPayKind, 6);
    // 선불 puts the caption back
    dlg->OnBnClickedPrepaid();
    EXPECT_EQ(Caption(509), QStringLiteral("송금"));
    EXPECT_EQ(dlg->m_nPayKind, 0);
}

TEST_F(OrderOptions, CardAndCreditMenus)
{
    // `payButton` tells whether control 2221 shows: it does for kinds 5 and 9, not for 8 and 11,
    // and a card result of 100 does not hide it.
    struct Card { const char* item; int kind; int result; bool payButton; };
    const Card cards[] = {{"카드", 5, 0, true}, {"선불카드", 8, 0, false}, {"착불카드", 9, 100, true},
                          {"현금카드", 11, 0, false}};
    for (const Card& c : cards) {
        // Put back each round, so the check sees one tag and not the tags of earlier rounds as
        // well.
        SetRemark(QStringLiteral("메모"));
        dlg->m_nCardResult = c.result;
        Choose(QString::fromUtf8(c.item));
        dlg->OnCardDropDown();
        EXPECT_EQ(dlg->m_nPayKind, c.kind) << c.item;
        EXPECT_EQ(Caption(389), QString::fromUtf8(c.item));
        // isVisibleTo asks whether the control would show once the dialog does, so the answer does
        // not depend on the state of the window itself.
        EXPECT_EQ(dlg->Control(2221)->isVisibleTo(dlg.get()), c.payButton) << c.item;
        EXPECT_EQ(Remark(), QStringLiteral("[%1]메모").arg(QString::fromUtf8(c.item)));
    }
    dlg->m_nCardResult = 0;
    // 신용's menu: 전자 and 장부 tag the remark, 신용 does not
    struct Credit { const char* item; int index; const char* remark; };
    // `index` is the stored credit kind, with 신용 as 0. It comes last here, so its caption must
    // replace 장부.
    const Credit credits[] = {{"전자", 1, "[전자]메모"}, {"장부", 2, "[장부]메모"}, {"신용", 0, "메모"}};
    for (const Credit& c : credits) {
        SetRemark(QStringLiteral("메모"));
        Choose(QString::fromUtf8(c.item));
        dlg->OnCreditDropDown();
        EXPECT_EQ(dlg->m_nPayKind, 2);
        EXPECT_EQ(dlg->m_nCreditKind, c.index);
        EXPECT_EQ(Caption(465), QString::fromUtf8(c.item));
        EXPECT_EQ(Remark(), QString::fromUtf8(c.remark));
        EXPECT_FALSE(dlg->Control(2221)->isVisibleTo(dlg.get()));
    }
    // a dismissed menu keeps the kind set before it opened
    dlg->m_nPayKind = 0;
    dlg->DoDataExchange(false);
    Choose(QString());
    // The handler switches to credit before the menu answers, so closing the menu leaves kind 2
    // and not the 0 set above.
    dlg->OnCreditDropDown();
    EXPECT_EQ(dlg->m_nPayKind, 2);
    EXPECT_TRUE(Pressed(465));
}

TEST_F(OrderOptions, TripExpressAndSurchargeReprice)
{
    // kHead: round trip +5,000, express +50 %
    WithBasic(QStringLiteral("10,000"));
    SetRemark(QStringLiteral("서류"));
    Choose(QStringLiteral("왕복"));
    dlg->OnTripDropDown();
    EXPECT_EQ(dlg->m_nTripKind, 1);
    EXPECT_TRUE(Pressed(499));
    EXPECT_EQ(Caption(499), QStringLiteral("왕복"));
    EXPECT_EQ(Remark(), QStringLiteral("[왕복]서류"));
    // The sum of the extras alone, without the basic fare of 10,000.
    EXPECT_EQ(ParseMoney(Text(722)), 5000);

    dlg->OnBnClickedExpress();
    EXPECT_TRUE(dlg->m_bExpress);
    EXPECT_TRUE(Pressed(384));
    EXPECT_EQ(Remark(), QStringLiteral("[급송][왕복]서류"));
    // 5,000 for the round trip plus 50 % of the basic 10,000. The percentage is not taken from
    // 15,000, which would give 7,500 and a total of 12,500.
    EXPECT_EQ(ParseMoney(Text(722)), 10000);

    dlg->OnBnClickedExpress();
    EXPECT_FALSE(dlg->m_bExpress);
    EXPECT_EQ(Remark(), QStringLiteral("[급송][왕복]서류")); // switching off adds nothing
    // Only the express share goes; the round trip's 5,000 must stay.
    EXPECT_EQ(ParseMoney(Text(722)), 5000);

    Choose(QStringLiteral("편도"));
    dlg->OnTripDropDown();
    // 편도 is the plain state of the trip button, so choosing it releases the button and removes the
    // last extra.
    EXPECT_FALSE(Pressed(499));
    EXPECT_EQ(ParseMoney(Text(722)), 0);

    Choose(QStringLiteral("야간"));
    dlg->OnSurchargeDropDown();
    EXPECT_EQ(menuTexts.size(), 6);
    EXPECT_EQ(dlg->m_nSurchargeKind, 2);
    EXPECT_TRUE(Pressed(479));
    EXPECT_EQ(Caption(479), QStringLiteral("야간"));
}

TEST_F(OrderOptions, VehicleMenusTagTheRemark)
{
    SetRemark(QStringLiteral("메모"));
    Choose(QStringLiteral("꽃"));
    dlg->OnSubwayDropDown();
    // Button 380 carries both the subway, kind 4, and the goods kinds of its menu.
    EXPECT_EQ(dlg->m_nCarKind, 8);
    EXPECT_EQ(Caption(380), QStringLiteral("꽃"));
    EXPECT_TRUE(Pressed(380));
    EXPECT_EQ(Remark(), QStringLiteral("[꽃]메모"));
    // Reading the form back must still give 8, although a pressed 380 could also mean 4.
    dlg->DoDataExchange(true);
    EXPECT_EQ(dlg->m_nCarKind, 8);

    // the package menu offers ten names (not 길이), tags and selects 오토
    Choose(QStringLiteral("A4박스"));
    dlg->OnAutoDropDown();
    EXPECT_EQ(menuTexts.size(), 10);
    EXPECT_FALSE(menuTexts.contains(QStringLiteral("길이")));
    EXPECT_EQ(dlg->m_nCarKind, 0);
    // Leaving the goods kind has to restore the button's own caption. The [꽃] tag stays in the
    // remark, and the new tag goes in front of it.
    EXPECT_EQ(Caption(380), QStringLiteral("지하철"));
    EXPECT_EQ(Remark(), QStringLiteral("[A4박스][꽃]메모"));
    EXPECT_EQ(Text(733), QStringLiteral("9,000"));

    // dismissed: nothing changes
    dlg->OnBnClickedCarKind(1);
    Choose(QString());
    // The kind was moved to 1 first because a choice from this menu selects 0; a dismissed menu
    // that still selected it would show here.
    dlg->OnAutoDropDown();
    EXPECT_EQ(dlg->m_nCarKind, 1);
    EXPECT_EQ(Remark(), QStringLiteral("[A4박스][꽃]메모"));
}

TEST_F(OrderOptions, InvoiceKindIsRefusedForMotorbikeAndSubwayOnly)
{
    struct Case { int car; bool refused; };
    // Kind 8 shares the subway's button but is accepted, so the refusal goes by the kind and not
    // by the button. The accepted kind 5 must stay last, as the click after the loop needs a
    // pressed invoice button.
    for (const Case& c : {Case{0, true}, Case{4, true}, Case{1, false}, Case{8, false}, Case{5, false}}) {
        dlg->m_nCarKind = c.car;
        // Starts each round with the button released; on a pressed one the click would clear the
        // invoice and not open the menu.
        dlg->m_nInvoiceKind = 0;
        dlg->DoDataExchange(false);
        sink.clear();
        Choose(QStringLiteral("고객 계산서"));
        dlg->OnBnClickedInvoice();
        EXPECT_EQ(!sink.boxes.isEmpty(), c.refused) << c.car;
        EXPECT_EQ(dlg->m_nInvoiceKind, c.refused ? 0 : 2) << c.car;
        EXPECT_EQ(Pressed(2362), !c.refused);
    }
    // a second click on the pressed button clears it
    dlg->OnBnClickedInvoice();
    EXPECT_EQ(dlg->m_nInvoiceKind, 0);
    EXPECT_FALSE(Pressed(2362));
    EXPECT_EQ(Caption(2362), QStringLiteral("세금 계산서"));
    // the drop part alone has no vehicle test
    dlg->m_nCarKind = 0;
    Choose(QStringLiteral("퀵사 계산서"));
    dlg->OnInvoiceDropDown();
    EXPECT_EQ(dlg->m_nInvoiceKind, 1);
    // The caption breaks the line where the menu item has a space, so the two texts cannot be
    // compared directly.
    EXPECT_EQ(Caption(2362), QStringLiteral("퀵사\n계산서"));
}

TEST_F(OrderOptions, ShareMenuOffersTheCompanysScopes)
{
    auto company = std::make_unique<CObjCompany>();
    company->m_nCompanyID = kHead;
    // Taken before the move. The map then owns the company, and the pointer stays valid because
    // the object itself does not move.
    CObjCompany* c = company.get();
    doc->m_mapOurCompany[kHead] = std::move(company);
    struct Case { int group, inner; QStringList items; };
    // A group id other than 0 adds 그룹, and an inner id as well adds 내부; the first two items are
    // there in each case.
    const Case cases[] = {{0, 0, {"전체", "연합"}}, {3, 0, {"전체", "연합", "그룹"}}, {2, 4, {"전체", "연합", "그룹", "내부"}}};
    for (const Case& k : cases) {
        c->m_nShareGroupID = k.group;
        c->m_nInnerShareID = k.inner;
        Choose(QStringLiteral("연합"));
        dlg->OnShareDropDown();
        EXPECT_EQ(menuTexts, k.items);
        EXPECT_EQ(dlg->m_nShareKind, 5);
        EXPECT_EQ(Caption(2111), QStringLiteral("연합"));
        EXPECT_TRUE(Pressed(451));
    }
    Choose(QStringLiteral("내부"));
    // Works because the last case left both ids set, so 내부 is still on offer.
    dlg->OnShareDropDown();
    EXPECT_EQ(dlg->m_nShareKind, 6);
}

TEST_F(OrderOptions, FareTypeMenuChecksTheCurrentTypeAndReprices)
{
    // Pairs of type id and name: the menu shows the names, and the dialog stores the id.
    App().m_arrCostItems = {{3, QStringLiteral("기본형")}, {4, QStringLiteral("특송형")}};
    dlg->m_nCompanyId = kTypeBranch;
    dlg->m_nStartDongId = 101;
    dlg->m_nDestDongId = 102;
    dlg->m_nFareType = 3;
    dlg->DoDataExchange(false);
    Choose(QStringLiteral("특송형"));
    dlg->OnFareTypeDropDown();
    // The mark belongs to type 3, current when the menu opened, not to the type chosen from it.
    EXPECT_EQ(checked, QStringLiteral("기본형"));
    EXPECT_EQ(dlg->m_nFareType, 4);
    EXPECT_EQ(Caption(510), QStringLiteral("특송형"));
    EXPECT_EQ(Text(733), QStringLiteral("15,000"));
    // the click shows the type's name and looks the fare up again
    dlg->m_nFareType = 3;
    // Emptied so that the 12,000 below must come from a new lookup for type 3 and cannot be a
    // leftover.
    dlg->m_strFareBasic.clear();
    dlg->DoDataExchange(false);
    dlg->OnBnClickedFareType();
    EXPECT_EQ(Caption(510), QStringLiteral("기본형"));
    EXPECT_EQ(Text(733), QStringLiteral("12,000"));
    // a company of the new scheme takes its types from the other list
    App().m_arrNewCostTypes = {{80001, QStringLiteral("기본요금")}};
    dlg->m_nCompanyId = kNewBranch;
    Choose(QString());
    dlg->OnFareTypeDropDown();
    // Only the new list's name appears, although the two older types are still loaded in the
    // application.
    EXPECT_EQ(menuTexts, QStringList{QStringLiteral("기본요금")});
}

TEST_F(OrderOptions, ViaPointsTagTheRemarkAndReprice)
{
    WithBasic(QStringLiteral("10,000"));
    SetRemark(QStringLiteral("서류"));
    int runs = 0;
    QStringList shown;
    std::function<void(CDlgKyoung&)> edit;
    // Stands in for the modal editor: it notes the entries on opening, lets `edit` act as the
    // user, and returns the editor's result. It captures locals by reference, so it must not run
    // after this test body ends.
    dlg->m_pfnRunViaEditor = [&](CDlgKyoung& editor) {
        ++runs;
        shown = editor.Entries();
        edit(editor);
        return editor.result();
    };
    edit = [](CDlgKyoung& e) {
        for (const char* d : {"역삼동", "삼성동"}) {
            e.DongEdit()->setText(QString::fromUtf8(d));
            // Moves the typed dong into the editor's list; the points reach the order only through
            // OnConfirm.
            e.AddTyped();
        }
        e.OnConfirm();
    };
    dlg->OnBnClickedVia();
    EXPECT_EQ(dlg->m_strVia, QStringLiteral("역삼동/삼성동"));
    // The tag ends with the destination, 서교동, while m_strVia holds only the via points.
    EXPECT_EQ(Remark(), QStringLiteral("[경유][역삼동]->[삼성동]->[서교동]서류"));
    EXPECT_TRUE(Pressed(452));
    EXPECT_EQ(ParseMoney(Text(722)), 6000); // 3,000 a via point

    // the editor opens again with the confirmed points; 닫기 changes nothing
    edit = [](CDlgKyoung& e) { e.reject(); };
    dlg->OnBnClickedVia();
    EXPECT_EQ(shown, (QStringList{"역삼동", "삼성동"}));
    EXPECT_EQ(dlg->m_strVia, QStringLiteral("역삼동/삼성동"));

    // an emptied list: no via points, the remark stays
    edit = [](CDlgKyoung& e) {
        e.List()->clear();
        e.OnConfirm();
    };
    const QString before = Remark();
    dlg->OnBnClickedVia();
    EXPECT_TRUE(dlg->m_strVia.isEmpty());
    EXPECT_EQ(Remark(), before);
    // No points left means the button is released and the extra removed, even though the remark
    // still names the old route.
    EXPECT_FALSE(Pressed(452));
    EXPECT_EQ(ParseMoney(Text(722)), 0);
    // Each click opened the editor once, also when the button was already pressed; unlike the
    // invoice button, a second click does not simply clear it.
    EXPECT_EQ(runs, 3);
}

TEST_F(OrderOptions, RealClicksLeaveThePressedStateToTheHandler)
{
    dlg->m_nPayKind = 11;
    dlg->m_nCardResult = 100;
    dlg->DoDataExchange(false);
    auto* prepaid = dlg->Ctl<QAbstractButton>(431);
    // A checkable Qt button toggles itself on a click. After a refusal it must nevertheless end up
    // released, which direct handler calls cannot show.
    QTest::mouseClick(prepaid, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("카드결제 취소 후 다시 시도하세요!!")});
    EXPECT_FALSE(prepaid->isChecked());
    EXPECT_EQ(dlg->m_nPayKind, 11);

    dlg->m_nCardResult = 0;
    // The members are not pushed into the form again here; the cleared card result alone lets the
    // click through.
    QTest::mouseClick(dlg->Ctl<QAbstractButton>(393), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(dlg->m_nPayKind, 1);
    EXPECT_TRUE(Pressed(393));
    EXPECT_FALSE(Pressed(431));
    // the express button is toggled once, by its handler
    QTest::mouseClick(dlg->Ctl<QAbstractButton>(384), Qt::LeftButton, {}, QPoint(5, 5));
    // Two toggles, one by Qt and one by the handler, would cancel out and leave it off.
    EXPECT_TRUE(dlg->m_bExpress);
    EXPECT_TRUE(Pressed(384));
}

} // namespace
