/*
 * Drives a CMainFrame from the outside and checks what it builds, shows, stores in the profile and
 * asks of its order board. FrameTest gives each test a temporary profile, an app object with one
 * company and a recording board, and MakeFrame joins these into a frame. Rights and company codes
 * are set on the app before the frame is made, since the tabs, status panes and greyed commands
 * are checked straight after construction. Tests then run command ids, pane clicks and timer
 * handlers directly instead of waiting for real input, and read the result from widgets, board
 * records or profile entries. Tests about what survives a run close one frame and build a second
 * on the same profile.
 */
#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "mainframe/CDlgRiderState.h"
#include "mainframe/CDlgRiderStateConfig.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/CPaneAddr.h"
#include "mainframe/CPaneRiderCallCnt.h"
#include "mainframe/CPaneRiderCoin.h"
#include "mainframe/CPaneRiderInfo.h"
#include "mainframe/CPaneSms.h"
#include "mainframe/FramePlacement.h"
#include "mainframe/IOrderBoard.h"
#include "platform/CCommandTable.h"
#include "platform/CDockingPaneManager.h"
#include "platform/CGalleryItems.h"
#include "platform/CMessageBar.h"
#include "platform/CProfile.h"
#include "platform/CRibbonHost.h"
#include "platform/CStatusBarEx.h"
#include "support/RecordingMessageSink.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QToolButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <vector>

namespace {

// The board as the frame sees it, recording what it was asked.
struct RecordingBoard : IOrderBoard {
    // One entry is kept per call, in order, so a test can check both how often the frame asked and
    // with which argument.
    void ReloadAllOrders(bool sortByNumber) override { reloads.push_back(sortByNumber); }
    void RefreshAllRows(bool flag) override { refreshes.push_back(flag); }
    void ApplyFilter(const QString& start, const QString& dest, int rider) override
    {
        filters.push_back({start, dest, rider});
    }
    void NotifyProgramShareDispatch() override { ++shareChecks; }

    // Holds the three arguments of one ApplyFilter call by value, so they stay readable after the
    // caller's strings are gone.
    struct Filter {
        QString start, dest;
        int rider;
    };
    std::vector<bool> reloads;
    std::vector<bool> refreshes;
    std::vector<Filter> filters;
    int shareChecks = 0;
};

// Each test gets a profile file of its own.
class FrameTest : public ::testing::Test {
protected:
    // The app member already exists when this runs, and the profile override is in place before a
    // test makes its first frame. Company code and parent code are both 1000, which makes the
    // default operator one of the head office; tests that need a branch change one of the two. A
    // failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        app.m_nCompanyCode = 1000;
        app.m_strLoginName = QStringLiteral("demo");
        app.m_company.m_strName = QStringLiteral("코르반티스 퀵서비스 본사");
        app.m_company.m_nParentCode = 1000;
    }
    // The fixture's members are destroyed after TearDown, so the override is dropped while the
    // temporary folder still exists, and the next test can't inherit a path into a deleted folder.
    void TearDown() override { CProfile::SetFileOverride(QString()); }

    // Test windows for the panes that other parts of the program host.
    static CFrameParts PanesOfEveryKind()
    {
        CFrameParts parts;
        // Four of the six panes take their window from this map. The SMS pane is not among them:
        // even with these parts, the frame docks its own PaneSms under 1304. Each factory gets its
        // parent from the frame, and that Qt parent then owns the widget.
        for (int id : {CMainFrame::PaneRiderInfo, CMainFrame::PaneAddr, CMainFrame::PaneRiderCallCnt,
                       CMainFrame::PaneRiderCoin})
            parts.paneWindows.insert(id, [](QWidget* parent) { return new QWidget(parent); });
        return parts;
    }

    // A frame whose board is `board`, with its view widget.
    std::unique_ptr<CMainFrame> MakeFrame(CFrameParts parts = {})
    {
        // The frame goes on using app after construction: tests change its fields later and expect
        // the frame to follow. So app has to outlive each frame, which holds because frames are
        // locals of the test body and app belongs to the fixture.
        auto frame = std::make_unique<CMainFrame>(app, std::move(parts));
        // A second MakeFrame in the same test overwrites this pointer, so it refers to the latest
        // frame's widget. The recording board is shared by all frames of a test, and its records
        // add up across them.
        boardWidget = new QWidget();
        frame->SetViewHome(nullptr, boardWidget, &board);
        return frame;
    }

    // Declared first and therefore destroyed last, so the profile folder outlives app and board.
    QTemporaryDir dir;
    CPloverApp app;
    RecordingBoard board;
    QWidget* boardWidget = nullptr;
};

// Looks at the frame as the constructor leaves it: not shown, and with no event loop run in the
// test. Whatever the start-up timer would do later is therefore not part of the state checked
// here.
TEST_F(FrameTest, CreationRunsInOrderAndLeavesPanesAndMessageBarClosed)
{
    auto frame = MakeFrame(PanesOfEveryKind());
    ASSERT_TRUE(frame->IsCreated());
    // The whole list is compared, so a step that is moved, dropped or added fails the test, even
    // when the finished window looks the same.
    EXPECT_EQ(frame->CreationSteps(),
              (QStringList{"StatusBar", "ColorGallery", "RibbonBar", "MiniToolBar", "MessageBar", "CommandBarsState",
                           "DockingPanes", "StartupTimer", "ColorScheme"}));
    EXPECT_EQ(frame->StatusBar()->objectName(), "59393");
    EXPECT_EQ(frame->MessageBar()->objectName(), "59398");
    EXPECT_TRUE(frame->MessageBar()->isHidden());
    EXPECT_EQ(frame->MessageBar()->Caption(), "오더선택");
    EXPECT_EQ(frame->MessageBar()->Text(), "오더를 선택해주세요.");

    CDockingPaneManager* panes = frame->PaneManager();
    // The order of the ids counts too. 1306 is in this list but not in the table below, so its
    // caption, side and sizes are not checked here.
    EXPECT_EQ(panes->PaneIds(), (QList<int>{1304, 1309, 1186, 1301, 1302, 1306}));
    const struct {
        int id;
        const char* caption;
        Qt::DockWidgetArea area;
        QSize minSize;
    } expected[] = {
        // the smallest heights at most 160, so that panes stacked on a side fit the screen
        {1304, "문자 메세지", Qt::LeftDockWidgetArea, {200, 160}},
        {1309, "기사 현황", Qt::LeftDockWidgetArea, {500, 120}},
        {1186, "연락처", Qt::RightDockWidgetArea, {200, 160}},
        {1301, "기사 건수", Qt::RightDockWidgetArea, {200, 160}},
        {1302, "입금 내역", Qt::RightDockWidgetArea, {200, 160}},
    };
    for (const auto& e : expected) {
        QDockWidget* dock = panes->FindPane(e.id);
        // Stops the test before the null pointer is used in the lines below; the streamed id tells
        // which row failed.
        ASSERT_NE(dock, nullptr) << e.id;
        EXPECT_EQ(dock->windowTitle(), QString::fromUtf8(e.caption));
        EXPECT_EQ(frame->dockWidgetArea(dock), e.area) << e.id;
        EXPECT_EQ(dock->minimumSize(), e.minSize) << e.id;
        EXPECT_EQ(dock->maximumSize(), QSize(1000, 1000)) << e.id;
        EXPECT_TRUE(panes->IsPaneClosed(e.id)) << e.id;
    }
    EXPECT_EQ(panes->PaneWindow(1304), frame->PaneSms());

    // The 100 ms timer is set but can't have fired yet, as the test hasn't returned to an event
    // loop. The CTI timer must still be off at this point.
    EXPECT_TRUE(frame->IsTimerActive(CMainFrame::TimerStartup));
    EXPECT_EQ(frame->TimerInterval(CMainFrame::TimerStartup), 100);
    EXPECT_FALSE(frame->IsTimerActive(CMainFrame::TimerConnectCti));
    EXPECT_EQ(frame->m_nColorScheme, CMainFrame::SchemeBlue);
    // 222 is the action of the blue scheme that a new frame starts with.
    EXPECT_TRUE(frame->SchemeAction(222)->isChecked());
    EXPECT_FALSE(frame->SchemeAction(220)->isChecked());
    // Theme label, 60 shaded colours, standard label, 10 standard colours.
    EXPECT_EQ(frame->ColorGallery()->GetItemCount(), 1 + 60 + 1 + 10);
}

