/*
 * Serves the D-Bus object through which the compositor's side reports windows and collects
 * requests. A call goes from Object::handleMessage() through the event loop to receive(), waits in
 * m_incoming until drain() has matched its sender to the compositor name's owner, and then becomes
 * a signal in handle(). The other direction is a held question: NextRequests is parked in m_poll
 * until request() has something to send or the timer ends the hold. Calls are handled in order of
 * arrival, even while the bus is being asked about a sender.
 */
#include "Platform/Workspace/DesktopBridge/DesktopBridge.h"

#include "Platform/PlatformLog.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVirtualObject>
#include <QFile>
#include <QPointer>
#include <QTimer>

namespace tarnwick::platform {

namespace {

const QString kDBusService = QStringLiteral("org.freedesktop.DBus");

// Cuts out the text from the first opening interface tag to the last closing one, because the bus
// library adds the surrounding node document to what introspect() returns. Text without both gives
// an empty string.
QString interfaceOnly(const QString& xml)
{
    const qsizetype begin = xml.indexOf(QLatin1String("<interface"));
    const QLatin1String end("</interface>");
    const qsizetype last = xml.lastIndexOf(end);
    return begin < 0 || last < begin ? QString() : xml.mid(begin, last + end.size() - begin);
}

} // namespace

// Hands every call on the bridge's path to the bridge, on the bridge's thread and in order.
class DesktopBridge::Object final : public QDBusVirtualObject
{
public:
    explicit Object(DesktopBridge* bridge)
        : m_bridge(bridge)
    { }

