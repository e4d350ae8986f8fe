// The rows of the fare lists, the district tree, the reference lists and the
// per-rider settlement: cells from their arguments, what they keep, the
// captions of the coded values, and the colours every row shares.
#include "controls/CMessageRecordItemBOOL.h"
#include "controls/CRecordBaechaGroup.h"
#include "controls/CRecordComGroupCallMoney.h"
#include "controls/CRecordCostByDay.h"
#include "controls/CRecordCostByTime.h"
#include "controls/CRecordCostByWay.h"
#include "controls/CRecordCostTable.h"
#include "controls/CRecordDistanceCostTable.h"
#include "controls/CRecordDongData.h"
#include "controls/CRecordDongData2.h"
#include "controls/CRecordDongGroup.h"
#include "controls/CRecordFindCenter.h"
#include "controls/CRecordReportRider.h"
#include "support/RowTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Builds rows from literal arguments and checks them from two sides: the cell texts gathered by
// Captions and the public members that keep the raw values. Tests about sorting, moved columns or
// the refundable amount's blue put rows into a RowGrid and work through its model, while the
// colouring common to the row types is asked of single rows through Metrics. The expected strings
// are exact, so a changed separator, unit or caption shows up here. The colours below are
// constants, and no test depends on another having run.
const QColor kBand(245, 245, 245);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

TEST(SurchargeRows, TripKindsShowMoneyAndUnit)
{
    // The first two amounts come together, then their two flags, then the third amount with its
    // own flag. The cells interleave them: 10 is followed by "%" because the fourth argument is 1.
    const CRecordCostByWay row(2000, 10, 0, 1, 3000, 0);
    EXPECT_EQ(Captions(row), (QStringList{"2,000", "원", "10", "%", "3,000", "원"}));
    EXPECT_EQ((std::vector{row.m_nWayCost, row.m_nViaCost, row.m_nWayPercent, row.m_nViaPercent, row.m_nExpressCost,
                           row.m_nExpressPercent}),
              (std::vector{2000, 10, 0, 1, 3000, 0}));
    // Any flag other than 0 is a percentage.
    EXPECT_EQ(Captions(CRecordCostByWay(-500, 0, 7, 0, 1234567, -1)),
              (QStringList{"-500", "%", "0", "원", "1,234,567", "%"}));
}

TEST(SurchargeRows, WeekdayAndBandNamesOnlyInsideTheirTables)
{
    // Weekdays count from 1, Sunday, so 0 is already outside the table, as are 8 and -1. Such a
    // number gives a blank name, but the row is still built and m_nWeekday keeps the value.
    struct Day { int weekday; const char* name; } days[] = {
        {0, ""}, {1, "일요일"}, {2, "월요일"}, {4, "수요일"}, {7, "토요일"}, {8, ""}, {-1, ""},
    };
    for (const Day& d : days) {
        const CRecordCostByDay row(1234, d.weekday, 1500, 0);
        EXPECT_EQ(Captions(row), (QStringList{"1,234", QString::fromUtf8(d.name), "1,500", "원"})) << d.weekday;
        EXPECT_EQ(row.m_nWeekday, d.weekday);
    }
    // Unlike weekdays, bands count from 0: 0 has a name and 5 is the first value past the end.
    struct Band { int band; const char* name; } bands[] = {
        {0, "조조"}, {1, "야간"}, {2, "심야"}, {3, "할증"}, {4, "휴일"}, {5, ""}, {-1, ""},
    };
    for (const Band& b : bands) {
        // The band is the last argument but the second cell. A start of 22 with an end of 6 is
        // shown as given, neither swapped nor rejected.
        const CRecordCostByTime row(7, 22, 6, 10, 1, b.band);
        EXPECT_EQ(Captions(row), (QStringList{"7", QString::fromUtf8(b.name), "22", "6", "10", "%"})) << b.band;
    }
    // Six different values, so two members filled in the wrong order could not pass unnoticed.
    const CRecordCostByTime kept(7, 22, 6, 10, 1, 3);
    EXPECT_EQ((std::vector{kept.m_nID, kept.m_nStart, kept.m_nEnd, kept.m_nCost, kept.m_nPercent, kept.m_nBand}),
              (std::vector{7, 22, 6, 10, 1, 3}));
}

