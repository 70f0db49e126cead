#pragma once

namespace tarnwick {

// The desktop's own calendar places, started as programs of their own; each does nothing when the
// desktop has none.
void openCalendarApplication();
// Where the user sets up the accounts whose calendars the program reads.
void openCalendarSettings();

} // namespace tarnwick
