// The customer section's search group on page 163: the five menus hold their
// items, which reach the page; Enter in the search box runs the search; the
// page's commands are enabled only while the page is in front.
#include "customer_section/CustomerSectionFixture.h"
#include "customers/CPopCount.h"
#include "customers/CPopDate.h"
#include "platform/CCommandTable.h"
#include "support/RecordingMessageSink.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

namespace {

TEST_F(CustomerSection, SearchMenusHoldTheirItemsAndReachThePage)
{
    CViewCustomer* view = Show();
    CTabCustomer* page = Page(view, CTabCustomer::PageSearch);
    ASSERT_TRUE(page);
    struct Menu {
        int id;
        QStringList captions;
    } menus[] = {
        {134, {"오늘 등록고객", "어제 등록고객", "최근 1주 등록고객", "최근 1달 등록고객", "기간 설정..."}},
        {147, {"금일이용", "어제이용", "최근 1주 이내 이용", "최근 1달 이내 이용", "최근 3개월 이내 이용", "기간설정..."}},
        {140, {"1개월~2개월", "2개월~3개월", "3개월~6개월", "6개월~1년", "1년 이상 미 이용", "기간설정..."}},
        {154, {"0 회", "1 회", "2 회", "3~5회", "6~10회", "11~20회", "21회 이상", "건수 설정..."}},
        {221, {"1주일", "15일", "1개월", "2개월", "3개월"}},
    };
    for (const Menu& m : menus) {
        auto* button = qobject_cast<QToolButton*>(RibbonControl(m.id));
        ASSERT_TRUE(button && button->menu()) << m.id;
        QStringList captions;
        for (QAction* a : button->menu()->actions())
            captions << a->text();
        EXPECT_EQ(captions, m.captions) << m.id;
    }
    // A dialog item opens its dialog for the page; cancelled, nothing is sent.
    int dates = 0, counts = 0;
    page->m_fnRunDateDialog = [&](CPopDate&) { ++dates; return false; };
    page->m_fnRunCountDialog = [&](CPopCount&) { ++counts; return false; };
    auto item = [&](int menu, int id) {
        auto* button = qobject_cast<QToolButton*>(RibbonControl(menu));
        return button->menu()->findChild<QAction*>(QString::number(id));
    };
    ASSERT_TRUE(item(134, 137));
    item(134, 137)->trigger();
    item(147, 151)->trigger();
    item(140, 146)->trigger();
    item(154, 162)->trigger();
    EXPECT_EQ(dates, 3);
    EXPECT_EQ(counts, 1);
    // Showing the section again adds no second set of items.
    frame->SwitchView(CMainFrame::TabHome);
    Show();
    EXPECT_EQ(qobject_cast<QToolButton*>(RibbonControl(221))->menu()->actions().size(), 5);
}

TEST_F(CustomerSection, EnterInTheSearchBoxAsksBeforeListingEveryCustomer)
{
    RecordingMessageSink sink;
    sink.answers = {IDNO};
    Show();
    auto* edit = qobject_cast<QLineEdit*>(RibbonControl(CTabCustomer::ID_SEARCH_EDIT));
    ASSERT_TRUE(edit);
    edit->clear();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("전체 고객을 검색하시겠습니까?")});
}

TEST_F(CustomerSection, SearchCommandsFollowTheSearchPage)
{
    CViewCustomer* view = Show();
    CCommandTable* commands = frame->Commands();
    const int ids[] = {164, 133, 1433, 698, 134, 140, 147, 154, 221};
    frame->UpdateCommandUI();
    for (int id : ids)
        EXPECT_TRUE(commands->IsEnabled(id)) << id;
    view->SelectPage(CTabCustomer::PageBiz);
    frame->UpdateCommandUI();
    for (int id : ids)
        if (id != 221) { // also the frame's colour scheme command, enabled everywhere
            EXPECT_FALSE(commands->IsEnabled(id)) << id;
        }
}

} // namespace
