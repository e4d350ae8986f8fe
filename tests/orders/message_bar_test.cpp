/*
 * Checks which buttons the message bar offers for an order, in what sequence they stand, and how
 * the bar's markup treats special characters. Own and Foreign build a context for the two sides of
 * an order, a case then changes the few fields it is about, and Ids reduces the result of
 * MessageBarButtons to its numbers. In the expected lists the state buttons come first, the
 * sharing buttons after them, and the program company button last. Plain values go in and come
 * out, so neither a window nor a database is involved.
 */
#include "orders/board/CMessageBarButtons.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keeps the sequence of the bar, so a comparison with a literal list fails on a moved button as
// well as on a missing or extra one.
std::vector<int> Ids(const CMessageBarContext& c)
{
    std::vector<int> ids;
    for (const CBarButton& b : MessageBarButtons(c))
        ids.push_back(b.nID);
    return ids;
}

// An own order of the logged-in company, known in the company map, no sharing values.
CMessageBarContext Own(int state, int shareKind = 0)
{
    CMessageBarContext c;
    c.nState = state;
    c.nShareKind = shareKind;
    c.bOwnerIsOwnCompany = true;
    c.bOwnerKnown = true;
    // Owner, parent and login are all 1000, but nLoginGroupCode keeps its default, so button 32918
    // stays away until a test sets a group.
    c.nOwnerCompanyID = 1000;
    c.nOwnerParentCode = 1000;
    c.nCompanyCode = 1000;
    return c;
}

// The owner 2000 differs from the login 1000. bOwnerIsOwnCompany and bOwnerKnown keep the defaults
// of the struct; a case that needs one sets it itself, as the subway case does.
CMessageBarContext Foreign(int state, int shareKind)
{
    CMessageBarContext c;
    c.nState = state;
    c.nShareKind = shareKind;
    c.bForeign = true;
    c.nOwnerCompanyID = 2000;
    c.nCompanyCode = 1000;
    return c;
}

} // namespace

TEST(MessageBarButtons, StateButtonsOverTheCases)
{
    struct Case {
        const char* name;
        CMessageBarContext ctx;
        std::vector<int> ids;
    };
    CMessageBarContext passed = Foreign(3, 4);
    // The one difference from otherCentre, which has the same state and share kind: with this flag
    // eight buttons are expected, without it none.
    passed.bTargetInOwnCenter = true;
    CMessageBarContext otherCentre = Foreign(3, 4);
    CMessageBarContext limited = Foreign(4, 0);
    limited.nForeignOrderMode = 1;
    CMessageBarContext subway = Foreign(5, 1);
    subway.bOwnerIsOwnCompany = true;
    subway.nCarKind = 4;
    // With share kinds 3 and 4 an own order loses 179 and 32914. In state 2 the buttons 1150,
    // 32896 and 32821 remain, in state 5 just 32821.
    CMessageBarContext handedOut = Own(2, 3);
    CMessageBarContext handedOutRunning = Own(5, 4);
    const Case cases[] = {
        {"own, state 2", Own(2), {1143, 1144, 1146, 1150, 32930, 32821, 179, 32914}},
        {"own, state 4", Own(4), {1143, 1144, 1145, 1146, 1148, 1149, 1150, 32930, 32821, 179, 32914}},
        {"own, state 7", Own(7), {1143, 1144, 1145, 1146, 32930, 32821, 179, 32914}},
        {"own, state 0", Own(0), {1144, 1145, 1146, 1150, 32930, 32821, 179, 32914}},
        {"passed to own centre, state 3", passed, {1143, 1144, 1145, 1147, 1148, 1149, 32930, 180}},
        {"handed to another centre", otherCentre, {}},
        {"foreign mode 1, state 4", limited, {1148, 1149}},
        {"foreign subway order, state 5", subway, {1147, 1149}},
        {"own order handed out, state 2",
         handedOut, {1150, 32896, 32821}},
        {"own order handed out, running", handedOutRunning, {32821}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ids(c.ctx), c.ids) << c.name;
}

TEST(MessageBarButtons, SharingButtonsByShareKind)
{
    struct Case {
        int shareKind;
        int group;
        int inner;
        std::vector<int> sharing;
    };
    // With both share flags at 1, kind 1 drops 179, kind 2 drops 181, kind 5 drops 32914 and kind
    // 6 drops 32915. The rows with group 0 show neither 181 nor 32915, and 180 is there for each
    // kind but 0.
    const Case cases[] = {
        {0, 0, 0, {179, 32914}},
        {0, 1, 1, {179, 32914, 181, 32915}},
        {1, 1, 1, {32914, 181, 32915, 180}},
        {1, 0, 0, {32914, 180}},
        {2, 1, 1, {179, 32914, 32915, 180}},
        {5, 1, 1, {179, 181, 32915, 180}},
        {6, 1, 1, {179, 32914, 181, 180}},
        {7, 0, 1, {179, 32914, 180}},
    };
    for (const Case& c : cases) {
        CMessageBarContext ctx = Own(2, c.shareKind);
        ctx.nOwnerGroupShare = c.group;
        ctx.nOwnerInnerShare = c.inner;
        std::vector<int> ids = Ids(ctx);
        const std::vector<int> stateIds = {1143, 1144, 1146, 1150, 32930, 32821};
        // Has to stop the test here: the iterators below step six places in and would run past the
        // end of a shorter list.
        ASSERT_GE(ids.size(), stateIds.size()) << c.shareKind;
        EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 6), stateIds) << c.shareKind;
        EXPECT_EQ(std::vector<int>(ids.begin() + 6, ids.end()), c.sharing) << c.shareKind;
    }
    // Captions of the sharing buttons.
    const QVector<CBarButton> buttons = MessageBarButtons(Own(2, 1));
    EXPECT_EQ(buttons.back(), (CBarButton{180, QStringLiteral("공유 취소"), QStringLiteral("공유 취소 처리")}));
}

