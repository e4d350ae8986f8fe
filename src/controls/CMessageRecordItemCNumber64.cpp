/*
 * Keeps a 64-bit value beside the base's double, which cannot hold every whole number above 2^53;
 * caption and exchange use the exact value.
 */
#include "controls/CMessageRecordItemCNumber64.h"

#include "core/TextHelpers.h"
#include "platform/CReportPropExchange.h"

CMessageRecordItemCNumber64::CMessageRecordItemCNumber64(qint64 value)
    : CReportRecordItemNumber(double(value)), m_nValue(value)
{
}

QString CMessageRecordItemCNumber64::GetCaption(const CReportColumn*) const
{
    return FormatMoney64(m_nValue);
}

void CMessageRecordItemCNumber64::DoPropExchange(CReportPropExchange* pPX)
{
    CReportRecordItemNumber::DoPropExchange(pPX);
    // The exchange has no 64-bit integer: the value travels as its digits.
    QString digits = QString::number(m_nValue);
    // Loading overwrites the digits prepared above; text that is no number yields 0.
    pPX->Exchange(digits);
    if (!pPX->IsStoring())
        m_nValue = digits.toLongLong();
}
