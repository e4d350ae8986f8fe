#include "controls/CMessageRecordItemTel.h"

CMessageRecordItemTel::CMessageRecordItemTel(QString phone, QString virtualNumber)
{
    SetText(std::move(phone), std::move(virtualNumber));
}

void CMessageRecordItemTel::SetText(QString phone, QString virtualNumber)
{
    SetValue(phone);
    m_strPhone = std::move(phone);
    m_strVirtual = std::move(virtualNumber);
    SetTooltip(QStringLiteral("가상번호:") + m_strVirtual);
}

QString CMessageRecordItemTel::GetGroupCaption(const CReportColumn*) const
{
    return m_strPhone;
}
