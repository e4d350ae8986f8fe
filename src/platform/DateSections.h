#pragma once
// Date and time fields take a click as the Windows date picker takes it: the
// part under the pointer (year, month, day, hour, ...) is selected, so that
// the digits typed next replace it ("01" makes the day the first) instead of
// being refused behind the part's last digit.
namespace DateSections {

// Every date and time field of the application from now on. Call once the
// application object exists; a second call changes nothing.
void Install();

} // namespace DateSections
