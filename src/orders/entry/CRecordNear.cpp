#include "orders/entry/CRecordNear.h"

#include "platform/CReportRecordItemNumber.h"

CRecordNear::CRecordNear(const CObjOrder& order, const CPloverDoc* doc, int number)
    : CRecordToday(order, doc, QStringLiteral("MM-dd")), m_nNumber(number)
{
    AddItem(new CReportRecordItemNumber(number));
}
