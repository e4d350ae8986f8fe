// The rider list row: what each cell shows for a rider, the totals row,
// the refresh in place after a save, and the alternate-row shading.
#include "controls/CMessageRecordItemBOOL.h"
#include "controls/CCellSources.h"
#include "controls/CMessageRecordItemCarType.h"
#include "core/CObjRiderDetail.h"
#include "riders/CRecordRiderDetail.h"
#include "support/RecordingMessageSink.h"
#include "support/RowTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Checks how a rider object becomes a row of cells. Tests start from this one sample rider, change
// a few fields, build a record from it and read cells by their index. A second constructor makes
// the totals row from two counts and a balance, with the same number of cells. Refresh writes a
// changed rider into an existing row, provided that it is the same rider. Cells that depend on the
// office's lists read them from the current cell sources, which the truck test sets and clears.
CObjRiderDetail Rider()
{
    CObjRiderDetail d;
    d.m_nRiderID = 71;
    d.m_nRiderNo = 12;
    d.m_strName = QStringLiteral("김하나");
    d.m_strPdaPhone = QStringLiteral("01012345678");
    d.m_strMobile = QString();
    d.m_strTel = QStringLiteral("0212345678");
    d.m_nBalance = -12000;
    d.m_dtJoin = QDateTime(QDate(2019, 5, 2), QTime(9, 0));
    // A leave date is set although the sample does not mark the rider as retired, so the tests can
    // show that cell 26 goes by the flag and not by the date. The insurance dates below play the
    // same part for the policy number.
    d.m_dtRetire = QDateTime(QDate(2020, 3, 1), QTime(0, 0));
    d.m_dtInsuranceJoin = QDateTime(QDate(2021, 1, 4), QTime(0, 0));
    d.m_dtInsuranceEnd = QDateTime(QDate(2022, 1, 3), QTime(0, 0));
    d.m_nWorkState = 1;
    return d;
}

TEST(RiderRow, CellsOfARider)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas capture nothing. It gets a fresh
        // sample each time, so no case affects the next.
        void (*change)(CObjRiderDetail&);
        int item;
        QString caption;
    };
    // Each rate has its own unit flag: 1500 with the flag set reads 1,500원, 20 without it reads
    // 20%, and 0 reads 0% and is not left blank. Cells 39 and 40 stay empty even when the object
    // has a paid amount.
    const Case cases[] = {
        {"working rider: dash leave date", [](CObjRiderDetail& d) { d.m_bRetired = 0; }, 26, "-"},
        {"rider who left: leave date", [](CObjRiderDetail& d) { d.m_bRetired = 1; }, 26, "2020/03/01"},
        {"join date", [](CObjRiderDetail&) {}, 24, "2019/05/02"},
        {"no policy: dash start", [](CObjRiderDetail& d) { d.m_strPolicyNo.clear(); }, 37, "-"},
        {"no policy: dash end", [](CObjRiderDetail& d) { d.m_strPolicyNo.clear(); }, 38, "-"},
        {"policy: start", [](CObjRiderDetail& d) { d.m_strPolicyNo = QStringLiteral("P-1"); }, 37, "2021/01/04"},
        {"policy: end", [](CObjRiderDetail& d) { d.m_strPolicyNo = QStringLiteral("P-1"); }, 38, "2022/01/03"},
        {"handset phone formatted", [](CObjRiderDetail&) {}, 5, "010-1234-5678"},
        {"empty mobile stays empty", [](CObjRiderDetail&) {}, 6, ""},
        {"office phone formatted", [](CObjRiderDetail&) {}, 7, "02-1234-5678"},
        {"negative balance", [](CObjRiderDetail&) {}, 8, "-12,000"},
        {"rate 0 in %", [](CObjRiderDetail& d) { d.m_nOwnCashRate = 0; }, 43, "0%"},
        {"rate 20 in %", [](CObjRiderDetail& d) { d.m_nOwnCreditRate = 20; }, 44, "20%"},
        {"rate 1500 in 원",
         [](CObjRiderDetail& d) {
             d.m_nOtherCashRate = 1500;
             d.m_bOtherCashWon = true;
         },
         45, "1,500원"},
        {"last subway rate with its own unit",
         [](CObjRiderDetail& d) {
             d.m_nOtherSubwayCreditRate = 3000;
             d.m_bOtherSubwayCreditWon = true;
         },
         54, "3,000원"},
        {"previous day's balance", [](CObjRiderDetail& d) { d.m_nPrevBalance = 45000; }, 14, "45,000"},
        {"insurance payment date stays empty", [](CObjRiderDetail&) {}, 39, ""},
        {"insurance payment amount stays empty", [](CObjRiderDetail& d) { d.m_nInsurancePaidAmount = 5; }, 40, ""},
        {"rider number", [](CObjRiderDetail&) {}, 4, "12"},
        {"name", [](CObjRiderDetail&) {}, 3, "김하나"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CObjRiderDetail d = Rider();
        c.change(d);
        CRecordRiderDetail row(&d);
        // Stops the test if the count is off, since the cells are then read by index.
        ASSERT_EQ(row.GetItemCount(), CRecordRiderDetail::kItemCount);
        EXPECT_EQ(Caption(row, c.item), c.caption);
    }
}

