// The rider record dialog's form against riders of a small fixture: a new
// rider's defaults, trucks by tonnage, the vehicle and payment lists, rates
// in 원, insurance with another company, the buttons the rules allow.
#include "document/CPloverDoc.h"
#include "riders/CDlgRiderInfo.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

using D = CDlgRiderInfo;

// Head office 600 (centre 600) with branch 601; head office 900 of another
// office. Operator 61 may charge riders, 62 may not. Riders: 6001 a
// motorbike rider with rates in 원, insured with 타사 and paid weekly; 6002
// and 6003 trucks of tonnage position 3 and 4 who may see every kind.
class RiderInfoForm : public DbTest {
public:
    // Seeds once for the suite. The tests read these rows and do not save, so they need no
    // cleaning between tests.
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (!s_app)
            return;
        // The value 127 in view_range sets all seven visibility bits, so a check found off in a
        // truck's form was cleared by the form and not by the data. The leave date is filled
        // although nobody is retired, which LeaveDateAndTransferRates relies on. The passwords are
        // hashed at cost 4, the lowest that gen_salt takes for bf, to keep the seeding quick.
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, parent_code, center_code, group_code, name) VALUES
  (600, 600, 600, 6, '육백퀵'), (601, 600, 600, 6, '육백지사'), (900, 900, 900, 9, '구백퀵');
INSERT INTO operators (user_id, company_id, login_id, password_hash, name, level,
                       right_rider_admin, right_rider_charge) VALUES
  (61, 600, 'boss6', crypt('pass6100', gen_salt('bf', 4)), '대표', 0, true, true),
  (62, 600, 'clerk6', crypt('pass6200', gen_salt('bf', 4)), '직원', 0, true, false);
INSERT INTO baecha_groups (group_id, center_code, name) VALUES (6101, 600, '강남배차'), (6102, 600, '강북배차');
INSERT INTO rider_groups (group_id, company_id, name) VALUES (6201, 600, 'A조'), (6202, 600, 'B조');
INSERT INTO riders (rider_id, company_id, rider_no, name, car_type, car_ton, car_body, view_range,
                    own_cash_rate, own_cash_won, other_cash_rate, own_credit_rate, own_credit_won,
                    insurance, insurance_side, insurance_kind, pay_kind, withdraw_day, pay_amount,
                    baecha_group_id, rider_group_id, bank_code, retired, leave_date,
                    virtual_account, virtual_bank_code) VALUES
  (6001, 601, 7, '김원화', 0, 0, 0, 127, 5000, true, 20, 12000, true,
   true, 1, 2, 1, 3, 150000, 6102, 6202, 88, false, '2021-05-01 10:00', '560-1234-000001', 20),
  (6002, 600, 8, '이트럭', 5, 3, 1, 127, 0, false, 0, 0, false,
   false, 0, 0, 0, 0, 0, 0, 0, 0, false, '2021-05-01 10:00', '', 0),
  (6003, 600, 9, '박트럭', 5, 4, 2, 127, 0, false, 0, 0, false,
   false, 0, 0, 0, 0, 0, 0, 0, 0, false, '2021-05-01 10:00', '', 0);
)SQL"));
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // An ASSERT that fails in the base SetUp does not stop this function by itself.
        if (HasFatalFailure())
            return;
        LogIn(61, true);
        m_doc = std::make_unique<CPloverDoc>(App());
        m_doc->LoadTons();
        m_doc->LoadCarTypes();
        m_doc->LoadCarTypes2();
        m_doc->LoadAllCompanies();
        // The tests go up to tonnage position 4, so at least five entries are needed.
        ASSERT_GT(m_doc->m_arrTon.size(), 4);
        // If the two lists of truck kinds were equal, the checks for list 1 or list 2 could not
        // tell them apart.
        ASSERT_NE(m_doc->m_arrCarType, m_doc->m_arrCarType2);
    }

    // Logs in on the database side and fills the application's fields by hand. The charge right is
    // passed in and must agree with right_rider_charge of that operator in the seed. Group code 6
    // is put back here before each test.
    static void LogIn(int user, bool chargeRight)
    {
        LogInAs(user);
        App().m_nUserID = user;
        App().m_nCompanyCode = 600;
        App().m_company.m_nGroupCode = 6;
        App().m_bRightRiderCharge = chargeRight;
        App().m_bConnected = true;
    }

    // Rider 0 opens the form for a new rider. The keys go in before OnInitDialog, which loads by
    // them. The company is what the caller starts with; loading a rider replaces it with the
    // rider's own.
    std::unique_ptr<D> Open(int riderID, int company = 600)
    {
        auto dlg = std::make_unique<D>(App(), m_doc.get());
        dlg->m_nRiderID = riderID;
        dlg->m_nCompanyCode = company;
        dlg->OnInitDialog();
        return dlg;
    }

    static QLineEdit* Edit(D& d, int id) { return qobject_cast<QLineEdit*>(d.Control(id)); }
    static QComboBox* Combo(D& d, int id) { return qobject_cast<QComboBox*>(d.Control(id)); }
    static QCheckBox* Check(D& d, int id) { return qobject_cast<QCheckBox*>(d.Control(id)); }
    // Uses the cast pointer at once, so the id must be that of a radio button.
    static bool Radio(D& d, int id) { return qobject_cast<QRadioButton*>(d.Control(id))->isChecked(); }
    // The entries in display order, so that one comparison covers texts, order and count.
    static QStringList Items(QComboBox* c)
    {
        QStringList items;
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i);
        return items;
    }

    std::unique_ptr<CPloverDoc> m_doc;
};

