// The board's right-click menu for an order, computed without a window.
#include "orders/board/CStateMenu.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace {

// An own order of the logged-in company (group 2000, sharing in groups)
// with every cancellation reason set.
CStateMenuContext OwnOrder(int state, int rider = 0, int shareKind = 0)
{
    // The defaults describe the plainest case: no rider, share kind 0 and every share flag on. A
    // test row then changes just the field it is about, so a difference in the resulting menu can
    // be traced to that one field.
    CStateMenuContext c;
    c.nState = state;
    c.nRiderID = rider;
    c.nShareKind = shareKind;
    c.bOwnCompany = true;
    c.nOrderGroupShare = 1;
    c.nOrderInnerShare = 1;
    c.nLoginGroupShare = 1;
    c.nLoginGroupCode = 2000;
    c.bHandOverPrograms = true;
    // Slot i gets the text with number i + 1, so slot 2 reads "사유3". The order test further down
    // relies on this shift when it checks the caption of 32797.
    for (int i = 0; i < 9; ++i)
        c.strCancelReasons[size_t(i)] = QStringLiteral("사유%1").arg(i + 1);
    return c;
}

// Starts from the own order, so the group code, share flags, hand-over flag and reasons stay set,
// and then flips the two ownership flags together. Rider and share kind have no defaults here,
// because the share kind decides which menu a foreign order gets.
CStateMenuContext Foreign(int state, int rider, int shareKind)
{
    CStateMenuContext c = OwnOrder(state, rider, shareKind);
    c.bForeign = true;
    c.bOwnCompany = false;
    return c;
}

// One row of the table: a context and what the built menu must show for it. An empty list means
// that nothing is claimed about that property, not that the menu has no such items.
struct MenuCase {
    const char* name;
    CStateMenuContext ctx;
    CStateMenu::Shape shape;
    std::vector<int> present;
    std::vector<int> absent;
    std::vector<int> enabled;
    // Stronger than the opposite of enabled: the ids listed here must also be in the menu, so they
    // need not be repeated under present.
    std::vector<int> disabled;
};

