/*
 * Keeps a double and writes it through a printf-style format. A format is checked before it
 * reaches asprintf, since asprintf trusts the text to match its single double argument; text that
 * fails the check is replaced by "%0.f". GetCaption keeps the last prepared format per thread,
 * while FormatNumber prepares one for each call.
 */
#include "platform/CReportRecordItemNumber.h"

#include "platform/CReportPropExchange.h"
#include "platform/CReportSortKey.h"

#include <cmath>

namespace {
// Accepts text with exactly one %[flags][width][.prec](f|e|g|E|G) and "%%".
bool IsSingleFloatFormat(const QString& format)
{
    int conversions = 0;
    for (int i = 0; i < format.size(); ++i) {
        if (format[i] != QLatin1Char('%'))
            continue;
        // Steps past the percent sign; if the text ends here, the check below for a conversion
        // letter rejects it.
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
        // A star width or a length modifier such as "l" also ends up here and is refused, because
        // asprintf would expect other arguments than one double.
        if (i >= format.size() || !QStringLiteral("feEgG").contains(format[i]))
            return false;
        ++conversions;
    }
    // "%f %f" counts 2 and would read an argument that is not passed; plain text counts 0 and
    // would drop the number.
    return conversions == 1;
}
} // namespace

CReportRecordItemNumber::CReportRecordItemNumber(double value, const QString& format)
    : m_dValue(value)
{
    CReportRecordItemNumber::SetFormatString(format);
}

namespace {
// A format as asprintf takes it; whole numbers in a format without
// decimals are written directly, as asprintf would write them.
struct NumberFormat {
    // Has to stay declared before wholeOnly, whose initialiser reads it.
    QByteArray utf8;
    bool wholeOnly = false;

    explicit NumberFormat(const QString& format = QString())
        : utf8(IsSingleFloatFormat(format) ? format.toUtf8() : QByteArrayLiteral("%0.f")),
          wholeOnly(utf8 == "%0.f" || utf8 == "%.0f")
    {
    }
    QString Write(double value) const
    {
        // 1234.0 is written directly as 1234, while 2.5 goes to asprintf for rounding. NaN fails
        // the trunc test and infinity the size test; the limit keeps the cast within qint64.
        // Negative zero is left out because asprintf writes it as "-0".
        if (wholeOnly && value == std::trunc(value) && std::fabs(value) < 1e15 && !(value == 0 && std::signbit(value)))
            return QString::number(qint64(value));
        return QString::asprintf(utf8.constData(), value);
    }
};
} // namespace

QString CReportRecordItemNumber::FormatNumber(double value, const QString& format)
{
    return NumberFormat(format).Write(value);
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
    // The format of the cell before on this thread, ready to use: a filter
    // or an export asks every cell of a column in turn.
    thread_local quint32 lastIndex = UINT32_MAX;
    thread_local NumberFormat last;
    // Relies on a format index standing for the same text for as long as the thread runs.
    if (GetFormatIndex() != lastIndex) {
        last = NumberFormat(GetFormatString());
        lastIndex = GetFormatIndex();
    }
    return last.Write(m_dValue);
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
