// The customer, business-client, survey and salesman rows of other screens:
// cells in column order from the procedures' values, the coded cells with
// their icons, what the rows keep, the salesman's fee and the colours.
#include "controls/CCellSources.h"
#include "controls/CDocCellSources.h"
#include "controls/CMessageRecordItemBOOL.h"
#include "controls/CMessageRecordItemCNumber64.h"
#include "controls/CRecordBizCustomer.h"
#include "controls/CRecordBusiness.h"
#include "controls/CRecordCuHappyCall.h"
#include "controls/CRecordEachCustomerMemo.h"
#include "controls/CRecordFindBizName.h"
#include "controls/CRecordGetCustomerInfo.h"
#include "controls/CRecordMileage.h"
#include "controls/CRecordReportBusiness.h"
#include "controls/CRecordSurvey.h"
#include "controls/CRecordSurveyCu.h"
#include "controls/CRecordSurveyResultList.h"
#include "controls/CRecordSurveyResultOne.h"
#include "controls/MessageRecordItems.h"
#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "support/RowTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

namespace {

// One-digit hour and minute parts show that the date cells pad with zeros: 9:05 has to appear as
// 09 and 05.
const QDateTime kApr20(QDate(2021, 4, 20), QTime(9, 5));

// The item is used without a null check, so the index must lie within the row.
int Icon(const CReportRecord& row, int item) { return row.GetItem(item)->GetIconIndex(); }

// Kinds 0 to 5 each have a text, and a value on either side of that range gives an empty cell. The
// phone number stays as it was passed here, while the member and find rows below put dashes into
// it.
TEST(BizClientRows, PaymentKindsOfTheSearch)
{
    struct Case { int kind; const char* text; } cases[] = {
        {0, "현금"}, {1, "신용"}, {2, "전자"}, {3, "장부"}, {4, "송금"}, {5, "카드"}, {6, ""}, {-1, ""},
    };
    for (const Case& c : cases) {
        const CRecordFindBizName row(31, QStringLiteral("한빛상사"), QStringLiteral("김담당"),
                                     QStringLiteral("0212345678"), c.kind);
        EXPECT_EQ(Captions(row), (QStringList{"한빛상사", "김담당", "0212345678", QString::fromUtf8(c.text)}))
            << c.kind;
        EXPECT_EQ(row.m_nBizID, 31);
    }
    // A row built without arguments has the ID 0.
    EXPECT_EQ(CRecordFindBizName().m_nBizID, 0);
}

// The first cell has no caption and shows the tick through its icon: 1 when unticked, 2 when
// ticked.
TEST(BizClientRows, MemberCustomers)
{
    const CRecordBizCustomer row(1234, QStringLiteral("홍길동"), QStringLiteral("0212345678"),
                                 QStringLiteral("총무부"), QStringLiteral("과장"), QStringLiteral("월정산"),
                                 QStringLiteral("메모"), 0);
    EXPECT_EQ(Captions(row),
              (QStringList{"", "1234", "홍길동", "02-1234-5678", "총무부", "과장", "월정산", "메모"}));
    EXPECT_EQ(Icon(row, 0), 1);
    EXPECT_EQ(row.m_nCustomerID, 1234);
    EXPECT_FALSE(row.m_bChecked);
    // Any non-zero value counts as ticked: 5 gives true and the same icon as 1 would, not an icon
    // computed from 5.
    const CRecordBizCustomer ticked(7, {}, {}, {}, {}, {}, {}, 5);
    EXPECT_TRUE(ticked.m_bChecked);
    EXPECT_EQ(Icon(ticked, 0), 2);
}

// The cell order differs from the argument order: the department is the last argument but stands
// right after the company name. The tick cell is the second one here, and its unticked icon is 0,
// not 1 as in the member row.
TEST(CustomerRows, TheFindDialogsCustomers)
{
    const CRecordGetCustomerInfo row(55, QStringLiteral("홍길동"), QStringLiteral("01012345678"),
                                     QStringLiteral("한빛상사"), QStringLiteral("역삼동"),
                                     QStringLiteral("서울 강남구 테헤란로 1"), QStringLiteral("총무부"));
    EXPECT_EQ(Captions(row), (QStringList{"55", "", "홍길동", "010-1234-5678", "한빛상사", "총무부", "역삼동",
                                          "서울 강남구 테헤란로 1"}));
    EXPECT_EQ(Icon(row, 1), 0);
    EXPECT_EQ(row.m_nCustomerID, 55);
    EXPECT_EQ(row.m_bChecked, 0);
}

// A memo's date is its last argument and its first cell, and its ID is kept in the row without
// being shown.
TEST(CustomerRows, MemosAndMileage)
{
    const CRecordEachCustomerMemo memo(9, QStringLiteral("정운영"), QStringLiteral("오후 배송만"), kApr20);
    EXPECT_EQ(Captions(memo), (QStringList{"04월20일 09시05분", "정운영", "오후 배송만"}));
    EXPECT_EQ(memo.m_nMemoID, 9);

    // Only kind 0 has a text of its own; every other value tried, including -1, falls to the
    // second text.
    struct Case { int kind; const char* text; } kinds[] = {{0, "오더"}, {2, "입금"}, {1, "입금"}, {-1, "입금"}};
    for (const Case& k : kinds)
        EXPECT_EQ(Captions(CRecordMileage(kApr20, 12500, -3000, k.kind, QStringLiteral("적립"))),
                  (QStringList{"04월20일 09시05분", "12,500", "-3,000", QString::fromUtf8(k.text), "적립"}))
            << k.kind;
}

// Cells 0 and 1 are ticks that start empty, and cells 8 and 9 show the flags passed in. The icons
// of those two start at 2, so a flag of 1 gives icon 3 and a flag of 0 gives icon 2.
TEST(CustomerRows, HappyCallRowsStartUntickedBesideTheCurrentFlags)
{
    const CRecordCuHappyCall row(77, QStringLiteral("한빛상사"), QStringLiteral("홍길동"), QStringLiteral("총무부"),
                                 QStringLiteral("김담당"), QStringLiteral("0212345678"), QStringLiteral("역삼동"), 1, 0);
    EXPECT_EQ(Captions(row), (QStringList{"", "", "한빛상사", "홍길동", "총무부", "김담당", "0212345678", "역삼동",
                                          "", ""}));
    EXPECT_EQ((std::vector{Icon(row, 0), Icon(row, 1), Icon(row, 8), Icon(row, 9)}), (std::vector{0, 0, 3, 2}));
    EXPECT_EQ(row.m_nCustomerID, 77);
    // The row's own flags start at 0 even though the call passed 1 for one of them; the passed
    // values reach the icons only.
    EXPECT_EQ(row.m_bNoDispatchCall + row.m_bNoCompleteCall, 0);
    // The flags are swapped to prove that each one reaches its own cell.
    const CRecordCuHappyCall both(78, {}, {}, {}, {}, {}, {}, 0, 1);
    EXPECT_EQ((std::vector{Icon(both, 8), Icon(both, 9)}), (std::vector{2, 3}));
}

// Follows a survey through its rows: the options to choose from, the survey with and without its
// choices, the list of results and the votes for one option.
TEST(SurveyRows, OptionsSurveysAndResults)
{
    const QStringList options{QStringLiteral("매우 만족"), QStringLiteral("보통"), QStringLiteral("불만")};
    std::vector<std::unique_ptr<CRecordSurveyCu>> rows;
    for (int i = 0; i < options.size(); ++i)
        rows.push_back(std::make_unique<CRecordSurveyCu>(i, options[i], 0));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[size_t(i)]->m_nIndex, i);
        EXPECT_EQ(rows[size_t(i)]->m_bChecked, 0);
        EXPECT_EQ(rows[size_t(i)]->m_strText, options[i]);
        EXPECT_EQ(Captions(*rows[size_t(i)]), (QStringList{"", options[i]}));
        EXPECT_EQ(Icon(*rows[size_t(i)], 0), 0);
    }
    // The tick passed to the constructor decides the icon, so an option can also start ticked.
    EXPECT_EQ(Icon(CRecordSurveyCu(0, {}, 1), 0), 1);

    const CRecordSurvey shown(21, QStringLiteral("배송 만족도"), 1);
    EXPECT_EQ(Captions(shown), (QStringList{"", "배송 만족도"}));
    EXPECT_EQ(Icon(shown, 0), 1);
    EXPECT_EQ((std::vector{shown.m_nSurveyID, shown.m_bShow}), (std::vector{21, 1}));
    // The survey editor's grid shows the ten choices after the title.
    const CRecordSurvey editor(22, QStringLiteral("제목"), options, 0);
    // One tick cell, the title and ten choices make 12. Only three choices are passed, and the
    // other seven cells must exist with empty text.
    ASSERT_EQ(editor.GetItemCount(), 12);
    EXPECT_EQ(Captions(editor).mid(1), (QStringList{"제목", "매우 만족", "보통", "불만", "", "", "", "", "", "", ""}));
    EXPECT_EQ(Icon(editor, 0), 0);

    // The count passed last is the first cell, and this date format includes the year, unlike the
    // memo and mileage rows.
    const CRecordSurveyResultList listed(21, kApr20, QStringLiteral("배송 만족도"), 3);
    EXPECT_EQ(Captions(listed), (QStringList{"3", "2021년04월20일 09시05분", "배송 만족도"}));
    EXPECT_EQ(listed.m_nSurveyID, 21);
    // The vote count is grouped by thousands in its cell, while the survey ID is kept but not
    // shown.
    const CRecordSurveyResultOne votes(21, QStringLiteral("기타"), 12345);
    EXPECT_EQ(Captions(votes), (QStringList{"기타", "12,345"}));
    EXPECT_EQ(votes.m_strText, QStringLiteral("기타"));
    EXPECT_EQ(votes.m_nSurveyID, 21);
}

