#include "orders/entry/CDlgOrderNew.h"

#include "core/CPloverApp.h"
#include "dispatch/CDlgSign.h"
#include "document/CPloverDoc.h"

void CDlgOrderNew::OnBnClickedSign()
{
    // An order of an earlier day is the window's own copy; today's is the
    // document's, which the view copies as it opens.
    const CPloverDoc* doc = m_app.Document();
    const CObjOrder* order = m_bPastOrder ? m_pPastOrder.get() : doc ? doc->FindOrder(m_nOrderId) : nullptr;
    CDlgSign dlg(m_app, this);
    dlg.m_nOrderID = m_nOrderId;
    dlg.m_nRiderID = m_nRiderId;
    dlg.m_nKind = 1;
    dlg.m_strDistrict = m_strCustDong;
    dlg.SetOrder(order);
    RunModal(dlg);
}
