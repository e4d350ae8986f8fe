// The business-client editor's opener of the e-tax-invoice data.
#include "core/CPloverApp.h"
#include "customers/CDlgCustomerManager.h"
#include "customers/CDlgTaxInfo.h"

void CDlgCustomerManager::OnTaxInfo()
{
    CDlgTaxInfo dlg(m_app, this);
    dlg.m_nClientID = m_nBizID;
    dlg.OnInitDialog();
    RunModal(dlg);
}
