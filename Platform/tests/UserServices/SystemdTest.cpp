/*
 * Checks the text written into systemd units and the calls made to systemctl. Arguments and paths
 * go through the quoting functions and are compared with the exact unit text. The service class
 * gets a fake runner that answers from a lambda and records its calls, so no real systemctl runs
 * and the argument lists can be inspected afterwards. Whether the manager runs is decided from a
 * runtime folder, built up here step by step.
 */
#include "Platform/UserServices/SystemdUnitText.h"
#include "Platform/UserServices/SystemdUserServices.h"
#include "Platform/testing/FakeProcessRunner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarnwick::platform;

namespace {

TEST(SystemdUnitText, ExecArgumentsReachTheProgramUnchanged)
{
    // Each argument becomes one quoted word. Percent and dollar signs are doubled, since systemd
    // would otherwise expand them: 100% $HOME becomes 100%% $$HOME. A lone semicolon is quoted
    // because it would separate two commands, and an empty argument stays as a pair of quotes so
    // that it is not lost.
    const std::pair<QString, QString> cases[] = {
        { QStringLiteral("/usr/bin/app"), QStringLiteral("\"/usr/bin/app\"") },
        { QStringLiteral("/home/a b/it's"), QStringLiteral("\"/home/a b/it's\"") },
        { QStringLiteral("say \"hi\" \\ now"), QStringLiteral("\"say \\\"hi\\\" \\\\ now\"") },
        { QStringLiteral("100% $HOME ${X}"), QStringLiteral("\"100%% $$HOME $${X}\"") },
        { QStringLiteral("a\nb\tc\x01"), QStringLiteral("\"a\\nb\\tc\\x01\"") },
        { QStringLiteral(";"), QStringLiteral("\";\"") },
        { QString(), QStringLiteral("\"\"") },
    };
    for (const auto& [argument, word] : cases)
        EXPECT_EQ(systemd::execArgument(argument), word) << qPrintable(argument);
    EXPECT_EQ(systemd::execLine({ QStringLiteral("/bin/sh"), QStringLiteral("-c") }),
        QStringLiteral("\"/bin/sh\" \"-c\""));
}

TEST(SystemdUnitText, PathValuesKeepQuotesAndDoublePercents)
{
    // A path value is not split into words, so quotes and spaces stay as they are and only the
    // percent sign is doubled.
    EXPECT_EQ(systemd::pathValue(QStringLiteral("/home/o'neil/\"x\" 50%/m")),
        QStringLiteral("/home/o'neil/\"x\" 50%%/m"));
    // A relative path, a line break and a trailing space are refused with an exception instead of
    // being altered.
    for (const QString& bad :
        { QStringLiteral("relative/m"), QStringLiteral("/a\nb"), QStringLiteral("/a/b ") })
        EXPECT_THROW(systemd::pathValue(bad), UnitTextError) << qPrintable(bad);
}

TEST(SystemdUserServices, RunsSystemctlForTheUserFromArgumentLists)
{
    FakeProcessRunner runner;
    runner.answer = [](const QString&, const QStringList& arguments) {
        if (arguments.contains(QStringLiteral("show-environment")))
            return ProcessResult { 0, "DISPLAY=:1\nPATH=/usr/bin:/bin\nEMPTY=\n" };
        // systemctl reports a unit that is not active with status 3, so isActive() must read this
        // as false while the 0 for is-enabled reads as true.
        return ProcessResult { arguments.contains(QStringLiteral("is-active")) ? 3 : 0, {} };
    };
    SystemdUserServices services(
        runner, QStringLiteral("/cfg/systemd/user"), QStringLiteral("/usr/bin/systemctl"));
    EXPECT_TRUE(services.isEnabled(QStringLiteral("a b.path")));
    EXPECT_FALSE(services.isActive(QStringLiteral("a b.path")));
    const auto environment = services.environment();
    EXPECT_EQ(environment.value(QStringLiteral("DISPLAY")), QStringLiteral(":1"));
    // A variable set to nothing is still listed, so it can be told from one that is not set.
    EXPECT_TRUE(environment.contains(QStringLiteral("EMPTY")));
    EXPECT_EQ(services.importEnvironment({ QStringLiteral("DISPLAY"), QStringLiteral("XAUTHORITY") }), 0);
    EXPECT_EQ(
        services.unitFilePath(QStringLiteral("x.service")), QStringLiteral("/cfg/systemd/user/x.service"));

    // Four calls for five requests: unitFilePath() only joins the folder and the name.
    ASSERT_EQ(runner.calls.size(), 4);
    EXPECT_EQ(runner.calls[0].program, QStringLiteral("/usr/bin/systemctl"));
    // The unit name with a space stays a single argument, because no shell splits it.
    EXPECT_EQ(runner.calls[0].arguments,
        (QStringList { QStringLiteral("--user"), QStringLiteral("is-enabled"), QStringLiteral("--quiet"),
            QStringLiteral("a b.path") }));
    EXPECT_EQ(runner.calls[3].arguments,
        (QStringList { QStringLiteral("--user"), QStringLiteral("import-environment"),
            QStringLiteral("DISPLAY"), QStringLiteral("XAUTHORITY") }));
}

TEST(SystemdUserServices, AFailedRunCountsAsNotKnown)
{
    FakeProcessRunner runner;
    // A default result stands for a run that failed. The queries turn it into false or an empty
    // environment, while daemonReload() passes the status on as -1.
    runner.answer = [](const QString&, const QStringList&) { return ProcessResult {}; };
    SystemdUserServices services(runner, QStringLiteral("/cfg"));
    EXPECT_FALSE(services.isEnabled(QStringLiteral("u.path")));
    EXPECT_TRUE(services.environment().isEmpty());
    EXPECT_EQ(services.daemonReload(), -1);
}

// The manager is known to run by its socket; with no runtime folder to look in, it may still answer.
TEST(SystemdUserServices, TheManagerRunsWhereItsSocketIs)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    EXPECT_FALSE(SystemdUserServices::managerRuns(runtime.path()));
    ASSERT_TRUE(QDir(runtime.path()).mkpath(QStringLiteral("systemd")));
    // The folder alone is not enough; the entry named private inside it decides.
    EXPECT_FALSE(SystemdUserServices::managerRuns(runtime.path()));
    // A plain file serves as the socket here, so the answer rests on the path being there and not
    // on a connection.
    QFile socket(runtime.filePath(QStringLiteral("systemd/private")));
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    socket.close();
    EXPECT_TRUE(SystemdUserServices::managerRuns(runtime.path()));
    EXPECT_TRUE(SystemdUserServices::managerRuns(QString()));
}

} // namespace
