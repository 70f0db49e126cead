#pragma once

#include "TarnwickApp/Schedules/SessionSchedule.h"
#include "TarnwickApp/Shell/AppPopup.h"

namespace tarnwick {

// The schedules feature's popups: their route ids and how to make them.
namespace SchedulesPopups {

namespace Id {
inline constexpr QLatin1String editSchedule { "edit-schedule" };
// Every id above: a test checks that each has a route.
inline constexpr QLatin1String all[] { editSchedule };
} // namespace Id

// The schedule editor; without a schedule it creates one ("edit-schedule-new"). The payload is the
// schedule, absent for a new one.
AppPopup editSchedule(std::optional<SessionSchedule> schedule);

} // namespace SchedulesPopups

} // namespace tarnwick
