#pragma once

#include "TarnwickAuth/LinkedAuthProvider.h"

#include <QJsonObject>
#include <QString>
#include <optional>

namespace tarnwick {

// One sign-in method linked to the signed-in account.
struct LinkedAuthAccount
{
    LinkedAuthProvider provider = LinkedAuthProvider::email;
    std::optional<QString> email;

    // "provider" (required raw text) and "email" (left out when absent; null reads as absent).
    static LinkedAuthAccount fromJson(const QJsonObject& object);
    QJsonObject toJson() const;

    bool operator==(const LinkedAuthAccount&) const = default;
};

} // namespace tarnwick