// The visibility checks a heavy truck loses. Orders for trucks and by card are left out because
// they stay available.
const int kOtherViews[] = {D::IDC_VIEW_AUTO, D::IDC_VIEW_DAMA, D::IDC_VIEW_LABO, D::IDC_VIEW_VAN, D::IDC_VIEW_SUBWAY};

TEST_F(RiderInfoForm, NewRiderStartsWithTheDefaults)
{
    RecordingMessageSink sink;
    auto dlg = Open(0);
    D& d = *dlg;
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString();
    EXPECT_TRUE(d.IsNewRider());
    EXPECT_EQ(Edit(d, D::IDC_RIDER_ID)->text(), "0");
    EXPECT_EQ(Edit(d, D::IDC_COMPANY)->text(), "");

    // Rates: 0 cash and 100 credit for the own company, 23/15/30 shared.
    const struct {
        int id;
        const char* text;
    } rates[] = {
        {D::IDC_TRANSFER_CASH, "0"}, {D::IDC_TRANSFER_CREDIT, "100"},  {D::IDC_OWN_CASH, "0"},
        {D::IDC_OWN_CREDIT, "100"},  {D::IDC_OTHER_CASH, "23"},        {D::IDC_OTHER_CREDIT, "23"},
        {D::IDC_OWN_TRUCK_CASH, "0"}, {D::IDC_OWN_TRUCK_CREDIT, "100"}, {D::IDC_OTHER_TRUCK_CASH, "15"},
        {D::IDC_OTHER_TRUCK_CREDIT, "15"}, {D::IDC_OWN_SUBWAY_CASH, "0"}, {D::IDC_OWN_SUBWAY_CREDIT, "100"},
        {D::IDC_OTHER_SUBWAY_CASH, "30"}, {D::IDC_OTHER_SUBWAY_CREDIT, "30"},
    };
    // The id is printed on failure because the loop's line number is the same for each field.
    for (const auto& r : rates)
        EXPECT_EQ(Edit(d, r.id)->text(), QString::fromUtf8(r.text)) << r.id;
    // A new rider's rates are percentages; the second entry of each list is 원.
    for (int id : {D::IDC_TRANSFER_CASH_UNIT, D::IDC_TRANSFER_CREDIT_UNIT, D::IDC_OWN_CASH_UNIT, D::IDC_OWN_CREDIT_UNIT,
                   D::IDC_OTHER_CASH_UNIT, D::IDC_OTHER_CREDIT_UNIT, D::IDC_OWN_TRUCK_CASH_UNIT,
                   D::IDC_OWN_TRUCK_CREDIT_UNIT, D::IDC_OTHER_TRUCK_CASH_UNIT, D::IDC_OTHER_TRUCK_CREDIT_UNIT,
                   D::IDC_OWN_SUBWAY_CASH_UNIT, D::IDC_OWN_SUBWAY_CREDIT_UNIT, D::IDC_OTHER_SUBWAY_CASH_UNIT,
                   D::IDC_OTHER_SUBWAY_CREDIT_UNIT}) {
        EXPECT_EQ(Combo(d, id)->currentText(), "%") << id;
        EXPECT_EQ(Combo(d, id)->count(), 2) << id;
    }
    // An amount of zero is left blank for a new rider, while a rate of zero above is shown as "0".
    for (int id : {D::IDC_PAYMENT, D::IDC_DAY_DEDUCT, D::IDC_EXTRA_DEDUCT, D::IDC_BASE_CHARGE, D::IDC_BALANCE})
        EXPECT_EQ(Edit(d, id)->text(), "") << id;

    // The checks that start on, and those that start off.
    for (int id : {D::IDC_SMS_REFUSE, D::IDC_CANCEL_SMS_REFUSE, D::IDC_CARD_REGISTERED, D::IDC_START_SIGN,
                   D::IDC_DEST_SIGN, D::IDC_VIEW_AUTO, D::IDC_VIEW_CARD})
        EXPECT_TRUE(Check(d, id)->isChecked()) << id;
    for (int id : {D::IDC_LEFT, D::IDC_LIMIT, D::IDC_PDA_BLOCK, D::IDC_SHARE_BLOCK, D::IDC_OWN_ORDER_BLOCK,
                   D::IDC_OWN_CALLS_ONLY, D::IDC_INSTANT_WITHDRAW, D::IDC_SAVE_CUSTOMER_POS, D::IDC_FEE_PER_ORDER,
                   D::IDC_VIEW_DAMA, D::IDC_VIEW_LABO, D::IDC_VIEW_VAN, D::IDC_VIEW_SUBWAY, D::IDC_VIEW_TRUCK,
                   D::IDC_USE_VIRTUAL})
        EXPECT_FALSE(Check(d, id)->isChecked()) << id;

    // The virtual-account group hidden, "가상계좌 사용" offered.
    for (int id : {D::IDC_VIRTUAL_ACCOUNT, D::IDC_VIRTUAL_NO, D::IDC_VIRTUAL_BANK})
        EXPECT_TRUE(d.Control(id)->isHidden()) << id;
    // isHidden works on a dialog that was never shown, because it reports the control's own state.
    // isVisible would be false for each control here.
    EXPECT_FALSE(d.Control(D::IDC_USE_VIRTUAL)->isHidden());

    // The lists on their first entries; the dispatch groups of company 600.
    EXPECT_EQ(Items(Combo(d, D::IDC_BAECHA_GROUP)), QStringList({"배차 그룹 선택", "강남배차", "강북배차"}));
    // The leading entry stands for no group, so a new rider belongs to none until one is picked.
    EXPECT_EQ(Combo(d, D::IDC_BAECHA_GROUP)->currentIndex(), 0);
    EXPECT_EQ(Combo(d, D::IDC_CAR_TYPE)->currentText(), "오토바이");
    EXPECT_TRUE(d.Control(D::IDC_TON)->isHidden());
    EXPECT_TRUE(d.Control(D::IDC_TRUCK_BODY)->isHidden());
    EXPECT_EQ(Combo(d, D::IDC_PAY_TYPE)->currentText(), "월납입");
    EXPECT_EQ(Combo(d, D::IDC_WITHDRAW_DAY)->currentText(), "1일");
    EXPECT_EQ(Combo(d, D::IDC_BANK)->currentText(), "선택");
    EXPECT_EQ(Combo(d, D::IDC_RIDER_GROUP)->currentText(), "미지정");
    EXPECT_EQ(Combo(d, D::IDC_GRADE)->currentText(), "1등급");
    // Not insured, yet the side is preset to 자사, and so the list of kinds holds that side's single
    // entry.
    EXPECT_TRUE(Radio(d, D::IDC_INSURED_NO));
    EXPECT_TRUE(Radio(d, D::IDC_INSURANCE_OWN));
    EXPECT_EQ(Items(Combo(d, D::IDC_INSURANCE_KIND)), QStringList({"월드연합-현대해상"}));
    // Invoice data is kept under a rider key, which a new rider does not have yet.
    EXPECT_FALSE(d.ButtonAllowed(D::IDC_INVOICE));

    // Edits painted on the edit brush.
    EXPECT_EQ(Edit(d, D::IDC_NAME)->palette().color(QPalette::Base), QColor(234, 252, 207));
}

