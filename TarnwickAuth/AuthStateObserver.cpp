/*
 * Empty defaults for the four optional notifications: each task finishes at once, so an observer
 * overrides only what it needs.
 */
#include "TarnwickAuth/AuthStateObserver.h"

namespace tarnwick {

QCoro::Task<> AuthStateObserver::didAuthenticate(QUuid)
{
    co_return;
}

QCoro::Task<> AuthStateObserver::willSignOut(QUuid)
{
    co_return;
}

QCoro::Task<> AuthStateObserver::didResolveSignedOut()
{
    co_return;
}

QCoro::Task<> AuthStateObserver::didFailAuthentication(AuthError)
{
    co_return;
}

} // namespace tarnwick
