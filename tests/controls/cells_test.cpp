/*
 * Checks the report cells that show a code, number, text or date: the caption they derive, their
 * sort and group priorities, icon, tooltip and stored form. Plain tests build cells directly and
 * mostly query them without a column. DocumentCells first installs FakeSources as the current
 * CCellSources, because the truck and rider group cells take company number and names from there.
 * CellGrid puts cells into a CReportModel and reads back the shown order and the group headings,
 * so the priorities are seen at work. The closing tests write a record to bytes, read it back and
 * check class identity.
 */
#include "controls/CCellSources.h"
#include "controls/CMessageRecordItemBOOL.h"
#include "controls/CMessageRecordItemBizCouponType.h"
#include "controls/CMessageRecordItemBizPayType.h"
#include "controls/CMessageRecordItemBizReceiptType.h"
#include "controls/CMessageRecordItemCGroup.h"
#include "controls/CMessageRecordItemCNumber.h"
#include "controls/CMessageRecordItemCarType.h"
#include "controls/CMessageRecordItemCode.h"
#include "controls/CMessageRecordItemCoName.h"
#include "controls/CMessageRecordItemCoin.h"
#include "controls/CMessageRecordItemCreditResult.h"
#include "controls/CMessageRecordItemDate.h"
#include "controls/CMessageRecordItemDiscountType.h"
#include "controls/CMessageRecordItemID.h"
#include "controls/CMessageRecordItemIndex.h"
#include "controls/CMessageRecordItemMType.h"
#include "controls/CMessageRecordItemMoveType.h"
#include "controls/CMessageRecordItemOrderNum.h"
#include "controls/CMessageRecordItemPayType.h"
#include "controls/CMessageRecordItemPdaType.h"
#include "controls/CMessageRecordItemStart.h"
#include "controls/CMessageRecordItemTel.h"
#include "controls/CMessageRecordItemViewRangeType.h"
#include "controls/CMessageRecordRiderGroup.h"
#include "controls/MessageRecordItems.h"
#include "platform/CReportColumn.h"
#include "platform/CReportItemFactory.h"
#include "platform/CReportModel.h"
#include "platform/CReportPropExchange.h"
#include "platform/CReportRecord.h"

#include <gtest/gtest.h>

#include <QBrush>
#include <QHash>
#include <QIODevice>

#include <functional>
#include <memory>

