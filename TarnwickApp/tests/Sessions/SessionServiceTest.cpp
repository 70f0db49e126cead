/*
 * Tests the session service over the harness's fakes, from the checks at a start through ticking,
 * knocks and the different endings to loading, history marks and totals. A typical test starts a
 * session, moves the manual clock, triggers a tick or a call, and compares the stored record with
 * the active session and with what the fakes recorded. Store failures are switched on in the fake
 * repository to show which state survives them. Where a later run of the program is needed, a
 * second harness receives the first one's session in its store.
 */
#include "TarnwickApp/Sessions/SessionError.h"
#include "TarnwickApp/tests/Sessions/SessionHarness.h"
#include "TarnwickCore/CoreErrors.h"
#include "TestSupport/TestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;
using Outcome = LockSession::Outcome;

namespace {

// Returns nothing when the call goes through. Other exception types, such as a PersistenceError,
// are not caught here and make the test fail.
std::optional<SessionError::Kind> sessionErrorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const SessionError& error) {
        return error.kind();
    }
    return std::nullopt;
}

QString repeated(const QString& piece, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace

// Rows that break two rules at once fix the order of the checks: a running session is reported
// before a bad group, and a bad group before a bad length.
TEST(SessionServiceStart, ChecksRequestsInOrder)
{
    const QString accented = QStringLiteral("e\u0301"); // one user-perceived character, two code units
    struct Case
    {
        const char* label;
        bool running;
        QString name;
        bool somethingToBlock;
        bool exceptionsId;
        std::optional<int> goal;
        bool scheduled;
        std::optional<SessionError::Kind> expected;
    };
    using K = SessionError::Kind;
    const QString ok = QStringLiteral("Social");
    // By hand a goal may be 15 to 1,380 minutes, which is 23 hours. A schedule may go down to 1
    // minute but is refused 1,381 just the same. A missing goal passes in both cases. Names are
    // limited to 30 graphemes, so 30 accented letters pass although they take 60 code units.
    const Case cases[] = {
        { "running wins over an invalid group", true, QString(), false, false, 14, false, K::alreadyRunning },
        { "empty name", false, QString(), true, false, 25, false, K::invalidGroup },
        { "31 graphemes", false, repeated(accented, 31), true, false, 25, false, K::invalidGroup },
        { "30 graphemes in 60 code units", false, repeated(accented, 30), true, false, 25, false,
            std::nullopt },
        { "nothing to block wins over the length", false, ok, false, false, 14, false, K::invalidGroup },
        { "the Exceptions group", false, ok, true, true, 25, false, K::invalidGroup },
        { "14 by hand", false, ok, true, false, 14, false, K::invalidLength },
        { "15 by hand", false, ok, true, false, 15, false, std::nullopt },
        { "1,380 by hand", false, ok, true, false, 1380, false, std::nullopt },
        { "1,381 by hand", false, ok, true, false, 1381, false, K::invalidLength },
        { "0 by schedule", false, ok, true, false, 0, true, K::invalidLength },
        { "1 by schedule", false, ok, true, false, 1, true, std::nullopt },
        { "1,381 by schedule", false, ok, true, false, 1381, true, K::invalidLength },
        { "no goal by schedule", false, ok, true, false, std::nullopt, true, std::nullopt },
        { "no goal by hand", false, ok, true, false, std::nullopt, false, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new harness for each row, so that a session started by one row cannot make the next
        // fail as already running.
        SessionHarness h;
        std::optional<LockSession> running;
        if (c.running)
            running = h.start(25);
        // The row with a running session has already saved and blocked once, so the checks below
        // compare with this state and not with zero.
        const int savesBefore = int(h.repository->saves.size());
        const QStringList blockingBefore = h.blocking->calls;

        AppGroup group = blockGroup(c.name);
        // Both steps are needed: with the apps gone, the listed website would still be something
        // to block while its switch is on.
        if (!c.somethingToBlock) {
            group.apps.clear();
            group.blocksWebsites = false;
        }
        // The id alone makes this the Exceptions group; its name and contents stay those of an
        // ordinary block group.
        if (c.exceptionsId)
            group.id = PresetAppGroup::exceptions().id;
        const std::optional<QUuid> schedule = c.scheduled ? std::optional(QUuid::createUuid()) : std::nullopt;
        const auto error
            = sessionErrorOf([&] { h.service->start(group, exceptionsGroup(), c.goal, false, schedule); });

        EXPECT_EQ(error, c.expected);
        // A refused start must leave no trace: nothing saved, no blocking changed, and a session
        // that was running is still the same one.
        if (c.expected) {
            EXPECT_EQ(h.repository->saves.size(), savesBefore);
            EXPECT_EQ(h.blocking->calls, blockingBefore);
            EXPECT_EQ(h.service->activeSession().has_value(), c.running);
            if (running) {
                EXPECT_EQ(h.service->activeSession()->id, running->id);
            }
        } else {
            ASSERT_TRUE(h.service->activeSession());
            EXPECT_EQ(h.service->activeSession()->goalMinutes, c.goal);
            EXPECT_EQ(h.service->activeSession()->scheduleId, schedule);
        }
    }
}

TEST(SessionServiceStart, BuildsStoresAndAnnouncesTheSession)
{
    SessionHarness h;
    std::optional<LockSession> started;
    // Connected before the start, because the signal comes while start is still running.
    QObject::connect(h.service.get(), &SessionService::started, [&](const LockSession& s) { started = s; });
    QSignalSpy activeChanged(h.service.get(), &SessionService::activeSessionChanged);

    const LockSession session = h.start(25, true);

    EXPECT_EQ(session.startTime, at(10, 0));
    EXPECT_TRUE(session.isStrict);
    EXPECT_EQ(session.websites, QStringList { QStringLiteral("news.example") });
    EXPECT_EQ(session.allowedApps, exceptionsGroup().apps);
    // The always-allowed websites are copied even though that group's own switch is off.
    EXPECT_EQ(session.allowedWebsites, QStringList { QStringLiteral("docs.example") });
    EXPECT_EQ(session.knocks, 0);
    EXPECT_FALSE(session.historySynced);
    EXPECT_EQ(h.repository->find(session.id), session);
    EXPECT_EQ(h.blocking->calls, QStringList { QStringLiteral("apply:Social") });
    EXPECT_TRUE(h.tickerRunning());
    // With 25 minutes to go the remaining time is above the cap, so the first check is set to the
    // cap and not to the goal end.
    EXPECT_EQ(h.timers->timers().front()->interval(), SessionService::goalCheckMaxMs);
    ASSERT_EQ(h.notifier->scheduled.size(), 1);
    EXPECT_EQ(started, session);
    EXPECT_EQ(activeChanged.count(), 1);
    ASSERT_EQ(h.history->uploads.size(), 1);
    EXPECT_EQ(h.history->uploads.front(), session);

    const auto start = h.lastEvent(QStringLiteral("session_started"));
    EXPECT_EQ(start.value(QStringLiteral("is_first_session")), AnalyticsValue(true));
    EXPECT_EQ(start.value(QStringLiteral("websites_count")), AnalyticsValue(1));
    EXPECT_EQ(start.value(QStringLiteral("lock_mode")), AnalyticsValue(QStringLiteral("timed")));
    EXPECT_EQ(h.lastEvent(QStringLiteral("feature_first_used")).value(QStringLiteral("feature")),
        AnalyticsValue(QStringLiteral("strict_session")));
}

TEST(SessionServiceStart, StrictWithoutGoalStartsOpenEndedAndWebsitesFollowTheSwitch)
{
    SessionHarness h;
    AppGroup group = blockGroup();
    group.blocksWebsites = false; // the list stays stored but is not copied
    h.service->start(group, exceptionsGroup(), std::nullopt, true, std::nullopt);

    const LockSession session = *h.service->activeSession();
    // Strict mode without a goal is not refused; the flag is dropped and the session runs as an
    // ordinary open-ended one.
    EXPECT_FALSE(session.isStrict);
    EXPECT_FALSE(session.goalMinutes);
    EXPECT_TRUE(session.websites.isEmpty());
    EXPECT_TRUE(h.notifier->scheduled.size() == 1); // the notifier itself skips sessions without a goal
    // With no websites to block, the count is left out of the event instead of being sent as zero.
    EXPECT_FALSE(h.lastEvent(QStringLiteral("session_started")).contains(QStringLiteral("websites_count")));
    // The feature reported follows the session as built, so the dropped strict request does not
    // count as a first strict session.
    EXPECT_EQ(h.lastEvent(QStringLiteral("feature_first_used")).value(QStringLiteral("feature")),
        AnalyticsValue(QStringLiteral("open_ended_session")));
}

TEST(SessionServiceStart, AStoreFailureChangesNothing)
{
    SessionHarness h;
    h.repository->failSave = true;
    // Saving comes before every other effect of a start. When it throws, the caller gets the
    // error, and there is no blocking, ticker, notification or upload to undo.
    EXPECT_THROW(h.start(25), PersistenceError);
    EXPECT_FALSE(h.service->activeSession());
    EXPECT_TRUE(h.blocking->calls.isEmpty());
    EXPECT_FALSE(h.tickerRunning());
    EXPECT_TRUE(h.notifier->scheduled.isEmpty());
    EXPECT_TRUE(h.history->uploads.isEmpty());
}

TEST(SessionServiceTicker, EndsTheSessionAtItsGoalEnd)
{
    SessionHarness h;
    int ended = 0;
    QObject::connect(h.service.get(), &SessionService::ended, [&](const LockSession&) { ++ended; });
    const LockSession session = h.start(25);

    // One second short of the 25 minutes, so the tick must not end the session.
    h.pass(24 * 60 + 59);
    EXPECT_TRUE(h.service->activeSession());

    // The tick that notices comes late (the machine slept): the end time is still the goal end.
    h.pass(4);
    EXPECT_FALSE(h.service->activeSession());
    const auto stored = h.repository->find(session.id);
    ASSERT_TRUE(stored);
    // The clock stands at 10:25:03 by now, but the end is worked out from start and goal, so the
    // late tick adds no time.
    EXPECT_EQ(stored->endTime, at(10, 25));
    EXPECT_EQ(stored->outcome, Outcome::completed);
    EXPECT_FALSE(stored->isDiscarded);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(h.tickerRunning());
    EXPECT_EQ(h.blocking->calls.last(), QStringLiteral("clear"));
    EXPECT_TRUE(h.notifier->cancelled.isEmpty()); // a reached goal lets its notification fire
    ASSERT_EQ(h.service->recentSessions().size(), 1);
    EXPECT_EQ(h.service->recentSessions().front(), *stored);
    EXPECT_EQ(h.history->uploads.last(), *stored);
    const auto end = h.lastEvent(QStringLiteral("session_ended"));
    EXPECT_EQ(end.value(QStringLiteral("end_reason")), AnalyticsValue(QStringLiteral("goal_reached")));
    EXPECT_EQ(end.value(QStringLiteral("did_hit_goal")), AnalyticsValue(true));

    // A further tick and a turn of the event loop show that the ending is not announced a second
    // time.
    h.pass(1);
    processEvents();
    EXPECT_EQ(ended, 1);
}

// The goal's timer wakes the program once a minute at most while a timed session runs, and not at
// all for an open-ended one.
TEST(SessionServiceTicker, WaitsForTheGoalEndNotEverySecond)
{
    struct Case
    {
        const char* what;
        std::optional<int> goal;
        double secondsIn; // clock moved this far, then the timer fires
        std::optional<int> nextCheckMs; // none: no timer runs
    };
    // The next check is the time left until the goal, capped at goalCheckMaxMs. At 24:30 of 25
    // minutes, 30 seconds are left, giving 30,000 ms; after one minute, 24 minutes are left and
    // the cap applies. A clock set back an hour makes the time left 85 minutes, which is capped as
    // well.
    const Case cases[] = {
        { "open-ended", std::nullopt, 0, std::nullopt },
        { "open-ended, an hour in", std::nullopt, 3600, std::nullopt },
        { "far from the goal", 25, 60, SessionService::goalCheckMaxMs },
        { "30 s before the goal", 25, 24 * 60 + 30, 30000 },
        { "the clock went back", 25, -3600, SessionService::goalCheckMaxMs },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionHarness h;
        h.start(c.goal);
        h.pass(c.secondsIn);
        EXPECT_TRUE(h.service->activeSession());
        // Also guards the next lines: the first timer may be read only when one is known to be
        // running.
        ASSERT_EQ(h.tickerRunning(), c.nextCheckMs.has_value());
        if (c.nextCheckMs) {
            EXPECT_EQ(h.timers->timers().front()->interval(), *c.nextCheckMs);
        }
    }
}

TEST(SessionServiceTicker, AGoalPassedInSleepEndsOnWaking)
{
    SessionHarness h;
    const LockSession session = h.start(25);
    // Asleep for an hour: the timer, which counts time awake, has not fired.
    h.clock->advance(60 * 60);
    // Only the clock has moved and no timer fired, so this direct call is what notices the passed
    // goal. The end is still stored as 10:25 and not as the time of waking.
    h.service->checkGoal();
    EXPECT_FALSE(h.service->activeSession());
    EXPECT_EQ(h.repository->find(session.id)->endTime, at(10, 25));
    EXPECT_FALSE(h.tickerRunning());

    // A wake with nothing running, or an open-ended session, changes nothing.
    h.service->checkGoal();
    h.start(std::nullopt);
    // A whole day passes, yet without a goal there is no end to reach.
    h.clock->advance(24 * 60 * 60);
    h.service->checkGoal();
    EXPECT_TRUE(h.service->activeSession());
}

TEST(SessionServiceTicker, AFailedFinishIsRetriedOnTheNextTick)
{
    SessionHarness h;
    const LockSession session = h.start(15);
    h.repository->failSave = true;
    // The goal is reached while the store fails. Unlike in start or endEarly, the error does not
    // leave the tick: the session stays active and the timer is set to the retry interval.
    h.pass(15 * 60);
    EXPECT_TRUE(h.service->activeSession());
    EXPECT_TRUE(h.tickerRunning());
    EXPECT_EQ(h.timers->timers().front()->interval(), SessionService::finishRetryMs);

    h.repository->failSave = false;
    // The retry runs at 10:15:30 and still stores the goal end of 10:15.
    h.pass(30);
    EXPECT_FALSE(h.service->activeSession());
    EXPECT_EQ(h.repository->find(session.id)->endTime, at(10, 15));
}

TEST(SessionServiceFinish, AShortSessionIsDiscardedButStillSynced)
{
    SessionHarness h;
    const LockSession session = h.start(std::nullopt);
    // At 4:59 the session is too short to count, while the ten-minute ones in other tests do. In
    // whole minutes it lasted 4, since the 59 seconds are cut off.
    h.clock->advance(4 * 60 + 59);
    h.service->unlock();

    const auto stored = h.repository->find(session.id);
    ASSERT_TRUE(stored);
    // Discarding is a mark and not a deletion: the record stays in the store and is uploaded, but
    // is left out of the recent sessions.
    EXPECT_TRUE(stored->isDiscarded);
    EXPECT_EQ(stored->outcome, Outcome::unlocked);
    EXPECT_TRUE(h.service->recentSessions().isEmpty());
    EXPECT_EQ(h.history->uploads.last(), *stored);
    const auto end = h.lastEvent(QStringLiteral("session_ended"));
    EXPECT_EQ(end.value(QStringLiteral("was_discarded")), AnalyticsValue(true));
    EXPECT_EQ(end.value(QStringLiteral("duration_minutes")), AnalyticsValue(4));
    // Ending by hand withdraws the pending notification, unlike reaching the goal, where it is
    // left to fire.
    EXPECT_EQ(h.notifier->cancelled.size(), 1);
}

TEST(SessionServiceFinish, RefusesEndingsThatDoNotApply)
{
    using K = SessionError::Kind;
    {
        SessionHarness h; // nothing running
        EXPECT_EQ(sessionErrorOf([&] { h.service->unlock(); }), K::cantEndYet);
        EXPECT_EQ(sessionErrorOf([&] { h.service->endEarly(); }), K::cantEndYet);
        EXPECT_EQ(sessionErrorOf([&] { run(h.service->emergencyExit()); }), K::cantEndYet);
        // The check for a running session comes before an exit is spent, so a refused call costs
        // none.
        EXPECT_EQ(h.exits->useCount, 0);
    }
    {
        SessionHarness h;
        h.start(25);
        // Unlock is for open-ended sessions; one with a goal has to reach it or be ended early.
        EXPECT_EQ(sessionErrorOf([&] { h.service->unlock(); }), K::cantEndYet);
    }
    {
        SessionHarness h;
        h.start(std::nullopt);
        // Without a goal there is no early end, so this session must be closed by unlock.
        EXPECT_EQ(sessionErrorOf([&] { h.service->endEarly(); }), K::cantEndYet);
    }
    {
        SessionHarness h;
        h.start(25, true);
        // A strict session refuses the early end that an ordinary timed one allows; only its goal
        // or an emergency exit ends it.
        EXPECT_EQ(sessionErrorOf([&] { h.service->endEarly(); }), K::cantEndYet);
        EXPECT_TRUE(h.service->activeSession());
    }
}

TEST(SessionServiceFinish, EndEarlyAndAStoreFailureOfIt)
{
    SessionHarness h;
    const LockSession session = h.start(25);
    h.clock->advance(10 * 60);
    h.repository->failSave = true;
    EXPECT_THROW(h.service->endEarly(), PersistenceError);
    // Compared as a whole record, so no end time or outcome from the failed attempt may be left on
    // the active session.
    EXPECT_EQ(h.service->activeSession(), session);
    EXPECT_TRUE(h.tickerRunning());
    // The session goes on, so its notification must stay pending; cancelling has to wait until the
    // end is stored.
    EXPECT_TRUE(h.notifier->cancelled.isEmpty());

    h.repository->failSave = false;
    h.service->endEarly();
    EXPECT_EQ(h.repository->find(session.id)->outcome, Outcome::endedEarly);
    EXPECT_EQ(h.repository->find(session.id)->endTime, at(10, 10));
    ASSERT_EQ(h.notifier->cancelled.size(), 1);
    EXPECT_EQ(h.notifier->cancelled.front().id, session.id);
}

TEST(SessionServiceEmergency, EndsAnyRunningSessionAndReportsTheExit)
{
    SessionHarness h;
    const LockSession session = h.start(std::nullopt); // open-ended, not strict
    h.clock->advance(12 * 60);
    // Neither a goal nor strict mode is asked for here, and the tests below use the same call on
    // strict sessions.
    run(h.service->emergencyExit());

    EXPECT_FALSE(h.service->activeSession());
    EXPECT_EQ(h.repository->find(session.id)->outcome, Outcome::emergency);
    const auto exit = h.lastEvent(QStringLiteral("emergency_mode_used"));
    EXPECT_EQ(exit.value(QStringLiteral("context")), AnalyticsValue(QStringLiteral("offline")));
    EXPECT_EQ(exit.value(QStringLiteral("uses_remaining")), AnalyticsValue(2));
    EXPECT_EQ(h.lastEvent(QStringLiteral("session_ended")).value(QStringLiteral("end_reason")),
        AnalyticsValue(QStringLiteral("emergency_exit")));
}

TEST(SessionServiceEmergency, AFailedExitLeavesTheSessionRunning)
{
    SessionHarness h;
    const LockSession session = h.start(25, true);
    // The exit is spent before the session is finished, so a failure at that point reaches the
    // caller with the session untouched.
    h.exits->failure = std::make_exception_ptr(SessionError::noEmergencyExitsLeft());
    EXPECT_EQ(
        sessionErrorOf([&] { run(h.service->emergencyExit()); }), SessionError::Kind::noEmergencyExitsLeft);
    EXPECT_EQ(h.service->activeSession(), session);
    EXPECT_TRUE(h.tickerRunning());
    EXPECT_FALSE(h.eventNames().contains(QStringLiteral("session_ended")));
}

TEST(SessionServiceEmergency, ASessionThatEndsDuringTheWaitIsNotFinishedTwice)
{
    SessionHarness h;
    const LockSession session = h.start(15, true);
    // Keeps the exit waiting at the gate, so that other events can happen between the call and its
    // completion.
    h.exits->hold = true;
    // At 14:58 of 15 minutes the session is still running when the exit is requested; the 5
    // seconds below bring it to 15:03, past the goal.
    h.clock->advance(14 * 60 + 58);
    auto exit = h.service->emergencyExit();

    h.pass(5); // the goal is reached while the exit is being spent
    ASSERT_FALSE(h.service->activeSession());
    h.exits->gate.open();
    // On resuming, the exit has to notice that its session is gone and return quietly, without
    // throwing or storing an emergency outcome over the completed one.
    EXPECT_NO_THROW(run(std::move(exit)));

    EXPECT_EQ(h.repository->find(session.id)->outcome, Outcome::completed);
    EXPECT_EQ(h.service->recentSessions().size(), 1);
    EXPECT_EQ(h.eventNames().count(QStringLiteral("session_ended")), 1);
    EXPECT_EQ(h.history->uploads.size(), 2); // the start and the one end
}

TEST(SessionServiceEmergency, KnocksCountedDuringTheWaitAreKept)
{
    SessionHarness h;
    const LockSession session = h.start(60, true);
    h.exits->hold = true;
    h.clock->advance(20 * 60);
    auto exit = h.service->emergencyExit();
    // Arrives while the exit is waiting. The ending must therefore use the session as it is after
    // the wait; a copy taken before it would store zero knocks.
    h.blocking->knock({ QStringLiteral("Chat"), QStringLiteral("com.example.chat") });
    h.exits->gate.open();
    run(std::move(exit));

    const auto stored = h.repository->find(session.id);
    EXPECT_EQ(stored->outcome, Outcome::emergency);
    EXPECT_EQ(stored->knocks, 1);
}

TEST(SessionServiceKnock, CountsStoresAndReportsKnocks)
{
    SessionHarness h;
    h.blocking->knock({ QStringLiteral("news.example"), std::nullopt }); // nothing running: ignored
    EXPECT_TRUE(h.repository->saves.isEmpty());

    const LockSession session = h.start(25);
    std::optional<SessionKnock> reported;
    int reportedCount = -1;
    QObject::connect(
        h.service.get(), &SessionService::knocked, [&](const LockSession& s, const SessionKnock& k) {
            reported = k;
            // Taken from the session sent with the signal, which shows that the count is raised
            // before listeners are told.
            reportedCount = s.knocks;
        });
    h.repository->failSave = true; // a failed store write still counts the knock
    h.blocking->knock({ QStringLiteral("Chat"), QStringLiteral("com.example.chat") });
    EXPECT_EQ(h.service->activeSession()->knocks, 1);
    EXPECT_EQ(reportedCount, 1);
    EXPECT_EQ(reported->bundleID, QStringLiteral("com.example.chat"));

    h.repository->failSave = false;
    h.blocking->knock({ QStringLiteral("news.example"), std::nullopt });
    // The second knock builds on the count in memory, so its save also brings in the first knock,
    // whose own write failed.
    EXPECT_EQ(h.repository->find(session.id)->knocks, 2);
}

TEST(SessionServiceLoad, CompletesAnOverdueSessionWithoutTheEndedCallback)
{
    SessionHarness h;
    LockSession overdue = h.start(25);
    // A new run of the program finds it in the store, long after its goal.
    SessionHarness next;
    // Placed straight into the fake store, so the new service knows nothing of it until load reads
    // it.
    next.repository->sessions = { overdue };
    next.clock->set(at(13, 0));
    int ended = 0;
    int finished = 0;
    QObject::connect(next.service.get(), &SessionService::ended, [&](const LockSession&) { ++ended; });
    QObject::connect(next.service.get(), &SessionService::finished, [&](const LockSession&) { ++finished; });

    next.service->load();

    const auto stored = next.repository->find(overdue.id);
    EXPECT_EQ(stored->outcome, Outcome::completed);
    // The clock shows 13:00, more than two hours late, yet the end is again the 10:25 that start
    // and goal give.
    EXPECT_EQ(stored->endTime, at(10, 25));
    // An overdue session found at load announces finished but not ended, so a listener that must
    // learn of every completion has to use finished.
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(next.service->activeSession());
    EXPECT_FALSE(next.tickerRunning());
    EXPECT_EQ(next.service->recentSessions(), QList<LockSession> { *stored });
    EXPECT_TRUE(next.eventNames().contains(QStringLiteral("session_ended")));
    EXPECT_FALSE(next.service->loadingError());
}

TEST(SessionServiceLoad, RestoresARunningSessionWithoutSchedulingAgain)
{
    SessionHarness h;
    const LockSession session = h.start(25);
    SessionHarness next;
    next.repository->sessions = { session };
    next.clock->set(at(10, 10));
    int started = 0;
    QObject::connect(next.service.get(), &SessionService::started, [&](const LockSession&) { ++started; });

    next.service->load();
    EXPECT_EQ(next.service->activeSession(), session);
    // Blocking is applied again for the restored session, while its notification is not requested
    // a second time and started is not announced.
    EXPECT_EQ(next.blocking->calls, QStringList { QStringLiteral("apply:Social") });
    EXPECT_TRUE(next.tickerRunning());
    EXPECT_TRUE(next.notifier->scheduled.isEmpty());
    EXPECT_EQ(started, 0);
}

TEST(SessionServiceLoad, FailuresLandInLoadingErrorAndASuccessClearsIt)
{
    SessionHarness h;
    QSignalSpy errorChanged(h.service.get(), &SessionService::loadingErrorChanged);
    h.repository->failFetchActive = true;
    // Load does not throw on a store failure; callers have to look at loadingError.
    EXPECT_NO_THROW(h.service->load());
    EXPECT_TRUE(h.service->loadingError());
    // While it is unknown whether a session is running, blocking is left as it was and not
    // cleared.
    EXPECT_TRUE(h.blocking->calls.isEmpty());

    h.repository->failFetchActive = false;
    h.repository->failFetchRecent = true;
    h.service->load();
    EXPECT_TRUE(h.service->loadingError());
    // The running session is looked up before the recent ones, so blocking is already settled when
    // the second query fails.
    EXPECT_EQ(h.blocking->calls, QStringList { QStringLiteral("clear") }); // nothing stays blocked

    h.repository->failFetchRecent = false;
    h.service->load();
    EXPECT_FALSE(h.service->loadingError());
    // Once for each load: the second failure replaces the first error and is announced too, and
    // the success clears it.
    EXPECT_EQ(errorChanged.count(), 3);
}

TEST(SessionServiceLoad, AfterASwitchOfAccountThePreviousSessionIsDropped)
{
    SessionHarness h;
    const LockSession previous = h.start(25);
    const int syncedBefore = int(h.history->uploads.size());
    // The new account's store holds no running session.
    h.repository->sessions.clear();
    // Emptied so that the check at the end covers only what is saved after the switch.
    h.repository->saves.clear();

    h.service->load();
    EXPECT_FALSE(h.service->activeSession());
    EXPECT_FALSE(h.tickerRunning());
    EXPECT_EQ(h.blocking->calls.last(), QStringLiteral("clear"));

    // Neither the ticker nor a knock nor an emergency exit may reach the old session again.
    h.pass(30 * 60);
    h.blocking->knock({ QStringLiteral("Chat"), QStringLiteral("com.example.chat") });
    EXPECT_THROW(run(h.service->emergencyExit()), SessionError);
    EXPECT_TRUE(h.repository->saves.isEmpty());
    EXPECT_EQ(h.history->uploads.size(), syncedBefore);
    // The old session must not be written into the new account's store by any of these calls.
    EXPECT_FALSE(h.repository->find(previous.id));
}

TEST(SessionServiceRecent, KeepsTheNewestTwenty)
{
    SessionHarness h;
    QList<QUuid> ids;
    for (int i = 0; i < 21; ++i) {
        ids.append(h.start(std::nullopt).id);
        // Ten minutes keep each session from being discarded as too short, which would leave it
        // out of the list.
        h.clock->advance(10 * 60);
        h.service->unlock();
    }
    const auto& recent = h.service->recentSessions();
    ASSERT_EQ(recent.size(), 20);
    EXPECT_EQ(recent.front().id, ids.last());
    // Of the 21 sessions the first, at index 0, has dropped out, so the oldest one kept is at
    // index 1.
    EXPECT_EQ(recent.back().id, ids.at(1));
}

TEST(SessionServiceHistory, MarksSyncedRecordsWithoutReplacingEndedSessions)
{
    SessionHarness h;
    const LockSession running = h.start(std::nullopt);
    h.history->acknowledge(running);
    EXPECT_TRUE(h.service->activeSession()->historySynced);
    EXPECT_TRUE(h.repository->find(running.id)->historySynced);

    h.clock->advance(10 * 60);
    h.service->unlock();
    const LockSession ended = h.history->uploads.last();
    // The mark set while the session was running does not carry over, because the backend has not
    // seen the end yet.
    EXPECT_FALSE(ended.historySynced); // the ended record must be uploaded again

    // A late acknowledgement of the running record stores nothing.
    const int saves = int(h.repository->saves.size());
    h.history->acknowledge(running);
    EXPECT_EQ(h.repository->saves.size(), saves);
    // The acknowledged copy has no end; saving it would turn the ended record back into a running
    // one.
    EXPECT_EQ(h.repository->find(running.id)->outcome, Outcome::unlocked);

    h.history->acknowledge(ended);
    EXPECT_TRUE(h.repository->find(running.id)->historySynced);
    EXPECT_EQ(h.repository->find(running.id)->outcome, Outcome::unlocked);

    // A store failure stays inside the service; the record is simply not marked.
    LockSession again = ended;
    // A new id stands for a record the store does not hold, so the check below can show that the
    // failed save left nothing.
    again.id = QUuid::createUuid();
    h.repository->failSave = true;
    EXPECT_NO_THROW(h.history->acknowledge(again));
    EXPECT_FALSE(h.repository->find(again.id));
}

TEST(SessionServiceLeaderboard, TotalsTheSessionsOfThePeriod)
{
    SessionHarness h;
    h.start(std::nullopt);
    h.clock->advance(40 * 60);
    h.service->unlock();

    const auto rows = test::run(h.service->leaderboard(LeaderboardRange::today));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.front().minutes, 40);

    // The 15th is a Friday, so this is Saturday of the same week, which begins on Monday the 11th.
    // The session has left today's totals but still counts for the week.
    h.clock->set(at(10, 0, 0, QDate(2027, 1, 16)));
    EXPECT_TRUE(test::run(h.service->leaderboard(LeaderboardRange::today)).isEmpty());
    EXPECT_EQ(test::run(h.service->leaderboard(LeaderboardRange::week)).size(), 2);

    // A failed query gives an empty leaderboard and not an exception.
    h.repository->failEndedSince = true;
    EXPECT_TRUE(test::run(h.service->leaderboard(LeaderboardRange::year)).isEmpty());
}

TEST(SessionServiceSignals, EverySubscriberHearsEachEvent)
{
    SessionHarness h;
    // Two listeners, as the tray, the window and the panels will be.
    QStringList first, second;
    // Each listener writes to its own log through the same kind of connections, so a signal that
    // reached just one of them would show as a difference.
    for (QStringList* log : { &first, &second }) {
        QObject::connect(h.service.get(), &SessionService::started,
            [log](const LockSession&) { *log << QStringLiteral("started"); });
        QObject::connect(
            h.service.get(), &SessionService::knocked, [log](const LockSession& s, const SessionKnock&) {
                *log << QStringLiteral("knock %1").arg(s.knocks);
            });
        QObject::connect(h.service.get(), &SessionService::finished,
            [log](const LockSession&) { *log << QStringLiteral("finished"); });
        QObject::connect(h.service.get(), &SessionService::ended,
            [log](const LockSession&) { *log << QStringLiteral("ended"); });
    }
    h.start(25);
    h.blocking->knock({ QStringLiteral("Chat"), QStringLiteral("com.example.chat") });
    // Exactly the goal length: the end counts as reached at 25:00 and not only after it.
    h.pass(25 * 60);
    const QStringList expected { QStringLiteral("started"), QStringLiteral("knock 1"),
        QStringLiteral("finished"), QStringLiteral("ended") };
    // The order is part of the check: finished comes before ended when a running session
    // completes.
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, expected);
}

TEST(SessionServiceSignals, OtherSubscribersOfItsSeamsDoNotReplaceTheService)
{
    SessionHarness h;
    QList<SessionKnock> knocks;
    QList<LockSession> synced;
    // Connects to the fake directly, next to the service's own connection; adding a listener must
    // not cut the service off.
    QObject::connect(
        h.blocking.get(), &SessionEnforcing::knocked, [&](const SessionKnock& k) { knocks << k; });
    QObject::connect(
        h.history.get(), &SessionHistorySyncing::synced, [&](const LockSession& s) { synced << s; });

    const LockSession running = h.start(25);
    const SessionKnock knock { QStringLiteral("Chat"), QStringLiteral("com.example.chat") };
    h.blocking->knock(knock);
    // Acknowledges the snapshot from the start, which has no knocks, while the active session
    // already has one. Only the synced mark may be taken over, or the count checked below would
    // fall back to zero.
    h.history->acknowledge(running);

    EXPECT_EQ(knocks, QList<SessionKnock> { knock });
    EXPECT_EQ(synced, QList<LockSession> { running });
    EXPECT_EQ(h.service->activeSession()->knocks, 1);
    EXPECT_TRUE(h.service->activeSession()->historySynced);
}
