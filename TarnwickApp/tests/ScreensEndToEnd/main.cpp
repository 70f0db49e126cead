// Runs this program's tests on a private desktop: Xvfb with a window manager, started before Qt so the
// program's windows are real X windows that the window manager places and focuses. The first process
// holds the desktop and runs the tests in a second one on it, with a home, runtime folder and session
// bus address of their own, so nothing reaches the user's desktop, secret store or services.
#include "Platform/testing/XvfbDesktop.h"
#include "TarnwickApp/Screens/App/ApplicationAttributes.h"
#include "TarnwickApp/tests/ScreensEndToEnd/EndToEndTest.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

constexpr auto childMarker = "TARNWICK_END_TO_END_CHILD";

int runTests(int argc, char** argv)
{
    tarnwick::setApplicationAttributes();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("TarnwickTests"));
    QCoreApplication::setApplicationName(QStringLiteral("TarnwickTests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

int holdDesktop(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    if (!root.isValid()) {
        std::fprintf(stderr, "No temporary folder for the desktop\n");
        return 1;
    }
    const QString home = root.filePath(QStringLiteral("home"));
    const QString runtime = root.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    tarnwick::platform::XvfbDesktop desktop(home);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    switch (desktop.start()) {
    case tarnwick::platform::XvfbDesktop::Availability::ready:
        environment.insert(QStringLiteral("DISPLAY"), desktop.displayName());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        break;
    case tarnwick::platform::XvfbDesktop::Availability::unavailable:
        // The tests skip themselves with this reason.
        environment.insert(
            QString::fromLatin1(tarnwick::test::EndToEndTest::noDesktopVariable), desktop.message());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        break;
    case tarnwick::platform::XvfbDesktop::Availability::failed:
        std::fprintf(stderr, "%s\n", qPrintable(desktop.message()));
        return 1;
    }
    environment.insert(QString::fromLatin1(childMarker), QStringLiteral("1"));
#ifdef TARNWICK_WEB_HELPER_PROGRAM
    // The program finds its helpers beside itself; the test's program is elsewhere in the build tree.
    if (!environment.contains(QStringLiteral("TARNWICK_WEB_HELPER")))
        environment.insert(
            QStringLiteral("TARNWICK_WEB_HELPER"), QStringLiteral(TARNWICK_WEB_HELPER_PROGRAM));
#endif
#ifdef TARNWICK_CALENDAR_READER_PROGRAM
    if (!environment.contains(QStringLiteral("TARNWICK_CALENDAR_READER")))
        environment.insert(
            QStringLiteral("TARNWICK_CALENDAR_READER"), QStringLiteral(TARNWICK_CALENDAR_READER_PROGRAM));
#endif
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
        QStringLiteral("unix:path=") + runtime + QStringLiteral("/no-bus"));

    QProcess tests;
    tests.setProcessEnvironment(environment);
    tests.setProcessChannelMode(QProcess::ForwardedChannels);
    tests.start(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    if (!tests.waitForStarted() || !tests.waitForFinished(-1))
        return 1;
    return tests.exitStatus() == QProcess::NormalExit ? tests.exitCode() : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(childMarker))
        return runTests(argc, argv);
    return holdDesktop(argc, argv);
}
