#include "web/CRecordReportPOIList.h"

#include "platform/CReportRecordItemText.h"

CRecordReportPOIList::CRecordReportPOIList(const CPoiRow& row) : m_row(row)
{
    AddItem(new CReportRecordItemText(row.strPlaceName));
    AddItem(new CReportRecordItemText(row.strPhone));
    AddItem(new CReportRecordItemText(row.strAddress));
}
