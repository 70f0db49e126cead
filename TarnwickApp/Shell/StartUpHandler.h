#pragma once

#include "TarnwickApp/Shell/AppPopup.h"
#include "TarnwickAuth/AuthStateObserver.h"

#include <QCoroTask>
#include <QObject>
#include <exception>
#include <functional>

namespace tarnwick {

class AccountScopedService;
class AccountState;
class InitiallyLoadedService;
class Loadable;
class NetworkMonitor;
class PersistenceService;
class Settings;
class StoreOwnershipState;
class ViewManager;

namespace platform {
class ApplicationActivity;
}

// Brings the application's data to life once the main window is up, and keeps the per-account
// services in step with the account afterwards: on every sign-in and sign-out the friend,
// notification-preference and locker services are reset, and while the local store belongs to the
// signed-in account the signed-in bootstrap (friends, lockers, pending session history) runs until it
// has once succeeded. Registered with the account service after the store-ownership object. Main thread.
class StartUpHandler final : public QObject, public AuthStateObserver
{
    Q_OBJECT

public:
    using ErrorLogger = std::function<void(const std::exception_ptr&)>;

    struct Collaborators
    {
        AccountState& authService;
        NetworkMonitor& networkMonitor;
        InitiallyLoadedService& friendService;
        AccountScopedService& notificationPreferencesService;
        InitiallyLoadedService& lockerService;
        Loadable& appGroupService;
        Loadable& sessionService;
        Loadable& scheduleService;
        Loadable& berryService;
        Loadable& timeLimitService;
        // Uploads the session history not yet synchronised.
        std::function<QCoro::Task<>()> syncPendingHistory;
        PersistenceService& persistenceService;
        StoreOwnershipState& storeOwnership;
        ViewManager& viewManager;
        platform::ApplicationActivity& activity;
        // Read for "hasCompletedOnboarding".
        Settings& settings;
        // The sign-in prompt shown to a signed-out user who has finished the onboarding.
        std::function<AppPopup()> signInPopup;
    };

    StartUpHandler(Collaborators collaborators, ErrorLogger logError, QObject* parent = nullptr);
    ~StartUpHandler() override;

    // The start-up sequence: network monitor, local store (a failure shows the full-screen error and
    // stops here), the five domain services, the first authentication state, session restore on each
    // activation, and the sign-in prompt for a signed-out user who has finished the onboarding.
    QCoro::Task<> start();

    bool hasCompletedSignedInBootstrap() const { return m_hasCompletedSignedInBootstrap; }

    QCoro::Task<> didSignIn(QUuid userId) override;
    QCoro::Task<> didSignOut() override;
    QCoro::Task<> didAuthenticate(QUuid userId) override;
    QCoro::Task<> didFailAuthentication(AuthError error) override;

private:
    void observeBecameActive();
    QCoro::Task<> restoreSession();
    void resetAccountServices();
    QCoro::Task<> runBootstrapIfOwned();
    QCoro::Task<> runSignedInBootstrap();

    Collaborators m_services;
    ErrorLogger m_logError;
    bool m_hasCompletedSignedInBootstrap = false;
    // Bumped on every sign-in and sign-out, so a bootstrap that ends after the account changed
    // cannot mark the new account's bootstrap as done.
    quint64 m_accountEpoch = 0;
    QMetaObject::Connection m_becameActiveConnection;
};

} // namespace tarnwick
