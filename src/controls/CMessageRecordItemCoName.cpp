/*
 * Keeps its own copy of the name next to the base's text, so grouping uses the name itself, and
 * exchanges both.
 */
#include "controls/CMessageRecordItemCoName.h"

#include "platform/CReportPropExchange.h"

CMessageRecordItemCoName::CMessageRecordItemCoName(QString name, int iconIndex)
    : CReportRecordItemText(name), m_strName(std::move(name))
{
    SetIconIndex(iconIndex);
    // Reads the member because the parameter has been moved from by now.
    SetTooltip(m_strName);
}

QString CMessageRecordItemCoName::GetGroupCaption(const CReportColumn*) const
{
    return m_strName;
}

void CMessageRecordItemCoName::DoPropExchange(CReportPropExchange* pPX)
{
    CReportRecordItemText::DoPropExchange(pPX);
    pPX->Exchange(m_strName);
}
