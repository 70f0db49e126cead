/*
 * Runs the time limit service against a hand-moved clock, hand-fired timers and an in-memory
 * repository. On a tick it reads the frontmost app or site, adds the elapsed time to a limit's
 * pending seconds, and writes them out in batches, before edits, at a day change and at quit. Once
 * a limit is spent, later ticks hide the app or close the tab. Tests usually install a state,
 * choose what is in front and let time pass, then compare the service's own view with what the
 * repository holds.
 */
#include "Platform/testing/BrowserScriptingFake.h"
#include "Platform/testing/FakeDesktopState.h"
#include "Platform/testing/FakeWorkspace.h"
#include "TarnwickApp/Frontmost/FrontmostWatcher.h"
#include "TarnwickApp/Sessions/SessionError.h"
#include "TarnwickApp/TimeLimits/TimeLimitDayRules.h"
#include "TarnwickApp/TimeLimits/TimeLimitError.h"
#include "TarnwickCore/CoreErrors.h"
#include "TestSupport/TestSupport.h"
#include "TimeLimitHarness.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

// The harness is inherited so that test bodies can use its clock, repository, groups and service
// by name. GoogleTest builds a new fixture for every test, so no state carries over.
class TimeLimitServiceTest : public ::testing::Test, protected TimeLimitHarness
{
};

TEST_F(TimeLimitServiceTest, SaveChecksComeFirstAndChangeNothing)
{
    const TimeLimit limit = installLimit(60);
    front(kChat);
    pass(1);
    ASSERT_EQ(service->pendingSeconds(limit.id), 1.0);
    // Cleared so that the empty list further down proves that the refused saves wrote nothing.
    repository.saves.clear(); // the day's coverage record

    // A limit of zero minutes is refused. The pending second must survive this, which shows that
    // checking comes before the flush a valid save starts with.
    TimeLimit invalid = makeLimit(0, TimeLimitMode::soft, QUuid::createUuid());
    EXPECT_THROW(service->save(invalid), TimeLimitError);
    TimeLimit second = makeLimit(30, TimeLimitMode::soft, social.id);
    // Caught by hand instead of with EXPECT_THROW because the kind matters too: a group can have
    // one limit only.
    try {
        service->save(second);
        ADD_FAILURE() << "a second limit on one group was saved";
    } catch (const TimeLimitError& error) {
        EXPECT_EQ(error.kind(), TimeLimitError::Kind::groupTaken);
    }
    EXPECT_EQ(service->pendingSeconds(limit.id), 1.0);
    EXPECT_TRUE(repository.saves.isEmpty());

    // The same limit again is an edit; an established limit takes more time only tomorrow.
    TimeLimit more = limit;
    more.minutes = 90;
    EXPECT_TRUE(service->save(more));
    EXPECT_EQ(service->pendingSeconds(limit.id), 0.0); // flushed first
    EXPECT_EQ(repository.storedState()->pendingChange(limit.id)->limit, more);
}

TEST_F(TimeLimitServiceTest, SwitchingOffAnEstablishedLimitWaitsAndStartsFromTheWaitingVersion)
{
    const TimeLimit limit = installLimit(60);
    TimeLimit more = limit;
    more.minutes = 90;
    ASSERT_TRUE(service->save(more));
    // Switching off builds on the waiting version, not on today's. Starting from today's would put
    // 60 minutes back and silently drop the waiting 90.
    EXPECT_TRUE(service->setActive(false, limit.id));
    const auto waiting = service->state().pendingChange(limit.id);
    ASSERT_TRUE(waiting && waiting->limit);
    EXPECT_EQ(waiting->limit->minutes, 90);
    EXPECT_FALSE(waiting->limit->isActive);
    // Today's limit stays on until the change is due.
    EXPECT_TRUE(service->state().limits.at(0).isActive);
    EXPECT_THROW(service->setActive(true, QUuid::createUuid()), TimeLimitError);
}

