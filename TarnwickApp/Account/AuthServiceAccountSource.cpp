/*
 * Translates the auth service's state into the snapshot that the account tile shows. Three
 * separate service signals are forwarded as the single accountChanged, and a reader then calls
 * account(), which works the snapshot out anew from the service, so no copy can go stale here. The
 * service is held by reference and must outlive this object.
 */
#include "TarnwickApp/Account/AuthServiceAccountSource.h"

#include "TarnwickApp/Account/AuthService.h"

namespace tarnwick {

AuthServiceAccountSource::AuthServiceAccountSource(
    const AuthService& authService, bool accountServiceConfigured, QObject* parent)
    : AccountSource(parent)
    , m_authService(authService)
    , m_accountServiceConfigured(accountServiceConfigured)
{
    connect(&authService, &AuthService::accountChanged, this, &AccountSource::accountChanged);
    connect(&authService, &AuthService::linkedAuthAccountsChanged, this, &AccountSource::accountChanged);
    connect(
        &authService, &AuthService::hasResolvedInitialAuthStateChanged, this, &AccountSource::accountChanged);
}

AccountSnapshot AuthServiceAccountSource::account() const
{
    if (!m_accountServiceConfigured)
        return AccountSnapshot::unavailable();
    // An account that is already known is shown even before the initial state is resolved, so
    // loading needs both conditions.
    if (!m_authService.hasResolvedInitialAuthState() && !m_authService.account())
        return AccountSnapshot::loading();
    const std::optional<Account>& account = m_authService.account();
    if (!account)
        return AccountSnapshot::signedOut();
    std::optional<QString> appleEmail;
    const auto& linked = m_authService.linkedAuthAccounts();
    if (const auto apple = linked.find(LinkedAuthProvider::apple); apple != linked.end())
        appleEmail = apple->second.email;
    return AccountSnapshot::signedIn(account->username, account->avatarPath, appleEmail);
}

} // namespace tarnwick
