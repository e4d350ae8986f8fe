/*
 * Turns a yes/no value into a code, a caption and, for a non-negative icon base, an icon that
 * replaces the caption.
 */
#include "controls/CMessageRecordItemBOOL.h"

#include "platform/CReportPropExchange.h"

CMessageRecordItemBOOL::CMessageRecordItemBOOL(int value, int iconBase, int mode)
{
    SetValue(value, iconBase, mode);
}

void CMessageRecordItemBOOL::SetValue(int value, int iconBase, int mode)
{
    const QString caption = value != 0 ? TextYes() : TextDash();
    m_nIconBase = iconBase;
    // The caption is already chosen, so mode 1 stores code 0 yet keeps the text of the original
    // value.
    if (mode == 1) {
        value = 0;
        if (iconBase >= 0)
            SetIconIndex(iconBase);
    } else if (iconBase > 10) {
        // Base 20 gives icon 21 for no and 22 for yes; base 4 below gives 4 and 5.
        SetIconIndex(iconBase + 1 + (value != 0 ? 1 : 0));
    } else if (iconBase >= 0) {
        SetIconIndex(iconBase + (value != 0 ? 1 : 0));
    }
    SetCode(value, caption);
    ApplyPriorityRule();
}

QString CMessageRecordItemBOOL::GetCaption(const CReportColumn*) const
{
    return m_nIconBase < 0 ? m_strCodeCaption : QString();
}

void CMessageRecordItemBOOL::DoPropExchange(CReportPropExchange* pPX)
{
    CMessageRecordItemCode::DoPropExchange(pPX);
    pPX->Exchange(m_nIconBase);
}
