#include "controls/CSectionView.h"
#include "core/CPloverApp.h"
#include "reports/CViewBank.h"
#include "reports/CViewNotice.h"

#include <gtest/gtest.h>

#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <stdexcept>

namespace {

QWidget* MakePage(int, QWidget* parent) { return new QWidget(parent); }

// Offers six specs of which three fail in different ways: 256 gets a null page, 102 an exception,
// and 222 names a class that is not in the map. Pages 101, 105 and 150 remain.
class SectionContainer : public ::testing::Test {
protected:
    void SetUp() override
    {
        CSectionView::PageClasses classes;
        classes.insert(QStringLiteral("Plain"), MakePage);
        classes.insert(QStringLiteral("Refuses"), [](int, QWidget*) -> QWidget* { return nullptr; });
        classes.insert(QStringLiteral("Throws"), [](int, QWidget*) -> QWidget* { throw std::runtime_error("no"); });
        view = std::make_unique<CSectionView>(263, classes);
        // The callback is set before AddViews, so an activation during the adding would be
        // recorded as well.
        view->onActivatePage = [this](QWidget* page) { activated.append(page); };
        view->AddViews({{QStringLiteral("가"), 101, QStringLiteral("Plain")},
                        {QStringLiteral("나"), 256, QStringLiteral("Refuses")},
                        {QStringLiteral("다"), 102, QStringLiteral("Throws")},
                        {QStringLiteral("라"), 222, QStringLiteral("Unknown")},
                        {QStringLiteral("마"), 105, QStringLiteral("Plain")},
                        {QStringLiteral("바"), 150, QStringLiteral("Plain")}});
        view->resize(600, 400);
        view->show();
    }
    std::unique_ptr<CSectionView> view;
    QList<QWidget*> activated;
};

TEST_F(SectionContainer, PagesThatCannotBeMadeGetNoTabAndTheOthersKeepTheirOrderAndIcons)
{
    EXPECT_EQ(view->TabControl()->objectName(), QStringLiteral("100"));
    EXPECT_EQ(view->PageIds(), (QList<int>{101, 105, 150}));
    EXPECT_EQ(view->Captions(), (QStringList{QStringLiteral("가"), QStringLiteral("마"), QStringLiteral("바")}));
    // Icons are numbered by the tab's final position and not by its place in the specs: 105 is the
    // fifth spec but the second tab, so its icon is 2.
    for (int i = 0; i < view->PageCount(); ++i)
        EXPECT_EQ(view->TabIconNumber(i), i + 1);
    EXPECT_EQ(view->Page(1)->objectName(), QStringLiteral("105"));
    // Adding pages activates nothing.
    EXPECT_TRUE(activated.isEmpty());
}

TEST_F(SectionContainer, ShowingAndTabChangesMakeTheSelectedPageActive)
{
    view->ActivateSelectedPage();
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated.last(), view->FindPage(101));
    EXPECT_TRUE(view->SelectPage(150));
    EXPECT_EQ(activated.last(), view->FindPage(150));
    EXPECT_EQ(view->SelectedPageId(), 150);
    // Page 256 was never made, so selecting it returns false and the earlier selection stands.
    EXPECT_FALSE(view->SelectPage(256));
    EXPECT_EQ(view->SelectedPageId(), 150);
}

TEST_F(SectionContainer, AClickOnTheStripKeepsTheSelectedPageActive)
{
    view->SelectPage(105);
    // SelectPage has already recorded an activation, so the count is taken after it and compared
    // with the counts after the clicks.
    const int before = activated.size();
    QTabBar* strip = view->TabControl()->tabBar();
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(1).center());
    EXPECT_EQ(activated.size(), before);
    EXPECT_EQ(view->SelectedPageId(), 105);
    // Nor does a click into the page below the strip.
    QTest::mouseClick(view->SelectedPage(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(activated.size(), before);
    // Another tab is a tab change.
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(0).center());
    EXPECT_EQ(activated.last(), view->FindPage(101));
}

TEST_F(SectionContainer, TheTabControlKeepsTheSectionsInsets)
{
    view->SetTabInsets(QMargins(3, 0, 3, 3));
    view->resize(500, 300);
    // The insets come off the container's size: 500 - 3 - 3 = 494 wide and 300 - 0 - 3 = 297 high,
    // starting at x = 3.
    EXPECT_EQ(view->TabControl()->geometry(), QRect(3, 0, 494, 297));
}

// Page lists of the bank and notice sections by the logged-in company.
TEST(SectionPageLists, FollowTheCompanyCode)
{
    // The cases vary one relation at a time. Company 1200 under parent 1100 with centre 1111 gets
    // no page 256, while 1100, being its own parent under the same centre, does. Company 4000 is
    // its own parent too, but its centre is 4000 and it gets none.
    struct Case {
        const char* name;
        int code, parent, center;
        bool branches;       // bank page 256 second
        QList<int> notices;
    } cases[] = {
        {"1930", 1930, 1930, 1930, false, {217, 218}},
        {"516", 516, 516, 516, false, {210, 214, 211, 217, 218, 181, 220}},
        {"1", 1, 1, 1, true, {210, 214, 211, 217, 218, 181, 220}},
        {"centre 1111 under another head office", 1200, 1100, 1111, false, {218}},
        {"own head office of centre 1111", 1100, 1100, 1111, true, {218}},
        {"1111", 1111, 5, 5, true, {218}},
        {"other", 4000, 4000, 4000, false, {218}},
    };
    for (const Case& c : cases) {
        CPloverApp app;
        app.m_nCompanyCode = c.code;
        app.m_company.m_nParentCode = c.parent;
        app.m_company.m_nCenterCode = c.center;
        QList<int> bank;
        for (const CSectionPageSpec& p : CViewBank::PageList(app))
            bank << p.pageId;
        // The two lists differ only in page 256 at the second place; the order of the rest is the
        // same.
        const QList<int> expected = c.branches ? QList<int>{101, 256, 102, 222, 105, 150, 177, 287, 300, 301}
                                               : QList<int>{101, 102, 222, 105, 150, 177, 287, 300, 301};
        EXPECT_EQ(bank, expected) << c.name;
        QList<int> notices;
        for (const CSectionPageSpec& p : CViewNotice::PageList(app))
            notices << p.pageId;
        EXPECT_EQ(notices, c.notices) << c.name;
    }
    CPloverApp app;
    app.m_nCompanyCode = 516;
    const auto notices = CViewNotice::PageList(app);
    EXPECT_EQ(notices.last().caption, QStringLiteral("설문 조사"));
    EXPECT_EQ(notices.last().className, QStringLiteral("CTabSurveyReport"));
}

} // namespace