TEST_F(TimeLimitServiceTest, MutationsThatChangeNothingNeitherNotifyNorStore)
{
    installLimit(60);
    QSignalSpy changed(service.get(), &TimeLimitService::stateChanged);
    // Operations that find nothing to change run through the same publishing step.
    EXPECT_FALSE(service->deleteLimit(QUuid::createUuid()));
    EXPECT_FALSE(service->addFiveMinutes(QUuid::createUuid()));
    service->cancelPendingChange(QUuid::createUuid());
    service->flushPendingSeconds(clock.now()); // nothing pending
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(repository.saves.isEmpty());
}

TEST_F(TimeLimitServiceTest, TheTickerRunsOnlyWhileALimitIsOnOrAChangeWaitsForItsDay)
{
    TimeLimit off = makeLimit(60, TimeLimitMode::soft, social.id);
    off.isActive = false;
    install({ { off }, {}, {} });
    EXPECT_FALSE(service->isTickerRunning()) << "a limit that is off counts nothing";

    // Replaces the installed state with a limit that is on.
    const TimeLimit limit = installLimit(60);
    EXPECT_TRUE(service->isTickerRunning());
    ASSERT_TRUE(service->setActive(false, limit.id)) << "switching off waits for tomorrow";
    // The ticker has to go on although the limit is to be switched off, because a tick is what
    // notices the new day and applies the change.
    EXPECT_TRUE(service->isTickerRunning());
    pass(14 * 3600); // past midnight: the change applies and nothing is left to count
    EXPECT_FALSE(service->state().limits.at(0).isActive);
    EXPECT_FALSE(service->isTickerRunning());

    // Changes to a limit that is off apply at once, so the ticker is back without waiting for a
    // day change.
    service->setActive(true, limit.id);
    EXPECT_TRUE(service->isTickerRunning());
}

TEST_F(TimeLimitServiceTest, SavedAndRemovedLimitsAreAnnounced)
{
    service->load();
    QList<TimeLimit> saved;
    QList<QUuid> removed;
    QObject::connect(service.get(), &TimeLimitService::limitSaved, [&](const TimeLimit& l) { saved << l; });
    QObject::connect(service.get(), &TimeLimitService::limitRemoved, [&](const QUuid& id) { removed << id; });

    // Created at the current time, which puts it within the first 900 s, where deletion does not
    // wait.
    const TimeLimit limit = makeLimit(60, TimeLimitMode::soft, social.id, clock.now());
    service->save(limit);
    ASSERT_EQ(saved.size(), 1);
    // The signal carries the limit as stored, so a receiver need not read the state again.
    EXPECT_EQ(saved.first(), service->state().limits.first());
    EXPECT_EQ(saved.first().id, limit.id);

    EXPECT_FALSE(service->deleteLimit(limit.id)) << "made a moment ago, so it goes at once";
    EXPECT_EQ(removed, QList<QUuid> { limit.id });
    EXPECT_EQ(saved.size(), 1) << "other limits and counted seconds announce no saved limit";
}

TEST_F(TimeLimitServiceTest, SortedLimitsAreStableByCreationTime)
{
    TimeLimit late = makeLimit(10, TimeLimitMode::soft, QUuid::createUuid(), friday(9, 0));
    TimeLimit early = makeLimit(20, TimeLimitMode::soft, QUuid::createUuid(), friday(8, 0));
    TimeLimit earlyToo = makeLimit(30, TimeLimitMode::soft, QUuid::createUuid(), friday(8, 0));
    // Stored with the latest first. The two limits made at 8:00 must keep their stored order
    // between them, or rows with equal times could swap places in a list.
    install({ { late, early, earlyToo }, {}, {} });
    EXPECT_EQ(service->sortedLimits(), (QList<TimeLimit> { early, earlyToo, late }));
}

TEST_F(TimeLimitServiceTest, TheTickerRunsWhileALimitExists)
{
    service->load();
    EXPECT_FALSE(service->isTickerRunning());
    const TimeLimit limit = makeLimit(60, TimeLimitMode::soft, social.id, clock.now());
    service->save(limit);
    EXPECT_TRUE(service->isTickerRunning());
    front(kChat, QStringLiteral("video.example"));
    pass(1);
    // The reader is watched while there is something to count. Deleting the last limit must end
    // that as well as the ticker.
    EXPECT_TRUE(reader.watches);
    // Made a moment ago, so it goes at once, with the counted second written first.
    EXPECT_FALSE(service->deleteLimit(limit.id));
    EXPECT_FALSE(service->isTickerRunning());
    EXPECT_FALSE(reader.watches);
    EXPECT_TRUE(service->state().limits.isEmpty());
}