// Neighbouring rows often differ in one field only, and such a pair pins down the rule. When a
// rule changes, look at both rows of the pair.
std::vector<MenuCase> Cases()
{
    std::vector<MenuCase> cases;
    // Takes the context by value, edits that copy and returns it, so a variation can be written
    // inside the row without disturbing any other row.
    auto with = [](CStateMenuContext c, const std::function<void(CStateMenuContext&)>& f) {
        f(c);
        return c;
    };
    cases.push_back({"own waiting order without rider", OwnOrder(0), CStateMenu::ShapeFull, {32895, 1146, 32922, 32924},
                     {32908, 32921, 32896}, {1145, 1146}, {1143, 1147, 1148, 1149}});
    // Compared with the row above, a rider and state 3 swap the items: 32908 and 32921 appear
    // while 32895 goes. Together with the next two rows this forms a ladder: 1147, 1148 and 1149
    // are all enabled in state 3, 1147 is off in state 4, and 1148 is off as well in state 5.
    cases.push_back({"own dispatched order with rider", OwnOrder(3, 7), CStateMenu::ShapeFull, {32921, 32908},
                     {32895, 32896}, {1143, 1145, 1147, 1148, 1149}, {}});
    cases.push_back({"progress enabled only in state 3", OwnOrder(4, 7), CStateMenu::ShapeFull, {}, {},
                     {1148, 1149}, {1147}});
    cases.push_back({"pickup and completion off in their own states", OwnOrder(5, 7), CStateMenu::ShapeFull, {}, {},
                     {1149}, {1148, 1147}});
    cases.push_back({"cancelled order: no hand-over items", OwnOrder(7, 7), CStateMenu::ShapeFull, {}, {32895, 32896},
                     {}, {}});
    cases.push_back({"received order: 1145 off", OwnOrder(2), CStateMenu::ShapeFull, {32895}, {}, {1143}, {1145}});
    cases.push_back({"never shown", OwnOrder(2, 0, 0), CStateMenu::ShapeFull, {}, {260, 261, 207, 32898}, {}, {}});
    cases.push_back({"card payment shows card item", with(OwnOrder(2), [](auto& c) { c.nPayKind = 5; }),
                     CStateMenu::ShapeFull, {32916}, {}, {}, {}});
    cases.push_back({"other payment hides card item", OwnOrder(2), CStateMenu::ShapeFull, {}, {32916}, {}, {}});
    // The other own-order rows keep group code 2000 from the helper. This row and the next try one
    // code that loses 32918 and the second code that keeps it.
    cases.push_back({"group code other than 2000/10000: no program share",
                     with(OwnOrder(2), [](auto& c) { c.nLoginGroupCode = 3000; }), CStateMenu::ShapeFull, {}, {32918},
                     {}, {}});
    cases.push_back({"group code 10000: program share", with(OwnOrder(2), [](auto& c) { c.nLoginGroupCode = 10000; }),
                     CStateMenu::ShapeFull, {32918}, {}, {}, {}});
    // Share items with the login's group share on.
    cases.push_back({"own unshared: share cancel off", OwnOrder(2, 0, 0), CStateMenu::ShapeFull, {179, 181, 180}, {},
                     {179, 181}, {180}});
    // An own order loses the share item matching the kind it already has: kind 1 drops 179, 2
    // drops 181, 5 drops 32914 and 6 drops 32915. The cancel item 180 stays in the menu for kind 0
    // but is greyed, and becomes enabled here.
    cases.push_back({"own shared to all: 179 goes", OwnOrder(2, 0, 1), CStateMenu::ShapeFull, {181, 180}, {179},
                     {180}, {}});
    cases.push_back({"own group share: 181 goes", OwnOrder(2, 0, 2), CStateMenu::ShapeFull, {179}, {181}, {}, {}});
    cases.push_back({"coalition share: 32914 goes", OwnOrder(2, 0, 5), CStateMenu::ShapeFull, {181, 32915}, {32914},
                     {}, {}});
    cases.push_back({"inner share: 32915 goes", OwnOrder(2, 0, 6), CStateMenu::ShapeFull, {32914, 181}, {32915}, {},
                     {}});
    // Both share flags of the order's company are off, yet only 181 is removed and 32915 stays.
    // The next row clears the inner flag alone and then 32915 is the one to go, so the checks stop
    // at the first that applies.
    cases.push_back({"order company without group share: 181 goes, first match only",
                     with(OwnOrder(2, 0, 0), [](auto& c) { c.nOrderGroupShare = 0; c.nOrderInnerShare = 0; }),
                     CStateMenu::ShapeFull, {32915}, {181}, {}, {}});
    cases.push_back({"order company without inner share", with(OwnOrder(2), [](auto& c) { c.nOrderInnerShare = 0; }),
                     CStateMenu::ShapeFull, {181}, {32915}, {}, {}});
    cases.push_back({"login without group share: 181 goes, 180 off for unshared",
                     with(OwnOrder(2), [](auto& c) { c.nLoginGroupShare = 0; }), CStateMenu::ShapeFull, {179, 180},
                     {181}, {179}, {180}});
    // The order is neither foreign nor of the login company. Its share kind is 0, for which an own
    // order has 180 greyed, but here 180 stays enabled.
    cases.push_back({"branch order (not the login company): share items stay on", with(OwnOrder(2, 0, 0), [](auto& c) {
                         c.bOwnCompany = false;
                     }),
                     CStateMenu::ShapeFull, {180}, {}, {180, 179}, {}});
    cases.push_back({"rider of another centre: kindness items", with(OwnOrder(4, 7), [](auto& c) {
                         c.bRiderOfOtherCenter = true;
                     }),
                     CStateMenu::ShapeFull, {204, 205}, {}, {}, {}});
    cases.push_back({"rider of another centre outside states 3-6", with(OwnOrder(2, 7), [](auto& c) {
                         c.bRiderOfOtherCenter = true;
                     }),
                     CStateMenu::ShapeFull, {}, {204, 205}, {}, {}});
    // Switching the programs off greys 32911 and 32913 without removing them, and 32934 is not
    // affected.
    cases.push_back({"no outside programs: functions 1 and 2 off",
                     with(OwnOrder(2), [](auto& c) { c.bHandOverPrograms = false; }), CStateMenu::ShapeFull, {}, {},
                     {32934}, {32911, 32913}});
    cases.push_back({"outside programs on", OwnOrder(2), CStateMenu::ShapeFull, {}, {}, {32911, 32913, 32934}, {}});
    // Foreign orders.
    cases.push_back({"foreign order shared to all", Foreign(4, 7, 1), CStateMenu::ShapeNone, {}, {1147}, {}, {}});
    // In this short menu 1147 is enabled although the order is in state 4, where the full menu of
    // an own order greys it. The state rules of the full menu therefore must not be carried over
    // to this shape.
    cases.push_back({"foreign order, foreign mode 1", with(Foreign(4, 7, 1), [](auto& c) { c.nForeignOrderMode = 1; }),
                     CStateMenu::ShapeProgress, {1147, 1148, 1149, 32908}, {1146, 1143}, {1147, 1148, 1149}, {}});
    cases.push_back({"foreign order, foreign mode 1, state 2",
                     with(Foreign(2, 0, 1), [](auto& c) { c.nForeignOrderMode = 1; }), CStateMenu::ShapeNone, {}, {},
                     {}, {}});
    // Car kind 4 gives the progress menu in state 2 with the foreign mode left at its default,
    // whereas the row above gets no menu in state 2 even with mode 1. It also lacks 32908, which
    // the mode 1 menu has.
    cases.push_back({"foreign subway order", with(Foreign(2, 0, 0), [](auto& c) { c.nCarKind = 4; }),
                     CStateMenu::ShapeProgress, {1147, 1148, 1149}, {32908}, {}, {}});
    // 32911 and 32913 are greyed here although the context still has the hand-over programs
    // switched on, so for a received order the share kind outweighs that flag.
    cases.push_back({"order handed over to us (3)", Foreign(2, 0, 3), CStateMenu::ShapeFull, {1146, 179, 32922},
                     {32930, 32825, 32824, 32795, 32807, 32806, 32821, 32895, 32804, 32805, 1144, 181, 180, 32914, 32915},
                     {}, {32911, 32913}});
    // The chained assignment sets both target flags. Kind 4 keeps 180 and loses 179, the reverse
    // of kind 3 in the row above.
    cases.push_back({"order handed over to us (4) within the centre",
                     with(Foreign(2, 0, 4), [](auto& c) { c.bTargetKnown = c.bTargetInOwnCenter = true; }),
                     CStateMenu::ShapeFull, {180}, {179, 181, 32914, 32915, 32930, 1144}, {}, {}});
    // A known target outside the own centre suppresses the menu altogether. The next row leaves
    // the target unknown and still gets the full menu, so unknown must not be treated as another
    // centre.
    cases.push_back({"kind 4 of another centre", with(Foreign(2, 0, 4), [](auto& c) { c.bTargetKnown = true; }),
                     CStateMenu::ShapeNone, {}, {}, {}, {}});
    cases.push_back({"kind 4, target unknown", Foreign(2, 0, 4), CStateMenu::ShapeFull, {1146}, {32930}, {}, {}});
    cases.push_back({"handed over: no program share", Foreign(2, 0, 3), CStateMenu::ShapeFull, {}, {32918}, {}, {}});
    // Own hand-overs.
    cases.push_back({"own hand-over picked up: card item goes too",
                     with(OwnOrder(5, 7, 3), [](auto& c) { c.nPayKind = 0; }), CStateMenu::ShapeOwnHandOver, {32821},
                     {32896, 32795}, {}, {}});
    return cases;
}

