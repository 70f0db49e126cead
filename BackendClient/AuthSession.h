#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUuid>
#include <optional>

namespace tarnwick::backend {

// The user of an authentication session, as the authentication service describes it.
struct AuthUser
{
    QUuid id;
    std::optional<QString> email;
    QJsonObject userMetadata;
    QJsonObject appMetadata;
    // The whole user object as received, so fields read by later features are not lost.
    QJsonObject json;

    // Needs "id" as a UUID; everything else is optional.
    static AuthUser fromJson(const QJsonObject& object);
    bool operator==(const AuthUser&) const = default;
};

// A signed-in session. The tokens are secrets: never log them or write them outside the secret store.
struct AuthSession
{
    QString accessToken;
    QString refreshToken;
    QString tokenType = QStringLiteral("bearer");
    QDateTime expiresAt; // UTC
    AuthUser user;

    bool isExpired(const QDateTime& now) const { return !expiresAt.isValid() || expiresAt <= now; }

    // The service's session object: "access_token", "refresh_token", "token_type", "user", and
    // "expires_at" (seconds since the epoch) or else "expires_in" counted from `now`.
    static AuthSession fromJson(const QJsonObject& object, const QDateTime& now);
    QJsonObject toJson() const;
    bool operator==(const AuthSession&) const = default;
};

} // namespace tarnwick::backend
