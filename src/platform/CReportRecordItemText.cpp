#include "platform/CReportRecordItemText.h"

#include "platform/CReportPropExchange.h"

CReportRecordItemText::CReportRecordItemText(const QString& value) : m_strValue(value)
{
    // Text decoded or built by appending may keep spare room; a grid keeps
    // millions of them. (An exact text stays shared.)
    if (m_strValue.capacity() > m_strValue.size())
        m_strValue.squeeze();
}

QString CReportRecordItemText::GetCaption(const CReportColumn*) const
{
    return m_strValue;
}

void CReportRecordItemText::DoPropExchange(CReportPropExchange* pPX)
{
    CReportRecordItem::DoPropExchange(pPX);
    pPX->Exchange(m_strValue);
}