TEST(RiderRow, KeepsIdAndDutyAndNotTheObject)
{
    auto d = std::make_unique<CObjRiderDetail>(Rider());
    CRecordRiderDetail row(d.get());
    // Frees the rider before the row is read, so the id, the duty state and the captions must be
    // the row's own copies.
    d.reset();
    EXPECT_EQ(row.m_nRiderID, 71);
    EXPECT_EQ(row.m_nWorkState, 1);
    EXPECT_FALSE(row.IsTotal());
    EXPECT_EQ(Caption(row, 3), QStringLiteral("김하나"));
}

TEST(RiderRow, YesNoCellsUseTheirIconBases)
{
    CObjRiderDetail d = Rider();
    // Sets the one flag expected to read 1, in cell 18; the other yes/no cells listed must read 0.
    d.m_bLimit = 1;
    d.m_bRetired = 0;
    CRecordRiderDetail row(&d);
    const struct {
        int item, base, value;
    } cells[] = {{16, 0, 0}, {17, 0, 0}, {18, 2, 1}, {25, 2, 0}, {27, 0, 0}, {28, 0, 0}, {30, 2, 0}, {31, 2, 0}, {34, 0, 0}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.item);
        // The cast also checks the kind of cell: a plain text cell gives null and stops the test
        // before it is used.
        auto* cell = dynamic_cast<CMessageRecordItemBOOL*>(row.GetItem(c.item));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->GetIconBase(), c.base);
        EXPECT_EQ(cell->GetValue(), c.value);
    }
}

TEST(RiderRow, TotalsRow)
{
    struct Case {
        int riders, handsets, balance;
        QString riderText, handsetText, balanceText;
    };
    // The two counts are written without separators, as in 1234명, while the balance is grouped and
    // keeps its sign, as in -1,234,567.
    const Case cases[] = {
        {0, 0, 0, "기사수:0명", "PDA기사수:0명", "0"},
        {1234, 1200, -1234567, "기사수:1234명", "PDA기사수:1200명", "-1,234,567"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.riders);
        CRecordRiderDetail total(c.riders, c.handsets, c.balance);
        ASSERT_EQ(total.GetItemCount(), CRecordRiderDetail::kItemCount);
        EXPECT_TRUE(total.IsTotal());
        EXPECT_EQ(total.m_nWorkState, 0);
        EXPECT_EQ(Caption(total, 2), QStringLiteral("합 계"));
        EXPECT_EQ(Caption(total, 3), c.riderText);
        EXPECT_EQ(Caption(total, 5), c.handsetText);
        EXPECT_EQ(Caption(total, 8), c.balanceText);
        // Columns without a total must be blank and not show a 0, a dash or a rate.
        for (int item : {4, 6, 7, 9, 24, 26, 29, 32, 33, 36, 54})
            EXPECT_EQ(Caption(total, item), QString()) << item;
        // The yes/no cells exist in the totals row too, with the same icon bases as in a rider's
        // row.
        for (int item : {25, 30, 31})
            EXPECT_EQ(dynamic_cast<CMessageRecordItemBOOL*>(total.GetItem(item))->GetIconBase(), 2) << item;
        for (int item : {27, 28, 34})
            EXPECT_EQ(dynamic_cast<CMessageRecordItemBOOL*>(total.GetItem(item))->GetIconBase(), 0) << item;
    }
}

TEST(RiderRow, TotalsOfBalancesBeyondTheIntegerRange)
{
    // One factor is widened before multiplying, because 5000 * 900000 = 4,500,000,000 does not fit
    // a 32-bit int. The constructor has to take the balance in 64 bits as well.
    CRecordRiderDetail total(5000, 5000, qint64(5000) * 900000);
    EXPECT_EQ(Caption(total, 8), QStringLiteral("4,500,000,000"));
}

