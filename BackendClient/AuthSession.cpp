/*
 * Turns the authentication service's session and user JSON into typed values and writes a session
 * back to JSON. Reading a session hands its "user" object on to the user reader. What toJson
 * writes can be read again by AuthSession::fromJson, and because it holds the absolute expiry, the
 * clock passed to that later read has no effect.
 */
#include "BackendClient/AuthSession.h"

#include "TarnwickCore/Json.h"

namespace tarnwick::backend {

AuthUser AuthUser::fromJson(const QJsonObject& object)
{
    const JsonReader reader(object, QStringLiteral("AuthUser"));
    AuthUser user;
    user.id = reader.uuid(QStringLiteral("id"));
    user.email = reader.optionalString(QStringLiteral("email"));
    user.userMetadata = reader.optionalObject(QStringLiteral("user_metadata")).value_or(QJsonObject());
    user.appMetadata = reader.optionalObject(QStringLiteral("app_metadata")).value_or(QJsonObject());
    user.json = object;
    return user;
}

AuthSession AuthSession::fromJson(const QJsonObject& object, const QDateTime& now)
{
    const JsonReader reader(object, QStringLiteral("AuthSession"));
    AuthSession session;
    session.accessToken = reader.string(QStringLiteral("access_token"));
    session.refreshToken = reader.string(QStringLiteral("refresh_token"));
    session.tokenType
        = reader.optionalString(QStringLiteral("token_type")).value_or(QStringLiteral("bearer"));
    // The absolute time wins when both are given; "expires_in" is required only when "expires_at"
    // is absent. With now at 12:00:00 UTC, 3600 gives 13:00:00 UTC.
    if (const auto expiresAt = reader.optionalInteger(QStringLiteral("expires_at")))
        session.expiresAt = QDateTime::fromSecsSinceEpoch(*expiresAt, Qt::UTC);
    else
        session.expiresAt = now.toUTC().addSecs(reader.integer(QStringLiteral("expires_in")));
    session.user = AuthUser::fromJson(reader.objectValue(QStringLiteral("user")));
    return session;
}

QJsonObject AuthSession::toJson() const
{
    // Starting from the received object keeps fields that have no typed member. The typed members
    // are then written over it, so they win wherever the two differ.
    QJsonObject user = this->user.json;
    user.insert(QStringLiteral("id"), this->user.id.toString(QUuid::WithoutBraces));
    if (this->user.email)
        user.insert(QStringLiteral("email"), *this->user.email);
    user.insert(QStringLiteral("user_metadata"), this->user.userMetadata);
    user.insert(QStringLiteral("app_metadata"), this->user.appMetadata);
    return QJsonObject {
        { QStringLiteral("access_token"), accessToken },
        { QStringLiteral("refresh_token"), refreshToken },
        { QStringLiteral("token_type"), tokenType },
        { QStringLiteral("expires_at"), expiresAt.toSecsSinceEpoch() },
        { QStringLiteral("user"), user },
    };
}

} // namespace tarnwick::backend
