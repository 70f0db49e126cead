#pragma once

#include <QString>
#include <optional>

namespace tarnwick {

// One blocked attempt during a session: an app (name and bundle identifier) or a website (its host,
// no bundle identifier).
struct SessionKnock
{
    enum class Cause
    {
        // The session's lists block it.
        listed,
        // A browser blocked whole while it has private windows its extension cannot see.
        unseenPrivateWindow
    };

    QString name;
    std::optional<QString> bundleID;
    Cause cause = Cause::listed;

    bool operator==(const SessionKnock&) const = default;
};

} // namespace tarnwick
