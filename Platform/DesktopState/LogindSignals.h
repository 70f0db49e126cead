#pragma once

#include <QCoroTask>
#include <QDBusConnection>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace tarnwick::platform {

inline constexpr auto logindService = "org.freedesktop.login1";
inline constexpr auto logindPath = "/org/freedesktop/login1";
inline constexpr auto logindManagerInterface = "org.freedesktop.login1.Manager";
inline constexpr auto logindSessionInterface = "org.freedesktop.login1.Session";
inline constexpr auto logindUserInterface = "org.freedesktop.login1.User";

// The session properties a PropertiesChanged signal carries that matter here; a property that is
// missing, or whose value is not of its type, stays unset.
struct SessionPropertyChange
{
    std::optional<bool> active;
    std::optional<bool> locked; // logind's LockedHint
    std::optional<bool> idle; // IdleHint
    std::optional<quint64> idleSinceUsec; // IdleSinceHint (realtime, microseconds)

    friend bool operator==(const SessionPropertyChange&, const SessionPropertyChange&) = default;
};

SessionPropertyChange decodeSessionProperties(const QString& interface, const QVariantMap& changed);

// The value of a D-Bus variant as a Boolean; nothing for any other type.
std::optional<bool> booleanValue(const QVariant& value);

// The object path of the login session to watch, tried in this order: the session named by
// `sessionId` (empty: $XDG_SESSION_ID), the session of this process, the user's display session
// (for a program started by the user's service manager, which belongs to no session). Empty when
// logind is missing or knows none of them.
QCoro::Task<QString> findLogindSession(QDBusConnection systemBus, QString sessionId, int timeoutMs);

} // namespace tarnwick::platform
