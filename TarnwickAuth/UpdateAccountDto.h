#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace tarnwick {

// A change to the signed-in account's profile; only the given fields change.
struct UpdateAccountDto
{
    std::optional<QString> username;
    std::optional<QString> avatar;

    // "username" and "avatar", each left out when absent (never null).
    QJsonObject toJson() const
    {
        QJsonObject object;
        if (username)
            object.insert(QStringLiteral("username"), *username);
        if (avatar)
            object.insert(QStringLiteral("avatar"), *avatar);
        return object;
    }
    bool operator==(const UpdateAccountDto&) const = default;
};

} // namespace tarnwick
