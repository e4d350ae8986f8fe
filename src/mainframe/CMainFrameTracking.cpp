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
    switch (change.kind) {
    case CRiderTrackChange::Display:
        return; // the rider board's own
    case CRiderTrackChange::ControlMap:
        // The rider control map is not built: there is no window to recount.
        return;
    case CRiderTrackChange::RiderChanged:
        NotifyRiderChanged(change.nRiderID);
        return;
    }
}