// The salesman row reads its company name from the document.
class SalesmanRows : public ::testing::Test {
protected:
    // The order matters: the sources are built on a document that already exists, and they are
    // made current before a test creates a row that looks up company 700.
    void SetUp() override
    {
        doc = std::make_unique<CPloverDoc>(app);
        auto company = std::make_unique<CObjCompany>();
        company->m_nCompanyID = 700;
        company->m_strName = QStringLiteral("한빛본사");
        doc->m_mapAllCompany[700] = std::move(company);
        sources = std::make_unique<CDocCellSources>(app, *doc);
        CCellSources::SetCurrent(sources.get());
    }
    void TearDown() override
    {
        // The current pointer is cleared first because it is a raw pointer that would otherwise
        // dangle once the sources are destroyed. The sources go before the document they were
        // built on.
        CCellSources::SetCurrent(nullptr);
        sources.reset();
        doc.reset();
    }
    // Declared first, so it is destroyed last: the document and the sources are both built with
    // it.
    CPloverApp app;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CDocCellSources> sources;
};

// The constructor is given a password, but the row must drop it: the field stays empty and no cell
// contains any of it.
TEST_F(SalesmanRows, ASalesmanKeepsNoPassword)
{
    const CRecordBusiness row(5, 700, QStringLiteral("최영업"), QStringLiteral("01055556666"),
                              QStringLiteral("강남 담당"), 10, CRecordBusiness::FeePercent, QStringLiteral("sales5"),
                              QStringLiteral("stored-secret"));
    // The row is given company 700, and its first cell shows the name stored in the document. The
    // phone number has dashes in the cell and plain digits in the field.
    EXPECT_EQ(Captions(row), (QStringList{"한빛본사", "최영업", "010-5555-6666", "강남 담당"}));
    EXPECT_EQ((std::vector{row.m_nSalesmanID, row.m_nFee, row.m_nFeeKind}), (std::vector{5, 10, 0}));
    EXPECT_EQ(row.m_strName + "|" + row.m_strTel + "|" + row.m_strMemo + "|" + row.m_strLoginID,
              QStringLiteral("최영업|01055556666|강남 담당|sales5"));
    EXPECT_TRUE(row.m_strPassword.isEmpty());
    for (int i = 0; i < row.GetItemCount(); ++i)
        EXPECT_FALSE(Caption(row, i).contains(QStringLiteral("secret")));
}

