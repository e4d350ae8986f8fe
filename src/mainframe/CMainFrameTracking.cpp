// The windows' side of rider tracking: the document changes the riders'
// short orders and hands the frame one step at a time.
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/CPaneRiderInfo.h"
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
    switch (change.kind) {
    case CRiderTrackChange::Display: {
        if (!m_pDoc)
            return;
        const auto it = m_pDoc->m_mapPaneRider.find(change.nRiderID);
        if (it == m_pDoc->m_mapPaneRider.end() || !it->second)
            return;
        // The rider status window (another display setting) is not built;
        // the docked board shows the riders.
        if (m_app.m_nRiderStateType == 0 && m_pPaneRiderInfo)
            m_pPaneRiderInfo->FormatRiderRoute(it->second.get(), change.bNewOrder ? 0 : change.nState);
        return;
    }
    case CRiderTrackChange::ControlMap:
        // The rider control map is not built: there is no window to recount.
        return;
    case CRiderTrackChange::RiderChanged:
        NotifyRiderChanged(change.nRiderID);
        return;
    }
}
