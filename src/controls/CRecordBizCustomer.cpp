/*
 * Builds a member customer's row from a tick cell followed by seven text cells. The id is both
 * shown as text and kept as a number, so callers needn't parse the cell.
 */
#include "controls/CRecordBizCustomer.h"

#include "controls/CMessageRecordItemBOOL.h"
#include "core/TextHelpers.h"
#include "platform/CReportRecordItemText.h"

CRecordBizCustomer::CRecordBizCustomer(int customerID, const QString& name, const QString& phone,
                                       const QString& department, const QString& position, const QString& deal,
                                       const QString& memo, int checked)
    : m_nCustomerID(customerID), m_bChecked(checked != 0)
{
    // Uses the member, already reduced to true or false, so a checked value such as 5 reaches the
    // cell as 1.
    AddItem(new CMessageRecordItemBOOL(m_bChecked ? 1 : 0, 1, 2));
    AddItem(new CReportRecordItemText(QString::number(customerID)));
    AddItem(new CReportRecordItemText(name));
    AddItem(new CReportRecordItemText(FormatPhone(phone)));
    AddItem(new CReportRecordItemText(department));
    AddItem(new CReportRecordItemText(position));
    AddItem(new CReportRecordItemText(deal));
    AddItem(new CReportRecordItemText(memo));
}
