/*
 * Checks how the main frame switches between its views, using factories that make plain widgets
 * and count each creation and activation by view id. The fixture supplies views 188, 265 and 272
 * and hands over the board separately, which answers to tab 268. Tests run the start-up timer's
 * handler by hand, then call the tab handler and compare the current view, the counters, the side
 * pane and the message bar. The last test builds a frame with no factories at all, to show what
 * start-up falls back to.
 */
#include "core/CPloverApp.h"
#include "mainframe/CMainFrame.h"
#include "platform/CDockingPaneManager.h"
#include "platform/CMessageBar.h"
#include "platform/CProfile.h"
#include "platform/CRibbonHost.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QTemporaryDir>
#include <memory>

namespace {

// Views of other subsystems stand in as plain widgets that count how often
// they were made and activated.
class FrameViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        app.m_bRightSendSms = true;
        app.m_bRightCustomerAdmin = true;
        CFrameParts parts;
        for (int id : {188, 265, 272}) {
            // The first function makes the view, the second runs when it is shown. Both capture
            // the fixture, so the counters must outlive the frame, and they take the id by value
            // because the loop variable is gone when they are called.
            parts.views.insert(id, {[this, id](QWidget* parent) {
                                        ++created[id];
                                        return new QWidget(parent);
                                    },
                                    [this, id](QWidget*) { ++activated[id]; }});
        }
        frame = std::make_unique<CMainFrame>(app, std::move(parts));
        board = new QWidget();
        frame->SetViewHome(nullptr, board, nullptr);
    }
    void TearDown() override
    {
        // The frame goes first, while the profile override and the counters its callbacks write to
        // are still in place.
        frame.reset();
        CProfile::SetFileOverride(QString());
    }
    bool SmsPaneOpen() const { return !frame->PaneManager()->IsPaneClosed(CMainFrame::PaneSmsId); }

    QTemporaryDir dir;
    CPloverApp app;
    std::unique_ptr<CMainFrame> frame;
    QWidget* board = nullptr;
    QHash<int, int> created;
    QHash<int, int> activated;
};

TEST_F(FrameViews, StartupShowsTheStartPageAndTheBoardTabBringsBackTheBoard)
{
    // The board is the current view from SetViewHome() on, until the start-up handler replaces it.
    EXPECT_EQ(frame->CurrentView(), board);
    frame->OnTimer(CMainFrame::TimerStartup);
    // Start-up runs once: its handler stops its own timer and leaves the three periodic ones
    // running.
    EXPECT_FALSE(frame->IsTimerActive(CMainFrame::TimerStartup));
    EXPECT_EQ(frame->m_nCurViewID, 188);
    EXPECT_EQ(frame->m_nLastViewID, 188);
    EXPECT_EQ(created[188], 1);
    EXPECT_TRUE(frame->MessageBar()->isHidden());
    EXPECT_EQ(frame->RibbonBar()->CurrentTabId(), 188);
    for (int id : {106, 110, 112})
        EXPECT_TRUE(frame->IsTimerActive(id)) << id;
    EXPECT_EQ(frame->TimerInterval(106), 1000);
    EXPECT_EQ(frame->TimerInterval(110), 5000);
    EXPECT_EQ(frame->TimerInterval(112), 60000);

    // Tab 268 has no factory; its view is the board widget. The message bar belongs to it, so it
    // shows here and hides again on 188.
    frame->OnRibbonTabChanged(268);
    EXPECT_EQ(frame->CurrentView(), board);
    EXPECT_FALSE(frame->MessageBar()->isHidden());
    frame->OnRibbonTabChanged(188);
    EXPECT_TRUE(frame->MessageBar()->isHidden());
    // Going back to 188 reuses the widget made at start-up, so the count stays at 1.
    EXPECT_EQ(created[188], 1);
}

