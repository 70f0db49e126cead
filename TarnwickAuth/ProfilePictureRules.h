#pragma once

#include <QString>

namespace tarnwick {

struct ProfilePictureRules
{
    // The built-in avatar, a path in the avatar bucket.
    static QString defaultAvatarPath() { return QStringLiteral("default/mood/lock-blue-content.png"); }
};

} // namespace tarnwick
