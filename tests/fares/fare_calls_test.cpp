// The fare table's call texts per scheme and fare mode, the words for the
// procedures' codes, and the rows' amounts in won.
#include "controls/CRecordCostTable.h"
#include "services/CFareService.h"

#include <gtest/gtest.h>

namespace {

using Form = CFareService::tagFareTableForm;
using Scheme = CFareService::FareScheme;

// The login and the chosen company 1001 differ, so an expected text shows which of them a call
// used. The other numbers differ too (type 3, client 77, codes 11 and 22), which makes swapped
// arguments visible. The apostrophe in the destination forces the quoting to show: O'Neil동 has to
// come out as 'O''Neil동'.
Form MakeForm(int login, bool newPrice, int mode)
{
    Form f;
    f.nLoginCompany = login;
    f.bNewPrice = newPrice;
    f.nCompany = 1001; // chosen, not the login
    f.nMode = mode;
    f.nType = 3;
    f.nClient = 77;
    f.nStartCode = 11;
    f.nDestCode = 22;
    f.strStart = QStringLiteral("역삼동");
    f.strDest = QStringLiteral("O'Neil동");
    f.strStartSido = QStringLiteral("서울");
    f.strStartGugun = QStringLiteral("강남구");
    f.strDestSido = QStringLiteral("경기");
    f.strDestGugun = QStringLiteral("성남시");
    return f;
}

// Logins 640 and 967 give the cost-item scheme with the flag either way; only for a login such as
// 1000 does the new-price flag decide between NewPrice and Text.
TEST(FareTableCalls, SchemeComesFromTheLoginFirstThenTheChosenCompany)
{
    EXPECT_EQ(CFareService::SchemeOf(640, false), Scheme::CostItem);
    EXPECT_EQ(CFareService::SchemeOf(967, true), Scheme::CostItem);
    EXPECT_EQ(CFareService::SchemeOf(1000, true), Scheme::NewPrice);
    EXPECT_EQ(CFareService::SchemeOf(1000, false), Scheme::Text);
}

TEST(FareTableCalls, CallPerSchemeAndFareMode)
{
    struct Case {
        int login;
        bool newPrice;
        int mode;
        const char* search;
        const char* save;
    };
    // In the new-price scheme the mode picks the procedure and its key: mode 0 passes type 3, mode
    // 1 passes client 77. In the text scheme the search keeps one procedure and passes the mode as
    // its second argument, while the save changes procedure and puts the client first for mode 1.
    const Case cases[] = {
        // cost-item logins: one search procedure per result layout; the mode does not count
        {640, false, 0, "ca_CostTableEx2_txt (77, 3, 1001, 11,22)",
         "ca_CostTableAddEx(1001,'서울','강남구','역삼동','경기','성남시','O''Neil동',11,22,1,2,3,4,5,6,3)"},
        {967, true, 1, "ca_CostTableEx2_np (77, 3, 1001, 11,22)",
         "ca_CostTableAddEx(1001,'서울','강남구','역삼동','경기','성남시','O''Neil동',11,22,1,2,3,4,5,6,3)"},
        {1000, true, 0, "ca_PriceGet (1001, 3, 11, 22)", "ca_PriceSet(1001,3,11,22,1,2,3,4,5,6)"},
        {1000, true, 1, "ca_PriceBizGet (1001, 77, 11, 22)", "ca_PriceBizSet(1001,77,11,22,1,2,3,4,5,6)"},
        // the dong-name saves store under the chosen company (1001), as searched
        {1000, false, 0, "ca_CostTable4 (77, 0, 1001,'역삼동','O''Neil동')",
         "ca_CostTableAdd4(1001,0,11,'역삼동',0,22,'O''Neil동',1,2,3,4,5,6)"},
        {1000, false, 1, "ca_CostTable4 (77, 1, 1001,'역삼동','O''Neil동')",
         "ca_CostTableForCustomerAdd4(77,1001,0,11,'역삼동',0,22,'O''Neil동',1,2,3,4,5,6)"},
    };
    for (const Case& c : cases) {
        const Form f = MakeForm(c.login, c.newPrice, c.mode);
        SCOPED_TRACE(c.search);
        // The comparison is exact down to blanks: these search texts have a space before the
        // parenthesis and the save texts have none.
        EXPECT_EQ(CFareService::SearchCall(f).Text(), QString::fromUtf8(c.search));
        EXPECT_EQ(CFareService::SaveCall(f, {1, 2, 3, 4, 5, 6}).Text(), QString::fromUtf8(c.save));
        EXPECT_TRUE(CFareService::SaveCall(f, {1, 2, 3, 4, 5, 6}).IsValid());
        // the layout of the answer follows the chosen company alone
        EXPECT_EQ(CFareService::NewPriceLayout(f), c.newPrice);
    }
}

TEST(FareTableCalls, DeleteAndEditCalls)
{
    // Deleting depends on the login alone, with no new-price flag; the fare id 55 and the second
    // number pass through unchanged.
    EXPECT_EQ(CFareService::DeleteCall(640, 55, 2).Text(), QStringLiteral("ca_CostTableDelEx(55, 2)"));
    EXPECT_EQ(CFareService::DeleteCall(1000, 55, 1).Text(), QStringLiteral("ca_CostTableDel(55, 1)"));

    struct Case {
        int login;
        bool newPrice;
        int mode;
        const char* call;
    };
    // What identifies the fare varies by scheme. The cost-item and text edits send fare id 55, led
    // by type 4 or by the mode; the new-price edits send company and place codes instead, with
    // client 77 for mode 1 and type 4 for mode 0. The blank after some closing parentheses is part
    // of the expected text.
    const Case cases[] = {
        {967, true, 1, "ca_CostTableEditEx (4, 55,'역삼동','서초동',12550,2,3,4,5,6) "},
        {1000, true, 1, "ca_PriceBizSet (1001, 77, 11, 22,12550,2,3,4,5,6)"},
        {1000, true, 0, "ca_PriceUp (1001, 4, 11, 22,12550,2,3,4,5,6)"},
        {1000, false, 1, "ca_CostTableEdit3 (1, 55,'역삼동','서초동',12550,2,3,4,5,6) "},
        {1000, false, 0, "ca_CostTableEdit3 (0, 55,'역삼동','서초동',12550,2,3,4,5,6) "},
    };
    for (const Case& c : cases) {
        CFareService::tagFareEdit e;
        e.nLoginCompany = c.login;
        e.bNewPrice = c.newPrice;
        e.nMode = c.mode;
        e.nFareId = 55;
        e.nType = 4;
        e.nCompany = 1001;
        e.nClient = 77;
        e.nStartCode = 11;
        e.nDestCode = 22;
        e.strStart = QStringLiteral("역삼동");
        e.strDest = QStringLiteral("서초동");
        // 12550 is not a whole thousand or hundred, so rounding or scaling on the way into the
        // call would change the text.
        e.fares = {12550, 2, 3, 4, 5, 6};
        EXPECT_EQ(CFareService::EditCall(e).Text(), QString::fromUtf8(c.call));
    }
}

TEST(FareTableCalls, WordsForTheCodes)
{
    struct Case {
        int code;
        const char* save;
        const char* edit;
    };
    // The same code can read differently after a save and after an edit: 0 means an unregistered
    // fare type for one and a fare not found for the other. An unlisted failure such as -9 gives
    // no words for a save but the general failure text for an edit.
    const Case cases[] = {
        {5, "", ""},
        {1, "", ""},
        {0, "아직 등록되지 않은 요금 타입입니다. 프로그램사에 문의 하세요.",
         "수정할 요금을 찾지 못했습니다. 요금을 다시 검색해 주세요."},
        {-1, "이미 등록된 요금입니다. \n해당구간 요금에 실패하였습니다.", "요금을 수정하지 못했습니다."},
        {-2, "요금표를 수정할 권한이 없습니다.", "요금표를 수정할 권한이 없습니다."},
        {-3, "출발지와 도착지를 선택해 주세요.", "요금을 수정하지 못했습니다."},
        {-4, "저장할 요금이 없습니다.", "저장할 요금이 없습니다."},
        {-9, "", "요금을 수정하지 못했습니다."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CFareService::SaveMessage(c.code), QString::fromUtf8(c.save)) << c.code;
        // Code 5 is compared for saving only, so the empty edit text in its row states nothing
        // about EditMessage.
        if (c.code != 5) {
            EXPECT_EQ(CFareService::EditMessage(c.code), QString::fromUtf8(c.edit)) << c.code;
        }
    }
}

TEST(FareTableRows, RowsKeepTheStoredAmountsInWon)
{
    // 12550 and 12549 straddle a rounding step, and 0 and 1000001 cover an empty and a large
    // amount; each must stay as given.
    CRecordCostTable plain(1, QStringLiteral("기본"), QString(), QStringLiteral("가"), QStringLiteral("나"), 12550,
                           12549, 999, 0, 1000001, 7);
    EXPECT_EQ((std::vector<int>(plain.m_anFare, plain.m_anFare + 6)),
              (std::vector<int>{12550, 12549, 999, 0, 1000001, 7}));
    CRecordCostTable keyed(1, 2, 3, 4, 5, QStringLiteral("가"), QStringLiteral("나"), 12550, 1, 2, 3, 4, 5, 1);
    EXPECT_EQ(keyed.m_anFare[0], 12550);
    // Update replaces all six amounts. The 3 and 4 after them are separate arguments and must not
    // reach the fares, which end in 5.
    keyed.Update({}, {}, QStringLiteral("가"), QStringLiteral("나"), 12551, 22500, 2, 3, 4, 5, 3, 4);
    EXPECT_EQ((std::vector<int>(keyed.m_anFare, keyed.m_anFare + 6)), (std::vector<int>{12551, 22500, 2, 3, 4, 5}));
}

} // namespace
