/*
 * Builds a one-cell department row and colours it when drawn.
 */
#include "controls/CRecordFindPlaceName.h"

#include "controls/RowColours.h"
#include "platform/CReportRecordItemText.h"

// Delegates with id 0 and an empty name, so a default-built row has its cell as well.
CRecordFindPlaceName::CRecordFindPlaceName() : CRecordFindPlaceName(0, QString()) {}

CRecordFindPlaceName::CRecordFindPlaceName(int deptID, const QString& name) : m_nDeptID(deptID), m_strName(name)
{
    AddItem(new CReportRecordItemText(name));
}

void CRecordFindPlaceName::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::BandAndMarkUndeliverable(pDrawArgs, pItemMetrics, QColor(245, 245, 245));
}
