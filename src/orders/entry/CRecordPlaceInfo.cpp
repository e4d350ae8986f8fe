#include "orders/entry/CRecordPlaceInfo.h"

#include "controls/CMessageRecordItemIndex.h"
#include "platform/CReportDrawArgs.h"
#include "platform/CReportItemMetrics.h"
#include "platform/CReportRecordItemText.h"

CRecordPlaceInfo::CRecordPlaceInfo(int deptId, const QString& name, int limitAmount, int refDay, int limitMode,
                                   int extra)
    : m_nDeptID(deptId), m_strName(name), m_nLimitAmount(limitAmount), m_nRefDay(refDay),
      m_nLimitMode(limitMode), m_nExtra(extra)
{
    AddItem(new CMessageRecordItemIndex());
    AddItem(new CReportRecordItemText(name));
}

void CRecordPlaceInfo::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    if (!pDrawArgs || !pItemMetrics)
        return;
    // the selection draws over the banding
    if (pDrawArgs->nRowIndex % 2 == 1)
        pItemMetrics->clrBackground = QColor(245, 245, 245);
    if (pItemMetrics->strText.contains(QStringLiteral("Undeliverable")))
        pItemMetrics->clrForeground = QColor(255, 0, 0);
}
