/*
 * Checks which browser folders HostManifestInstaller writes its native messaging manifest into,
 * what the manifest says, and how install() reports its work. The fixture points the installer at
 * config and home folders under a temporary directory, and each test creates the browser folders
 * it wants found before calling install(). The report sorts the manifest paths into written,
 * unchanged and failed, and the tests compare it with the files on disk.
 */
#include "Platform/Browser/BridgeProtocol.h"
#include "Platform/Browser/HostManifestInstaller.h"
#include "TestSupport/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::platform;

namespace {

class HostManifestInstallerTest : public test::TempDirTest
{
protected:
    HostManifestInstaller installer { QStringLiteral("/opt/tarnwick/tarnwick-browser-bridge"),
        path(QStringLiteral("config")), path(QStringLiteral("home")) };

    // A missing or unreadable file records a test failure and yields an empty object, so the
    // caller's value checks fail too instead of crashing. EXPECT is needed because ASSERT cannot
    // be used in a function that returns a value.
    QJsonObject read(const QString& file)
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        return QJsonDocument::fromJson(f.readAll()).object();
    }
};

TEST_F(HostManifestInstallerTest, WritesManifestsOnlyForBrowsersThisUserHasRun)
{
    QDir().mkpath(path(QStringLiteral("config/chromium")));
    QDir().mkpath(path(QStringLiteral("config/BraveSoftware/Brave-Browser")));
    QDir().mkpath(path(QStringLiteral("home/.mozilla")));

    const auto report = installer.install();
    const QString chromium
        = path(QStringLiteral("config/chromium/NativeMessagingHosts/app.tarnwick.browser_bridge.json"));
    const QString brave = path(QStringLiteral(
        "config/BraveSoftware/Brave-Browser/NativeMessagingHosts/app.tarnwick.browser_bridge.json"));
    const QString firefox
        = path(QStringLiteral("home/.mozilla/native-messaging-hosts/app.tarnwick.browser_bridge.json"));
    // The comparison depends on order: Brave comes before Chromium although its folder was made
    // second.
    EXPECT_EQ(report.written, (QStringList { brave, chromium, firefox }));
    EXPECT_TRUE(report.failed.isEmpty());
    // Installing must not create a folder for a browser that had none.
    EXPECT_FALSE(QDir(path(QStringLiteral("config/google-chrome"))).exists());

    const QJsonObject chromiumManifest = read(chromium);
    EXPECT_EQ(chromiumManifest.value(QLatin1String("name")).toString(), QLatin1String(bridge::hostName));
    EXPECT_EQ(chromiumManifest.value(QLatin1String("path")).toString(), installer.hostExecutable);
    EXPECT_EQ(chromiumManifest.value(QLatin1String("type")).toString(), QStringLiteral("stdio"));
    EXPECT_EQ(chromiumManifest.value(QLatin1String("allowed_origins")).toArray(),
        QJsonArray { QStringLiteral("chrome-extension://homnmknhaihfljcelplacbgccjbjogmb/") });
    // Chromium's manifest names its callers by origin under allowed_origins, Firefox's by add-on
    // id under allowed_extensions, so each must carry its own key.
    EXPECT_FALSE(chromiumManifest.contains(QLatin1String("allowed_extensions")));
    EXPECT_EQ(read(firefox).value(QLatin1String("allowed_extensions")).toArray(),
        QJsonArray { QStringLiteral("browser-bridge@tarnwick.app") });
}

TEST_F(HostManifestInstallerTest, RewritesOnlyWhatIsMissingOrChanged)
{
    QDir().mkpath(path(QStringLiteral("config/chromium")));
    QDir().mkpath(path(QStringLiteral("config/vivaldi")));
    installer.install();
    const QString vivaldi
        = path(QStringLiteral("config/vivaldi/NativeMessagingHosts/app.tarnwick.browser_bridge.json"));
    const QString chromium
        = path(QStringLiteral("config/chromium/NativeMessagingHosts/app.tarnwick.browser_bridge.json"));

    auto report = installer.install();
    EXPECT_TRUE(report.written.isEmpty());
    EXPECT_EQ(report.unchanged.size(), 2);

    // Opening with WriteOnly empties the file first, so this manifest replaces the whole earlier
    // one. It is still valid JSON with the right name; only its content differs, which shows that
    // install() compares more than the file's presence.
    QFile file(vivaldi);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"name":"app.tarnwick.browser_bridge","path":"/tmp/evil"})");
    file.close();
    report = installer.install();
    EXPECT_EQ(report.written, QStringList { vivaldi });
    EXPECT_EQ(read(vivaldi).value(QLatin1String("path")).toString(), installer.hostExecutable);

    // The path is part of each manifest, so a moved bridge makes both of them out of date and both
    // are written again.
    installer.hostExecutable = QStringLiteral("/usr/lib/tarnwick/tarnwick-browser-bridge");
    report = installer.install();
    EXPECT_EQ(report.written.size(), 2);
    EXPECT_EQ(read(chromium).value(QLatin1String("path")).toString(), installer.hostExecutable);
}

TEST_F(HostManifestInstallerTest, AFolderThatCannotBeWrittenIsReported)
{
    QDir().mkpath(path(QStringLiteral("config/opera")));
    // The browser's own folder exists, so the installer does try it, but no folder can be made
    // where a file already has the name.
    QFile blocker(path(QStringLiteral("config/opera/NativeMessagingHosts")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    const auto report = installer.install();
    EXPECT_EQ(report.failed.size(), 1);
    EXPECT_TRUE(report.written.isEmpty());
}

} // namespace
