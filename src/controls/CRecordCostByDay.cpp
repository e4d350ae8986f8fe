/*
 * Builds a surcharge rule's row and keeps the raw numbers beside the formatted cells.
 */
#include "controls/CRecordCostByDay.h"

#include "controls/CMessageRecordItemCNumber.h"
#include "controls/RowCaptions.h"
#include "core/TextHelpers.h"
#include "platform/CReportRecordItemText.h"

CRecordCostByDay::CRecordCostByDay(int id, int weekday, int cost, int percent)
    : m_nID(id), m_nWeekday(weekday), m_nCost(cost), m_nPercent(percent)
{
    AddItem(new CMessageRecordItemCNumber(id));
    // The weekday is used directly as the table index, so callers have to pass 1 to 7.
    AddItem(new CReportRecordItemText(RowCaptions::Weekdays[weekday]));
    AddItem(new CReportRecordItemText(FormatMoney(cost)));
    AddItem(new CReportRecordItemText(RowCaptions::Unit(percent)));
}
