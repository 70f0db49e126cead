#pragma once

#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <list>
#include <memory>

namespace tarnwick::platform {

// A test's own view of an X server, independent of the code under test. Windows are X window ids.
class XProbe
{
public:
    explicit XProbe(const QString& display);
    ~XProbe();
    XProbe(const XProbe&) = delete;
    XProbe& operator=(const XProbe&) = delete;

    bool isOpen() const;
    bool hasWindowManager();
    // The managed windows (_NET_CLIENT_LIST) of that process.
    QList<quint64> windowsOf(qint64 pid);
    bool isIconified(quint64 window);
    // Waits, reading only this probe's X events (the caller's thread processes nothing else meanwhile),
    // until a managed window of that process is iconified; false after `timeoutMs`.
    bool waitUntilIconifiedBlocking(qint64 pid, int timeoutMs);
    // The window's title (_NET_WM_NAME, else WM_NAME).
    QString title(quint64 window);
    // Asks the window manager to minimise the window, as its title bar button would.
    void iconify(quint64 window);
    // Whether the window is mapped and shown.
    bool isViewable(quint64 window);
    // What a task bar does when the user clicks a hidden window.
    void activate(quint64 window);
    // Writes another process id into the window's _NET_WM_PID, as any client can.
    void setProcessId(quint64 window, qint64 pid);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// A private X server (Xvfb) with a real window manager (openbox) or none, for tests that need a desktop.
// Programs started here get the display and a home folder of the test's own.
class XvfbDesktop
{
public:
    enum class Availability
    {
        ready,
        unavailable,
        failed
    };
    enum class WindowManager
    {
        openbox,
        // None is started: the test manages the windows itself.
        none
    };

    // `home` becomes HOME, with XDG_CONFIG_HOME and XDG_CACHE_HOME below it.
    explicit XvfbDesktop(QString home);
    // Stops the programs started here, then the window manager, then the server.
    ~XvfbDesktop();
    XvfbDesktop(const XvfbDesktop&) = delete;
    XvfbDesktop& operator=(const XvfbDesktop&) = delete;

    // `unavailable`: no X server can run on this machine (skip); `failed`: it should have.
    Availability start(WindowManager windowManager = WindowManager::openbox);
    // Joins the desktop this process was started on ($DISPLAY, with its window manager running) instead
    // of starting one: a test program that runs whole on a private desktop. Stops only the programs
    // started here.
    Availability attach();
    // Why start did not answer `ready`.
    const QString& message() const { return m_message; }

    const QString& displayName() const { return m_displayName; }
    XProbe& probe() { return *m_probe; }

    // Sets a variable for the programs started from now on (after start()).
    void setEnvironmentValue(const QString& name, const QString& value) { m_environment.insert(name, value); }

    // Starts a program on this display; nullptr when it could not start (see message()).
    QProcess* launch(const QString& program, const QStringList& arguments);
    // Starts xterm with this window class, running `cat` so it stays open.
    QProcess* launchTerminal(const QString& windowClass);
    // Writes a desktop entry "<id>.desktop" for xterm with that window class into `folder`.
    static bool writeTerminalEntry(
        const QString& folder, const QString& id, const QString& name, const QString& windowClass);

    // Takes the window manager and the server down at once, as when the X server dies.
    bool killServer();

private:
    // The environment and probe for m_displayName.
    Availability join();

    QString m_home;
    QString m_message;
    QString m_displayName;
    QProcessEnvironment m_environment;
    QProcess m_server;
    QProcess m_windowManager;
    std::list<std::unique_ptr<QProcess>> m_clients;
    std::unique_ptr<XProbe> m_probe;
};

} // namespace tarnwick::platform
