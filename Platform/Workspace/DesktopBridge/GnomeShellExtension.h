#pragma once

#include "Platform/Workspace/DesktopBridge/DesktopExtension.h"

#include <QDBusAbstractInterface>
#include <QDBusConnection>
#include <QVariantMap>

namespace tarnwick::platform {

namespace detail {

// Relays the shell's change signal to a Qt signal (see DesktopStateProxies.h for why).
class GnomeShellExtensionsProxy final : public QDBusAbstractInterface
{
    Q_OBJECT

public:
    GnomeShellExtensionsProxy(const QDBusConnection& bus, QObject* parent)
        : QDBusAbstractInterface(QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
            "org.gnome.Shell.Extensions", bus, parent)
    { }

Q_SIGNALS:
    void ExtensionStateChanged(const QString& uuid, const QVariantMap& state);
};

} // namespace detail

// The program's GNOME Shell extension as GNOME Shell sees it (org.gnome.Shell.Extensions on the
// session bus), asked without blocking and followed through the shell's change signal.
class GnomeShellExtension final : public DesktopExtension
{
    Q_OBJECT

public:
    static constexpr auto uuid = "desktop-bridge@tarnwick.app";

    explicit GnomeShellExtension(QDBusConnection bus = QDBusConnection::sessionBus(),
        int callTimeoutMs = 5000, QObject* parent = nullptr);
    ~GnomeShellExtension() override;

    State state() const override { return m_state; }
    void enable() override;

    // The shell's description of an extension (GetExtensionInfo) read as a state.
    static State stateFromInfo(const QVariantMap& info);

private:
    void ask();
    void setState(State state);

    QDBusConnection m_bus;
    int m_callTimeoutMs;
    State m_state = State::Unknown;
};

} // namespace tarnwick::platform