TEST_F(TimeLimitServiceTest, ElapsedTimeIsClamped)
{
    const TimeLimit limit = installLimit(60);
    front(kChat);
    struct Step
    {
        double advance;
        double counted;
    };
    // A gap counts for at most 2 s and never for less than 0, so 30 s gives 2 and a clock set back
    // by 5 s gives 0. The 1 s after that counts in full, so measuring goes on from the set-back
    // time. The total is 1 + 1 + 0.4 + 2 + 0 + 1 = 5.4.
    const Step steps[]
        = { { 1.0, 1.0 }, { 1.0, 1.0 }, { 0.4, 0.4 }, { 30.0, 2.0 }, { -5.0, 0.0 }, { 1.0, 1.0 } };
    double expected = 0;
    for (const Step& step : steps) {
        pass(step.advance);
        expected += step.counted;
        EXPECT_DOUBLE_EQ(service->usedSeconds(limit, clock.now()), expected) << "after " << step.advance;
    }
}

TEST_F(TimeLimitServiceTest, FlushesAfterFifteenCountedSecondsAndOnEdits)
{
    const TimeLimit limit = installLimit(60);
    front(kChat);
    // One second short of the batch size, so all 14 are still only in memory.
    for (int i = 0; i < 14; ++i)
        pass(1);
    EXPECT_TRUE(repository.saves.size() <= 1); // the coverage record only
    EXPECT_EQ(storedSeconds(limit), 0.0);
    // The fifteenth counted second triggers the write and empties the pending amount.
    pass(1);
    EXPECT_EQ(storedSeconds(limit), 15.0);
    EXPECT_EQ(service->pendingSeconds(limit.id), 0.0);

    pass(1);
    pass(1);
    service->cancelPendingChange(limit.id); // changes nothing, writes nothing
    EXPECT_EQ(storedSeconds(limit), 15.0);
    // The refused request still writes the two waiting seconds, 15 + 2 = 17, because the check for
    // a spent limit needs an up-to-date record.
    EXPECT_FALSE(service->addFiveMinutes(limit.id)); // not spent; still flushes first
    EXPECT_EQ(storedSeconds(limit), 17.0);
}

TEST_F(TimeLimitServiceTest, FlushWritesCountedSecondsAtQuit)
{
    const TimeLimit limit = installLimit(60);
    front(kChat);
    // Too few seconds for a batch, so without a write at quit they would be lost.
    for (int i = 0; i < 5; ++i)
        pass(1);
    ASSERT_EQ(storedSeconds(limit), 0.0);
    // What the application emits when its loop ends.
    ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
    // The direct invocation runs the connected slots before it returns, so the result can be
    // checked straight away.
    EXPECT_EQ(storedSeconds(limit), 5.0);
    EXPECT_EQ(service->pendingSeconds(limit.id), 0.0);
    // Counting goes on after that signal, and an explicit flush writes what has come in since.
    pass(1);
    service->flush();
    EXPECT_EQ(storedSeconds(limit), 6.0);
}

TEST_F(TimeLimitServiceTest, DayChangeFlushesAndRollsOver)
{
    const TimeLimit limit = installLimit(60);
    TimeLimit more = limit;
    more.minutes = 120;
    // An established limit gets more time only on the next day, so this leaves a pending change
    // for the roll-over.
    ASSERT_TRUE(service->save(more));
    front(kChat);
    clock.set(friday(23, 59, 50));
    pass(1);
    // The 5 s step counts as 2 under the clamp, so together with the second before it 3 s are
    // waiting when the day ends.
    pass(5);
    EXPECT_EQ(service->state().limits.at(0).minutes, 60);
    clock.set(on(QDate(2027, 1, 16), 0, 0, 1));
    // One tick after midnight has to do both: write the waiting seconds and apply the change from
    // 60 to 120 minutes.
    timers.fireAll();
    // Counted before midnight, credited when written, after it.
    EXPECT_EQ(storedSeconds(limit), 3.0);
    EXPECT_EQ(service->state().limits.at(0).minutes, 120);
    EXPECT_TRUE(service->state().pending.isEmpty());
}

