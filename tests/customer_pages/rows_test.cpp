// The rows of the business-client, count and memo pages: their cells, the
// members they keep, the shares and the colours.
#include "customers/CRecordBizName.h"
#include "customers/CRecordCustomerMemo.h"
#include "customers/CRecordReportCustomer.h"
#include "customers/CRecordReportCustomerTime.h"
#include "customers/CRecordReportCustomerWeek.h"
#include "platform/CReportColumn.h"
#include "platform/CReportDrawArgs.h"
#include "platform/CReportItemMetrics.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "platform/CReportRow.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

// Collects each cell's text in item order, so a test can compare a run of cells at once or index
// the list with a record's Cell constants. No draw arguments are passed (nullptr), so the text has
// to come from the item itself.
QStringList Captions(const CReportRecord& r)
{
    QStringList out;
    for (int i = 0; i < r.GetItemCount(); ++i)
        out << r.GetItem(i)->GetCaption(nullptr);
    return out;
}

QString Cell(const CReportRecord& r, int i) { return r.GetItem(i)->GetCaption(nullptr); }

// The business client that the BizNameRow tests start from. Its phone and fax carry no dashes and
// its amounts are plain numbers, so any dash, comma or unit seen in a cell was added by the
// record.
CCustomerService::tagBizListRow Client()
{
    CCustomerService::tagBizListRow r;
    r.nBizID = 31;
    r.strName = QStringLiteral("가나상사");
    r.strOwner = QStringLiteral("김대표");
    r.strManager = QStringLiteral("이담당");
    r.strTel = QStringLiteral("0212345678");
    r.strFax = QStringLiteral("0319876543");
    r.strBizNo = QStringLiteral("123-45-67890");
    r.nDiscountKind = 1;
    r.nDiscount = 10;
    r.nPayKind = 2;
    r.nMileage = 12345;
    r.nQuickCoupon = 3;
    r.nQuickDC = 500;
    r.bQuickDCPercent = false;
    r.nCargoDC = 7;
    r.bCargoDCPercent = true;
    r.nTaxKind = 2;
    r.bCouponKind = true;
    r.bDistanceFare = true;
    r.nDiscountBase = 20000;
    r.nMileageBase = 1000;
    r.nMileageAmount = 5;
    r.nMileagePayKinds = 0x43;
    r.nMileageUnit = 1;
    r.nOption1 = 11;
    r.nOption2 = 12;
    r.nOption3 = 13;
    r.nLotMain = 101;
    r.nLotSub = 2;
    r.nLimitAmount = 300000;
    r.nLimitDay = 25;
    r.nLimitMode = 1;
    return r;
}

// Asks the record for the look of one cell as a paint pass would, without a control. The column
// and arguments live only for this call, so the metrics are returned by value. The text is put
// into the metrics before GetItemMetrics runs, because the colouring test expects it to influence
// the text colour. The record is taken by non-const reference since the arguments hold a plain
// pointer to it.
CReportItemMetrics Metrics(CReportRecord& r, int rowIndex, int itemIndex, const QString& text = QString())
{
    CReportColumn column(itemIndex, QStringLiteral("c"), 40);
    CReportDrawArgs args;
    args.pRecord = &r;
    args.pColumn = &column;
    args.pItem = r.GetItem(itemIndex);
    args.nRowIndex = rowIndex;
    CReportItemMetrics m;
    m.strText = text;
    r.GetItemMetrics(&args, &m);
    return m;
}

