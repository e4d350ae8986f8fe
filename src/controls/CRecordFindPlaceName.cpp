#include "controls/CRecordFindPlaceName.h"

#include "platform/CReportRecordItemText.h"

CRecordFindPlaceName::CRecordFindPlaceName(int deptID, const QString& name) : m_nDeptID(deptID), m_strName(name)
{
    AddItem(new CReportRecordItemText(name));
}
