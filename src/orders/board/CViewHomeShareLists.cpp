// The board's openers of the shared-dispatch window and the share status list.
#include "orders/board/CViewHome.h"

#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "orders/board/CDlgGonguOrder.h"
#include "orders/board/CDlgGongUExOrder.h"

#include <QPointer>

void CViewHome::OnSharedDispatch()
{
    CPloverDoc* doc = GetDocument();
    if (!doc)
        return;
    // The flag is flipped after the document check, so a call without a document leaves it
    // unchanged.
    m_bSharedDispatchShown = !m_bSharedDispatchShown;
    if (!m_bSharedDispatchShown) {
        if (m_pSharedDispatchDlg)
            m_pSharedDispatchDlg->reject();
        return;
    }
    // The window is built once and reused; later openings only load the orders anew.
    if (!m_pSharedDispatchDlg) {
        m_pSharedDispatchDlg = new CDlgGongUExOrder(*doc, this);
        m_pSharedDispatchDlg->setWindowFlag(Qt::Window);
        const QPointer<CViewHome> self(this);
        // Closing the window by its own button must also reset the toggle. The weak pointer covers
        // a window that closes after the board is gone.
        m_pSharedDispatchDlg->m_fnClosed = [self] {
            if (!self)
                return;
            self->m_bSharedDispatchShown = false;
            self->UpdateCommandStates();
        };
        m_pSharedDispatchDlg->OnInitDialog();
    }
    m_pSharedDispatchDlg->LoadSharedOrders();
    m_pSharedDispatchDlg->show();
    m_pSharedDispatchDlg->raise();
}

void CViewHome::OnShareStatus()
{
    CPloverDoc* doc = GetDocument();
    if (!doc)
        return;
    // Built anew for each call and modal, so it keeps nothing between openings.
    CDlgGonguOrder dlg(*doc, this);
    dlg.OnInitDialog();
    doc->App().RunModal(dlg);
}
