// The frame's rider status, contacts, rider order-count and deposit-ledger
// panes and the commands that show them.
#include "mainframe/CMainFrame.h"

#include "core/CPloverApp.h"
#include "mainframe/CPaneAddr.h"
#include "mainframe/CPaneRiderCallCnt.h"
#include "mainframe/CPaneRiderCoin.h"
#include "mainframe/CPaneRiderInfo.h"
#include "platform/CCommandTable.h"
#include "platform/CDockingPaneManager.h"

#include <QAction>

namespace {
constexpr int kCmdRiderInfo = 1309;
constexpr int kCmdRiderInfo2 = 32897;
constexpr int kCmdAddr = 132;
constexpr int kCmdRiderCallCnt = 239;
constexpr int kCmdRiderCoin = 1134;
} // namespace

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
    default:
        break;
    }
}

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
                                {kCmdRiderCoin, PaneRiderCoin, "기사 충전"}};
    for (const Command& c : commands) {
        if (!m_pPaneManager->FindPane(c.pane))
            continue;
        const QString caption = QString::fromUtf8(c.caption);
        // With the rider-state type set the board is a window of its own.
        if (c.pane == PaneRiderInfo && m_app.m_nRiderStateType != 0) {
            m_pCommands->AddUnbuilt(c.id, caption, QStringLiteral("CDlgRiderState"));
            continue;
        }
        QAction* action = m_pCommands->Add(c.id, caption, [this, pane = c.pane] { OnTogglePane(pane); });
        action->setCheckable(true);
        action->setChecked(!m_pPaneManager->IsPaneClosed(c.pane));
    }
    m_pPaneManager->onPaneVisibility = [this, commands](int pane, bool open) {
        for (const Command& c : commands)
            if (c.pane == pane)
                if (QAction* a = m_pCommands->Find(c.id); a && a->isCheckable())
                    a->setChecked(open);
    };
}

void CMainFrame::OnTogglePane(int paneId)
{
    if (!m_pPaneManager->FindPane(paneId))
        return;
    if (m_pPaneManager->IsPaneClosed(paneId))
        m_pPaneManager->ShowPane(paneId);
    else
        m_pPaneManager->ClosePane(paneId);
    // A frame not on screen yet gets no visibility notice.
    if (m_pPaneManager->onPaneVisibility)
        m_pPaneManager->onPaneVisibility(paneId, !m_pPaneManager->IsPaneClosed(paneId));
}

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
