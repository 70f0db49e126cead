// Reads the idle time of a real X server (Xvfb). Skipped where Xvfb cannot be started.
#include "Platform/DesktopState/X11IdleTime.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace tarnwick::platform;

namespace {

TEST(X11IdleTime, WithoutADisplayTheIdleTimeIsUnknown)
{
    X11IdleTime idle(QStringLiteral(":59999"));
    EXPECT_EQ(idle.seconds(), std::nullopt);
    EXPECT_EQ(idle.seconds(), std::nullopt);
}

TEST(X11IdleTime, ReadsTheServersIdleCounter)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty())
        GTEST_SKIP() << "Xvfb is not installed";
    QProcess server;
    // The server picks a free display number and writes it to standard output.
    server.start(program,
        { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
            QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
            QStringLiteral("320x240x24") });
    if (!server.waitForStarted(10000) || !server.waitForReadyRead(30000))
        GTEST_SKIP() << "Xvfb did not start";
    const QString display = QLatin1Char(':') + QString::fromLatin1(server.readLine()).trimmed();

    {
        X11IdleTime idle(display);
        const auto seconds = idle.seconds();
        ASSERT_TRUE(seconds.has_value());
        // Nobody touches this server: the counter runs from its start, well under a minute ago.
        EXPECT_GE(*seconds, 0.0);
        EXPECT_LT(*seconds, 60.0);
    }

    server.terminate();
    if (!server.waitForFinished(10000))
        server.kill();
}

} // namespace
