#pragma once

#include <QObject>
#include <functional>

namespace tarnwick {

class AnalyticsHub;
class Settings;

// The user's answer to "allow notifications?". The desktop keeps no per-program permission, so the
// program keeps it; undetermined until the user answers.
enum class NotificationPermission
{
    undetermined,
    allowed,
    denied,
};

NotificationPermission storedNotificationPermission(const Settings& settings);
void storeNotificationPermission(Settings& settings, NotificationPermission permission);

// The popup that asks to allow notifications. Allowing with no notification server on the session bus
// keeps the answer but leaves the popup open to say that nothing will show yet. Main thread.
class NotificationAuthViewModel final : public QObject
{
    Q_OBJECT

public:
    struct State
    {
        // Allowed, but no notification server answers.
        bool noServer = false;
        bool operator==(const State&) const = default;
    };

    NotificationAuthViewModel(AnalyticsHub& analytics, Settings& settings,
        std::function<bool()> serverAvailable, std::function<void()> onFinished, QObject* parent = nullptr);

    const State& state() const { return m_state; }

public Q_SLOTS:
    void allow();
    void deny();
    // "Later": nothing is kept.
    void skip();

Q_SIGNALS:
    void stateChanged(const tarnwick::NotificationAuthViewModel::State& state);

private:
    AnalyticsHub& m_analytics;
    Settings& m_settings;
    std::function<bool()> m_serverAvailable;
    std::function<void()> m_onFinished;
    State m_state;
};

} // namespace tarnwick
