#pragma once

#include "Platform/DesktopState/DesktopState.h"
#include "TarnwickCore/Clock.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace tarnwick::platform {

class IdleSource;
class LogindIdleHint;

namespace detail {
class LogindSessionProxy;
class PropertiesProxy;
} // namespace detail

struct LinuxDesktopStateOptions
{
    QDBusConnection systemBus = QDBusConnection::systemBus();
    QDBusConnection sessionBus = QDBusConnection::sessionBus();
    // The logind session to watch; empty: found as findLogindSession says.
    QString sessionId;
    // The X display whose idle time is read; empty: $DISPLAY.
    QString displayName;
    int callTimeoutMs = 5000;
    // Null: the system clock.
    const Clock* clock = nullptr;
    // The Wayland compositor whose idle notification is read; empty: $WAYLAND_DISPLAY.
    QString waylandDisplay;
};

// The desktop's state from logind (sleep, lock, session switch) on the system bus, the screen saver
// (org.freedesktop.ScreenSaver, org.gnome.ScreenSaver) on the session bus. The idle time comes from
// the X server's counter, or in a Wayland session from the compositor's idle notification, with
// logind's idle hint as the last resort. A missing bus or service is no error: its signals never come.
// Repeated states (the lock signal followed by the lock hint, two screen savers reporting one change) are
// sent once.
class LinuxDesktopState final : public DesktopState
{
    Q_OBJECT

public:
    explicit LinuxDesktopState(LinuxDesktopStateOptions options = {}, QObject* parent = nullptr);
    ~LinuxDesktopState() override;

    // Sleep signals flow from construction, screen-saver signals from the event loop's first turn; lock and
    // session signals once start() has found the login session. The event loop's first turn starts it;
    // calling it again does nothing.
    QCoro::Task<void> start();

    // The logind session object watched; empty before start() or when there is none.
    QString sessionPath() const { return m_sessionPath; }

    double idleSeconds() const override;

private:
    void watchScreenSavers();
    void watchSession(const QString& path);
    void onSessionProperties(const QString& interface, const QVariantMap& changed);
    void setScreenSaverActive(bool active);
    void setLocked(bool locked);
    void setSessionActive(bool active);

    LinuxDesktopStateOptions m_options;
    SystemClock m_systemClock;
    // Asked in order until one can tell.
    std::vector<std::unique_ptr<IdleSource>> m_idleSources;
    LogindIdleHint* m_logindIdle = nullptr;
    bool m_started = false;
    QString m_sessionPath;
    std::optional<bool> m_screenSaverActive;
    std::optional<bool> m_locked;
    std::optional<bool> m_sessionActive;
};

} // namespace tarnwick::platform
