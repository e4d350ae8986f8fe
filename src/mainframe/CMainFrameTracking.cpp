// The frame's side of rider tracking: the document changes the riders' short
// orders and publishes one step at a time; the rider board follows the
// display steps itself, the frame tells the dispatch windows.
#include "mainframe/CMainFrame.h"
#include "platform/CWindowMessage.h"
#include "platform/WindowMessages.h"

void CMainFrame::NotifyRiderChanged(int riderID)
{
    for (const QPointer<QWidget>& dlg : m_arrBaechaDlg)
        if (dlg)
            SendWindowMessage(dlg, UM_RIDER_CHANGED, quintptr(quint32(riderID)), 0);
}

void CMainFrame::OnRiderTrack(const CRiderTrackChange& change)
{
    // Display steps are the rider board's own, control-map steps the rider
    // control map's.
    if (change.kind == CRiderTrackChange::RiderChanged)
        NotifyRiderChanged(change.nRiderID);
}

void CMainFrame::SetRiderDetectFactory(CFrameParts::RiderDetect factory)
{
    m_parts.riderDetect = std::move(factory);
}

void CMainFrame::CreateRiderDetect()
{
    if (m_pRiderDetect || !m_parts.riderDetect.create)
        return;
    m_pRiderDetect = m_parts.riderDetect.create(this);
    if (m_pRiderDetect)
        m_pRiderDetect->hide();
}

void CMainFrame::OnRiderDetectCommand()
{
    m_bRiderDetectShown = !m_bRiderDetectShown;
    CreateRiderDetect();
    if (!m_pRiderDetect)
        return;
    m_pRiderDetect->setVisible(m_bRiderDetectShown);
    if (m_parts.riderDetect.setShown)
        m_parts.riderDetect.setShown(m_pRiderDetect, m_bRiderDetectShown);
}
