/*
 * Keeps a department's values as members and shows two cells, an index and the name; the limit
 * figures have no cell of their own.
 */
#include "orders/entry/CRecordPlaceInfo.h"

#include "controls/CMessageRecordItemIndex.h"
#include "controls/RowColours.h"
#include "platform/CReportRecordItemText.h"

// Delegates so that a default row also gets both cells and the Item indexes stay valid for it.
CRecordPlaceInfo::CRecordPlaceInfo() : CRecordPlaceInfo(0, QString(), 0, 0, 0, 0) {}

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
    // the selection draws over the banding
    RowColours::BandAndMarkUndeliverable(pDrawArgs, pItemMetrics, QColor(245, 245, 245));
}
