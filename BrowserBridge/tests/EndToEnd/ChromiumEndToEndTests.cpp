// The whole bridge with a real browser: Debian's Chromium, headless, with the extension loaded and the
// host manifest installed in a temporary profile. Skipped when Chromium is not installed.
#include "BrowserBridge/tests/EndToEnd/BridgeEndToEnd.h"
#include "Platform/Browser/BridgeBrowserScripting.h"
#include "Platform/Browser/BridgeProtocol.h"
#include "Platform/Browser/BrowserBridgeServer.h"
#include "Platform/Browser/BrowserScriptWorker.h"
#include "Platform/Browser/HostManifestInstaller.h"
#include "TestSupport/TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace tarnwick;
using namespace tarnwick::platform;
namespace bridge = tarnwick::platform::bridge;

namespace {

// Holds the browser's path and process; everything else lives in the test body, so TearDown() has
// only the browser to stop.
class ChromiumEndToEndTest : public test::TempDirTest
{
protected:
    // A skip here keeps the test body from running, but TearDown() still runs and finds a browser
    // that was never started.
    void SetUp() override
    {
        chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        if (chromium.isEmpty())
            GTEST_SKIP()
                << "chromium is not installed; the end-to-end bridge test needs Debian's chromium package";
    }
    void TearDown() override
    {
        // The negative id signals the whole process group, which works because the browser leads
        // its own. Without the check an id of 0 would turn into kill(0) and hit the test's own
        // group.
        if (browser.state() != QProcess::NotRunning) {
            ::kill(-pid_t(browser.processId()), SIGKILL);
            browser.waitForFinished(5000);
        }
    }

    QString chromium;
    QProcess browser;
};

// The order matters: the host, the manifest and the listening server must all be in place before
// the browser starts, since the extension launches the host from there.
TEST_F(ChromiumEndToEndTest, TheProgramListsChromiumsTabsAndClosesABlockedOne)
{
    // The host and the program it trusts (this test, as `tarnwick` beside the host).
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("bin"))));
    const QString host = path(QStringLiteral("bin/tarnwick-browser-bridge"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARNWICK_BRIDGE_HOST), host));
    ASSERT_TRUE(QFile::link(QCoreApplication::applicationFilePath(), path(QStringLiteral("bin/tarnwick"))));

    const QString configHome = path(QStringLiteral("config"));
    // The same folder serves as `--user-data-dir` below and as Chromium's place under the
    // configuration home, so the browser finds the manifest installed there.
    const QString profile = configHome + QStringLiteral("/chromium");
    const QString runtime = path(QStringLiteral("run"));
    ASSERT_TRUE(QDir().mkpath(profile));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("home"))));
    ASSERT_TRUE(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const auto installed = HostManifestInstaller { host, configHome, path(QStringLiteral("home")) }.install();
    // `chromium` is the one browser folder made under the configuration home, and the home folder
    // is empty, so exactly one manifest is expected.
    ASSERT_EQ(installed.written.size(), 1);

    SystemClock clock;
    QtTimerFactory timers;
    BrowserBridgeServer server(
        { runtime + QStringLiteral("/tarnwick/browser-bridge"), host, 5000, 0 }, clock, timers);
    ASSERT_TRUE(server.listen());
    // `scripting` keeps a plain pointer to the server and the worker refers to `scripting`.
    // Declared in this order, they are destroyed before what they use.
    auto scripting = std::make_shared<BridgeBrowserScripting>(&server);
    BrowserScriptWorker worker(*scripting, QStringLiteral("tabs"));

    test::BridgePageServer pages;
    ASSERT_TRUE(pages.server.isListening());

    // The host is started by the browser and inherits this environment, which is how it learns
    // where the socket is.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    // The browser's own scratch folders go into the test's folder, which is removed with it.
    const QString scratch = path(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(scratch));
    environment.insert(QStringLiteral("TMPDIR"), scratch);
    browser.setProcessEnvironment(environment);
    // Nobody reads the browser's output, so it goes to the null device and does not pile up in
    // this process.
    browser.setStandardOutputFile(QProcess::nullDevice());
    browser.setStandardErrorFile(QProcess::nullDevice());
    // Its own process group, so the browser's helpers and the host end with it.
    browser.setChildProcessModifier([] { ::setsid(); });
    // Pop-up blocking is off because the first page opens the second from a script, without a
    // click. The disabled feature would otherwise make Chromium ignore `--load-extension`.
    QStringList arguments {
        QStringLiteral("--headless=new"),
        QStringLiteral("--user-data-dir=") + profile,
        QStringLiteral("--load-extension=") + QStringLiteral(TARNWICK_BRIDGE_EXTENSION),
        QStringLiteral("--disable-features=DisableLoadExtensionCommandLineSwitch"),
        QStringLiteral("--disable-background-networking"),
        QStringLiteral("--disable-component-update"),
        QStringLiteral("--disable-sync"),
        QStringLiteral("--no-first-run"),
        QStringLiteral("--disable-popup-blocking"),
        QStringLiteral("--disable-gpu"),
    };
    // Chromium will not start as root with its sandbox on, which is the usual case in a container.
    if (::geteuid() == 0)
        arguments.append(QStringLiteral("--no-sandbox"));
    arguments.append(pages.url("/"));
    browser.start(chromium, arguments);
    ASSERT_TRUE(browser.waitForStarted(5000));

    // Covers the whole chain in one wait: browser start, extension load, host launch and the
    // host's connection to the server.
    ASSERT_TRUE(test::waitForBrowser([&] { return server.isConnected(QStringLiteral("chromium")); }))
        << "Chromium's extension never connected through the host";

    test::checkTabsThroughTheBridge(worker, QStringLiteral("chromium"), pages);

    // A browser without the extension is refused, so the blocker falls back to blocking it whole.
    EXPECT_EQ(test::run(worker.listTabs(QStringLiteral("google-chrome"))).status, BrowserStatus::refused);
}

} // namespace
