#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <list>
#include <memory>

namespace tarnwick::platform {

// A private headless sway (wlroots) compositor for tests that need a Wayland desktop. sway refuses to
// run as root, so under root it runs as an unprivileged user with a runtime folder of its own, which
// root reaches anyway. Programs started here connect to it as native Wayland clients.
class SwayDesktop
{
public:
    enum class Availability
    {
        ready,
        unavailable,
        failed
    };

    SwayDesktop();
    // Stops the programs started here, then the compositor, and removes the runtime folder.
    ~SwayDesktop();
    SwayDesktop(const SwayDesktop&) = delete;
    SwayDesktop& operator=(const SwayDesktop&) = delete;

    // `unavailable`: sway is not installed (skip); `failed`: it should have come up.
    Availability start();
    const QString& message() const { return m_message; }

    // The compositor's socket as an absolute path, usable as WAYLAND_DISPLAY from any runtime folder.
    const QString& socketPath() const { return m_socket; }

    // Starts a program as a Wayland client of this compositor; nullptr when it could not start.
    QProcess* launch(const QString& program, const QStringList& arguments);
    // Starts the test window program (a Qt window) with this app id and title; it quits when its
    // window is closed.
    QProcess* launchWindow(const QString& appId, const QString& title = QStringLiteral("Test window"));

    // The compositor's own view, through its IPC: the app ids of its windows and the focused one's.
    QStringList appIds();
    QString focusedAppId();
    // Runs a compositor command (as `swaymsg` would); false when it failed.
    bool command(const QString& text);

private:
    QByteArray ipc(const QStringList& arguments);

    QString m_message;
    QString m_runtimeDir;
    QString m_socket;
    QString m_ipcSocket;
    QProcessEnvironment m_environment;
    QProcess m_compositor;
    std::list<std::unique_ptr<QProcess>> m_clients;
};

} // namespace tarnwick::platform
