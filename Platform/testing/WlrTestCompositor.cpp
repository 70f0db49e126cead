#include "Platform/testing/WlrTestCompositor.h"

#include "TestSupport/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace tarnwick::platform {

namespace {

constexpr int testCompositorDeadlineMs = 30000;

QString testCompositorProgram()
{
#ifdef TARNWICK_TEST_COMPOSITOR
    return QStringLiteral(TARNWICK_TEST_COMPOSITOR);
#else
    return {};
#endif
}

QString testClientProgram()
{
#ifdef TARNWICK_TEST_CLIENT
    return QStringLiteral(TARNWICK_TEST_CLIENT);
#else
    return {};
#endif
}

WlrTestCompositor::Event parseReport(const QString& line)
{
    WlrTestCompositor::Event event;
    const qsizetype appIdAt = line.indexOf(QStringLiteral(" app_id="));
    const QString head = appIdAt < 0 ? line : line.left(appIdAt);
    const QStringList words = head.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return event;
    event.kind = words.first();
    for (qsizetype i = 1; i < words.size(); ++i) {
        const qsizetype equals = words.at(i).indexOf(QLatin1Char('='));
        if (equals > 0)
            event.values.insert(words.at(i).left(equals), words.at(i).mid(equals + 1));
    }
    // The app id is last and may hold spaces.
    if (appIdAt >= 0)
        event.values.insert(QStringLiteral("app_id"), line.mid(appIdAt + 8));
    return event;
}

} // namespace

WlrTestCompositor::WlrTestCompositor() = default;

WlrTestCompositor::~WlrTestCompositor()
{
    for (auto it = m_clients.rbegin(); it != m_clients.rend(); ++it)
        stop(**it);
    stop(m_compositor);
    if (!m_runtimeDir.isEmpty())
        QDir(m_runtimeDir).removeRecursively();
}

void WlrTestCompositor::stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(10000))
        process.kill();
    process.waitForFinished(5000);
}

WlrTestCompositor::Availability WlrTestCompositor::start()
{
    const QString compositor = testCompositorProgram();
    if (compositor.isEmpty() || !QFile::exists(compositor)) {
        m_message = QStringLiteral("The test compositor was not built: it needs wlroots 0.15 "
                                   "(scripts/install-deps installs libwlroots-dev).");
        return Availability::unavailable;
    }
    QByteArray folder = QDir::tempPath().toLocal8Bit() + "/tarnwick-wlr-XXXXXX";
    if (!::mkdtemp(folder.data())) {
        m_message = QStringLiteral("Cannot make a runtime folder for the test compositor.");
        return Availability::failed;
    }
    m_runtimeDir = QString::fromLocal8Bit(folder);

    QString program = compositor;
    QStringList arguments;
    if (::getuid() == 0) {
        // As for sway: an unprivileged user owns the runtime folder; root connects to it regardless.
        const passwd* nobody = ::getpwnam("nobody");
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (!nobody || setpriv.isEmpty()
            || ::chown(folder.constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
            m_message = QStringLiteral("Running as root, and the test compositor cannot be started as "
                                       "another user here.");
            return Availability::failed;
        }
        program = setpriv;
        arguments = { QStringLiteral("--reuid=%1").arg(nobody->pw_uid),
            QStringLiteral("--regid=%1").arg(nobody->pw_gid), QStringLiteral("--clear-groups"),
            QStringLiteral("--"), compositor };
    }
    ::chmod(folder.constData(), 0700);

    QProcessEnvironment compositorEnvironment;
    compositorEnvironment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    compositorEnvironment.insert(QStringLiteral("HOME"), m_runtimeDir);
    compositorEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDir);
    m_compositor.setProcessEnvironment(compositorEnvironment);
    m_compositor.setStandardErrorFile(m_runtimeDir + QStringLiteral("/compositor.log"));
    QObject::connect(
        &m_compositor, &QProcess::readyReadStandardOutput, &m_compositor, [this] { readReports(); });
    m_compositor.start(program, arguments);

    const bool ready
        = test::waitUntil([&] { return m_compositor.state() == QProcess::NotRunning || !m_socket.isEmpty(); },
            testCompositorDeadlineMs);
    if (!ready || m_socket.isEmpty()) {
        QFile log(m_runtimeDir + QStringLiteral("/compositor.log"));
        m_message = QStringLiteral("The test compositor did not come up: %1")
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

void WlrTestCompositor::readReports()
{
    m_partialLine += m_compositor.readAllStandardOutput();
    qsizetype end = 0;
    while ((end = m_partialLine.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(m_partialLine.left(end));
        m_partialLine.remove(0, end + 1);
        Event event = parseReport(line);
        if (event.kind == QLatin1String("ready"))
            m_socket = m_runtimeDir + QLatin1Char('/') + event.values.value(QStringLiteral("socket"));
        if (!event.kind.isEmpty())
            m_events << std::move(event);
    }
}

std::optional<WlrTestCompositor::Event> WlrTestCompositor::last(
    const QString& kind, const QString& appId) const
{
    for (auto it = m_events.crbegin(); it != m_events.crend(); ++it) {
        if (it->kind == kind && it->appId() == appId)
            return *it;
    }
    return std::nullopt;
}

int WlrTestCompositor::count(const QString& kind, const QString& appId) const
{
    int found = 0;
    for (const Event& event : m_events)
        found += event.kind == kind && event.appId() == appId ? 1 : 0;
    return found;
}

QProcess* WlrTestCompositor::launch(const QString& program, const QStringList& arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(m_environment);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(program, arguments);
    if (!process->waitForStarted(testCompositorDeadlineMs)) {
        m_message = QStringLiteral("%1 did not start").arg(program);
        return nullptr;
    }
    m_clients.push_back(std::move(process));
    return m_clients.back().get();
}

QProcess* WlrTestCompositor::launchWindow(const QString& appId, const QString& title)
{
    return launch(QStringLiteral(TARNWICK_WAYLAND_TEST_WINDOW), { appId, title });
}

QProcess* WlrTestCompositor::launchClient(const QString& appId, bool minimiseSelf)
{
    QStringList arguments { appId };
    if (minimiseSelf)
        arguments << QStringLiteral("--minimise-self");
    return launch(testClientProgram(), arguments);
}

} // namespace tarnwick::platform
