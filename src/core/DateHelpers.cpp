/*
 * Converts database timestamps through one shared clamp; the two conversions differ in how they
 * treat a day that the month lacks.
 */
#include "core/DateHelpers.h"

#include <sql.h>
#include <sqltypes.h>

#include <ctime>

namespace {

struct ClampedTime {
    int year, month, day, hour, minute, second;
};

ClampedTime Clamp(const SQL_TIMESTAMP_STRUCT& ts)
{
    ClampedTime c;
    const int year = ts.year; // signed
    // The zero date's 1899 becomes 1971, the year IsNoDate looks for.
    c.year = year <= 1971 ? 1971 : year >= 2099 ? 2099 : year;
    c.month = ts.month <= 1 ? 1 : ts.month >= 12 ? 12 : ts.month;
    c.day = ts.day <= 1 ? 1 : ts.day >= 31 ? 31 : ts.day;
    // The time fields are unsigned, so only the upper end needs a limit.
    c.hour = ts.hour >= 23 ? 23 : ts.hour;
    c.minute = ts.minute >= 59 ? 59 : ts.minute;
    c.second = ts.second >= 59 ? 59 : ts.second;
    return c;
}

} // namespace

QDateTime ToCTime(const tagTIMESTAMP_STRUCT& ts)
{
    const ClampedTime c = Clamp(ts);
    std::tm tm{};
    tm.tm_year = c.year - 1900;
    tm.tm_mon = c.month - 1;
    tm.tm_mday = c.day;
    tm.tm_hour = c.hour;
    tm.tm_min = c.minute;
    tm.tm_sec = c.second;
    tm.tm_isdst = -1;
    // mktime normalises the fields, so 31 April becomes 1 May.
    const std::time_t t = std::mktime(&tm);
    if (t == std::time_t(-1))
        return QDateTime();
    return QDateTime::fromSecsSinceEpoch(qint64(t));
}

QDateTime ToOleDateTime(const tagTIMESTAMP_STRUCT& ts)
{
    const ClampedTime c = Clamp(ts);
    const QDate date(c.year, c.month, c.day);
    // Here 31 April is invalid instead.
    if (!date.isValid())
        return QDateTime();
    return QDateTime(date, QTime(c.hour, c.minute, c.second));
}

bool IsNoDate(const QDateTime& t)
{
    // A real date in 1971 also counts as none.
    return !t.isValid() || t.date().year() <= 1971;
}
