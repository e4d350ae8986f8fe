// The main frame's side of the send log: starting and stopping the reader,
// which hands its rows to the document, and the frame's handlers of the
// notices the document makes of them. Every handler runs on the
// user-interface thread and holds ids only; an order is looked up when it is
// used.
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "document/CallerInfo.h"
#include "mainframe/CMainFrame.h"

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
    // The document the frame shows when the row arrives.
    m_pThreadSend->SetRowHandler([this](const SENDLOG& row) {
        if (m_pDoc)
            m_pDoc->ApplySendLog(row);
    });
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

// The document re-reads the order and publishes the change; the board and
// the frame's panes follow the notice.
void CMainFrame::NotifyOrderChanged(quint32 orderID)
{
    if (m_pDoc)
        m_pDoc->ReloadOrder(orderID);
}

void CMainFrame::OnSyncNotice(const CNoticeChange& notice) { ShowNoticePopup(0, notice.nNoticeID); }

void CMainFrame::OnSyncDispatchRequest(const CDispatchRequestChange& request)
{
    // An order the client does not hold shows nothing.
    if (CObjOrder* order = m_pDoc ? m_pDoc->FindOrder(request.nOrderID) : nullptr)
        ShowOrderPopup(order, true);
}

void CMainFrame::OnSyncDispatchCancel(const CDispatchRequestChange& request)
{
    // The document clears the request's marks after this; the board follows
    // that notice.
    if (CObjOrder* order = m_pDoc ? m_pDoc->FindOrder(request.nOrderID) : nullptr)
        ShowOrderPopup(order, false);
}

void CMainFrame::OnSyncRefreshTime(const CSettingsChange& change)
{
    // The auto-refresh timer takes the new value when it is next armed.
    if (change.Has(SettingOrderRefreshTime))
        m_app.LoadOrderRefreshTime();
}

void CMainFrame::OnSyncWebCid(const CWebCallChange& call)
{
    if (!m_pDoc)
        return;
    const CallerInfo info = m_pDoc->GetWebCti(call.nRecordID);
    OnIncomingCall(info.m_strLine, info.m_strPhone, info.m_strExtension, info.m_nCallState);
}
