#pragma once

#include "Platform/Tray/TrayHost.h"

#include <QByteArray>
#include <QDBusConnection>
#include <functional>
#include <memory>

namespace tarnwick::platform {

// The trays of a Linux desktop: an X11 tray manager (the owner of the _NET_SYSTEM_TRAY_S<screen>
// selection), followed here, or a status-notifier watcher on the session bus, which counts while it
// runs and the toolkit says it can show an item there (`toolkitShowsTray`: the toolkit decides once
// per process whether it speaks to the watcher at all). Asked again when the watcher's name changes
// hands or a host registers with it, and when a tray manager takes the selection or its window goes.
class DesktopTrayHost final : public TrayHost
{
    Q_OBJECT

public:
    struct Options
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        // The X display to watch; empty: $DISPLAY. Where none opens, only the bus is watched.
        QByteArray display;
        bool watchX11 = true;
    };

    DesktopTrayHost(std::function<bool()> toolkitShowsTray, Options options, QObject* parent = nullptr);
    ~DesktopTrayHost() override;

    bool isPresent() const override { return m_present; }

private:
    void askAgain();

    class X11Watch;
    std::function<bool()> m_toolkitShowsTray;
    QDBusConnection m_bus;
    std::unique_ptr<X11Watch> m_x11;
    bool m_present = false;
};

} // namespace tarnwick::platform
