// The KWin script in a real KWin: a virtual (headless) kwin_wayland on a private D-Bus daemon loads
// it through the loader, and a native Wayland Qt program (pixeltool) is hidden on sight, brought back
// and quit through the bridged workspace. Skipped where kwin_wayland, pixeltool or dbus-daemon is
// missing or KWin does not come up.
#include "Platform/Workspace/DesktopBridge/BridgedWorkspace.h"
#include "Platform/Workspace/DesktopBridge/DesktopBridge.h"
#include "Platform/Workspace/DesktopBridge/KWinScriptLoader.h"
#include "Platform/tests/DesktopBridge/LiveDesktop.h"
#include "TestSupport/PrivateBus.h"
#include "TestSupport/TestSupport.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarnwick::platform;
using namespace tarnwick::test;

namespace {

const QString kKWin = QStringLiteral("/usr/bin/kwin_wayland");
const QString kClient = QStringLiteral("/usr/lib/qt6/bin/pixeltool");
const QString kSocket = QStringLiteral("tarnwick-kwin-test");

bool kwinScriptingAnswers(QDBusConnection& bus)
{
    QDBusMessage call
        = QDBusMessage::createMethodCall(QStringLiteral("org.kde.KWin"), QStringLiteral("/Scripting"),
            QStringLiteral("org.kde.kwin.Scripting"), QStringLiteral("isScriptLoaded"));
    call << QStringLiteral("nothing");
    return bus.call(call, QDBus::Block, 2000).type() == QDBusMessage::ReplyMessage;
}

TEST(KWinScriptLiveTest, HidesOnSightBringsBackAndQuitsANativeWaylandWindow)
{
    if (!QFile::exists(kKWin) || !QFile::exists(kClient))
        GTEST_SKIP() << "kwin_wayland or pixeltool is not installed";
    PrivateBus bus;
    if (!bus.isRunning())
        GTEST_SKIP() << "dbus-daemon could not be started";
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A copy, without the file capability the packaged binary carries (which containers refuse); KWin
    // uses its own platform plugin only under its own name.
    QDir(runtime.path()).mkpath(QStringLiteral("bin"));
    const QString kwinCopy = runtime.filePath(QStringLiteral("bin/kwin_wayland"));
    ASSERT_TRUE(QFile::copy(kKWin, kwinCopy));
    const QString script = runtime.filePath(QStringLiteral("main.js"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/desktop-bridge/kwin/contents/code/main.js"), script));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : { "WAYLAND_DISPLAY", "DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), runtime.filePath(QStringLiteral("config")));
    OwnedProcess kwin;
    kwin.setProcessEnvironment(environment);
    // KWin talks a lot; its words are kept beside it for a failure's post-mortem.
    kwin.setProcessChannelMode(QProcess::MergedChannels);
    kwin.setStandardOutputFile(runtime.filePath(QStringLiteral("kwin.log")));
    kwin.start(kwinCopy,
        { QStringLiteral("--virtual"), QStringLiteral("--no-lockscreen"), QStringLiteral("--socket"),
            kSocket });
    QDBusConnection program = bus.connect(QStringLiteral("program"));
    const bool kwinUp = waitUntil(
        [&] { return kwin.state() == QProcess::NotRunning || kwinScriptingAnswers(program); }, 30000);
    if (!kwinUp || kwin.state() == QProcess::NotRunning) {
        GTEST_SKIP() << "kwin_wayland --virtual does not run here";
    }

    ASSERT_TRUE(program.registerService(QLatin1String(DesktopBridge::serviceName)));
    DesktopBridge bridge({ program, QLatin1String(DesktopBridge::kwinName), 600000 });
    QTemporaryDir noEntries;
    BridgedWorkspace workspace(bridge, { noEntries.path() });
    const QString identifier = QStringLiteral("pixeltool");
    workspace.setHideOnSight([&](const RunningApplication& app) { return app.identifier == identifier; });
    QSignalSpy launched(&workspace, &Workspace::applicationLaunched);
    QSignalSpy minimised(&bridge, &DesktopBridge::minimisedChanged);
    QSignalSpy reset(&bridge, &DesktopBridge::resetReported);
    auto loader = std::make_unique<KWinScriptLoader>(KWinScriptLoader::Options { program, script, 10000 });
    ASSERT_TRUE(tarnwick::test::run(loader->load()));
    ASSERT_TRUE(waitUntil([&] { return reset.count() > 0; }, 20000)) << "the script never reported";

    OwnedProcess client;
    QProcessEnvironment clientEnvironment = environment;
    clientEnvironment.insert(QStringLiteral("WAYLAND_DISPLAY"), kSocket);
    clientEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    client.setProcessEnvironment(clientEnvironment);
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.setStandardOutputFile(QProcess::nullDevice());
    client.start(kClient, {});

    // Hidden as soon as it is reported: the launch is told already hidden, and KWin minimises it.
    ASSERT_TRUE(waitUntil([&] { return findApplication(workspace, identifier).has_value(); }, 30000));
    ASSERT_GE(launched.count(), 1);
    EXPECT_TRUE(launched.last().at(0).value<RunningApplication>().isHidden);
    EXPECT_TRUE(waitUntil([&] { return reportedMinimised(minimised, true); }, 20000));

    // Brought back on the user's word: shown again and in front.
    workspace.setHideOnSight({});
    ASSERT_TRUE(workspace.activate(*findApplication(workspace, identifier)));
    EXPECT_TRUE(waitUntil([&] { return reportedMinimised(minimised, false); }, 20000));
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto front = workspace.frontmostApplication();
            return front && front->identifier == identifier;
        },
        20000));

    // Quit: its window is closed, and the program ends.
    ASSERT_TRUE(workspace.terminate(*findApplication(workspace, identifier)));
    EXPECT_TRUE(waitUntil([&] { return !findApplication(workspace, identifier); }, 20000));
    EXPECT_TRUE(waitUntil([&] { return client.state() == QProcess::NotRunning; }, 20000));

    loader.reset();
    tarnwick::test::processEvents();
}

} // namespace
