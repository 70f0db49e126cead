#pragma once

#include <QCoroTask>

namespace tarnwick {

// A service that holds data of the signed-in account and forgets it on every change of account (the
// notification-preference service).
class AccountScopedService
{
public:
    virtual ~AccountScopedService() = default;
    // Back to the signed-out state.
    virtual void reset() = 0;
};

// An account-scoped service loaded from the backend once per sign-in (the friend and locker services).
class InitiallyLoadedService : public AccountScopedService
{
public:
    // Returns at once when the first load has happened; throws the load's failure.
    virtual QCoro::Task<> loadInitial() = 0;
};

// Binds any service with `reset()` to the seam.
template <typename Service> class AccountScopedServiceAdapter final : public AccountScopedService
{
public:
    explicit AccountScopedServiceAdapter(Service& service)
        : m_service(service)
    { }
    void reset() override { m_service.reset(); }

private:
    Service& m_service;
};

// Binds any service with `reset()` and an awaitable `loadInitial()` to the seam.
template <typename Service> class InitiallyLoadedServiceAdapter final : public InitiallyLoadedService
{
public:
    explicit InitiallyLoadedServiceAdapter(Service& service)
        : m_service(service)
    { }
    void reset() override { m_service.reset(); }
    QCoro::Task<> loadInitial() override { co_await m_service.loadInitial(); }

private:
    Service& m_service;
};

} // namespace tarnwick