TEST_F(TimeLimitServiceTest, HeadsUpsAreAnnouncedOnceAfterAFlush)
{
    // Starts with 298 of 600 s used, two seconds before the 5-minute mark. After one tick 301 s
    // are left and nothing is due; after the second it is 300.
    const TimeLimit limit = installLimit(10, TimeLimitMode::soft, 10 * 60 - 5 * 60 - 2);
    front(kChat);
    QList<int> announced;
    QObject::connect(service.get(), &TimeLimitService::headsUp, [&](const TimeLimit& l, int minutes) {
        EXPECT_EQ(l.id, limit.id);
        announced.append(minutes);
    });
    pass(1);
    EXPECT_TRUE(announced.isEmpty());
    pass(1);
    EXPECT_EQ(announced, QList<int> { 5 });
    // Only two seconds were counted, far from a batch of 15, so it is the warning that forces this
    // write.
    EXPECT_EQ(storedSeconds(limit), 300.0); // written before the announcement
    // Brings usage to 540 s, which leaves 60 and makes the 1-minute warning due. The 30 ticks
    // after that stay below the allowance and must not repeat it.
    for (int i = 0; i < 240; ++i)
        pass(1);
    EXPECT_EQ(announced, (QList<int> { 5, 1 }));
    for (int i = 0; i < 30; ++i)
        pass(1);
    EXPECT_EQ(announced, (QList<int> { 5, 1 }));
}

TEST_F(TimeLimitServiceTest, TimeUpHidesEveryTickAndAnnouncesEveryEightSeconds)
{
    // One second short of the 600 s allowance.
    const TimeLimit limit = installLimit(10, TimeLimitMode::strict, 599);
    front(kChat);
    int announcements = 0;
    QObject::connect(
        service.get(), &TimeLimitService::timeUp, [&](const TimeLimit& l, const FrontmostThing& thing) {
            EXPECT_EQ(l.id, limit.id);
            EXPECT_EQ(thing.bundleID, kChat);
            ++announcements;
        });
    pass(1); // the last second: spent, written at once, enforced from the next tick
    EXPECT_EQ(storedSeconds(limit), 600.0);
    EXPECT_TRUE(reader.hideRequests.isEmpty());
    // The app is hidden on every tick, since the user can bring it back, but the announcement is
    // spaced out. Over nine ticks, at 0 to 8 s, it comes on the first and the ninth.
    for (int i = 0; i < 9; ++i)
        pass(1);
    EXPECT_EQ(reader.hideRequests.size(), 9);
    EXPECT_EQ(announcements, 2); // at 0 s and 8 s
    EXPECT_EQ(service->usedSeconds(limit, clock.now()), 600.0); // nothing counted after time up
}

TEST_F(TimeLimitServiceTest, ASpentSiteClosesTheTabUnlessTheBrowserItselfIsCovered)
{
    const TimeLimit limit = installLimit(10, TimeLimitMode::soft, 600);
    // A subdomain is enough to match a covered site. Only the tab is closed, so the rest of the
    // browser stays usable, and the request names the host as it was read.
    front(kBrowser, QStringLiteral("m.video.example"));
    pass(1);
    ASSERT_EQ(reader.closeRequests.size(), 1);
    EXPECT_EQ(reader.closeRequests.at(0),
        (QPair<QString, QString> { kBrowser, QStringLiteral("m.video.example") }));
    EXPECT_TRUE(reader.hideRequests.isEmpty());

    // With the browser itself in the group, closing one tab is no longer enough, so the whole app
    // is hidden instead. The saved group takes effect on the next tick without a reload.
    social.apps.append({ kBrowser, QStringLiteral("Chrome") });
    groups->save(social);
    pass(1);
    EXPECT_EQ(reader.hideRequests, QStringList { kBrowser });
    EXPECT_EQ(limit.id, service->state().limits.at(0).id);
}

