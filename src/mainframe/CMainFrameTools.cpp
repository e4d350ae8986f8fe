// The main frame's small tools: the active-calls window, the received-order
// log viewer and the password change.
#include "mainframe/CMainFrame.h"

#include "core/CPloverApp.h"
#include "mainframe/CDlgPassChange.h"
#include "mainframe/CDlgPda.h"
#include "mainframe/CDlgRecvOrderLog.h"
#include "platform/CCommandTable.h"

#include <QAction>

void CMainFrame::CreateToolCommands()
{
    QAction* pda = m_pCommands->Add(kCmdTogglePda, QStringLiteral("PDA 현황"), [this] { OnTogglePda(); });
    pda->setCheckable(true);
    pda->setChecked(m_bPdaShown);
    m_pCommands->Add(kCmdChangePassword, QStringLiteral("비밀번호 변경"), [this] { OnChangePassword(); });
}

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
    if (action)
        action->setChecked(m_bPdaShown);
}

void CMainFrame::ShowRecvOrderLog(int orderID)
{
    if (!m_pDlgRecvOrderLog) {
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
    dlg.Wipe();
}