TEST_F(FrameTest, WithoutOtherWindowsTheFrameHostsItsOwnPanes)
{
    // The parts are empty here, so there is no factory for any pane, and the frame has to build
    // its own window for each of the four that tests otherwise supply.
    auto frame = MakeFrame();
    CDockingPaneManager* panes = frame->PaneManager();
    EXPECT_EQ(panes->PaneIds(), (QList<int>{1304, 1309, 1186, 1301, 1302, 1306}));
    EXPECT_EQ(panes->PaneWindow(1309), static_cast<QWidget*>(frame->PaneRiderInfoWindow()));
    EXPECT_EQ(panes->PaneWindow(1186), static_cast<QWidget*>(frame->PaneAddrWindow()));
    EXPECT_EQ(panes->PaneWindow(1301), static_cast<QWidget*>(frame->PaneRiderCallCntWindow()));
    EXPECT_EQ(panes->PaneWindow(1302), static_cast<QWidget*>(frame->PaneRiderCoinWindow()));
    // Their commands toggle them and show whether they are open.
    struct Case {
        int command, pane;
    };
    // 1309 and 32897 are two commands for the same pane, which is why the pane id is given
    // separately. Each row runs its command twice, open then closed, so the next row starts with
    // the pane closed again and the two commands don't disturb each other.
    for (Case c : {Case{1309, 1309}, Case{32897, 1309}, Case{132, 1186}, Case{239, 1301}, Case{1134, 1302}}) {
        ASSERT_TRUE(frame->Commands()->IsEnabled(c.command)) << c.command;
        EXPECT_TRUE(frame->Commands()->Execute(c.command));
        EXPECT_FALSE(panes->IsPaneClosed(c.pane)) << c.command;
        EXPECT_TRUE(frame->Commands()->Find(c.command)->isChecked()) << c.command;
        EXPECT_TRUE(frame->Commands()->Execute(c.command));
        EXPECT_TRUE(panes->IsPaneClosed(c.pane)) << c.command;
        EXPECT_FALSE(frame->Commands()->Find(c.command)->isChecked()) << c.command;
    }
}

// 기사관리's "기사 충전" opens the deposit pane wide enough for its query
// button, its amount and its deposit button.
TEST_F(FrameTest, TheDepositPaneOpensWideEnoughForItsControls)
{
    // Set before MakeFrame because the ribbon takes its tabs from the rights during construction;
    // without them the lookup of the button on the rider tab could come back null.
    app.m_bRightRiderAdmin = app.m_bRightRiderCharge = true;
    app.m_nServer = 1;
    auto frame = MakeFrame();
    frame->resize(1600, 900);
    frame->show();
    // Lets the show and its layout take effect, so that positions measured later are real ones.
    QCoreApplication::processEvents();
    auto* button = frame->RibbonBar()->ControlAs<QToolButton>(CMainFrame::TabRider, 1134);
    ASSERT_NE(button, nullptr);
    button->click();
    QCoreApplication::processEvents();
    CDockingPaneManager* panes = frame->PaneManager();
    ASSERT_FALSE(panes->IsPaneClosed(1302));
    // The dock holds a scroll area around the pane, not the pane itself. That is why widths are
    // measured against the viewport: a control can lie inside the pane and still be scrolled out
    // of sight.
    auto* scroller = qobject_cast<QScrollArea*>(panes->FindPane(1302)->widget());
    ASSERT_NE(scroller, nullptr);
    QWidget* pane = panes->PaneWindow(1302);
    for (int id : {432, 612, 448}) {
        auto* w = pane->findChild<QWidget*>(QString::number(id));
        ASSERT_NE(w, nullptr) << id;
        // Maps the control into viewport coordinates. One that starts at x 300 and is 80 wide has
        // its right edge at 379, so the viewport must be at least 379 wide for it to pass.
        const QRect at(w->mapTo(scroller->viewport(), QPoint(0, 0)), w->size());
        EXPECT_LE(at.right(), scroller->viewport()->width()) << id;
    }
    // Closed and opened again after the operator made it narrow: wide again.
    button->click();
    frame->resizeDocks({panes->FindPane(1302)}, {200}, Qt::Horizontal);
    button->click();
    QCoreApplication::processEvents();
    // A viewport at least as wide as the pane's minimum width means the pane fits without
    // scrolling sideways. The width asked for while the pane was closed must not survive the
    // reopening.
    EXPECT_GE(scroller->viewport()->width(), pane->minimumWidth());
}

