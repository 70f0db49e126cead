#pragma once

#include <QCoroTask>

namespace tarnwick {

// What the shell needs of the account service: the signed-in state, following the backend's
// authentication state, and restoring the backend session.
class AccountState
{
public:
    virtual ~AccountState() = default;
    virtual bool isSignedIn() const = 0;
    // The first call starts following the backend's authentication state; later calls do nothing.
    virtual void startAuthStateListening() = 0;
    // Returns once the first authentication state is known, or after the service's own time limit.
    virtual QCoro::Task<> waitForInitialAuthState() = 0;
    // Asks the backend for the current session; throws when the account turned out to be suspended.
    virtual QCoro::Task<> restoreSession() = 0;
};

// Binds an account service with those four operations to the seam.
template <typename Service> class AccountStateAdapter final : public AccountState
{
public:
    explicit AccountStateAdapter(Service& service)
        : m_service(service)
    { }
    bool isSignedIn() const override { return m_service.isSignedIn(); }
    void startAuthStateListening() override { m_service.startAuthStateListening(); }
    QCoro::Task<> waitForInitialAuthState() override { co_await m_service.waitForInitialAuthState(); }
    QCoro::Task<> restoreSession() override { co_await m_service.restoreSession(); }

private:
    Service& m_service;
};

} // namespace tarnwick
