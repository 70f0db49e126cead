#pragma once

#include <QCoroTask>
#include <QUuid>

namespace tarnwick {

// How the backend's authentication changes reach the auth service; each report is awaited before
// the next one is made.
class AuthRepositoryListener
{
public:
    virtual ~AuthRepositoryListener() = default;
    // The backend holds a valid session for this user (found at start, a new sign-in, or renewed).
    virtual QCoro::Task<> authStateDidChange(QUuid userId) = 0;
    // The backend holds no session any more.
    virtual QCoro::Task<> didSignOut() = 0;
    // A session of this user is still stored, but no valid session could be had from it.
    virtual QCoro::Task<> sessionUnavailable(QUuid userId) = 0;
};

} // namespace tarnwick
