/*
 * Turns a compositor's idle and resume events into a running idle time. open() connects, binds the
 * notifier and a seat and requests the notification, whose events reach IdleNotificationClock
 * through static listeners that get the Private object as their data. pump() takes events off the
 * connection, both when the socket notifier reports data and before seconds() answers. Once the
 * connection fails, broken stays set and seconds() returns nothing.
 */
#include "Platform/DesktopState/Wayland/ExtIdleNotifyTime.h"

#include "Platform/PlatformLog.h"
#include "TarnwickCore/Clock.h"

#include <QSocketNotifier>
#include <cstring>
#include <ext-idle-notify-v1-client-protocol.h>
#include <poll.h>
#include <wayland-client.h>

namespace tarnwick::platform {

IdleNotificationClock::IdleNotificationClock(const Clock& clock, int thresholdMs)
    : m_clock(clock)
    , m_thresholdMs(thresholdMs)
{ }

void IdleNotificationClock::idled()
{
    // The event comes only after the threshold has passed, so idling began that much earlier: with
    // 1000 ms, an event at 12:00:05 stores 12:00:04.
    m_idleSince = m_clock.now().addMSecs(-m_thresholdMs);
}

void IdleNotificationClock::resumed()
{
    m_idleSince = QDateTime();
}

double IdleNotificationClock::seconds() const
{
    if (!m_idleSince.isValid())
        return 0.0;
    // If the clock is set back past the stored start, the result is held at 0 instead of going
    // negative.
    return std::max(0.0, double(m_idleSince.msecsTo(m_clock.now())) / 1000.0);
}

struct ExtIdleNotifyTime::Private
{
    explicit Private(const Clock& clock, int thresholdMs)
        : idle(clock, thresholdMs)
    { }

    IdleNotificationClock idle;
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_seat* seat = nullptr;
    ext_idle_notifier_v1* notifier = nullptr;
    ext_idle_notification_v1* notification = nullptr;
    std::unique_ptr<QSocketNotifier> readable;
    bool broken = false;

    // Takes in what the compositor sent, without waiting for more.
    void pump()
    {
        if (broken)
            return;
        // A read can be prepared only while the event queue is empty, so queued events are
        // dispatched until it succeeds. After that, the read must be either carried out or
        // cancelled.
        while (wl_display_prepare_read(display) != 0) {
            if (wl_display_dispatch_pending(display) < 0) {
                broken = true;
                return;
            }
        }
        wl_display_flush(display);
        pollfd descriptor { wl_display_get_fd(display), POLLIN, 0 };
        // The timeout of 0 keeps the main thread from waiting. A hang-up also makes poll return
        // more than 0, so a closed connection shows up as a failed read.
        if (::poll(&descriptor, 1, 0) > 0)
            broken = wl_display_read_events(display) < 0;
        else
            wl_display_cancel_read(display);
        // Reading only queues the events; the listeners run in this dispatch.
        if (!broken)
            broken = wl_display_dispatch_pending(display) < 0;
        if (broken) {
            qCInfo(lcPlatform) << "the Wayland connection for the idle time was lost; it reads as 0";
            // A closed socket stays readable, so the notifier would keep firing.
            readable->setEnabled(false);
        }
    }

    static void onIdled(void* data, ext_idle_notification_v1*) { static_cast<Private*>(data)->idle.idled(); }
    static void onResumed(void* data, ext_idle_notification_v1*)
    {
        static_cast<Private*>(data)->idle.resumed();
    }
    static constexpr ext_idle_notification_v1_listener notificationListener = { onIdled, onResumed };

    static void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
    {
        auto* p = static_cast<Private*>(data);
        // The first notifier and the first seat announced are kept; with several seats, only input
        // on that one counts.
        if (std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0 && !p->notifier) {
            p->notifier = static_cast<ext_idle_notifier_v1*>(
                wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
        } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !p->seat) {
            p->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        }
    }
    static void onGlobalRemove(void*, wl_registry*, uint32_t) { }
    static constexpr wl_registry_listener registryListener = { onGlobal, onGlobalRemove };

    ~Private()
    {
        // The notifier watches the display's socket, so it must go before the disconnect closes
        // it. The proxies are likewise destroyed while their connection still exists.
        readable.reset();
        if (notification)
            ext_idle_notification_v1_destroy(notification);
        if (notifier)
            ext_idle_notifier_v1_destroy(notifier);
        if (seat)
            wl_seat_destroy(seat);
        if (registry)
            wl_registry_destroy(registry);
        if (display)
            wl_display_disconnect(display);
    }
};

std::unique_ptr<ExtIdleNotifyTime> ExtIdleNotifyTime::open(
    const QString& displayName, const Clock& clock, int thresholdMs)
{
    const QByteArray name = displayName.toLocal8Bit();
    auto d = std::make_unique<Private>(clock, thresholdMs);
    d->display = wl_display_connect(name.isEmpty() ? nullptr : name.constData());
    if (!d->display)
        return nullptr;
    d->registry = wl_display_get_registry(d->display);
    wl_registry_add_listener(d->registry, &Private::registryListener, d.get());
    // The roundtrip returns once the server has answered the registry request, so onGlobal has
    // seen the offered globals by then. On failure, d releases whatever was bound.
    if (wl_display_roundtrip(d->display) < 0 || !d->notifier || !d->seat) {
        qCInfo(lcPlatform) << "the Wayland compositor offers no idle notification";
        return nullptr;
    }
    d->notification = ext_idle_notifier_v1_get_idle_notification(d->notifier, uint32_t(thresholdMs), d->seat);
    ext_idle_notification_v1_add_listener(d->notification, &Private::notificationListener, d.get());
    wl_display_flush(d->display);
    // Stays valid after the move below, since only ownership of the heap object changes hands; the
    // listeners hold the same address.
    Private* p = d.get();
    d->readable = std::make_unique<QSocketNotifier>(wl_display_get_fd(d->display), QSocketNotifier::Read);
    QObject::connect(d->readable.get(), &QSocketNotifier::activated, d->readable.get(), [p] { p->pump(); });
    return std::unique_ptr<ExtIdleNotifyTime>(new ExtIdleNotifyTime(std::move(d)));
}

ExtIdleNotifyTime::ExtIdleNotifyTime(std::unique_ptr<Private> priv)
    : d(std::move(priv))
{ }

ExtIdleNotifyTime::~ExtIdleNotifyTime() = default;

std::optional<double> ExtIdleNotifyTime::seconds()
{
    // Takes in waiting events first, so input already reported counts even if the event loop has
    // not run since.
    d->pump();
    if (d->broken)
        return std::nullopt;
    return d->idle.seconds();
}

} // namespace tarnwick::platform