TEST(SurchargeRows, RuleIdsSortAsNumbers)
{
    // Sorted as text these ids would come out as 10, 100, 9.
    RowGrid grid({new CRecordCostByDay(10, 1, 0, 0), new CRecordCostByDay(9, 2, 0, 0), new CRecordCostByDay(100, 3, 0, 0)});
    grid.Model().SetSortColumn(grid.Model().GetColumn(0), true);
    grid.Model().Populate();
    EXPECT_EQ(grid.Column(0), (QStringList{"9", "10", "100"}));
}

TEST(FareTableRows, PlainListShowsFaresInThousands)
{
    // Fares are divided by 1000 and shown with one rounded decimal: 12500 gives "12.5" and 999
    // gives "1.0". There is no thousands separator, so 1000000 reads "1000.0".
    const CRecordCostTable row(41, QStringLiteral("일반"), QStringLiteral("0212345678"), QStringLiteral("역삼동"),
                               QStringLiteral("서초동"), 12500, 15000, 0, 999, 1000000, -2500);
    EXPECT_EQ(Captions(row), (QStringList{"일반", "0212345678", "역삼동", "서초동", "12.5", "15.0", "0.0", "1.0",
                                          "1000.0", "-2.5"}));
    EXPECT_EQ(row.m_nID, 41);
    EXPECT_EQ(row.m_strStart, QStringLiteral("역삼동"));
    EXPECT_EQ(row.m_strDest, QStringLiteral("서초동"));
    // This constructor takes no extra keys, so they must start at zero.
    EXPECT_EQ(row.m_nKey2 + row.m_nKey3 + row.m_nKey4, 0);
}

TEST(FareTableRows, CompanyListShowsTheKindAndKeepsTheKeys)
{
    // Only 0 to 2 have a caption. Any other kind tried here leaves the first cell blank without
    // affecting the rest of the row.
    struct Kind { int kind; const char* text; } kinds[] = {{0, "공용"}, {1, "기본"}, {2, "수정"}, {3, ""}, {-1, ""}};
    for (const Kind& k : kinds) {
        // The first four arguments end up in m_nID and the three keys. The fifth, 99, appears in
        // no cell, and the second cell stays empty.
        const CRecordCostTable row(5, 6, 7, 8, 99, QStringLiteral("가"), QStringLiteral("나"), 1000, 2000, 3000, 4000,
                                   5000, 6000, k.kind);
        EXPECT_EQ(Captions(row), (QStringList{QString::fromUtf8(k.text), "", "가", "나", "1.0", "2.0", "3.0", "4.0",
                                              "5.0", "6.0"}))
            << k.kind;
        EXPECT_EQ((std::vector{row.m_nID, row.m_nKey2, row.m_nKey3, row.m_nKey4}), (std::vector{5, 6, 7, 8}));
    }
}

TEST(FareTableRows, UpdateChangesPlacesFaresAndTwoKeysButNotTheFirstCells)
{
    CRecordCostTable row(5, 6, 7, 8, 99, QStringLiteral("가"), QStringLiteral("나"), 1000, 2000, 3000, 4000, 5000,
                         6000, 1);
    // The first two strings must not reach the cells: the kind caption and the blank beside it
    // survive. The last two numbers replace m_nKey3 and m_nKey4, while m_nID and m_nKey2 keep 5
    // and 6.
    row.Update(QStringLiteral("무시1"), QStringLiteral("무시2"), QStringLiteral("다"), QStringLiteral("라"), 12500,
               0, 100, 200, 300, 400, 70, 80);
    EXPECT_EQ(Captions(row), (QStringList{"기본", "", "다", "라", "12.5", "0.0", "0.1", "0.2", "0.3", "0.4"}));
    EXPECT_EQ((std::vector{row.m_nID, row.m_nKey2, row.m_nKey3, row.m_nKey4}), (std::vector{5, 6, 70, 80}));
    EXPECT_EQ(row.m_strStart, QStringLiteral("다"));
    EXPECT_EQ(row.m_strDest, QStringLiteral("라"));

    CRecordCostTable empty; // no cells to change; the members still follow
    // Update has to cope with a row that has no cells and must not create them, hence the count of
    // 0 afterwards.
    empty.Update({}, {}, QStringLiteral("다"), {}, 1, 2, 3, 4, 5, 6, 7, 8);
    EXPECT_EQ(empty.GetItemCount(), 0);
    EXPECT_EQ(empty.m_strStart, QStringLiteral("다"));
    EXPECT_EQ(empty.m_nKey4, 8);
}