TEST(MessageBarButtons, OwnerMissingFromTheCompanyMap)
{
    // The same order with a known owner ends with 32914; without the owner in the map 179 is the
    // last button.
    CMessageBarContext fresh = Own(2, 0);
    fresh.bOwnerKnown = false;
    EXPECT_EQ(Ids(fresh).back(), 179);
    EXPECT_EQ(MessageBarButtons(fresh).back().strCaption, QStringLiteral("공유 시작"));

    CMessageBarContext shared = Own(2, 1);
    shared.bOwnerKnown = false;
    EXPECT_EQ(Ids(shared).back(), 180);

    // Differs from the case above in its state alone, and 180 is no longer the last button.
    CMessageBarContext waiting = Own(0, 1);
    waiting.bOwnerKnown = false;
    EXPECT_NE(Ids(waiting).back(), 180);

    // A foreign order handed over (share kind 3) may be taken up.
    CMessageBarContext passIn = Foreign(2, 3);
    EXPECT_EQ(Ids(passIn).back(), 179);
}

TEST(MessageBarButtons, ProgramCompanyButton)
{
    struct Case {
        const char* name;
        int group;
        int owner;
        int parent;
        int second;
        bool shared;
        const char* caption; // null: no button
    };
    // Two conditions meet in the rows with a caption: the login's group is 2000 or 10000, and the
    // login 1000 is the owner, its parent or its second company. In the last row the group fits,
    // but 1001, 1002 and 1003 all miss 1000.
    const Case cases[] = {
        {"own company, group 2000", 2000, 1000, 0, 0, false, "플사공유"},
        {"own company, group 10000, shared", 10000, 1000, 0, 0, true, "플사공유 취소"},
        {"branch of the login", 2000, 1001, 1000, 0, false, "플사공유"},
        {"second company is the login", 2000, 1001, 0, 1000, false, "플사공유"},
        {"other group code", 3000, 1000, 0, 0, false, nullptr},
        {"no relation to the login", 2000, 1001, 1002, 1003, false, nullptr},
    };
    for (const Case& c : cases) {
        CMessageBarContext ctx = Own(2);
        ctx.nLoginGroupCode = c.group;
        // Own has already put 1000 into owner and parent, so both are overwritten; a parent left
        // at 1000 would tie the last row to the login.
        ctx.nOwnerCompanyID = c.owner;
        ctx.nOwnerParentCode = c.parent;
        ctx.nSecondCompanyID = c.second;
        ctx.bProgramShared = c.shared;
        const QVector<CBarButton> b = MessageBarButtons(ctx);
        if (c.caption) {
            EXPECT_EQ(b.back(), (CBarButton{32918, QString::fromUtf8(c.caption), QStringLiteral("프로그램사 공유")}))
                << c.name;
        } else {
            EXPECT_NE(b.back().nID, 32918) << c.name;
        }
    }
}

TEST(MessageBarButtons, MarkupEscapesAmpersandAndBrackets)
{
    EXPECT_EQ(EscapeBarText(QStringLiteral("A&B <주> >x")), QStringLiteral("A_B [주] ]x"));
    // The destination contains "%1" because a chain of QString::arg calls would fill such a text
    // in again.
    const QString markup = MessageBarMarkup(3, QStringLiteral("김&<박>"), QStringLiteral("역삼<1>"),
                                            QStringLiteral("%1 서초&"));
    EXPECT_TRUE(markup.contains(QStringLiteral("<Image Source='1020'/>"))) << markup.toStdString();
    EXPECT_TRUE(markup.contains(QStringLiteral("<Bold>김_[박]</Bold>"))) << markup.toStdString();
    // A "%1" in a text stays as typed.
    EXPECT_TRUE(markup.contains(QStringLiteral(">역삼[1] => %1 서초_</TextBlock>"))) << markup.toStdString();
}
