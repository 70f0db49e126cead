/*
 * Runs real programs to check that both process runners pass arguments through untouched and
 * report a program that cannot start as status -1. The blocking runner returns its result
 * directly, while the asynchronous one is waited for through a test helper. The lock tests then
 * set two FileLock objects and the flock tool against the same path, so exclusion is seen both
 * inside the process and from outside.
 */
#include "Platform/Processes/AsyncProcessRunner.h"
#include "Platform/Processes/FileLock.h"
#include "Platform/Processes/ProcessRunner.h"
#include "TestSupport/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace tarnwick::platform;

TEST(QtProcessRunner, ReturnsTheExitStatusAndOutputOrMinusOne)
{
    QtProcessRunner runner;
    // After -c and its script, the shell takes "sh" as $0 and the next argument as $1. The quotes
    // and the dollar sign survive because echo prints the expanded value without parsing it again.
    const ProcessResult done = runner.run(QStringLiteral("/bin/sh"),
        { QStringLiteral("-c"), QStringLiteral("echo \"$1\"; exit 3"), QStringLiteral("sh"),
            QStringLiteral("a 'b' $c") });
    EXPECT_EQ(done.exitStatus, 3);
    EXPECT_EQ(done.standardOutput, QByteArray("a 'b' $c\n")) << "arguments pass unchanged";
    EXPECT_EQ(runner.run(QStringLiteral("/nonexistent/program"), {}).exitStatus, -1);
}

TEST(QtAsyncProcessRunnerTest, AnswersStatusAndOutputWithoutAShell)
{
    QtAsyncProcessRunner runner;
    // Here the argument directly after the script becomes $0, so no placeholder is passed.
    const ProcessResult ran = tarnwick::test::run(runner.run(QStringLiteral("/bin/sh"),
        { QStringLiteral("-c"), QStringLiteral("echo \"$0\"; exit 3"), QStringLiteral("a b; $x") }));
    EXPECT_EQ(ran.exitStatus, 3);
    EXPECT_EQ(ran.standardOutput, QByteArray("a b; $x\n")) << "arguments reach the program as they are";
}

TEST(QtAsyncProcessRunnerTest, AProgramThatCannotStartAnswersAtOnceNotAtTheTimeLimit)
{
    // With a day as the limit, waiting for the limit would hang the test.
    QtAsyncProcessRunner runner(24 * 3600 * 1000);
    EXPECT_EQ(tarnwick::test::run(runner.run(QStringLiteral("/nonexistent/systemctl"), {})).exitStatus, -1);
}

class FileLockTest : public tarnwick::test::TempDirTest
{
};

TEST_F(FileLockTest, IsExclusiveAndSeenByTheFlockTool)
{
    const QString file = path(QStringLiteral("instance.lock"));
    FileLock first(file);
    FileLock second(file);
    ASSERT_TRUE(first.tryLock());
    // Both objects live in one process, so the lock must also exclude a second holder there, and
    // the attempt must fail instead of waiting.
    EXPECT_FALSE(second.tryLock());
    // The keeper's job tests the same lock with flock(1).
    EXPECT_EQ(
        QProcess::execute(QStringLiteral("flock"), { QStringLiteral("-n"), file, QStringLiteral("true") }),
        1);
    first.release();
    // With -n, flock gives 1 when the lock is taken and otherwise the status of the command it
    // ran, here 0 from true.
    EXPECT_EQ(
        QProcess::execute(QStringLiteral("flock"), { QStringLiteral("-n"), file, QStringLiteral("true") }),
        0);
    EXPECT_TRUE(second.tryLock());
}

TEST_F(FileLockTest, AFolderLockHoldsWhateverIsRemovedFromTheFolder)
{
    const QString kept = path(QStringLiteral("kept"));
    ASSERT_TRUE(QDir().mkpath(kept));
    FileLock held(kept);
    ASSERT_TRUE(held.tryLock());
    // The lock is on the folder itself, so creating and deleting a lock file inside it must not
    // loosen the hold.
    QFile stray(kept + QStringLiteral("/instance.lock"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.remove();
    FileLock other(kept);
    EXPECT_FALSE(other.tryLock());
    EXPECT_EQ(
        QProcess::execute(QStringLiteral("flock"), { QStringLiteral("-n"), kept, QStringLiteral("true") }),
        1);
    held.release();
    EXPECT_TRUE(other.tryLock());
}
