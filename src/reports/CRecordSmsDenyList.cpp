/*
 * Holds one refused number as a row with a check cell, a formatted number and the refusal time.
 * The check state lives in m_bChecked and is copied into the first cell, so changes should go
 * through SetChecked to keep the two equal.
 */
#include "reports/CRecordSmsDenyList.h"

#include "controls/CMessageRecordItemBOOL.h"
#include "controls/CMessageRecordItemDate.h"
#include "controls/RowColours.h"
#include "core/TextHelpers.h"
#include "platform/CReportRecordItemText.h"

CRecordSmsDenyList::CRecordSmsDenyList(const QString& phone, const QDateTime& denied, int denyID)
    : m_nDenyID(denyID)
{
    AddItem(new CMessageRecordItemBOOL(m_bChecked, 1, 2));
    AddItem(new CReportRecordItemText(FormatPhone(phone)));
    AddItem(new CMessageRecordItemDate(denied, QStringLiteral("%m월%d일 %H시%M분")));
}

void CRecordSmsDenyList::SetChecked(int flag)
{
    m_bChecked = flag != 0 ? 1 : 0;
    // The cast is not tested at run time: it relies on the constructor adding the check cell
    // first.
    static_cast<CMessageRecordItemBOOL*>(GetItem(0))->SetValue(m_bChecked, 1, 2);
}

void CRecordSmsDenyList::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::Standard(pDrawArgs, pItemMetrics);
}