TEST_F(TimeLimitServiceTest, StrictLimitsComeFirstAtTimeUp)
{
    AppGroup other = socialGroup(QStringLiteral("Chats"));
    groups->save(other);
    const TimeLimit soft = makeLimit(10, TimeLimitMode::soft, social.id);
    const TimeLimit strict = makeLimit(10, TimeLimitMode::strict, other.id);
    // Both limits cover the same app and are spent. The soft one is stored first, so picking the
    // first match would announce the wrong one.
    install({ { soft, strict }, {}, { usedDay(soft, 600), usedDay(strict, 600) } });
    front(kChat);
    QList<QUuid> announced;
    QObject::connect(service.get(), &TimeLimitService::timeUp,
        [&](const TimeLimit& l, const FrontmostThing&) { announced.append(l.id); });
    pass(1);
    EXPECT_EQ(announced, QList<QUuid> { strict.id });
}

TEST_F(TimeLimitServiceTest, WhatTheAlwaysAllowedGroupAllowsNeverCounts)
{
    social.apps.append({ kNotes, QStringLiteral("Notes") });
    social.websites = { QStringLiteral("team.docs.example") };
    groups->save(social);
    const TimeLimit limit = installLimit(60);
    // Puts something in front for one second and returns how much the usage grew. Taking the
    // difference keeps each check independent of the seconds counted before it.
    const auto counted = [&](const QString& app, std::optional<QString> host) {
        front(app, std::move(host));
        const double before = service->usedSeconds(limit, clock.now());
        pass(1);
        return service->usedSeconds(limit, clock.now()) - before;
    };
    EXPECT_EQ(counted(kNotes, std::nullopt), 0.0);
    // A subdomain of an always-allowed site.
    EXPECT_EQ(counted(kBrowser, QStringLiteral("team.docs.example")), 0.0);
    // Shows that the limit does count, so the zeros above come from the always-allowed group and
    // not from a limit that is idle.
    EXPECT_EQ(counted(kChat, std::nullopt), 1.0);

    // A limit site that is only a parent domain of an allowed one still counts, there too.
    social.websites.append(QStringLiteral("example"));
    groups->save(social);
    // The broader limit site is not inside the allowed one, so the exception does not cover it.
    // Now team.docs.example counts as well, although it did not a moment ago.
    EXPECT_EQ(counted(kBrowser, QStringLiteral("docs.example")), 1.0);
    EXPECT_EQ(counted(kBrowser, QStringLiteral("team.docs.example")), 1.0);
}

TEST_F(TimeLimitServiceTest, AppsLeavingTheGroupCountUntilTheDayEnds)
{
    const TimeLimit limit = installLimit(60);
    front(kChat);
    pass(1);
    // The app leaves the group, but the day's record has already noted it as covered, so the next
    // second still counts.
    social.apps.clear();
    groups->save(social);
    pass(1);
    EXPECT_EQ(service->usedSeconds(limit, clock.now()), 2.0);
    // Saturday has a coverage record of its own, and the group is now without the app, so these
    // ticks leave nothing pending for it.
    clock.set(on(QDate(2027, 1, 16), 10));
    timers.fireAll();
    timers.fireAll();
    EXPECT_EQ(service->pendingSeconds(limit.id), 0.0);
}

TEST_F(TimeLimitServiceTest, TheRunningSessionTakesPrecedence)
{
    // Already spent, so without the session both ticks below would ask to hide the app or close
    // the tab.
    const TimeLimit limit = installLimit(10, TimeLimitMode::soft, 600);
    AppGroup exceptions = groups->exceptionsGroup();
    sessions->start(social, exceptions, 30, false, std::nullopt);
    front(kChat);
    pass(1);
    front(kBrowser, QStringLiteral("video.example"));
    pass(1);
    EXPECT_TRUE(reader.hideRequests.isEmpty());
    EXPECT_TRUE(reader.closeRequests.isEmpty());
    // The session blocks the chat app itself, which is why the limit stays out of it. Notes is not
    // blocked by the session.
    EXPECT_TRUE(service->isBlockedBySession({ kChat, kChat, std::nullopt }));
    EXPECT_FALSE(service->isBlockedBySession({ kNotes, kNotes, std::nullopt }));
    EXPECT_EQ(service->usedSeconds(limit, clock.now()), 600.0);
}

