// The main frame's small tools: the SMS pane toggle, the active-calls window,
// the received-order log viewer and the password change.
#include "mainframe/CMainFrame.h"

#include "core/CPloverApp.h"
#include "mainframe/CDlgPassChange.h"
#include "mainframe/CDlgPda.h"
#include "mainframe/CDlgRecvOrderLog.h"
#include "mainframe/CPaneSms.h"
#include "platform/CCommandTable.h"
#include "platform/CDockingPaneManager.h"

#include <QAction>

// The SMS pane must exist before this runs, because its command is added only when the pane is
// there. Code that looks the command up later has to expect null.
void CMainFrame::CreateToolCommands()
{
    QAction* pda = m_pCommands->Add(kCmdTogglePda, QStringLiteral("PDA 현황"), [this] { OnTogglePda(); });
    pda->setCheckable(true);
    pda->setChecked(m_bPdaShown);
    m_pCommands->Add(kCmdChangePassword, QStringLiteral("비밀번호 변경"), [this] { OnChangePassword(); });
    if (m_pPaneSms) {
        QAction* sms = m_pCommands->Add(kCmdToggleSms, QStringLiteral("문자 발송"), [this] { OnToggleSms(); });
        sms->setCheckable(true);
        // The pane gets functions instead of values, so it reads the balance and price as they are
        // when it asks, including those loaded after this call.
        m_pPaneSms->SetApp(&m_app, {[this] { return m_dChargeBalance; }, [this] { return double(m_fSmsPrice); },
                                    [this] { RefreshChargeBalance(); }});
        if (m_app.m_bConnected)
            m_pPaneSms->LoadCallbackNumbers();
    }
}

void CMainFrame::ShowSmsPane(bool show)
{
    // The wish is remembered apart from the pane's state: SwitchView closes the pane on every
    // switch and uses this flag to open it again.
    m_bSmsPane = show;
    if (m_pPaneManager) {
        if (show)
            m_pPaneManager->ShowPane(PaneSmsId);
        else
            m_pPaneManager->ClosePane(PaneSmsId);
    }
    if (QAction* a = m_pCommands->Find(kCmdToggleSms))
        a->setChecked(show);
}

void CMainFrame::OnToggleSms()
{
    // The pane can be closed without this command, which leaves the flag set. Clearing it here
    // makes one click open the pane instead of two.
    if (m_pPaneManager && m_pPaneManager->IsPaneClosed(PaneSmsId))
        m_bSmsPane = false;
    if (m_bSmsPane) {
        ShowSmsPane(false);
        return;
    }
    if (m_pPaneSms)
        m_pPaneSms->ClearRecipients();
    ShowSmsPane(true);
}

// The window is made on first use and afterwards only hidden, so later openings refresh its calls
// instead of setting it up again.
void CMainFrame::OnTogglePda()
{
    QAction* action = m_pCommands->Find(kCmdTogglePda);
    if (m_bPdaShown) {
        m_bPdaShown = false;
        if (m_pDlgPda)
            m_pDlgPda->hide();
    } else {
        m_bPdaShown = true;
        if (!m_pDlgPda) {
            m_pDlgPda = new CDlgPda(m_app, m_pDoc ? m_pDoc : m_app.m_pDoc, this);
            m_pDlgPda->setWindowFlag(Qt::Tool);
            // When the window is closed from its own side, flag and check mark must follow, or the
            // next command would try to hide it.
            m_pDlgPda->onClosed = [this] {
                m_bPdaShown = false;
                if (QAction* a = m_pCommands->Find(kCmdTogglePda))
                    a->setChecked(false);
            };
            m_pDlgPda->OnInitDialog();
        } else {
            m_pDlgPda->RefreshCalls();
        }
        m_pDlgPda->show();
    }
    // A click has already flipped the checkable action by itself; this sets the mark to the real
    // state.
    if (action)
        action->setChecked(m_bPdaShown);
}

void CMainFrame::ShowRecvOrderLog(int orderID)
{
    if (!m_pDlgRecvOrderLog) {
        // The log is fetched through a function because RunStartupChain may create it after this
        // window.
        m_pDlgRecvOrderLog = new CDlgRecvOrderLog([this] { return m_pRecvOrderLog.get(); }, this);
        m_pDlgRecvOrderLog->setWindowFlag(Qt::Tool);
    }
    m_pDlgRecvOrderLog->ShowOrderLog(orderID);
    m_pDlgRecvOrderLog->show();
}

void CMainFrame::OnChangePassword()
{
    CDlgPassChange dlg(this);
    if (m_app.RunModal(dlg) == QDialog::Accepted)
        CDlgPassChange::SendChange(m_app, dlg.m_strOldPwd, dlg.m_strNewPwd2);
    // Reached after both acceptance and cancel, and placed after SendChange, which is given the
    // dialog's own fields.
    dlg.Wipe();
}
