// The order window's fare lookups, totals, discount rule, surcharge kind and
// the focus-out wiring, against the fixture's fare tables.
#include "FareFixture.h"

#include "core/CObjCostByDay.h"
#include "core/CObjCostByTime.h"
#include "core/TextHelpers.h"
#include "orders/entry/CDlgOrderNew.h"
#include "platform/CProfile.h"
#include "support/HttpsServerDouble.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QLineEdit>

using namespace fare;

namespace {

// Drives the order window as an operator would and reads its edits back to check fares, totals,
// discounts and the surcharge kind. SetUp prepares one plain order from 역삼동 to 서교동, and each test
// changes the part it is about. Values reach the window through the members followed by
// DoDataExchange(false), or through Type, which writes into an edit; the exchange refills the
// edits, so typing comes after it. FocusOut then sets off the work that leaving a field causes.
class FareWindow : public FareTest {
protected:
    void SetUp() override
    {
        FareTest::SetUp();
        if (HasFatalFailure())
            return;
        App().m_nQuickMode = 0;
        dlg = std::make_unique<CDlgOrderNew>(App());
        dlg->m_nCompanyId = kHead;
        dlg->m_nCustomerId = kPlainCustomer;
        dlg->m_nPayKind = 0;
        dlg->m_strStartDong = QStringLiteral("역삼동");
        dlg->m_strDestDong = QStringLiteral("서교동");
        // a Wednesday noon order: no time or day surcharge
        dlg->Ctl<QDateTimeEdit>(2063)->setDate(QDate(2026, 12, 16));
        dlg->Ctl<QDateTimeEdit>(2064)->setTime(QTime(12, 0));
        dlg->DoDataExchange(false);
        // Shown because a child control reports isVisible only while its window is visible, which
        // the commission test relies on.
        dlg->show();
    }
    void TearDown() override
    {
        dlg.reset();
        FareTest::TearDown();
    }
    QString Text(int id) const { return dlg->Ctl<QLineEdit>(id)->text(); }
    void Type(int id, const QString& text) { dlg->Ctl<QLineEdit>(id)->setText(text); }
    // Sends the event to the control directly, so no real keyboard focus is needed. sendEvent
    // returns after the handlers have run, and the edits can be read at once.
    void FocusOut(int id)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(dlg->Control(id), &out);
    }

    std::unique_ptr<CDlgOrderNew> dlg;
};

TEST_F(FareWindow, LookupShowsTheServersFareAndTheTotals)
{
    dlg->m_nCustomerId = kPercentCustomer;
    dlg->m_nPayKind = 2;
    dlg->m_strFareConsign = QStringLiteral("3,000");
    dlg->m_nCarKind = 1;
    dlg->DoDataExchange(false);
    dlg->LookupFare();
    EXPECT_EQ(Text(733), QStringLiteral("18,000"));
    EXPECT_EQ(Text(907), QStringLiteral("1,800"));
    EXPECT_EQ(ParseMoney(Text(722)), 0);
    // The customer's discount is 10 percent: 18,000 - 1,800 = 16,200. With the consignment fee of
    // 3,000 the next figure is 19,200.
    EXPECT_EQ(Text(2081), QStringLiteral("16,200"));
    EXPECT_EQ(Text(802), QStringLiteral("19,200")); // 신용: the consignment fee is charged too
}

TEST_F(FareWindow, BasicFareAboveTheCapShowsTheCap)
{
    struct Case { int car; const char* shown; };
    const Case cases[] = {{0, "1,000,000"}, {1, "6,000"}};
    for (const Case& c : cases) {
        dlg->m_strStartDong = dlg->m_strDestDong = QStringLiteral("명동");
        dlg->m_strFareBasic.clear();
        dlg->m_nCarKind = c.car;
        dlg->DoDataExchange(false);
        dlg->LookupFare();
        EXPECT_EQ(Text(733), QString::fromUtf8(c.shown)) << c.car;
    }
}

