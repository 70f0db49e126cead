#pragma once

#include <QJsonObject>
#include <QString>
#include <QUuid>
#include <optional>

namespace tarnwick {

// A signed-in account.
struct Account
{
    QUuid id;
    QString username;
    QString email;
    // Path of the profile picture in the avatar bucket.
    QString avatarPath;

    // The owner recorded in the local store, which keeps only the id and the e-mail address: absent
    // when either is missing; the user name comes back empty.
    static std::optional<Account> fromStoreMetadata(
        const std::optional<QUuid>& id, const std::optional<QString>& email, const QString& avatarPath);

    // The profile row and the cached record: "id" (upper-case UUID text; either case is read),
    // "username", "email" and "avatar". Reading needs all four as strings: AppDecodingError otherwise.
    static Account fromJson(const QJsonObject& object);
    QJsonObject toJson() const;

    bool operator==(const Account&) const = default;
};

size_t qHash(const Account& account, size_t seed = 0) noexcept;

} // namespace tarnwick
