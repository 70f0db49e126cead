/*
 * Tracks the state of the program's GNOME Shell extension through asynchronous D-Bus calls and the
 * shell's change signal. Query replies and signals both pass through stateFromInfo() into
 * setState(), which announces real changes. Turning the extension on ends in a fresh query, so the
 * state comes from the shell and is not assumed from the request.
 */
#include "Platform/Workspace/DesktopBridge/GnomeShellExtension.h"

#include "Platform/PlatformLog.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace tarnwick::platform {

namespace {

QDBusMessage gnomeExtensionsCall(const QString& method)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.gnome.Shell"),
        QStringLiteral("/org/gnome/Shell"), QStringLiteral("org.gnome.Shell.Extensions"), method);
}

} // namespace

GnomeShellExtension::GnomeShellExtension(QDBusConnection bus, int callTimeoutMs, QObject* parent)
    : DesktopExtension(parent)
    , m_bus(std::move(bus))
    , m_callTimeoutMs(callTimeoutMs)
{
    auto* proxy = new detail::GnomeShellExtensionsProxy(m_bus, this);
    connect(proxy, &detail::GnomeShellExtensionsProxy::ExtensionStateChanged, this,
        [this](const QString& changed, const QVariantMap& info) {
            // The shell signals changes of every extension, so others are filtered out by uuid.
            if (changed == QLatin1String(uuid))
                setState(stateFromInfo(info));
        });
    // Asked after the signal is connected, so a change that happens while the query is under way
    // is not missed.
    ask();
}

GnomeShellExtension::~GnomeShellExtension() = default;

DesktopExtension::State GnomeShellExtension::stateFromInfo(const QVariantMap& info)
{
    // The shell's numbers: 1 enabled (active), 2 disabled, 3 error, 4 out of date, 5 downloading,
    // 6 initialized, 7 disabling, 8 enabling, 99 uninstalled.
    if (info.isEmpty() || !info.contains(QStringLiteral("state")))
        return State::Missing;
    // Enabling (8) already counts as Enabled. Error (3), out of date (4) and any unlisted number
    // fall to Disabled, because the extension is known to the shell but not running.
    switch (info.value(QStringLiteral("state")).toInt()) {
    case 1:
    case 8:
        return State::Enabled;
    case 99:
        return State::Missing;
    default:
        return State::Disabled;
    }
}

void GnomeShellExtension::ask()
{
    QDBusMessage call = gnomeExtensionsCall(QStringLiteral("GetExtensionInfo"));
    call << QString::fromLatin1(uuid);
    // The watcher is a child of this object, so destroying the extension also drops a pending
    // reply.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, m_callTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* answer) {
        answer->deleteLater();
        const QDBusPendingReply<QVariantMap> reply = *answer;
        // No shell answering: nothing to turn on from here either.
        setState(reply.isError() ? State::Missing : stateFromInfo(reply.value()));
    });
}

void GnomeShellExtension::enable()
{
    QDBusMessage call = gnomeExtensionsCall(QStringLiteral("EnableExtension"));
    call << QString::fromLatin1(uuid);
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, m_callTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* answer) {
        answer->deleteLater();
        if (answer->isError())
            qCWarning(lcPlatform) << "GNOME Shell did not turn the extension on:"
                                  << answer->error().message();
        // Asked after success and failure alike, since the reply to EnableExtension is not used as
        // the state.
        ask();
    });
}

void GnomeShellExtension::setState(State state)
{
    // The state starts as Unknown, which stateFromInfo() never returns, so the first answer always
    // emits.
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}

} // namespace tarnwick::platform
