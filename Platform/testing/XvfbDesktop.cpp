/*
 * Brings up an X display for a test, starts programs on it and watches their windows through a
 * separate X connection. start() launches Xvfb, learns the display number from its output and lets
 * join() build the environment and open the probe; a window manager follows if wanted. attach()
 * takes the display from DISPLAY and goes through the same join(), so launch() and probe() rely on
 * one of the two having succeeded. The probe has to be closed while the server still lives,
 * because Xlib by default ends the whole process when its connection breaks.
 */
#include "Platform/testing/XvfbDesktop.h"

#include "Platform/testing/TestProcesses.h"
#include "TestSupport/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace tarnwick::platform {

namespace {
constexpr int deadlineMs = 30000;
}

struct XProbe::Private
{
    Display* display = nullptr;

    Window root() const { return DefaultRootWindow(display); }
    Atom atom(const char* name) { return XInternAtom(display, name, False); }

    // Reads at most 1024 items. Xlib hands out 32-bit properties as an array of C longs, 8 bytes
    // each on 64-bit Linux, so the data must be read as unsigned long. The list is empty when the
    // property is missing or has another format.
    QList<unsigned long> longs(Window window, const char* property)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        QList<unsigned long> values;
        if (XGetWindowProperty(display, window, atom(property), 0, 1024, False, AnyPropertyType, &type,
                &format, &count, &after, &data)
                == Success
            && format == 32 && data) {
            for (unsigned long i = 0; i < count; ++i)
                values << reinterpret_cast<unsigned long*>(data)[i];
        }
        // Xlib may have allocated data even if the format did not match.
        if (data)
            XFree(data);
        return values;
    }
};

XProbe::XProbe(const QString& display)
    : d(std::make_unique<Private>())
{
    // Null when the server cannot be reached. The methods that query or change windows use the
    // connection unchecked, so isOpen() has to be asked first.
    d->display = XOpenDisplay(display.toLocal8Bit().constData());
}

XProbe::~XProbe()
{
    if (d->display)
        XCloseDisplay(d->display);
}

bool XProbe::isOpen() const
{
    return d->display != nullptr;
}

bool XProbe::hasWindowManager()
{
    return !d->longs(d->root(), "_NET_SUPPORTING_WM_CHECK").isEmpty();
}

QList<quint64> XProbe::windowsOf(qint64 pid)
{
    QList<quint64> windows;
    for (unsigned long window : d->longs(d->root(), "_NET_CLIENT_LIST")) {
        // A window without the property yields 0 here, which matches no real process id.
        if (d->longs(Window(window), "_NET_WM_PID").value(0) == quint64(pid))
            windows << quint64(window);
    }
    return windows;
}

// Two properties have to agree: the EWMH hidden state and the ICCCM WM_STATE, where 3 is
// IconicState. They are separate properties, so one alone can be seen halfway through a change.
bool XProbe::isIconified(quint64 window)
{
    return d->longs(Window(window), "_NET_WM_STATE").contains(d->atom("_NET_WM_STATE_HIDDEN"))
        && d->longs(Window(window), "WM_STATE").value(0) == 3;
}

bool XProbe::waitUntilIconifiedBlocking(qint64 pid, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    // Selected before each look, so no change between looking and waiting is missed.
    XSelectInput(d->display, d->root(), PropertyChangeMask);
    while (true) {
        for (const quint64 window : windowsOf(pid)) {
            // Selected anew each round, since a window may appear during the wait; the root's
            // property events announce that.
            XSelectInput(d->display, Window(window), PropertyChangeMask);
            if (isIconified(window))
                return true;
        }
        // Checked after the look, so even a timeout of 0 gets one. With 500 ms allowed and 120 ms
        // gone, the poll below lasts at most 380 ms.
        const qint64 left = timeoutMs - waited.elapsed();
        if (left <= 0)
            return false;
        // The queries above can pull events from the socket into Xlib's queue, where poll() would
        // not see them, so it sleeps only when that queue is empty.
        if (XPending(d->display) == 0) {
            pollfd descriptor { ConnectionNumber(d->display), POLLIN, 0 };
            ::poll(&descriptor, 1, int(left));
        }
        // The events serve only to wake the loop. Their content is dropped and the properties are
        // read again.
        while (XPending(d->display) > 0) {
            XEvent event;
            XNextEvent(d->display, &event);
        }
    }
}

QString XProbe::title(quint64 window)
{
    for (const char* property : { "_NET_WM_NAME", "WM_NAME" }) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        QString text;
        if (XGetWindowProperty(d->display, Window(window), d->atom(property), 0, 1024, False, AnyPropertyType,
                &type, &format, &count, &after, &data)
                == Success
            && format == 8 && data)
            text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(count));
        if (data)
            XFree(data);
        if (!text.isEmpty())
            return text;
    }
    return {};
}

// Does not wait for the result: the request is addressed to the window manager, and the flush only
// sends it off.
void XProbe::iconify(quint64 window)
{
    XIconifyWindow(d->display, Window(window), DefaultScreen(d->display));
    XFlush(d->display);
}

