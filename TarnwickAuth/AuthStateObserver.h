#pragma once

#include "TarnwickAuth/AuthError.h"

#include <QCoroTask>
#include <QUuid>

namespace tarnwick {

// Told of account changes by the auth service, one observer after the other, each awaited.
class AuthStateObserver
{
public:
    virtual ~AuthStateObserver() = default;
    // An account became the signed-in account.
    virtual QCoro::Task<> didSignIn(QUuid userId) = 0;
    // The signed-in account has just been cleared.
    virtual QCoro::Task<> didSignOut() = 0;
    // The backend confirmed the session of the account already signed in; its data was reloaded.
    virtual QCoro::Task<> didAuthenticate(QUuid userId);
    // The signed-in account is about to be signed out.
    virtual QCoro::Task<> willSignOut(QUuid accountId);
    // The local state was cleared while nobody was signed in.
    virtual QCoro::Task<> didResolveSignedOut();
    // Loading the account failed for good; the error is accountLoadFailed with the cause.
    virtual QCoro::Task<> didFailAuthentication(AuthError error);
};

} // namespace tarnwick
