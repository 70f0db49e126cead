#pragma once

#include <QString>
#include <optional>

namespace tarnwick {

// What the user is using right now: the frontmost application and, for a known browser while sites
// are watched, the host of its active tab (lower-case, without a leading "www.").
struct FrontmostThing
{
    QString bundleID;
    // The application's name in the user's language, else its identifier.
    QString appName;
    std::optional<QString> host;

    bool operator==(const FrontmostThing&) const = default;
};

} // namespace tarnwick
