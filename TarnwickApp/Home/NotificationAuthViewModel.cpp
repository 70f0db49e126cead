/*
 * Keeps the user's answer about notifications as an integer setting and runs the popup that asks
 * for it. Allowing and denying store the answer before reporting it, while skipping only reports.
 * Each of them ends by calling the finish callback, except a first allow with no server answering,
 * which changes the state instead. The onboarding uses the same two storage functions, so both
 * places share one answer.
 */
#include "TarnwickApp/Home/NotificationAuthViewModel.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickCore/Settings.h"

namespace tarnwick {
namespace {

const SettingKey<int> notificationPermissionKey { "notificationPermission", 0 };
const QString kPopupSource = QStringLiteral("popup");

} // namespace

NotificationPermission storedNotificationPermission(const Settings& settings)
{
    const int stored = settings.get(notificationPermissionKey);
    // Any other number, such as 7 or the default 0, reads as undetermined, so a stray stored value
    // never becomes an enum value outside the three.
    if (stored == int(NotificationPermission::allowed) || stored == int(NotificationPermission::denied))
        return NotificationPermission(stored);
    return NotificationPermission::undetermined;
}

void storeNotificationPermission(Settings& settings, NotificationPermission permission)
{
    settings.set(notificationPermissionKey, int(permission));
}

NotificationAuthViewModel::NotificationAuthViewModel(AnalyticsHub& analytics, Settings& settings,
    std::function<bool()> serverAvailable, std::function<void()> onFinished, QObject* parent)
    : QObject(parent)
    , m_analytics(analytics)
    , m_settings(settings)
    , m_serverAvailable(std::move(serverAvailable))
    , m_onFinished(std::move(onFinished))
{ }

void NotificationAuthViewModel::allow()
{
    storeNotificationPermission(m_settings, NotificationPermission::allowed);
    m_analytics.trackNotificationPermission(AnalyticsPermissionResult::granted, kPopupSource);
    // Said once: a second press closes the popup.
    if (!m_state.noServer && m_serverAvailable && !m_serverAvailable()) {
        // With the flag set, the next allow() skips the server check and finishes, after storing
        // and reporting the answer again.
        m_state.noServer = true;
        Q_EMIT stateChanged(m_state);
        return;
    }
    m_onFinished();
}

void NotificationAuthViewModel::deny()
{
    storeNotificationPermission(m_settings, NotificationPermission::denied);
    m_analytics.trackNotificationPermission(AnalyticsPermissionResult::denied, kPopupSource);
    m_onFinished();
}

void NotificationAuthViewModel::skip()
{
    m_analytics.trackNotificationPermission(AnalyticsPermissionResult::skipped, kPopupSource);
    m_onFinished();
}

} // namespace tarnwick
