// The expansion of dispatch SMS templates for an order, and the rule whether
// the operator may read an order's text in clear.
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "dispatch/DispatchTemplate.h"
#include "dispatch/DispatchText.h"
#include "document/CPloverDoc.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TemplateText : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = std::make_unique<CPloverDoc>(app);
        AddCompany(1000, QStringLiteral("한빛퀵"), 10, 1000, 0);
    }
    void AddCompany(int id, const QString& name, int centre, int parent, int group)
    {
        auto c = std::make_unique<CObjCompany>();
        c->m_nCompanyID = id;
        c->m_strName = name;
        c->m_nCenterCode = centre;
        c->m_nParentCode = parent;
        c->m_nShareGroupID = group;
        doc->m_mapAllCompany[id] = std::move(c);
    }
    // An order of company 1000 with every field the tokens read.
    static CObjOrder Order()
    {
        CObjOrder o;
        o.m_nOrderID = 4321;
        o.m_nCompanyID = 1000;
        o.m_strStartPlace = QStringLiteral("역삼동");
        o.m_strDestPlace = QStringLiteral("서초동");
        o.m_nCustomerCharge = 15000;
        o.m_nTotalFare = 12000;
        o.m_nTripKind = 1;
        o.m_nPayKind = 0;
        o.m_strStartName = QStringLiteral("출발상회");
        o.m_strDestName = QStringLiteral("도착빌딩");
        o.m_strStartPerson = QStringLiteral("김출발");
        o.m_strDestPerson = QStringLiteral("이도착");
        o.m_strCustomerPerson = QStringLiteral("박주문");
        o.m_strStartDept = QStringLiteral("총무부");
        o.m_strDestDept = QStringLiteral("경리부");
        o.m_strCustomerDept = QStringLiteral("영업부");
        o.m_strStartPhone = QStringLiteral("0211112222");
        o.m_strDestPhone = QStringLiteral("02-3333-4444");
        o.m_strCustomerPhone = QStringLiteral("01055556666");
        o.m_strStartGuide = QStringLiteral("1층 안내데스크");
        o.m_strDestGuide = QStringLiteral("정문 경비실");
        o.m_strCustomerMemo = QStringLiteral("단골");
        o.m_strRemark = QStringLiteral("파손 주의");
        return o;
    }
    QString Expand(const QString& text, const CObjOrder& o) const { return ExpandDispatchTemplate(text, o, *doc); }

    CPloverApp app;
    std::unique_ptr<CPloverDoc> doc;
};

TEST_F(TemplateText, EachTokenTakesItsField)
{
    struct Case {
        const char* token;
        const char* value;
    };
    const Case cases[] = {
        {"[회사명]", "한빛퀵"},        {"[출발동]", "역삼동"},         {"[도착동]", "서초동"},
        {"[요금]", "15000원"},         {"[왕복]", "왕복"},             {"[결제]", "선불"},
        {"[S상호]", "출발상회"},       {"[D상호]", "도착빌딩"},        {"[S담당자]", "김출발"},
        {"[D담당자]", "이도착"},       {"[O담당자]", "박주문"},        {"[S부서]", "총무부"},
        {"[D부서]", "경리부"},         {"[O부서]", "영업부"},          {"[S전화]", "0211112222"},
        {"[D전화]", "02-3333-4444"},   {"[O전화]", "01055556666"},     {"[S약도]", "1층 안내데스크"},
        {"[D약도]", "정문 경비실"},    {"[O메모]", "단골"},            {"[적요]", "파손 주의"},
    };
    ASSERT_EQ(std::size(cases), size_t(kDispatchTokenCount));
    const CObjOrder o = Order();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_STREQ(kDispatchTokens[i], c.token);
        // Between other text, so that a token eating its neighbours shows.
        EXPECT_EQ(Expand(QStringLiteral("<") + QString::fromUtf8(c.token) + QStringLiteral(">"), o),
                  QStringLiteral("<") + QString::fromUtf8(c.value) + QStringLiteral(">"))
            << c.token;
    }
}

