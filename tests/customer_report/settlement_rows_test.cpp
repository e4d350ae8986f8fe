// The settlement pages' rows and their totals: the credit-account report's
// payment classes, trip text and cells; a customer's orders with their
// totals, vehicle names and the payment filter; the call texts.
#include "controls/CCellSources.h"
#include "customers/CRecordReportCuGroupCntDtail1.h"
#include "customers/CRecordReportCustomerCost.h"
#include "customers/CRecordReportCustomerSimple.h"
#include "customers/CTabCustomerReport.h"
#include "services/CCustomerService.h"
#include "support/RowTestSupport.h"

#include <gtest/gtest.h>

namespace {

using BizRow = CCustomerService::tagBizSettlementRow;
using CoinRow = CCustomerService::tagCustomerCoinRow;

// Sets just the fields these tests depend on. The amount is kept 1000 above the charge, so summing
// the wrong field would break the totals of every case that has rows.
BizRow Biz(int payKind, int charge)
{
    BizRow r;
    r.nKey = 1;
    r.nPayKind = payKind;
    r.nCharge = charge;
    r.nAmount = charge + 1000; // the amount is not what the totals sum
    return r;
}

// The fee is a constant 500 for the same purpose: a total that picked it up would be off by 500
// per row.
CoinRow Coin(int payKind, int amount)
{
    CoinRow r;
    r.nPayKind = payKind;
    r.nAmount = amount;
    r.nConsignFee = 500; // nor the consignment fee
    return r;
}

// Pins the mapping from pay kind to class: 0 and 1 are cash, 2, 3 and 5 credit, 4 the third class
// (수금). A kind outside these, such as 8, 12 or -1, still enters the overall count and sum, so the
// three classes need not add up to the total. In the fourth case credit is 200 + 300 = 500 and
// cash 100, while the total is 1,500 over 5 rows.
TEST(BizSettlementTotals, PaymentClassesOfTheAppliedFare)
{
    struct Case {
        const char* name;
        std::vector<BizRow> rows;
        QStringList texts;
    };
    // The texts come as count and sum pairs in the order credit, cash, 수금, total. The totals row
    // further down relies on this order, because it passes the eight texts on by index.
    const Case cases[] = {
        {"an empty period", {},
         {"신용:0건", "신용:0원", "현금:0건", "현금:0원", "수금:0건", "수금:0원", "총건수:0건", "총금액:0원"}},
        {"kinds 0, 2 and 4", {Biz(0, 15000), Biz(2, 26000), Biz(4, 7000)},
         {"신용:1건", "신용:26,000원", "현금:1건", "현금:15,000원", "수금:1건", "수금:7,000원", "총건수:3건",
          "총금액:48,000원"}},
        {"kind 8 only in the totals", {Biz(8, 9000)},
         {"신용:0건", "신용:0원", "현금:0건", "현금:0원", "수금:0건", "수금:0원", "총건수:1건", "총금액:9,000원"}},
        {"1 cash, 3 and 5 credit, 12 and -1 nowhere",
         {Biz(1, 100), Biz(3, 200), Biz(5, 300), Biz(12, 400), Biz(-1, 500)},
         {"신용:2건", "신용:500원", "현금:1건", "현금:100원", "수금:0건", "수금:0원", "총건수:5건", "총금액:1,500원"}},
        {"sums past 32 bits", {Biz(2, 2000000000), Biz(2, 2000000000)},
         {"신용:2건", "신용:4,000,000,000원", "현금:0건", "현금:0원", "수금:0건", "수금:0원", "총건수:2건",
          "총금액:4,000,000,000원"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CTabCustomerReport::BizTotalsTexts(CTabCustomerReport::SumBizSettlement(c.rows)), c.texts);
    }
}

// Unlike the company totals, there is no third class and no unclassified kind here: 4 and 9 fall
// into credit, so the cash and credit counts add up to the row count in each case.
TEST(CustomerCoinTotals, CashIsKindsZeroOneAndSixTheRestCredit)
{
    struct Case {
        const char* name;
        std::vector<CoinRow> rows;
        // The cases fill this by position, so reordering the fields of CoinTotals would change
        // what the numbers below mean. The sums must hold 4000000000, which does not fit in 32
        // signed bits.
        CTabCustomerReport::CoinTotals t; // cash count, credit count, count, cash, credit, sum
    };
    const Case cases[] = {
        {"an empty period", {}, {0, 0, 0, 0, 0, 0}},
        {"kinds 1 and 3", {Coin(1, 12000), Coin(3, 8000)}, {1, 1, 2, 12000, 8000, 20000}},
        {"kind 6 counts as cash", {Coin(6, 5000), Coin(2, 1000)}, {1, 1, 2, 5000, 1000, 6000}},
        {"kind 0 cash, 4 and 9 credit", {Coin(0, 10), Coin(4, 20), Coin(9, 30)}, {1, 2, 3, 10, 50, 60}},
        {"sums past 32 bits", {Coin(0, 2000000000), Coin(1, 2000000000)},
         {2, 0, 2, 4000000000LL, 0, 4000000000LL}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto t = CTabCustomerReport::SumCustomerCoins(c.rows);
        EXPECT_EQ(t.cashCount, c.t.cashCount);
        EXPECT_EQ(t.creditCount, c.t.creditCount);
        EXPECT_EQ(t.count, c.t.count);
        EXPECT_EQ(t.cashSum, c.t.cashSum);
        EXPECT_EQ(t.creditSum, c.t.creditSum);
        EXPECT_EQ(t.sum, c.t.sum);
    }
}

// The filter groups kinds differently from SumCustomerCoins: kind 6 goes with the credit box here
// but is added to the cash sum there. The two rules can't be merged into one helper without
// changing a result.
TEST(CustomerCoinTotals, ThePayFilterWithBothBoxes)
{
    struct Case {
        bool credit, cash;
        std::vector<int> shownKinds; // of 0, 1, 2, 3, 6
    };
    const Case cases[] = {
        {true, true, {0, 1, 2, 3, 6}},
        {false, true, {0, 1}}, // kind 6 is hidden with only 현금 ticked
        {true, false, {2, 3, 6}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "credit " << c.credit << " cash " << c.cash);
        std::vector<int> shown;
        for (int kind : {0, 1, 2, 3, 6})
            if (CTabCustomerReport::PayFilterShows(kind, c.credit, c.cash))
                shown.push_back(kind);
        EXPECT_EQ(shown, c.shownKinds);
    }
}

TEST(BizSettlementRow, OrderCellsTripTextAndTotalsRow)
{
    // Both non-zero round trip values tried, 1 and 5, read 왕복. Bands 0 to 3 have names, and a band
    // outside them, such as 7 or -1, leaves the last part empty but keeps its slash.
    struct Trip {
        int roundTrip, band;
        const char* text;
    };
    for (const Trip& t : {Trip{0, 0, "편도/-/일반"}, Trip{1, 2, "왕복/-/야간"}, Trip{0, 7, "편도/-/"},
                          Trip{5, 1, "왕복/-/조조"}, Trip{0, 3, "편도/-/할증"}, Trip{0, -1, "편도/-/"}})
        EXPECT_EQ(CRecordReportCuGroupCntDtail1::TripText(t.roundTrip, t.band), QString::fromUtf8(t.text));

    CRecordReportCuGroupCntDtail1 row(
        7, 101, QDateTime(QDate(2026, 3, 2), QTime(9, 5)), QStringLiteral("홍길동"), QStringLiteral("총무팀"), 2,
        12000, 11000, QStringLiteral("역삼동"), QStringLiteral("서초동"), QStringLiteral("김기사"),
        QStringLiteral("파손주의"), QStringLiteral("출담"), QStringLiteral("(14)"), QStringLiteral("도담"),
        QStringLiteral("(16)"), 9, QStringLiteral("담당"), QStringLiteral("출고객"), QStringLiteral("도고객"),
        QStringLiteral("출부서"), QStringLiteral("도부서"), 55, 2, 1, 1234, QStringLiteral("한빛"),
        QDateTime(QDate(2026, 3, 2), QTime(8, 59)), 3000, QStringLiteral("01012345678"), QStringLiteral("12가3456"),
        QStringLiteral("한빛상사"));
    // The first date cell drops the 09:05 it was given, while the later one keeps its 08:59. The
    // phone number gains hyphens, and pay kind 2 becomes 신용.
    EXPECT_EQ(Captions(row),
              (QStringList{"7", "2026/03/02", "홍길동", "총무팀", "담당", "출고객", "출부서", "출담", "역삼동", "서초동",
                           "도고객", "도부서", "도담", "3,000", "12,000", "11,000", "신용", "지하철(케익)",
                           "왕복/-/야간", "파손주의", "2026/03/02 08:59", "김기사", "1,234", "한빛", "010-1234-5678",
                           "12가3456", "한빛상사"}));
    EXPECT_EQ(Metrics(row, 1, 3).clrBackground, QColor(245, 245, 245));

    // A totals row uses the same constructor as an order. The eight texts travel in the parameters
    // that held 역삼동 to (16) above, and come out side by side in cells 2 to 9.
    const QStringList t = CTabCustomerReport::BizTotalsTexts(CTabCustomerReport::SumBizSettlement({}));
    CRecordReportCuGroupCntDtail1 total(0, 0, QDateTime(), QString(), QString(), 0, 0, 0, t[0], t[1], t[2], t[3],
                                        t[4], t[5], t[6], t[7], 0, QString(), QString(), QString(), QString(),
                                        QString(), 0, 0, 0, 0, QString(), QDateTime(), 0, QString(), QString(),
                                        QString());
    const QStringList cells = Captions(total);
    // A totals row gives 29 cells against 27 for an order. The size is asserted first because the
    // loop below runs to cells.size() and would pass unnoticed on a shorter list.
    ASSERT_EQ(cells.size(), 29);
    EXPECT_EQ(cells.mid(0, 10), (QStringList{"총: 0건", "합  계", "신용:0건", "신용:0원", "현금:0건", "현금:0원",
                                             "수금:0건", "수금:0원", "총건수:0건", "총금액:0원"}));
    for (int i = 10; i < cells.size(); ++i)
        EXPECT_TRUE(cells[i].isEmpty()) << i;
}

TEST(CustomerCostRow, CellsVehicleNamesAndTotalsRow)
{
    struct Car {
        int code;
        const char* name;
    };
    // Codes without a name of their own, here 12 and -1, fall back to the same text as code 5.
    for (const Car& c : {Car{0, "오토바이"}, Car{1, "다마스"}, Car{2, "라보"}, Car{3, "밴"}, Car{4, "지하철"},
                         Car{5, "트럭"}, Car{6, "지하철(서류)"}, Car{9, "지하철(케익)"}, Car{11, "대리"},
                         Car{12, "트럭"}, Car{-1, "트럭"}})
        EXPECT_EQ(CRecordReportCustomerCost::CarName(c.code), QString::fromUtf8(c.name)) << c.code;

    CRecordReportCustomerCost order(1, QDateTime(QDate(2026, 3, 2), QTime(9, 5)), QStringLiteral("역삼동"),
                                    QStringLiteral("서초동"), 0, 1, 12000, 3000, QStringLiteral("급송"), 6);
    QStringList cells = Captions(order);
    cells.removeAt(5); // the rider cell reads the document's riders
    EXPECT_EQ(cells, (QStringList{"1", "2026년 03월 02일", "역삼동", "서초동", "다마스", "12,000", "3,000", "신용",
                                  "급송"}));
    // The row keeps the raw kind although its cell only says 신용. That matters for kind 6, which
    // shows as credit here yet counts as cash in SumCustomerCoins.
    EXPECT_EQ(order.m_nPayKind, 6);
    EXPECT_FALSE(order.m_bTotal);
    EXPECT_EQ(Caption(CRecordReportCustomerCost(1, {}, {}, {}, 0, 0, 0, 0, {}, 1), 8), QStringLiteral("현금"));

    // The arguments follow the CoinTotals order, with the overall count and sum last in their
    // groups, but the cells show the overall figure first: 2, then 1 and 1; 20,000, then 12,000
    // and 8,000.
    CRecordReportCustomerCost total(1, 1, 2, 12000, 8000, 20000);
    EXPECT_EQ(Captions(total), (QStringList{"", "합계", "총 : 2건", "현금 : 1건", "신용 : 1건", "총요금합 : 20,000원",
                                            "현금합 : 12,000원", "신용합 : 8,000원", "", ""}));
    EXPECT_TRUE(total.m_bTotal);

    // The last argument is not a pay kind as in the order rows: 1 means credit and 0 cash, whereas
    // pay kind 1 is cash. The phone number stays unformatted in this row.
    CRecordReportCustomerSimple credit(5, QStringLiteral("김고객"), QStringLiteral("01012345678"), 1);
    EXPECT_EQ(Captions(credit), (QStringList{"김고객", "01012345678", "신용"}));
    EXPECT_EQ(credit.m_nCustomerID, 5);
    EXPECT_EQ(Caption(CRecordReportCustomerSimple(6, {}, {}, 0), 2), QStringLiteral("현금"));
    EXPECT_EQ(CRecordReportCustomerSimple().m_nCustomerID, 0);
}

TEST(SettlementCalls, CallTextsAndPeriodAndColumnTables)
{
    // The quote inside the text is doubled so that it doesn't end the quoted argument early, and
    // the booleans are written as 1 and 0. The two flags differ, so swapping them would fail the
    // comparison.
    EXPECT_EQ(CCustomerService::BizSettlementCall(12, 20260301, 20260331, QStringLiteral("총무'팀"), true, false)
                  .Text(),
              QStringLiteral("ca_ReportCustomerGroupDtail6 (12,20260301,20260331,'총무''팀',1,0)"));
    EXPECT_EQ(CCustomerService::CompanySettlementCall(1000, 20260301, 20260331, false, true).Text(),
              QStringLiteral("ca_ReportCustomerGroupDtail7 (1000,20260301,20260331,0,1)"));
    EXPECT_EQ(CCustomerService::SimpleFindCall(1000, 1, 2, QStringLiteral("1234")).Text(),
              QStringLiteral("ca_CustomerSimpleFind (1000,1,2,'1234')"));
    // The day is packed as year * 10000 + month * 100 + day, the form the period arguments of the
    // calls above take.
    EXPECT_EQ(CTabCustomerReport::DayNumber(QDate(2026, 2, 1)), 20260201);
    EXPECT_EQ(CTabCustomerReport::DayNumber(QDate(2026, 2, 28)), 20260228);

    // For 1310 the zero flags fall on the row number and the three money cells, 13 to 15. For 1311
    // only the first column is zero, so its money columns carry a 1 as well.
    const auto biz = CTabCustomerReport::ExcelTextFlags(1310);
    const auto customer = CTabCustomerReport::ExcelTextFlags(1311);
    for (int i = 0; i < 27; ++i)
        EXPECT_EQ(biz[size_t(i)], (i == 0 || i == 13 || i == 14 || i == 15) ? 0 : 1) << i;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(customer[size_t(i)], i == 0 ? 0 : 1) << i;
    // These sizes match the cell counts of the order rows tested above, so adding a column means
    // changing the cells, the flags and this table together.
    EXPECT_EQ(CTabCustomerReport::ReportColumns(1310).size(), 27u);
    EXPECT_EQ(CTabCustomerReport::ReportColumns(1311).size(), 10u);
    EXPECT_EQ(CTabCustomerReport::LayoutEntry(1310), QStringLiteral("111"));
    EXPECT_EQ(CTabCustomerReport::LayoutEntry(1311), QStringLiteral("222"));
    EXPECT_TRUE(CTabCustomerReport::LayoutEntry(163).isEmpty());
}

} // namespace
