#include "platform/CReportRecordItemText.h"

#include "platform/CReportPropExchange.h"

CReportRecordItemText::CReportRecordItemText(const QString& value) : m_strValue(value) {}

QString CReportRecordItemText::GetCaption(const CReportColumn*) const
{
    return m_strValue;
}

void CReportRecordItemText::DoPropExchange(CReportPropExchange* pPX)
{
    CReportRecordItem::DoPropExchange(pPX);
    pPX->Exchange(m_strValue);
}
