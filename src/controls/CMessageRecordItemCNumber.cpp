#include "controls/CMessageRecordItemCNumber.h"

#include "platform/CReportPropExchange.h"

namespace {
// TODO: use the shared FormatMoney
QString FormatMoney(int value)
{
    const qint64 v = value;
    QString digits = QString::number(v < 0 ? -v : v);
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return v < 0 ? QLatin1Char('-') + digits : digits;
}
} // namespace

CMessageRecordItemCNumber::CMessageRecordItemCNumber(int value)
{
    SetValue(value);
}

void CMessageRecordItemCNumber::SetValue(int value)
{
    SetCode(value, FormatMoney(value));
    ApplyPriorityRule();
}

void CMessageRecordItemCNumber::DoPropExchange(CReportPropExchange* pPX)
{
    // Exchanges nothing; storing works the caption and priorities out again.
    if (pPX->IsStoring())
        SetValue(m_nCode);
}
