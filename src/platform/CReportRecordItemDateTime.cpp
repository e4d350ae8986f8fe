/*
 * Holds one date-time and derives its caption, sort key and stored form from it on request.
 * Captions come from a small strftime-like formatter, fed with the stored value and the format
 * text that the base class keeps. Compare and GetSortKey have to agree on the order, with an empty
 * date first, because the key stands in for Compare during a sort. Items of another class are left
 * to the base class.
 */
#include "platform/CReportRecordItemDateTime.h"

#include "platform/CReportPropExchange.h"
#include "platform/CReportSortKey.h"

#include <limits>

CReportRecordItemDateTime::CReportRecordItemDateTime(const QDateTime& value, const QString& format)
    : m_dtValue(value)
{
    // Named with its class because a virtual call made during construction would not reach an
    // override in a derived class.
    CReportRecordItemDateTime::SetFormatString(format);
}

QString CReportRecordItemDateTime::FormatDateTime(const QDateTime& value, const QString& format)
{
    // An empty date gives empty text even when the format holds literal characters.
    if (!value.isValid())
        return QString();
    const QDate d = value.date();
    const QTime t = value.time();
    auto two = [](int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); };
    QString out;
    out.reserve(format.size() + 8);
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // A lone percent sign at the very end has no letter after it and is copied as it is.
        if (c != QLatin1Char('%') || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        const QChar f = format[++i];
        switch (f.unicode()) {
        case 'Y': out += QString::number(d.year()); break;
        case 'y': out += two(d.year() % 100); break;
        case 'm': out += two(d.month()); break;
        case 'd': out += two(d.day()); break;
        case 'H': out += two(t.hour()); break;
        // Twelve-hour clock: hour 0 and hour 12 both give 12, hour 13 gives 01.
        case 'I': out += two(t.hour() % 12 == 0 ? 12 : t.hour() % 12); break;
        case 'M': out += two(t.minute()); break;
        case 'S': out += two(t.second()); break;
        case 'p': out += t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"); break;
        case 'j': out += QString::number(d.dayOfYear()).rightJustified(3, QLatin1Char('0')); break;
        case '%': out += QLatin1Char('%'); break;
        // An unknown letter keeps its percent sign, so "%q" comes out as "%q".
        default: out += QLatin1Char('%'); out += f; break;
        }
    }
    return out;
}

void CReportRecordItemDateTime::SetFormatString(const QString& format)
{
    CReportRecordItem::SetFormatString(format);
}

void CReportRecordItemDateTime::SetValue(const QDateTime& value)
{
    m_dtValue = value;
}

QString CReportRecordItemDateTime::GetCaption(const CReportColumn*) const
{
    return FormatDateTime(m_dtValue, GetFormatString());
}

bool CReportRecordItemDateTime::GetSortKey(const CReportColumn*, CReportSortKey* pKey) const
{
    // An empty date sorts before every date.
    pKey->kind = CReportSortKey::Number;
    // Milliseconds fit a double exactly up to 2^53; minus infinity lies below every valid date.
    pKey->dNumber = m_dtValue.isValid() ? double(m_dtValue.toMSecsSinceEpoch())
                                        : -std::numeric_limits<double>::infinity();
    return true;
}

int CReportRecordItemDateTime::Compare(const CReportColumn* pColumn, const CReportRecordItem* pItem) const
{
    // The cast also gives null for a null pItem, which then goes to the base class.
    if (auto other = dynamic_cast<const CReportRecordItemDateTime*>(pItem)) {
        // An empty date sorts before every date.
        if (!m_dtValue.isValid() || !other->m_dtValue.isValid())
            return CompareInt(m_dtValue.isValid(), other->m_dtValue.isValid());
        return m_dtValue < other->m_dtValue ? -1 : (other->m_dtValue < m_dtValue ? 1 : 0);
    }
    return CReportRecordItem::Compare(pColumn, pItem);
}

int CReportRecordItemDateTime::CompareGroupCaption(const CReportColumn* pColumn,
                                                   const CReportRecordItem* pItem) const
{
    // Dates without a group class fall back to comparing the dates.
    if (pItem && GetGroupPriority() == -1 && GetGroupCaptionID(pColumn) == -1
        && pItem->GetGroupCaptionID(pColumn) == -1)
        return Compare(pColumn, pItem);
    return CReportRecordItem::CompareGroupCaption(pColumn, pItem);
}

void CReportRecordItemDateTime::DoPropExchange(CReportPropExchange* pPX)
{
    CReportRecordItem::DoPropExchange(pPX);
    // Base fields come first in both directions; reading has to follow the order of writing.
    if (pPX->IsStoring()) {
        pPX->Stream() << m_dtValue;
    } else {
        pPX->Stream() >> m_dtValue;
    }
}
