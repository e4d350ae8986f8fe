/*
 * Lays out a found customer in eight cells, with the phone formatted for display while the id
 * stays available as a number.
 */
#include "controls/CRecordGetCustomerInfo.h"

#include "controls/CMessageRecordItemBOOL.h"
#include "core/TextHelpers.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"

CRecordGetCustomerInfo::CRecordGetCustomerInfo(int customerID, const QString& name, const QString& phone,
                                               const QString& bizName, const QString& baseDong, const QString& address,
                                               const QString& department)
    : m_nCustomerID(customerID)
{
    AddItem(new CReportRecordItemNumber(customerID));
    // m_bChecked already holds its initial 0 here, so a new row starts unticked.
    AddItem(new CMessageRecordItemBOOL(m_bChecked, 0, 2));
    AddItem(new CReportRecordItemText(name));
    AddItem(new CReportRecordItemText(FormatPhone(phone)));
    AddItem(new CReportRecordItemText(bizName));
    // The department is the last parameter but is shown before the base dong; the order of these
    // calls sets the columns.
    AddItem(new CReportRecordItemText(department));
    AddItem(new CReportRecordItemText(baseDong));
    AddItem(new CReportRecordItemText(address));
}
