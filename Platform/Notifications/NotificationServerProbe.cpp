/*
 * Asks the session bus whether the notification service's name has an owner, without calling the
 * service itself.
 */
#include "Platform/Notifications/NotificationServerProbe.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

namespace tarnwick::platform {

bool notificationServerAvailable()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    // A service the bus would start only on demand counts as absent until it runs. If the query
    // fails, value() is a default bool, false.
    return bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.Notifications")).value();
}

} // namespace tarnwick::platform