// The real watcher over a fake desktop: locked, asleep, switched away or idle for two minutes,
// nothing counts.
TEST(TimeLimitPresence, NothingCountsWhileTheUserIsAway)
{
    using platform::FakeDesktopState;
    using Event = FakeDesktopState::Event;
    FakeDesktopState desktop;
    platform::FakeWorkspace workspace;
    ManualClock watcherClock(friday(10, 0));
    platform::FakeBrowserScripting scripting;
    // Uses the real watcher with faked desktop events in place of the harness's reader. It has its
    // own clock, which stands still while the harness's moves.
    FrontmostWatcher watcher(desktop, workspace, scripting, watcherClock);
    TimeLimitHarness h;
    TimeLimitService service(h.repository, *h.groups, *h.sessions, watcher, *h.exits, *h.hub, h.clock,
        h.timers, [] { return utcCalendar(); });
    const TimeLimit limit = makeLimit(60, TimeLimitMode::soft, h.social.id);
    // The state goes straight into the repository row and has to be there before load() reads it.
    h.repository.row
        = TimeLimitsStoreEntity { QUuid::createUuid(), TimeLimitsState { { limit }, {}, {} }.toJson(), {} };
    service.load();

    platform::RunningApplication chat;
    chat.identifier = kChat;
    chat.processId = 300;
    chat.isRegular = true;
    // Launching returns the application with the handle that activation needs, so the variable is
    // overwritten with the result.
    chat = workspace.launch(chat);
    workspace.activate(chat.handle);

    struct Step
    {
        const char* name;
        std::function<void()> change;
        bool counts;
    };
    // The steps build on each other and must stay in this order. For example, the screen saver
    // ending must not resume counting, because the screen is still locked from the step before.
    // Idle time counts as absence from exactly 120 s.
    const Step steps[] = {
        { "present", [] {}, true },
        { "locked", [&] { desktop.send(Event::screenLocked); }, false },
        { "screens wake, still locked", [&] { desktop.send(Event::screenSaverStopped); }, false },
        { "unlocked", [&] { desktop.send(Event::screenUnlocked); }, true },
        { "asleep", [&] { desktop.send(Event::willSleep); }, false },
        { "awake", [&] { desktop.send(Event::didWake); }, true },
        { "switched away", [&] { desktop.send(Event::sessionResignedActive); }, false },
        { "back", [&] { desktop.send(Event::sessionBecameActive); }, true },
        { "idle 120 s", [&] { desktop.setIdleSeconds(120); }, false },
        { "idle 119 s", [&] { desktop.setIdleSeconds(119); }, true },
    };
    for (const Step& step : steps) {
        step.change();
        // Compared as a difference, because the total grows through the whole table.
        const double before = service.usedSeconds(limit, h.clock.now());
        h.pass(1);
        EXPECT_EQ(service.usedSeconds(limit, h.clock.now()) - before, step.counts ? 1.0 : 0.0) << step.name;
    }
}

TEST_F(TimeLimitServiceTest, AnEmergencyExitLiftsTheLimitForTheDay)
{
    const TimeLimit limit = installLimit(10, TimeLimitMode::strict, 600);
    // The first value is what the call hands back, the number of exits left.
    exits->answer = { 1, true };
    EXPECT_EQ(run(service->useEmergencyExit(limit.id)), 1);
    EXPECT_TRUE(exitUsedOnDay(repository.storedState()->days, limit.id, clock.now(), utcCalendar()));
    // The used seconds still stand at the full allowance; it is the exit marked in the day's
    // record that lifts the limit.
    EXPECT_FALSE(service->isSpent(limit, clock.now()));
    ASSERT_TRUE(eventNames().contains(QStringLiteral("emergency_mode_used")));
    const AnalyticsParameters parameters = sink->envelopes().back().parameters;
    EXPECT_EQ(parameters.value(QStringLiteral("source")).text(), QStringLiteral("time_limit"));
    EXPECT_EQ(parameters.value(QStringLiteral("context")).text(), QStringLiteral("authed"));
}

