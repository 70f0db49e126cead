#pragma once

namespace tarnwick::SessionRules {

// A session ending after fewer whole minutes is discarded: left out of the history and the totals.
inline constexpr int minimumSessionMinutes = 5;
// Emergency exits a user has each month on this computer.
inline constexpr int emergencyExitsPerMonth = 3;

} // namespace tarnwick::SessionRules