    QString introspect(const QString& path) const override
    {
        return path == QLatin1String(objectPath) ? interfaceOnly(interfaceXml()) : QString();
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override
    {
        // Introspection is answered by the bus library from introspect().
        if (message.path() != QLatin1String(objectPath)
            || message.interface() == QLatin1String("org.freedesktop.DBus.Introspectable"))
            return false;
        // The message is copied into the queued call, since the reference ends with this method.
        // Qt drops the queued call if the bridge is destroyed first.
        QMetaObject::invokeMethod(
            m_bridge, [bridge = m_bridge, message] { bridge->receive(message); }, Qt::QueuedConnection);
        // True tells the bus library that the call is taken, so the reply has to come from the
        // bridge later.
        return true;
    }

private:
    QPointer<DesktopBridge> m_bridge;
};

DesktopBridge::DesktopBridge(Options options, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_object(std::make_unique<Object>(this))
    , m_pollTimer(new QTimer(this))
{
    m_pollTimer->setSingleShot(true);
    connect(m_pollTimer, &QTimer::timeout, this, &DesktopBridge::answerPoll);
    auto* watcher = new QDBusServiceWatcher(
        m_options.compositorName, m_options.bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    // The new owner is empty when the compositor leaves the bus, which makes drain() ask about the
    // next caller.
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString&, const QString&, const QString& newOwner) { m_owner = newOwner; });
    m_registered = m_options.bus.registerVirtualObject(QLatin1String(objectPath), m_object.get());
    if (!m_registered)
        qCWarning(lcPlatform)
            << "The desktop bridge's object path is taken; the compositor cannot report windows";
}

DesktopBridge::~DesktopBridge()
{
    // Done only for a path this object registered, as a taken one belongs to someone else. It also
    // comes before m_object is destroyed, so the bus is not left with a dangling object.
    if (m_registered)
        m_options.bus.unregisterObject(QLatin1String(objectPath));
    // A held question is answered, so the compositor's side is not left waiting for its timeout.
    for (const QDBusMessage& poll : std::as_const(m_poll))
        m_options.bus.send(poll.createReply(QVariant::fromValue(QStringList())));
}

QString DesktopBridge::toString(Request request)
{
    switch (request) {
    case Request::Minimise:
        return QStringLiteral("minimise");
    case Request::Unminimise:
        return QStringLiteral("unminimise");
    case Request::Close:
        return QStringLiteral("close");
    case Request::Activate:
        return QStringLiteral("activate");
    }
    return {};
}

QString DesktopBridge::interfaceXml()
{
    QFile file(QStringLiteral(":/desktop-bridge/app.tarnwick.DesktopBridge1.xml"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void DesktopBridge::request(Request request, const QString& window)
{
    // One string per request, the verb and the window id split by a space, such as "minimise w7".
    // With no question held, it waits here for the next NextRequests.
    m_requests << toString(request) + u' ' + window;
    answerPoll();
}

void DesktopBridge::answerPoll()
{
    // Held until something is asked, or until the hold ends with nothing.
    if (m_poll.isEmpty() || (m_requests.isEmpty() && m_pollTimer->isActive()))
        return;
    // Reached with requests waiting, or with none once the hold has run out: a single-shot timer
    // is no longer active when it fires, so the check above lets the empty answer through.
    m_pollTimer->stop();
    const QDBusMessage poll = m_poll.takeFirst();
    // The whole queue goes out in one reply and is emptied in the same step, so no request is
    // handed out twice.
    m_options.bus.send(poll.createReply(QVariant::fromValue(std::exchange(m_requests, {}))));
}

void DesktopBridge::receive(const QDBusMessage& message)
{
    m_incoming << message;
    drain();
}

void DesktopBridge::drain()
{
    while (!m_asking && !m_incoming.isEmpty()) {
        // Both sides are unique bus names, such as ":1.42", so a known owner is handled without
        // asking the bus.
        if (!m_owner.isEmpty() && m_incoming.first().service() == m_owner) {
            handle(m_incoming.takeFirst());
            continue;
        }
        // Not the owner as last known: the bus has the last word (a compositor that just restarted
        // may call before its new name's notice arrives). Later calls wait, so the order holds.
        m_asking = true;
        QDBusMessage ask = QDBusMessage::createMethodCall(kDBusService,
            QStringLiteral("/org/freedesktop/DBus"), kDBusService, QStringLiteral("GetNameOwner"));
        ask << m_options.compositorName;
        // Asked without blocking, for at most 5 seconds. The watcher is a child of the bridge, so
        // no answer arrives after the bridge is gone.
        auto* watcher = new QDBusPendingCallWatcher(m_options.bus.asyncCall(ask, 5000), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
            call->deleteLater();
            const QDBusPendingReply<QString> reply = *call;
            // An error, such as the name having no owner or the question timing out, leaves the
            // owner empty, and settle() then refuses the call.
            m_owner = reply.isValid() ? reply.value() : QString();
            // Cleared before drain() runs again, or the calls that queued up meanwhile would stay
            // there.
            m_asking = false;
            if (!m_incoming.isEmpty())
                settle(m_incoming.takeFirst(), m_owner);
            drain();
        });
        return;
    }
}

void DesktopBridge::settle(const QDBusMessage& message, const QString& owner)
{
    // The bus's answer is final for this call. If the last known owner was ":1.7" and the call
    // came from ":1.9", it is handled when the bus names ":1.9" and refused otherwise.
    if (!owner.isEmpty() && message.service() == owner) {
        handle(message);
        return;
    }
    qCWarning(lcPlatform) << "The desktop bridge refused a call from" << message.service()
                          << "which does not own" << m_options.compositorName;
    m_options.bus.send(message.createErrorReply(QLatin1String(accessDeniedError),
        QStringLiteral("Only the owner of %1 may call the desktop bridge").arg(m_options.compositorName)));
    Q_EMIT callerRefused(message.service());
}

void DesktopBridge::handle(const QDBusMessage& message)
{
    const QString member = message.member();
    const QString signature = message.signature();
    const QVariantList args = message.arguments();
    // D-Bus lets a caller leave the interface out, so an empty one is accepted.
    const bool ours = message.interface().isEmpty() || message.interface() == QLatin1String(interfaceName);
    QPointer<DesktopBridge> self(this);
    bool known = true;
    if (!ours) {
        known = false;
    } else if (member == QLatin1String("NextRequests") && signature.isEmpty()) {
        // A newer question replaces an older one, which ends empty.
        if (!m_poll.isEmpty()) {
            m_pollTimer->stop();
            m_options.bus.send(m_poll.takeFirst().createReply(QVariant::fromValue(QStringList())));
        }
        m_poll << message;
        // The hold starts only when there is nothing to send; waiting requests are answered at
        // once.
        if (m_requests.isEmpty())
            m_pollTimer->start(m_options.pollHoldMs);
        else
            answerPoll();
        // No reply is sent here, because the question stays open for answerPoll(), and falling
        // through would answer it too early.
        return;
    } else if (member == QLatin1String("Reset") && signature.isEmpty()) {
        Q_EMIT resetReported();
    } else if (member == QLatin1String("WindowAdded") && signature == QLatin1String("sssb")) {
        // The signature check above guarantees four arguments of these types, so the indexing
        // needs no check of its own.
        Q_EMIT windowAdded(args[0].toString(), args[1].toString(), args[2].toString(), args[3].toBool());
    } else if (member == QLatin1String("WindowTitleChanged") && signature == QLatin1String("ss")) {
        Q_EMIT titleChanged(args[0].toString(), args[1].toString());
    } else if (member == QLatin1String("WindowMinimisedChanged") && signature == QLatin1String("sb")) {
        Q_EMIT minimisedChanged(args[0].toString(), args[1].toBool());
    } else if (member == QLatin1String("WindowActivated") && signature == QLatin1String("s")) {
        Q_EMIT activeWindowChanged(args[0].toString());
    } else if (member == QLatin1String("WindowRemoved") && signature == QLatin1String("s")) {
        Q_EMIT windowRemoved(args[0].toString());
    } else {
        known = false;
    }
    // A listener may have deleted the bridge during the signal, and m_options with it.
    if (!self)
        return;
    m_options.bus.send(known
            ? message.createReply()
            : message.createErrorReply(QDBusError::UnknownMethod,
                QStringLiteral("No method %1 with signature \"%2\"").arg(member, signature)));
}

} // namespace tarnwick::platform
