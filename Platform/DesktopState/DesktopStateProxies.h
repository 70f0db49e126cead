#pragma once

// Hand-written D-Bus proxies: QDBusAbstractInterface relays a remote signal to the Qt signal of the
// same name and signature as soon as something connects to it, so the signals can be connected with
// member-function pointers.

#include <QDBusAbstractInterface>
#include <QStringList>
#include <QVariantMap>

namespace tarnwick::platform::detail {

class LogindManagerProxy final : public QDBusAbstractInterface
{
    Q_OBJECT

public:
    LogindManagerProxy(const QDBusConnection& bus, QObject* parent)
        : QDBusAbstractInterface(QStringLiteral("org.freedesktop.login1"),
            QStringLiteral("/org/freedesktop/login1"), "org.freedesktop.login1.Manager", bus, parent)
    { }

Q_SIGNALS:
    void PrepareForSleep(bool start);
};

class LogindSessionProxy final : public QDBusAbstractInterface
{
    Q_OBJECT

public:
    LogindSessionProxy(const QDBusConnection& bus, const QString& path, QObject* parent)
        : QDBusAbstractInterface(
            QStringLiteral("org.freedesktop.login1"), path, "org.freedesktop.login1.Session", bus, parent)
    { }

Q_SIGNALS:
    void Lock();
    void Unlock();
};

class PropertiesProxy final : public QDBusAbstractInterface
{
    Q_OBJECT

public:
    PropertiesProxy(const QDBusConnection& bus, const QString& service, const QString& path, QObject* parent)
        : QDBusAbstractInterface(service, path, "org.freedesktop.DBus.Properties", bus, parent)
    { }

Q_SIGNALS:
    void PropertiesChanged(
        const QString& interface, const QVariantMap& changed, const QStringList& invalidated);
};

// The freedesktop screen saver and the older GNOME one share the signal.
class ScreenSaverProxy final : public QDBusAbstractInterface
{
    Q_OBJECT

public:
    ScreenSaverProxy(const QDBusConnection& bus, const QString& service, const QString& path,
        const char* interface, QObject* parent)
        : QDBusAbstractInterface(service, path, interface, bus, parent)
    { }

Q_SIGNALS:
    void ActiveChanged(bool active);
};

} // namespace tarnwick::platform::detail
