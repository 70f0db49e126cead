/*
 * Turns a linked account into JSON and back; both directions take the provider's spelling from
 * LinkedAuthProvider's functions, so they stay in step.
 */
#include "TarnwickAuth/LinkedAuthAccount.h"

#include "TarnwickCore/Json.h"

namespace tarnwick {

LinkedAuthAccount LinkedAuthAccount::fromJson(const QJsonObject& object)
{
    const JsonReader reader(object, QStringLiteral("LinkedAuthAccount"));
    const QString raw = reader.string(QStringLiteral("provider"));
    const auto provider = linkedAuthProviderFromString(raw);
    // The dereference below relies on failInvalid not returning for an unknown provider.
    if (!provider)
        reader.failInvalid(QStringLiteral("provider"), raw);
    return LinkedAuthAccount { *provider, reader.optionalString(QStringLiteral("email")) };
}

QJsonObject LinkedAuthAccount::toJson() const
{
    QJsonObject object { { QStringLiteral("provider"), toString(provider) } };
    if (email)
        object.insert(QStringLiteral("email"), *email);
    return object;
}

} // namespace tarnwick
