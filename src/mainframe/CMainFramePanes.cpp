// The frame's rider status, contacts, rider order-count, deposit-ledger and
// operator panes and the commands that show them.
#include "mainframe/CMainFrame.h"

#include "core/CPloverApp.h"
#include "mainframe/CDlgRiderState.h"
#include "mainframe/CDlgRiderStateConfig.h"
#include "mainframe/CPaneAddr.h"
#include "mainframe/CPaneRiderCallCnt.h"
#include "mainframe/CPaneRiderCoin.h"
#include "mainframe/CPaneRiderInfo.h"
#include "mainframe/CPaneUser.h"
#include "platform/CCommandTable.h"
#include "platform/CDockingPaneManager.h"

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <QStyle>

namespace {
// Two command ids open the same rider pane, so code that marks one must mark the other too.
constexpr int kCmdRiderInfo = 1309;
constexpr int kCmdRiderInfo2 = 32897;
constexpr int kCmdAddr = 132;
constexpr int kCmdRiderCallCnt = 239;
constexpr int kCmdRiderCoin = 1134;
constexpr int kCmdRiderStateConfig = 32932;
constexpr int kCmdUser = 1306;

// A side pane opens as wide as its window's smallest width, with room for
// its vertical scroll bar and the pane's frame; the operator may then make
// it narrower.
void WidenPaneForItsWindow(QMainWindow& frame, CDockingPaneManager& panes, int paneId)
{
    QDockWidget* dock = panes.FindPane(paneId);
    QWidget* window = panes.PaneWindow(paneId);
    // Floating panes and those docked at the top or bottom are left alone, since a width is wanted
    // at the sides only.
    if (!dock || !window || dock->isFloating()
        || !(frame.dockWidgetArea(dock) & (Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea)))
        return;
    const QStyle* style = frame.style();
    // With a minimum width of 300, a scroll bar of 16 and a dock frame of 1, this gives 300 + 16 +
    // 2 + 4 = 322.
    const int needed = window->minimumWidth() + style->pixelMetric(QStyle::PM_ScrollBarExtent)
                       + 2 * style->pixelMetric(QStyle::PM_DockWidgetFrameWidth) + 4;
    // Widens only; a pane the operator has made wider keeps its width.
    if (dock->width() < needed)
        frame.resizeDocks({dock}, {needed}, Qt::Horizontal);
}
} // namespace

// Returns the new window through the reference and keeps it in the matching member as well. For an
// id not handled here, or the operator pane above level 0, window is left as the caller passed it.
void CMainFrame::CreateOwnPaneWindow(int paneId, QWidget*& window)
{
    switch (paneId) {
    case PaneRiderInfo:
        window = m_pPaneRiderInfo = new CPaneRiderInfo(m_app, this);
        break;
    case PaneAddr:
        window = m_pPaneAddr = new CPaneAddr(m_app, this);
        break;
    case PaneRiderCallCnt:
        window = m_pPaneRiderCallCnt = new CPaneRiderCallCnt(m_app, this);
        break;
    case PaneRiderCoin:
        window = m_pPaneRiderCoin = new CPaneRiderCoin(m_app, this);
        break;
    case PaneUserId:
        // Operators are managed by an administrator only, as the login keeps
        // the administration rights at level 0 or less.
        if (m_app.m_nUserLevel <= 0)
            window = m_pPaneUser = new CPaneUser(m_app, this);
        break;
    default:
        break;
    }
}

// Run it after the panes exist: an entry whose pane is not found gets no command at all.
void CMainFrame::CreatePaneCommands()
{
    struct Command {
        int id;
        int pane;
        const char* caption;
    };
    const Command commands[] = {{kCmdRiderInfo, PaneRiderInfo, "기사 현황"},
                                {kCmdRiderInfo2, PaneRiderInfo, "기사 현황"},
                                {kCmdAddr, PaneAddr, "연락처"},
                                {kCmdRiderCallCnt, PaneRiderCallCnt, "기사 건수"},
                                {kCmdRiderCoin, PaneRiderCoin, "기사 충전"},
                                {kCmdUser, PaneUserId, "접수자 세부 속성"}};
    for (const Command& c : commands) {
        if (!m_pPaneManager->FindPane(c.pane))
            continue;
        const QString caption = QString::fromUtf8(c.caption);
        QAction* action = nullptr;
        if (c.pane == PaneRiderInfo) {
            // The rider-state type chooses, when it runs, the pop-up or the pane.
            action = m_pCommands->Add(c.id, caption, [this] { OnRiderBoardCommand(); });
            action->setCheckable(true);
            // With the pop-up form the command starts unchecked, even if the pane happens to be
            // open.
            action->setChecked(m_app.m_nRiderStateType == 0 && !m_pPaneManager->IsPaneClosed(c.pane));
            continue;
        }
        // The pane id is captured by value, as the loop's reference ends with this method. The
        // operator pane is refreshed after the toggle, when it has just been opened; m_pPaneUser
        // is null for operators who may not see it.
        action = m_pCommands->Add(c.id, caption, [this, pane = c.pane] {
            OnTogglePane(pane);
            if (pane == PaneUserId && m_pPaneUser && !m_pPaneManager->IsPaneClosed(pane))
                m_pPaneUser->Refresh();
        });
        action->setCheckable(true);
        action->setChecked(!m_pPaneManager->IsPaneClosed(c.pane));
    }
    m_pCommands->Add(kCmdRiderStateConfig, QStringLiteral("기사현황 설정"), [this] { OnRiderStateConfig(); });
    // The table is copied into the handler, which outlives this method. The loop does not stop at
    // the first match, because both rider ids have to follow the one pane.
    m_pPaneManager->onPaneVisibility = [this, commands](int pane, bool open) {
        // With the pop-up form the board's commands show the pop-up.
        if (pane == PaneRiderInfo && m_app.m_nRiderStateType != 0)
            return;
        for (const Command& c : commands)
            if (c.pane == pane)
                if (QAction* a = m_pCommands->Find(c.id); a && a->isCheckable())
                    a->setChecked(open);
    };
}

