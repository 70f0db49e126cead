#pragma once

#include "TarnwickApp/Shell/AppPopup.h"
#include "TarnwickApp/TimeLimits/TimeLimit.h"

namespace tarnwick {

// The time-limits feature's popups: their route ids and how to make them.
namespace TimeLimitsPopups {

namespace Id {
inline constexpr QLatin1String editTimeLimit { "edit-time-limit" };
inline constexpr QLatin1String timeLimitEmergencyExit { "time-limit-emergency-exit" };
// Every id above: a test checks that each has a route.
inline constexpr QLatin1String all[] { editTimeLimit, timeLimitEmergencyExit };
} // namespace Id

// The limit editor; without a limit it creates one. The payload is the limit, absent for a new one.
AppPopup editTimeLimit(std::optional<TimeLimit> limit);
AppPopup timeLimitEmergencyExit(TimeLimit limit);

} // namespace TimeLimitsPopups

} // namespace tarnwick
