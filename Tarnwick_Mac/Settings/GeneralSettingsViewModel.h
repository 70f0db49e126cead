#pragma once

#include "Platform/Autostart/LoginItem.h"
#include "TarnwickCore/AppLanguage.h"

#include <QObject>

namespace tarnwick {

namespace platform {
class ApplicationActivity;
} // namespace platform
class AnalyticsTracking;
class AppPreferences;

// The general section: whether the desktop starts the program at login, and the application's
// language, applied to every window at once. The login item is read again each time the section is
// made and whenever the program becomes active, so a change made in the desktop's own settings shows.
class GeneralSettingsViewModel final : public QObject
{
    Q_OBJECT
public:
    struct State
    {
        AppLanguage language = AppLanguage::en;
        platform::LoginItem::State openAtLogin = platform::LoginItem::State::unknown;
        bool operator==(const State&) const = default;
    };

    GeneralSettingsViewModel(AppPreferences& preferences, platform::LoginItem& loginItem,
        AnalyticsTracking& analytics, platform::ApplicationActivity* activity = nullptr,
        QObject* parent = nullptr);

    const State& state() const { return m_state; }

public Q_SLOTS:
    void chooseLanguage(tarnwick::AppLanguage language);
    // A change that succeeds is reported as "setting_changed"; one that fails leaves the switch as the
    // desktop has it.
    void setOpenAtLogin(bool enabled);

Q_SIGNALS:
    void stateChanged(const tarnwick::GeneralSettingsViewModel::State& state);

private:
    void refresh();

    AppPreferences& m_preferences;
    platform::LoginItem& m_loginItem;
    AnalyticsTracking& m_analytics;
    State m_state;
};

} // namespace tarnwick
