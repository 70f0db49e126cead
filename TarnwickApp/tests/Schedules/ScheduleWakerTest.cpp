/*
 * Runs ScheduleWaker against a fake process runner and a temporary folder, then checks the unit
 * files it writes and the systemctl calls it makes, in order. The scripted answers share one flag,
 * managerKnowsTimer: a restart sets it, a disable clears it, and both queries report it, so
 * earlier commands shape later answers. The waker is made on first use, so a test changes the
 * options before that or resets m_waker afterwards. Tests call takeCalls() between steps so that
 * an expectation covers only the calls since the last one.
 */
#include "TarnwickApp/Schedules/ScheduleWaker.h"

#include "Platform/testing/FakeAsyncProcessRunner.h"
#include "ScheduleTestSupport.h"
#include "TarnwickApp/testing/FakeScheduleSeams.h"
#include "TestSupport/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;
using platform::ProcessResult;

namespace {

const QString kTimer = QStringLiteral("app.tarnwick.desktop.waker.timer");
const QString kService = QStringLiteral("app.tarnwick.desktop.waker.service");

class ScheduleWakerTest : public TempDirTest
{
protected:
    ScheduleWakerTest()
    {
        // Here the verb is the second argument, while the lists compared in the tests begin with
        // the verb. value(1) gives an empty string for a shorter list, which then falls through to
        // the plain success at the end.
        runner.answer = [this](const QString&, const QStringList& arguments) {
            const QString verb = arguments.value(1);
            // Exit code 0 means yes and 1 means no, as with the real systemctl queries.
            if (verb == QStringLiteral("is-enabled") || verb == QStringLiteral("is-active"))
                return ProcessResult { managerKnowsTimer ? 0 : 1, {} };
            if (verb == QStringLiteral("restart"))
                managerKnowsTimer = true;
            if (verb == QStringLiteral("disable"))
                managerKnowsTimer = false;
            return ProcessResult { 0, {} };
        };
        options.program = path(QStringLiteral("bin/tarnwick"));
        options.unitFolder = path(QStringLiteral("config/systemd/user"));
        options.systemctl = QStringLiteral("/usr/bin/systemctl");
        options.sessionVariables = {};
    }

    ScheduleWaker& waker()
    {
        // Made on demand, so that a test can set the options or put the runner on hold first, and
        // can start over with m_waker.reset().
        if (!m_waker)
            m_waker = std::make_unique<ScheduleWaker>(
                runner, options, [this](const std::exception_ptr& error) { errors << error; });
        return *m_waker;
    }

    QList<QStringList> takeCalls()
    {
        // The list is taken before the record is cleared, so a second call in a row returns
        // nothing.
        QList<QStringList> calls = runner.userCalls();
        runner.calls.clear();
        return calls;
    }