TEST_F(FareWindow, FareTypeCompaniesSendDongIdsAndTheDefaultType)
{
    dlg->m_nCompanyId = kTypeBranch;
    dlg->m_nStartDongId = 101;
    dlg->m_nDestDongId = 102;
    dlg->m_nCarKind = 3;
    dlg->m_nFareType = 0;
    dlg->DoDataExchange(false);
    EXPECT_TRUE(dlg->UsesFareTypeForm());
    dlg->LookupFare();
    EXPECT_EQ(dlg->m_nFareType, 3); // the company default
    EXPECT_EQ(Text(733), QStringLiteral("30,000"));
    // Built after LookupFare, which replaced fare type 0 with 3. In the text the first 3 is that
    // type and the second the vehicle.
    const CDbCall call = CFareService::SearchPriceCall(dlg->PriceQuery());
    EXPECT_EQ(call.Text(), QStringLiteral("ca_GetSearchPrice (640, %1, 3, 3, '101','102',0,0,'',0, 0, "
                                          "'2026-12-16 12:0:0',0,'','', '')")
                               .arg(kPlainCustomer));

    dlg->m_nCompanyId = kHead; // the others send dong names and no type
    EXPECT_FALSE(dlg->UsesFareTypeForm());
    // m_nFareType still holds 3 at this point, yet the call for this company carries 0.
    EXPECT_TRUE(CFareService::SearchPriceCall(dlg->PriceQuery()).Text().startsWith(
        QStringLiteral("ca_GetSearchPrice (5100, %1, 0, 3, '역삼동','서교동',").arg(kPlainCustomer)));
}

// A lone quote is thrown away in both the member and the edit, and it ends the lookup; the total
// is still worked out from the 4,000 already there.
TEST_F(FareWindow, AQuoteForADongAsksNothing)
{
    Type(733, QStringLiteral("4,000"));
    Type(927, QStringLiteral("'"));
    dlg->LookupFare();
    EXPECT_EQ(dlg->m_strStartDong, QString());
    EXPECT_EQ(Text(927), QString());
    EXPECT_EQ(Text(733), QStringLiteral("4,000")); // nothing was looked up
    EXPECT_EQ(Text(2081), QStringLiteral("4,000"));
}

TEST_F(FareWindow, DistanceComesFromBothPositionsOnly)
{
    dlg->m_nStartX = 1000;
    dlg->m_nStartY = 1000;
    dlg->m_nDestX = 7000;
    dlg->m_nDestY = 9000;
    dlg->LookupFare();
    EXPECT_EQ(Text(2083), QStringLiteral("10")); // sqrt(6000² + 8000²) / 1000
    // An x of 0 counts as no position, and the 10 km shown stays. Measured from 0, the line would
    // be about 8 km, so a missing check would show.
    dlg->m_nStartX = 0;
    dlg->m_nDestX = 1;
    dlg->LookupFare();
    EXPECT_EQ(Text(2083), QStringLiteral("10"));
    // an unknown pair is priced by the distance sent: 10 km on the basic distance fare
    dlg->m_strDestDong = QStringLiteral("명동");
    dlg->m_strFareBasic.clear();
    dlg->DoDataExchange(false);
    dlg->LookupFare();
    // 10 km is 5 over the first 5; at 1,000 for each 2 km begun that is 3 steps, so 10,000 +
    // 3,000.
    EXPECT_EQ(Text(733), QStringLiteral("13,000"));
}

TEST_F(FareWindow, RecomputingKeepsOrRecomputesTheSurcharge)
{
    dlg->m_nTripKind = 1; // round trip: 5,000 by the rules
    dlg->m_nCustomerId = kPercentCustomer;
    dlg->DoDataExchange(false);
    Type(733, QStringLiteral("12,000"));
    Type(722, QStringLiteral("777"));
    dlg->LookupRiderCost(1);
    EXPECT_EQ(Text(733), QStringLiteral("12,000"));
    EXPECT_EQ(Text(722), QStringLiteral("5,000"));
    EXPECT_EQ(Text(907), QStringLiteral("1,200"));
    Type(722, QStringLiteral("777"));
    // Mode 0 keeps the typed surcharge, and the total follows it: 12,000 + 777 - 1,200 = 11,577.
    dlg->LookupRiderCost(0);
    EXPECT_EQ(Text(722), QStringLiteral("777"));
    EXPECT_EQ(Text(2081), QStringLiteral("11,577"));
    // without dongs nothing is asked and the surcharge becomes 0
    Type(826, QString());
    dlg->LookupRiderCost(1);
    EXPECT_EQ(Text(722), QStringLiteral("0"));
    EXPECT_EQ(Text(733), QStringLiteral("12,000"));
}