// A percentage fee is taken from the sum of both commissions: (30,000 + 20,000) * 10 / 100 =
// 5,000. A fee per order is calls times fee: 12 * 500 = 6,000. A negative fee counts as 0, but a
// negative commission does give a negative result: 15% of -1,000 is -150. The 29% case must be
// exactly 29, although 100 * 0.29 in doubles falls just below it.
TEST(SalesRows, CommissionsAndTheSalesmansFee)
{
    struct Case {
        int calls, cashCommission, creditCommission, fee, kind;
        const char* total;
        const char* salesFee;
    } cases[] = {
        {12, 30000, 20000, 10, CRecordBusiness::FeePercent, "50,000", "5,000"},
        {12, 60, 40, 29, CRecordBusiness::FeePercent, "100", "29"},
        {12, 30000, 20000, 0, CRecordBusiness::FeePercent, "50,000", "0"},
        {12, 30000, 20000, -5, CRecordBusiness::FeePercent, "50,000", "0"},
        {12, 30000, 20000, 500, CRecordBusiness::FeePerOrder, "50,000", "6,000"},
        {12, 30000, 20000, 500, 7, "50,000", "6,000"}, // any kind but 0 is per order
        {12, -1000, 0, 15, CRecordBusiness::FeePercent, "-1,000", "-150"},
        // Beyond 32 bits: the sum, a percentage of it and calls x fee.
        {3, INT_MAX, INT_MAX, 50, CRecordBusiness::FeePercent, "4,294,967,294", "2,147,483,647"},
        {100000, 0, 0, 50000, CRecordBusiness::FeePerOrder, "0", "5,000,000,000"},
    };
    for (const Case& c : cases) {
        const CRecordReportBusiness row(4, 8, c.calls, 40000, 80000, 120000, c.cashCommission, c.creditCommission,
                                        c.fee, c.kind);
        const QStringList cells = Captions(row);
        ASSERT_EQ(cells.size(), 10);
        // The first two figures and the call count come through in order, followed by the three
        // amounts; the totals are in cells 8 and 9.
        EXPECT_EQ(cells.mid(0, 6), (QStringList{"4", "8", FormatMoney(c.calls), "40,000", "80,000", "120,000"}));
        EXPECT_EQ(cells[8], QString::fromUtf8(c.total)) << c.fee;
        EXPECT_EQ(cells[9], QString::fromUtf8(c.salesFee)) << c.fee << " " << c.kind;
    }
    // 99% of 3,000,000,000 is beyond 32 bits both before and after the division, so the whole
    // calculation has to be done in 64 bits.
    EXPECT_EQ(CRecordReportBusiness::SalesFee(3000000000LL, 0, 99, 0), 2970000000LL);
}

