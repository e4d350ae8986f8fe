#pragma once

#include <QDateTime>
#include <Qt>

// Reads the system time zone once for the whole run. Without TZ, the C
// library checks the zone file again on every local-time conversion (one
// stat per date shown); call first thing in main, before any thread starts.
void FixLocalTimeZone();

// Qt's QDateEdit and QTimeEdit keep their value in UTC: a local time put in
// with setDateTime() comes back moved by the zone's offset. Ours show and
// give the PC's local time. Returns the edit, for use where it is made.
// The value and the range the edit was made with keep their wall-clock
// date and time: Qt converts them to the new spec, so that west of UTC a
// date made as today's (midnight UTC) would show yesterday's.
template <class Edit>
Edit* LocalTimeEdit(Edit* edit)
{
    const QDateTime value = edit->dateTime();
    const QDateTime low = edit->minimumDateTime();
    const QDateTime high = edit->maximumDateTime();
    edit->setTimeSpec(Qt::LocalTime);
    edit->setDateTimeRange(QDateTime(low.date(), low.time(), Qt::LocalTime),
                           QDateTime(high.date(), high.time(), Qt::LocalTime));
    edit->setDateTime(QDateTime(value.date(), value.time(), Qt::LocalTime));
    return edit;
}
