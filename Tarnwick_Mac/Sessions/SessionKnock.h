#pragma once

#include <QString>
#include <optional>

namespace tarnwick {

// One blocked attempt during a session: an app (name and bundle identifier) or a website (its host,
// no bundle identifier).
struct SessionKnock
{
    QString name;
    std::optional<QString> bundleID;

    bool operator==(const SessionKnock&) const = default;
};

} // namespace tarnwick
