#pragma once

#include <Qt>

// Reads the system time zone once for the whole run. Without TZ, the C
// library checks the zone file again on every local-time conversion (one
// stat per date shown); call first thing in main, before any thread starts.
void FixLocalTimeZone();

// Qt's QDateEdit and QTimeEdit keep their value in UTC: a local time put in
// with setDateTime() comes back moved by the zone's offset. Ours show and
// give the PC's local time. Returns the edit, for use where it is made.
template <class Edit>
Edit* LocalTimeEdit(Edit* edit)
{
    edit->setTimeSpec(Qt::LocalTime);
    return edit;
}
