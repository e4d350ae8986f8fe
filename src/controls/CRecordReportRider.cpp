/*
 * Builds five cells for a rider or for the total line; the two differ only in the first two cells.
 */
#include "controls/CRecordReportRider.h"

#include "controls/CMessageRecordItemCNumber.h"
#include "platform/CReportRecordItemText.h"

CRecordReportRider::CRecordReportRider(int riderKey, const QString& name, int number, int count, int total, int fee)
    : m_nRider(riderKey)
{
    // IsTotal reads m_nRider, which the initializer list has already set. On the total line,
    // number is a head count: 12 shows as "12명".
    if (IsTotal()) {
        AddItem(new CReportRecordItemText(QStringLiteral("합 계")));
        AddItem(new CReportRecordItemText(QStringLiteral("%1명").arg(number)));
    } else {
        AddItem(new CReportRecordItemText(name));
        AddItem(new CMessageRecordItemCNumber(number));
    }
    AddItem(new CMessageRecordItemCNumber(count));
    AddItem(new CMessageRecordItemCNumber(total));
    AddItem(new CMessageRecordItemCNumber(fee));
}
