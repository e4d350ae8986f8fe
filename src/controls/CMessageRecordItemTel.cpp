/*
 * Shows a phone number with its virtual number in the tooltip, and keeps both so that they can be
 * grouped by, read back and exchanged.
 */
#include "controls/CMessageRecordItemTel.h"

#include "platform/CReportPropExchange.h"

CMessageRecordItemTel::CMessageRecordItemTel(QString phone, QString virtualNumber)
{
    SetText(std::move(phone), std::move(virtualNumber));
}

void CMessageRecordItemTel::SetText(QString phone, QString virtualNumber)
{
    SetValue(phone);
    m_strPhone = std::move(phone);
    m_strVirtual = std::move(virtualNumber);
    // Reads the member because the argument has already been moved from. An empty virtual number
    // leaves the label alone.
    SetTooltip(QStringLiteral("가상번호:") + m_strVirtual);
}

QString CMessageRecordItemTel::GetGroupCaption(const CReportColumn*) const
{
    return m_strPhone;
}

void CMessageRecordItemTel::DoPropExchange(CReportPropExchange* pPX)
{
    CReportRecordItemText::DoPropExchange(pPX);
    pPX->Exchange(m_strPhone);
    pPX->Exchange(m_strVirtual);
}