// Built at the first use and reused afterwards, so calling it again is harmless to the board
// already there.
void CMainFrame::CreateRiderStateBoard()
{
    if (m_pDlgRiderState)
        return;
    m_pDlgRiderState = new CDlgRiderState(m_app, this);
    m_pDlgRiderState->OnInitDialog();
    m_pDlgRiderState->FollowDocument(m_pDoc);
}

// Type 0 toggles the docked pane, whose visibility handler sets the marks. Any other type toggles
// the pop-up board, which has no such handler, so the marks are set here.
void CMainFrame::OnRiderBoardCommand()
{
    if (m_app.m_nRiderStateType == 0) {
        OnTogglePane(PaneRiderInfo);
        return;
    }
    CreateRiderStateBoard();
    m_pDlgRiderState->setVisible(m_pDlgRiderState->isHidden());
    // Running a checkable action flips the mark of that action alone; both are set from the
    // board's real state.
    for (int id : {kCmdRiderInfo, kCmdRiderInfo2})
        if (QAction* a = m_pCommands->Find(id); a && a->isCheckable())
            a->setChecked(!m_pDlgRiderState->isHidden());
}

// Both forms are closed before the dialog opens, so a changed type cannot leave the former one on
// screen. They stay closed when the dialog is cancelled too.
void CMainFrame::OnRiderStateConfig()
{
    if (m_pPaneManager->FindPane(PaneRiderInfo) && !m_pPaneManager->IsPaneClosed(PaneRiderInfo))
        OnTogglePane(PaneRiderInfo);
    if (m_pDlgRiderState)
        m_pDlgRiderState->hide();
    for (int id : {kCmdRiderInfo, kCmdRiderInfo2})
        if (QAction* a = m_pCommands->Find(id); a && a->isCheckable())
            a->setChecked(false);
    CDlgRiderStateConfig dlg(this);
    dlg.m_nType = m_app.m_nRiderStateType;
    dlg.writeControls();
    // When m_fnRunRiderStateConfig is set, it stands in for the modal run and its result decides
    // whether the type is stored.
    const bool ok = m_fnRunRiderStateConfig ? m_fnRunRiderStateConfig(dlg) : m_app.RunModal(dlg) == QDialog::Accepted;
    if (ok)
        CDlgRiderStateConfig::Store(m_app, dlg.m_nType);
}

// Closing or opening is decided by IsPaneClosed alone. The pane is widened only after it has been
// shown, and the handler is then called directly with the state actually reached, so a repeated
// notice must do no harm.
void CMainFrame::OnTogglePane(int paneId)
{
    if (!m_pPaneManager->FindPane(paneId))
        return;
    if (m_pPaneManager->IsPaneClosed(paneId)) {
        m_pPaneManager->ShowPane(paneId);
        WidenPaneForItsWindow(*this, *m_pPaneManager, paneId);
    } else
        m_pPaneManager->ClosePane(paneId);
    // A frame not on screen yet gets no visibility notice.
    if (m_pPaneManager->onPaneVisibility)
        m_pPaneManager->onPaneVisibility(paneId, !m_pPaneManager->IsPaneClosed(paneId));
}

// The panes get their first update once. The flag is set before the calls, so a call that comes
// back here during an update returns at once. Panes not yet created are skipped and are not caught
// up by a later call.
void CMainFrame::InitialUpdatePanes()
{
    if (m_bPanesUpdated)
        return;
    m_bPanesUpdated = true;
    if (m_pPaneRiderInfo)
        m_pPaneRiderInfo->OnInitialUpdate();
    if (m_pPaneAddr)
        m_pPaneAddr->OnInitialUpdate();
}
