/*
 * Gathers the services that the session view models need, so that the code opening a screen
 * supplies just what varies: a session or a tick source. The services are held by reference and
 * passed on to each model, so they must outlive both the factory and the models it makes. Each
 * make call returns a separate object and leaves the factory unchanged.
 */
#include "TarnwickApp/Sessions/SessionsViewModelFactory.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/Sessions/EmergencyExitViewModel.h"
#include "TarnwickApp/Sessions/EndSessionConfirmViewModel.h"
#include "TarnwickApp/Sessions/SessionNotifier.h"
#include "TarnwickApp/Sessions/SessionService.h"
#include "TarnwickApp/Sessions/SessionsViewModel.h"
#include "TarnwickApp/Sessions/StartSessionViewModel.h"
#include "TarnwickApp/Shell/ViewManager.h"

namespace tarnwick {

SessionsViewModelFactory::SessionsViewModelFactory(SessionService& sessionService,
    SessionNotifier& sessionNotifier, AppGroupService& appGroupService, AnalyticsHub& analytics,
    ViewManager& viewManager, TimerFactory& timers, InstalledApps& installedApps)
    : m_sessionService(sessionService)
    , m_sessionNotifier(sessionNotifier)
    , m_appGroupService(appGroupService)
    , m_analytics(analytics)
    , m_viewManager(viewManager)
    , m_timers(timers)
    , m_installedApps(installedApps)
{ }

std::unique_ptr<StartSessionViewModel> SessionsViewModelFactory::makeStartSessionViewModel() const
{
    return std::make_unique<StartSessionViewModel>(
        m_sessionService, m_sessionNotifier, m_appGroupService, m_viewManager, m_timers, &m_installedApps);
}

// No calendar is passed, so the model falls back to UserCalendar::current. No QObject parent is
// passed either, which leaves the returned unique_ptr as the sole owner.
std::unique_ptr<SessionsViewModel> SessionsViewModelFactory::makeSessionsViewModel(TickSource& ticks) const
{
    return std::make_unique<SessionsViewModel>(
        m_sessionService, m_viewManager, ticks, &m_installedApps, &m_analytics);
}

// The model is tied to the session given here rather than to whichever one is active later.
std::unique_ptr<EndSessionConfirmViewModel> SessionsViewModelFactory::makeEndSessionConfirmViewModel(
    const LockSession& session) const
{
    return std::make_unique<EndSessionConfirmViewModel>(session, m_sessionService, m_viewManager);
}

std::unique_ptr<EmergencyExitViewModel> SessionsViewModelFactory::makeEmergencyExitViewModel(
    const LockSession& session) const
{
    return std::make_unique<EmergencyExitViewModel>(session, m_sessionService, m_viewManager, m_analytics);
}

} // namespace tarnwick