TEST(BizNameRow, CellsAndKeptValues)
{
    const CRecordBizName row(Client());
    // Fatal on purpose: the checks below index cells, and with a wrong item count they could reach
    // a null item.
    ASSERT_EQ(row.GetItemCount(), 32);
    EXPECT_EQ(Cell(row, CRecordBizName::CellName), QStringLiteral("가나상사"));
    EXPECT_EQ(Cell(row, CRecordBizName::CellTel), QStringLiteral("02-1234-5678"));
    EXPECT_EQ(Cell(row, CRecordBizName::CellFax), QStringLiteral("031-987-6543"));
    EXPECT_EQ(Cell(row, CRecordBizName::CellDiscountKind), QStringLiteral("비율"));
    EXPECT_EQ(Cell(row, CRecordBizName::CellDiscount), QStringLiteral("10%"));
    EXPECT_EQ(Cell(row, CRecordBizName::CellPayKind), QStringLiteral("전자"));
    // The mileage is shown with thousands separators, while the discount base of 20000 further
    // down stays ungrouped.
    EXPECT_EQ(Cell(row, CRecordBizName::CellMileage), QStringLiteral("12,345"));
    EXPECT_EQ(Cell(row, CRecordBizName::CellCouponKind), QStringLiteral("공제"));
    EXPECT_EQ(Cell(row, CRecordBizName::CellTaxKind), QStringLiteral("포함"));
    EXPECT_EQ(Cell(row, CRecordBizName::CellDiscountBase), QStringLiteral("20000"));
    EXPECT_EQ(Cell(row, CRecordBizName::CellID), QStringLiteral("31"));
    EXPECT_EQ(row.m_nBizID, 31);
    EXPECT_EQ(row.m_bDistanceFare, 1);
    EXPECT_EQ(row.m_nDiscountBase, 20000);
    // These values are checked through the record's members rather than its cells. The array order
    // must match the expected list below, member by member. Copying both into vectors lets one
    // check print the complete sequence when a value lands in the wrong member.
    const int kept[] = {row.m_nMileageBase, row.m_nMileageAmount, row.m_nMileagePayKinds, row.m_nMileageUnit,
                        row.m_nOption1,     row.m_nOption2,       row.m_nOption3,          row.m_nLotMain,
                        row.m_nLotSub,      row.m_nLimitAmount,   row.m_nLimitDay,         row.m_nLimitMode};
    EXPECT_EQ(std::vector<int>(std::begin(kept), std::end(kept)),
              (std::vector<int>{1000, 5, 0x43, 1, 11, 12, 13, 101, 2, 300000, 25, 1}));
}

TEST(BizNameRow, DiscountUnitsFollowTheirOwnKind)
{
    // Cell 24 follows column 29 (quick), cell 28 column 30 (freight): each
    // its own, so one in won and one in percent show differently.
    struct {
        // Only the units vary for the quick and freight discounts; their amounts stay at
        // Client()'s 500 and 7. The first case therefore reads 500원 and 7%, the second 500% and
        // 7원. The general discount changes both: kind 1 with 10 gives 10%, kind 0 with 3000 gives
        // 3000원. The two flags are opposite in each case, so a cell that followed the other one's
        // flag would fail.
        int discountKind, discount;
        bool quickPercent, cargoPercent;
        const char *discountText, *quickText, *cargoText;
    } cases[] = {
        {1, 10, false, true, "10%", "500원", "7%"},
        {0, 3000, true, false, "3000원", "500%", "7원"},
    };
    for (const auto& c : cases) {
        CCustomerService::tagBizListRow r = Client();
        r.nDiscountKind = c.discountKind;
        r.nDiscount = c.discount;
        r.bQuickDCPercent = c.quickPercent;
        r.bCargoDCPercent = c.cargoPercent;
        const CRecordBizName row(r);
        EXPECT_EQ(Cell(row, CRecordBizName::CellDiscount), QString::fromUtf8(c.discountText));
        EXPECT_EQ(Cell(row, CRecordBizName::CellQuickDC), QString::fromUtf8(c.quickText));
        EXPECT_EQ(Cell(row, CRecordBizName::CellCargoDC), QString::fromUtf8(c.cargoText));
        // The kind cells hold the flag as the text 1 or 0, in step with the unit shown in the
        // amount cell.
        EXPECT_EQ(Cell(row, CRecordBizName::CellQuickDCKind), c.quickPercent ? "1" : "0");
        EXPECT_EQ(Cell(row, CRecordBizName::CellCargoDCKind), c.cargoPercent ? "1" : "0");
    }
}

