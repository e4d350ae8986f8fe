/*
 * Shows one text, keeps a second as the tooltip and ignores the third. The shown text is also held
 * in m_strShown, which grouping returns and DoPropExchange carries after the base class's own
 * data.
 */
#include "controls/CMessageRecordItemStart.h"

#include "platform/CReportPropExchange.h"

CMessageRecordItemStart::CMessageRecordItemStart(QString shortText, QString shownText, QString thirdText)
{
    SetText(std::move(shortText), std::move(shownText), std::move(thirdText));
}

void CMessageRecordItemStart::SetText(QString shortText, QString shownText, QString)
{
    SetValue(shownText);
    // Moved only after SetValue has used it.
    m_strShown = std::move(shownText);
    SetTooltip(shortText);
}

QString CMessageRecordItemStart::GetGroupCaption(const CReportColumn*) const
{
    return m_strShown;
}

void CMessageRecordItemStart::DoPropExchange(CReportPropExchange* pPX)
{
    CReportRecordItemText::DoPropExchange(pPX);
    pPX->Exchange(m_strShown);
}
