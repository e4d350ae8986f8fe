/*
 * Fills four text cells for a call centre and keeps the name as a member too, so Name() does not
 * depend on the cells.
 */
#include "controls/CRecordFindCenter.h"

#include "platform/CReportRecordItemText.h"

CRecordFindCenter::CRecordFindCenter(int centerID, const QString& name, const QString& representative,
                                     const QString& tel, const QString& fax)
    : m_nCenterID(centerID), m_strName(name)
{
    AddItem(new CReportRecordItemText(name));
    AddItem(new CReportRecordItemText(representative));
    AddItem(new CReportRecordItemText(tel));
    AddItem(new CReportRecordItemText(fax));
}
