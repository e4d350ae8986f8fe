/*
 * Builds a time-band rule's row of six cells and keeps the raw values. The band's name is shown
 * second although the band is the last argument.
 */
#include "controls/CRecordCostByTime.h"

#include "controls/CMessageRecordItemCNumber.h"
#include "controls/RowCaptions.h"
#include "core/TextHelpers.h"
#include "platform/CReportRecordItemText.h"

CRecordCostByTime::CRecordCostByTime(int id, int start, int end, int cost, int percent, int band)
    : m_nID(id), m_nStart(start), m_nEnd(end), m_nCost(cost), m_nPercent(percent), m_nBand(band)
{
    AddItem(new CMessageRecordItemCNumber(id));
    // The band is used directly as the table index, so callers have to pass 0 to 4.
    AddItem(new CReportRecordItemText(RowCaptions::TimeBands[band]));
    AddItem(new CMessageRecordItemCNumber(start));
    AddItem(new CMessageRecordItemCNumber(end));
    AddItem(new CReportRecordItemText(FormatMoney(cost)));
    AddItem(new CReportRecordItemText(RowCaptions::Unit(percent)));
}
