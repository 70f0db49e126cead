#include "Platform/testing/SwayDesktop.h"

#include "TestSupport/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace tarnwick::platform {

namespace {

constexpr int swayDeadlineMs = 30000;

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
    for (auto it = m_clients.rbegin(); it != m_clients.rend(); ++it)
        stop(**it);
    stop(m_compositor);
    if (!m_runtimeDir.isEmpty())
        QDir(m_runtimeDir).removeRecursively();
}

void SwayDesktop::stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(10000))
        process.kill();
    process.waitForFinished(5000);
}

SwayDesktop::Availability SwayDesktop::start()
{
    const QString sway = QStandardPaths::findExecutable(QStringLiteral("sway"));
    if (sway.isEmpty()) {
        m_message = QStringLiteral("No Wayland compositor can be started here: sway is not installed "
                                   "(scripts/install-deps installs it).");
        return Availability::unavailable;
    }
    QByteArray folder = QDir::tempPath().toLocal8Bit() + "/tarnwick-sway-XXXXXX";
    if (!::mkdtemp(folder.data())) {
        m_message = QStringLiteral("Cannot make a runtime folder for sway.");
        return Availability::failed;
    }
    m_runtimeDir = QString::fromLocal8Bit(folder);
    QFile config(m_runtimeDir + QStringLiteral("/config"));
    if (!config.open(QIODevice::WriteOnly)
        || config.write("output HEADLESS-1 resolution 800x600\nfocus_on_window_activation focus\n") < 0) {
        m_message = QStringLiteral("Cannot write sway's configuration.");
        return Availability::failed;
    }
    config.close();

    QStringList arguments { sway, QStringLiteral("-c"), config.fileName() };
    QString program = sway;
    if (::getuid() == 0) {
        // The unprivileged user owns the runtime folder; root reads and connects to it regardless.
        const passwd* nobody = ::getpwnam("nobody");
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (!nobody || setpriv.isEmpty()
            || ::chown(folder.constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
            m_message = QStringLiteral("Running as root, and sway cannot be started as another user here.");
            return Availability::failed;
        }
        program = setpriv;
        arguments.prepend(QStringLiteral("--"));
        arguments.prepend(QStringLiteral("--clear-groups"));
        arguments.prepend(QStringLiteral("--regid=%1").arg(nobody->pw_gid));
        arguments.prepend(QStringLiteral("--reuid=%1").arg(nobody->pw_uid));
    } else {
        arguments.removeFirst();
    }
    ::chmod(folder.constData(), 0700);

    QProcessEnvironment compositorEnvironment;
    compositorEnvironment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    compositorEnvironment.insert(QStringLiteral("HOME"), m_runtimeDir);
    compositorEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDir);
    compositorEnvironment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    compositorEnvironment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    compositorEnvironment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    m_compositor.setProcessEnvironment(compositorEnvironment);
    m_compositor.setStandardOutputFile(QProcess::nullDevice());
    m_compositor.setStandardErrorFile(m_runtimeDir + QStringLiteral("/sway.log"));
    m_compositor.start(program, arguments);

    // sway names its sockets itself; they appear in the runtime folder once it listens.
    const QDir runtime(m_runtimeDir);
    const bool listening = test::waitUntil(
        [&] {
            if (m_compositor.state() == QProcess::NotRunning)
                return true;
            const QStringList wayland = runtime.entryList({ QStringLiteral("wayland-*") }, QDir::System);
            const QStringList ipc = runtime.entryList({ QStringLiteral("sway-ipc.*.sock") }, QDir::System);
            for (const QString& name : wayland) {
                if (!name.endsWith(QStringLiteral(".lock")))
                    m_socket = runtime.filePath(name);
            }
            if (!ipc.isEmpty())
                m_ipcSocket = runtime.filePath(ipc.first());
            return !m_socket.isEmpty() && !m_ipcSocket.isEmpty();
        },
        swayDeadlineMs);
    if (!listening || m_compositor.state() == QProcess::NotRunning) {
        QFile log(m_runtimeDir + QStringLiteral("/sway.log"));
        m_message = QStringLiteral("sway did not come up: %1")
                        .arg(log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(2000))
                                                           : QStringLiteral("no log"));
        return Availability::failed;
    }

    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.remove(QStringLiteral("DISPLAY"));
    m_environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_socket);
    m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDir);
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    m_environment.insert(QStringLiteral("QT_WAYLAND_DISABLE_WINDOWDECORATION"), QStringLiteral("1"));
    return Availability::ready;
}

QProcess* SwayDesktop::launch(const QString& program, const QStringList& arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(m_environment);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(program, arguments);
    if (!process->waitForStarted(swayDeadlineMs)) {
        m_message = QStringLiteral("%1 did not start").arg(program);
        return nullptr;
    }
    m_clients.push_back(std::move(process));
    return m_clients.back().get();
}

QProcess* SwayDesktop::launchWindow(const QString& appId, const QString& title)
{
    return launch(QStringLiteral(TARNWICK_WAYLAND_TEST_WINDOW), { appId, title });
}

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
    return !ipc({ text }).isEmpty();
}

} // namespace tarnwick::platform
