/*
 * Keeps one snapshot of the language and the login-item state, and announces it when a new reading
 * differs. A chosen language goes to the preferences and comes back through their change signal; a
 * login-item change is read back directly.
 */
#include "Tarnwick_Mac/Settings/GeneralSettingsViewModel.h"

#include "Platform/AppActivity/ApplicationActivity.h"
#include "TarnwickAnalytics/ConfigurationAnalyticsEvent.h"
#include "Tarnwick_Mac/Shell/AppPreferences.h"

namespace tarnwick {

GeneralSettingsViewModel::GeneralSettingsViewModel(AppPreferences& preferences,
    platform::LoginItem& loginItem, AnalyticsTracking& analytics, platform::ApplicationActivity* activity,
    QObject* parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_loginItem(loginItem)
    , m_analytics(analytics)
{
    connect(&preferences, &AppPreferences::languageChanged, this, &GeneralSettingsViewModel::refresh);
    if (activity)
        connect(
            activity, &platform::ApplicationActivity::becameActive, this, &GeneralSettingsViewModel::refresh);
    // The first reading runs before anyone can connect to the signal, so an owner starts from
    // state().
    refresh();
}

void GeneralSettingsViewModel::chooseLanguage(AppLanguage language)
{
    m_preferences.setLanguage(language);
}

void GeneralSettingsViewModel::setOpenAtLogin(bool enabled)
{
    if (m_loginItem.setEnabled(enabled))
        m_analytics.track(ConfigurationAnalyticsEvent::settingChanged(
            QStringLiteral("open_at_login"), AnalyticsValue(enabled)));
    // Runs after a failure too, so the snapshot follows the login item and not the requested
    // value.
    refresh();
}

void GeneralSettingsViewModel::refresh()
{
    const State next { m_preferences.language(), m_loginItem.state() };
    if (next == m_state)
        return;
    // Stored before the signal, so a slot that calls state() already sees the new value.
    m_state = next;
    Q_EMIT stateChanged(m_state);
}

} // namespace tarnwick
