#include "Platform/Instance/LocalSocketInstanceChannel.h"
#include "TestSupport/TestSupport.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/stat.h>

using namespace tarnwick::platform;

namespace {

constexpr const char* folderVariable = "TARNWICK_INSTANCE_TEST_FOLDER";
constexpr const char* urlVariable = "TARNWICK_INSTANCE_TEST_URL";
const QString channelName = QStringLiteral("app.tarnwick.desktop.test");

// This test binary started again as the second start of the program.
struct SecondStart
{
    QProcess process;

    void start(const QString& folder, const QString& url)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(folderVariable), folder);
        environment.insert(QString::fromLatin1(urlVariable), url);
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--gtest_filter=InstanceChannelChild.*"),
                QStringLiteral("--gtest_also_run_disabled_tests") });
        ASSERT_TRUE(process.waitForStarted(30000));
    }
    ~SecondStart()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(30000);
        }
    }
};

} // namespace

// Runs only in the child process.
TEST(InstanceChannelChild, DISABLED_HandsItsAddressOverAndExits)
{
    const QString folder = qEnvironmentVariable(folderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the instance channel test's child";
    LocalSocketInstanceChannel channel(channelName, folder);
    ASSERT_FALSE(channel.claim()) << "the first start holds the channel";
    const bool sent = channel.sendToRunningInstance({ QUrl(qEnvironmentVariable(urlVariable)) });
    std::cout << (sent ? "SENT" : "NOT SENT") << std::endl;
    EXPECT_TRUE(sent);
}

TEST(InstanceChannel, ASecondStartHandsItsCallbackToTheFirstOverAPrivateSocket)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("run"));
    LocalSocketInstanceChannel first(channelName, folder);
    ASSERT_TRUE(first.claim());

    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u) << "the folder is closed to other users";
    ASSERT_EQ(::stat(QFile::encodeName(first.socketPath()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u) << "the socket is for this user only";

    QList<QUrl> received;
    QObject::connect(
        &first, &InstanceChannel::urlReceived, [&received](const QUrl& url) { received.append(url); });

    const QString callback = QStringLiteral("tarnwick-mac://auth-callback?state=Ab-_9&code=c0de");
    SecondStart second;
    second.start(folder, callback);
    ASSERT_TRUE(tarnwick::test::waitUntil(
        [&] { return second.process.state() == QProcess::NotRunning && !received.isEmpty(); }));
    EXPECT_EQ(second.process.exitCode(), 0) << second.process.readAllStandardOutput().toStdString();
    EXPECT_EQ(received, QList<QUrl> { QUrl(callback) });
}

TEST(InstanceChannel, TheChannelIsFreedWithItsHolderAndAStaleSocketIsReplaced)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto first = std::make_unique<LocalSocketInstanceChannel>(channelName, dir.path());
    ASSERT_TRUE(first->claim());
    LocalSocketInstanceChannel other(channelName, dir.path());
    EXPECT_FALSE(other.claim());

    const QString path = first->socketPath();
    first.reset();
    QFile stale(path);
    if (!stale.exists()) { // leave a stale file behind as a crash would
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.close();
    }
    EXPECT_FALSE(
        other.sendToRunningInstance({ QUrl(QStringLiteral("tarnwick-mac://auth-callback?code=x")) }));
    EXPECT_TRUE(other.claim());
}