TEST_F(FrameTest, TheRiderStateTypeChoosesWhatTheBoardCommandsShow)
{
    // With 1 the board commands open the pop-up board, with 0 they open the docked rider pane; the
    // last loop of this test moves between the two at run time.
    app.m_nRiderStateType = 1;
    auto frame = MakeFrame();
    CDockingPaneManager* panes = frame->PaneManager();
    // The start-up timer creates the pop-up board hidden, once.
    frame->RunStartupChain();
    CDlgRiderState* board = frame->RiderStateBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->isHidden());
    // The frame as Qt parent means the board is destroyed together with it, so this raw pointer
    // must not be used once the frame is gone.
    EXPECT_EQ(board->parentWidget(), frame.get());
    EXPECT_TRUE(board->IsTimerActive(CDlgRiderState::TimerFirstBuild));
    // A repeated call has to keep the existing board. A second one would leave the pointer held
    // here showing the wrong window.
    frame->CreateRiderStateBoard();
    EXPECT_EQ(frame->RiderStateBoard(), board);

    for (int command : {1309, 32897}) {
        ASSERT_TRUE(frame->Commands()->IsEnabled(command)) << command;
        EXPECT_TRUE(frame->Commands()->Execute(command));
        EXPECT_FALSE(board->isHidden()) << command;
        EXPECT_TRUE(frame->Commands()->Find(command)->isChecked()) << command;
        EXPECT_TRUE(panes->IsPaneClosed(CMainFrame::PaneRiderInfo)) << command;
        EXPECT_TRUE(frame->Commands()->Execute(command));
        EXPECT_TRUE(board->isHidden()) << command;
        EXPECT_FALSE(frame->Commands()->Find(command)->isChecked()) << command;
    }

    // 32932: the pane closed, the board hidden, the choice preset, kept and
    // written on 적용 only; 1309 follows it.
    ASSERT_TRUE(frame->Commands()->IsEnabled(32932));
    // Opens the board so that the first pass below can prove that 32932 hides it. Later passes
    // start with a view open as well, because each one ends by running 1309.
    EXPECT_TRUE(frame->Commands()->Execute(1309));
    ASSERT_FALSE(board->isHidden());
    struct Case {
        int choice;
        bool apply;
        int kept;
    };
    // -1 is also the default given to GetProfileInt below, so it stands for an entry that was
    // never written.
    int written = -1;
    // The rows build on each other. Starting from 1, choosing 0 and cancelling keeps 1 and writes
    // nothing; applying 0 stores 0, applying 1 stores 1, and the final 0 is what LoadSettings has
    // to find at the end.
    for (Case c : {Case{0, false, 1}, Case{0, true, 0}, Case{1, true, 1}, Case{0, true, 0}}) {
        int preset = -1;
        bool boardHidden = false, paneClosed = false;
        // Takes the place of the modal dialog, which would block the test. Its return value tells
        // the frame whether the choice was applied. It captures variables of this pass by
        // reference, so it is set again in each pass, and 32932 must not be run after the loop.
        frame->m_fnRunRiderStateConfig = [&](CDlgRiderStateConfig& dlg) {
            preset = dlg.m_nType;
            // Sampled inside the hook because both views must already be away while the dialog is
            // up; a look after Execute couldn't tell whether they were hidden before it or after
            // it.
            boardHidden = board->isHidden();
            paneClosed = panes->IsPaneClosed(CMainFrame::PaneRiderInfo);
            dlg.m_nType = c.choice;
            return c.apply;
        };
        const int before = app.m_nRiderStateType;
        EXPECT_TRUE(frame->Commands()->Execute(32932));
        EXPECT_EQ(preset, before);
        EXPECT_TRUE(boardHidden);
        EXPECT_TRUE(paneClosed);
        EXPECT_EQ(app.m_nRiderStateType, c.kept);
        if (c.apply)
            written = c.choice;
        EXPECT_EQ(CProfile::GetProfileInt(QStringLiteral("SETTING"), QStringLiteral("RIDER_STATE_TYPE"), -1), written);

        EXPECT_TRUE(frame->Commands()->Execute(1309));
        EXPECT_EQ(board->isHidden(), c.kept == 0) << c.choice;
        EXPECT_EQ(panes->IsPaneClosed(CMainFrame::PaneRiderInfo), c.kept != 0) << c.choice;
        EXPECT_TRUE(frame->Commands()->Find(1309)->isChecked());
    }
    // The setting is read again at the next start.
    app.m_nRiderStateType = 7;
    // The 7 was put in the field to show that the value really comes from the profile: the load
    // must replace it with 0, the last choice applied above.
    app.LoadSettings();
    EXPECT_EQ(app.m_nRiderStateType, 0);
}

TEST_F(FrameTest, StatusPanesAndTabsFollowTheRights)
{
    struct Case {
        bool count, amount, sms, customer, rider, settlement;
        QList<int> tabs;
    };
    // The tabs 188, 268, 267 and 1436 are there in each row, whatever the rights. The row with
    // count and customer gains 265 and the row with amount and settlement gains 269 and 263, each
    // at its fixed place; 272 and 271 appear in the row with everything granted.
    const Case cases[] = {
        {false, false, false, false, false, false, {188, 268, 267, 1436}},
        {true, true, true, true, true, true, {188, 268, 272, 265, 271, 269, 263, 267, 1436}},
        {true, false, false, true, false, false, {188, 268, 265, 267, 1436}},
        {false, true, false, false, false, true, {188, 268, 269, 263, 267, 1436}},
    };
    for (const Case& c : cases) {
        // Each row has an app object of its own, so no right carries over from the row before. It
        // is declared ahead of the frame and therefore destroyed after it.
        CPloverApp rights;
        rights.m_bRightShowCount = c.count;
        rights.m_bRightShowAmount = c.amount;
        rights.m_bRightSendSms = c.sms;
        rights.m_bRightCustomerAdmin = c.customer;
        rights.m_bRightRiderAdmin = c.rider;
        rights.m_bRightSettlement = c.settlement;
        CMainFrame frame(rights);
        CStatusBarEx* bar = frame.StatusBar();
        ASSERT_EQ(bar->GetPaneCount(), 16);
        EXPECT_EQ(bar->IsPaneVisible(CMainFrame::PaneCharge), c.amount);
        // The state panes run from PaneFirstState to index 15 and hang on the count right as one
        // block, while the charge pane above depends on the amount right alone.
        for (int i = CMainFrame::PaneFirstState; i < 16; ++i)
            EXPECT_EQ(bar->IsPaneVisible(i), c.count) << i;
        for (int i : {0, 1, 3, 4, 5, 6})
            EXPECT_TRUE(bar->IsPaneVisible(i)) << i;
        EXPECT_EQ(frame.RibbonBar()->TabIds(), c.tabs);
        // Only the board's tab has its view so far; the others name theirs
        // and look disabled, their context colour gone.
        auto* tabs = frame.RibbonBar()->findChild<QTabBar*>();
        ASSERT_TRUE(tabs);
        // The disabled text colour is read from the tab bar's own palette, so the comparison holds
        // under whatever style the test runs with.
        const QColor greyed = tabs->palette().color(QPalette::Disabled, QPalette::WindowText);
        for (int i = 0; i < tabs->count(); ++i) {
            // The tab bar works with positions, the ribbon with ids. The id is kept in the tab's
            // data, and since positions shift with the rights, it has to be looked up for each
            // tab.
            const int id = tabs->tabData(i).toInt();
            EXPECT_EQ(frame.RibbonBar()->IsTabEnabled(id), id == 268) << id;
            if (id == 268)
                EXPECT_NE(tabs->tabTextColor(i), greyed) << id;
            else
                EXPECT_EQ(tabs->tabTextColor(i), greyed) << id;
        }
    }
}

