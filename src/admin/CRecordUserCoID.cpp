/*
 * Builds a two-cell row whose tick is held both in m_bChecked and in cell 0, so both have to
 * change together.
 */
#include "admin/CRecordUserCoID.h"

#include "controls/CMessageRecordItemBOOL.h"
#include "platform/CReportRecordItemText.h"

CRecordUserCoID::CRecordUserCoID(int companyID, quint8 checked, const QString& name)
    : m_nCompanyID(companyID), m_bChecked(checked ? 1 : 0)
{
    // Has to stay the first item: SetChecked casts item 0 to this type unchecked.
    AddItem(new CMessageRecordItemBOOL(m_bChecked, 1, 2));
    AddItem(new CReportRecordItemText(name));
}

void CRecordUserCoID::SetChecked(bool checked)
{
    m_bChecked = checked ? 1 : 0;
    static_cast<CMessageRecordItemBOOL*>(GetItem(0))->SetValue(m_bChecked, 1, 2);
}
