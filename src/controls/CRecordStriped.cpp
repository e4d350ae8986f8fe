/*
 * Delegates the shared row colouring to RowColours::Standard, keeping no state.
 */
#include "controls/CRecordStriped.h"

#include "controls/RowColours.h"

void CRecordStriped::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::Standard(pDrawArgs, pItemMetrics);
}