TEST_F(FrameViews, EachViewIsMadeOnceAndKeptWhileAnotherIsShown)
{
    frame->OnTimer(CMainFrame::TimerStartup);
    frame->OnRibbonTabChanged(265);
    QWidget* customers = frame->CurrentView();
    ASSERT_NE(customers, nullptr);
    frame->OnRibbonTabChanged(188);
    // The view left behind is hidden, not destroyed, which is why the saved pointer can be
    // compared after the return.
    EXPECT_TRUE(customers->isHidden());
    frame->OnRibbonTabChanged(265);
    EXPECT_EQ(frame->CurrentView(), customers);
    EXPECT_EQ(frame->FindMainView(265), customers);
    EXPECT_EQ(created[265], 1);
    // One activation came with the first showing and one with the return, although the view was
    // made only once.
    EXPECT_EQ(activated[265], 2);
    // The same tab again: no second view, no activation.
    frame->OnRibbonTabChanged(265);
    EXPECT_EQ(created[265], 1);
    EXPECT_EQ(activated[265], 2);
}

TEST_F(FrameViews, SmsPaneShowsOnTheSmsTabOrWithItsFlag)
{
    frame->OnTimer(CMainFrame::TimerStartup);
    struct Step {
        int view;
        bool flag;
        bool open;
    };
    // The steps run in sequence on one frame, so each starts from the pane state the last one
    // left. The pane is open when the view is 272 or the flag is set: step two closes what step
    // one opened, and the last three stay open by the flag alone.
    const Step steps[] = {
        {272, false, true}, {265, false, false}, {188, false, false}, {272, false, true},
        {268, true, true},  {265, true, true},   {188, true, true},
    };
    for (const Step& s : steps) {
        // Set before the switch, because the tab handler reads it to decide on the pane.
        frame->m_bSmsPane = s.flag;
        frame->OnRibbonTabChanged(s.view);
        EXPECT_EQ(SmsPaneOpen(), s.open) << s.view << " flag " << s.flag;
    }
}

TEST_F(FrameViews, SwitchingClosesTheViewBoundPanes)
{
    frame->OnTimer(CMainFrame::TimerStartup);
    // Opened directly, with neither its tab nor its flag behind it, so the next switch must close
    // it.
    frame->PaneManager()->ShowPane(CMainFrame::PaneSmsId);
    frame->OnRibbonTabChanged(265);
    EXPECT_FALSE(SmsPaneOpen());
}

TEST_F(FrameViews, AViewNotBuiltYetKeepsTheCurrentOne)
{
    // No factory was given for 267, so its tab is disabled. Calling the handler anyway must change
    // neither the view nor the selected tab, and must store no view.
    EXPECT_FALSE(frame->RibbonBar()->IsTabEnabled(267));
    frame->OnTimer(CMainFrame::TimerStartup);
    frame->OnRibbonTabChanged(267);
    EXPECT_EQ(frame->m_nCurViewID, 188);
    EXPECT_EQ(frame->RibbonBar()->CurrentTabId(), 188);
    EXPECT_EQ(frame->FindMainView(267), nullptr);
}

TEST(FrameStartPage, WithoutAStartPageTheBoardStaysWithItsMessageBar)
{
    QTemporaryDir dir;
    CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
    {
        // The inner block destroys the frame, then the application object, before the profile
        // override is lifted.
        CPloverApp app;
        CMainFrame frame(app);
        auto* board = new QWidget();
        frame.SetViewHome(nullptr, board, nullptr);
        // Without a factory for 188 its tab is disabled, and start-up settles on the board's 268
        // instead.
        EXPECT_FALSE(frame.RibbonBar()->IsTabEnabled(188));
        frame.OnTimer(CMainFrame::TimerStartup);
        EXPECT_EQ(frame.CurrentView(), board);
        EXPECT_EQ(frame.m_nCurViewID, 268);
        // The auto refresh sees the board as the view shown.
        EXPECT_EQ(frame.m_nLastViewID, 268);
        EXPECT_EQ(frame.RibbonBar()->CurrentTabId(), 268);
        EXPECT_FALSE(frame.MessageBar()->isHidden());
    }
    CProfile::SetFileOverride(QString());
}

} // namespace