TEST_F(TimeLimitServiceTest, AnEmergencyExitThatFindsNoneLeftMarksNothing)
{
    const TimeLimit limit = installLimit(10, TimeLimitMode::strict, 600);
    exits->failure = std::make_exception_ptr(SessionError::noEmergencyExitsLeft());
    // Noted beforehand, because a failed exit must not add an analytics event either.
    const QStringList eventsBefore = eventNames();
    try {
        run(service->useEmergencyExit(limit.id));
        ADD_FAILURE() << "the exit was spent";
    } catch (const SessionError& error) {
        EXPECT_EQ(error.kind(), SessionError::Kind::noEmergencyExitsLeft);
    }
    // The day is marked only after the exit has been granted. Marking it first would lift the
    // limit without an exit being used.
    EXPECT_TRUE(service->isSpent(limit, clock.now()));
    EXPECT_TRUE(repository.saves.isEmpty());
    EXPECT_EQ(eventNames(), eventsBefore);

    exits->failure = nullptr;
    EXPECT_THROW(run(service->useEmergencyExit(QUuid::createUuid())), TimeLimitError);
    // The single use is the failed attempt above. An unknown limit is refused before an exit is
    // asked for, so none can be used up for nothing.
    EXPECT_EQ(exits->useCount, 1);
}

TEST_F(TimeLimitServiceTest, AnUnreadableDocumentIsKeptAsideAndNotOverwritten)
{
    // Well-formed JSON whose limit id cannot be read. One bad entry makes the whole document
    // unreadable instead of being skipped.
    const QByteArray damaged = R"({"limits":[{"id":"not a uuid"}],"pending":[],"days":[]})";
    repository.row = TimeLimitsStoreEntity { QUuid::createUuid(), damaged, friday(9, 0) };
    QSignalSpy aside(service.get(), &TimeLimitService::setAsideDocumentChanged);
    service->load();
    // The original bytes are kept exactly as they were, so nothing is lost when the service goes
    // on with an empty state.
    EXPECT_EQ(repository.setAsideDocuments, QByteArrayList { damaged });
    EXPECT_EQ(aside.count(), 1);
    EXPECT_TRUE(service->setAsideDocument().has_value());
    EXPECT_EQ(sink->errorReports().size(), 1u);
    EXPECT_TRUE(service->state().limits.isEmpty());

    // Once the damaged document has been put aside, saving may replace the stored row.
    service->save(makeLimit(60, TimeLimitMode::soft, social.id, clock.now()));
    EXPECT_EQ(repository.storedState()->limits.size(), 1);
    EXPECT_EQ(repository.setAsideDocuments, QByteArrayList { damaged });

    // The next start finds a readable document and reports nothing more.
    service->load();
    EXPECT_EQ(sink->errorReports().size(), 1u);
    EXPECT_EQ(repository.setAsideDocuments.size(), 1);
}

TEST_F(TimeLimitServiceTest, ADocumentThatCannotBeKeptAsideIsNeverWrittenOver)
{
    // Valid JSON again, but without the list of days, which is also treated as unreadable.
    const QByteArray damaged = R"({"limits":[],"pending":[]})";
    repository.row = TimeLimitsStoreEntity { QUuid::createUuid(), damaged, friday(9, 0) };
    repository.failSetAside = true;
    service->load();
    service->save(makeLimit(60, TimeLimitMode::soft, social.id, clock.now()));
    // The new limit works in memory, but the row keeps the damaged bytes, since they exist nowhere
    // else. Writing here would destroy the last copy.
    EXPECT_EQ(service->state().limits.size(), 1);
    EXPECT_EQ(repository.row->stateJSON, damaged);
    EXPECT_TRUE(repository.saves.isEmpty());
}

} // namespace