TEST(StateMenu, CasesOfThePartTable)
{
    for (const MenuCase& t : Cases()) {
        // Adds the row's name to each failure message. Without it a failed id could not be traced
        // to its row, since all rows run in one test.
        SCOPED_TRACE(t.name);
        const CStateMenu menu = CStateMenu::Build(t.ctx);
        EXPECT_EQ(menu.GetShape(), t.shape);
        for (int id : t.present)
            EXPECT_TRUE(menu.Contains(id)) << id;
        for (int id : t.absent)
            EXPECT_FALSE(menu.Contains(id)) << id;
        for (int id : t.enabled)
            EXPECT_TRUE(menu.IsEnabled(id)) << id;
        // Presence is checked along with the greyed look, so an item that dropped out of the menu
        // cannot pass as disabled.
        for (int id : t.disabled) {
            EXPECT_TRUE(menu.Contains(id)) << id;
            EXPECT_FALSE(menu.IsEnabled(id)) << id;
        }
        if (t.shape == CStateMenu::ShapeNone) {
            EXPECT_TRUE(menu.Items().isEmpty());
        }
    }
}

// Fixes the complete sequence of ids. Ids of popup entries stand where their popup sits: 32922 and
// 32924 share the fifth top entry, and the nine reasons with 32804 and 32805 follow 32930. A new
// item therefore has to be added to this list at its exact place.
TEST(StateMenu, FullMenuOrderForAReceivedCardOrder)
{
    CStateMenuContext c = OwnOrder(2);
    c.nPayKind = 5;
    const CStateMenu menu = CStateMenu::Build(c);
    const QVector<int> expected{1146,  1143,  1145,  1148,  32922, 32924, 1144,  1147,  1149,  32930, 32795, 32796,
                                32797, 32798, 32799, 32800, 32801, 32802, 32803, 32804, 32805, 32825, 32824, 32807,
                                32806, 32893, 32821, 32925, 179,   32914, 181,   32915, 32918, 180,   32895, 32911,
                                32913, 32934, 32916, 32926, 32823};
    EXPECT_EQ(menu.Ids(), expected);
    QStringList top;
    for (const CStateMenuItem& item : menu.Items())
        top << item.strCaption;
    // Comparing slices instead of single elements makes a menu that is too short fail the
    // comparison, because mid() clips at the end of the list.
    EXPECT_EQ(top.mid(4, 1), QStringList{QStringLiteral("신규 복사")});
    EXPECT_EQ(top.mid(9, 3), (QStringList{QStringLiteral("취소 상태"), QStringLiteral("메 세 지"),
                                          QStringLiteral("서 비 스")}));
    // The id is the first reason id plus the slot: 32797 - 32795 = 2, and slot 2 holds "사유3".
    EXPECT_EQ(menu.Find(32797)->strCaption, QStringLiteral("사유3"));
    EXPECT_EQ(menu.Find(32918)->strCaption, QStringLiteral("플사 공유"));
    // The shared flag changes the caption only. The command keeps its id, so a handler has to look
    // at the order's state to know which way to switch.
    c.bProgramShared = true;
    EXPECT_EQ(CStateMenu::Build(c).Find(32918)->strCaption, QStringLiteral("플사공유 취소"));
}

