/*
 * Reports launches, reopenings and the signed-in trait to the analytics hub. `start` sends the
 * launch events and then follows the program's activity; the resign handler records a time that
 * the activation handler consumes. The sign-in and sign-out hooks keep the trait current after
 * launch.
 */
#include "TarnwickApp/Shell/AnalyticsLifecycleObserver.h"

#include "Platform/AppActivity/ApplicationActivity.h"
#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickAnalytics/StandardAnalyticsEvent.h"
#include "TarnwickApp/Shell/AccountState.h"
#include "TarnwickCore/Clock.h"

#include <QLocale>

namespace tarnwick {

AnalyticsLifecycleObserver::AnalyticsLifecycleObserver(
    Collaborators collaborators, std::function<QStringList()> preferredLanguages, QObject* parent)
    : QObject(parent)
    , m_services(collaborators)
    , m_preferredLanguages(std::move(preferredLanguages))
{
    // An empty function would throw when called, so the system's languages stand in.
    if (!m_preferredLanguages)
        m_preferredLanguages = [] { return QLocale::system().uiLanguages(); };
}

// Call it once: every call adds another pair of connections, and the background handling would
// then run twice per resignation.
void AnalyticsLifecycleObserver::start()
{
    AnalyticsHub& hub = m_services.analytics;
    hub.startAnalyticsHub();
    if (hub.registerFirstLaunch()) {
        const QStringList languages = m_preferredLanguages();
        // The first language in the list is sent, or none when the list is empty.
        hub.track(StandardAnalyticsEvent::firstLaunch(
            languages.isEmpty() ? std::nullopt : std::optional(languages.first())));
    }
    hub.track(StandardAnalyticsEvent::opened(true, hub.daysSinceInstall()));
    hub.setTrait(AnalyticsTrait::signedIn(), AnalyticsValue(m_services.authService.isSignedIn()));

    connect(&m_services.activity, &platform::ApplicationActivity::resignedActive, this,
        &AnalyticsLifecycleObserver::handleResignedActive);
    connect(&m_services.activity, &platform::ApplicationActivity::becameActive, this,
        &AnalyticsLifecycleObserver::handleBecameActive);
}

void AnalyticsLifecycleObserver::handleResignedActive()
{
    m_resignedActiveAt = m_services.clock.now();
    m_services.analytics.handleDidEnterBackground();
}

void AnalyticsLifecycleObserver::handleBecameActive()
{
    // The activation that follows launch finds nothing recorded and sends nothing.
    if (!m_resignedActiveAt)
        return;
    const QDateTime resignedAt = *m_resignedActiveAt;
    // Cleared so that a second activation without a resignation between them sends nothing.
    m_resignedActiveAt.reset();
    AnalyticsHub& hub = m_services.analytics;
    hub.handleWillEnterForeground();
    // Compared in milliseconds and strictly: if the limit were 30 seconds, 30000 would send
    // nothing and 30001 would send a reopening.
    if (resignedAt.msecsTo(m_services.clock.now()) > reopenAfterSeconds * 1000)
        hub.track(StandardAnalyticsEvent::opened(false, hub.daysSinceInstall()));
}

// Nothing is awaited here; co_return is what makes the body a coroutine that yields the task.
QCoro::Task<> AnalyticsLifecycleObserver::didSignIn(QUuid)
{
    m_services.analytics.setTrait(AnalyticsTrait::signedIn(), AnalyticsValue(true));
    co_return;
}

QCoro::Task<> AnalyticsLifecycleObserver::didSignOut()
{
    m_services.analytics.setTrait(AnalyticsTrait::signedIn(), AnalyticsValue(false));
    co_return;
}

} // namespace tarnwick
