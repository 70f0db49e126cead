/*
 * Runs the start-up sequence and then reacts to account events. Sign-in and sign-out both reset
 * the per-account services, lower the bootstrap flag and raise the epoch; sign-in, and any
 * authentication while the flag is down, then tries the bootstrap. A coroutine that uses the
 * handler after an await first checks a guarded pointer, because the handler may be destroyed
 * while it is suspended.
 */
#include "TarnwickApp/Shell/StartUpHandler.h"

#include "Platform/AppActivity/ApplicationActivity.h"
#include "TarnwickApp/AppLog.h"
#include "TarnwickApp/Shell/AccountScopedService.h"
#include "TarnwickApp/Shell/AccountState.h"
#include "TarnwickApp/Shell/Loadable.h"
#include "TarnwickApp/Shell/ShellSettings.h"
#include "TarnwickApp/Shell/StoreOwnershipState.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickAuth/PersistenceService.h"
#include "TarnwickCore/NetworkMonitor.h"
#include "TarnwickCore/Settings.h"

#include <QPointer>

namespace tarnwick {

StartUpHandler::StartUpHandler(Collaborators collaborators, ErrorLogger logError, QObject* parent)
    : QObject(parent)
    , m_services(collaborators)
    , m_logError(std::move(logError))
{ }

StartUpHandler::~StartUpHandler() = default;

QCoro::Task<> StartUpHandler::start()
{
    m_services.networkMonitor.start();
    try {
        m_services.persistenceService.loadContainerIfNeeded();
    } catch (...) {
        qCWarning(lcApp) << "The local store could not be loaded; start-up stops";
        // Ending here means that no domain service loads and listening for authentication does not
        // begin.
        m_services.viewManager.present(AppPopup::errorFullScreen(std::current_exception()), true);
        co_return;
    }

    m_services.appGroupService.load();
    m_services.berryService.load();
    m_services.sessionService.load();
    m_services.scheduleService.load();
    m_services.timeLimitService.load();

    m_services.authService.startAuthStateListening();
    QPointer<StartUpHandler> self(this);
    co_await m_services.authService.waitForInitialAuthState();
    if (!self)
        co_return;

    // Connected only after the first authentication state is known, so an activation during
    // start-up does not also restore the session.
    observeBecameActive();

    if (!m_services.authService.isSignedIn() && m_services.settings.get(ShellSettings::hasCompletedOnboarding)
        && m_services.signInPopup)
        m_services.viewManager.present(m_services.signInPopup(), true);
}

void StartUpHandler::observeBecameActive()
{
    // Dropping the old connection keeps it to one restore per activation if start runs again. The
    // first time the connection is empty and this does nothing.
    disconnect(m_becameActiveConnection);
    m_becameActiveConnection = connect(&m_services.activity, &platform::ApplicationActivity::becameActive,
        this, [this] { restoreSession(); });
}

QCoro::Task<> StartUpHandler::restoreSession()
{
    QPointer<StartUpHandler> self(this);
    ViewManager* viewManager = &m_services.viewManager;
    std::exception_ptr failure;
    try {
        co_await m_services.authService.restoreSession();
    } catch (...) {
        failure = std::current_exception();
    }
    // If the handler went away during the await, the failure is dropped without a popup.
    if (failure && self)
        viewManager->present(AppPopup::errorSheet(failure), true);
}

void StartUpHandler::resetAccountServices()
{
    m_services.friendService.reset();
    m_services.notificationPreferencesService.reset();
    m_services.lockerService.reset();
}

QCoro::Task<> StartUpHandler::didSignIn(QUuid)
{
    resetAccountServices();
    m_hasCompletedSignedInBootstrap = false;
    ++m_accountEpoch;
    co_await runBootstrapIfOwned();
}

QCoro::Task<> StartUpHandler::didAuthenticate(QUuid)
{
    // A bootstrap that failed, or was skipped because the store belongs to another account, leaves
    // the flag down, so the next authentication tries again.
    if (m_hasCompletedSignedInBootstrap)
        co_return;
    co_await runBootstrapIfOwned();
}

QCoro::Task<> StartUpHandler::didSignOut()
{
    resetAccountServices();
    m_hasCompletedSignedInBootstrap = false;
    ++m_accountEpoch;
    co_return;
}

QCoro::Task<> StartUpHandler::didFailAuthentication(AuthError error)
{
    m_services.viewManager.present(AppPopup::errorSheet(std::make_exception_ptr(std::move(error))), true);
    co_return;
}

QCoro::Task<> StartUpHandler::runBootstrapIfOwned()
{
    if (!m_services.storeOwnership.isOwnedBySignedInAccount())
        co_return;
    QPointer<StartUpHandler> self(this);
    const quint64 epoch = m_accountEpoch;
    std::exception_ptr failure;
    try {
        co_await runSignedInBootstrap();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // A failed bootstrap is logged rather than shown, and the flag stays down.
    if (failure) {
        if (m_logError)
            m_logError(failure);
        co_return;
    }
    // If a run starts at epoch 1 and the user signs out while it waits, the epoch is 2 by the time
    // it ends, and the flag stays down.
    if (epoch == m_accountEpoch)
        m_hasCompletedSignedInBootstrap = true;
}

QCoro::Task<> StartUpHandler::runSignedInBootstrap()
{
    // Each step runs whatever the one before gave; the last failure is the one reported.
    InitiallyLoadedService& friends = m_services.friendService;
    InitiallyLoadedService& lockers = m_services.lockerService;
    // This copy and the two references above live in the coroutine's frame, so the steps after an
    // await do not read members of a handler that may be gone.
    const std::function<QCoro::Task<>()> syncPendingHistory = m_services.syncPendingHistory;
    std::exception_ptr failure;
    try {
        co_await friends.loadInitial();
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        co_await lockers.loadInitial();
    } catch (...) {
        failure = std::current_exception();
    }
    // Not wrapped in a try, so an exception from here leaves at once and takes the place of a
    // stored one. If it succeeds, a failure from friends or lockers is still rethrown below.
    if (syncPendingHistory)
        co_await syncPendingHistory();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace tarnwick
