// Runs the X11 workspace against a real X server (Xvfb) with a real window manager (openbox) and a
// real client (xterm). Skipped where no X server can be started.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "Platform/PlatformError.h"
#include "Platform/Workspace/X11Workspace.h"
#include "TestSupport/TestSupport.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

using namespace tarnwick::platform;

namespace {

constexpr int kDeadlineMs = 30000;

// Runs the event loop until `done` holds or the deadline passes; the external processes answer in
// their own time, so the condition is looked at again on every event and every few milliseconds.
bool waitUntil(const std::function<bool()>& done, int deadlineMs = kDeadlineMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(20);
    QTimer::singleShot(deadlineMs, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

// The test's own view of the X server, independent of the workspace under test.
class XProbe
{
public:
    explicit XProbe(const QString& display)
        : m_display(XOpenDisplay(display.toLocal8Bit().constData()))
    {
    }
    ~XProbe()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    bool isOpen() const { return m_display != nullptr; }

    QList<unsigned long> longs(Window window, const char* property)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        QList<unsigned long> values;
        if (XGetWindowProperty(m_display, window, atom(property), 0, 1024, False, AnyPropertyType, &type, &format,
                               &count, &after, &data)
                == Success
            && format == 32 && data) {
            for (unsigned long i = 0; i < count; ++i)
                values << reinterpret_cast<unsigned long*>(data)[i];
        }
        if (data)
            XFree(data);
        return values;
    }

    bool hasWindowManager() { return !longs(root(), "_NET_SUPPORTING_WM_CHECK").isEmpty(); }

    QList<Window> windowsOf(qint64 pid)
    {
        QList<Window> windows;
        for (unsigned long window : longs(root(), "_NET_CLIENT_LIST")) {
            if (longs(Window(window), "_NET_WM_PID").value(0) == quint64(pid))
                windows << Window(window);
        }
        return windows;
    }

    bool isIconified(Window window)
    {
        return longs(window, "_NET_WM_STATE").contains(atom("_NET_WM_STATE_HIDDEN"))
            && longs(window, "WM_STATE").value(0) == 3;
    }

    // What a task bar does when the user clicks a hidden window.
    void activate(Window window)
    {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = atom("_NET_ACTIVE_WINDOW");
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XFlush(m_display);
    }

private:
    Window root() const { return DefaultRootWindow(m_display); }
    Atom atom(const char* name) { return XInternAtom(m_display, name, False); }
    Display* m_display;
};

class DesktopWorkspaceTest : public tarnwick::test::TempDirTest
{
protected:
    void SetUp() override
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            GTEST_SKIP() << "No X server can be started here: Xvfb is not installed.";
        // Xvfb picks a free display number itself and writes it to the given descriptor.
        m_server.setProgram(xvfb);
        m_server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                               QStringLiteral("800x600x24")});
        m_server.setStandardErrorFile(QProcess::nullDevice());
        m_server.start();
        if (!waitUntil([&] { return m_server.canReadLine() || m_server.state() == QProcess::NotRunning; })
            || !m_server.canReadLine())
            GTEST_SKIP() << "No X server can be started here: Xvfb did not come up.";
        m_displayName = u':' + QString::fromLatin1(m_server.readLine().trimmed());

        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("DISPLAY"), m_displayName);
        m_environment.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("home/.config")));
        m_environment.insert(QStringLiteral("XDG_CACHE_HOME"), path(QStringLiteral("home/.cache")));
        QDir().mkpath(path(QStringLiteral("home")));

        m_probe = std::make_unique<XProbe>(m_displayName);
        ASSERT_TRUE(m_probe->isOpen());
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        ASSERT_FALSE(openbox.isEmpty()) << "openbox is missing; scripts/install-deps installs it";
        start(m_windowManager, openbox, {QStringLiteral("--sm-disable")});
        ASSERT_TRUE(waitUntil([&] { return m_probe->hasWindowManager(); })) << "openbox did not take the screen";

        QDir().mkpath(path(QStringLiteral("applications")));
        QFile entry(path(QStringLiteral("applications/test.tarnwick.Probe.desktop")));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Probe Terminal\nStartupWMClass=TarnwickProbe\n"
                    "Exec=xterm\n");
    }

    void TearDown() override
    {
        // The workspace lets go of the display before the server goes.
        workspace.reset();
        m_probe.reset();
        for (QProcess* process : {&m_client, &m_windowManager, &m_server}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(10000))
                    process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    void start(QProcess& process, const QString& program, const QStringList& arguments)
    {
        process.setProcessEnvironment(m_environment);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(program, arguments);
        ASSERT_TRUE(process.waitForStarted(kDeadlineMs)) << qPrintable(program);
    }

    void openWorkspace()
    {
        workspace = X11Workspace::open({m_displayName, {path(QStringLiteral("applications"))},
                                        QStringLiteral("app.tarnwick.desktop"), 2000});
        QObject::connect(workspace.get(), &Workspace::applicationLaunched,
                         [this](const RunningApplication& app) { launched << app; });
        QObject::connect(workspace.get(), &Workspace::applicationActivated,
                         [this](const RunningApplication& app) { activated << app; });
        QObject::connect(workspace.get(), &Workspace::applicationUnhidden,
                         [this](const RunningApplication& app) { unhidden << app; });
    }

    static bool hasProcess(const QList<RunningApplication>& apps, qint64 pid)
    {
        return std::any_of(apps.cbegin(), apps.cend(),
                           [pid](const RunningApplication& app) { return app.processId == pid; });
    }

    std::unique_ptr<X11Workspace> workspace;
    QList<RunningApplication> launched;
    QList<RunningApplication> activated;
    QList<RunningApplication> unhidden;
    QProcess m_server;
    QProcess m_windowManager;
    QProcess m_client;
    QString m_displayName;
    QProcessEnvironment m_environment;
    std::unique_ptr<XProbe> m_probe;
};

