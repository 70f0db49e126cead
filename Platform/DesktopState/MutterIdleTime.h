#pragma once

#include "Platform/DesktopState/IdleSource.h"

#include <QDBusConnection>
#include <QObject>
#include <functional>
#include <optional>

namespace tarnwick::platform {

// GNOME's time since the last input of any client, Wayland or X (Mutter's idle monitor,
// org.gnome.Mutter.IdleMonitor on the session bus). The bus is never waited on: idleSeconds() gives the
// last answer plus the time since it came, and asks again when that answer is older than the refresh
// interval. Main thread only.
class MutterIdleTime final : public QObject, public IdleSource
{
    Q_OBJECT

public:
    struct Options
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        int refreshMs = 1000;
        int callTimeoutMs = 2000;
        // A monotonic clock in milliseconds; empty: the system's steady clock.
        std::function<qint64()> nowMs;
    };

    explicit MutterIdleTime(Options options, QObject* parent = nullptr);
    ~MutterIdleTime() override;

    // 0 until the first answer, and where Mutter does not answer.
    double idleSeconds() const;
    // Nothing until the first answer; then whether Mutter answered it.
    std::optional<bool> isAvailable() const { return m_available; }
    // Nothing until Mutter has answered, so the next source is asked meanwhile.
    std::optional<double> seconds() override;

private:
    void ask() const;

    Options m_options;
    mutable bool m_asking = false;
    mutable std::optional<bool> m_available;
    mutable qint64 m_idleMs = 0;
    mutable std::optional<qint64> m_answeredAt;
};

} // namespace tarnwick::platform
