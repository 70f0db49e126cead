/*
 * Converts accounts to and from JSON, rebuilds them from store metadata and hashes them; toJson
 * writes the same four keys that fromJson reads, so both must change together.
 */
#include "TarnwickAuth/Account.h"

#include "TarnwickCore/Json.h"
#include "TarnwickCore/Uuid.h"

#include <QHashFunctions>

namespace tarnwick {

std::optional<Account> Account::fromStoreMetadata(
    const std::optional<QUuid>& id, const std::optional<QString>& email, const QString& avatarPath)
{
    if (!id || !email)
        return std::nullopt;
    return Account { *id, QString(), *email, avatarPath };
}

Account Account::fromJson(const QJsonObject& object)
{
    const JsonReader reader(object, QStringLiteral("Account"));
    // The key "avatar" fills avatarPath, so the last call names both the key and the field.
    return Account { reader.uuid(QStringLiteral("id")), reader.string(QStringLiteral("username")),
        reader.string(QStringLiteral("email")),
        reader.string(QStringLiteral("avatar"), QStringLiteral("avatarPath")) };
}

QJsonObject Account::toJson() const
{
    return QJsonObject {
        { QStringLiteral("id"), uuidString(id) },
        { QStringLiteral("username"), username },
        { QStringLiteral("email"), email },
        { QStringLiteral("avatar"), avatarPath },
    };
}

size_t qHash(const Account& account, size_t seed) noexcept
{
    // Covers the same four fields as operator==, so equal accounts hash alike.
    return qHashMulti(seed, account.id, account.username, account.email, account.avatarPath);
}

} // namespace tarnwick