// A truck of tonnage position 3 or more sees no 오토, 지하철, 다마, 라보 or
// 밴 orders whatever its stored flags say; its kinds come from list 1 up
// to position 3, from list 2 above.
TEST_F(RiderInfoForm, TruckByTonnage)
{
    // The two riders lie on either side of the boundary: position 3 still takes its kinds from
    // list 1, position 4 from list 2.
    const struct {
        int rider, ton, body;
        bool list2;
    } cases[] = {{6002, 3, 1, false}, {6003, 4, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rider);
        RecordingMessageSink sink;
        auto dlg = Open(c.rider);
        D& d = *dlg;
        EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString();
        EXPECT_EQ(Combo(d, D::IDC_CAR_TYPE)->currentText(), "트럭");
        EXPECT_FALSE(d.Control(D::IDC_TON)->isHidden());
        EXPECT_FALSE(d.Control(D::IDC_TRUCK_BODY)->isHidden());
        EXPECT_EQ(Combo(d, D::IDC_TON)->currentIndex(), c.ton);
        // The list adds the unit to the document's plain tonnage text.
        EXPECT_EQ(Combo(d, D::IDC_TON)->currentText(), m_doc->m_arrTon[c.ton] + "톤");
        EXPECT_EQ(Items(Combo(d, D::IDC_TRUCK_BODY)), c.list2 ? m_doc->m_arrCarType2 : m_doc->m_arrCarType);
        // The body is a position in whichever list the tonnage selects, so the right list has to
        // be in place before the stored position is applied.
        EXPECT_EQ(Combo(d, D::IDC_TRUCK_BODY)->currentIndex(), c.body);
        for (int id : kOtherViews) {
            EXPECT_FALSE(Check(d, id)->isChecked()) << id;
            // Disabled as well as cleared, so the operator cannot switch them on again by hand.
            EXPECT_FALSE(Check(d, id)->isEnabled()) << id;
        }
        EXPECT_TRUE(Check(d, D::IDC_VIEW_TRUCK)->isChecked());
        EXPECT_TRUE(Check(d, D::IDC_VIEW_CARD)->isChecked());
        // The stored 127 comes back as 96 (32 for trucks plus 64 for cards); the five cleared
        // checks account for the other 31.
        EXPECT_EQ(d.ViewRangeFromChecks(), 0x20 | 0x40);
    }
}

