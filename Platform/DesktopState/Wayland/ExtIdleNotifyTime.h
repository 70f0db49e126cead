#pragma once

#include "Platform/DesktopState/IdleSource.h"

#include <QDateTime>
#include <QString>
#include <memory>

namespace tarnwick {
class Clock;
}

namespace tarnwick::platform {

// Idle time from two notifications: "idle for `threshold` already" and "input again". Between them
// the user has been idle since the first one less the threshold.
class IdleNotificationClock
{
public:
    IdleNotificationClock(const Clock& clock, int thresholdMs);
    void idled();
    void resumed();
    double seconds() const;

private:
    const Clock& m_clock;
    int m_thresholdMs;
    QDateTime m_idleSince;
};

// The compositor's idle notification (ext-idle-notify-v1) with a short threshold, on a Wayland
// connection of its own, read on the main thread.
class ExtIdleNotifyTime final : public IdleSource
{
public:
    static constexpr int defaultThresholdMs = 1000;

    // Nothing when no compositor answers or it does not offer the notification. Empty name: the
    // compositor named by $WAYLAND_DISPLAY.
    static std::unique_ptr<ExtIdleNotifyTime> open(
        const QString& displayName, const Clock& clock, int thresholdMs = defaultThresholdMs);
    ~ExtIdleNotifyTime() override;

    std::optional<double> seconds() override;

private:
    struct Private;
    explicit ExtIdleNotifyTime(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d;
};

} // namespace tarnwick::platform
