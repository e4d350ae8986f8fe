/*
 * Builds a two-cell row whose second cell depends on the code.
 */
#include "controls/CRecordDongGroup.h"

#include "controls/CMessageRecordItemBOOL.h"
#include "platform/CReportRecordItemText.h"

CRecordDongGroup::CRecordDongGroup(int code, const QString& name, quint8 checked)
    : m_bChecked(checked), m_nCode(code), m_strName(name)
{
    AddItem(new CReportRecordItemText(name));
    // Both branches add a cell, so the column exists either way; 10000 itself gets the empty one.
    if (code > 10000)
        AddItem(new CMessageRecordItemBOOL(checked, 1, 2));
    else
        AddItem(new CReportRecordItemText());
}