// Every pane open on a 1024 x 768 screen: they share the room; the main
// window keeps to the screen.
TEST_F(FrameTest, OpenPanesShareTheScreen)
{
    auto frame = MakeFrame();
    frame->resize(1024, 768);
    frame->show();
    for (int id : frame->PaneManager()->PaneIds())
        frame->PaneManager()->ShowPane(id);
    QApplication::processEvents();
    // The minimum size hint is checked beside the real size: a layout that needs more than 1024 x
    // 768 would push the window past the screen as soon as it is laid out.
    EXPECT_LE(frame->minimumSizeHint().width(), 1024);
    EXPECT_LE(frame->minimumSizeHint().height(), 768);
    EXPECT_LE(frame->width(), 1024);
    EXPECT_LE(frame->height(), 768);
    for (int id : frame->PaneManager()->PaneIds())
        EXPECT_TRUE(frame->PaneManager()->PaneWindow(id)->isVisible()) << id;
    frame->hide();
}

// The first window of a run: over the screen's free area, or where the
// operator left it at the end of the last run.
TEST_F(FrameTest, FirstWindowTakesTheScreenOrItsSavedPlace)
{
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    QRect left;
    {
        auto frame = MakeFrame();
        ShowFrameFirstTime(*frame);
        QApplication::processEvents();
        // A tenth is allowed for window frames and platforms that don't fill the area exactly.
        // With a free width of 1920 the frame must be at least 1728 wide.
        EXPECT_GE(frame->width(), free.width() * 9 / 10);
        EXPECT_GE(frame->height(), free.height() * 9 / 10);
        // The frame may be maximised at this point, so it is made a normal window first; the
        // geometry set next is then the normal place that a later run can restore.
        frame->showNormal();
        // Makes the window 20 narrower and 16 shorter than the free area and moves its corner, so
        // a restored place can't be mistaken for the full-area default.
        frame->setGeometry(free.adjusted(12, 10, -8, -6));
        QApplication::processEvents();
        // Read back after the events have run, because the window system may adjust the geometry
        // that was asked for.
        left = frame->geometry();
        // Nothing here calls SaveFramePlacement, so the close itself has to store the place for
        // the second frame.
        frame->close();
    }
    auto frame = MakeFrame();
    ShowFrameFirstTime(*frame);
    QApplication::processEvents();
    EXPECT_EQ(frame->geometry().size(), left.size());
    EXPECT_LE((frame->geometry().topLeft() - left.topLeft()).manhattanLength(), 40); // the platform's frame offsets
    EXPECT_FALSE(frame->isMaximized());
    frame->hide();
}

// A place kept from a window larger than the screen (a larger screen, or a
// window widened past it) comes back on the screen's free area, the status
// bar above its bottom edge; one that covered the whole area is maximised.
TEST_F(FrameTest, ASavedPlaceLargerThanTheScreenComesBackOnIt)
{
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        QRect left;
        bool maximised;
    };
    // All places are relative to the free area, so the rows mean the same on any screen. The first
    // sticks out 550 to the right (300 shift plus 250 extra width). The second begins 40 left of
    // the area with its top just 100 above the bottom. The third covers the area completely from
    // its corner, and that is what makes it come back maximised.
    const Case cases[] = {
        {QRect(free.left() + 300, free.top() + 200, free.width() + 250, free.height() / 2), false},
        {QRect(free.left() - 40, free.bottom() - 100, free.width() / 2, free.height() / 2), false},
        {QRect(free.left(), free.top(), free.width() + 200, free.height() + 120), true},
    };
    for (const Case& c : cases) {
        {
            auto frame = MakeFrame();
            frame->show();
            frame->setGeometry(c.left);
            QApplication::processEvents();
            SaveFramePlacement(*frame);
            frame->close();
        }
        auto frame = MakeFrame();
        ShowFrameFirstTime(*frame);
        QApplication::processEvents();
        // frameGeometry includes the title bar and borders, which geometry leaves out, so the
        // window decoration has to fit as well.
        EXPECT_TRUE(free.contains(frame->frameGeometry())) << c.left.x() << "," << c.left.y();
        const QWidget* status = frame->statusBar();
        // QRect::bottom is the last row inside the rectangle, hence the 1. An area from 0 with
        // height 1040 has bottom 1039, and a status bar ending exactly on its edge maps to 1040.
        EXPECT_LE(status->mapToGlobal(QPoint(0, status->height())).y(), free.bottom() + 1);
        EXPECT_EQ(frame->isMaximized(), c.maximised);
        frame->hide();
    }
}

// The window the operator restores from maximised (or one the window
// manager would not maximise) keeps its title bar and status bar on the
// screen's free area: after a first run, after a run that ended maximised,
// and from a place kept at 40 pixels down with the screen's whole height.
TEST_F(FrameTest, ARestoredWindowKeepsItsStatusBarOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The free area leaves out what the desktop reserves, such as a task bar, while the screen's
    // geometry includes it. The last row uses the screen's full height from 40 down, so it reaches
    // at least 40 below the free area.
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* name;
        QRect left;     // the place at the end of the last run; empty: no last run
        bool maximised; // the last run ended maximised
    };
    const Case cases[] = {
        {"first run", QRect(), false},
        {"ended maximised", QRect(free.left(), free.top(), free.width(), free.height()), true},
        {"40 down, the screen's height", QRect(free.left(), free.top() + 40, free.width(), screen.height()), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one profile file, so the place kept by an earlier row is removed before
        // each one; a row with an empty rectangle then starts with nothing saved.
        CProfile::RemoveEntry(QStringLiteral("Layout"), QStringLiteral("WindowGeometry"));
        if (!c.left.isEmpty()) {
            auto frame = MakeFrame();
            frame->show();
            frame->setGeometry(c.left);
            // Maximised after the geometry is set, so the full free area stays behind as the
            // normal place the window returns to.
            if (c.maximised)
                frame->showMaximized();
            QApplication::processEvents();
            SaveFramePlacement(*frame);
            frame->close();
        }
        auto frame = MakeFrame();
        ShowFrameFirstTime(*frame);
        QApplication::processEvents();
        EXPECT_TRUE(free.contains(frame->frameGeometry()));
        frame->showNormal();
        QApplication::processEvents();
        // The second round picks up anything that handling the first one queued, such as a
        // correction of the window's place after it was restored.
        QApplication::processEvents();
        EXPECT_FALSE(frame->isMaximized());
        EXPECT_TRUE(free.contains(frame->frameGeometry()))
            << frame->frameGeometry().y() << "+" << frame->frameGeometry().height() << " on " << free.height();
        const QWidget* status = frame->statusBar();
        EXPECT_LE(status->mapToGlobal(QPoint(0, status->height())).y(), free.bottom() + 1);
        frame->hide();
    }
}

