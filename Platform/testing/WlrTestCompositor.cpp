/*
 * Runs a compositor as a child process and turns the lines it prints into a list of events that
 * tests can search. start() connects readReports() to the output and waits until a `ready` line
 * has filled m_socket; from that it builds m_environment, which launch() hands to each client, so
 * launching belongs after a start() that answered `ready`. last() and count() look only at what
 * readReports() has stored by then.
 */
#include "Platform/testing/WlrTestCompositor.h"

#include "Platform/testing/TestProcesses.h"
#include "TestSupport/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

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

// For `mapped id=3 app_id=My App` the head ends at index 11: `mapped` becomes the kind and `id`
// maps to `3`. The text from index 19 on gives the app id `My App`. Words without a key before `=`
// are ignored.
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
        testprocess::stop(**it);
    testprocess::stop(m_compositor);
    // An empty path means the working directory to QDir, so without this check an object that
    // never got a folder would delete that one.
    if (!m_runtimeDir.isEmpty())
        QDir(m_runtimeDir).removeRecursively();
}

WlrTestCompositor::Availability WlrTestCompositor::start()
{
    const QString compositor = testCompositorProgram();
    if (compositor.isEmpty() || !QFile::exists(compositor)) {
        m_message = QStringLiteral("The test compositor was not built: it needs wlroots 0.15 "
                                   "(scripts/install-deps installs libwlroots-dev).");
        return Availability::unavailable;
    }
    const testprocess::CompositorStart start = testprocess::prepareCompositor(
        QStringLiteral("tarnwick-wlr"), QStringLiteral("the test compositor"));
    // Stored before the check, so the destructor also removes the folder of a failed start.
    m_runtimeDir = start.runtimeDir;
    if (!start.message.isEmpty()) {
        m_message = start.message;
        return Availability::failed;
    }
    m_compositor.setProcessEnvironment(testprocess::compositorEnvironment(m_runtimeDir));
    m_compositor.setStandardErrorFile(m_runtimeDir + QStringLiteral("/compositor.log"));
    QObject::connect(
        &m_compositor, &QProcess::readyReadStandardOutput, &m_compositor, [this] { readReports(); });
    testprocess::startCompositor(m_compositor, start, compositor, {});

    // Also ends when the process exits, so a crash at startup does not cost the full 30 seconds.
    // That makes `ready` true without a socket, hence the second test below.
    const bool ready
        = test::waitUntil([&] { return m_compositor.state() == QProcess::NotRunning || !m_socket.isEmpty(); },
            testCompositorDeadlineMs);
    if (!ready || m_socket.isEmpty()) {
        m_message = QStringLiteral("The test compositor did not come up: %1")
                        .arg(testprocess::logTail(m_runtimeDir + QStringLiteral("/compositor.log")));
        return Availability::failed;
    }

    m_environment = testprocess::waylandClientEnvironment(m_socket, m_runtimeDir);
    return Availability::ready;
}

void WlrTestCompositor::readReports()
{
    // A read can end in the middle of a line or of a character. Decoding waits for the newline,
    // and the remainder stays in m_partialLine for the next call.
    m_partialLine += m_compositor.readAllStandardOutput();
    qsizetype end = 0;
    while ((end = m_partialLine.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(m_partialLine.left(end));
        m_partialLine.remove(0, end + 1);
        Event event = parseReport(line);
        // Has to come before the event is moved into the list. `socket=wayland-0` gives `<runtime
        // folder>/wayland-0`.
        if (event.kind == QLatin1String("ready"))
            m_socket = m_runtimeDir + QLatin1Char('/') + event.values.value(QStringLiteral("socket"));
        if (!event.kind.isEmpty())
            m_events << std::move(event);
    }
}

std::optional<WlrTestCompositor::Event> WlrTestCompositor::last(
    const QString& kind, const QString& appId) const
{
    // Searched from the newest back, so the first match is the latest. The result is a copy, which
    // later reports do not disturb.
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
    return testprocess::startClient(
        m_clients, m_environment, program, arguments, testCompositorDeadlineMs, m_message);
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
    // When no test client was built in, the program is empty and cannot start, so the answer is
    // nullptr.
    return launch(testClientProgram(), arguments);
}

} // namespace tarnwick::platform