TEST(BizNameRow, DistanceFareAppliedOrNot)
{
    for (bool on : {true, false}) {
        CCustomerService::tagBizListRow r = Client();
        r.bDistanceFare = on;
        const CRecordBizName row(r);
        EXPECT_EQ(Cell(row, CRecordBizName::CellDistanceFare), on ? QStringLiteral("적용") : QStringLiteral("미적용"));
        // The row keeps the flag as an int, so the bool is compared as 1 or 0.
        EXPECT_EQ(row.m_bDistanceFare, on ? 1 : 0);
    }
}

TEST(CustomerCountRow, NumberedRowsAndTheTotalsRow)
{
    const CRecordReportCustomer first(1, 0, QStringLiteral("홍길동"), QStringLiteral("담당"), QStringLiteral("역삼동"),
                                      QStringLiteral("서울"), QStringLiteral("0212345678"), QStringLiteral("총무"), 3,
                                      45000, QStringLiteral("가나상사"));
    EXPECT_EQ(Cell(first, CRecordReportCustomer::CellNo), QStringLiteral("1"));
    EXPECT_EQ(Cell(first, CRecordReportCustomer::CellTel), QStringLiteral("02-1234-5678"));
    EXPECT_EQ(Cell(first, CRecordReportCustomer::CellGroup), QStringLiteral("가나상사"));
    EXPECT_EQ(Cell(first, CRecordReportCustomer::CellAmount), QStringLiteral("45,000"));
    // Sums beyond the 32-bit range stay whole.
    const qint64 big = qint64(INT_MAX) * 3;
    // A number of -1 makes this the totals row: the number cell stays empty and the company cell
    // carries the 합 계 label. The other text arguments are empty, and only the count and the amount
    // matter.
    const CRecordReportCustomer totals(-1, 0, {}, {}, {}, {}, {}, {}, 7, big, {});
    const QStringList cells = Captions(totals);
    EXPECT_EQ(cells[CRecordReportCustomer::CellNo], QString());
    EXPECT_EQ(cells[CRecordReportCustomer::CellCompany], QStringLiteral("합 계"));
    EXPECT_EQ(cells[CRecordReportCustomer::CellCount], QStringLiteral("7"));
    // 2,147,483,647 x 3 = 6,442,450,941, which needs 64 bits all the way from the constructor to
    // the formatted text.
    EXPECT_EQ(cells[CRecordReportCustomer::CellAmount], QStringLiteral("6,442,450,941"));
    EXPECT_EQ(totals.StatCompanyId(), 0);
}