TEST_F(RiderInfoForm, VehicleAndTonnageChanges)
{
    // Starts from the heaviest case, with the five checks closed, so that the first change has
    // something to reopen.
    auto dlg = Open(6003);
    D& d = *dlg;
    // To 다마스: every visibility check available again, the truck lists hidden.
    Combo(d, D::IDC_CAR_TYPE)->setCurrentIndex(1);
    // The handlers are called directly after each change of index, so the test does not depend on
    // which combo signal the dialog uses.
    d.OnCarTypeChanged();
    for (int id : kOtherViews)
        EXPECT_TRUE(Check(d, id)->isEnabled()) << id;
    EXPECT_TRUE(d.Control(D::IDC_TON)->isHidden());
    EXPECT_TRUE(d.Control(D::IDC_TRUCK_BODY)->isHidden());

    // Back to a truck: 오토 and 지하철 closed; a light tonnage opens 다마, 라보
    // and 밴 and lists kinds of list 1, a heavy one closes them with list 2.
    Combo(d, D::IDC_CAR_TYPE)->setCurrentIndex(D::kCarTruck);
    d.OnCarTypeChanged();
    // These two are closed by the vehicle type itself and do not depend on the tonnage chosen
    // next.
    EXPECT_FALSE(Check(d, D::IDC_VIEW_AUTO)->isEnabled());
    EXPECT_FALSE(Check(d, D::IDC_VIEW_SUBWAY)->isEnabled());
    // Two separate limits: the checks are open at positions 0 and 1 and closed from 2, while the
    // kinds change to list 2 only at 4. Positions 2 and 3 are therefore closed but still on list
    // 1. The final 0 shows that going back from a heavy tonnage opens the checks again.
    const struct {
        int ton;
        bool open;
        bool list2;
    } tons[] = {{1, true, false}, {2, false, false}, {3, false, false}, {4, false, true}, {0, true, false}};
    for (const auto& t : tons) {
        SCOPED_TRACE(t.ton);
        // Sets the check afresh for each tonnage. After a closed case it would already be off, and
        // the next case would not show who cleared it.
        Check(d, D::IDC_VIEW_DAMA)->setEnabled(true);
        Check(d, D::IDC_VIEW_DAMA)->setChecked(true);
        Combo(d, D::IDC_TON)->setCurrentIndex(t.ton);
        d.OnTonChanged();
        for (int id : {D::IDC_VIEW_DAMA, D::IDC_VIEW_LABO, D::IDC_VIEW_VAN})
            EXPECT_EQ(Check(d, id)->isEnabled(), t.open) << id;
        // Closing also takes the tick away; opening leaves it as it was.
        EXPECT_EQ(Check(d, D::IDC_VIEW_DAMA)->isChecked(), t.open);
        EXPECT_EQ(Items(Combo(d, D::IDC_TRUCK_BODY)), t.list2 ? m_doc->m_arrCarType2 : m_doc->m_arrCarType);
        // The kinds are filled in anew, so an earlier choice does not carry over to a list where
        // the same position means another kind.
        EXPECT_EQ(Combo(d, D::IDC_TRUCK_BODY)->currentIndex(), 0);
    }
}