TEST_F(FrameTest, OrderRefreshPaneReloadsAtMostOnceAMinute)
{
    auto frame = MakeFrame();
    // Two clicks in a row must give one reload: the first starts the 60000 ms gate, and the second
    // falls inside it. The single false recorded is the sortByNumber argument.
    frame->StatusBar()->onPaneClicked(8006);
    frame->StatusBar()->onPaneClicked(8006);
    ASSERT_EQ(board.reloads, (std::vector<bool>{false}));
    EXPECT_TRUE(frame->IsTimerActive(CMainFrame::TimerReloadGate));
    EXPECT_EQ(frame->TimerInterval(CMainFrame::TimerReloadGate), 60000);

    frame->OnTimer(CMainFrame::TimerReloadGate); // the minute is over
    EXPECT_FALSE(frame->IsTimerActive(CMainFrame::TimerReloadGate));
    frame->StatusBar()->onPaneClicked(8006);
    EXPECT_EQ(board.reloads.size(), 2u);
}

TEST_F(FrameTest, OrderRefreshPaneWithoutBoardDoesNothing)
{
    // Built without MakeFrame, so SetViewHome is never called and the frame has no board to ask.
    CMainFrame frame(app);
    frame.StatusBar()->onPaneClicked(8006);
    // The click must not use up the minute's reload. If it had closed the gate, a board attached
    // just afterwards would have to wait for its first refresh.
    EXPECT_TRUE(frame.m_bOrderListReady);
    EXPECT_FALSE(frame.IsTimerActive(CMainFrame::TimerReloadGate));
}

// Clicks one state pane once per row with different texts in the quick search boxes, and checks
// both the filter that reaches the board and the pane's own toggling. The toggle state carries on
// from row to row.
TEST_F(FrameTest, StatePaneTogglesItsListAndFiltersWithTheQuickSearchInputs)
{
    struct Case {
        const char* start;
        const char* dest;
        const char* rider;
        const char* wantStart;
        const char* wantDest;
        int wantRider;
    };
    // The words 출발지 and 도착지 in their own boxes count as no input and give empty strings. A rider
    // box that is empty or not a number gives -1, while 0 stays a real number; the comma in 1,234
    // is dropped to give 1234.
    const Case cases[] = {
        {"출발지", "도착지", "", "", "", -1},
        {"강남", "", "abc", "강남", "", -1},
        {"", "역삼", "0", "", "역삼", 0},
        {"서초", "도착지", "1,234", "서초", "", 1234},
        {"", "", "17", "", "", 17},
    };
    auto frame = MakeFrame();
    // Copied before the first click, so the starting flags stay available. The test compares with
    // these and makes no assumption about which lists are shown by default.
    const auto shownBefore = app.m_bShowList;
    CRibbonHost* ribbon = frame->RibbonBar();
    for (const Case& c : cases) {
        ribbon->ControlAs<QLineEdit>(CMainFrame::EditStart)->setText(QString::fromUtf8(c.start));
        ribbon->ControlAs<QLineEdit>(CMainFrame::EditDest)->setText(QString::fromUtf8(c.dest));
        ribbon->ControlAs<QLineEdit>(CMainFrame::EditRiderNo)->setText(QString::fromUtf8(c.rider));
        // Emptied for each row, so exactly one filter must be there after the click and it belongs
        // to this row.
        board.filters.clear();
        frame->StatusBar()->onPaneClicked(8102);
        ASSERT_EQ(board.filters.size(), 1u) << c.rider;
        EXPECT_EQ(board.filters[0].start, QString::fromUtf8(c.wantStart));
        EXPECT_EQ(board.filters[0].dest, QString::fromUtf8(c.wantDest));
        EXPECT_EQ(board.filters[0].rider, c.wantRider) << c.rider;
    }
    // Five clicks on the 접수 pane: its list flag and look flipped five times.
    EXPECT_EQ(app.m_bShowList[2], !shownBefore[2]);
    // Three numbers belong together: click id 8102 goes with list flag 2 and pane index 9, and
    // 8108 with flag 8 and index 15. The id less 8100 is the flag, and the flag plus 7 is the
    // index.
    EXPECT_EQ(frame->StatusBar()->IsPaneButtonLook(9), !shownBefore[2]);
    frame->StatusBar()->onPaneClicked(8102);
    EXPECT_EQ(app.m_bShowList[2], shownBefore[2]);
    EXPECT_EQ(frame->StatusBar()->IsPaneButtonLook(9), shownBefore[2]);
    // The neighbouring flag must be untouched by the clicks on flag 2.
    EXPECT_EQ(app.m_bShowList[3], shownBefore[3]);
    frame->StatusBar()->onPaneClicked(8108);
    EXPECT_EQ(app.m_bShowList[8], !shownBefore[8]);
    EXPECT_EQ(frame->StatusBar()->IsPaneButtonLook(15), !shownBefore[8]);
}

TEST_F(FrameTest, DockLayoutIsSavedOnCloseAndRestoredWithEveryPaneClosed)
{
    {
        auto frame = MakeFrame(PanesOfEveryKind());
        QDockWidget* addr = frame->PaneManager()->FindPane(1186);
        // Moves the pane from its default right side to the left and then opens it, so the saved
        // layout differs from a new one both in place and in visibility.
        frame->addDockWidget(Qt::LeftDockWidgetArea, addr);
        frame->PaneManager()->ShowPane(1186);
        frame->close();
    }
    ASSERT_FALSE(CProfile::GetProfileBinary("Layout", "NormalLayout").isEmpty());

    auto frame = MakeFrame(PanesOfEveryKind());
    CDockingPaneManager* panes = frame->PaneManager();
    // The moved pane comes back on the left and the untouched 1301 stays on the right. Visibility
    // is treated differently from place: 1186 was open when saved, but must start closed like the
    // rest.
    EXPECT_EQ(frame->dockWidgetArea(panes->FindPane(1186)), Qt::LeftDockWidgetArea);
    EXPECT_EQ(frame->dockWidgetArea(panes->FindPane(1301)), Qt::RightDockWidgetArea);
    for (int id : panes->PaneIds())
        EXPECT_TRUE(panes->IsPaneClosed(id)) << id;
}