TEST(RiderRow, RefreshRewritesTheRowInPlace)
{
    CObjRiderDetail d = Rider();
    CRecordRiderDetail row(&d);
    // Kept to prove that Refresh changes the text of the existing cells: a pointer to a cell taken
    // earlier is still the row's cell afterwards.
    CReportRecordItem* nameCell = row.GetItem(3);
    d.m_strName = QStringLiteral("김하나둘");
    d.m_nBalance = 3000;
    d.m_bRetired = 1;
    d.m_nOwnCashRate = 1500;
    d.m_bOwnCashWon = true;
    // Differs from the 1 the row was built with, so the last check shows that Refresh leaves the
    // row's duty state alone.
    d.m_nWorkState = 0;
    RecordingMessageSink sink;
    EXPECT_TRUE(row.Refresh(&d));
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_EQ(row.GetItem(3), nameCell); // the same cells
    EXPECT_EQ(Caption(row, 3), QStringLiteral("김하나둘"));
    EXPECT_EQ(Caption(row, 8), QStringLiteral("3,000"));
    EXPECT_EQ(Caption(row, 26), QStringLiteral("2020/03/01"));
    EXPECT_EQ(Caption(row, 43), QStringLiteral("1,500원"));
    EXPECT_EQ(row.m_nWorkState, 1); // the duty state stays as loaded
}

// The office's tonnage and body lists, as the document gives them.
class TruckLists : public CCellSources {
public:
    QStringList GetTonList() const override { return {"0.5", "1", "1.4", "2.5", "5"}; }
    // The two lists differ after their first entry, so a caption made from the wrong list would
    // not match.
    QStringList GetCarTypeList(int list) const override
    {
        return list == 1 ? QStringList{"카고", "탑", "윙"} : QStringList{"카고", "윙바디", "냉동"};
    }
};

TEST(RiderRow, RefreshKeepsATruckRidersTonnageAndBody)
{
    TruckLists lists;
    CCellSources::SetCurrent(&lists);
    // Clears the global pointer on every way out, including a failed assertion. It is declared
    // after lists and so destroyed before it, which means the pointer is gone before the lists
    // are.
    struct Restore {
        ~Restore() { CCellSources::SetCurrent(nullptr); }
    } restore;
    CObjRiderDetail d = Rider();
    d.m_nCarType = 5;
    d.m_nCarTon = 3;
    d.m_nCarBody = 2;
    CRecordRiderDetail row(&d);
    const QString loaded = Caption(row, 10);
    ASSERT_EQ(loaded, CMessageRecordItemCarType::CaptionOf(5, 3, 2, 1));
    // Makes sure that tonnage and body show in the caption at all; otherwise the final comparison
    // would also pass if Refresh had dropped them.
    ASSERT_NE(loaded, CMessageRecordItemCarType::CaptionOf(5, 0, 0, 1));
    ASSERT_TRUE(row.Refresh(&d));
    EXPECT_EQ(Caption(row, 10), loaded);
}

TEST(RiderRow, RefreshWithAnotherRiderChangesNothing)
{
    CObjRiderDetail d = Rider();
    CRecordRiderDetail row(&d);
    // All captions are saved, so the last check would notice a row that was partly overwritten
    // before the refusal.
    const QStringList before = Captions(row);
    CObjRiderDetail other = Rider();
    other.m_nRiderID = 72;
    other.m_strName = QStringLiteral("이두리");
    RecordingMessageSink sink;
    // The ids differ, 71 against 72, so Refresh returns false and reports one message.
    EXPECT_FALSE(row.Refresh(&other));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("error")});
    EXPECT_EQ(Captions(row), before);
}

TEST(RiderRow, OddRowsAreShaded)
{
    CObjRiderDetail d = Rider();
    CRecordRiderDetail row(&d);
    CRecordRiderDetail total(1, 1, -12000);
    // The casts give both records the common base type that the braced list needs. The totals row
    // is banded like a rider's row.
    for (CReportRecord* r : {static_cast<CReportRecord*>(&row), static_cast<CReportRecord*>(&total)}) {
        EXPECT_EQ(Metrics(*r, 1, 3).clrBackground, QColor(245, 245, 245));
        EXPECT_NE(Metrics(*r, 2, 3).clrBackground, QColor(245, 245, 245));
    }
}

} // namespace