TEST_F(TemplateText, TokensTwiceUnknownBracketsAndEmptyFields)
{
    const CObjOrder o = Order();
    struct Case {
        const char* text;
        const char* expanded;
    };
    const Case cases[] = {
        {"[출발동]→[도착동] [요금]", "역삼동→서초동 15000원"},
        {"[출발동]-[출발동]/[출발동]", "역삼동-역삼동/역삼동"},
        {"[S고객] [급] [출발동", "[S고객] [급] [출발동"},
        {"[s상호][출발 동][요금 ]", "[s상호][출발 동][요금 ]"},
        {"", ""},
        {"[[출발동]]", "[역삼동]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expand(QString::fromUtf8(c.text), o), QString::fromUtf8(c.expanded)) << c.text;

    // An empty field makes its token disappear; a company not in the list gives an empty name.
    CObjOrder empty = o;
    empty.m_strStartName.clear();
    empty.m_strRemark.clear();
    empty.m_nCompanyID = 4040;
    EXPECT_EQ(Expand(QStringLiteral("a[S상호]b[적요]c[회사명]d"), empty), QStringLiteral("abcd"));
    // The amount is the billed amount as a plain number, no separators, negative kept.
    empty.m_nCustomerCharge = 0;
    EXPECT_EQ(Expand(QStringLiteral("[요금]"), empty), QStringLiteral("0원"));
    empty.m_nCustomerCharge = -1500;
    EXPECT_EQ(Expand(QStringLiteral("[요금]"), empty), QStringLiteral("-1500원"));
}

TEST_F(TemplateText, TripAndPaymentWords)
{
    struct Case {
        int pay, credit;
        const char* word;
    };
    const Case cases[] = {
        {0, 5, "선불"}, {1, 5, "착불"}, {2, 0, "신용"}, {2, 1, "전자"}, {2, 2, "장부"}, {2, 3, ""},
        {2, -1, ""},    {3, 1, "송금"}, {4, 2, "수금"}, {5, 0, "카드"}, {6, 0, ""},     {-1, 0, ""},
    };
    CObjOrder o = Order();
    for (const Case& c : cases) {
        o.m_nPayKind = short(c.pay);
        o.m_nCreditKind = c.credit;
        EXPECT_EQ(Expand(QStringLiteral("([결제])"), o), QStringLiteral("(%1)").arg(QString::fromUtf8(c.word)))
            << c.pay << "/" << c.credit;
    }
    const std::pair<int, const char*> trips[] = {{0, "편도"}, {1, "왕복"}, {2, "편도"}, {-1, "편도"}};
    for (const auto& [trip, word] : trips) {
        o.m_nTripKind = short(trip);
        EXPECT_EQ(Expand(QStringLiteral("[왕복]"), o), QString::fromUtf8(word)) << trip;
    }
}

// Inserted values are scanned by the later tokens; a value holding its own
// token is inserted once.
TEST_F(TemplateText, InsertedValuesAreRescannedByLaterTokensOnly)
{
    AddCompany(1000, QStringLiteral("빠른[요금]퀵[회사명]"), 10, 1000, 0);
    CObjOrder o = Order();
    o.m_strRemark = QStringLiteral("긴급[적요]");
    o.m_strStartPlace = QStringLiteral("[도착동]");
    EXPECT_EQ(Expand(QStringLiteral("[회사명]"), o), QStringLiteral("빠른15000원퀵[회사명]"));
    EXPECT_EQ(Expand(QStringLiteral("[적요]/[적요]"), o), QStringLiteral("긴급[적요]/긴급[적요]"));
    EXPECT_EQ(Expand(QStringLiteral("[출발동]"), o), QStringLiteral("서초동"));
    // A remark naming an earlier token keeps it: the earlier token's turn is over.
    o.m_strRemark = QStringLiteral("[출발동]");
    EXPECT_EQ(Expand(QStringLiteral("[적요]"), o), QStringLiteral("[출발동]"));
}

TEST_F(TemplateText, ThirtySyllablesAndFiveDigitsAreSixtyFiveBytes)
{
    CObjOrder o = Order();
    o.m_strRemark = QString(30, QChar(u'가'));
    o.m_strStartPhone = QStringLiteral("12345");
    const QString text = Expand(QStringLiteral("[적요][S전화]"), o);
    EXPECT_EQ(text, QString(30, QChar(u'가')) + QStringLiteral("12345"));
    EXPECT_EQ(SmsByteLength(text), 65);
}

TEST_F(TemplateText, VisibilityByCentreSharingGroupAndHeadOffice)
{
    // The operator: centre 10 of head office 1000, sharing group 7.
    app.m_company.m_nCenterCode = 10;
    app.m_company.m_nParentCode = 1000;
    app.m_company.m_nShareGroupID = 7;
    AddCompany(11, QStringLiteral("형제센터"), 11, 1000, 0);  // same head office
    AddCompany(20, QStringLiteral("공유센터"), 20, 2000, 7);  // same sharing group
    AddCompany(30, QStringLiteral("남의센터"), 30, 3000, 8);  // neither
    AddCompany(40, QStringLiteral("무그룹센터"), 40, 4000, 0); // group 0

    struct Case {
        int centre;
        int car;
        bool sharing;
        bool visible;
    };
    const Case cases[] = {
        // The own centre, whatever the kind and the flag.
        {10, 5, false, true}, {10, 0, true, true},
        // Same head office: subway kinds 4 and 6-10 with the flag, not 5, 3 or 11.
        {11, 4, true, true}, {11, 6, true, true}, {11, 7, true, true}, {11, 8, true, true},
        {11, 9, true, true}, {11, 10, true, true}, {11, 5, true, false}, {11, 3, true, false},
        {11, 11, true, false}, {11, 7, false, false},
        // Same sharing group.
        {20, 7, true, true}, {20, 4, true, true}, {20, 5, true, false}, {20, 7, false, false},
        // Another group and head office.
        {30, 7, true, false},
        // A centre outside the company list: parent and group 0.
        {99, 7, true, false},
    };
    for (const Case& c : cases) {
        app.m_bShareGroupRiders = c.sharing;
        CObjOrder o = Order();
        o.m_nRef62 = c.centre;
        o.m_nCarKind = short(c.car);
        EXPECT_EQ(IsOrderTextVisible(o, *doc), c.visible) << c.centre << "/" << c.car << "/" << c.sharing;
    }

    // Group 0 on both sides is no sharing group.
    app.m_bShareGroupRiders = true;
    app.m_company.m_nShareGroupID = 0;
    CObjOrder o = Order();
    o.m_nRef62 = 40;
    o.m_nCarKind = 7;
    EXPECT_FALSE(IsOrderTextVisible(o, *doc));
}

} // namespace
