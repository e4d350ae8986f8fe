#include "platform/CReportRecordItemNumber.h"

#include "platform/CReportPropExchange.h"
#include "platform/CReportSortKey.h"

namespace {
// Accepts text with exactly one %[flags][width][.prec](f|e|g|E|G) and "%%".
bool IsSingleFloatFormat(const QString& format)
{
    int conversions = 0;
    for (int i = 0; i < format.size(); ++i) {
        if (format[i] != QLatin1Char('%'))
            continue;
        ++i;
        if (i < format.size() && format[i] == QLatin1Char('%'))
            continue;
        while (i < format.size() && QStringLiteral("-+ #0").contains(format[i]))
            ++i;
        while (i < format.size() && format[i].isDigit())
            ++i;
        if (i < format.size() && format[i] == QLatin1Char('.')) {
            ++i;
            while (i < format.size() && format[i].isDigit())
                ++i;
        }
        if (i >= format.size() || !QStringLiteral("feEgG").contains(format[i]))
            return false;
        ++conversions;
    }
    return conversions == 1;
}
} // namespace

CReportRecordItemNumber::CReportRecordItemNumber(double value, const QString& format)
    : m_dValue(value)
{
    CReportRecordItemNumber::SetFormatString(format);
}

QString CReportRecordItemNumber::FormatNumber(double value, const QString& format)
{
    const QString fmt = IsSingleFloatFormat(format) ? format : QStringLiteral("%0.f");
    return QString::asprintf(fmt.toUtf8().constData(), value);
}

void CReportRecordItemNumber::SetFormatString(const QString& format)
{
    CReportRecordItem::SetFormatString(format);
}

void CReportRecordItemNumber::SetValue(double value)
{
    m_dValue = value;
}

QString CReportRecordItemNumber::GetCaption(const CReportColumn*) const
{
    return FormatNumber(m_dValue, GetFormatString());
}

bool CReportRecordItemNumber::GetSortKey(const CReportColumn*, CReportSortKey* pKey) const
{
    pKey->kind = CReportSortKey::Number;
    pKey->dNumber = m_dValue;
    return true;
}

int CReportRecordItemNumber::Compare(const CReportColumn* pColumn, const CReportRecordItem* pItem) const
{
    if (auto other = dynamic_cast<const CReportRecordItemNumber*>(pItem))
        return m_dValue < other->m_dValue ? -1 : (m_dValue > other->m_dValue ? 1 : 0);
    return CReportRecordItem::Compare(pColumn, pItem);
}

void CReportRecordItemNumber::DoPropExchange(CReportPropExchange* pPX)
{
    CReportRecordItem::DoPropExchange(pPX);
    pPX->Exchange(m_dValue);
}