TEST_F(DesktopWorkspaceTest, SeesAClientLaunchAndHidesAndQuitsIt)
{
    openWorkspace();
    const QString xterm = QStandardPaths::findExecutable(QStringLiteral("xterm"));
    ASSERT_FALSE(xterm.isEmpty()) << "xterm is missing; scripts/install-deps installs it";
    start(m_client, xterm, {QStringLiteral("-class"), QStringLiteral("TarnwickProbe"), QStringLiteral("-e"),
                            QStringLiteral("cat")});
    const qint64 pid = m_client.processId();

    ASSERT_TRUE(waitUntil([&] { return hasProcess(launched, pid); })) << "no launch notification";
    ASSERT_TRUE(waitUntil([&] { return hasProcess(activated, pid); })) << "no activation notification";
    const auto listed = workspace->runningApplications();
    const auto app = std::find_if(listed.cbegin(), listed.cend(),
                                  [pid](const RunningApplication& a) { return a.processId == pid; });
    ASSERT_NE(app, listed.cend());
    EXPECT_EQ(app->identifier, QStringLiteral("test.tarnwick.Probe"));
    EXPECT_EQ(app->localizedName, QStringLiteral("Probe Terminal"));
    EXPECT_TRUE(app->isRegular);
    EXPECT_FALSE(app->isHidden);
    EXPECT_FALSE(app->isTerminated);
    ASSERT_TRUE(workspace->frontmostApplication());
    EXPECT_EQ(workspace->frontmostApplication()->processId, pid);

    // Hiding iconifies the client's window.
    const QList<Window> windows = m_probe->windowsOf(pid);
    ASSERT_FALSE(windows.isEmpty());
    EXPECT_TRUE(workspace->hide(*app));
    EXPECT_TRUE(waitUntil([&] { return m_probe->isIconified(windows.first()); })) << "the window was not iconified";
    EXPECT_TRUE(waitUntil([&] {
        const auto apps = workspace->runningApplications();
        return std::any_of(apps.cbegin(), apps.cend(),
                           [pid](const RunningApplication& a) { return a.processId == pid && a.isHidden; });
    }));

    // The user brings it back: unhidden and activated again.
    activated.clear();
    m_probe->activate(windows.first());
    EXPECT_TRUE(waitUntil([&] { return hasProcess(unhidden, pid); })) << "no unhide notification";
    EXPECT_TRUE(waitUntil([&] { return hasProcess(activated, pid); })) << "no activation after unhiding";

    // Asked to quit, the client goes, and with it its entry.
    EXPECT_TRUE(workspace->terminate(*app));
    EXPECT_TRUE(waitUntil([&] { return m_client.state() == QProcess::NotRunning; })) << "the client did not quit";
    EXPECT_TRUE(waitUntil([&] { return !hasProcess(workspace->runningApplications(), pid); }));
}

TEST_F(DesktopWorkspaceTest, LosingTheServerLeavesTheProgramRunning)
{
    openWorkspace();
    m_probe.reset();
    m_windowManager.kill();
    m_windowManager.waitForFinished(kDeadlineMs);
    m_server.kill();
    ASSERT_TRUE(m_server.waitForFinished(kDeadlineMs));
    // Xlib's own handling would end the process here, on the next read from the dead connection.
    tarnwick::test::processEvents();
    tarnwick::test::processEvents();
    EXPECT_FALSE(workspace->hide(RunningApplication {}));
    EXPECT_FALSE(workspace->terminate(RunningApplication {}));
}

} // namespace
