/*
 * Builds the popups for editing a limit and for its emergency exit, each keyed by the limit's id
 * and carrying the limit as payload, except that a new limit has neither.
 */
#include "TarnwickApp/TimeLimits/TimeLimitsPopups.h"

#include "TarnwickCore/Uuid.h"

namespace tarnwick::TimeLimitsPopups {

AppPopup editTimeLimit(std::optional<TimeLimit> limit)
{
    if (!limit)
        return AppPopup::keyed(
            Id::editTimeLimit, AppPopup::keyOf(std::nullopt), QStringLiteral("create_time_limit"));
    // Taken before the move: inside the call, the order of evaluating arguments could leave it
    // reading a moved-from limit.
    const QString key = AppPopup::keyOf(limit->id);
    return AppPopup::keyed(
        Id::editTimeLimit, key, QStringLiteral("edit_time_limit"), SharedPayload::of(std::move(*limit)));
}

AppPopup timeLimitEmergencyExit(TimeLimit limit)
{
    const QString key = uuidString(limit.id);
    return AppPopup::keyed(Id::timeLimitEmergencyExit, key, QStringLiteral("time_limit_emergency_exit"),
        SharedPayload::of(std::move(limit)));
}

} // namespace tarnwick::TimeLimitsPopups
