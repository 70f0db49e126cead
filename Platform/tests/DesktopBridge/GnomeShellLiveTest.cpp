// The GNOME Shell extension in a real GNOME Shell: a headless gnome-shell on private session and
// system buses, with the extension installed as scripts/run installs it and turned on through
// GnomeShellExtension; a native Wayland Qt program (pixeltool) is hidden on sight, brought back and quit
// through the bridged workspace. Skipped where gnome-shell, pixeltool or dbus-daemon is missing or
// the shell does not come up.
// Not run by default yet: a headless GNOME Shell 43 here puts the extension in its error state (with no
// message) in most runs once it is turned on, and the one run that got further never saw the client's
// window reported. Run it with --gtest_also_run_disabled_tests while finding out why.
#include "Platform/Workspace/DesktopBridge/BridgedWorkspace.h"
#include "Platform/Workspace/DesktopBridge/DesktopBridge.h"
#include "Platform/Workspace/DesktopBridge/GnomeShellExtension.h"
#include "Platform/tests/DesktopBridge/LiveDesktop.h"
#include "TestSupport/PrivateBus.h"
#include "TestSupport/TestSupport.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarnwick::platform;
using namespace tarnwick::test;

namespace {

const QString kShellProgram = QStringLiteral("/usr/bin/gnome-shell");
const QString kShellClient = QStringLiteral("/usr/lib/qt6/bin/pixeltool");
// The shell is told to listen on this name and the client to connect to it, so both must use the
// same constant.
const QString kShellSocket = QStringLiteral("tarnwick-shell-test");

// Serves as a sign of life: any proper reply counts, whatever it says about the extension. Each
// try blocks for at most two seconds, so a shell that is still starting just makes the caller try
// again.
bool shellExtensionsAnswer(QDBusConnection& bus)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.gnome.Shell"),
        QStringLiteral("/org/gnome/Shell"), QStringLiteral("org.gnome.Shell.Extensions"),
        QStringLiteral("GetExtensionInfo"));
    call << QString::fromLatin1(GnomeShellExtension::uuid);
    return bus.call(call, QDBus::Block, 2000).type() == QDBusMessage::ReplyMessage;
}