// A share is count x 100 / total with the fraction dropped, so shares need not add up to 100:
// three counts of 1 give 33 each, 99 together. An empty week has total 0 and must show 0
// everywhere instead of dividing by it.
TEST(BandCountRows, SharesAreTheIntegerPartOfTheTotal)
{
    struct {
        std::vector<qint64> counts;
        qint64 total;
        std::vector<int> shares;
    } cases[] = {
        {{3, 1, 0, 0, 0, 0, 0}, 4, {75, 25, 0, 0, 0, 0, 0}},
        {{1, 1, 1, 0, 0, 0, 0}, 3, {33, 33, 33, 0, 0, 0, 0}},
        {{0, 0, 0, 0, 0, 0, 0}, 0, {0, 0, 0, 0, 0, 0, 0}},
        // 64-bit sums: count x 100 would pass the 32-bit range.
        {{qint64(INT_MAX), qint64(INT_MAX), 0, 0, 0, 0, 0}, qint64(INT_MAX) * 2, {50, 50, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Only the counts are handed over; the row adds up the total itself, and c.total is what
        // that sum must come to.
        const CRecordReportCustomerWeek row(1005, QStringLiteral("고객"), QStringLiteral("0212345678"), 0, 3, c.counts);
        // Six leading cells plus a count and a share for each of seven days: 6 + 7 x 2 = 20.
        ASSERT_EQ(row.GetItemCount(), 20);
        // The English locale is named so that the expected commas don't depend on the machine's
        // settings.
        EXPECT_EQ(Cell(row, CRecordCustomerBandCounts::CellTotal), QLocale(QLocale::English).toString(c.total));
        for (int d = 0; d < 7; ++d) {
            // Day d has its count in cell 6 + 2d and its share in the next one, so day 0 uses
            // cells 6 and 7 and day 6 uses 18 and 19. The trailing d names the failing day.
            EXPECT_EQ(Cell(row, 6 + 2 * d), QLocale(QLocale::English).toString(c.counts[size_t(d)])) << d;
            EXPECT_EQ(Cell(row, 7 + 2 * d), QString::number(c.shares[size_t(d)])) << d;
        }
    }
    // The guards called directly: a total of 0 yields 0, and so does a negative count, where plain
    // division would give -20.
    EXPECT_EQ(CRecordCustomerBandCounts::Share(1, 0), 0);
    EXPECT_EQ(CRecordCustomerBandCounts::Share(-1, 5), 0);
}

TEST(BandCountRows, LeadingCellsAndTheTotalsRow)
{
    const CRecordReportCustomerWeek person(1005, QStringLiteral("고객"), QStringLiteral("0212345678"), 0, 0,
                                           {1, 0, 0, 0, 0, 0, 0});
    // The two zeros before the counts turn into 개인 and 미지정; they are valid values, unlike the -1
    // of the totals row below, which leaves both cells blank.
    EXPECT_EQ(Captions(person).mid(1, 4),
              (QStringList{QStringLiteral("고객"), QStringLiteral("02-1234-5678"), QStringLiteral("개인"),
                           QStringLiteral("미지정")}));
    EXPECT_EQ(person.StatCompanyId(), 1005);
    // The time row takes the id after the phone number, whereas the week row takes it first. Kind
    // 1 reads 업소 and group 4 reads 4그룹.
    const CRecordReportCustomerTime shop(QStringLiteral("가게"), QStringLiteral("01012345678"), 1006, 1, 4,
                                         std::vector<qint64>(11, 1));
    // The same six leading cells, then eleven time bands of two cells: 6 + 11 x 2 = 28.
    ASSERT_EQ(shop.GetItemCount(), 28);
    EXPECT_EQ(Cell(shop, 3), QStringLiteral("업소"));
    EXPECT_EQ(Cell(shop, 4), QStringLiteral("4그룹"));
    EXPECT_EQ(Cell(shop, 5), QStringLiteral("11"));
    // 100 / 11 is 9.09, cut to 9.
    EXPECT_EQ(Cell(shop, 7), QStringLiteral("9")); // 1 of 11
    // For the totals row the label moves to cell 0, the next four cells are empty, and cell 5
    // still shows the sum, here 0.
    const CRecordReportCustomerTime totals({}, {}, 0, -1, -1, std::vector<qint64>(11, 0));
    EXPECT_EQ(Captions(totals).mid(0, 6),
              (QStringList{QStringLiteral("합 계"), QString(), QString(), QString(), QString(), QStringLiteral("0")}));
}

TEST(BandCountRows, BandColumnsAreColouredOverTheStripes)
{
    // Not const, because Metrics() needs a modifiable record.
    CRecordReportCustomerWeek row(1005, QStringLiteral("고객"), QString(), 0, 0, {1, 0, 0, 0, 0, 0, 0});
    struct {
        // An invalid QColor means no background was set, as for a leading cell on row 0. Row 1
        // gets the grey stripe there, but band cells keep their own colour on either row: one for
        // the even count cells, another for the odd share cells. Items 6, 7, 18 and 19 cover the
        // first and last day.
        int rowIndex, item;
        QColor background;
    } cases[] = {
        {0, 1, QColor()},
        {1, 1, QColor(245, 245, 245)},
        {1, 6, QColor(235, 255, 255)},
        {1, 7, QColor(255, 255, 235)},
        {0, 18, QColor(235, 255, 255)},
        {0, 19, QColor(255, 255, 235)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Metrics(row, c.rowIndex, c.item).clrBackground, c.background) << c.rowIndex << "/" << c.item;
    // The text alone turns the foreground red, on a row and cell without any background colour.
    EXPECT_EQ(Metrics(row, 0, 1, QStringLiteral("Undeliverable x")).clrForeground, QColor(255, 0, 0));
}

TEST(CustomerMemoRow, CellsDateAndReadIcon)
{
    const CRecordCustomerMemo memo(QStringLiteral("홍길동"), QStringLiteral("02-1234-5678"), QStringLiteral("상담원"),
                                   QString(60, QLatin1Char('m')), QDateTime(QDate(2021, 4, 20), QTime(9, 5)), 1);
    const QStringList cells = Captions(memo);
    // A memo of 60 characters must stay whole in its cell.
    EXPECT_EQ(cells[CRecordCustomerMemo::CellMemo].size(), 60);
    // The year is left out, and month, day, hour and minute are padded to two digits.
    EXPECT_EQ(cells[CRecordCustomerMemo::CellWritten], QStringLiteral("04월20일 09시05분"));
    // The read state is shown by the icon index alone, so the cell's text stays empty.
    EXPECT_EQ(cells[CRecordCustomerMemo::CellRead], QString());
    EXPECT_EQ(memo.GetItem(CRecordCustomerMemo::CellRead)->GetIconIndex(), 1);
    const CRecordCustomerMemo unread({}, {}, {}, {}, QDateTime(QDate(2021, 4, 20), QTime(9, 5)), 0);
    EXPECT_EQ(unread.GetItem(CRecordCustomerMemo::CellRead)->GetIconIndex(), 0);
}

TEST(CustomerMemoRow, ReadColumnSortsUnreadFirstAndGroupsByFlag)
{
    CReportModel model;
    CReportColumn* read = nullptr;
    // After the loop, read points to the last column added, index 5. The columns and the records
    // below are created with new and never deleted here, which leaves them to the model.
    for (int i = 0; i < 6; ++i)
        read = model.AddColumn(new CReportColumn(i, QStringLiteral("c%1").arg(i), 40));
    const int flags[] = {1, 0, 1, 0, 1};
    for (int f : flags)
        model.AddRecord(new CRecordCustomerMemo(QStringLiteral("n%1").arg(f), {}, {}, {}, QDateTime::currentDateTime(), f));
    // Sorting takes effect at Populate(). The Read cells have empty captions, so the order has to
    // come from the flag: 1, 0, 1, 0, 1 becomes 0, 0, 1, 1, 1.
    model.SetSortColumn(read, true);
    model.Populate();
    std::vector<int> order;
    // This walk relies on no grouping being set yet, so every row has a record to read.
    for (int i = 0; i < model.GetRowCount(); ++i)
        order.push_back(model.GetRow(i)->GetRecord()->GetItem(CRecordCustomerMemo::CellRead)->GetIconIndex());
    EXPECT_EQ(order, (std::vector<int>{0, 0, 1, 1, 1}));

    model.AddGroupColumn(read);
    model.Populate();
    int groups = 0;
    // Group headers sit among the record rows, so they are counted by IsGroupRow() and not by the
    // row count. Two distinct flags give two headers.
    for (int i = 0; i < model.GetRowCount(); ++i)
        groups += model.GetRow(i)->IsGroupRow() ? 1 : 0;
    EXPECT_EQ(groups, 2);
}

} // namespace