TEST(FareTableRows, FaresSortByValueNotByText)
{
    // Column 4 holds the first fare. Compared as text, "100.0" would come before "12.5" and "9.0";
    // the expected order needs the numbers behind the captions.
    RowGrid grid({new CRecordCostTable(1, {}, {}, {}, {}, 12500, 0, 0, 0, 0, 0),
                  new CRecordCostTable(2, {}, {}, {}, {}, 9000, 0, 0, 0, 0, 0),
                  new CRecordCostTable(3, {}, {}, {}, {}, 100000, 0, 0, 0, 0, 0)});
    grid.Model().SetSortColumn(grid.Model().GetColumn(4), true);
    grid.Model().Populate();
    EXPECT_EQ(grid.Column(4), (QStringList{"9.0", "12.5", "100.0"}));
}

TEST(DistanceFareRows, TextsAndRegions)
{
    // One region name is enough to bring in the separator, leaving its other side empty. Only when
    // both are empty is the cell blank.
    struct Case { const char* a; const char* b; const char* region; } cases[] = {
        {"", "", ""}, {"강남", "", "강남 <-> "}, {"", "종로", " <-> 종로"}, {"강남", "종로", "강남 <-> 종로"},
    };
    for (const Case& c : cases) {
        const CRecordDistanceCostTable row(3, 12000, 10, 1000, 2, 0, QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        EXPECT_EQ(Captions(row), (QStringList{"10 Km", "12,000 원", "2 Km초과당 1,000 원 추가", "지역간요금",
                                              QString::fromUtf8(c.region)}))
            << c.a << "|" << c.b;
    }
    // A flag of 2 selects the basic fare caption, where 0 above gave the one between regions.
    // Distance and step get thousands separators too: 1500 becomes "1,500 Km". The region cell is
    // left out of this comparison.
    const CRecordDistanceCostTable basic(9, 25000, 1500, 2500, 1000, 2, QStringLiteral("A"), QStringLiteral("B"));
    EXPECT_EQ(Captions(basic).mid(0, 4),
              (QStringList{"1,500 Km", "25,000 원", "1,000 Km초과당 2,500 원 추가", "기본요금"}));
    EXPECT_EQ((std::vector{basic.m_nID, basic.m_nFare, basic.m_nDistanceKm, basic.m_nAddFare, basic.m_nStepKm,
                           basic.m_nBasic}),
              (std::vector{9, 25000, 1500, 2500, 1000, 2}));
    EXPECT_EQ(basic.m_strRegionA + basic.m_strRegionB, QStringLiteral("AB"));
}

TEST(DistrictRows, OnlyADongHasATick)
{
    // The icon is 1 for an unticked box and 2 for a ticked one.
    struct Case { int code; int checked; int icon; } cases[] = {
        {10001, 0, 1}, {10001, 1, 2}, {99999, 1, 2},
    };
    for (const Case& c : cases) {
        const CRecordDongGroup row(c.code, QStringLiteral("역삼동"), quint8(c.checked));
        auto* tick = dynamic_cast<CMessageRecordItemBOOL*>(row.GetItem(1));
        // Must be an ASSERT: the next line dereferences the pointer, which is null when the cell
        // is of another type.
        ASSERT_NE(tick, nullptr) << c.code;
        EXPECT_EQ(tick->GetIconIndex(), c.icon);
        EXPECT_EQ(Caption(row, 1), QString());
        EXPECT_EQ(row.m_bChecked, c.checked);
    }
    // 10000 itself is still on the side without a tick; 10001 above is the first code with one.
    // The checked argument is 1 here and makes no difference, as the code alone decides.
    for (int code : {10000, 9999, 100, 99, 1}) {
        const CRecordDongGroup row(code, QStringLiteral("서울"), 1);
        EXPECT_EQ(dynamic_cast<CMessageRecordItemBOOL*>(row.GetItem(1)), nullptr) << code;
        EXPECT_EQ(Captions(row), (QStringList{"서울", ""})) << code;
        EXPECT_EQ(row.m_nCode, code);
        EXPECT_EQ(row.m_strName, QStringLiteral("서울"));
    }
}

TEST(DistrictRows, BaseDistrictsAndTheirMembers)
{
    const CRecordDongData base(31, 2, 3, QStringLiteral("서울"), QStringLiteral("강남구"), QStringLiteral("역삼동"));
    const CRecordDongData2 member(32, 4, 5, QStringLiteral("서울"), QStringLiteral("서초구"), QStringLiteral("서초동"));
    EXPECT_EQ(Captions(base), (QStringList{"서울", "강남구", "역삼동"}));
    EXPECT_EQ(Captions(member), (QStringList{"서울", "서초구", "서초동"}));
    EXPECT_EQ((std::vector{base.m_nID, base.m_nValue2, base.m_nValue3, member.m_nID, member.m_nValue2,
                           member.m_nValue3}),
              (std::vector{31, 2, 3, 32, 4, 5}));
    EXPECT_EQ(member.m_strDistrict + member.m_strDong, QStringLiteral("서초구서초동"));
}

TEST(ReferenceRows, CentreAndDispatchGroup)
{
    const CRecordFindCenter centre(12, QStringLiteral("한빛콜"), QStringLiteral("김대표"), QStringLiteral("0211112222"),
                                   QStringLiteral("0233334444"));
    EXPECT_EQ(Captions(centre), (QStringList{"한빛콜", "김대표", "0211112222", "0233334444"}));
    EXPECT_EQ(centre.CenterID(), 12);
    EXPECT_EQ(centre.Name(), QStringLiteral("한빛콜"));
    // A default centre reports id 0.
    EXPECT_EQ(CRecordFindCenter().CenterID(), 0);

    const CRecordBaechaGroup group(3, QStringLiteral("야간조"));
    EXPECT_EQ(Captions(group), QStringList{"야간조"});
    EXPECT_EQ(group.m_nID, 3);
    EXPECT_EQ(group.m_strName, QStringLiteral("야간조"));
}

TEST(ReferenceRows, CallMoneyBalanceAndRefundable)
{
    // The fourth argument is reduced to 0 or 1: both 5 here and -1 below are stored as 1. A
    // refundable amount of 0 gives a blank cell, not "0 원".
    const CRecordComGroupCallMoney none(700, QStringLiteral("한빛본사"), 1234567, 5, 0);
    EXPECT_EQ(Captions(none), (QStringList{"한빛본사", "1,234,567 원", ""}));
    EXPECT_EQ(none.m_bRefundRequest, 1);
    EXPECT_EQ((std::vector{none.m_nCompanyID, none.m_nBalance, none.m_nRefundable}), (std::vector{700, 1234567, 0}));
    const CRecordComGroupCallMoney some(701, QStringLiteral("지사"), -3000, 0, 45000);
    EXPECT_EQ(Captions(some), (QStringList{"지사", "-3,000 원", "45,000 원"}));
    EXPECT_EQ(some.m_bRefundRequest, 0);
    // Only zero is blanked; a negative refundable amount is still printed.
    EXPECT_EQ(Caption(CRecordComGroupCallMoney(1, {}, 0, -1, -20), 2), QStringLiteral("-20 원"));
    EXPECT_EQ(CRecordComGroupCallMoney(1, {}, 0, -1, 0).m_bRefundRequest, 1);
}

TEST(ReferenceRows, RefundableAmountIsBlueOnEveryRow)
{
    // Row 1 has a blank refundable cell and an odd index, so it shows that blue applies without
    // text and together with the band. Row 2 carries the marker word in its name.
    RowGrid grid({new CRecordComGroupCallMoney(1, QStringLiteral("가"), 100, 0, 10),
                  new CRecordComGroupCallMoney(2, QStringLiteral("나"), 200, 1, 0),
                  new CRecordComGroupCallMoney(3, QStringLiteral("Undeliverable"), 300, 0, 30)});
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(grid.Foreground(r, 2), kBlue) << r;
        EXPECT_EQ(grid.Background(r, 2), r == 1 ? kBand : QColor()) << r;
        EXPECT_EQ(grid.Background(r, 0), r == 1 ? kBand : QColor()) << r;
    }
    EXPECT_FALSE(grid.Foreground(0, 1).isValid());
    // Red comes from the text of the cell itself.
    EXPECT_EQ(grid.Foreground(2, 0), kRed);
    // The blue follows the item index, not the column's place.
    grid.Model().MoveColumn(2, 0);
    // After the move the amount stands first and the name second, so place 0 is blue and place 1
    // has no colour of its own.
    EXPECT_EQ(grid.Foreground(0, 0), kBlue);
    EXPECT_FALSE(grid.Foreground(0, 1).isValid());
}