TEST_F(FrameTest, CommandBarStateIsReadFromCommandBars2AndWrittenToCommandBars)
{
    {
        auto frame = MakeFrame();
        EXPECT_FALSE(frame->RibbonBar()->IsMinimized());
        // The folded state goes into CommandBars on close, while a start reads CommandBars2. So
        // the second frame comes up unfolded although the first was closed folded.
        frame->RibbonBar()->SetMinimized(true);
        frame->close();
    }
    EXPECT_FALSE(CProfile::GetProfileBinary("Layout", "CommandBars").isEmpty());
    // The next start builds the bars afresh.
    auto second = MakeFrame();
    EXPECT_FALSE(second->RibbonBar()->IsMinimized());

    // A ribbon without a frame supplies a valid saved state, which is then stored under the entry
    // that is read at the start.
    CRibbonHost folded;
    folded.SetMinimized(true);
    CProfile::WriteProfileBinary("Layout", "CommandBars2", folded.SaveState());
    auto third = MakeFrame();
    EXPECT_TRUE(third->RibbonBar()->IsMinimized());
    // Anything else under that entry leaves the bars as built.
    CProfile::WriteProfileBinary("Layout", "CommandBars2", QByteArray("junk"));
    // The frame is a temporary that lives to the end of this statement, long enough for its ribbon
    // to be asked.
    EXPECT_FALSE(MakeFrame()->RibbonBar()->IsMinimized());
}

TEST_F(FrameTest, ClosingWritesTheAutoRefreshSettingOnce)
{
    auto frame = MakeFrame();
    // Changed after the frame was made, so the value written is the one in force at closing time.
    app.m_bAutoRefresh = true;
    frame->close();
    EXPECT_EQ(CProfile::GetProfileInt("SETTING", "AutoRefresh", -1), 1);
    app.m_bAutoRefresh = false;
    // The setting is now false, so a second write would turn the stored 1 into 0. The entry
    // staying at 1 proves that closing does its work once.
    frame->OnClose(); // a second close changes nothing
    EXPECT_EQ(CProfile::GetProfileInt("SETTING", "AutoRefresh", -1), 1);
    EXPECT_FALSE(frame->IsTimerActive(CMainFrame::TimerStartup));
}

TEST_F(FrameTest, ColorSchemesCheckTheChosenOne)
{
    auto frame = MakeFrame();
    // Ends on 222 on purpose: the palette colour read after the loop is then that of the blue
    // scheme, which the next check compares with 221.
    for (int id : {220, 221, 223, 222}) {
        frame->SchemeAction(id)->trigger();
        EXPECT_EQ(frame->m_nColorScheme, id);
        for (int other : {220, 221, 222, 223})
            EXPECT_EQ(frame->SchemeAction(other)->isChecked(), other == id);
    }
    const QColor blue = frame->palette().color(QPalette::Window);
    frame->OnColorScheme(221);
    EXPECT_NE(frame->palette().color(QPalette::Window), blue);
    // An unknown id leaves the current scheme in place instead of falling back to a default.
    frame->OnColorScheme(999); // not a scheme
    EXPECT_EQ(frame->m_nColorScheme, 221);
}

// The customer tab uses 221 ("미이용 고객") and 223 ("정산") for its own
// commands; the style menu still offers the four schemes and runs no
// customer command.
TEST_F(FrameTest, TheStyleMenuOffersTheFourSchemesBesideTheCustomerTab)
{
    app.m_bRightCustomerAdmin = true;
    auto frame = MakeFrame();
    int settlements = 0;
    // Gives the customer command 223 a handler that counts its runs. The scheme action has the
    // same number, so the count shows which of the two was really started.
    frame->Commands()->Add(223, QStringLiteral("정산"), [&] { ++settlements; });
    QToolButton* style = nullptr;
    // The style button is found by its caption, as the test has no id for it.
    for (QToolButton* b : frame->RibbonBar()->findChildren<QToolButton*>())
        if (b->text() == QStringLiteral("스타일"))
            style = b;
    ASSERT_NE(style, nullptr);
    ASSERT_NE(style->menu(), nullptr);
    QStringList captions;
    for (const QAction* a : style->menu()->actions())
        captions << a->text();
    // The positions matter below, where the actions are picked by index: 3 for Silver and 1 for
    // Black.
    EXPECT_EQ(captions, (QStringList{"Aqua", "Black", "Deep Blue", "Silver"}));

    style->menu()->actions().at(3)->trigger(); // Silver
    EXPECT_EQ(frame->m_nColorScheme, 223);
    // Choosing Silver set scheme 223 but must not reach the command table's 223. The scheme
    // actions therefore have to stay separate from the commands with equal ids.
    EXPECT_EQ(settlements, 0);
    EXPECT_TRUE(style->menu()->actions().at(3)->isChecked());
    style->menu()->actions().at(1)->trigger(); // Black
    EXPECT_EQ(frame->m_nColorScheme, 221);

    // The customer tab's buttons keep their own captions and commands.
    auto* calc = frame->RibbonBar()->ControlAs<QToolButton>(CMainFrame::TabCustomer, 223);
    // The tab is passed along with the id, so the lookup is confined to the customer tab and can't
    // return something else numbered 221.
    auto* notUsed = frame->RibbonBar()->ControlAs<QToolButton>(CMainFrame::TabCustomer, 221);
    ASSERT_NE(calc, nullptr);
    ASSERT_NE(notUsed, nullptr);
    EXPECT_EQ(calc->text(), QStringLiteral("정산"));
    EXPECT_EQ(notUsed->text(), QStringLiteral("미이용 고객"));
    // Now the other direction: the button runs the handler added above, and the scheme stays at
    // the 221 chosen before.
    calc->defaultAction()->trigger();
    EXPECT_EQ(settlements, 1);
    EXPECT_EQ(frame->m_nColorScheme, 221);
}

TEST_F(FrameTest, BasicCompanyIsStoredUnderTheOperatorOnOk)
{
    {
        auto frame = MakeFrame();
        // Without the dialog's opener the file menu's item waits for it.
        EXPECT_FALSE(frame->Commands()->IsEnabled(CMainFrame::CmdBasicCompany));
        EXPECT_FALSE(frame->Commands()->HasHandler(CMainFrame::CmdBasicCompany));
        EXPECT_TRUE(frame->Commands()->IsEnabled(CMainFrame::CmdCommSettings));
    }
    struct Case {
        bool ok;
        int chosen;
        int want;
    };
    // The cancelled row has to come first. It expects no profile entry, and the row after it
    // writes 2000 under the same login name.
    for (Case c : {Case{false, 2000, 1500}, Case{true, 2000, 2000}}) {
        app.m_nBasicCoID = 1500;
        CFrameParts parts;
        int preset = 0;
        // The opener gets the current id by reference, changes it even when it then reports a
        // cancel, and returns whether OK was pressed. So the frame must not let the change through
        // to the app before it knows the answer.
        parts.chooseBasicCompany = [&](int& id) {
            preset = id;
            id = c.chosen;
            return c.ok;
        };
        auto frame = MakeFrame(std::move(parts));
        ASSERT_TRUE(frame->Commands()->Execute(CMainFrame::CmdBasicCompany));
        EXPECT_EQ(preset, 1500);
        EXPECT_EQ(app.m_nBasicCoID, c.want);
        // The entry's key is the login name set in SetUp, which keeps the choice separate for each
        // operator.
        EXPECT_EQ(CProfile::GetProfileInt("BasicCoID", "demo", -1), c.ok ? c.chosen : -1);
    }
}

