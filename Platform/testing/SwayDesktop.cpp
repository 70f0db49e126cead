/*
 * Starts a headless sway in a runtime folder of its own and lets tests run clients in it and
 * question it. start() writes the configuration, launches the compositor and waits for its two
 * sockets: the Wayland one goes into the client environment, the IPC one is used by ipc().
 * Launching clients and asking questions both need that environment, which is filled only at the
 * end of a successful start(). Window queries fetch the layout tree through swaymsg and walk it
 * with collectWindows().
 */
#include "Platform/testing/SwayDesktop.h"

#include "Platform/testing/TestProcesses.h"
#include "TestSupport/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace tarnwick::platform {

namespace {

// Applies to each wait separately: the compositor's start, a client's start and a swaymsg call.
constexpr int swayDeadlineMs = 30000;

// Walks the tree depth first, adding to the caller's results. Outputs, workspaces and plain
// containers have no app id and are only passed through; floating windows sit in a separate array,
// so both are followed. Two windows with the same app id give two entries.
void collectWindows(const QJsonObject& node, QStringList& appIds, QString& focused)
{
    const QString appId = node.value(QStringLiteral("app_id")).toString();
    if (!appId.isEmpty()) {
        appIds << appId;
        if (node.value(QStringLiteral("focused")).toBool())
            focused = appId;
    }
    for (const char* key : { "nodes", "floating_nodes" }) {
        for (const QJsonValue& child : node.value(QLatin1String(key)).toArray())
            collectWindows(child.toObject(), appIds, focused);
    }
}

} // namespace

SwayDesktop::SwayDesktop() = default;

SwayDesktop::~SwayDesktop()
{
    // Clients go first, newest to oldest, while their compositor still runs; the folder goes last
    // because it holds the sockets and the log.
    for (auto it = m_clients.rbegin(); it != m_clients.rend(); ++it)
        testprocess::stop(**it);
    testprocess::stop(m_compositor);
    if (!m_runtimeDir.isEmpty())
        QDir(m_runtimeDir).removeRecursively();
}

SwayDesktop::Availability SwayDesktop::start()
{
    const QString sway = QStandardPaths::findExecutable(QStringLiteral("sway"));
    if (sway.isEmpty()) {
        m_message = QStringLiteral("No Wayland compositor can be started here: sway is not installed "
                                   "(scripts/install-deps installs it).");
        return Availability::unavailable;
    }
    const testprocess::CompositorStart start
        = testprocess::prepareCompositor(QStringLiteral("tarnwick-sway"), QStringLiteral("sway"));
    // Stored before the message is checked, so the destructor removes the folder after a failed
    // preparation too.
    m_runtimeDir = start.runtimeDir;
    if (!start.message.isEmpty()) {
        m_message = start.message;
        return Availability::failed;
    }
    QFile config(m_runtimeDir + QStringLiteral("/config"));
    // The second setting lets a window that asks for activation take the focus instead of only
    // being marked urgent.
    if (!config.open(QIODevice::WriteOnly)
        || config.write("output HEADLESS-1 resolution 800x600\nfocus_on_window_activation focus\n") < 0) {
        m_message = QStringLiteral("Cannot write sway's configuration.");
        return Availability::failed;
    }
    // Closing flushes the buffered text, so sway finds the complete file.
    config.close();

    QProcessEnvironment compositorEnvironment = testprocess::compositorEnvironment(m_runtimeDir);
    // The headless backend needs no screen, pixman renders in software, and the last variable lets
    // wlroots start without input devices.
    compositorEnvironment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    compositorEnvironment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    compositorEnvironment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    m_compositor.setProcessEnvironment(compositorEnvironment);
    m_compositor.setStandardOutputFile(QProcess::nullDevice());
    m_compositor.setStandardErrorFile(m_runtimeDir + QStringLiteral("/sway.log"));
    testprocess::startCompositor(m_compositor, start, sway, { QStringLiteral("-c"), config.fileName() });

    // sway names its sockets itself; they appear in the runtime folder once it listens.
    const QDir runtime(m_runtimeDir);
    const bool listening = test::waitUntil(
        [&] {
            // Ends the wait early when sway has exited; the state check after the wait tells this
            // from success.
            if (m_compositor.state() == QProcess::NotRunning)
                return true;
            // Sockets are listed only with the System filter. A name such as wayland-1.lock fits
            // the pattern too, hence the suffix check.
            const QStringList wayland = runtime.entryList({ QStringLiteral("wayland-*") }, QDir::System);
            const QStringList ipc = runtime.entryList({ QStringLiteral("sway-ipc.*.sock") }, QDir::System);
            for (const QString& name : wayland) {
                if (!name.endsWith(QStringLiteral(".lock")))
                    m_socket = runtime.filePath(name);
            }
            if (!ipc.isEmpty())
                m_ipcSocket = runtime.filePath(ipc.first());
            // Either socket may appear first, so both are needed before going on.
            return !m_socket.isEmpty() && !m_ipcSocket.isEmpty();
        },
        swayDeadlineMs);
    if (!listening || m_compositor.state() == QProcess::NotRunning) {
        m_message = QStringLiteral("sway did not come up: %1")
                        .arg(testprocess::logTail(m_runtimeDir + QStringLiteral("/sway.log")));
        return Availability::failed;
    }

    m_environment = testprocess::waylandClientEnvironment(m_socket, m_runtimeDir);
    return Availability::ready;
}

QProcess* SwayDesktop::launch(const QString& program, const QStringList& arguments)
{
    return testprocess::startClient(m_clients, m_environment, program, arguments, swayDeadlineMs, m_message);
}

QProcess* SwayDesktop::launchWindow(const QString& appId, const QString& title)
{
    return launch(QStringLiteral(TARNWICK_WAYLAND_TEST_WINDOW), { appId, title });
}

// Runs one swaymsg process per call and blocks until it ends. A timeout or a nonzero exit status
// gives empty bytes, which the window queries parse as an empty tree and command() reports as
// false.
QByteArray SwayDesktop::ipc(const QStringList& arguments)
{
    QProcess swaymsg;
    swaymsg.setProcessEnvironment(m_environment);
    swaymsg.start(QStringLiteral("swaymsg"), QStringList { QStringLiteral("-s"), m_ipcSocket } + arguments);
    if (!swaymsg.waitForFinished(swayDeadlineMs) || swaymsg.exitCode() != 0)
        return {};
    return swaymsg.readAllStandardOutput();
}

QStringList SwayDesktop::appIds()
{
    QStringList appIds;
    QString focused;
    const QByteArray tree = ipc({ QStringLiteral("-r"), QStringLiteral("-t"), QStringLiteral("get_tree") });
    collectWindows(QJsonDocument::fromJson(tree).object(), appIds, focused);
    return appIds;
}

// Empty when no window with an app id has the focus, for example on an empty workspace.
QString SwayDesktop::focusedAppId()
{
    QStringList appIds;
    QString focused;
    const QByteArray tree = ipc({ QStringLiteral("-r"), QStringLiteral("-t"), QStringLiteral("get_tree") });
    collectWindows(QJsonDocument::fromJson(tree).object(), appIds, focused);
    return focused;
}

bool SwayDesktop::command(const QString& text)
{
    // Success is judged by output: swaymsg must exit with 0 and print something.
    return !ipc({ text }).isEmpty();
}

} // namespace tarnwick::platform