TEST_F(RiderInfoForm, WithdrawalDaysFollowThePaymentMethod)
{
    // A stored 주납입 rider on his weekday.
    auto stored = Open(6001);
    EXPECT_EQ(Combo(*stored, D::IDC_PAY_TYPE)->currentText(), "주납입");
    EXPECT_EQ(Combo(*stored, D::IDC_WITHDRAW_DAY)->count(), 7);
    // The stored day counts from 0 for Monday, so 3 is Thursday.
    EXPECT_EQ(Combo(*stored, D::IDC_WITHDRAW_DAY)->currentText(), "목요일");

    auto dlg = Open(0);
    D& d = *dlg;
    // Only method 1 pays by the week. It comes first because a new rider starts on method 0, so
    // both directions of the change are covered.
    const struct {
        int pay, count;
        const char *first, *last;
    } cases[] = {{1, 7, "월요일", "일요일"}, {0, 31, "1일", "31일"}, {2, 31, "1일", "31일"},
                 {3, 31, "1일", "31일"},  {4, 31, "1일", "31일"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pay);
        // Position 5 exists in the list of 7 as well as in that of 31, so a selection wrongly kept
        // would show up in the check for 0.
        Combo(d, D::IDC_WITHDRAW_DAY)->setCurrentIndex(5); // the operator's pick is not kept
        Combo(d, D::IDC_PAY_TYPE)->setCurrentIndex(c.pay);
        d.OnPayTypeChanged();
        QComboBox* days = Combo(d, D::IDC_WITHDRAW_DAY);
        // Fatal, because the last entry is looked up by this count.
        ASSERT_EQ(days->count(), c.count);
        EXPECT_EQ(days->itemText(0), QString::fromUtf8(c.first));
        EXPECT_EQ(days->itemText(c.count - 1), QString::fromUtf8(c.last));
        EXPECT_EQ(days->currentIndex(), 0);
    }
}