// Twice INT_MAX is 4,294,967,294. Cut to 32 bits it would become -2 and be sorted between -5 and
// 1,000.
TEST(SalesRows, WideFiguresSortByValueAndSurviveACopy)
{
    RowGrid grid({new CRecordReportBusiness(0, 0, 0, 0, 0, 0, INT_MAX, INT_MAX, 0, 0),
                  new CRecordReportBusiness(0, 0, 0, 0, 0, 0, 900, 100, 0, 0),
                  new CRecordReportBusiness(0, 0, 0, 0, 0, 0, -5, 0, 0, 0)});
    // The sort is set before Populate, which builds the rows the column is then read from.
    grid.Model().SetSortColumn(grid.Model().GetColumn(8), true);
    grid.Model().Populate();
    EXPECT_EQ(grid.Column(8), (QStringList{"-5", "1,000", "4,294,967,294"}));

    // The item types are registered before the round trip, because the copy has to get its 64-bit
    // item class back and not just the text.
    RegisterMessageRecordItems();
    CRecordReportBusiness row(0, 0, 7, 0, 0, 0, INT_MAX, INT_MAX, 0, 1);
    const auto copies = CReportModel::ReadRecords(CReportModel::WriteRecords({&row}));
    ASSERT_EQ(copies.size(), 1u);
    // The cast proves the class of the copied item. A 32-bit item in its place would give null
    // here.
    auto* wide = dynamic_cast<CMessageRecordItemCNumber64*>(copies.front()->GetItem(8));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->GetNumber(), 4294967294LL);
    EXPECT_EQ(Caption(*copies.front(), 8), QStringLiteral("4,294,967,294"));
}

// Puts one row of every kind through the shared colour rules, with empty values so that nothing in
// the data influences the result.
TEST(CustomerRows, StripesAndUndeliverable)
{
    std::vector<std::unique_ptr<CReportRecord>> rows;
    rows.emplace_back(new CRecordFindBizName(1, {}, {}, {}, 0));
    rows.emplace_back(new CRecordBizCustomer(1, {}, {}, {}, {}, {}, {}, 0));
    rows.emplace_back(new CRecordGetCustomerInfo(1, {}, {}, {}, {}, {}, {}));
    rows.emplace_back(new CRecordEachCustomerMemo(1, {}, {}, kApr20));
    rows.emplace_back(new CRecordCuHappyCall(1, {}, {}, {}, {}, {}, {}, 0, 0));
    rows.emplace_back(new CRecordMileage(kApr20, 0, 0, 0, {}));
    rows.emplace_back(new CRecordSurveyCu(0, {}, 0));
    rows.emplace_back(new CRecordSurvey(1, {}, 0));
    rows.emplace_back(new CRecordSurveyResultList(1, kApr20, {}, 0));
    rows.emplace_back(new CRecordSurveyResultOne(1, {}, 0));
    rows.emplace_back(new CRecordBusiness(1, 0, {}, {}, {}, 0, 0, {}, {}));
    rows.emplace_back(new CRecordReportBusiness(0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    for (const auto& row : rows) {
        // An invalid colour means that none is set. Even rows have no background of their own and
        // odd rows are grey.
        EXPECT_FALSE(Metrics(*row, 0).clrBackground.isValid());
        EXPECT_EQ(Metrics(*row, 1).clrBackground, QColor(245, 245, 245));
        // The text passed last turns the row red when it reads "Undeliverable"; another text
        // leaves the foreground unset.
        EXPECT_EQ(Metrics(*row, 0, 0, QStringLiteral("Undeliverable")).clrForeground, QColor(255, 0, 0));
        EXPECT_FALSE(Metrics(*row, 2, 0, QStringLiteral("배달")).clrForeground.isValid());
    }
}

} // namespace