TEST(GnomeShellLiveTest, DISABLED_HidesOnSightBringsBackAndQuitsANativeWaylandWindow)
{
    if (!QFile::exists(kShellProgram) || !QFile::exists(kShellClient))
        GTEST_SKIP() << "gnome-shell or pixeltool is not installed";
    // The buses and the home folder are declared before the shell and the client, so they are
    // destroyed after the processes that use them.
    PrivateBus session;
    PrivateBus system; // the shell's login manager needs one to reach, logind or not
    if (!session.isRunning() || !system.isRunning())
        GTEST_SKIP() << "dbus-daemon could not be started";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QDir(home.path()).mkpath(QStringLiteral("run"));
    // The folder becomes XDG_RUNTIME_DIR, which the XDG specification requires to be accessible to
    // its owner alone.
    QFile::setPermissions(
        home.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess install;
    // With bash -c, the first argument after the script becomes $0, so "install" is only a label;
    // $1 is the source tree and $2 the target folder. The target lies under the "data" folder that
    // becomes XDG_DATA_HOME below, which is where the shell looks for a user's extensions.
    install.start(QStringLiteral("bash"),
        { QStringLiteral("-c"),
            QStringLiteral("source \"$1/scripts/gnome-extension.sh\" && "
                           "install_gnome_extension \"$1\" \"$2\" \"$(gnome_shell_major)\""),
            QStringLiteral("install"), QStringLiteral(TARNWICK_SOURCE_DIR),
            home.filePath(QStringLiteral("data/gnome-shell/extensions")) });
    // The install must be finished before the shell starts, so that the extension is already in
    // place when the shell looks for it.
    ASSERT_TRUE(install.waitForFinished(30000) && install.exitCode() == 0)
        << install.readAllStandardError().data();

    // The display variables of the surrounding session are removed so that the shell does not
    // attach to a desktop already running there.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : { "WAYLAND_DISPLAY", "DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QString::fromLatin1(name));
    // Home, settings, data and cache all point into the temporary folder, so turning the extension
    // on does not touch the settings of the user running the test.
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), session.address());
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), system.address());
    OwnedProcess shell;
    shell.setProcessEnvironment(environment);
    // The shell talks a lot; its words are kept beside it for a failure's post-mortem.
    shell.setProcessChannelMode(QProcess::MergedChannels);
    shell.setStandardOutputFile(home.filePath(QStringLiteral("gnome-shell.log")));
    shell.start(kShellProgram,
        { QStringLiteral("--headless"), QStringLiteral("--wayland"), QStringLiteral("--virtual-monitor"),
            QStringLiteral("1024x768"), QStringLiteral("--wayland-display"), kShellSocket });
    QDBusConnection program = session.connect(QStringLiteral("program"));
    // The wait also ends when the shell exits, so a shell that cannot run here does not cost the
    // full minute. That is why the state is checked once more before going on.
    const bool shellUp = waitUntil(
        [&] { return shell.state() == QProcess::NotRunning || shellExtensionsAnswer(program); }, 60000);
    if (!shellUp || shell.state() == QProcess::NotRunning)
        GTEST_SKIP() << "a headless gnome-shell does not run here";

    // The name is taken before the extension is turned on, so the extension finds the bridge from
    // its first call.
    ASSERT_TRUE(program.registerService(QLatin1String(DesktopBridge::serviceName)));
    DesktopBridge bridge({ program, QLatin1String(DesktopBridge::gnomeShellName), 600000 });
    // An empty folder of desktop entries: no entry can rename the client, and its identifier is
    // its app id in lower case, "pixeltool".
    QTemporaryDir noEntries;
    BridgedWorkspace workspace(bridge, { noEntries.path() });
    const QString identifier = QStringLiteral("pixeltool");
    // The rule is in place before the client starts, so it already applies when the window is
    // first reported.
    workspace.setHideOnSight([&](const RunningApplication& app) { return app.identifier == identifier; });
    QSignalSpy launched(&workspace, &Workspace::applicationLaunched);
    QSignalSpy minimised(&bridge, &DesktopBridge::minimisedChanged);
    // This spy too must exist before the extension is enabled, or its first Reset could be missed.
    QSignalSpy reset(&bridge, &DesktopBridge::resetReported);

    // Found, and turned on as the program does with the user's consent.
    GnomeShellExtension extension(program);
    // The state stays Unknown until the shell has been heard from, so enabling waits for a
    // definite answer.
    ASSERT_TRUE(waitUntil([&] { return extension.state() != DesktopExtension::State::Unknown; }, 20000));
    ASSERT_NE(extension.state(), DesktopExtension::State::Missing);
    extension.enable();
    // Gathers the log lines that concern the extension and the error the shell itself holds for
    // it. It is streamed into assertions, which evaluate it only when they fail, so a passing run
    // does not pay for the extra call.
    const auto shellErrors = [&] {
        QFile log(home.filePath(QStringLiteral("gnome-shell.log")));
        QStringList errors;
        if (log.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : log.readAll().split('\n')) {
                if (line.contains("JS ERROR") || line.contains("desktop-bridge")
                    || line.contains("Extension"))
                    errors << QString::fromUtf8(line);
            }
        }
        QDBusMessage info = QDBusMessage::createMethodCall(QStringLiteral("org.gnome.Shell"),
            QStringLiteral("/org/gnome/Shell"), QStringLiteral("org.gnome.Shell.Extensions"),
            QStringLiteral("GetExtensionInfo"));
        info << QString::fromLatin1(GnomeShellExtension::uuid);
        // The details arrive as a D-Bus map that qdbus_cast has to unpack. Without a usable answer
        // the map is empty, and the error text after the label is empty too.
        const QVariantMap answer
            = qdbus_cast<QVariantMap>(program.call(info, QDBus::Block, 2000).arguments().value(0));
        errors << QStringLiteral("extension error: ") + answer.value(QStringLiteral("error")).toString();
        return errors.join(u'\n').toStdString();
    };
    ASSERT_TRUE(waitUntil([&] { return extension.state() == DesktopExtension::State::Enabled; }, 20000))
        << int(extension.state()) << "\n"
        << shellErrors();
    // Enabled is only the shell's view. A Reset seen here shows that the extension runs and that
    // the bridge accepts its calls.
    ASSERT_TRUE(waitUntil([&] { return reset.count() > 0; }, 20000)) << "the extension never reported\n"
                                                                     << shellErrors();

    OwnedProcess client;
    QProcessEnvironment clientEnvironment = environment;
    // Puts back the two variables removed for the shell: the client has to reach this shell's
    // socket, and has to use Qt's Wayland plugin instead of going through X11.
    clientEnvironment.insert(QStringLiteral("WAYLAND_DISPLAY"), kShellSocket);
    clientEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    client.setProcessEnvironment(clientEnvironment);
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.setStandardOutputFile(QProcess::nullDevice());
    client.start(kShellClient, {});

    const auto seen = [&] {
        QStringList identifiers;
        for (const RunningApplication& application : workspace.runningApplications())
            identifiers << application.identifier;
        return identifiers.join(u' ').toStdString();
    };
    ASSERT_TRUE(waitUntil([&] { return findApplication(workspace, identifier).has_value(); }, 30000))
        << "seen: " << seen() << "\n"
        << shellErrors();
    ASSERT_GE(launched.count(), 1);
    // The launch already says hidden by the workspace's own rule; the next check waits for the
    // shell to report that it really minimised the window.
    EXPECT_TRUE(launched.last().at(0).value<RunningApplication>().isHidden);
    EXPECT_TRUE(waitUntil([&] { return reportedMinimised(minimised, true); }, 20000));

    // The rule is lifted before activating because it still matches this application.
    workspace.setHideOnSight({});
    ASSERT_TRUE(workspace.activate(*findApplication(workspace, identifier)));
    EXPECT_TRUE(waitUntil([&] { return reportedMinimised(minimised, false); }, 20000));
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto front = workspace.frontmostApplication();
            return front && front->identifier == identifier;
        },
        20000));

    // terminate only asks for the window to be closed. The two waits after it check the effects
    // separately: the removal reported to the workspace, then the end of the client process.
    ASSERT_TRUE(workspace.terminate(*findApplication(workspace, identifier)));
    EXPECT_TRUE(waitUntil([&] { return !findApplication(workspace, identifier); }, 20000));
    EXPECT_TRUE(waitUntil([&] { return client.state() == QProcess::NotRunning; }, 20000));
}

} // namespace
