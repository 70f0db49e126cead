/*
 * Converts the cached account and its linked sign-ins to and from JSON, using the same two keys in
 * both directions so that a written object can be read back.
 */
#include "TarnwickApp/Account/SavedAccount.h"

#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Json.h"

#include <QJsonArray>

namespace tarnwick {

SavedAccount SavedAccount::fromJson(const QJsonObject& json)
{
    const JsonReader reader(json, QStringLiteral("SavedAccount"));
    SavedAccount saved { Account::fromJson(reader.objectValue(QStringLiteral("account"))), {} };
    for (const QJsonValue& element : reader.array(QStringLiteral("linkedAuthAccounts"))) {
        // One element of the wrong type rejects the whole cache. Without this test toObject()
        // would turn it into an empty object and hide which property was wrong.
        if (!element.isObject())
            throw AppDecodingError::invalidProperty(
                QStringLiteral("SavedAccount"), QStringLiteral("linkedAuthAccounts"), jsonText(element));
        saved.linkedAuthAccounts.append(LinkedAuthAccount::fromJson(element.toObject()));
    }
    return saved;
}

QJsonObject SavedAccount::toJson() const
{
    QJsonArray linked;
    for (const LinkedAuthAccount& entry : linkedAuthAccounts)
        linked.append(entry.toJson());
    return { { QStringLiteral("account"), account.toJson() },
        { QStringLiteral("linkedAuthAccounts"), linked } };
}

} // namespace tarnwick
