#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace tarnwick {

// The identity token of an Apple authorisation, as UTF-8 text. This desktop has no native Apple
// authorisation, so callers here pass nothing and get the error of a missing credential:
// AuthError invalidOAuthCredentials, also for a token that is not valid UTF-8. The browser sign-in
// is the way in with Apple.
QString appleIdentityToken(const std::optional<QByteArray>& credentialToken);

} // namespace tarnwick