TEST_F(FrameTest, MainWindowFitsA1024By768Screen)
{
    app.m_bRightShowCount = true;
    app.m_bRightShowAmount = true;
    // With all these rights granted, the ribbon has its longest row of tabs and the status bar
    // shows its optional panes, which is the hardest case for the width.
    app.m_bRightSendSms = app.m_bRightCustomerAdmin = app.m_bRightRiderAdmin = app.m_bRightSettlement = true;
    auto frame = MakeFrame(PanesOfEveryKind());
    // A long amount makes the charge pane ask for more room, to check that its text can't push the
    // window past 1024.
    frame->StatusBar()->SetPaneText(CMainFrame::PaneCharge, QStringLiteral("충전금: 2,000,000,000"));
    EXPECT_LE(frame->minimumSizeHint().width(), 1024);
    EXPECT_LE(frame->minimumSizeHint().height(), 768);
    frame->resize(1024, 768);
    frame->show();
    QApplication::processEvents();
    EXPECT_EQ(frame->width(), 1024);
    EXPECT_LE(frame->height(), 768);
    frame->hide();
}

TEST_F(FrameTest, AutoRefreshRunsOnlyForTheShownBoardAndTakesAtLeastASecond)
{
    struct Case {
        bool autoRefresh;
        int lastView;
        int seconds;
        bool refreshed;
        int interval_ms;
    };
    // A refresh needs both the setting and 268 as the last view. The interval is the seconds times
    // 1000 but at least 1000: 10 gives 10000, while 0 and -3 both give 1000. Rows without a
    // refresh still set the timer, so refreshing can resume later without a restart.
    const Case cases[] = {
        {true, 268, 10, true, 10000},
        {false, 268, 10, false, 10000},
        {true, 188, 5, false, 5000},
        {true, 268, 0, true, 1000},
        {true, 268, -3, true, 1000},
    };
    auto frame = MakeFrame();
    for (const Case& c : cases) {
        board.refreshes.clear();
        app.m_bAutoRefresh = c.autoRefresh;
        app.m_nOrderRefreshTime = c.seconds;
        frame->m_nLastViewID = c.lastView;
        // The handler is called directly; it both decides on the refresh and sets the timer for
        // the next round from the current number of seconds.
        frame->OnTimer(CMainFrame::TimerAutoRefresh);
        EXPECT_EQ(board.refreshes.size(), c.refreshed ? 1u : 0u) << c.seconds;
        EXPECT_TRUE(frame->IsTimerActive(CMainFrame::TimerAutoRefresh));
        EXPECT_EQ(frame->TimerInterval(CMainFrame::TimerAutoRefresh), c.interval_ms);
    }
}

TEST_F(FrameTest, ShareCheckRunsEveryMinute)
{
    auto frame = MakeFrame();
    // No timer was started by the test, so the one found active with 60000 ms afterwards was set
    // by the handler itself.
    frame->OnTimer(CMainFrame::TimerShareCheck);
    frame->OnTimer(CMainFrame::TimerShareCheck);
    EXPECT_EQ(board.shareChecks, 2);
    EXPECT_EQ(frame->TimerInterval(CMainFrame::TimerShareCheck), 60000);
    EXPECT_TRUE(frame->IsTimerActive(CMainFrame::TimerShareCheck));
}

// A plain TEST, because the list functions are static and work on their arguments alone; no app,
// profile or frame is needed.
TEST(FrameCompanyCombos, ListsFollowTheirRules)
{
    auto company = [](int id, const char* name, int centre = 0, int second = 0) {
        auto c = std::make_unique<CObjCompany>();
        c->m_nCompanyID = id;
        c->m_strName = QString::fromUtf8(name);
        c->m_nCenterCode = centre;
        c->m_nMasterCode = second;
        return c;
    };
    // Holds the companies while arr carries raw pointers to them, so it must live as long as arr
    // is used. With region 9 and company 1000 logged in, 1002 drops out: its centre is 320 but its
    // second code is 777. 1003 and 1000 have centre 320 with code 1000 and stay, and 1001 stays
    // because its centre isn't 320.
    std::vector<std::unique_ptr<CObjCompany>> own;
    own.push_back(company(1001, "지점"));
    own.push_back(company(1002, "센터320 남", 320, 777));
    own.push_back(company(1000, "본사", 320, 1000));
    own.push_back(company(1003, "센터320 우리", 320, 1000));
    QVector<CObjCompany*> arr;
    for (auto& c : own)
        arr.append(c.get());
    arr.insert(1, nullptr); // an empty entry is skipped

    using Items = QVector<CMainFrame::ComboItem>;
    // The settlement list keeps the order of the array behind the entry for all companies. The
    // board list moves the logged-in company up to second place, and the customer list puts it
    // first and has no entry for all.
    EXPECT_EQ(CMainFrame::SettlementCompanyItems(arr),
              (Items{{"전체회사", 0}, {"지점", 1001}, {"센터320 남", 1002}, {"본사", 1000}, {"센터320 우리", 1003}}));
    EXPECT_EQ(CMainFrame::BoardCompanyItems(arr, 1000),
              (Items{{"전체회사", 0}, {"본사", 1000}, {"지점", 1001}, {"센터320 남", 1002}, {"센터320 우리", 1003}}));
    EXPECT_EQ(CMainFrame::CustomerCompanyItems(arr, 1000, 1),
              (Items{{"본사", 1000}, {"지점", 1001}, {"센터320 남", 1002}, {"센터320 우리", 1003}}));
    // Region 9: centre 320 only under the logged-in company's code.
    EXPECT_EQ(CMainFrame::CustomerCompanyItems(arr, 1000, 9),
              (Items{{"본사", 1000}, {"지점", 1001}, {"센터320 우리", 1003}}));
    // The logged-in company missing from the list: nothing put first.
    EXPECT_EQ(CMainFrame::CustomerCompanyItems(arr, 4242, 1).front(), (CMainFrame::ComboItem{"지점", 1001}));
    // Even without companies the entry for all of them remains, so the board's list is never
    // empty.
    EXPECT_EQ(CMainFrame::BoardCompanyItems({}, 1000), (Items{{"전체회사", 0}}));
}