namespace {

// One table row. The cell is described by a factory rather than held as an object, so it comes to
// life when its row is checked and a single loop can handle unrelated cell classes.
struct Expect {
    const char* what;
    std::function<CReportRecordItem*()> make;
    // A code without a name gives an empty caption, though the code still counts as priority; the
    // Pda cells differ and fall back to "기타". For pay types the second argument picks the name
    // table: code 5 is "" with 0 but "카드" with 1.
    QString caption;
    // For a cell whose code is itself -1, such as Coin -1, this value cannot be told apart from
    // "none".
    int sortPriority;  // -1: none
    int groupPriority; // -1: none
    // -1 means no icon. Yes/no cells derive the index in mode 0: base 0 or 10 plus the value (10
    // and 1 give 11), while base 11 gives 12 for no and 13 for yes. Mode 1 shows the base
    // unchanged (5 gives 5) and sets both priorities to 0. Base -1 shows "Y" or "-" as text
    // instead.
    int icon;
};

// Every coded cell: caption, priorities and icon for its codes.
TEST(CodedCells, CaptionsPrioritiesAndIcons)
{
    // View ranges are bit masks whose names are joined with "/" from the low bit up: 0x21 is 0x20
    // | 0x01, hence "오토/트럭". 0x7f sets all seven named bits, and 0x80 sets none of them, so its
    // caption is empty although 0x80 remains the priority. Credit results have priority 0 whatever
    // their two arguments are. Customer groups have no priority at all, so they can be ordered by
    // caption alone.
    const Expect cases[] = {
        {"MType 0", [] { return new CMessageRecordItemMType(0); }, "전체그룹", 0, 0, -1},
        {"MType 3", [] { return new CMessageRecordItemMType(3); }, "소속기사", 3, 3, -1},
        {"MType 4", [] { return new CMessageRecordItemMType(4); }, "", 4, 4, -1},
        {"Coin 5", [] { return new CMessageRecordItemCoin(5); }, "콜비이전", 5, 5, -1},
        {"Coin 7", [] { return new CMessageRecordItemCoin(7); }, "", 7, 7, -1},
        {"Coin 9", [] { return new CMessageRecordItemCoin(9); }, "출금", 9, 9, -1},
        {"Coin 12", [] { return new CMessageRecordItemCoin(12); }, "미수", 12, 12, -1},
        {"Coin -1", [] { return new CMessageRecordItemCoin(-1); }, "", -1, -1, -1},
        {"Pay plan 4", [] { return new CMessageRecordItemPayType(4, 0); }, "건수납", 4, 4, -1},
        {"Pay plan 5", [] { return new CMessageRecordItemPayType(5, 0); }, "", 5, 5, -1},
        {"Pay order 5", [] { return new CMessageRecordItemPayType(5, 1); }, "카드", 5, 5, -1},
        {"Pay order 6", [] { return new CMessageRecordItemPayType(6, 1); }, "", 6, 6, -1},
        {"Pay order 7", [] { return new CMessageRecordItemPayType(7, 2); }, "", 7, 7, -1},
        {"Pay order 9", [] { return new CMessageRecordItemPayType(9, 1); }, "착불카드", 9, 9, -1},
        {"Pay order 12", [] { return new CMessageRecordItemPayType(12, 1); }, "미수", 12, 12, -1},
        {"Range 0x21", [] { return new CMessageRecordItemViewRangeType(0x21); }, "오토/트럭", 0x21, 0x21, -1},
        {"Range 0x7f", [] { return new CMessageRecordItemViewRangeType(0x7f); },
         "오토/다마/라보/밴/지하철/트럭/카드", 0x7f, 0x7f, -1},
        {"Range 0x80", [] { return new CMessageRecordItemViewRangeType(0x80); }, "", 0x80, 0x80, -1},
        {"Range 0", [] { return new CMessageRecordItemViewRangeType(0); }, "", 0, 0, -1},
        {"Move 1", [] { return new CMessageRecordItemMoveType(1); }, "왕복", 1, 1, -1},
        {"Move 0", [] { return new CMessageRecordItemMoveType(0); }, "", 0, 0, -1},
        {"CGroup 0", [] { return new CMessageRecordItemCGroup(0); }, "미지정", -1, -1, -1},
        {"CGroup 12", [] { return new CMessageRecordItemCGroup(12); }, "12그룹", -1, -1, -1},
        {"CNumber -1234567", [] { return new CMessageRecordItemCNumber(-1234567); }, "-1,234,567", -1234567, -1234567, -1},
        {"CNumber 999", [] { return new CMessageRecordItemCNumber(999); }, "999", 999, 999, -1},
        {"CNumber 1000", [] { return new CMessageRecordItemCNumber(1000); }, "1,000", 1000, 1000, -1},
        {"CNumber min", [] { return new CMessageRecordItemCNumber(INT_MIN); }, "-2,147,483,648", INT_MIN, INT_MIN, -1},
        {"Discount 1", [] { return new CMessageRecordItemDiscountType(1); }, "비율", 1, 1, -1},
        {"Discount 2", [] { return new CMessageRecordItemDiscountType(2); }, "", 2, 2, -1},
        {"BizPay 5", [] { return new CMessageRecordItemBizPayType(5); }, "카드", 5, 5, -1},
        {"BizPay 2", [] { return new CMessageRecordItemBizPayType(2); }, "전자", 2, 2, -1},
        {"BizPay 6", [] { return new CMessageRecordItemBizPayType(6); }, "", 6, 6, -1},
        {"Receipt 0", [] { return new CMessageRecordItemBizReceiptType(0); }, "발행안함", 0, 0, -1},
        {"Receipt 2", [] { return new CMessageRecordItemBizReceiptType(2); }, "포함", 2, 2, -1},
        {"Coupon 1", [] { return new CMessageRecordItemBizCouponType(1); }, "공제", 1, 1, -1},
        {"Coupon 3", [] { return new CMessageRecordItemBizCouponType(3); }, "", 3, 3, -1},
        {"Credit 5/0", [] { return new CMessageRecordItemCreditResult(5, 0); }, "미결제", 0, 0, -1},
        {"Credit 8/100", [] { return new CMessageRecordItemCreditResult(8, 100); }, "결제", 0, 0, -1},
        {"Credit 9/101", [] { return new CMessageRecordItemCreditResult(9, 101); }, "실패", 0, 0, -1},
        {"Credit 5/102", [] { return new CMessageRecordItemCreditResult(5, 102); }, "취소", 0, 0, -1},
        {"Credit 1/100", [] { return new CMessageRecordItemCreditResult(1, 100); }, "", 0, 0, -1},
        {"Pda 6", [] { return new CMessageRecordItemPdaType(6); }, "LPH", 6, 6, -1},
        {"Pda 7", [] { return new CMessageRecordItemPdaType(7); }, "기타", 7, 7, -1},
        {"Pda -1", [] { return new CMessageRecordItemPdaType(-1); }, "기타", -1, -1, -1},
        {"Pda 1", [] { return new CMessageRecordItemPdaType(1); }, "옴니아", 1, 1, -1},
        // Yes/no: value, icon base, mode.
        {"BOOL 1,0,0", [] { return new CMessageRecordItemBOOL(1, 0, 0); }, "", 1, 1, 1},
        {"BOOL 0,0,0", [] { return new CMessageRecordItemBOOL(0, 0, 0); }, "", 0, 0, 0},
        {"BOOL 1,11,0", [] { return new CMessageRecordItemBOOL(1, 11, 0); }, "", 1, 1, 13},
        {"BOOL 0,11,0", [] { return new CMessageRecordItemBOOL(0, 11, 0); }, "", 0, 0, 12},
        {"BOOL 1,10,0", [] { return new CMessageRecordItemBOOL(1, 10, 0); }, "", 1, 1, 11},
        {"BOOL 1,-1,0", [] { return new CMessageRecordItemBOOL(1, -1, 0); }, "Y", 1, 1, -1},
        {"BOOL 0,-1,0", [] { return new CMessageRecordItemBOOL(0, -1, 0); }, "-", 0, 0, -1},
        {"BOOL 1,5,1", [] { return new CMessageRecordItemBOOL(1, 5, 1); }, "", 0, 0, 5},
        {"BOOL 1,-1,1", [] { return new CMessageRecordItemBOOL(1, -1, 1); }, "Y", 0, 0, -1},
        // Text and number cells keep their base's caption and have no priorities.
        {"Start", [] { return new CMessageRecordItemStart("짧", "보이는", "셋째"); }, "보이는", -1, -1, -1},
        {"Tel", [] { return new CMessageRecordItemTel("0212345678", "05011112222"); }, "0212345678", -1, -1, -1},
        {"CoName", [] { return new CMessageRecordItemCoName("퀵서비스", 7); }, "퀵서비스", -1, -1, 7},
        {"OrderNum", [] { return new CMessageRecordItemOrderNum(15, 987654); }, "15", -1, -1, -1},
        {"ID", [] { return new CMessageRecordItemID(321, 1.5, 2.5); }, "321", -1, -1, -1},
    };
    for (const Expect& c : cases) {
        // Takes ownership of the new cell, which is deleted at the end of the pass.
        std::unique_ptr<CReportRecordItem> item(c.make());
        // The rows share these assertions, so the label is what identifies the failing cell in the
        // output.
        EXPECT_EQ(item->GetCaption(nullptr), c.caption) << c.what;
        EXPECT_EQ(item->GetSortPriority(), c.sortPriority) << c.what;
        EXPECT_EQ(item->GetGroupPriority(), c.groupPriority) << c.what;
        EXPECT_EQ(item->GetIconIndex(), c.icon) << c.what;
    }
}

// Covers the second value that some cells carry beside their caption. It shows up as the tooltip
// or through a getter and must not leak into the caption.
TEST(CodedCells, TooltipsAndKeptValues)
{
    EXPECT_EQ(CMessageRecordItemStart("짧", "보이는", "x").GetTooltip(), "짧");
    EXPECT_EQ(CMessageRecordItemTel("02", "050").GetTooltip(), "가상번호:050");
    // The prefix stays even when there is no virtual number to show.
    EXPECT_EQ(CMessageRecordItemTel("02", "").GetTooltip(), "가상번호:");
    EXPECT_EQ(CMessageRecordItemCoName("상호", 1).GetTooltip(), "상호");
    CMessageRecordItemOrderNum num(15, 987654);
    EXPECT_EQ(num.GetTooltip(), "987654");
    // Tooltip and order id both come from the second constructor argument; the first one, 15, is
    // the visible number.
    EXPECT_EQ(num.GetOrderId(), 987654);
    CMessageRecordItemID id(321, 1.5, 2.5);
    EXPECT_EQ(id.GetFirst(), 1.5);
    EXPECT_EQ(id.GetSecond(), 2.5);
    EXPECT_EQ(CMessageRecordItemCNumber(77).GetNumber(), 77);
    EXPECT_EQ(CMessageRecordItemBizPayType(3).GetValue(), 3);
    EXPECT_EQ(CMessageRecordItemIndex().GetBackgroundColor(), QColor(230, 196, 186));

    // Grouping by these columns heads each group with the bare text.
    CReportColumn col(0, "출발지");
    EXPECT_EQ(CMessageRecordItemStart("짧", "강남", "x").GetGroupCaption(&col), "강남");
    EXPECT_EQ(CMessageRecordItemTel("02", "050").GetGroupCaption(&col), "02");
    EXPECT_EQ(CMessageRecordItemCoName("상호", 1).GetGroupCaption(&col), "상호");
    // For contrast, a coded cell keeps the default heading, which puts the column caption and ": "
    // before the cell's own caption.
    EXPECT_EQ(CMessageRecordItemMType(1).GetGroupCaption(&col), "출발지: 회사공지");
}

// Each cell is built with one value and then given another, so a caption, icon or priority left
// over from the constructor would show up here.
TEST(CodedCells, SettersRunTheSameRules)
{
    CMessageRecordItemViewRangeType range(0x01);
    // 0x0c is 0x04 | 0x08, so two names appear and the bit from the constructor, 0x01, must be
    // gone.
    range.SetValue(0x0c);
    EXPECT_EQ(range.GetCaption(nullptr), "라보/밴");
    EXPECT_EQ(range.GetSortPriority(), 0x0c);

    CMessageRecordItemPayType pay(5, 1);
    // The code stays 5 and just the name table changes. The caption must still be derived again,
    // from "카드" to empty.
    pay.SetValue(5, 0);
    EXPECT_EQ(pay.GetCaption(nullptr), "");
    pay.SetValue(2, 0);
    EXPECT_EQ(pay.GetCaption(nullptr), "선충전");
    EXPECT_EQ(pay.GetGroupPriority(), 2);

    CMessageRecordItemBOOL yes(0, 0, 0);
    yes.SetValue(1, 0, 0);
    EXPECT_EQ(yes.GetIconIndex(), 1);
    EXPECT_EQ(yes.GetSortPriority(), 1);
    // Moving to icon base -1 switches the cell from icon to text.
    yes.SetValue(1, -1, 0);
    EXPECT_EQ(yes.GetCaption(nullptr), "Y");

    CMessageRecordItemCreditResult credit(5, 100);
    // The first argument is unchanged; the result 102 alone turns the caption into "취소", and the
    // priority stays 0.
    credit.SetValue(5, 102);
    EXPECT_EQ(credit.GetCaption(nullptr), "취소");
    EXPECT_EQ(credit.GetSortPriority(), 0);

    CMessageRecordItemCNumber n(5);
    n.SetValue(-12000);
    EXPECT_EQ(n.GetCaption(nullptr), "-12,000");
    EXPECT_EQ(n.GetGroupPriority(), -12000);

    CMessageRecordItemTel tel("1", "2");
    tel.SetText("3", "4");
    EXPECT_EQ(tel.GetCaption(nullptr), "3");
    EXPECT_EQ(tel.GetTooltip(), "가상번호:4");

    CMessageRecordItemDate date(QDateTime(QDate(2026, 1, 2), QTime(3, 4)), "%Y/%m/%d");
    EXPECT_EQ(date.GetCaption(nullptr), "2026/01/02");
    // The setter replaces the format together with the value; the constructor's format would have
    // given "2025/12/31".
    date.SetValue(QDateTime(QDate(2025, 12, 31), QTime(23, 59)), "%m-%d %H:%M");
    EXPECT_EQ(date.GetCaption(nullptr), "12-31 23:59");
}

// Fake document: company number, rider groups and vehicle lists.
class FakeSources : public CCellSources {
public:
    int GetCompanyNo() const override { return company; }
    // Returns false for an unknown id and leaves *name untouched, so the caller has to supply its
    // own fallback text.
    bool FindRiderGroupName(int id, QString* name) const override
    {
        if (!groups.contains(id))
            return false;
        *name = groups.value(id);
        return true;
    }
    QStringList GetTonList() const override { return tons; }
    // List 1 gives the first set of bodies, and any other list number gives the second.
    QStringList GetCarTypeList(int list) const override { return list == 1 ? bodies1 : bodies2; }

