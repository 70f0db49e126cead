/*
 * Turns D-Bus signals from logind and the screen savers into the desktop state signals, and
 * answers idle queries from an ordered list of sources. The constructor picks the idle sources and
 * subscribes to sleep at once; the screen savers and the login session follow from the event loop.
 * Once the session is found, its signals and property changes meet in setters that remember the
 * last state and drop repeats. The idle hint is fed from the same property changes.
 */
#include "Platform/DesktopState/LinuxDesktopState.h"

#include "Platform/DesktopState/DesktopStateProxies.h"
#include "Platform/DesktopState/LogindIdleHint.h"
#include "Platform/DesktopState/LogindSignals.h"
#include "Platform/DesktopState/MutterIdleTime.h"
#include "Platform/DesktopState/Wayland/ExtIdleNotifyTime.h"
#include "Platform/DesktopState/X11IdleTime.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#include <QTimer>

namespace tarnwick::platform {

using detail::LogindManagerProxy;
using detail::LogindSessionProxy;
using detail::PropertiesProxy;
using detail::ScreenSaverProxy;

LinuxDesktopState::LinuxDesktopState(LinuxDesktopStateOptions options, QObject* parent)
    : DesktopState(parent)
    , m_options(std::move(options))
{
    // The sources get a reference to this clock, so a clock passed in the options must outlive
    // this object. The fallback member is declared before the sources and is therefore destroyed
    // after them.
    const Clock& clock = m_options.clock ? *m_options.clock : m_systemClock;
    // In a Wayland session the X server sees only the input that goes to X clients.
    const QString wayland = m_options.waylandDisplay.isEmpty() ? qEnvironmentVariable("WAYLAND_DISPLAY")
                                                               : m_options.waylandDisplay;
    // Either sign is enough: a session type of "wayland" selects this branch even when no display
    // name is set.
    if (!wayland.isEmpty() || qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland")) {
        // The order of insertion is the order of asking in idleSeconds(). Without a notifier
        // nothing is added, and the sources after it take over.
        if (auto notified = ExtIdleNotifyTime::open(m_options.waylandDisplay, clock))
            m_idleSources.push_back(std::move(notified));
        if (qEnvironmentVariable("XDG_CURRENT_DESKTOP")
                .contains(QLatin1String("GNOME"), Qt::CaseInsensitive)) {
            MutterIdleTime::Options mutter;
            mutter.bus = m_options.sessionBus;
            m_idleSources.push_back(std::make_unique<MutterIdleTime>(mutter));
        }
    } else {
        m_idleSources.push_back(std::make_unique<X11IdleTime>(m_options.displayName));
    }
    auto logindIdle = std::make_unique<LogindIdleHint>(clock);
    // The vector owns the hint; this plain pointer is kept so that property changes can be handed
    // to it. It stays valid as the vector grows, because only the owning pointers move.
    m_logindIdle = logindIdle.get();
    m_idleSources.push_back(std::move(logindIdle));

    auto* manager = new LogindManagerProxy(m_options.systemBus, this);
    // logind sends true just before the system sleeps and false after it wakes. Unlike the other
    // states, these are passed on without a check for repeats.
    connect(manager, &LogindManagerProxy::PrepareForSleep, this, [this](bool start) {
        if (start)
            Q_EMIT willSleep();
        else
            Q_EMIT didWake();
    });

    // The screen savers are listened to from the event loop: each proxy asks the bus who owns its name, a
    // round trip that a program's start (and its window's first frame) need not wait for.
    QTimer::singleShot(0, this, &LinuxDesktopState::watchScreenSavers);
    // Likewise the login session, whose lock, unlock and switches are heard only once it is found.
    QTimer::singleShot(0, this, [this] { start(); });
}

void LinuxDesktopState::watchScreenSavers()
{
    // Desktops differ in the path they send the freedesktop signal from.
    const struct
    {
        QString service;
        QString path;
        const char* interface;
    } screenSavers[] = {
        { QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
            "org.freedesktop.ScreenSaver" },
        { QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/ScreenSaver"),
            "org.freedesktop.ScreenSaver" },
        { QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("/org/gnome/ScreenSaver"),
            "org.gnome.ScreenSaver" },
    };
    for (const auto& saver : screenSavers) {
        // A proxy is made for each row whether or not its service is running; all feed one setter,
        // so the same change heard on two paths is sent once.
        auto* proxy
            = new ScreenSaverProxy(m_options.sessionBus, saver.service, saver.path, saver.interface, this);
        connect(proxy, &ScreenSaverProxy::ActiveChanged, this, &LinuxDesktopState::setScreenSaverActive);
    }
}

// Defined here because the header only forward-declares IdleSource, and destroying the owning
// pointers needs the complete type.
LinuxDesktopState::~LinuxDesktopState() = default;

// QCoro runs a task eagerly up to its first suspension and lets it finish even if the returned
// object is dropped, as the constructor's timer does.
QCoro::Task<void> LinuxDesktopState::start()
{
    if (m_started)
        co_return;
    // Set before the first suspension, so a second call made during the search returns at once. It
    // stays set when no session is found, so the search is not repeated.
    m_started = true;
    QPointer<LinuxDesktopState> self(this);
    const QString path
        = co_await findLogindSession(m_options.systemBus, m_options.sessionId, m_options.callTimeoutMs);
    // The object may have been destroyed while the search was suspended, so the guard is tested
    // before any member is touched.
    if (!self || path.isEmpty())
        co_return;
    watchSession(path);
}

void LinuxDesktopState::watchSession(const QString& path)
{
    m_sessionPath = path;
    auto* session = new LogindSessionProxy(m_options.systemBus, path, this);
    // Lock and Unlock are requests from logind, while LockedHint is the reported state; both go
    // through setLocked(), so a Lock followed by a true hint sends screenLocked once.
    connect(session, &LogindSessionProxy::Lock, this, [this] { setLocked(true); });
    connect(session, &LogindSessionProxy::Unlock, this, [this] { setLocked(false); });
    auto* properties = new PropertiesProxy(m_options.systemBus, QLatin1String(logindService), path, this);
    // Connected before the properties are requested, so that a change made in between is not
    // missed.
    connect(properties, &PropertiesProxy::PropertiesChanged, this, &LinuxDesktopState::onSessionProperties);
    // The idle hint as it stands; later changes come with the signal.
    QDBusMessage getAll = QDBusMessage::createMethodCall(QLatin1String(logindService), path,
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
    getAll << QLatin1String(logindSessionInterface);
    auto* watcher
        = new QDBusPendingCallWatcher(m_options.systemBus.asyncCall(getAll, m_options.callTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<QVariantMap> reply = *call;
        // Only the idle fields are used by take(), so the standing Active and LockedHint values
        // send no signal here. An error or timeout leaves the hint as it was.
        if (reply.isValid())
            m_logindIdle->take(decodeSessionProperties(QLatin1String(logindSessionInterface), reply.value()));
    });
}

void LinuxDesktopState::onSessionProperties(const QString& interface, const QVariantMap& changed)
{
    // A change to another interface decodes to an empty result, and the steps below then do
    // nothing.
    const SessionPropertyChange change = decodeSessionProperties(interface, changed);
    m_logindIdle->take(change);
    if (change.active)
        setSessionActive(*change.active);
    if (change.locked)
        setLocked(*change.locked);
}

void LinuxDesktopState::setScreenSaverActive(bool active)
{
    // An empty optional equals neither true nor false, so the first report is sent even when it is
    // false. The setters below work the same way.
    if (m_screenSaverActive == active)
        return;
    m_screenSaverActive = active;
    if (active)
        Q_EMIT screenSaverStarted();
    else
        Q_EMIT screenSaverStopped();
}

void LinuxDesktopState::setLocked(bool locked)
{
    if (m_locked == locked)
        return;
    // Stored before the signal goes out, so a slot that leads back here already meets the new
    // state.
    m_locked = locked;
    if (locked)
        Q_EMIT screenLocked();
    else
        Q_EMIT screenUnlocked();
}

void LinuxDesktopState::setSessionActive(bool active)
{
    if (m_sessionActive == active)
        return;
    m_sessionActive = active;
    if (active)
        Q_EMIT sessionBecameActive();
    else
        Q_EMIT sessionResignedActive();
}

double LinuxDesktopState::idleSeconds() const
{
    // A source that answers 0 still ends the search; only an empty answer passes the question on.
    for (const auto& source : m_idleSources) {
        if (const std::optional<double> seconds = source->seconds())
            return *seconds;
    }
    return 0.0;
}

} // namespace tarnwick::platform
