/*
 * Turns one found customer into a row of three text cells.
 */
#include "customers/CRecordReportCustomerSimple.h"

#include "platform/CReportRecordItemText.h"

CRecordReportCustomerSimple::CRecordReportCustomerSimple(int customerId, const QString& name, const QString& tel,
                                                         int credit)
    : m_nCustomerID(customerId)
{
    AddItem(new CReportRecordItemText(name));
    AddItem(new CReportRecordItemText(tel));
    // Any non-zero credit reads 신용 and 0 reads 현금.
    AddItem(new CReportRecordItemText(credit ? QStringLiteral("신용") : QStringLiteral("현금")));
}
