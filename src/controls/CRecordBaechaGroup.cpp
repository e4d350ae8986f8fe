/*
 * Builds a one-cell row showing the name given at construction.
 */
#include "controls/CRecordBaechaGroup.h"

#include "platform/CReportRecordItemText.h"

CRecordBaechaGroup::CRecordBaechaGroup(int id, const QString& name) : m_nID(id), m_strName(name)
{
    AddItem(new CReportRecordItemText(name));
}
