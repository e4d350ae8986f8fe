/*
 * Sets or clears the salesman of the customers selected on the search page; on other pages both
 * operations return at once. Each gets a choice or a yes from the operator, then stores the change
 * customer by customer. A row's cell is rewritten only when its own store call returned 1, so
 * after a partial failure the grid still shows the old name for the rest.
 */
#include "customers/CTabCustomer.h"

#include "controls/CRecordBusiness.h"
#include "controls/CRecordCustomer.h"
#include "core/CPloverApp.h"
#include "customers/CDlgSalesman.h"
#include "platform/CReportControl.h"
#include "platform/CReportRecordItemText.h"
#include "platform/MessageBox.h"
#include "services/CCustomerService.h"

namespace {
void SetSalesmanCell(CRecordCustomer* row, const QString& name)
{
    if (auto* item = dynamic_cast<CReportRecordItemText*>(row->GetItem(CRecordCustomer::CellSalesman)))
        item->SetValue(name);
}
} // namespace

void CTabCustomer::AssignSalesman()
{
    if (m_nPageId != PageSearch)
        return;
    CDlgSalesman dlg(m_app, this);
    dlg.m_bManyCustomers = true;
    dlg.OnInitDialog();
    // Accepting the dialog with no salesman chosen also ends here, so m_pSelected can be read
    // below.
    if (RunDialog(dlg) != QDialog::Accepted || !dlg.m_pSelected)
        return;
    const int salesman = dlg.m_pSelected->m_nSalesmanID;
    const QString name = dlg.m_pSelected->m_strName;
    CCustomerService service(m_app);
    for (CRecordCustomer* row : SelectedCustomers())
        if (service.SetSalesman(row->m_nCustomerID, salesman, m_app.m_nUserID) == 1)
            SetSalesmanCell(row, name);
    m_pGrid->RedrawControl();
}

void CTabCustomer::ReleaseSalesman()
{
    if (m_nPageId != PageSearch)
        return;
    if (ShowMessageBox(QStringLiteral("선택된 고객들의 영업사원설정이 해제 됩니다. 계속하시겠습니까?"),
                       QStringLiteral("경고"), MB_YESNO | MB_DEFBUTTON2)
        != IDYES)
        return;
    CCustomerService service(m_app);
    for (CRecordCustomer* row : SelectedCustomers())
        if (service.SetSalesman(row->m_nCustomerID, 0, m_app.m_nUserID) == 1)
            SetSalesmanCell(row, QString());
    m_pGrid->RedrawControl();
}
