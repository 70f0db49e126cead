/*
 * Sends notifications to the desktop's notification service as D-Bus calls. post() first learns
 * from serverReadsMarkup() whether the body needs escaping, then sends the message without
 * waiting, and a watcher logs an error reply when one comes. The capability question does block,
 * so its answer is kept for later posts.
 */
#include "Platform/Notifications/DBusNotificationPoster.h"

#include "Platform/PlatformLog.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace tarnwick::platform {

DBusNotificationPoster::DBusNotificationPoster(QString appName, QString desktopEntry)
    : m_appName(std::move(appName))
    , m_desktopEntry(std::move(desktopEntry))
{ }

bool DBusNotificationPoster::serverReadsMarkup()
{
    if (m_serverReadsMarkup)
        return *m_serverReadsMarkup;
    QDBusMessage message = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("GetCapabilities"));
    // This holds up the calling thread, for 2000 ms at most.
    const QDBusMessage reply = QDBusConnection::sessionBus().call(message, QDBus::Block, 2000);
    // The guess is not stored, so the next post() asks again and can still learn the real answer.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return true; // unknown: escaping is the safe side
    m_serverReadsMarkup
        = reply.arguments().constFirst().toStringList().contains(QStringLiteral("body-markup"));
    return *m_serverReadsMarkup;
}

void DBusNotificationPoster::post(const NotificationRequest& request)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qCWarning(lcPlatform) << "No session bus; a notification was not shown";
        return;
    }
    QDBusMessage message = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("Notify"));
    QVariantMap hints;
    if (!m_desktopEntry.isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), m_desktopEntry);
    // When this is false no sound hint is sent at all, which leaves the choice to the server.
    if (request.playsDefaultSound)
        hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    // The body holds user-typed names: a server that reads markup must see them as plain text.
    const QString body = serverReadsMarkup() ? request.body.toHtmlEscaped() : request.body;
    // Order and types must match the service's Notify signature, hence the explicit uint and int.
    // The 0 replaces no earlier notification, the empty string gives no icon, and -1 leaves the
    // display time to the server.
    message << m_appName << uint(0) << QString() << request.title << body << QStringList() << hints
            << int(-1);

    // The watcher has no parent, so the handler below has to delete it once the call has finished.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [](QDBusPendingCallWatcher* call) {
        const QDBusPendingReply<uint> reply = *call;
        if (reply.isError())
            qCWarning(lcPlatform) << "The notification service refused a notification:"
                                  << reply.error().name();
        call->deleteLater();
    });
}

} // namespace tarnwick::platform
