#pragma once

namespace tarnwick {

// Which kinds of notification the account wants.
struct NotificationPreferences
{
    bool friendRequests = true;
    bool friendActivity = true;
    bool lockerRequests = true;
    bool lockerActivity = true;

    static constexpr NotificationPreferences defaults() { return NotificationPreferences {}; }
    bool operator==(const NotificationPreferences&) const = default;
};

} // namespace tarnwick