// The mode decides the form of the call: 1 gives eleven arguments and 0 gives ten. RepriceOrder
// chooses between this call and the full lookup, and a basic fare of 0 counts as none, which is
// why the last step arrives at the section's 9,000.
TEST_F(FareWindow, RepricingChoosesTheLookupByTheBasicFare)
{
    dlg->m_nTripKind = 1;
    dlg->m_strFareBasic = QStringLiteral("12,000");
    dlg->DoDataExchange(false);
    EXPECT_EQ(CFareService::SearchCostCall(dlg->CostQuery(1)).Text(),
              QStringLiteral("ca_GetSearchCost5 (5100, %1, 0, 1, '',0,0, '2026-12-16 12:0:0', 12000, 0, 0)")
                  .arg(kPlainCustomer));
    EXPECT_EQ(CFareService::SearchCostCall(dlg->CostQuery(0)).Text(),
              QStringLiteral("ca_GetSearchCost5 (5100, %1, 0, 1, '',0,0, '2026-12-16 12:0:0', 12000, 0)")
                  .arg(kPlainCustomer));
    dlg->RepriceOrder(1); // 기본 holds an amount: the amount stays, the surcharge follows it
    EXPECT_EQ(Text(733), QStringLiteral("12,000"));
    EXPECT_EQ(Text(722), QStringLiteral("5,000"));
    dlg->m_strFareBasic = QStringLiteral("0");
    dlg->DoDataExchange(false);
    dlg->RepriceOrder(1); // none: the full lookup
    EXPECT_EQ(Text(733), QStringLiteral("9,000"));
}

// The total is basic plus surcharge less discount, plus the commission when it is switched on:
// 10,000 + 2,000 - 1,000 + 500 = 11,500. The customer's charge adds the consignment fee for pay
// kinds 2 and 12, giving 14,500 in the third case. Empty texts count as 0, and a total may fall
// below zero.
TEST_F(FareWindow, TotalsAndCustomerCharge)
{
    struct Case {
        const char *basic, *extra, *discount, *consign, *commission;
        bool commissionOn;
        int pay;
        bool chargeCustomer;
        const char *total, *customer;
    };
    const Case cases[] = {
        {"10,000", "2000", "1000", "3,000", "500", true, 0, false, "11,500", "11,500"},
        {"10,000", "2000", "1000", "3,000", "500", true, 1, false, "11,500", "11,500"},
        {"10,000", "2000", "1000", "3,000", "500", true, 2, false, "11,500", "14,500"},
        {"10,000", "2000", "1000", "3,000", "500", false, 12, false, "11,000", "14,000"},
        {"10,000", "", "", "", "", false, 0, false, "10,000", "10,000"},
        {"1,000", "0", "5,000", "0", "0", false, 0, false, "-4,000", "-4,000"},
        {"10,000", "2000", "1000", "3,000", "500", true, 2, true, "11,500", "99,999"},
    };
    for (const Case& c : cases) {
        dlg->m_strFareBasic = QString::fromUtf8(c.basic);
        dlg->m_strFareExtra = QString::fromUtf8(c.extra);
        dlg->m_strFareDiscount = QString::fromUtf8(c.discount);
        dlg->m_strFareConsign = QString::fromUtf8(c.consign);
        dlg->m_strCommission = QString::fromUtf8(c.commission);
        dlg->m_bCommission = c.commissionOn;
        dlg->m_nPayKind = c.pay;
        dlg->m_bChargeCustomer = c.chargeCustomer;
        // A marker that RecalcTotals has to replace with its own figure, except when
        // m_bChargeCustomer is set and the entered amount must stay.
        dlg->m_strFareCustomer = QStringLiteral("99,999");
        dlg->DoDataExchange(false);
        dlg->RecalcTotals();
        EXPECT_EQ(Text(2081), QString::fromUtf8(c.total)) << c.pay << c.chargeCustomer;
        EXPECT_EQ(Text(802), QString::fromUtf8(c.customer)) << c.pay << c.chargeCustomer;
    }
}

