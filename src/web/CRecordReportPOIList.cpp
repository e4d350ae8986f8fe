/*
 * Fills a search grid row with three cells, in the order name, phone, address, and keeps its own
 * copy of the candidate for Row().
 */
#include "web/CRecordReportPOIList.h"

#include "controls/RowColours.h"
#include "platform/CReportRecordItemText.h"

CRecordReportPOIList::CRecordReportPOIList(const CPoiRow& row) : m_row(row)
{
    AddItem(new CReportRecordItemText(row.strPlaceName));
    AddItem(new CReportRecordItemText(row.strPhone));
    AddItem(new CReportRecordItemText(row.strAddress));
}

void CRecordReportPOIList::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::BandAndMarkUndeliverable(pDrawArgs, pItemMetrics, QColor(235, 235, 235));
}