void XProbe::setProcessId(quint64 window, qint64 pid)
{
    // Format 32 takes C longs, so a narrower integer here would make Xlib read past it.
    const long value = long(pid);
    XChangeProperty(d->display, Window(window), d->atom("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
        reinterpret_cast<const unsigned char*>(&value), 1);
    XFlush(d->display);
}

bool XProbe::isViewable(quint64 window)
{
    XWindowAttributes attributes {};
    return XGetWindowAttributes(d->display, Window(window), &attributes) != 0
        && attributes.map_state == IsViewable;
}

void XProbe::activate(quint64 window)
{
    // Follows EWMH: the message goes to the root window, where the window manager listens with
    // these masks, and source 2 stands for a pager or task bar. Zeroing the event leaves the
    // unused fields at 0.
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = Window(window);
    event.xclient.message_type = d->atom("_NET_ACTIVE_WINDOW");
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(d->display, d->root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(d->display);
}

XvfbDesktop::XvfbDesktop(QString home)
    : m_home(std::move(home))
{ }

XvfbDesktop::~XvfbDesktop()
{
    m_probe.reset();
    for (auto it = m_clients.rbegin(); it != m_clients.rend(); ++it)
        testprocess::stop(**it);
    // After attach() neither of these was started, so both calls return at once and the joined
    // desktop stays up.
    testprocess::stop(m_windowManager);
    testprocess::stop(m_server);
}

XvfbDesktop::Availability XvfbDesktop::join()
{
    // Rebuilt from the system's environment, so values set before start() or attach() are lost.
    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(QStringLiteral("DISPLAY"), m_displayName);
    m_environment.insert(QStringLiteral("HOME"), m_home);
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home + QStringLiteral("/.config"));
    m_environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home + QStringLiteral("/.cache"));
    QDir().mkpath(m_home);

    m_probe = std::make_unique<XProbe>(m_displayName);
    if (!m_probe->isOpen()) {
        m_message = QStringLiteral("The test cannot open the display %1.").arg(m_displayName);
        return Availability::failed;
    }
    return Availability::ready;
}

XvfbDesktop::Availability XvfbDesktop::attach()
{
    m_displayName = qEnvironmentVariable("DISPLAY");
    if (m_displayName.isEmpty()) {
        m_message = QStringLiteral("No desktop to join: DISPLAY is empty.");
        return Availability::unavailable;
    }
    if (const Availability joined = join(); joined != Availability::ready)
        return joined;
    if (!m_probe->hasWindowManager()) {
        m_message = QStringLiteral("The desktop %1 has no window manager.").arg(m_displayName);
        return Availability::failed;
    }
    return Availability::ready;
}

XvfbDesktop::Availability XvfbDesktop::start(WindowManager windowManager)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        m_message = QStringLiteral("No X server can be started here: Xvfb is not installed.");
        return Availability::unavailable;
    }
    // Xvfb picks a free display number itself and writes it to the given descriptor. The screen holds the
    // whole window at its usual size, so a real pointer can reach any of it.
    m_server.setProgram(xvfb);
    m_server.setArguments({ QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
        QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
        QStringLiteral("1280x1024x24") });
    m_server.setStandardErrorFile(QProcess::nullDevice());
    m_server.start();
    // Ends on a complete line or on the server's exit; the second canReadLine() tells the two
    // apart.
    if (!test::waitUntil(
            [&] { return m_server.canReadLine() || m_server.state() == QProcess::NotRunning; }, deadlineMs)
        || !m_server.canReadLine()) {
        m_message = QStringLiteral("No X server can be started here: Xvfb did not come up.");
        return Availability::unavailable;
    }
    // A line `99` becomes the display name `:99`.
    m_displayName = u':' + QString::fromLatin1(m_server.readLine().trimmed());
    if (const Availability joined = join(); joined != Availability::ready)
        return joined;
    if (windowManager == WindowManager::none)
        return Availability::ready;
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty()) {
        m_message = QStringLiteral("openbox is missing; scripts/install-deps installs it");
        return Availability::failed;
    }
    m_windowManager.setProcessEnvironment(m_environment);
    m_windowManager.setStandardOutputFile(QProcess::nullDevice());
    m_windowManager.setStandardErrorFile(QProcess::nullDevice());
    m_windowManager.start(openbox, { QStringLiteral("--sm-disable") });
    // A running process is not enough: openbox also has to announce itself on the root window.
    // Each of the two waits has its own 30 seconds.
    if (!m_windowManager.waitForStarted(deadlineMs)
        || !test::waitUntil([&] { return m_probe->hasWindowManager(); }, deadlineMs)) {
        m_message = QStringLiteral("openbox did not take the screen");
        return Availability::failed;
    }
    return Availability::ready;
}

QProcess* XvfbDesktop::launch(const QString& program, const QStringList& arguments)
{
    return testprocess::startClient(m_clients, m_environment, program, arguments, deadlineMs, m_message);
}

QProcess* XvfbDesktop::launchTerminal(const QString& windowClass)
{
    const QString xterm = QStandardPaths::findExecutable(QStringLiteral("xterm"));
    if (xterm.isEmpty()) {
        m_message = QStringLiteral("xterm is missing; scripts/install-deps installs it");
        return nullptr;
    }
    return launch(
        xterm, { QStringLiteral("-class"), windowClass, QStringLiteral("-e"), QStringLiteral("cat") });
}

bool XvfbDesktop::writeTerminalEntry(
    const QString& folder, const QString& id, const QString& name, const QString& windowClass)
{
    QDir().mkpath(folder);
    QFile entry(folder + u'/' + id + QStringLiteral(".desktop"));
    if (!entry.open(QIODevice::WriteOnly))
        return false;
    // Both values go in through one arg() call, so a `%2` inside the name is not replaced.
    const QString text
        = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nStartupWMClass=%2\nExec=xterm\n")
              .arg(name, windowClass);
    return entry.write(text.toUtf8()) > 0;
}

// Kills instead of asking, so neither process can clean up. probe() must not be used afterwards,
// as it refers to nothing; the clients are left to the destructor.
bool XvfbDesktop::killServer()
{
    m_probe.reset();
    m_windowManager.kill();
    m_windowManager.waitForFinished(deadlineMs);
    m_server.kill();
    return m_server.waitForFinished(deadlineMs);
}

} // namespace tarnwick::platform
