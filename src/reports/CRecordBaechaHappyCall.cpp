/*
 * Builds a two-cell row, the icon then the text, and colours it by the standard row scheme.
 */
#include "reports/CRecordBaechaHappyCall.h"

#include "controls/CMessageRecordItemBOOL.h"
#include "controls/RowColours.h"
#include "platform/CReportRecordItemText.h"

// Id and text also stay as members; the kind lives on only in its icon cell.
CRecordBaechaHappyCall::CRecordBaechaHappyCall(int id, int kind, const QString& text) : m_nID(id), m_strText(text)
{
    // Kinds 0 and 1 show images 0 and 1; any other kind image 3.
    AddItem(new CMessageRecordItemBOOL(kind, kind == 0 || kind == 1 ? 0 : 2, 2));
    AddItem(new CReportRecordItemText(text));
}

void CRecordBaechaHappyCall::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::Standard(pDrawArgs, pItemMetrics);
}