TEST(SettlementRows, RiderLinesAndTheTotalLine)
{
    const CRecordReportRider rider(81, QStringLiteral("김하나"), 1234, 17, 1500000, 150000);
    EXPECT_EQ(Captions(rider), (QStringList{"김하나", "1,234", "17", "1,500,000", "150,000"}));
    EXPECT_EQ(rider.m_nRider, 81);
    EXPECT_FALSE(rider.IsTotal());
    // With key 0 the third argument becomes the head count in the second cell, 17 giving "17명",
    // and the name cell holds the fixed total caption.
    const CRecordReportRider total(0, QString(), 17, 300, 9000000, 900000);
    EXPECT_EQ(Captions(total), (QStringList{"합 계", "17명", "300", "9,000,000", "900,000"}));
    EXPECT_TRUE(total.IsTotal());
    // Key 0 makes the total line whatever name it carries.
    EXPECT_EQ(Captions(CRecordReportRider(0, QStringLiteral("김하나"), 2, 0, 0, 0)).mid(0, 2),
              (QStringList{"합 계", "2명"}));
}

TEST(CommonColouring, EveryRowStripesOddRowsAndMarksUndeliverable)
{
    // These rows are in no grid, so the vector owns them. Deleting them through the base pointer
    // relies on CReportRecord having a virtual destructor.
    std::vector<std::unique_ptr<CReportRecord>> rows;
    rows.emplace_back(new CRecordCostByWay(1, 2, 0, 0, 3, 0));
    rows.emplace_back(new CRecordCostByDay(1, 1, 1, 0));
    rows.emplace_back(new CRecordCostByTime(1, 1, 2, 3, 0, 0));
    rows.emplace_back(new CRecordCostTable(1, {}, {}, {}, {}, 1, 2, 3, 4, 5, 6));
    rows.emplace_back(new CRecordDistanceCostTable(1, 1, 1, 1, 1, 0, {}, {}));
    rows.emplace_back(new CRecordDongGroup(10001, QStringLiteral("동"), 0));
    rows.emplace_back(new CRecordDongData(1, 0, 0, {}, {}, {}));
    rows.emplace_back(new CRecordDongData2(1, 0, 0, {}, {}, {}));
    rows.emplace_back(new CRecordFindCenter(1, {}, {}, {}, {}));
    rows.emplace_back(new CRecordBaechaGroup(1, {}));
    rows.emplace_back(new CRecordComGroupCallMoney(1, {}, 0, 0, 0));
    rows.emplace_back(new CRecordReportRider(1, {}, 1, 1, 1, 1));
    for (const auto& r : rows) {
        // The second argument of Metrics is the row index: 0 has no band, 1 and 3 do.
        EXPECT_FALSE(Metrics(*r, 0).clrBackground.isValid());
        EXPECT_EQ(Metrics(*r, 1).clrBackground, kBand);
        EXPECT_EQ(Metrics(*r, 3).clrBackground, kBand);
        // The marker is found anywhere in the text, here after "xx ". The Korean wording on the
        // next line must not trigger it.
        EXPECT_EQ(Metrics(*r, 2, 0, QStringLiteral("xx Undeliverable")).clrForeground, kRed);
        EXPECT_FALSE(Metrics(*r, 2, 0, QStringLiteral("배달 불가")).clrForeground.isValid());
    }
}

TEST(CommonColouring, DefaultRowsAreEmpty)
{
    // One sum covers these types, so a single default row that creates cells makes it nonzero; the
    // failure does not say which type it was.
    EXPECT_EQ(CRecordCostByWay().GetItemCount() + CRecordCostByDay().GetItemCount()
                  + CRecordCostByTime().GetItemCount() + CRecordCostTable().GetItemCount()
                  + CRecordDistanceCostTable().GetItemCount() + CRecordDongGroup().GetItemCount()
                  + CRecordDongData().GetItemCount() + CRecordBaechaGroup().GetItemCount()
                  + CRecordComGroupCallMoney().GetItemCount() + CRecordReportRider().GetItemCount()
                  + CRecordFindCenter().GetItemCount(),
              0);
    const CRecordCostTable table;
    EXPECT_EQ(table.m_nID + table.m_nKey2 + table.m_nKey3 + table.m_nKey4, 0);
    EXPECT_TRUE(table.m_strStart.isEmpty() && table.m_strDest.isEmpty());
}

} // namespace
