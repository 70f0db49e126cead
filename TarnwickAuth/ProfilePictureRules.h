#pragma once

#include <QString>
#include <QStringList>

namespace tarnwick {

struct ProfilePictureRules
{
    // The built-in avatar, a path in the avatar bucket.
    static QString defaultAvatarPath() { return QStringLiteral("default/mood/lock-blue-content.png"); }
    // The 24 built-in avatars in the picker's order, the default first.
    static const QStringList& avatarPaths();
};

} // namespace tarnwick
