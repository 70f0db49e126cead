#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace tarnwick {

// Turns an avatar's path in the avatar store into the address of a square image of the wanted size.
class AvatarURLProvider
{
public:
    virtual ~AvatarURLProvider() = default;

    // Nothing when the path is empty or no address can be formed.
    virtual std::optional<QUrl> avatarURL(const QString& path, int size) const = 0;
};

} // namespace tarnwick
