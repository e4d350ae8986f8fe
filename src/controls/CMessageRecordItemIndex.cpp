/*
 * Works out the row number at each draw and stores none, so it follows the row when the order
 * changes; row index 0 shows "1".
 */
#include "controls/CMessageRecordItemIndex.h"

#include "platform/CReportDrawArgs.h"
#include "platform/CReportItemMetrics.h"

CMessageRecordItemIndex::CMessageRecordItemIndex()
{
    SetBackgroundColor(QColor(230, 196, 186));
}

void CMessageRecordItemIndex::OnDrawCaption(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pMetrics)
{
    if (!pDrawArgs || !pMetrics)
        return;
    pMetrics->strText = QString::number(pDrawArgs->nRowIndex + 1);
    CReportRecordItem::OnDrawCaption(pDrawArgs, pMetrics);
}
