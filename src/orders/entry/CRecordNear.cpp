/*
 * Appends the list position behind the base row's cells and raises the last coloured state to 9.
 */
#include "orders/entry/CRecordNear.h"

#include "platform/CReportRecordItemNumber.h"

CRecordNear::CRecordNear(const CObjOrder& order, const CPloverDoc*, int number)
    : CRecordToday(order, Kind::Past), m_nNumber(number)
{
    m_nLastColouredState = 9;
    AddItem(new CReportRecordItemNumber(number));
}
