// The main frame's side of the send log: starting and stopping the reader and
// the handlers of its messages. Every handler runs on the user-interface
// thread and holds order ids only; an order is looked up when it is used.
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "document/CallerInfo.h"
#include "mainframe/CMainFrame.h"
#include "platform/CWindowMessage.h"
#include "platform/WindowMessages.h"

#include <QThread>

void CMainFrame::StartSendThread()
{
    if (m_pThreadSend)
        return;
    CThreadSend::Setup setup;
    setup.db = m_app.m_dbConfig;
    setup.nCompanyCode = m_app.m_nCompanyCode;
    setup.nGroupCode = m_app.m_company.m_nGroupCode;
    setup.nLastLogID = m_app.m_nLastSendLogID;
    setup.pUseWebCid = &m_app.m_nUseWebCid;
    m_pThreadSend = std::make_unique<CThreadSend>(this);
    m_pThreadSend->SetSetup(setup);
    // The lowest priority that still gets its turn: an idle-class thread
    // (SCHED_IDLE here) waits as long as any other process wants the CPU, so
    // on a busy machine other clients' changes would stop arriving.
    m_pThreadSend->start(QThread::LowestPriority);
}

bool CMainFrame::StopSendThread(int timeoutMs)
{
    if (!m_pThreadSend)
        return true;
    // The reader never waits for this thread once the stop event is set, so
    // waiting here cannot deadlock.
    m_pThreadSend->SetStopEvent();
    if (!m_pThreadSend->isRunning() || m_pThreadSend->WaitDone(timeoutMs)) {
        m_pThreadSend->wait();
        m_pThreadSend.reset();
        return true;
    }
    // Still inside a database call: it ends by itself and posts nothing more.
    CThreadSend* running = m_pThreadSend.release();
    QObject::connect(running, &QThread::finished, running, &QObject::deleteLater);
    return false;
}

bool CMainFrame::OnSyncMessage(CWindowMessage* msg)
{
    switch (msg->message) {
    case UM_SYNC_ORDER_CHANGED:
        msg->result = OnSyncOrderChanged(msg->wParam, msg->lParam);
        return true;
    case UM_SYNC_NOTICE:
        msg->result = OnSyncNotice(msg->wParam, msg->lParam);
        return true;
    case UM_SYNC_DISPATCH_REQUEST:
        msg->result = OnSyncDispatchRequest(msg->wParam, msg->lParam);
        return true;
    case UM_SYNC_DISPATCH_CANCEL:
        msg->result = OnSyncDispatchCancel(msg->wParam, msg->lParam);
        return true;
    case UM_SYNC_REFRESH_TIME:
        msg->result = OnSyncRefreshTime(msg->wParam, msg->lParam);
        return true;
    case UM_SYNC_WEB_CID:
        msg->result = OnSyncWebCid(msg->wParam, msg->lParam);
        return true;
    default:
        return false;
    }
}

// The document re-reads the order and publishes the change; the board
// follows through UM_ORDER_MERGED.
void CMainFrame::NotifyOrderChanged(quint32 orderID)
{
    if (m_pDoc)
        m_pDoc->ReloadOrder(orderID);
}

qintptr CMainFrame::OnSyncOrderChanged(quintptr, qintptr lParam)
{
    NotifyOrderChanged(quint32(lParam));
    QThread::yieldCurrentThread();
    return 0;
}

qintptr CMainFrame::OnSyncNotice(quintptr wParam, qintptr lParam)
{
    if (wParam != 11)
        return 0;
    ShowNoticePopup(0, int(lParam));
    return 0;
}

qintptr CMainFrame::OnSyncDispatchRequest(quintptr, qintptr lParam)
{
    // An order the client does not hold shows nothing.
    if (CObjOrder* order = m_pDoc ? m_pDoc->FindOrder(int(lParam)) : nullptr)
        ShowOrderPopup(order, true);
    return 0;
}

qintptr CMainFrame::OnSyncDispatchCancel(quintptr, qintptr lParam)
{
    // The request's marks go without a re-read; the board follows the notice.
    if (CObjOrder* order = m_pDoc ? m_pDoc->FindOrder(int(lParam)) : nullptr) {
        ShowOrderPopup(order, false);
        m_pDoc->ClearDispatchRequest(int(lParam));
    }
    return 0;
}

qintptr CMainFrame::OnSyncRefreshTime(quintptr, qintptr)
{
    // The auto-refresh timer takes the new value when it is next armed.
    m_app.LoadOrderRefreshTime();
    return 0;
}

qintptr CMainFrame::OnSyncWebCid(quintptr wParam, qintptr)
{
    if (!m_pDoc)
        return 0;
    const CallerInfo info = m_pDoc->GetWebCti(int(wParam));
    OnIncomingCall(info.m_strLine, info.m_strPhone, info.m_strExtension, info.m_nCallState);
    return 0;
}