TEST_F(RiderInfoForm, RatesInWonAndInsuranceWithAnotherCompany)
{
    RecordingMessageSink sink;
    auto dlg = Open(6001);
    D& d = *dlg;
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString();
    EXPECT_EQ(Edit(d, D::IDC_NAME)->text(), "김원화");
    EXPECT_EQ(Edit(d, D::IDC_COMPANY)->text(), "육백지사");
    // Open passed head office 600; the rider belongs to branch 601, and the loaded record decides.
    EXPECT_EQ(d.m_nCompanyCode, 601);
    // The number and its unit are separate controls: 5000 with the 원 flag set shows as "5,000" and
    // 원, while 20 without it stays a percentage.
    EXPECT_EQ(Edit(d, D::IDC_OWN_CASH)->text(), "5,000");
    EXPECT_EQ(Combo(d, D::IDC_OWN_CASH_UNIT)->currentText(), "원");
    EXPECT_EQ(Edit(d, D::IDC_OWN_CREDIT)->text(), "12,000");
    EXPECT_EQ(Combo(d, D::IDC_OWN_CREDIT_UNIT)->currentText(), "원");
    EXPECT_EQ(Edit(d, D::IDC_OTHER_CASH)->text(), "20");
    EXPECT_EQ(Combo(d, D::IDC_OTHER_CASH_UNIT)->currentText(), "%");
    EXPECT_EQ(Edit(d, D::IDC_PAYMENT)->text(), "150,000");

    // Insured (the stored flag yes shows "예"), with 타사 and its three kinds.
    EXPECT_TRUE(Radio(d, D::IDC_INSURED_YES));
    EXPECT_TRUE(Radio(d, D::IDC_INSURANCE_OTHER));
    EXPECT_EQ(Items(Combo(d, D::IDC_INSURANCE_KIND)), QStringList({"인성 1,5,6,7", "인성 2,3,4", "기타"}));
    // The stored kind is 2 and the entry shown is the second, at position 1, so a kind is not a
    // list position.
    EXPECT_EQ(Combo(d, D::IDC_INSURANCE_KIND)->currentText(), "인성 2,3,4");

    // Reading the form back keeps every stored value, the insured flag too.
    d.readControls();
    EXPECT_EQ(d.m_rider.m_bInsurance, 1);
    // The separator in "5,000" has to be taken out on reading, or the rate would not come back as
    // 5000.
    EXPECT_EQ(d.m_rider.m_nOwnCashRate, 5000);
    EXPECT_TRUE(d.m_rider.m_bOwnCashWon);
    EXPECT_EQ(d.m_rider.m_nInsuranceKind, 2);
    EXPECT_EQ(d.m_rider.m_nPayAmount, 150000);
    // Groups and bank come back as their keys and not as positions in the lists.
    EXPECT_EQ(d.m_rider.m_nBaechaGroupID, 6102);
    EXPECT_EQ(d.m_rider.m_nRiderGroupID, 6202);
    EXPECT_EQ(d.m_rider.m_nBankCode, 88);

    // 자사: the values typed so far are taken first, the list rebuilt.
    Edit(d, D::IDC_NAME)->setText(QStringLiteral("김수정"));
    // click() acts like the operator and sets off the dialog's own handler. No readControls is
    // called here, so the new name found in m_rider below shows that the handler read the form
    // first. Without that, writing the record back to the form would lose the typed name.
    qobject_cast<QRadioButton*>(d.Control(D::IDC_INSURANCE_OWN))->click();
    EXPECT_EQ(Items(Combo(d, D::IDC_INSURANCE_KIND)), QStringList({"월드연합-현대해상"}));
    EXPECT_EQ(Combo(d, D::IDC_INSURANCE_KIND)->currentIndex(), 0);
    EXPECT_EQ(d.m_rider.m_strName, "김수정");
    EXPECT_EQ(d.m_rider.m_nInsuranceSide, 0);
}

// The position runs against the flag: "예" comes first, so true is 0 and false is 1. Using the flag
// directly as a position would swap the two answers.
TEST_F(RiderInfoForm, InsuredPositionConvertsBothWays)
{
    EXPECT_EQ(D::InsuredPosition(true), 0);
    EXPECT_EQ(D::InsuredPosition(false), 1);
    // Converting there and back must give the same flag, or saving an unchanged record would alter
    // it.
    for (bool insured : {true, false})
        EXPECT_EQ(D::InsuredAt(D::InsuredPosition(insured)), insured);
}

