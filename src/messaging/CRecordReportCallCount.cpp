/*
 * Builds a grid row of two cells, text first and number second, and leaves its look to the shared
 * banding helper, which gets a light grey.
 */
#include "messaging/CRecordReportCallCount.h"

#include "controls/RowColours.h"
#include "platform/CReportDrawArgs.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"

CRecordReportCallCount::CRecordReportCallCount(const QString& line, int count)
{
    AddItem(new CReportRecordItemText(line));
    AddItem(new CReportRecordItemNumber(count));
}

void CRecordReportCallCount::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::BandOddRows(pDrawArgs, pItemMetrics, QColor(245, 245, 245));
}
