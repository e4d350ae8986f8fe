/*
 * Builds the main frame under three sets of rights and checks that its status bar keeps 16 panes
 * at fixed positions, so a missing right hides a pane without shifting the others. Counts and sums
 * are then pushed through the frame and read back from the bar. A second test checks the app's
 * shared image list by index.
 */
#include "core/AppIcons.h"
#include "core/CPloverApp.h"
#include "mainframe/CMainFrame.h"
#include "platform/CStatusBarEx.h"

#include <gtest/gtest.h>

namespace {

struct Rights {
    bool count;
    bool amount;
};

TEST(MainFrameStatusBar, PanesKeepTheirIndexWhateverTheRights)
{
    for (Rights r : {Rights{false, false}, Rights{true, true}, Rights{true, false}}) {
        CPloverApp app;
        // The rights are set before the frame is built from the app.
        app.m_bRightShowCount = r.count;
        app.m_bRightShowAmount = r.amount;
        CMainFrame frame(app);
        CStatusBarEx* bar = frame.StatusBar();
        ASSERT_EQ(bar->GetPaneCount(), 16);
        EXPECT_EQ(bar->GetPaneID(CMainFrame::PaneSearchCount), 8004);
        EXPECT_EQ(bar->GetPaneID(CMainFrame::PaneSearchSum), 8005);
        EXPECT_EQ(bar->IsPaneVisible(CMainFrame::PaneCharge), r.amount);
        EXPECT_EQ(bar->IsPaneVisible(7), r.count);
        EXPECT_EQ(bar->IsPaneVisible(15), r.count);

        frame.SetSearchCountPane(1234);
        frame.SetSearchSumPane(-56000);
        EXPECT_EQ(bar->GetPaneText(3), "검색건수:1234");
        EXPECT_EQ(bar->GetPaneValue(3), "1,234");
        EXPECT_EQ(bar->GetPaneText(4), "검색합계:-56,000원");

        // State 2 belongs to pane 9, seven places on. State 9 would fall on 16, past the last
        // pane, so its count must change nothing.
        app.m_nStateCount = {5, 0, 1200, 0, 0, 0, 0, 0, 0, 9};
        frame.SetStateCountPane(2);
        frame.SetStateCountPane(9); // 재접: nothing
        if (r.count) {
            EXPECT_EQ(bar->GetPaneText(9), "접수:1200");
            EXPECT_EQ(bar->GetPaneValue(9), "1,200");
        } else {
            EXPECT_EQ(bar->GetPaneText(9), "접수:0");
        }
        EXPECT_EQ(bar->GetPaneText(15), "문의:0");
    }
}

TEST(AppImageList, HoldsEveryIndexTheCellsUse)
{
    CPloverApp app;
    EXPECT_EQ(app.m_imageList.GetImageCount(), AppIcons::kCount);
    for (int i : {0, 1, 9, 29, 31, 35, 37, 44, 52}) {
        const QImage img = app.m_imageList.Image(i);
        ASSERT_FALSE(img.isNull()) << i;
        EXPECT_EQ(img.size(), QSize(16, 16));
    }
    // Index 52 is the last one; out of range gives a null image.
    EXPECT_TRUE(app.m_imageList.Image(53).isNull());
    EXPECT_TRUE(app.m_imageList.Image(-1).isNull());
    // The age clocks differ from each other.
    EXPECT_NE(app.m_imageList.Image(9), app.m_imageList.Image(29));
}

} // namespace