// Removal goes by position, so its order matters. The service popup starts at 11, moves to 8 once
// the three entries are gone, and to 7 after the reservation at 5 is taken out.
TEST(StateMenu, HandedOverToUsDropsTheThreeItemsAtPositionEight)
{
    const CStateMenu menu = CStateMenu::Build(Foreign(2, 0, 3));
    QStringList top;
    for (const CStateMenuItem& item : menu.Items())
        top << item.strCaption;
    // "문의 처리", "취소 상태" and "메 세 지" went from position 8, then
    // "예약 하기" from before them.
    EXPECT_EQ(top.mid(0, 8), (QStringList{QStringLiteral("개별 배차"), QStringLiteral("오더 대기"),
                                          QStringLiteral("접수 상태"), QStringLiteral("픽업 상태"),
                                          QStringLiteral("신규 복사"), QStringLiteral("진행 처리"),
                                          QStringLiteral("완료 처리"), QStringLiteral("서 비 스")}));
    // value() yields a default item when the index is out of range, so a shorter menu fails here
    // on the child count instead of stopping the program.
    EXPECT_EQ(menu.Items().value(7).children.size(), 1); // only "로그보기" is left in it
    EXPECT_TRUE(menu.Contains(32893));
}

// The same share kind 3 gives the full menu when the order is foreign. With an own order it
// selects this three-entry menu instead.
TEST(StateMenu, OwnHandOverShowsEditWithdrawAndTheReasons)
{
    CStateMenuContext c = OwnOrder(2, 0, 3);
    const CStateMenu menu = CStateMenu::Build(c);
    ASSERT_EQ(menu.GetShape(), CStateMenu::ShapeOwnHandOver);
    // A fatal assertion, because the lines below index the three entries directly.
    ASSERT_EQ(menu.Items().size(), 3);
    EXPECT_EQ(menu.Items()[0].strCaption, QStringLiteral("오더 수정"));
    EXPECT_EQ(menu.Items()[1].strCaption, QStringLiteral("오더넘김취소"));
    EXPECT_TRUE(menu.Items()[2].IsPopup());
    EXPECT_EQ(menu.Items()[2].strCaption, QStringLiteral("취소 사유"));
    // Nine reasons plus the two fixed entries 32804 and 32805.
    EXPECT_EQ(menu.Items()[2].children.size(), 11);
    // In state 6 only the edit is offered.
    c.nState = 6;
    const CStateMenu done = CStateMenu::Build(c);
    EXPECT_EQ(done.Ids(), QVector<int>{32821});
}

TEST(StateMenu, EmptyReasonsLeaveTheirItemsOutOfBothMenus)
{
    // Kind 0 builds the full menu and kind 3 the one for an own hand-over, so the same reason rule
    // is checked in both.
    for (int kind : {0, 3}) {
        SCOPED_TRACE(kind);
        CStateMenuContext c = OwnOrder(2, 0, kind);
        // Clearing slot 2 takes out 32797 while 32796 and 32798 keep their ids. An id belongs to
        // its slot, not to its place among the visible entries, so a chosen command still points
        // to the right reason.
        c.strCancelReasons[2].clear();
        const CStateMenu some = CStateMenu::Build(c);
        EXPECT_FALSE(some.Contains(32797));
        EXPECT_TRUE(some.Contains(32796));
        EXPECT_TRUE(some.Contains(32798));
        c.strCancelReasons.fill(QString());
        const CStateMenu none = CStateMenu::Build(c);
        for (int id = 32795; id <= 32803; ++id)
            EXPECT_FALSE(none.Contains(id)) << id;
        EXPECT_TRUE(none.Contains(32804));
        EXPECT_TRUE(none.Contains(32805));
    }
    // Calls the shared builder directly: with nine empty reasons the two fixed entries are what
    // remains.
    std::array<QString, 9> reasons{};
    EXPECT_EQ(CStateMenu::CancelReasonItems(reasons).size(), 2);
}

} // namespace
