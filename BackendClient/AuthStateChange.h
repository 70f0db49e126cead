#pragma once

#include "BackendClient/AuthSession.h"

#include <QString>
#include <optional>

namespace tarnwick::backend {

// The authentication client's state events, named as the authentication service names them.
enum class AuthChangeEvent
{
    initialSession,
    passwordRecovery,
    signedIn,
    signedOut,
    tokenRefreshed,
    userUpdated,
    userDeleted,
    mfaChallengeVerified,
};

// "INITIAL_SESSION", "SIGNED_IN", ...
QString toString(AuthChangeEvent event);

struct AuthStateChange
{
    AuthChangeEvent event = AuthChangeEvent::initialSession;
    std::optional<AuthSession> session;

    bool operator==(const AuthStateChange&) const = default;
};

} // namespace tarnwick::backend