// A typed value between -100 and 100, both excluded, is a percentage; 100 and 150 are taken as
// amounts. On 12,000, 99 gives 11,880 but 100 stays 100. 7 percent of 12,345 is 864.15, shown as
// 864.
TEST_F(FareWindow, SmallDiscountsArePercentagesOfTheBasicFare)
{
    struct Case { const char* basic; const char* typed; const char* shown; };
    const Case cases[] = {{"12,000", "10", "1,200"}, {"12,000", "150", "150"},   {"12,000", "-10", "-1,200"},
                          {"12,000", "0", "0"},      {"12,000", "99", "11,880"}, {"12,345", "7", "864"},
                          {"12,345", "-7", "-864"}, {"12,000", "100", "100"}};
    for (const Case& c : cases) {
        Type(733, QString::fromUtf8(c.basic));
        // With the surcharge at 0 the total is basic less discount. For -10 that means 12,000 +
        // 1,200 = 13,200.
        Type(722, QStringLiteral("0"));
        Type(907, QString::fromUtf8(c.typed));
        FocusOut(907);
        EXPECT_EQ(Text(907), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(ParseMoney(Text(2081)), ParseMoney(Text(733)) - ParseMoney(Text(907))) << c.typed;
    }
}

TEST_F(FareWindow, FocusLeavingTheFareEditsReprices)
{
    dlg->m_nTripKind = 1;
    dlg->DoDataExchange(false);
    Type(733, QStringLiteral("15,000"));
    FocusOut(733); // mode 1: the rules' surcharge for 15,000, shown as the fare is
    EXPECT_EQ(Text(722), QStringLiteral("5,000"));
    Type(722, QStringLiteral("2500"));
    FocusOut(722); // mode 0: the surcharge typed stays
    EXPECT_EQ(ParseMoney(Text(722)), 2500);
    EXPECT_EQ(Text(2081), QStringLiteral("17,500"));
    Type(935, QStringLiteral("3,000"));
    // Pay kind 2 brings the consignment fee into the customer's charge: 17,500 + 3,000 = 20,500.
    // The member and button 465 are set together so that they agree.
    dlg->m_nPayKind = 2;
    dlg->Ctl<QAbstractButton>(465)->setChecked(true);
    FocusOut(935);
    EXPECT_EQ(Text(802), QStringLiteral("20,500"));
    // the reservation pickers re-price only for a reservation
    Type(733, QStringLiteral("0"));
    // The order is no reservation yet, so the 0 must survive. Once button 576 is checked, leaving
    // a picker brings the full lookup, because the basic fare is 0.
    FocusOut(2065);
    EXPECT_EQ(Text(733), QStringLiteral("0"));
    dlg->Ctl<QAbstractButton>(576)->setChecked(true);
    dlg->Ctl<QDateTimeEdit>(2065)->setDate(QDate(2026, 12, 16));
    dlg->Ctl<QDateTimeEdit>(719)->setTime(QTime(12, 0));
    FocusOut(719);
    EXPECT_EQ(Text(733), QStringLiteral("9,000"));
}

TEST_F(FareWindow, CommissionCheckShowsAndClearsTheCommission)
{
    Type(733, QStringLiteral("10,000"));
    Type(892, QStringLiteral("500"));
    auto* check = dlg->Ctl<QAbstractButton>(2356);
    // click does nothing on a disabled button, so the check is enabled first, whatever state the
    // window gave it.
    check->setEnabled(true);
    check->click();
    EXPECT_TRUE(dlg->Control(892)->isVisible());
    EXPECT_EQ(Text(2081), QStringLiteral("10,500"));
    check->click();
    EXPECT_FALSE(dlg->Control(892)->isVisible());
    EXPECT_EQ(Text(892), QStringLiteral("0"));
    EXPECT_EQ(Text(2081), QStringLiteral("10,000"));
}

TEST_F(FareWindow, DiscountAndSurchargeChecksExcludeEachOther)
{
    auto* discount = dlg->Ctl<QAbstractButton>(2076);
    auto* surcharge = dlg->Ctl<QAbstractButton>(594);
    discount->click();
    EXPECT_TRUE(discount->isChecked());
    EXPECT_FALSE(surcharge->isChecked());
    surcharge->click();
    EXPECT_TRUE(surcharge->isChecked());
    EXPECT_FALSE(discount->isChecked());
}

// One time band and one weekday rule are put in the document's maps, and the order's moment is
// matched against them. The band alone gives kind 2, the day alone 5 and both together 4; with no
// match the kind stays as it was.
TEST_F(FareWindow, SurchargeKindFollowsTheCachedRules)
{
    auto band = std::make_unique<CObjCostByTime>();
    band->m_nCostID = 1;
    band->m_nStartHour = 22;
    // End hour 0 stands for midnight at the end of the day: 22:00 and 23:30 lie inside the band
    // from 22 to 0, and 21:59 does not.
    band->m_nEndHour = 0;
    band->m_nKind = 1;
    // The plain pointer is taken before the move, since band is empty afterwards and the map owns
    // the rule.
    CObjCostByTime* cached = band.get();
    doc->m_mapCostByTime[1] = std::move(band);
    auto day = std::make_unique<CObjCostByDay>();
    day->m_nCostID = 1;
    day->m_nWeekDay = 1; // Sunday
    doc->m_mapCostByDay[1] = std::move(day);

    struct Case { QDateTime at; int before; int after; };
    const Case cases[] = {
        {QDateTime(QDate(2026, 12, 13), QTime(23, 30)), 0, 4}, // band, then the surcharged day
        {QDateTime(QDate(2026, 12, 13), QTime(10, 0)), 0, 5},  // the day alone
        {QDateTime(QDate(2026, 12, 16), QTime(22, 0)), 0, 2},
        {QDateTime(QDate(2026, 12, 16), QTime(21, 59)), 0, 0},
        {QDateTime(QDate(2026, 12, 16), QTime(12, 0)), 3, 3},  // never reset to 일반
    };
    for (const Case& c : cases) {
        dlg->m_nSurchargeKind = c.before;
        dlg->DoDataExchange(false);
        dlg->UpdateSurchargeKindAt(c.at);
        EXPECT_EQ(dlg->m_nSurchargeKind, c.after) << c.at.toString().toStdString();
        EXPECT_EQ(dlg->Ctl<QAbstractButton>(479)->isChecked(), c.after > 0);
    }
    EXPECT_EQ(cached->m_nEndHour, 0); // the document's rule is read, not changed
    // without both dongs nothing changes
    dlg->m_nSurchargeKind = 0;
    dlg->m_strDestDong.clear();
    dlg->DoDataExchange(false);
    dlg->UpdateSurchargeKindAt(QDateTime(QDate(2026, 12, 13), QTime(23, 30)));
    EXPECT_EQ(dlg->m_nSurchargeKind, 0);
}

TEST_F(FareWindow, CompanyNumber1828PricesByTheRouteDistance)
{
    const QString certs = QStringLiteral(CORVANTIS_SOURCE_DIR "/tests/support/certs/");
    QTemporaryDir profile;
    ASSERT_TRUE(profile.isValid());
    // Points the settings at a temporary file before the writes below, so that they do not land in
    // the regular profile.
    CProfile::SetFileOverride(profile.filePath(QStringLiteral("profile.ini")));
    HttpsServerDouble route(certs + QStringLiteral("localhost.pem"), certs + QStringLiteral("localhost.key"));
    ASSERT_TRUE(route.Start());
    CProfile::WriteProfileString(QStringLiteral("SETTING"), QStringLiteral("ROUTE_URL"),
                                 QStringLiteral("https://127.0.0.1:%1/").arg(route.Port()));
    CProfile::WriteProfileString(QStringLiteral("SETTING"), QStringLiteral("ROUTE_CAFILE"), certs + QStringLiteral("ca.pem"));
    HttpsServerDouble::Response answer;
    answer.body = R"({"result":{"totalDistance": 23456 ,"totalTime":1800}})";
    route.SetResponse(answer);

    App().m_company.m_nCompanyNo = 1828;
    // The points lie 5,000 and 10,000 apart, a straight line of about 11 km, so the 23 expected
    // below must come from the route service's 23456.
    dlg->m_nStartX = 193000;
    dlg->m_nStartY = 442000;
    dlg->m_nDestX = 198000;
    dlg->m_nDestY = 452000;
    dlg->m_strDestDong = QStringLiteral("명동"); // no section fare: the distance prices it
    dlg->DoDataExchange(false);
    dlg->LookupFare();
    EXPECT_EQ(route.Requests().size(), 1);
    EXPECT_EQ(Text(2083), QStringLiteral("23"));
    EXPECT_EQ(Text(733), QStringLiteral("19,000")); // 10,000 to 5 km, 1,000 for each 2 km begun

    // an unreachable service gives 0 km
    CProfile::WriteProfileString(QStringLiteral("SETTING"), QStringLiteral("ROUTE_URL"),
                                 QStringLiteral("https://127.0.0.1:1/"));
    dlg->m_strFareBasic.clear();
    dlg->DoDataExchange(false);
    dlg->LookupFare();
    // Neither the earlier 23 nor the straight line's 11 takes the place of the missing answer.
    EXPECT_EQ(Text(2083), QStringLiteral("0"));
    EXPECT_EQ(Text(733), QStringLiteral("10,000"));
    // The override is set on the class and not on an object of this test, so it is taken off for
    // the tests that follow.
    CProfile::SetFileOverride(QString());
}

TEST_F(FareWindow, ChoosingATruckKindRepricesWithItsText)
{
    doc->m_arrCarType = QStringList{QStringLiteral("카고"), QStringLiteral("윙바디")};
    dlg->FillTruckKindCombo(0);
    dlg->m_nCarKind = 5;
    dlg->DoDataExchange(false);
    auto* combo = dlg->Ctl<QComboBox>(2354);
    combo->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand.
    emit combo->activated(1);
    EXPECT_EQ(Text(733), QStringLiteral("36,000"));
    EXPECT_TRUE(CFareService::SearchPriceCall(dlg->PriceQuery()).Text().endsWith(QStringLiteral(", '윙바디')")));
}

} // namespace
