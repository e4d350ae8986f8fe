/*
 * Feeds ODBC timestamps with good and bad fields through ToOleDateTime and ToCTime and compares
 * the results with local QDateTime values. Ts and Local build the two sides of a row from plain
 * integers. The two conversions agree as long as the clamped day exists in its month; past the
 * month's end they part, and the second test holds that difference fixed.
 */
#include "core/DateHelpers.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqltypes.h>

namespace {

// The casts narrow to 16 bits: the unsigned fields still hold 65535, while the signed year ends at
// 32767.
SQL_TIMESTAMP_STRUCT Ts(int year, int month, int day, int hour, int minute, int second,
                        unsigned fraction = 0)
{
    SQL_TIMESTAMP_STRUCT ts;
    ts.year = SQLSMALLINT(year);
    ts.month = SQLUSMALLINT(month);
    ts.day = SQLUSMALLINT(day);
    ts.hour = SQLUSMALLINT(hour);
    ts.minute = SQLUSMALLINT(minute);
    ts.second = SQLUSMALLINT(second);
    ts.fraction = fraction;
    return ts;
}

QDateTime Local(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

struct ClampCase {
    const char* what;
    SQL_TIMESTAMP_STRUCT ts;
    QDateTime expected;
};

TEST(Timestamp, EveryFieldIsForcedIntoItsRange)
{
    // Each field is clamped by itself: year to 1971..2099, month to 1..12, day to 1..31, hour to
    // 0..23, minute and second to 0..59. The rows that clamp a day down to 31 use July or
    // December, since a shorter month would bring in the rollover tested below.
    const ClampCase cases[] = {
        {"all zeros", Ts(0, 0, 0, 0, 0, 0), Local(1971, 1, 1, 0, 0, 0)},
        {"in range", Ts(2024, 6, 15, 10, 20, 30), Local(2024, 6, 15, 10, 20, 30)},
        {"fraction ignored", Ts(2024, 6, 15, 10, 20, 30, 999999999), Local(2024, 6, 15, 10, 20, 30)},
        {"year 1900", Ts(1900, 6, 15, 10, 20, 30), Local(1971, 6, 15, 10, 20, 30)},
        {"year 1970", Ts(1970, 6, 15, 10, 20, 30), Local(1971, 6, 15, 10, 20, 30)},
        {"year negative", Ts(-5, 6, 15, 10, 20, 30), Local(1971, 6, 15, 10, 20, 30)},
        {"year 1972", Ts(1972, 6, 15, 10, 20, 30), Local(1972, 6, 15, 10, 20, 30)},
        {"year 2098", Ts(2098, 6, 15, 10, 20, 30), Local(2098, 6, 15, 10, 20, 30)},
        {"year 2100", Ts(2100, 6, 15, 10, 20, 30), Local(2099, 6, 15, 10, 20, 30)},
        {"year 32767", Ts(32767, 6, 15, 10, 20, 30), Local(2099, 6, 15, 10, 20, 30)},
        {"month 0", Ts(2024, 0, 15, 10, 20, 30), Local(2024, 1, 15, 10, 20, 30)},
        {"month 13", Ts(2024, 13, 15, 10, 20, 30), Local(2024, 12, 15, 10, 20, 30)},
        {"month 65535", Ts(2024, 65535, 15, 10, 20, 30), Local(2024, 12, 15, 10, 20, 30)},
        {"day 0", Ts(2024, 6, 0, 10, 20, 30), Local(2024, 6, 1, 10, 20, 30)},
        {"day 32", Ts(2024, 7, 32, 10, 20, 30), Local(2024, 7, 31, 10, 20, 30)},
        {"day 65535", Ts(2024, 12, 65535, 10, 20, 30), Local(2024, 12, 31, 10, 20, 30)},
        {"hour 24", Ts(2024, 6, 15, 24, 20, 30), Local(2024, 6, 15, 23, 20, 30)},
        {"hour 65535", Ts(2024, 6, 15, 65535, 20, 30), Local(2024, 6, 15, 23, 20, 30)},
        {"minute 60", Ts(2024, 6, 15, 10, 60, 30), Local(2024, 6, 15, 10, 59, 30)},
        {"minute 65535", Ts(2024, 6, 15, 10, 65535, 30), Local(2024, 6, 15, 10, 59, 30)},
        {"second 60", Ts(2024, 6, 15, 10, 20, 60), Local(2024, 6, 15, 10, 20, 59)},
        {"second 65535", Ts(2024, 6, 15, 10, 20, 65535), Local(2024, 6, 15, 10, 20, 59)},
        {"upper corner", Ts(9999, 99, 99, 99, 99, 99), Local(2099, 12, 31, 23, 59, 59)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToOleDateTime(c.ts), c.expected) << c.what;
        EXPECT_EQ(ToCTime(c.ts), c.expected) << c.what;
    }
}

TEST(Timestamp, ADayPastTheMonthRollsOverInLocalTimeAndIsInvalidAsCalendarDate)
{
    // The day limit is a flat 31 that ignores the month. November 65535 therefore becomes November
    // 31 first, and only then December 1.
    const ClampCase cases[] = {
        {"April 31", Ts(2024, 4, 31, 8, 0, 0), Local(2024, 5, 1, 8, 0, 0)},
        {"February 30 of a leap year", Ts(2024, 2, 30, 0, 0, 0), Local(2024, 3, 1, 0, 0, 0)},
        {"February 29 of a common year", Ts(2023, 2, 29, 12, 0, 0), Local(2023, 3, 1, 12, 0, 0)},
        {"November 65535", Ts(2024, 11, 65535, 0, 0, 0), Local(2024, 12, 1, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToCTime(c.ts), c.expected) << c.what;
        EXPECT_FALSE(ToOleDateTime(c.ts).isValid()) << c.what;
    }
    // A real leap day stays valid, so the refusals above depend on the calendar and not on a fixed
    // February length.
    EXPECT_EQ(ToOleDateTime(Ts(2024, 2, 29, 0, 0, 0)), Local(2024, 2, 29, 0, 0, 0));
}

} // namespace
