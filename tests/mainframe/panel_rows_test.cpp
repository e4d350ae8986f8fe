// The small rows of the main frame's panes: the contacts pane's entries, the
// rider's business days and deposit movements.
#include "controls/CMessageRecordItemDate.h"
#include "mainframe/CRecordAddr.h"
#include "mainframe/CRecordRiderCoinList.h"
#include "mainframe/CRecordRiderCount.h"
#include "support/RowTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A phone of 10 digits starting with 02 is split 2-4-4 and one of 9 digits 2-3-4, while the
// 11-digit mobile number is split 3-4-4. A number that already has dashes comes out unchanged and
// an empty one stays empty.
TEST(ContactRow, PhoneWithDashesAndTheKeptKeys)
{
    struct Case { const char* phone; const char* shown; } cases[] = {
        {"0212345678", "02-1234-5678"}, {"021234567", "02-123-4567"}, {"01012345678", "010-1234-5678"},
        {"02-1234-5678", "02-1234-5678"}, {"", ""},
    };
    for (const Case& c : cases) {
        const CRecordAddr row(15, 2, QStringLiteral("한빛퀵"), QString::fromUtf8(c.phone), QStringLiteral("메모"));
        EXPECT_EQ(Captions(row), (QStringList{"한빛퀵", QString::fromUtf8(c.shown), "메모"})) << c.phone;
        EXPECT_EQ(row.m_nID, 15);
        EXPECT_EQ(row.m_nKind, 2);
    }
    // A default record has no cells at all, so code that reads a cell by index must check the
    // count first.
    const CRecordAddr empty;
    EXPECT_EQ(empty.GetItemCount(), 0);
    EXPECT_EQ(empty.m_nID + empty.m_nKind, 0);
}

TEST(ContactRow, StripedLikeEveryRow)
{
    // The name itself is the text that draws red. Row 0 keeps an invalid background, meaning no
    // stripe, and row 1 gets the grey.
    CRecordAddr row(1, 1, QStringLiteral("Undeliverable"), {}, {});
    EXPECT_FALSE(Metrics(row, 0).clrBackground.isValid());
    EXPECT_EQ(Metrics(row, 1).clrBackground, QColor(245, 245, 245));
    EXPECT_EQ(Metrics(row, 0).clrForeground, QColor(255, 0, 0));
}

TEST(RiderCountRow, DaysAndATotalsRowThatSortsAsNow)
{
    const QDateTime day(QDate(2021, 4, 20), QTime(0, 0));
    // The totals row goes in between the two days, so its place after each sort can only come from
    // its sort value.
    auto* total = new CRecordRiderCount(QDateTime(), 30, 450000, 45000);
    RowGrid grid({new CRecordRiderCount(day, 12, 180000, 18000), total,
                  new CRecordRiderCount(day.addDays(1), 18, 270000, 27000)});
    EXPECT_EQ(Captions(*total), (QStringList{"합  계", "30", "450,000", "45,000"}));
    EXPECT_TRUE(total->IsTotal());
    // The first cell shows the totals caption but holds the current time as its value. That puts
    // it after past days when ascending and before them when descending. The two seconds allow for
    // the clock moving between construction and check.
    const auto* when = static_cast<CMessageRecordItemDate*>(total->GetItem(0));
    EXPECT_LE(qAbs(when->GetValue().secsTo(QDateTime::currentDateTime())), 2);
    EXPECT_EQ(when->GetAgeClass(QDateTime::currentDateTime().addSecs(1)), 2003);
    grid.Model().SetSortColumn(grid.Model().GetColumn(0), false);
    grid.Model().Populate();
    EXPECT_EQ(grid.Column(0), (QStringList{"합  계", "2021/04/21", "2021/04/20"}));
    grid.Model().SetSortColumn(grid.Model().GetColumn(0), true);
    grid.Model().Populate();
    EXPECT_EQ(grid.Column(0), (QStringList{"2021/04/20", "2021/04/21", "합  계"}));
    EXPECT_EQ(CRecordRiderCount().GetItemCount(), 0);
}

TEST(RiderCoinRow, MovementsAndTheTotalsRow)
{
    const QDateTime at(QDate(2021, 4, 20), QTime(9, 5));
    const CRecordRiderCoinList move(at, 1, -1500, 6500, QString(), QStringLiteral("한빛본사"),
                                    QStringLiteral("역삼동"), QStringLiteral("서초동"), 20210420);
    const QStringList cells = Captions(move);
    ASSERT_EQ(cells.size(), 9);
    EXPECT_EQ(cells[0], QStringLiteral("2021/04/20 09:05"));
    // The number 20210420 is shown as 2021/4/20, without leading zeros. The empty remark is passed
    // before the company and places but fills the last column.
    EXPECT_EQ(cells.mid(2), (QStringList{"-1,500", "6,500", "한빛본사", "역삼동", "서초동", "2021/4/20", ""}));
    EXPECT_EQ(move.m_nKind, 1);
    // The null time makes this a totals row. Remark, company, places and day number are all filled
    // in here to show that such a row leaves their cells blank.
    const CRecordRiderCoinList total(QDateTime(), 1, 50000, 6500, QStringLiteral("메모"), QStringLiteral("회사"),
                                     QStringLiteral("출발"), QStringLiteral("도착"), 20210420);
    EXPECT_TRUE(total.IsTotal());
    const QStringList sums = Captions(total);
    EXPECT_EQ(sums[0], QStringLiteral("합  계"));
    EXPECT_EQ(sums[1], cells[1]); // the kind passed
    EXPECT_EQ(sums.mid(2), (QStringList{"50,000", "6,500", "", "", "", "", ""}));
}

TEST(RiderPaneRows, StripedLikeEveryRow)
{
    CRecordRiderCount count(QDateTime(), 0, 0, 0);
    CRecordRiderCoinList coin(QDateTime(), 0, 0, 0, {}, {}, {}, {}, 0);
    for (CReportRecord* r : {static_cast<CReportRecord*>(&count), static_cast<CReportRecord*>(&coin)}) {
        EXPECT_FALSE(Metrics(*r, 0).clrBackground.isValid());
        EXPECT_EQ(Metrics(*r, 1).clrBackground, QColor(245, 245, 245));
        // The fourth argument hands Metrics a cell text, since neither row has a cell with that
        // word.
        EXPECT_EQ(Metrics(*r, 0, 0, QStringLiteral("Undeliverable")).clrForeground, QColor(255, 0, 0));
    }
}

} // namespace
