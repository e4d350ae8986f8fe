#include "controls/CMessageRecordItemCoName.h"

CMessageRecordItemCoName::CMessageRecordItemCoName(QString name, int iconIndex)
    : CReportRecordItemText(name), m_strName(std::move(name))
{
    SetIconIndex(iconIndex);
    SetTooltip(m_strName);
}

QString CMessageRecordItemCoName::GetGroupCaption(const CReportColumn*) const
{
    return m_strName;
}
