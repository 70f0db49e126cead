/*
 * Passes the auth service's initial-state answer and its change signal through to the window gate,
 * keeping no copy of either.
 */
#include "TarnwickApp/Account/AuthWindowGateState.h"

#include "TarnwickApp/Account/AuthService.h"

namespace tarnwick {

AuthWindowGateState::AuthWindowGateState(AuthService& auth, QObject* parent)
    : WindowGateState(parent)
    , m_auth(auth)
{
    connect(&m_auth, &AuthService::hasResolvedInitialAuthStateChanged, this,
        &WindowGateState::hasResolvedInitialAuthStateChanged);
}

bool AuthWindowGateState::hasResolvedInitialAuthState() const
{
    return m_auth.hasResolvedInitialAuthState();
}

} // namespace tarnwick
