/*
 * Builds a row of eleven cells for the per-customer counts, for a customer or for the totals. The
 * company id goes into a cell and also into m_nCompanyID, which StatCompanyId returns to code that
 * knows the row just as an ICustomerStatRow.
 */
#include "customers/CRecordReportCustomer.h"

#include "controls/CMessageRecordItemCNumber64.h"
#include "controls/CMessageRecordItemCompany.h"
#include "core/TextHelpers.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"

CRecordReportCustomer::CRecordReportCustomer(int rowNo, int companyId, const QString& name, const QString& manager,
                                             const QString& dong, const QString& address, const QString& tel,
                                             const QString& dept, qint64 count, qint64 amount, const QString& group)
    : m_nCompanyID(companyId)
{
    // The blank cell still has to be added, or every later cell would move one place to the left
    // of its Cell index.
    if (rowNo == -1)
        AddItem(new CReportRecordItemText(QString()));
    else
        AddItem(new CReportRecordItemNumber(rowNo));
    AddItem(new CMessageRecordItemCompany(companyId, 0));
    AddItem(new CReportRecordItemText(name));
    // The group is the last parameter but the fourth cell; department and phone also change
    // places, so follow the Cell enum when editing here.
    AddItem(new CReportRecordItemText(group));
    AddItem(new CReportRecordItemText(dept));
    AddItem(new CReportRecordItemText(manager));
    AddItem(new CReportRecordItemText(dong));
    AddItem(new CReportRecordItemText(address));
    AddItem(new CReportRecordItemText(FormatPhone(tel)));
    AddItem(new CMessageRecordItemCNumber64(count));
    AddItem(new CMessageRecordItemCNumber64(amount));
}
