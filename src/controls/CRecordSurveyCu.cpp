/*
 * Builds an answer option's row from two items, adding the tick item first and the text item
 * second.
 */
#include "controls/CRecordSurveyCu.h"

#include "controls/CMessageRecordItemBOOL.h"
#include "platform/CReportRecordItemText.h"

CRecordSurveyCu::CRecordSurveyCu(int index, const QString& text, int checked)
    : m_nIndex(index), m_bChecked(checked), m_strText(text)
{
    AddItem(new CMessageRecordItemBOOL(checked, 0, 2));
    AddItem(new CReportRecordItemText(text));
}
