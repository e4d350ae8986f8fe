#pragma once
// Database timestamps (ODBC SQL_TIMESTAMP_STRUCT) as date-times. Every field
// is first forced into range: year 1971-2099, month 1-12, day 1-31,
// hour 0-23, minute and second 0-59; the fraction is ignored.
#include <QDateTime>

struct tagTIMESTAMP_STRUCT; // SQL_TIMESTAMP_STRUCT of <sqltypes.h>

// Local time through the C library (daylight saving left to the system):
// a day past the end of its month rolls into the next month.
QDateTime ToCTime(const tagTIMESTAMP_STRUCT& ts);
// The same clamped fields as a calendar date-time in local time; a day past
// the end of its month gives an invalid QDateTime.
QDateTime ToOleDateTime(const tagTIMESTAMP_STRUCT& ts);

// No date at all: the zero date the server sends for a time not reached or
// a day not given (1899-12-30, or 1900-01-01), which the clamp above brings
// to 1971, the same made here, or an invalid date-time. Shown as nothing.
bool IsNoDate(const QDateTime& t);