TEST_F(FrameTest, WindowCommandsOfTheFrame)
{
    app.m_company.m_nParentCode = app.m_nCompanyCode; // the head office
    auto frame = MakeFrame(PanesOfEveryKind());
    CCommandTable* commands = frame->Commands();
    // Windows of the other folders: the frame registers none of them. The
    // ribbon's and the file menu's controls hold a placeholder that waits
    // for the folder's handler; the others are not in the table.
    for (int id : {32891, 32890, 280, 32906, 691, 244, 243, 1426}) {
        // Find, HasHandler and IsEnabled tell three cases apart: a placeholder is found but has no
        // handler and is greyed, a command built here has all three, and an id not in the table
        // gives a null pointer.
        ASSERT_NE(commands->Find(id), nullptr) << id;
        EXPECT_FALSE(commands->HasHandler(id)) << id;
        EXPECT_FALSE(commands->IsEnabled(id)) << id;
    }
    for (int id : {2097, 532, 148, 1138, 1030, 131, 1176, 32875})
        EXPECT_EQ(commands->Find(id), nullptr) << id;
    // Built here: the toggles, the imports, the password change, the
    // calculator and the customisation.
    for (int id : {170, 190, 972, 971, 32786, 1134, 239, 132, 32932, 1139, int(CMainFrame::kCmdCalculator),
                   int(CMainFrame::kCmdCustomize)}) {
        EXPECT_TRUE(commands->IsEnabled(id)) << id;
        EXPECT_TRUE(commands->HasHandler(id)) << id;
    }
    // The commands that do nothing are there, greyed, without a handler.
    QList<int> noAction;
    for (const CMainFrame::NoActionCommand& c : CMainFrame::NoActionCommands()) {
        noAction << c.id;
        ASSERT_NE(commands->Find(c.id), nullptr) << c.id;
        EXPECT_FALSE(commands->HasHandler(c.id)) << c.id;
        EXPECT_FALSE(commands->IsEnabled(c.id)) << c.id;
        // Each command without an action must carry a note with some text.
        EXPECT_FALSE(c.note.isEmpty()) << c.id;
    }
    EXPECT_EQ(noAction, (QList<int>{103, 187, 192, 196, 290, 32940}));
    // A branch does not charge messages: 1139 is greyed out.
    app.m_company.m_nParentCode = 999;
    // The parent code 999 no longer equals the company code 1000, which makes this a branch. The
    // command keeps its handler but is disabled, and Execute must refuse it and return false.
    auto branch = MakeFrame(PanesOfEveryKind());
    EXPECT_TRUE(branch->Commands()->HasHandler(1139));
    EXPECT_FALSE(branch->Commands()->IsEnabled(1139));
    EXPECT_FALSE(branch->Commands()->Execute(1139));
}

TEST_F(FrameTest, CalculatorStartsTheChosenProgramOrSaysWhereToChooseOne)
{
    auto frame = MakeFrame(PanesOfEveryKind());
    struct Case {
        const char* program;
        bool told;
    };
    // /bin/true starts and ends at once, so it serves as a program that can be launched. The
    // second path can't be started and must lead to a message.
    for (Case c : {Case{"/bin/true", false}, Case{"/nonexistent/calculator", true}}) {
        CProfile::WriteProfileString(QStringLiteral("SETTING"), QStringLiteral("CALCULATOR"), QString::fromLatin1(c.program));
        EXPECT_EQ(CMainFrame::CalculatorProgram(), QString::fromLatin1(c.program));
        // Made anew in each pass, so messages from an earlier program aren't counted again.
        RecordingMessageSink sink;
        // True in both rows: the command counts as executed even when the program couldn't be
        // started, and the failure is told through the message alone.
        ASSERT_TRUE(frame->Commands()->Execute(CMainFrame::kCmdCalculator));
        ASSERT_EQ(sink.texts().size(), c.told ? 1 : 0) << c.program;
        if (c.told) {
            EXPECT_TRUE(sink.texts().front().startsWith(QStringLiteral("계산기를 실행할 수 없습니다."))) << c.program;
        }
    }
}

// SMS credit is bought by the head office only: a branch finds the command greyed out.
TEST_F(FrameTest, SmsCreditCommandIsTheHeadOfficesOnly)
{
    // Here the company code is changed and the parent code stays 1000, the reverse of the way
    // WindowCommandsOfTheFrame makes its branch. The comparison of the two decides, not either
    // value by itself.
    app.m_nCompanyCode = 1001;
    auto branch = MakeFrame(PanesOfEveryKind());
    EXPECT_FALSE(branch->Commands()->IsEnabled(1139));
    app.m_nCompanyCode = 1000;
    auto head = MakeFrame(PanesOfEveryKind());
    EXPECT_TRUE(head->Commands()->IsEnabled(1139));
}

TEST_F(FrameTest, SmsCommandTogglesThePaneAndEmptiesItsListWhenItOpens)
{
    auto frame = MakeFrame(PanesOfEveryKind());
    CDockingPaneManager* panes = frame->PaneManager();
    // Added while the pane is closed, so the empty list after the command shows that opening
    // clears what was there.
    frame->PaneSms()->AddRecipient(QStringLiteral("01012345678"));
    ASSERT_TRUE(frame->Commands()->Execute(170));
    EXPECT_FALSE(panes->IsPaneClosed(CMainFrame::PaneSmsId));
    EXPECT_TRUE(frame->m_bSmsPane);
    EXPECT_TRUE(frame->Commands()->Find(170)->isChecked());
    EXPECT_EQ(frame->PaneSms()->RecipientList()->count(), 0);
    frame->PaneSms()->AddRecipient(QStringLiteral("01012345678"));
    ASSERT_TRUE(frame->Commands()->Execute(170));
    EXPECT_TRUE(panes->IsPaneClosed(CMainFrame::PaneSmsId));
    EXPECT_FALSE(frame->m_bSmsPane);
    // Closed by its close box: the next use opens it again.
    frame->ShowSmsPane(true);
    // Closes the pane through the manager and not through the command. A toggle that trusted a
    // remembered flag could take the pane for open and close it again, so the command has to go by
    // the pane's real state.
    panes->ClosePane(CMainFrame::PaneSmsId);
    ASSERT_TRUE(frame->Commands()->Execute(170));
    EXPECT_FALSE(panes->IsPaneClosed(CMainFrame::PaneSmsId));
    // The recipient added before the pane was closed must be gone too, so no message goes to a
    // number left over from earlier use.
    EXPECT_EQ(frame->PaneSms()->RecipientList()->count(), 0);
}

} // namespace
