/*
 * Checks that SessionKeeper keeps a marker file, a systemd service and path unit, and the service
 * manager in step as a session is armed and disarmed. The marker changes at once, while a worker
 * writes or removes the units and calls systemctl in the order asked, so most tests wait for it
 * before they compare files and calls. A fake runner stands in for systemctl and remembers whether
 * the units are known. Other tests run the job's real shell command to check its pauses, its
 * quoting and its wait for a running instance.
 */
#include "TarnwickApp/Sessions/SessionKeeper.h"

#include "Platform/UserServices/SystemdUnitText.h"
#include "Platform/UserServices/SystemdUserServices.h"
#include "Platform/testing/FakeProcessRunner.h"
#include "TestSupport/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <sys/time.h>

// Readable failure messages for argument lists.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

using namespace tarnwick;
using platform::FakeProcessRunner;
using platform::ProcessResult;

namespace {

const QString kService = QStringLiteral("app.tarnwick.desktop.keeper.service");
const QString kPath = QStringLiteral("app.tarnwick.desktop.keeper.path");

// Index 0 holds "--user", so the systemctl verb comes second; value() gives an empty string for a
// shorter list.
QString verb(const QStringList& arguments)
{
    return arguments.value(1);
}

// Joins the keeper to a fake service manager, with all its files under the test's temporary
// folder. Tests steer the manager through the plain fields below, which the callbacks read at each
// call, so a change takes effect even after the keeper has been built.
class SessionKeeperTest : public test::TempDirTest
{
protected:
    SessionKeeperTest()
    {
        // Acts as a very small service manager: restart makes the units known and disable makes
        // them unknown. That is why a second arm gets status 0 from its queries without the test
        // setting anything.
        runner.answer = [this](const QString&, const QStringList& arguments) {
            const QString what = verb(arguments);
            if (what == QStringLiteral("is-enabled") || what == QStringLiteral("is-active"))
                return ProcessResult { managerKnowsUnits ? 0 : managerQueryStatus, {} };
            if (what == QStringLiteral("restart"))
                managerKnowsUnits = true;
            if (what == QStringLiteral("disable"))
                managerKnowsUnits = false;
            if (what == QStringLiteral("show-environment"))
                return ProcessResult { 0, managerEnvironment };
            return ProcessResult { 0, {} };
        };
        options.dataFolder = path(QStringLiteral("data/app.tarnwick.desktop"));
        options.program = path(QStringLiteral("bin/tarnwick"));
        // With no variables to compare, the keeper does not ask for the manager's environment,
        // which keeps show-environment out of the expected call lists.
        options.sessionVariables = {};
        options.runsInsideService = [this] { return insideService; };
        options.managerRuns = [this] { return managerRunning; };
    }

    // Builds the keeper on first use, so a test can change options before it. After
    // m_keeper.reset() the next call builds another one with the options of that moment.
    SessionKeeper& keeper()
    {
        if (!m_keeper)
            m_keeper = std::make_unique<SessionKeeper>(
                services, options, [this](const std::exception_ptr& error) { errors << error; });
        return *m_keeper;
    }

    // Lets a held runner go even when a failed assertion ended the test early, before the keeper
    // and its worker are destroyed.
    void TearDown() override { runner.release(); }

    // Asks, then waits until the keeper's worker has asked the service manager.
    void arm()
    {
        keeper().arm();
        settle();
    }
    void disarm()
    {
        keeper().disarm();
        settle();
    }
    // Runs until the worker has nothing left to do. Unit files and recorded calls may be read only
    // after this, as the worker could still be changing them.
    void settle() { test::run(keeper().idle()); }

    // Returns the calls made since the last take and clears them, so each comparison covers one
    // step of a test. Call it with the worker idle.
    QList<QStringList> takeCalls()
    {
        QList<QStringList> calls = runner.argumentLists();
        runner.calls.clear();
        for (QStringList& call : calls)
            call.removeFirst(); // "--user"
        return calls;
    }

    // Gives "<missing>" for a file that cannot be opened, so that an absent marker is not mistaken
    // for an empty one, which is its normal content.
    static QByteArray read(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }

    static void write(const QString& file, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    // The calls that load new unit files, in order. The reload comes first because the manager has
    // to read the files before it can enable and restart what they define.
    const QList<QStringList> kReload { { QStringLiteral("daemon-reload") },
        { QStringLiteral("enable"), kPath }, { QStringLiteral("stop"), kService },
        { QStringLiteral("restart"), kPath } };
    // is-active is asked only after is-enabled succeeded. An arm that finds the units unknown
    // therefore makes just the first query, written as kQueries.mid(0, 1) in the tests.
    const QList<QStringList> kQueries { { QStringLiteral("is-enabled"), QStringLiteral("--quiet"), kPath },
        { QStringLiteral("is-active"), QStringLiteral("--quiet"), kPath } };

    FakeProcessRunner runner;
    // The unit folder is a temporary one, so the units of the user who runs the tests are never
    // written or removed.
    platform::SystemdUserServices services { runner, path(QStringLiteral("config/systemd/user")),
        QStringLiteral("/usr/bin/systemctl") };
    SessionKeeperOptions options;
    bool managerKnowsUnits = false;
    int managerQueryStatus = 4;
    QByteArray managerEnvironment;
    bool insideService = false;
    bool managerRunning = true;
    QList<std::exception_ptr> errors;
    // Declared last and so destroyed first, while the services, the runner and the error list it
    // refers to still exist.
    std::unique_ptr<SessionKeeper> m_keeper;
};

TEST_F(SessionKeeperTest, FirstArmCreatesTheMarkerWritesBothUnitsAndLoadsThem)
{
    arm();
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(read(keeper().markerPath()), QByteArray());
    EXPECT_EQ(keeper().markerPath(), path(QStringLiteral("data/app.tarnwick.desktop/session.active")));
    EXPECT_EQ(keeper().serviceFilePath(), path(QStringLiteral("config/systemd/user/")) + kService);
    // One query fails with status 4, then the load sequence follows; is-active is not reached.
    EXPECT_EQ(takeCalls(), kQueries.mid(0, 1) + kReload);

    const QByteArray service = read(keeper().serviceFilePath());
    const QByteArray marker = keeper().markerPath().toUtf8();
    // The line end is part of the match, so "RestartSec=2" would not be satisfied by
    // "RestartSec=20".
    for (const QByteArray& line : { QByteArray("ConditionPathExists=" + marker), QByteArray("Restart=always"),
             QByteArray("RestartSec=2") })
        EXPECT_TRUE(service.contains(QByteArray(line + '\n'))) << line.constData();
    const QByteArray pathUnit = read(keeper().pathFilePath());
    EXPECT_TRUE(pathUnit.contains(QByteArray("PathExists=" + marker + '\n')));
    EXPECT_TRUE(pathUnit.contains(QByteArray("Unit=" + kService.toUtf8() + '\n')));
    EXPECT_TRUE(pathUnit.contains("WantedBy=default.target\n"));
}

TEST_F(SessionKeeperTest, NeitherUnitEverGivesUpWhileTheMarkerExists)
{
    // A notice unit an earlier version left behind.
    write(path(QStringLiteral("config/systemd/user/app.tarnwick.desktop.keeper-gave-up.service")), "old");
    arm();
    const QByteArray service = read(keeper().serviceFilePath());
    const QByteArray pathUnit = read(keeper().pathFilePath());
    for (const QByteArray& unit : { service, pathUnit }) {
        EXPECT_TRUE(unit.contains("StartLimitIntervalSec=0\n")) << unit.constData();
        // The search from position 1 skips the bracket that opens the file and finds the second
        // section header. The limit must stand before it, because systemd reads
        // StartLimitIntervalSec from [Unit]; an interval of 0 turns the start limit off.
        EXPECT_LT(unit.indexOf("StartLimitIntervalSec="), unit.indexOf("\n[", 1))
            << "limits belong to [Unit]";
        EXPECT_FALSE(unit.contains("StartLimitBurst=")) << unit.constData();
        EXPECT_FALSE(unit.contains("OnFailure=")) << unit.constData();
    }
    EXPECT_FALSE(QFile::exists(keeper().noticeFilePath()));
}

TEST(SessionKeeperRelaunch, ThePauseDoublesWithEachQuickEndUpToHalfAMinute)
{
    struct Case
    {
        int quickEnds;
        int pause; // added to the manager's 2 seconds
    };
    // With the manager's 2 seconds added, the waits are 2, 4, 8, 16 and then 30. The fifth would
    // be 32 by doubling, so it is cut to 30, which gives a pause of 28, and any higher count stays
    // there.
    const Case cases[] = { { 0, 0 }, { 1, 2 }, { 2, 6 }, { 3, 14 }, { 4, 28 }, { 5, 28 }, { 40, 28 } };
    for (const Case& c : cases)
        EXPECT_EQ(SessionKeeper::relaunchPauseSeconds(c.quickEnds), c.pause) << c.quickEnds;
    // The list ends at the first pause that reaches the limit, so its last entry also serves for
    // larger counts.
    EXPECT_EQ(SessionKeeper::relaunchPauses(), (QList<int> { 0, 2, 6, 14, 28 }));
}

TEST_F(SessionKeeperTest, TheJobPausesLongerAfterEachQuickEndAndNotAfterALongRun)
{
    // The program ends at once; the clock and the pauses are the test's own.
    write(options.program, "#!/bin/sh\necho ran >> \"$(dirname \"$0\")/runs\"\n");
    QFile::setPermissions(options.program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    options.clockProgram = path(QStringLiteral("bin/clock"));
    write(options.clockProgram, "#!/bin/sh\ncat \"$(dirname \"$0\")/now\"\n");
    QFile::setPermissions(options.clockProgram, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Writes down the seconds it was asked to wait and returns at once, so the test takes no real
    // time.
    options.sleepProgram = path(QStringLiteral("bin/pause"));
    write(options.sleepProgram, "#!/bin/sh\necho \"$1\" >> \"$(dirname \"$0\")/pauses\"\n");
    QFile::setPermissions(options.sleepProgram, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    write(path(QStringLiteral("data/app.tarnwick.desktop/session.active")), {});
    const QStringList command = keeper().jobCommand();

    // Seconds of the clock at each start of the job: killed over and over, then a long run, then a
    // state file someone wrote garbage into.
    const int starts[] = { 1000, 1002, 1006, 1014, 1030, 1060, 1090, 1200, 1202 };
    for (const int now : starts) {
        write(path(QStringLiteral("bin/now")), QByteArray::number(now) + '\n');
        QProcess job;
        job.start(command.first(), command.mid(1));
        ASSERT_TRUE(job.waitForFinished(30000));
        EXPECT_EQ(job.exitCode(), 0) << now;
    }
    EXPECT_EQ(read(path(QStringLiteral("bin/pauses"))), QByteArray("2\n6\n14\n28\n28\n28\n2\n"));
    // Counting the runs shows that a pause only delays the program: all nine starts reached it.
    EXPECT_EQ(read(path(QStringLiteral("bin/runs"))).count("ran"), int(std::size(starts)));

    write(keeper().relaunchStatePath(), "x y\n");
    QProcess job;
    job.start(command.first(), command.mid(1));
    ASSERT_TRUE(job.waitForFinished(30000));
    // The list is the same as before, so this start added no pause.
    EXPECT_EQ(read(path(QStringLiteral("bin/pauses"))), QByteArray("2\n6\n14\n28\n28\n28\n2\n"))
        << "an unreadable state starts afresh";
}

TEST_F(SessionKeeperTest, TheUnitsPassSystemdsOwnCheck)
{
    const QString analyze = QStandardPaths::findExecutable(QStringLiteral("systemd-analyze"));
    if (analyze.isEmpty())
        GTEST_SKIP() << "systemd-analyze is not installed";
    // Set before the first arm builds the keeper. The quotes, percent sign, dollar and spaces all
    // end up in the unit text that systemd then parses.
    options.dataFolder = path(QStringLiteral("it's 50% \"odd\" $HOME/data"));
    arm();
    ASSERT_TRUE(errors.isEmpty());
    // Only the check's own manager, in test mode, with a runtime folder of its own.
    const QString runtime = path(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    // A runtime folder is expected to be open to its owner only.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess check;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    check.setProcessEnvironment(environment);
    check.start(analyze,
        { QStringLiteral("verify"), QStringLiteral("--user"), keeper().serviceFilePath(),
            keeper().pathFilePath() });
    ASSERT_TRUE(check.waitForFinished(60000));
    // Both streams are joined because the search for ".keeper." has to see all messages. That text
    // is part of both unit file names, so a warning that names either one fails the test even when
    // the exit code is 0.
    const QString said = QString::fromUtf8(check.readAllStandardError() + check.readAllStandardOutput());
    EXPECT_EQ(check.exitCode(), 0) << qPrintable(said);
    // Unknown or unparsable settings are only warned about.
    EXPECT_FALSE(said.contains(QStringLiteral(".keeper."))) << qPrintable(said);
}

TEST_F(SessionKeeperTest, SecondArmOnlyQueries)
{
    arm();
    // Moves the file's time back to second 1000. A rewrite would set it to the present, so finding
    // 1000 after the second arm shows that the file was left alone.
    const timeval past[2] = { { 1000, 0 }, { 1000, 0 } };
    ASSERT_EQ(::utimes(QFile::encodeName(keeper().serviceFilePath()).constData(), past), 0);
    takeCalls();

    arm();
    EXPECT_EQ(takeCalls(), kQueries);
    EXPECT_EQ(QFileInfo(keeper().serviceFilePath()).lastModified().toSecsSinceEpoch(), 1000);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(SessionKeeperTest, AChangedFileIsRewrittenAndReloaded)
{
    arm();
    const QByteArray expected = read(keeper().serviceFilePath());
    // Only the file differs here; the manager still knows the units and answers both queries with
    // 0. The changed text alone has to lead to the rewrite and the reload.
    write(keeper().serviceFilePath(), "[Service]\nExecStart=/old/place/tarnwick\n");
    takeCalls();

    arm();
    EXPECT_EQ(read(keeper().serviceFilePath()), expected);
    EXPECT_EQ(takeCalls(), kQueries + kReload);
}

TEST_F(SessionKeeperTest, UnitsTheManagerDoesNotKnowAreWrittenAgainAndReloaded)
{
    // Removed by hand (status 4: no such unit), or systemctl could not run at all (-1).
    for (int status : { 4, -1 }) {
        arm();
        // The files on disk stay correct, so only the manager's answer can cause the reload. The
        // restart in it makes the units known again, which the arm at the start of the next round
        // relies on.
        managerKnowsUnits = false;
        managerQueryStatus = status;
        takeCalls();
        arm();
        EXPECT_EQ(takeCalls(), kQueries.mid(0, 1) + kReload) << status;
    }
}

TEST_F(SessionKeeperTest, AnExistingMarkerIsLeftAsItIs)
{
    // The marker is normally empty, so text inside it shows whether arm created it anew or cut it
    // short.
    write(path(QStringLiteral("data/app.tarnwick.desktop/session.active")), "kept");
    arm();
    EXPECT_EQ(read(keeper().markerPath()), QByteArray("kept"));
}

TEST_F(SessionKeeperTest, QuotesSpacesAndSpecialCharactersInPathsAreEscapedForSystemdAndTheShell)
{
    const QString odd = QStringLiteral("it's \"odd\" 50% $HOME; `x`");
    options.dataFolder = path(odd + QStringLiteral("/data"));
    // The program's own name holds an apostrophe too, which would end a single-quoted shell string
    // if it were not escaped.
    options.program = path(odd + QStringLiteral("/bin/tar'nwick"));
    arm();
    ASSERT_TRUE(errors.isEmpty());

    const QString service = QString::fromUtf8(read(keeper().serviceFilePath()));
    // In the condition only the percent sign is doubled, because systemd expands specifiers there
    // but no variables. The command line needs the dollar doubled as well, hence "50%% $$HOME"
    // further down.
    EXPECT_TRUE(service.contains(QStringLiteral("ConditionPathExists=")
        + keeper().markerPath().replace(QStringLiteral("%"), QStringLiteral("%%"))));
    EXPECT_TRUE(service.contains(platform::systemd::execArgument(options.program)));
    EXPECT_TRUE(service.contains(QStringLiteral("50%% $$HOME")));
    EXPECT_FALSE(service.contains(QStringLiteral("50% $HOME")));

    // The job's command reaches the program at that path without any shell reading it as code.
    write(options.program, "#!/bin/sh\necho started \"$@\" > \"$(dirname \"$0\")/ran\"\n");
    QFile::setPermissions(options.program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    disarm(); // frees nothing: the lock stays with this process
    m_keeper.reset(); // releases the instance lock, as the program's exit would
    options.runsInsideService = {};
    // This keeper lives for this one statement and is gone before the job starts, so it cannot be
    // the instance the job waits for.
    const QStringList command = SessionKeeper(services, options, {}).jobCommand();
    QProcess job;
    job.start(command.first(), command.mid(1));
    ASSERT_TRUE(job.waitForFinished(30000));
    EXPECT_EQ(job.exitCode(), 0);
    // Without a window: the keeper restarts the program in the background.
    EXPECT_EQ(read(path(odd + QStringLiteral("/bin/ran"))), QByteArray("started --background\n"));
}

TEST_F(SessionKeeperTest, TheJobWaitsForARunningInstanceInsteadOfStartingASecond)
{
    // The program would leave bin/ran behind if the job started it, which the end of the test
    // looks for.
    write(options.program, "#!/bin/sh\necho started > \"$(dirname \"$0\")/ran\"\n");
    QFile::setPermissions(options.program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    arm(); // this process now holds the instance lock
    // Nothing deleted in its folder frees it.
    QFile::remove(path(QStringLiteral("data/app.tarnwick.desktop/instance.lock")));

    const QStringList command = keeper().jobCommand();
    QProcess job;
    job.start(command.first(), command.mid(1));
    ASSERT_TRUE(job.waitForStarted(30000));
    // Once the job has become the blocking flock, it waits for this instance.
    const QString cmdline = QStringLiteral("/proc/%1/cmdline").arg(job.processId());
    // The process id stays the same while the job turns from shell into flock, so its command line
    // can be polled. The kernel separates the arguments with zero bytes. Waiting for a flock
    // without "-n" skips the attempt that does not block and reaches the one that does.
    ASSERT_TRUE(test::spinUntil(
        [&] {
            // Whole arguments: the temporary folder's random name may itself hold "-n".
            const QList<QByteArray> args = read(cmdline).split('\0');
            return args.first() == "/usr/bin/flock" && !args.contains("-n");
        },
        1000000));
    EXPECT_EQ(job.state(), QProcess::Running);
    // Giving up the lock lets flock return. The job then ends with 0 and leaves the program
    // unstarted.
    m_keeper.reset(); // the instance ends
    ASSERT_TRUE(job.waitForFinished(30000));
    EXPECT_EQ(job.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("bin/ran")))) << "a second instance was started";
}

TEST_F(SessionKeeperTest, DisarmRemovesTheMarkerBeforeAskingTheServiceManager)
{
    arm();
    takeCalls();
    bool markerGoneFirst = false;
    // A copy of the fixture's answer, since the next line replaces it and the new one still passes
    // each call on to it.
    const auto answer = runner.answer;
    runner.answer = [&](const QString& program, const QStringList& arguments) {
        // The runner has recorded the current call by now, so a size of 1 means the first one. The
        // marker is looked at then and not after disarm, when it would be gone in either order.
        if (runner.calls.size() == 1)
            markerGoneFirst = !QFile::exists(keeper().markerPath());
        return answer(program, arguments);
    };
    disarm();
    EXPECT_TRUE(markerGoneFirst);
    EXPECT_FALSE(QFile::exists(keeper().serviceFilePath()));
    EXPECT_FALSE(QFile::exists(keeper().pathFilePath()));
    // The path unit is stopped before the service because it is the one that can start the service
    // again. The reload comes last, after the unit files are gone.
    EXPECT_EQ(takeCalls(),
        (QList<QStringList> { { QStringLiteral("stop"), kPath }, { QStringLiteral("disable"), kPath },
            { QStringLiteral("stop"), kService }, { QStringLiteral("daemon-reload") } }));
}

TEST_F(SessionKeeperTest, DisarmWithoutUnitsRunsNothingAndStillRemovesTheMarker)
{
    write(path(QStringLiteral("data/app.tarnwick.desktop/session.active")), {});
    disarm();
    EXPECT_FALSE(QFile::exists(keeper().markerPath()));
    // With no unit files there is nothing to stop or disable, so the manager is not even queried.
    EXPECT_TRUE(runner.calls.isEmpty());
}

// Without a service manager no systemctl runs: the marker still comes and goes with the session, the
// units are installed by the first start that has a manager, and units left from one are taken away.
TEST_F(SessionKeeperTest, WithoutAServiceManagerNothingAsksItAndTheMarkerStillHolds)
{
    managerRunning = false;
    arm();
    EXPECT_TRUE(QFile::exists(keeper().markerPath()));
    EXPECT_FALSE(QFile::exists(keeper().serviceFilePath()));
    EXPECT_TRUE(takeCalls().isEmpty());

    managerRunning = true;
    arm();
    // The marker is already there from the first arm, and that must not keep this one from
    // installing the units.
    EXPECT_EQ(takeCalls(), kQueries.mid(0, 1) + kReload);
    EXPECT_TRUE(QFile::exists(keeper().pathFilePath()));

    managerRunning = false;
    disarm();
    EXPECT_FALSE(QFile::exists(keeper().markerPath()));
    EXPECT_FALSE(QFile::exists(keeper().serviceFilePath()));
    EXPECT_FALSE(QFile::exists(keeper().pathFilePath()));
    // The unit files were removed directly, without a stop, a disable or a reload.
    EXPECT_TRUE(takeCalls().isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(SessionKeeperTest, InsideItsOwnServiceTheProgramNeverStopsThatService)
{
    // Stopping the service from inside it would end the very process that asked. Outside it, both
    // the load sequence and disarm contain this stop, so the loop below covers the calls of both.
    insideService = true;
    arm();
    disarm();
    for (const QStringList& call : takeCalls())
        EXPECT_NE(call, (QStringList { QStringLiteral("stop"), kService }));
}

TEST_F(SessionKeeperTest, AServiceManagerThatNeverAnswersBlocksNeitherArmNorDisarm)
{
    runner.hold();
    // Called on the keeper directly, since the fixture's arm() would wait for the worker, which is
    // stuck on the held call.
    keeper().arm(); // returns although systemctl never does
    EXPECT_TRUE(QFile::exists(keeper().markerPath())) << "the marker is there before arm returns";
    ASSERT_TRUE(test::waitUntil([this] { return runner.callCount() == 1; }));
    keeper().disarm();
    EXPECT_FALSE(QFile::exists(keeper().markerPath())) << "the marker is gone before disarm returns";
    // Still one call: the disarm is queued behind the arm and has not reached the manager,
    // although its marker is already removed.
    EXPECT_EQ(runner.callCount(), 1);

    EXPECT_FALSE(runner.gaveUp()) << "arm or disarm waited for the service manager";
    runner.release();
    // After the release the worker finishes the arm and then the disarm, so units written by the
    // first are removed by the second.
    settle();
    EXPECT_FALSE(QFile::exists(keeper().serviceFilePath()));
    EXPECT_FALSE(QFile::exists(keeper().pathFilePath()));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(SessionKeeperTest, RequestsReachTheServiceManagerInTheOrderAskedAndTheLastOneHolds)
{
    const QList<QStringList> kDisarmCalls { { QStringLiteral("stop"), kPath },
        { QStringLiteral("disable"), kPath }, { QStringLiteral("stop"), kService },
        { QStringLiteral("daemon-reload") } };
    const QList<QStringList> kFirstArm = kQueries.mid(0, 1) + kReload;
    struct Case
    {
        QString requests; // a: arm, d: disarm, asked while the manager has not answered yet
        bool armed;
        QList<QStringList> calls;
    };
    // In "ada" the disarm makes the units unknown, so the second arm loads them in full again. In
    // "aa" the second arm finds them known and only queries. In "da" the disarm finds no units and
    // makes no call.
    const Case cases[] = {
        { QStringLiteral("a"), true, kFirstArm },
        { QStringLiteral("ad"), false, kFirstArm + kDisarmCalls },
        { QStringLiteral("ada"), true, kFirstArm + kDisarmCalls + kFirstArm },
        { QStringLiteral("da"), true, kFirstArm },
        { QStringLiteral("aa"), true, kFirstArm + kQueries },
    };
    for (const Case& c : cases) {
        // The old keeper goes first, so that it is not at work while its marker and units are
        // deleted and the manager's state is set back.
        m_keeper.reset();
        QFile::remove(path(QStringLiteral("data/app.tarnwick.desktop/session.active")));
        QDir(path(QStringLiteral("config"))).removeRecursively();
        managerKnowsUnits = false;
        takeCalls();

        // Holding the runner keeps the first call from being answered until the last request is
        // made, so the requests really pile up. After the release the calls have to appear in full
        // and in order, not merged into the final state.
        runner.hold();
        for (QChar request : c.requests) {
            if (request == u'a')
                keeper().arm();
            else
                keeper().disarm();
        }
        runner.release();
        settle();
        const QString label = c.requests;
        EXPECT_EQ(QFile::exists(keeper().markerPath()), c.armed) << qPrintable(label);
        EXPECT_EQ(QFile::exists(keeper().serviceFilePath()), c.armed) << qPrintable(label);
        EXPECT_EQ(QFile::exists(keeper().pathFilePath()), c.armed) << qPrintable(label);
        EXPECT_EQ(takeCalls(), c.calls) << qPrintable(label);
    }
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(SessionKeeperTest, AFailedFileStepIsLoggedAndStopsArming)
{
    // A regular file in the place of a parent folder makes creating any folder below it fail,
    // whoever runs the test.
    write(path(QStringLiteral("blocker")), "a file where a folder should be");
    struct Case
    {
        QString dataFolder;
        QString unitFolder;
        SessionKeeperError::Step step;
    };
    // Each row breaks one step: creating the marker's folder, writing a path with a line break,
    // which would split a unit setting in two, and creating the unit folder.
    const Case cases[] = {
        { path(QStringLiteral("blocker/data")), path(QStringLiteral("units")),
            SessionKeeperError::Step::markerFolder },
        { path(QStringLiteral("line\nbreak")), path(QStringLiteral("units")),
            SessionKeeperError::Step::unitText },
        { path(QStringLiteral("data")), path(QStringLiteral("blocker/units")),
            SessionKeeperError::Step::unitFolder },
    };
    for (const Case& c : cases) {
        errors.clear();
        runner.calls.clear();
        options.dataFolder = c.dataFolder;
        // Each row needs its own unit folder, so it builds its own services and keeper and leaves
        // the fixture's unused.
        platform::SystemdUserServices local(runner, c.unitFolder, QStringLiteral("/usr/bin/systemctl"));
        SessionKeeper localKeeper(local, options, [this](const std::exception_ptr& e) { errors << e; });
        localKeeper.arm();
        test::run(localKeeper.idle());
        // An assertion and not an expectation, because errors.first() below needs an entry.
        ASSERT_EQ(errors.size(), 1);
        try {
            std::rethrow_exception(errors.first());
        } catch (const SessionKeeperError& error) {
            EXPECT_EQ(error.step(), c.step) << qPrintable(error.description());
        }
        // No reload may follow a failed step, or the manager would load units that are missing or
        // out of date.
        for (const QStringList& call : runner.argumentLists())
            EXPECT_FALSE(call.contains(QStringLiteral("daemon-reload")));
    }
}

TEST_F(SessionKeeperTest, PassesTheDisplayToTheServiceManagerWhenItsDiffers)
{
    qputenv("TARNWICK_TEST_DISPLAY", ":7");
    // The second variable is not set in this process. The expected import names only the first, so
    // an unset one must not be passed on.
    options.sessionVariables
        = { QStringLiteral("TARNWICK_TEST_DISPLAY"), QStringLiteral("TARNWICK_TEST_UNSET") };
    // The manager has :3 and this process :7, so arm has to import the variable. Once the manager
    // reports :7 as well, the next arm still reads its environment but imports nothing.
    managerEnvironment = "TARNWICK_TEST_DISPLAY=:3\n";
    arm();
    EXPECT_TRUE(takeCalls().contains(
        QStringList { QStringLiteral("import-environment"), QStringLiteral("TARNWICK_TEST_DISPLAY") }));
    managerEnvironment = "TARNWICK_TEST_DISPLAY=:7\n";
    arm();
    EXPECT_EQ(takeCalls(), kQueries + QList<QStringList> { { QStringLiteral("show-environment") } });
    // Removed again because the environment belongs to the whole process and would stay set for
    // later tests.
    qunsetenv("TARNWICK_TEST_DISPLAY");
}

} // namespace