    static QByteArray read(const QString& file)
    {
        QFile in(file);
        // The marker text keeps a file that cannot be opened apart from one that is empty.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }

    void releaseAll()
    {
        // An answer can lead the waker to start its next command, so events are processed after
        // each release before looking again. The limit of 100 rounds ends the loop if commands
        // keep coming, and the assertion below then reports it.
        for (int i = 0; i < 100 && runner.waiting() > 0; ++i) {
            runner.releaseOne();
            processEvents();
        }
        ASSERT_EQ(runner.waiting(), 0);
    }

    // The order matters: is-active is asked only after is-enabled has said yes, so a timer the
    // manager does not know costs just the first query.
    const QList<QStringList> kQueries { { QStringLiteral("is-enabled"), QStringLiteral("--quiet"), kTimer },
        { QStringLiteral("is-active"), QStringLiteral("--quiet"), kTimer } };
    // The reload comes first because systemd must read the new files before it can enable and
    // restart the timer they describe.
    const QList<QStringList> kReload { { QStringLiteral("daemon-reload") },
        { QStringLiteral("enable"), kTimer }, { QStringLiteral("restart"), kTimer } };
    // Here the reload comes last, and only the timer is named, not the service.
    const QList<QStringList> kRemoval { { QStringLiteral("stop"), kTimer },
        { QStringLiteral("disable"), kTimer }, { QStringLiteral("daemon-reload") } };

    platform::FakeAsyncProcessRunner runner;
    ScheduleWakerOptions options;
    // Starts as false, so the first update in a test finds no timer and installs one.
    bool managerKnowsTimer = false;
    QList<std::exception_ptr> errors;
    // Declared last so that it is destroyed first, while the runner it uses and the error list its
    // callback writes to still exist.
    std::unique_ptr<ScheduleWaker> m_waker;
};

// Two schedules that share Monday 09:30, one that is off, and the week's first and last minutes.
QList<SessionSchedule> sampleSchedules()
{
    // Starts are minutes after midnight: 570 is 9 * 60 + 30, so 09:30, and 1439 is 23:59.
    return { makeSchedule({ wednesday, monday }, 570, 60),
        makeSchedule({ saturday }, 1425, 15, QUuid::createUuid(), false),
        makeSchedule({ monday, sunday }, 570, 30), makeSchedule({ saturday }, 1439, 15),
        makeSchedule({ sunday }, 0, 15) };
}

} // namespace

TEST_F(ScheduleWakerTest, TimerHasOneSortedEntryPerActiveScheduleAndWeekday)
{
    using E = ScheduleWaker::CalendarEntry;
    // An entry is weekday, hour, minute, with Sunday as 0, one less than the schedule's own
    // number. Monday 09:30 appears twice because two active schedules start then, and Saturday
    // 23:45 (minute 1425) is absent because that schedule is off.
    const QList<E> expected { { 0, 0, 0 }, { 0, 9, 30 }, { 1, 9, 30 }, { 1, 9, 30 }, { 3, 9, 30 },
        { 6, 23, 59 } };
    EXPECT_EQ(ScheduleWaker::calendarEntries(sampleSchedules()), expected);

    waker().update(sampleSchedules());
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(read(waker().timerFilePath()),
        QByteArray("[Unit]\n"
                   "Description=Opens Tarnwick when a focus schedule starts\n"
                   "\n"
                   "[Timer]\n"
                   "OnCalendar=Sun *-*-* 00:00:00\n"
                   "OnCalendar=Sun *-*-* 09:30:00\n"
                   "OnCalendar=Mon *-*-* 09:30:00\n"
                   "OnCalendar=Mon *-*-* 09:30:00\n"
                   "OnCalendar=Wed *-*-* 09:30:00\n"
                   "OnCalendar=Sat *-*-* 23:59:00\n"
                   "AccuracySec=1s\n"
                   "Unit=app.tarnwick.desktop.waker.service\n"
                   "\n"
                   "[Install]\n"
                   "WantedBy=timers.target\n"));
    EXPECT_EQ(read(waker().serviceFilePath()),
        QByteArray("[Unit]\n"
                   "Description=Opens Tarnwick in the background for a focus schedule\n"
                   "\n"
                   "[Service]\n"
                   "Type=simple\n"
                   "ExecStart=\""
            + options.program.toUtf8() + "\" \"--background\"\n"));
    EXPECT_EQ(waker().timerFilePath(), options.unitFolder + u'/' + kTimer);
}

TEST_F(ScheduleWakerTest, UnitsAreRewrittenOnlyWhenChangedOrUnknownToTheManager)
{
    waker().update(sampleSchedules());
    // The manager does not know the timer yet, so is-enabled fails and is-active is skipped before
    // the install commands.
    EXPECT_EQ(takeCalls(), kQueries.mid(0, 1) + kReload);
    const QDateTime written = QFileInfo(waker().timerFilePath()).lastModified();

    waker().update(sampleSchedules());
    EXPECT_EQ(takeCalls(), kQueries) << "the same schedules only ask";

    managerKnowsTimer = false; // lost by the manager, file unchanged
    waker().update(sampleSchedules());
    EXPECT_EQ(takeCalls(), kQueries.mid(0, 1) + kReload);

    QList<SessionSchedule> moved = sampleSchedules();
    // Minute 600 is 10:00. The first schedule covers Monday and Wednesday, so both of its entries
    // move, while the third one keeps a Monday entry at 09:30.
    moved[0].startMinute = 600;
    waker().update(moved);
    // Both queries say yes this time, so it is the changed text alone that causes the reload.
    EXPECT_EQ(takeCalls(), kQueries + kReload);
    EXPECT_TRUE(read(waker().timerFilePath()).contains("OnCalendar=Mon *-*-* 10:00:00\n"));
    // No temporary file may stay beside the timer once the update is done.
    EXPECT_FALSE(QFile::exists(waker().timerFilePath() + QStringLiteral(".tmp")))
        << written.toString().toStdString();
}

TEST_F(ScheduleWakerTest, AddedStartsJoinTheInstalledOnesAndNeverRemoveThem)
{
    waker().update({ makeSchedule({ monday }, 570, 60) });
    // Monday 09:30 is already in the timer and is not added again, so the two schedules bring only
    // one new entry, Friday 10:00, with weekday number 5.
    waker().add({ makeSchedule({ friday }, 600, 30), makeSchedule({ monday }, 570, 60) });
    using E = ScheduleWaker::CalendarEntry;
    EXPECT_EQ(ScheduleWaker::timerEntries(read(waker().timerFilePath())),
        (QList<E> { { 1, 9, 30 }, { 5, 10, 0 } }));
    takeCalls();

    // This schedule is off and its start is already in the timer, so it gives no reason to write.
    // The waker still asks both queries.
    waker().add({ makeSchedule({ friday }, 600, 30, QUuid::createUuid(), false) });
    EXPECT_EQ(takeCalls(), kQueries) << "nothing new: the timer stays as it is";
    EXPECT_EQ(ScheduleWaker::timerEntries(read(waker().timerFilePath())).size(), 2);

    waker().remove();
    takeCalls();
    // With the units gone and nothing to add, no command runs and no file comes back.
    waker().add({});
    EXPECT_TRUE(takeCalls().isEmpty());
    EXPECT_FALSE(QFile::exists(waker().timerFilePath()));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ScheduleWakerTest, NoActiveScheduleRemovesBothUnitsButNeverStopsTheService)
{
    waker().update(sampleSchedules());
    takeCalls();

    QList<SessionSchedule> off = sampleSchedules();
    for (SessionSchedule& schedule : off)
        schedule.isActive = false;
    // Removal asks no queries first. The service runs the program itself as its main process, so
    // stopping it would end a running program; the expected commands therefore stop only the
    // timer.
    waker().update(off);
    EXPECT_EQ(takeCalls(), kRemoval);
    EXPECT_FALSE(QFile::exists(waker().timerFilePath()));
    EXPECT_FALSE(QFile::exists(waker().serviceFilePath()));

    waker().update({});
    EXPECT_TRUE(takeCalls().isEmpty()) << "nothing installed, nothing asked";
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ScheduleWakerTest, SystemctlNeverBlocksAndUpdatesApplyInOrder)
{
    struct Case
    {
        const char* what;
        QList<QList<SessionSchedule>> asked;
        bool installedAtEnd;
    };
    const QList<SessionSchedule> some = sampleSchedules();
    // The last case starts with a removal while nothing is installed, which must not hold up or
    // cancel the install behind it.
    const Case cases[] = {
        { "install, then remove", { some, {} }, false },
        { "install, remove, install again", { some, {}, some }, true },
        { "remove, then install", { {}, some }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new waker, an empty disk and a manager that knows nothing, so no
        // result carries over from the case before.
        m_waker.reset();
        QDir(options.unitFolder).removeRecursively();
        managerKnowsTimer = false;
        // While on hold, the runner keeps its answers back until releaseAll() lets them go one by
        // one.
        runner.hold = true;
        takeCalls();

        // All requests are made before any answer arrives, so the later ones reach a waker that is
        // still busy with an earlier one.
        for (const auto& schedules : c.asked)
            waker().update(schedules);
        EXPECT_TRUE(waker().isBusy()) << "waiting for the service manager";
        releaseAll();
        EXPECT_FALSE(waker().isBusy());
        // The files and the manager must both match the last request; checking one alone would
        // miss an update that stopped halfway.
        EXPECT_EQ(QFile::exists(waker().timerFilePath()), c.installedAtEnd);
        EXPECT_EQ(managerKnowsTimer, c.installedAtEnd);
    }
    runner.hold = false;
}

TEST_F(ScheduleWakerTest, AWakerReleasedMidUpdateStopsQuietly)
{
    runner.hold = true;
    waker().update(sampleSchedules());
    // Only the first query is out at this point, and the waker is destroyed while its answer is
    // pending.
    ASSERT_EQ(runner.waiting(), 1);
    m_waker.reset();
    releaseAll();
    // The late answer must lead to no second command. The folder is missing too, as nothing is
    // written before that first answer.
    EXPECT_EQ(takeCalls().size(), 1);
    EXPECT_FALSE(QFile::exists(options.unitFolder));
}

TEST_F(ScheduleWakerTest, FailuresAreReportedAndLeaveTheInstalledUnits)
{
    waker().update(sampleSchedules());
    const QByteArray installed = read(waker().timerFilePath());
    takeCalls();

    // A program name systemd refuses is reported; nothing is written or asked.
    options.program = path(QStringLiteral("it's/tarnwick"));
    // A new waker is needed so that the changed program path is the one in use.
    m_waker.reset();
    QList<SessionSchedule> moved = sampleSchedules();
    moved[0].startMinute = 600;
    waker().update(moved);
    ASSERT_EQ(errors.size(), 1);
    try {
        // An exception of another type is not caught here and fails the test, so the check covers
        // both the type and the step.
        std::rethrow_exception(errors.front());
    } catch (const ScheduleWakerError& error) {
        EXPECT_EQ(error.step(), ScheduleWakerError::Step::unitText);
    }
    // The program path is refused before the first query, so the units of the earlier waker stay
    // exactly as they were.
    EXPECT_TRUE(takeCalls().isEmpty());
    EXPECT_EQ(read(waker().timerFilePath()), installed);

    // A folder that cannot be made.
    options.program = path(QStringLiteral("bin/tarnwick"));
    options.unitFolder = path(QStringLiteral("blocked/systemd/user"));
    // A plain file stands where a parent folder is needed, so the folders below it cannot be
    // created.
    QFile blocker(path(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    m_waker.reset();
    waker().update(moved);
    // The list still holds the error from the first half, so the new one is the second and is read
    // with back().
    ASSERT_EQ(errors.size(), 2);
    try {
        std::rethrow_exception(errors.back());
    } catch (const ScheduleWakerError& error) {
        EXPECT_EQ(error.step(), ScheduleWakerError::Step::unitFolder);
    }
}

TEST_F(ScheduleWakerTest, GeneratedUnitsPassSystemdVerification)
{
    const QString analyze = QStandardPaths::findExecutable(QStringLiteral("systemd-analyze"));
    if (analyze.isEmpty())
        GTEST_SKIP() << "systemd-analyze is not installed";
    // A program path with a space, '$' and '%' in it, which the unit must carry unchanged.
    options.program = path(QStringLiteral("my apps/tar$n%wick"));
    // The verification also checks that the command in ExecStart exists and can be executed, so a
    // small script is put at that path.
    QDir().mkpath(QFileInfo(options.program).absolutePath());
    QFile program(options.program);
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.close();
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    waker().update(sampleSchedules());
    ASSERT_TRUE(errors.isEmpty());
    QProcess verify;
    // Warnings go to standard error; merging the channels brings them into the output checked
    // below.
    verify.setProcessChannelMode(QProcess::MergedChannels);
    verify.start(analyze, { QStringLiteral("verify"), waker().timerFilePath(), waker().serviceFilePath() });
    ASSERT_TRUE(verify.waitForFinished(60000));
    const QString output = QString::fromUtf8(verify.readAll());
    // Some environments, such as containers, have the tool but cannot run it. That says nothing
    // about the units, so the test is skipped.
    if (output.contains(QStringLiteral("Failed to initialize manager")))
        GTEST_SKIP() << "systemd-analyze cannot run here: " << output.toStdString();
    EXPECT_EQ(verify.exitCode(), 0) << output.toStdString();
    // A warning can come with exit code 0, so the output must be empty as well.
    EXPECT_TRUE(output.trimmed().isEmpty()) << output.toStdString();
}