    // The data is public and changeable so that a test can switch the company or rename a group
    // between two calls on a cell.
    int company = 100;
    QHash<int, QString> groups{{3, "강남팀"}};
    // Cells address this list by index: 2 is "2.5", 3 is "3.5", 4 is "5" and 5 is "11". The truck
    // captions below depend on these positions.
    QStringList tons{"1", "1.4", "2.5", "3.5", "5", "11"};
    QStringList bodies1{"카고", "탑", "윙"};
    QStringList bodies2{"장축", "냉동"};
};

// Installs the fake for the length of one test. Cells that look up names must therefore be built
// inside the test body, after SetUp.
class DocumentCells : public ::testing::Test {
protected:
    void SetUp() override { CCellSources::SetCurrent(&sources); }
    // Runs before the fixture and its sources member are destroyed, so the current pointer never
    // refers to a dead object.
    void TearDown() override { CCellSources::SetCurrent(nullptr); }
    FakeSources sources;
};

TEST_F(DocumentCells, TruckCaptions)
{
    // ton and body are list indexes, not tonnages. The low byte of flag asks for the detailed
    // caption.
    struct Case { int company, kind, ton, body, flag; QString caption; };
    // The same index means different trucks in the two modes: ton 2 is "1.4톤" among the fixed
    // names but "2.5톤" in the ton list. Traced in detail, {100, 5, 5, 1, 1} takes tons[5] = "11";
    // index 5 is past 3, so body 1 comes from list 2, "냉동", giving "11톤(냉동)". With flag 0x100 the
    // low byte is 0, so the fixed names apply. An index outside its list drops the whole caption
    // back to "트럭", not just the missing part.
    const Case cases[] = {
        {100, 5, 3, 0, 0, "2.5톤"},          // fixed tonnage names
        {100, 5, 13, 0, 0, "트럭"},           // outside the 13 names
        {100, 5, -1, 0, 0, "트럭"},
        {100, 5, 2, 0, 1, "2.5톤"},           // detail: ton list entry 2
        {100, 5, 2, 1, 1, "2.5톤(탑)"},       // bodies of list 1 up to ton index 3
        {100, 5, 5, 1, 1, "11톤(냉동)"},      // list 2 from ton index 4
        {100, 5, 5, 2, 1, "트럭"},            // beyond the body list
        {100, 5, 6, 1, 1, "트럭"},            // beyond the ton list
        {100, 5, 2, -1, 1, "트럭"},
        {100, 5, 2, 1, 0x100, "1.4톤"},       // only the low byte of the flag counts: fixed names
        {1828, 5, 2, 0, 0, "2.5톤(카고)"},    // this company: detailed even for body 0
        {1828, 5, 4, 1, 0, "5톤(냉동)"},
        {100, 0, 0, 0, 0, "오토"},
        {100, 6, 0, 0, 0, "지하철(서류)"},
        {100, 11, 0, 0, 0, "대리"},
        {100, 12, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        // Set before the cell is built, so the right company number is in place for the
        // constructor as well as for GetCaption.
        sources.company = c.company;
        CMessageRecordItemCarType cell(c.kind, c.ton, c.body, c.flag);
        EXPECT_EQ(cell.GetCaption(nullptr), c.caption) << c.company << "/" << c.ton << "/" << c.body;
        EXPECT_EQ(cell.GetSortPriority(), -1);
    }
    CMessageRecordItemCarType cell(0, 0, 0, 0);
    // The last table row left the company at 100, so body 0 adds nothing. Under company 1828 the
    // same body index would be named in parentheses.
    cell.SetValue(5, 5, 0, 1);
    EXPECT_EQ(cell.GetCaption(nullptr), "11톤");
}

// The cell looks the name up when its id is set and keeps the text. Renaming the group in the
// document does not reach existing cells until SetValue runs again.
TEST_F(DocumentCells, RiderGroupNameIsTakenWhenTheIdIsSet)
{
    CMessageRecordRiderGroup cell(3);
    EXPECT_EQ(cell.GetCaption(nullptr), "강남팀");
    EXPECT_EQ(cell.GetSortPriority(), 3);
    sources.groups[3] = "새이름";
    EXPECT_EQ(cell.GetCaption(nullptr), "강남팀");
    // Setting the id it already has must still trigger a fresh lookup; skipping equal ids would
    // leave the old name on screen.
    cell.SetValue(3);
    EXPECT_EQ(cell.GetCaption(nullptr), "새이름");
    // Id 9 is not in the fake's groups. The caption becomes "-", while the id is still used as
    // priority.
    cell.SetValue(9);
    EXPECT_EQ(cell.GetCaption(nullptr), "-");
    EXPECT_EQ(cell.GetGroupPriority(), 9);
}

TEST(CodedCells, DateAgeClasses)
{
    // A fixed moment passed to GetAgeClass keeps the expected classes independent of the day the
    // test runs.
    const QDateTime now(QDate(2026, 6, 15), QTime(12, 0));
    struct Case { QDateTime value; int age; };
    // The classes follow the first of year, month and day that lies before now: an earlier year
    // gives 2000, else an earlier month 2001, else an earlier day 2002. The same day up to and
    // including now gives 2003, and what remains gives -1. March 2027 shows the order of the
    // comparisons: its year is not earlier, but month 3 is before 6, so it lands in 2001 despite
    // being in the future.
    const Case cases[] = {
        {QDateTime(QDate(2025, 12, 31), QTime(23, 0)), 2000}, // last year, later month and day
        {QDateTime(QDate(2026, 5, 20), QTime(0, 0)), 2001},
        {QDateTime(QDate(2027, 3, 1), QTime(0, 0)), 2001},    // later year, earlier month
        {QDateTime(QDate(2026, 6, 14), QTime(23, 59)), 2002},
        {QDateTime(QDate(2026, 6, 15), QTime(8, 0)), 2003},
        {now, 2003},
        {QDateTime(QDate(2026, 6, 15), QTime(13, 0)), -1},
        {QDateTime(QDate(2026, 6, 20), QTime(0, 0)), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMessageRecordItemDate(c.value, "%Y").GetAgeClass(now), c.age) << c.value.toString().toStdString();
}

// Storing a CNumber cell has an effect on the cell itself: caption and priority are rebuilt from
// the number. The stale values set first make that visible.
TEST(CodedCells, CNumberStoringExchangeRederivesAndWritesNothing)
{
    CMessageRecordItemCNumber n(1234);
    n.SetCaption("stale");
    n.SetSortPriority(1);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The second argument selects the direction: true stores into the stream, false loads from it.
    CReportPropExchange px(out, true);
    n.DoPropExchange(&px);
    // Since nothing is written, the number does not survive a round trip; the row test further
    // down shows the reader getting a fresh cell.
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_EQ(n.GetCaption(nullptr), "1,234");
    EXPECT_EQ(n.GetSortPriority(), 1234);
}

// A coded cell whose priorities follow the rule "both := code".
class RuleCell : public CMessageRecordItemCode {
public:
    // The order matters: the rule copies whatever code the cell holds at that moment, so the code
    // has to be set first.
    explicit RuleCell(int code)
    {
        Recode(code);
        ApplyPriorityRule();
    }
    // Changes code and caption but leaves the priorities alone, which lets the tests separate
    // setting a code from applying the rule.
    void Recode(int code) { SetCode(code, QString::number(code)); }
    void Reapply() { ApplyPriorityRule(); }
};

TEST(CodedCells, TheRulesPrioritiesOutliveOtherPropertiesOwnPrioritiesAndACopy)
{
    RuleCell cell(7);
    EXPECT_EQ(cell.GetSortPriority(), 7);
    EXPECT_EQ(cell.GetGroupPriority(), 7);
    // Setting unrelated properties must not reset the priorities to "none".
    cell.SetBackgroundColor(Qt::red);
    cell.SetTooltip("팁");
    EXPECT_EQ(cell.GetSortPriority(), 7);
    EXPECT_EQ(cell.GetGroupPriority(), 7);
    EXPECT_EQ(cell.GetBackgroundColor(), QColor(Qt::red));

    // The priorities are those of the code the rule was applied to.
    RuleCell recoded(3);
    recoded.Recode(4);
    // Code 4 is already in place, yet the priorities remain at 3 until the rule is applied again.
    EXPECT_EQ(recoded.GetSortPriority(), 3);
    EXPECT_EQ(recoded.GetGroupPriority(), 3);
    recoded.Reapply();
    EXPECT_EQ(recoded.GetSortPriority(), 4);
    EXPECT_EQ(recoded.GetGroupPriority(), 4);

    // A priority set afterwards wins, the other one stays the code.
    RuleCell own(5);
    // -1 is an explicit "none" here. It has to be kept as set and not replaced by the code, until
    // Reapply overwrites it.
    own.SetSortPriority(-1);
    EXPECT_EQ(own.GetSortPriority(), -1);
    EXPECT_EQ(own.GetGroupPriority(), 5);
    own.Reapply();
    EXPECT_EQ(own.GetSortPriority(), 5);

    // Copied through the exchange, as a dragged row is.
    RuleCell from(9), to(0);
    QByteArray bytes;
    {
        // The inner scope ends the writing stream before a second stream reads the same bytes.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        CReportPropExchange px(out, true);
        from.DoPropExchange(&px);
    }
    QDataStream in(bytes);
    CReportPropExchange px(in, false);
    // The target started with code 0, so a 9 in code or priorities can only have come from the
    // stream.
    to.DoPropExchange(&px);
    EXPECT_EQ(to.GetCode(), 9);
    EXPECT_EQ(to.GetSortPriority(), 9);
    EXPECT_EQ(to.GetGroupPriority(), 9);
}

// Cells in a grid: ordering and grouping follow the codes.
class CellGrid : public ::testing::Test {
protected:
    void SetUp() override { model.AddColumn(new CReportColumn(0, "열", 60)); }
    void Add(CReportRecordItem* item)
    {
        auto* r = new CReportRecord;
        r->AddItem(item);
        model.AddRecord(r);
    }
    // Sorts by column 0 and returns the captions in shown order. It leaves any grouping in place,
    // so a test that has called Headings must clear the group order first.
    QStringList Sorted(bool ascending = true)
    {
        model.SetSortColumn(model.GetColumn(0), ascending);
        // Setting the sort column is followed by Populate, which brings the shown records into the
        // new order.
        model.Populate();
        QStringList out;
        for (CReportRecord* r : model.GetShownRecords())
            out << r->GetItem(0)->GetCaption(model.GetColumn(0));
        return out;
    }
    // Drops the sorting, groups by column 0 and returns the text of the top-level rows, which are
    // the group headings. The grouping stays active afterwards, and another call would add the
    // column to the group order again.
    QStringList Headings()
    {
        model.ClearSortOrder();
        model.AddGroupColumn(model.GetColumn(0));
        model.Populate();
        QStringList out;
        // rowCount() without a parent counts the groups; the rows inside a group are counted by
        // passing that group's index.
        for (int i = 0; i < model.rowCount(); ++i)
            out << model.data(model.index(i, 0)).toString();
        return out;
    }
    CReportModel model;
};

TEST_F(CellGrid, IntegersSortByValue)
{
    for (int v : {5, -1234567, 0, 1000})
        Add(new CMessageRecordItemCNumber(v));
    EXPECT_EQ(Sorted(), QStringList({"-1,234,567", "0", "5", "1,000"}));
    // Grouping follows the numeric priority as well. By text, "열: 1,000" would come before "열: 5".
    EXPECT_EQ(Headings(), QStringList({"열: -1,234,567", "열: 0", "열: 5", "열: 1,000"}));
    // Extreme values: a plain difference of priorities would overflow.
    Add(new CMessageRecordItemCNumber(INT_MIN));
    Add(new CMessageRecordItemCNumber(INT_MAX));
    // Undoes the grouping left by Headings above, so that Sorted works on a flat list again.
    model.ClearGroupOrder();
    const QStringList sorted = Sorted();
    EXPECT_EQ(sorted.front(), "-2,147,483,648");
    EXPECT_EQ(sorted.back(), "2,147,483,647");
    const QStringList headings = Headings();
    EXPECT_EQ(headings.front(), "열: -2,147,483,648");
    EXPECT_EQ(headings.back(), "열: 2,147,483,647");
}

TEST_F(CellGrid, CustomerGroupsSortByCaptionText)
{
    for (int g : {2, 10, 0, 1})
        Add(new CMessageRecordItemCGroup(g));
    // Without priorities the captions are compared as text. "10그룹" precedes "1그룹" because the
    // digit 0 sorts before the letter "그", and "미지정" comes last because digits sort before Hangul.
    EXPECT_EQ(Sorted(), QStringList({"10그룹", "1그룹", "2그룹", "미지정"}));
}

TEST_F(CellGrid, PaymentKindsSortAndGroupByCodeNotCaption)
{
    for (int c : {12, 0, 5, 5, 1})
        Add(new CMessageRecordItemPayType(c, 1));
    // The order is that of codes 0, 1, 5, 5, 12. Sorting by caption would have put "미수" first.
    EXPECT_EQ(Sorted(), QStringList({"선불", "착불", "카드", "카드", "미수"}));
    EXPECT_EQ(Sorted(false), QStringList({"미수", "카드", "카드", "착불", "선불"}));
    EXPECT_EQ(Headings(), QStringList({"열: 선불", "열: 착불", "열: 카드", "열: 미수"}));
    // Row 2 is the heading "카드"; both cells with code 5 must fall under it.
    EXPECT_EQ(model.rowCount(model.index(2, 0)), 2);
}

TEST_F(CellGrid, ViewRangeSetValueResortsTheRow)
{
    // The pointer is kept so the cell can be changed after its record has gone into the model.
    auto* a = new CMessageRecordItemViewRangeType(0x01);
    Add(a);
    Add(new CMessageRecordItemViewRangeType(0x08));
    EXPECT_EQ(Sorted(), QStringList({"오토", "밴"}));
    // The priority rises from 0x01 to 0x20 and passes the other row's 0x08. The new order appears
    // with the Populate call inside Sorted.
    a->SetValue(0x20);
    EXPECT_EQ(Sorted(), QStringList({"밴", "트럭"}));
}

// These cells have no priorities. Sorting still compares the numbers, but grouping falls back to
// the heading text, where "100" comes before "9".
TEST_F(CellGrid, OrderNumbersSortNumericallyButGroupByHeadingText)
{
    for (int v : {9, 100, 10})
        Add(new CMessageRecordItemOrderNum(v, v * 1000));
    EXPECT_EQ(Sorted(), QStringList({"9", "10", "100"}));
    EXPECT_EQ(Headings(), QStringList({"열: 10", "열: 100", "열: 9"}));
}

// All three share priority 0, so sorting sees ties and keeps the order in which they were added,
// and grouping puts them into one group headed by its first cell's caption.
TEST_F(CellGrid, CreditResultsNeitherOrderNorSplit)
{
    Add(new CMessageRecordItemCreditResult(5, 102));
    Add(new CMessageRecordItemCreditResult(5, 100));
    Add(new CMessageRecordItemCreditResult(1, 0));
    EXPECT_EQ(Sorted(), QStringList({"취소", "결제", ""}));
    EXPECT_EQ(Headings(), QStringList({"열: 취소"}));
}

TEST_F(CellGrid, YesNoCellsWithModeOneSortAsZero)
{
    Add(new CMessageRecordItemBOOL(1, -1, 0));
    Add(new CMessageRecordItemBOOL(1, -1, 1));
    Add(new CMessageRecordItemBOOL(0, -1, 0));
    // The first cell added has priority 1 and moves to the end; the other two tie at 0 and keep
    // their order.
    EXPECT_EQ(Sorted(), QStringList({"Y", "-", "Y"})); // mode-1 "Y" sorts with the zeros, stable
}

TEST_F(CellGrid, DatesGroupByAgeClassWithDefaultHeadings)
{
    // The model is not given a time to compare with, so the dates are built around the real
    // current day.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate today = now.date();
    Add(new CMessageRecordItemDate(QDateTime(QDate(today.year() - 1, 12, 31), QTime(1, 0)), "%Y/%m/%d"));
    // Midnight of today is never later than now, so this cell falls into the class of the current
    // day, not among future dates.
    Add(new CMessageRecordItemDate(QDateTime(today, QTime(0, 0)), "%Y/%m/%d"));
    Add(new CMessageRecordItemDate(QDateTime(QDate(today.year() - 1, 1, 1), QTime(1, 0)), "%Y/%m/%d"));
    const QStringList headings = Headings();
    // Stops the test here if the count is wrong, because the headings are indexed below.
    ASSERT_EQ(headings.size(), 2);
    EXPECT_EQ(headings[0], QStringLiteral("열: %1/12/31").arg(today.year() - 1)); // first cell of class 2000
    // The dates 12/31 and 1/1 differ, but both lie in last year and so share one group.
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 2);
    EXPECT_TRUE(headings[1].startsWith(QStringLiteral("열: %1/").arg(today.year())));
}

// An index cell stores no number of its own: its text is the shown row plus one. Reversing the
// sort moves the records, yet the numbers still run 1, 2, 3 from the top.
TEST_F(CellGrid, RowNumbersFollowTheCurrentOrder)
{
    model.AddColumn(new CReportColumn(1, "번호", 30));
    for (int v : {30, 10, 20}) {
        auto* r = new CReportRecord;
        r->AddItem(new CMessageRecordItemCNumber(v));
        r->AddItem(new CMessageRecordItemIndex);
        model.AddRecord(r);
    }
    for (bool ascending : {true, false}) {
        model.SetSortColumn(model.GetColumn(0), ascending);
        model.Populate();
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(model.data(model.index(row, 1)).toString(), QString::number(row + 1));
            EXPECT_EQ(model.data(model.index(row, 1), Qt::BackgroundRole).value<QBrush>().color(),
                      QColor(230, 196, 186));
        }
        // Proves that the order really changed between the two passes; otherwise the constant
        // numbering would say nothing.
        EXPECT_EQ(model.data(model.index(0, 0)).toString(), ascending ? "10" : "30");
    }
}

TEST(CodedCells, RowsWrittenOutAreReadBackIntoTheSameClasses)
{
    // Has to come before reading, so that the reader can create cells of these classes again.
    RegisterMessageRecordItems();
    CReportRecord row;
    row.AddItem(new CMessageRecordItemPayType(9, 1));
    row.AddItem(new CMessageRecordItemBOOL(1, 11, 0));
    row.AddItem(new CMessageRecordItemTel("0212345678", "050"));
    row.AddItem(new CMessageRecordItemOrderNum(15, 987654));
    row.AddItem(new CMessageRecordItemCNumber(1234));
    row.AddItem(new CMessageRecordItemDate(QDateTime(QDate(2026, 1, 2), QTime(3, 4)), "%Y/%m/%d"));
    // Skips index 6 on purpose. The record grows to eight slots with an empty one in between, and
    // that gap must survive the round trip.
    row.SetItem(7, new CMessageRecordItemBOOL(0, -1, 0));
    const QByteArray bytes = CReportModel::WriteRecords({&row});
    EXPECT_EQ(row.GetItem(4)->GetCaption(nullptr), "1,234"); // storing re-derives, changes nothing

    auto read = CReportModel::ReadRecords(bytes);
    ASSERT_EQ(read.size(), 1u);
    // A plain view of the record; read keeps the ownership and must outlive this pointer.
    CReportRecord* copy = read[0].get();
    ASSERT_EQ(copy->GetItemCount(), 8);
    // Leaves out index 4, the integer cell that stores nothing, and index 6, the empty slot; both
    // are checked separately below.
    for (int i : {0, 1, 2, 3, 5, 7}) {
        EXPECT_STREQ(copy->GetItem(i)->GetClassName(), row.GetItem(i)->GetClassName()) << i;
        EXPECT_EQ(copy->GetItem(i)->GetCaption(nullptr), row.GetItem(i)->GetCaption(nullptr)) << i;
        EXPECT_EQ(copy->GetItem(i)->GetIconIndex(), row.GetItem(i)->GetIconIndex()) << i;
        EXPECT_EQ(copy->GetItem(i)->GetSortPriority(), row.GetItem(i)->GetSortPriority()) << i;
        EXPECT_EQ(copy->GetItem(i)->GetTooltip(), row.GetItem(i)->GetTooltip()) << i;
    }
    EXPECT_EQ(copy->GetItem(6), nullptr);
    CReportColumn col(2, "전화");
    // The bare-text heading belongs to the class, so it returns only if the reader rebuilt a Tel
    // cell and not a plain text cell.
    EXPECT_EQ(copy->GetItem(2)->GetGroupCaption(&col), "0212345678");
    EXPECT_EQ(dynamic_cast<CMessageRecordItemOrderNum*>(copy->GetItem(3))->GetOrderId(), 987654);
    // The integer cell exchanges nothing: it comes back as a fresh cell.
    EXPECT_STREQ(copy->GetItem(4)->GetClassName(), "CMessageRecordItemCNumber");
    EXPECT_EQ(copy->GetItem(4)->GetCaption(nullptr), "0");

    EXPECT_TRUE(CReportItemFactory::IsKindOf("CMessageRecordItemBOOL", "CReportRecordItem"));
    // The registered classes know their base classes by name, so a kind check works without having
    // an object at hand.
    EXPECT_TRUE(CReportItemFactory::IsKindOf("CMessageRecordItemDate", "CReportRecordItemDateTime"));
    EXPECT_FALSE(CReportItemFactory::IsKindOf("CMessageRecordItemDate", "CReportRecordItemNumber"));
    // Data cut off halfway gives no records at all rather than a partly filled one.
    EXPECT_TRUE(CReportModel::ReadRecords(bytes.left(bytes.size() / 2)).empty());
    EXPECT_TRUE(CReportModel::ReadRecords("junk").empty());
}

TEST(CodedCells, ClassIdentityAllowsCheckedCasts)
{
    std::unique_ptr<CReportRecordItem> item(new CMessageRecordItemBOOL(1, 0, 0));
    EXPECT_STREQ(item->GetClassName(), "CMessageRecordItemBOOL");
    auto* yes = dynamic_cast<CMessageRecordItemBOOL*>(item.get());
    ASSERT_NE(yes, nullptr);
    // Changed through the derived pointer and read back through the base pointer: both refer to
    // the same cell.
    yes->SetValue(0, 0, 0);
    EXPECT_EQ(item->GetIconIndex(), 0);
    std::unique_ptr<CReportRecordItem> other(new CMessageRecordItemCNumber(1));
    // A cell of another class gives null from the checked cast, which lets callers test the class
    // before using its setters.
    EXPECT_EQ(dynamic_cast<CMessageRecordItemBOOL*>(other.get()), nullptr);
}

} // namespace
