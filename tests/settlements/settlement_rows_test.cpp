// The rows of the settlement and call-centre pages: the centre fee rule in
// whole won, the rate texts, the per-row sums, the day subtotals and
// separators, the totals in 64 bits and the row colours.
#include "platform/CReportDrawArgs.h"
#include "platform/CReportItemMetrics.h"
#include "platform/CReportRecordItem.h"
#include "reports/CRecordCenterReport.h"
#include "reports/CRecordReportCompany2.h"
#include "reports/CRecordReportDay.h"
#include "reports/CRecordReportGroup.h"
#include "reports/SettlementRows.h"

#include <gtest/gtest.h>

namespace {

// Passing null asks for the caption without any drawing context, so the tests compare the finished
// text of an item, with its thousands separators and its 원 or % ending, and not the number behind
// it.
QString Cell(const CReportRecord& r, int i) { return r.GetItem(i)->GetCaption(nullptr); }

using Center = COfficeService::tagCenterReportRow;

// The braces fill the struct by position, so the parameters must keep its member order, with the
// cancelled count standing between the two rates. They are all int, so a swapped pair would still
// compile and only show up as wrong sums.
Center CenterRow(int day, int company, int cashCount, int cashAmount, int creditCount, int creditAmount, int cashRate,
                 int cancelled, int creditRate)
{
    return Center{day, company, cashCount, cashAmount, creditCount, creditAmount, cashRate, cancelled, creditRate};
}

// The rate picks the rule. Above 100 it is won per order, so 7 orders at 500 give 3,500 and the
// amount is ignored; from 1 to 99 it is a percentage of the amount, so 3 on 10,000 gives 300.
// Exactly 100, zero and negative rates give no fee. The text follows the same border: 100 reads
// "100%", 101 reads "101원".
TEST(SettlementFee, RuleAndRateText)
{
    struct Case {
        int count;
        int amount;
        int rate;
        qint64 fee;
        const char* text;
    } const cases[] = {
        {7, 0, 500, 3500, "500원"},     {10, 300000, 2500, 25000, "2500원"},
        {0, 10000, 3, 300, "3%"},       {0, 10000, 6, 600, "6%"},
        {0, 10000, 5, 500, "5%"},       {0, 1000, 29, 290, "29%"},
        {0, 100, 29, 29, "29%"},        {0, 100, 1, 1, "1%"},
        {0, 200000, 15, 30000, "15%"},  {0, 99, 50, 49, "50%"},
        {5, 10000, 100, 0, "100%"},     {5, 10000, 0, 0, "0%"},
        {5, 10000, -3, 0, "-3%"},       {3, 10000, 101, 303, "101원"},
        {0, -1001, 10, -100, "10%"}, // a negative amount cuts toward zero
    };
    // The small amounts pin down integer arithmetic. 99 at 50% is 49.5 and must give 49, and 100
    // at 29% must give 29, where a truncated floating-point 0.29 * 100 would give 28.
    for (const Case& c : cases) {
        EXPECT_EQ(SettlementRows::CenterFee(c.count, c.amount, c.rate), c.fee) << c.rate << " " << c.amount;
        EXPECT_EQ(SettlementRows::RateText(c.rate), QString::fromUtf8(c.text));
    }
    // 64 bits: a month of a large office
    EXPECT_EQ(SettlementRows::CenterFee(0, 2'000'000'000, 99), 1'980'000'000);
    // Here the fee itself passes 32 bits. In the check before it only the product 2,000,000,000 *
    // 99 does, and dividing by 100 brings the result back into int range.
    EXPECT_EQ(SettlementRows::CenterFee(2'000'000, 0, 2500), qint64(5'000'000'000));
}

TEST(CenterRows, ByCompanyRowsAndTotal)
{
    // Company 5 pays 7 * 500 = 3,500 on cash orders and 3% of 20,000 = 600 on credit, 4,100
    // together. Company 6 has the rates 100 and 0, which both mean no fee, so the total's fee must
    // equal company 5's.
    const std::vector<Center> rows = {CenterRow(0, 5, 7, 70000, 2, 20000, 500, 3, 3),
                                      CenterRow(0, 6, 1, 10000, 4, 40000, 100, 0, 0)};
    auto built = SettlementRows::Center(rows);
    ASSERT_EQ(built.rows.size(), 2u);
    const CRecordCenterReport& a = *built.rows[0];
    // This layout has 14 items with the company first. The by-day layout puts a date in front, so
    // the same figure sits one index higher there.
    ASSERT_EQ(a.GetItemCount(), 14);
    EXPECT_EQ(Cell(a, 1), QStringLiteral("7"));
    EXPECT_EQ(Cell(a, 2), QStringLiteral("70,000"));
    EXPECT_EQ(Cell(a, 5), QStringLiteral("90,000"));  // 총금액
    EXPECT_EQ(Cell(a, 6), QStringLiteral("9"));       // 완료건수
    EXPECT_EQ(Cell(a, 7), QStringLiteral("3"));       // 취소건
    EXPECT_EQ(Cell(a, 8), QStringLiteral("12"));      // 접수총콜수
    EXPECT_EQ(Cell(a, 9), QStringLiteral("500원"));
    EXPECT_EQ(Cell(a, 10), QStringLiteral("3%"));
    EXPECT_EQ(Cell(a, 11), QStringLiteral("3,500"));
    EXPECT_EQ(Cell(a, 12), QStringLiteral("600"));
    EXPECT_EQ(Cell(a, 13), QStringLiteral("4,100"));
    // A rate of 100 is still shown as text although its fee is zero.
    EXPECT_EQ(Cell(*built.rows[1], 9), QStringLiteral("100%"));
    EXPECT_EQ(Cell(*built.rows[1], 13), QStringLiteral("0"));

    const CRecordCenterReport& t = *built.total;
    // Company id 0 marks a sum row; the by-day test tells subtotals from company rows by the same
    // id.
    EXPECT_EQ(t.GetCompanyID(), 0);
    EXPECT_EQ(Cell(t, 0), QStringLiteral("합  계"));
    // the cash and credit figures add up too; the rates are the companies'
    EXPECT_EQ(Cell(t, 1), QStringLiteral("8"));
    EXPECT_EQ(Cell(t, 2), QStringLiteral("80,000"));
    EXPECT_EQ(Cell(t, 3), QStringLiteral("6"));
    EXPECT_EQ(Cell(t, 4), QStringLiteral("60,000"));
    // Rates cannot be added across companies, so the total leaves both cells blank instead of
    // showing 0.
    for (int i : {9, 10})
        EXPECT_EQ(Cell(t, i), QString()) << i;
    EXPECT_EQ(Cell(t, 5), QStringLiteral("140,000"));
    EXPECT_EQ(Cell(t, 6), QStringLiteral("14"));
    EXPECT_EQ(Cell(t, 7), QStringLiteral("3"));
    EXPECT_EQ(Cell(t, 8), QStringLiteral("17")); // completed + cancelled on the total too
    EXPECT_EQ(Cell(t, 13), QStringLiteral("4,100"));
}

// Each input fits an int but the sums do not: three amounts of 2,000,000,000 make 6,000,000,000.
// The fee at 10% is 200,000,000 a row, 600,000,000 in total.
TEST(CenterRows, TotalsAboveTwoToThe31AreShownRight)
{
    std::vector<Center> rows;
    for (int company = 1; company <= 3; ++company)
        rows.push_back(CenterRow(0, company, 1000, 2'000'000'000, 0, 0, 10, 0, 0));
    auto built = SettlementRows::Center(rows);
    EXPECT_EQ(Cell(*built.total, 5), QStringLiteral("6,000,000,000"));
    EXPECT_EQ(Cell(*built.total, 11), QStringLiteral("600,000,000"));

    std::vector<COfficeService::tagCompanySettlementRow> companies(2);
    for (auto& c : companies) {
        c.nCompanyID = 9;
        // 2,100,000,000 is just under the int limit of 2,147,483,647, so a single row is fine and
        // adding the second would overflow a 32-bit total. At 50% each row's fee is 1,050,000,000,
        // which gives the 2,100,000,000 expected in item 14.
        c.nCashSales = 2'100'000'000;
        c.nTotalSales = 2'100'000'000;
        c.nCashRate = 50;
    }
    auto company = SettlementRows::Company(companies);
    EXPECT_EQ(Cell(*company.total, 9), QStringLiteral("4,200,000,000"));
    EXPECT_EQ(Cell(*company.total, 11), QStringLiteral("4,200,000,000"));
    EXPECT_EQ(Cell(*company.total, 14), QStringLiteral("2,100,000,000"));
}

TEST(CenterRows, ByDayClosesEachDayWithSubtotal)
{
    // The rows come in day order. There is none for 3 March, and the expected list shows that such
    // a gap adds neither a row nor a subtotal.
    const std::vector<Center> rows = {
        CenterRow(20260301, 5, 1, 1000, 0, 0, 0, 1, 0), CenterRow(20260301, 6, 2, 2000, 0, 0, 0, 0, 0),
        CenterRow(20260302, 5, 0, 0, 3, 30000, 0, 2, 10), CenterRow(20260304, 6, 4, 4000, 0, 0, 1000, 0, 0)};
    auto built = SettlementRows::CenterByDay(rows);
    // day 1: two rows and the subtotal; day 2 and day 3: one row each
    const int expected[] = {5, 6, 0, 5, 0, 6, 0};
    ASSERT_EQ(built.rows.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(built.rows[i]->GetCompanyID(), expected[i]) << i;

    const CRecordCenterReport& first = *built.rows[0];
    // The day is item 0 and the company item 1, so the amount checked at 5 on the company page is
    // at 6 here and the fee sum moves from 13 to 14.
    ASSERT_EQ(first.GetItemCount(), 15);
    EXPECT_EQ(Cell(first, 0), QStringLiteral("26년03월01일"));
    const CRecordCenterReport& sub1 = *built.rows[2];
    ASSERT_EQ(sub1.GetItemCount(), 15);
    EXPECT_EQ(Cell(sub1, 0), QStringLiteral("합  계"));
    EXPECT_EQ(Cell(sub1, 1), QString());
    EXPECT_EQ(Cell(sub1, 2), QStringLiteral("3")); // that day's cash orders and amount
    EXPECT_EQ(Cell(sub1, 3), QStringLiteral("3,000"));
    EXPECT_EQ(Cell(sub1, 4), QStringLiteral("0"));
    EXPECT_EQ(Cell(sub1, 5), QStringLiteral("0"));
    EXPECT_EQ(Cell(sub1, 6), QStringLiteral("3,000")); // that day's amount only
    EXPECT_EQ(Cell(sub1, 7), QStringLiteral("3"));
    // Three completed orders and one cancelled make 4 received calls.
    EXPECT_EQ(Cell(sub1, 9), QStringLiteral("4"));
    EXPECT_EQ(Cell(*built.rows[4], 6), QStringLiteral("30,000"));
    // The credit fee of that day, 10% of 30,000.
    EXPECT_EQ(Cell(*built.rows[4], 14), QStringLiteral("3,000"));
    EXPECT_EQ(Cell(*built.rows[6], 12), QStringLiteral("4,000")); // 4 orders at 1000원
    // Sums have to arrive as computed figures, so no caption in any row, subtotals included, may
    // begin with an equals sign as a formula would.
    for (const auto& row : built.rows)
        for (int i = 0; i < row->GetItemCount(); ++i)
            EXPECT_FALSE(Cell(*row, i).startsWith(QLatin1Char('='))) << i;

    const CRecordCenterReport& t = *built.total;
    EXPECT_EQ(Cell(t, 0), QStringLiteral("합  계"));
    // The grand total counts the data rows once, 3 + 0 + 4 = 7. Adding the subtotals in as well
    // would give 14.
    EXPECT_EQ(Cell(t, 2), QStringLiteral("7"));
    EXPECT_EQ(Cell(t, 3), QStringLiteral("7,000"));
    EXPECT_EQ(Cell(t, 4), QStringLiteral("3"));
    EXPECT_EQ(Cell(t, 5), QStringLiteral("30,000"));
    EXPECT_EQ(Cell(t, 6), QStringLiteral("37,000"));
    EXPECT_EQ(Cell(t, 7), QStringLiteral("10"));
    EXPECT_EQ(Cell(t, 8), QStringLiteral("3"));
    // 10 completed and 3 cancelled over the three days.
    EXPECT_EQ(Cell(t, 9), QStringLiteral("13"));
    EXPECT_EQ(Cell(t, 14), QStringLiteral("7,000"));
}

TEST(CenterRows, OneDayAndNoRows)
{
    // A single day still gets its own subtotal row, even though it repeats the grand total.
    auto one = SettlementRows::CenterByDay({CenterRow(20260301, 5, 1, 1000, 0, 0, 0, 0, 0)});
    ASSERT_EQ(one.rows.size(), 2u);
    EXPECT_EQ(one.rows[1]->GetCompanyID(), 0);
    EXPECT_EQ(Cell(*one.total, 6), QStringLiteral("1,000"));

    // Without input there is no subtotal either, but the total record still exists and shows "0"
    // rather than a blank, so a caller can use it without a check for empty data.
    auto none = SettlementRows::CenterByDay({});
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(Cell(*none.total, 9), QStringLiteral("0"));
}

TEST(SettlementRowsTest, CompanyRowSumsFeesAndTotal)
{
    COfficeService::tagCompanySettlementRow a;
    a.nCompanyID = 5;
    a.nCashCalls = 10;
    a.nCreditCalls = 4;
    a.nRiderFee = 1000;
    a.nCancelCalls = 2;
    a.nSharePlacedFee = 300;
    a.nShareReceivedFee = 2000;
    a.strBank = QStringLiteral("국민");
    a.strAccount = QStringLiteral("123-45");
    a.nCashSales = 300000;
    a.nCreditSales = 200000;
    a.nTotalSales = 500000;
    a.nCashRate = 2500;
    a.nCreditRate = 15;
    // The second row starts as a copy, so the totals of the untouched fields are simply doubled:
    // 20 cash calls, 28 calls, -1,400. Only the rates and cash sales set below break that pattern.
    COfficeService::tagCompanySettlementRow b = a;
    b.nCompanyID = 6;
    b.nCashRate = 29;
    b.nCashSales = 1000;
    b.nCreditRate = 100;
    auto built = SettlementRows::Company({a, b});
    const CRecordReportCompany2& r = *built.rows[0];
    ASSERT_EQ(r.GetItemCount(), 19);
    EXPECT_EQ(Cell(r, 3), QStringLiteral("14"));
    EXPECT_EQ(Cell(r, 8), QStringLiteral("-700")); // rider fee + placed - received
    EXPECT_EQ(Cell(r, 12), QStringLiteral("2500원"));
    EXPECT_EQ(Cell(r, 13), QStringLiteral("15%"));
    EXPECT_EQ(Cell(r, 14), QStringLiteral("25,000"));
    EXPECT_EQ(Cell(r, 15), QStringLiteral("30,000"));
    EXPECT_EQ(Cell(r, 16), QStringLiteral("55,000"));
    EXPECT_EQ(Cell(r, 17), QStringLiteral("국민"));
    EXPECT_EQ(Cell(r, 18), QStringLiteral("123-45"));
    const CRecordReportCompany2& s = *built.rows[1];
    // 29% of 1,000. The credit side of this row has sales of 200,000 but the rate 100, so its fee
    // is 0.
    EXPECT_EQ(Cell(s, 14), QStringLiteral("290"));
    EXPECT_EQ(Cell(s, 13), QStringLiteral("100%"));
    EXPECT_EQ(Cell(s, 15), QStringLiteral("0"));

    const CRecordReportCompany2& t = *built.total;
    // The label differs from report to report: one space here, two on the centre and day pages,
    // none on the external one. The comparisons are exact, so the spacing counts.
    EXPECT_EQ(Cell(t, 0), QStringLiteral("합 계"));
    EXPECT_EQ(Cell(t, 1), QStringLiteral("20"));
    EXPECT_EQ(Cell(t, 3), QStringLiteral("28"));
    EXPECT_EQ(Cell(t, 8), QStringLiteral("-1,400"));
    EXPECT_EQ(Cell(t, 9), QStringLiteral("301,000"));
    EXPECT_EQ(Cell(t, 12), QString()); // a rate is a company's, the total has none
    EXPECT_EQ(Cell(t, 13), QString());
    // 25,000 + 290. With the first row's credit fee of 30,000 this makes the 55,290 of item 16.
    EXPECT_EQ(Cell(t, 14), QStringLiteral("25,290"));
    EXPECT_EQ(Cell(t, 16), QStringLiteral("55,290"));
    EXPECT_EQ(Cell(t, 17), QString());
}

TEST(SettlementRowsTest, DayAndExternalRows)
{
    COfficeService::tagDailySettlementRow d;
    d.nDay = 20210404;
    // Figure i holds i + 1, so item n of the record shows n, item 0 being the date. A column
    // shifted by one place would show the wrong number at the last item.
    for (int i = 0; i < 28; ++i)
        d.figures[size_t(i)] = i + 1;
    COfficeService::tagDailySettlementRow e = d;
    e.nDay = 20210405;
    auto day = SettlementRows::Daily({d, e});
    ASSERT_EQ(day.rows[0]->GetItemCount(), 29);
    EXPECT_EQ(Cell(*day.rows[0], 0), QStringLiteral("2021/04/04"));
    EXPECT_EQ(Cell(*day.rows[0], 28), QStringLiteral("28"));
    EXPECT_EQ(Cell(*day.total, 0), QStringLiteral("합  계"));
    EXPECT_EQ(Cell(*day.total, 1), QStringLiteral("2"));
    EXPECT_EQ(Cell(*day.total, 28), QStringLiteral("56"));

    COfficeService::tagExternalSettlementRow g;
    g.nDay = 20210401;
    // Eight different values, for the same reason: the last item totals 400 + 400 only if no
    // column has moved.
    g.figures = {1, 100, 2, 200, 3, 300, 4, 400};
    auto ext = SettlementRows::External({g, g});
    ASSERT_EQ(ext.rows[0]->GetItemCount(), 9);
    EXPECT_EQ(Cell(*ext.rows[0], 0), QStringLiteral("2021/04/01"));
    EXPECT_EQ(Cell(*ext.total, 0), QStringLiteral("합계"));
    EXPECT_EQ(Cell(*ext.total, 8), QStringLiteral("800"));
}

// Only the record and the row index are filled in, so the colour can depend on nothing else the
// grid would supply. An invalid QColor in the result means the record set no background.
QColor Background(CReportRecord& r, int rowIndex)
{
    CReportDrawArgs args;
    args.pRecord = &r;
    args.nRowIndex = rowIndex;
    CReportItemMetrics metrics;
    r.GetItemMetrics(&args, &metrics);
    return metrics.clrBackground;
}

TEST(SettlementRowsTest, DayRowColours)
{
    const std::array<qint64, 28> zero{};
    CRecordReportDay sunday(QDateTime(QDate(2021, 4, 4), QTime()), zero);   // a Sunday
    CRecordReportDay saturday(QDateTime(QDate(2021, 4, 3), QTime()), zero); // a Saturday
    CRecordReportDay monday(QDateTime(QDate(2021, 4, 5), QTime()), zero);
    // A null date makes the total row, which has no weekday to colour by.
    CRecordReportDay total(QDateTime(), zero);
    const QColor grey(245, 245, 245), red(245, 128, 128), green(128, 245, 128);
    // Index 0 is grey even on a weekend. Below it a Sunday is red and a Saturday green on odd and
    // even rows alike, while a Monday is grey at index 1 and uncoloured at 2.
    struct Case {
        CRecordReportDay* row;
        int index;
        QColor colour;
    } const cases[] = {{&sunday, 2, red},    {&sunday, 3, red},     {&saturday, 1, green}, {&saturday, 4, green},
                       {&sunday, 0, grey},   {&saturday, 0, grey},  {&monday, 0, grey},    {&monday, 1, grey},
                       {&monday, 2, QColor()}, {&total, 0, grey}};
    for (const Case& c : cases)
        EXPECT_EQ(Background(*c.row, c.index), c.colour) << c.index;

    CRecordReportGroup group(20210401, {});
    EXPECT_EQ(Background(group, 1), grey);
    EXPECT_EQ(Background(group, 2), QColor());
}

// The texts are compared character by character, so argument order and spacing are part of the
// check. Dates go out as bare yyyymmdd numbers, 1 April 2021 as 20210401.
TEST(SettlementCalls, TextsCarryTheDaysAsNumbers)
{
    const QDate first(2021, 4, 1), last(2021, 4, 30);
    EXPECT_EQ(COfficeService::CompanySettlementCall(0, 700, first, last).Text(),
              QStringLiteral("ca_ReportCompany7 (0,700,20210401,20210430)"));
    EXPECT_EQ(COfficeService::DailySettlementCall(701, 700, first, last).Text(),
              QStringLiteral("ca_ReportDay6 (701,700,20210401,20210430)"));
    EXPECT_EQ(COfficeService::ExternalSettlementCall(701, first, last).Text(),
              QStringLiteral("ca_ReportGroup3 (701,20210401,20210430)"));
    EXPECT_EQ(COfficeService::CenterReportCall(700, 0, first, last).Text(),
              QStringLiteral("ca_FindReportCenter (700,0,20210401,20210430)"));
    // This call has a blank before its last argument, unlike the other four.
    EXPECT_EQ(COfficeService::CenterReportByDayCall(700, 0, first, last).Text(),
              QStringLiteral("ca_FindReportCenterDay (700,0,20210401, 20210430)"));
}

} // namespace
