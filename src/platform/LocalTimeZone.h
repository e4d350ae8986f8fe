#pragma once

// Reads the system time zone once for the whole run. Without TZ, the C
// library checks the zone file again on every local-time conversion (one
// stat per date shown); call first thing in main, before any thread starts.
void FixLocalTimeZone();