TEST_F(RiderInfoForm, ButtonsByRightAndState)
{
    // The last case combines the missing right with a new rider, so neither the deposit nor the
    // invoice is allowed.
    const struct {
        int user;
        bool charge;
        int rider;
    } cases[] = {{61, true, 6001}, {62, false, 6001}, {62, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        // Logs in before the dialog is opened, so that the form is set up under this operator's
        // right.
        LogIn(c.user, c.charge);
        auto dlg = Open(c.rider);
        D& d = *dlg;
        EXPECT_EQ(d.ButtonAllowed(D::IDC_CHARGE), c.charge);
        EXPECT_EQ(d.ButtonAllowed(D::IDC_INVOICE), c.rider > 0);
        // 저장, 닫기 and the virtual account work, the deposit and
        // tax-invoice dialogs open as allowed; 보험료 납부 has no action.
        for (int id : {D::IDC_SAVE, D::IDC_CLOSE, D::IDC_VIRTUAL_ACCOUNT})
            EXPECT_TRUE(d.Control(id)->isEnabled()) << id;
        // The rule and the actual state of the button are checked separately, since a correct
        // ButtonAllowed does not help if its answer is not applied.
        EXPECT_EQ(d.Control(D::IDC_CHARGE)->isEnabled(), c.charge);
        EXPECT_EQ(d.Control(D::IDC_INVOICE)->isEnabled(), c.rider > 0);
        EXPECT_FALSE(d.Control(D::IDC_INSURANCE_PAY)->isEnabled());
    }
}

// Enter does not close the dialog; Esc closes it as 닫기 does.
TEST_F(RiderInfoForm, EnterKeepsTheDialogEscClosesIt)
{
    auto dlg = Open(6001);
    // The dialog has to be shown here: isVisible is what tells whether a key closed it.
    dlg->show();
    Edit(*dlg, D::IDC_NAME)->setFocus();
    // In a QDialog, Enter normally presses the default button. Both keys are tried, Return from
    // inside a field and the keypad's Enter on the dialog itself.
    QTest::keyClick(Edit(*dlg, D::IDC_NAME), Qt::Key_Return);
    QTest::keyClick(dlg.get(), Qt::Key_Enter);
    EXPECT_TRUE(dlg->isVisible());
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    // Closing by Esc must not look like a save to the caller, who goes by the result.
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
}

TEST_F(RiderInfoForm, VirtualAccountShownForAnExistingRider)
{
    // The account number alone decides: with one the button removes it, without one it creates it.
    // The caption and m_bCreateVirtualAccount have to agree, or the button would do the opposite
    // of what it says.
    const struct {
        int rider;
        const char* number;
        const char* caption;
        bool create;
    } cases[] = {{6001, "560-1234-000001", "가상계좌 삭제", false}, {6002, "", "가상계좌 추가", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rider);
        auto dlg = Open(c.rider);
        D& d = *dlg;
        EXPECT_EQ(Edit(d, D::IDC_VIRTUAL_NO)->text(), QString::fromUtf8(c.number));
        EXPECT_EQ(qobject_cast<QPushButton*>(d.Control(D::IDC_VIRTUAL_ACCOUNT))->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(d.m_bCreateVirtualAccount, c.create);
        EXPECT_FALSE(d.Control(D::IDC_VIRTUAL_NO)->isHidden());
        // "가상계좌 사용" belongs to new riders; an existing one gets the number, the bank and the
        // button instead.
        EXPECT_TRUE(d.Control(D::IDC_USE_VIRTUAL)->isHidden());
        EXPECT_EQ(Combo(d, D::IDC_VIRTUAL_BANK)->currentIndex(), 0);
        // No leading "선택" entry here, so the count equals that of the table.
        EXPECT_EQ(Combo(d, D::IDC_VIRTUAL_BANK)->count(),
                  Scalar(QStringLiteral("SELECT count(*) FROM virtual_account_banks")).toInt());
    }
}

TEST_F(RiderInfoForm, LeaveDateAndTransferRates)
{
    // A rider who has not left shows the current time in the disabled 퇴사일.
    auto dlg = Open(6002);
    auto* leave = qobject_cast<QDateTimeEdit*>(dlg->Control(D::IDC_LEAVE));
    EXPECT_FALSE(leave->isEnabled());
    // The seed stores 2021-05-01 for this rider, so the current time shows that the date is
    // ignored while he is not retired. Two minutes either way allow for a slow run.
    EXPECT_LE(qAbs(leave->dateTime().secsTo(QDateTime::currentDateTime())), 120);

    // The same rider under two company groups: the transfer rates are closed for group 6 and open
    // for group 10000.
    const struct {
        int group;
        bool open;
    } cases[] = {{6, false}, {10000, true}};
    for (const auto& c : cases) {
        // Set before Open, because the dialog is set up there; hence also a new dialog for each
        // case. The next test's SetUp puts 6 back.
        App().m_company.m_nGroupCode = c.group;
        auto d = Open(6002);
        for (int id : {D::IDC_TRANSFER_CASH, D::IDC_TRANSFER_CASH_UNIT, D::IDC_TRANSFER_CREDIT,
                       D::IDC_TRANSFER_CREDIT_UNIT})
            EXPECT_EQ(d->Control(id)->isEnabled(), c.open) << c.group << " " << id;
        // The own-company rate stays open in both cases, so the group restricts the transfer rates
        // and not the whole block.
        EXPECT_TRUE(d->Control(D::IDC_OWN_CASH)->isEnabled());
    }
}

} // namespace
