/*
 * Checks the sessions screen's model: which popup it opens to end a session, what it publishes
 * through state() and stateChanged, how it reads past sessions and where it navigates. A test
 * changes the world by starting a session, adding ended ones to the store or moving the clock, and
 * then looks at what the model made of it. Ended sessions go into the store first and reach the
 * session service through load(). The running time is driven by the navigation timers, apart from
 * those pass() fires. The closing flow test runs the start popup, the sessions model and the
 * confirm popup on one world.
 */
#include "TarnwickApp/Sessions/SessionsPage.h"
#include "TarnwickApp/Sessions/SessionsPopups.h"
#include "TarnwickApp/TimeLimits/TimeLimitsPage.h"
#include "TarnwickApp/tests/SessionsScreens/SessionsScreensSamples.h"
#include "TestSupport/TestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;
using Kind = SessionsViewModel::SessionKind;
using Outcome = LockSession::Outcome;

TEST(SessionsViewModel, EndingPopupsCarryTheRunningSessionAndReplaceTheShownOne)
{
    SampleWorld h;
    auto model = sessionsModel(h);
    // With no session running both calls do nothing: no popup is shown and none is left waiting.
    model->confirmEndSession();
    model->openEmergencyExit();
    EXPECT_FALSE(h.viewManager.currentPopup());
    EXPECT_TRUE(h.viewManager.popupStack().empty());

    const LockSession running = start(h, 45, true);
    // Puts another popup on screen, so the check below tells replacing from queueing: a queued
    // emergency exit would leave the start popup showing.
    h.viewManager.present(SessionsPopups::startSession());
    model->openEmergencyExit();
    ASSERT_EQ(shownPopup(h), SessionsPopups::Id::emergencyExit);
    ASSERT_NE(h.viewManager.currentPopup()->payload<LockSession>(), nullptr);
    EXPECT_EQ(*h.viewManager.currentPopup()->payload<LockSession>(), running);

    // Opens the confirm popup even though the session is strict. The choice by kind is made in
    // endActiveSession(), not here.
    model->confirmEndSession();
    ASSERT_EQ(shownPopup(h), SessionsPopups::Id::endSessionConfirm);
}

TEST(SessionsViewModel, TheOneWayToEndFollowsTheSessionKind)
{
    struct Case
    {
        std::optional<int> goal;
        bool strict;
        Kind kind;
        QLatin1String popup;
    };
    // Strictness outweighs the goal: the last two cases share a 45 minute goal, yet only the
    // strict one leads to the emergency exit.
    const Case cases[] = {
        { std::nullopt, false, Kind::openEnded, SessionsPopups::Id::endSessionConfirm },
        { 45, false, Kind::timed, SessionsPopups::Id::endSessionConfirm },
        { 45, true, Kind::strict, SessionsPopups::Id::emergencyExit },
    };
    for (const Case& c : cases) {
        SampleWorld h;
        // Built before the session starts, so the kind has to change from none in a live model.
        auto model = sessionsModel(h);
        EXPECT_EQ(model->state().sessionKind, Kind::none);
        start(h, c.goal, c.strict);
        EXPECT_EQ(model->state().sessionKind, c.kind);
        model->endActiveSession();
        EXPECT_EQ(shownPopup(h), c.popup);
    }
}

TEST(SessionsViewModel, TopBlockedKeepsTheFirstTenAndNotifiesOnlyOnChange)
{
    SampleWorld h;
    LockSession many = ended(h, at(9, 0), 30 * 60, Outcome::completed);
    // This is a copy of what ended() put into the store, so the edited session is written back
    // below before load().
    many.apps.clear();
    for (int i = 0; i < 11; ++i)
        many.apps.append({ QStringLiteral("app.%1").arg(i), QStringLiteral("App %1").arg(i) });
    h.sessionStore.sessions.back() = many;
    h.sessions.load();
    auto model = sessionsModel(h);
    QSignalSpy changed(model.get(), &SessionsViewModel::stateChanged);

    model->reloadTopBlocked();
    // Eleven apps went in, one more than the list keeps. They share a single session, and App 0
    // still comes first.
    EXPECT_EQ(model->state().topBlocked.size(), SessionsViewModel::topBlockedLimit);
    EXPECT_EQ(model->state().topBlocked.front().name, QStringLiteral("App 0"));
    model->reloadTopBlocked();
    // The second reload finds the same rows and stays silent, so two reloads give one signal.
    EXPECT_EQ(changed.count(), 1);

    QSignalSpy rangeChanged(model.get(), &SessionsViewModel::stateChanged);
    model->setLeaderboardRange(LeaderboardRange::week);
    // Week is the range the model starts with, so setting it again changes nothing. Today is the
    // first real change.
    EXPECT_EQ(rangeChanged.count(), 0);
    model->setLeaderboardRange(LeaderboardRange::today);
    EXPECT_EQ(rangeChanged.count(), 1);
    EXPECT_TRUE(model->topBlockedKey().startsWith(QStringLiteral("today-")));
    EXPECT_TRUE(model->topBlockedKey().endsWith(QStringLiteral("-1")));
}

TEST(SessionsViewModel, TheRunningTimeIsReadOnTheSharedTickOnlyWhileShownAndRunning)
{
    SampleWorld h;
    auto model = sessionsModel(h);
    const auto fireTick = [&h] {
        for (ManualRepeatingTimer* timer : h.navigationTimers.timers()) {
            // Navigation and the screens share these timers. Picking the active one with the
            // tick's interval keeps the others from firing, and after the tick has stopped nothing
            // is fired at all.
            if (timer->isActive() && timer->interval() == TickSource::intervalMs)
                timer->fire();
        }
    };
    model->setRunningTimeShown(true);
    EXPECT_FALSE(h.ticks.isTicking()); // shown, but nothing runs
    start(h, 45, false);
    // The screen was marked as shown before the session began, so the start alone must set the
    // tick going.
    ASSERT_TRUE(h.ticks.isTicking());

    // Created after the start, so the change caused by starting isn't counted and the single
    // signal below belongs to the tick.
    QSignalSpy changes(model.get(), &SessionsViewModel::stateChanged);
    h.clock.advance(1);
    fireTick();
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(model->state().runningNow, h.clock.now());

    // Hidden (the page left or the window minimised): the beat stops and the state stays.
    model->setRunningTimeShown(false);
    EXPECT_FALSE(h.ticks.isTicking());
    h.clock.advance(1);
    fireTick();
    EXPECT_EQ(changes.size(), 1);
}

TEST(SessionsViewModel, TheMostBlockedListReloadsWhileShownAsItsInputsChange)
{
    SampleWorld h;
    auto model = sessionsModel(h);
    EXPECT_TRUE(model->state().topBlocked.isEmpty());
    ended(h, at(9, 0), 30 * 60, Outcome::completed);
    h.sessions.load();
    EXPECT_TRUE(model->state().topBlocked.isEmpty()); // hidden: nothing is read

    // Showing the list reads it at once, without another load().
    model->setMostBlockedShown(true);
    ASSERT_EQ(model->state().topBlocked.size(), 1);
    // The group is named differently but ended() gives it the same app, and the list counts by
    // app. The row therefore goes from one session to two.
    ended(h, at(10, 0), 30 * 60, Outcome::completed, QStringLiteral("Games"));
    h.sessions.load();
    EXPECT_EQ(model->state().topBlocked.front().sessions, 2); // the same app, locked twice now
}

TEST(SessionsViewModel, AnAnswerForAnEarlierReloadOfTheMostBlockedListIsDropped)
{
    SampleWorld h;
    auto model = sessionsModel(h);
    ended(h, at(9, 0), 30 * 60, Outcome::completed);
    h.sessions.load();
    // Keeps the reads unanswered so the test can choose their order: index 0 is the week's read
    // and index 1 is today's.
    h.sessionStore.holdTotals = true;
    model->setMostBlockedShown(true); // the week
    model->setLeaderboardRange(LeaderboardRange::today);
    ASSERT_EQ(h.sessionStore.heldTotals(), 2);

    h.sessionStore.answerHeldTotals(1);
    // The answer arrives through the event loop, so the rows have to be waited for.
    ASSERT_TRUE(test::spinUntil([&] { return !model->state().topBlocked.isEmpty(); }));
    EXPECT_EQ(model->state().topBlocked.front().sessions, 1);

    // The week's read answers last, with the store grown meanwhile: the screen shows today's rows.
    ended(h, at(10, 0), 30 * 60, Outcome::completed);
    h.sessionStore.answerHeldTotals(0);
    // The condition never holds, so this spins until its limit runs out and gives the outdated
    // answer time to arrive. If it were accepted, the count below would be 2, from the sessions at
    // 9:00 and 10:00.
    test::spinUntil([] { return false; }, 200);
    EXPECT_EQ(model->state().leaderboardRange, LeaderboardRange::today);
    EXPECT_EQ(model->state().topBlocked.front().sessions, 1);
}

TEST(SessionsViewModel, SessionsAndFocusedMinutesOfADay)
{
    SampleWorld h;
    // Late on the following day, so all the sessions below already lie in the past.
    h.clock.set(at(23, 0, 0, QDate(2027, 1, 16)));
    const QDate day(2027, 1, 15);
    // The extra 59 seconds are dropped: the day adds up to 95 minutes, not 96.
    ended(h, at(9, 0, 0, day), 45 * 60 + 59, Outcome::completed);
    ended(h, at(11, 0, 0, day), 30 * 60, Outcome::endedEarly);
    ended(h, at(23, 59, 0, day), 20 * 60, Outcome::unlocked); // runs past midnight, still that day
    // Runs from 23:30 on the 14th to 0:30 on the 15th and belongs to the 14th. A session counts in
    // full for the day it starts on.
    ended(h, at(23, 30, 0, day.addDays(-1)), 60 * 60, Outcome::completed);
    h.sessions.load();
    auto model = sessionsModel(h);

    // Noon matches no session's start; only the date of the given time matters.
    EXPECT_EQ(model->sessionsOnDay(at(12, 0, 0, day)).size(), 3);
    EXPECT_EQ(model->focusedMinutesOnDay(at(12, 0, 0, day)), 45 + 30 + 20);
    EXPECT_TRUE(model->sessionsOnDay(at(12, 0, 0, day.addDays(-2))).isEmpty());
    EXPECT_EQ(model->focusedMinutesOnDay(at(12, 0, 0, day.addDays(-2))), 0);
}

TEST(SessionsViewModel, TheTrayWindowReportsItsScreenAndOpensPages)
{
    SampleWorld h;
    auto model = sessionsModel(h);
    model->reportTrayShown();
    // The only screen reported so far, so building the model reports none by itself.
    EXPECT_EQ(screens(h), QStringList { QStringLiteral("menu_bar/menu_bar") });

    model->showTimeLimitsPage();
    EXPECT_EQ(h.viewManager.currentPage(), timeLimitsPageId);
    model->showSessionsPage();
    EXPECT_EQ(h.viewManager.currentPage(), sessionsPageId);
    h.viewManager.present(SessionsPopups::notificationAuth());
    // The start popup takes the place of the one on screen instead of waiting behind it.
    model->presentStartSession();
    EXPECT_EQ(shownPopup(h), SessionsPopups::Id::startSession);

    // Built without the analytics hub that sessionsModel() passes in. Reporting must still work
    // and add no event.
    SessionsViewModel silent(h.sessions, h.viewManager, h.ticks);
    const int before = int(screens(h).size());
    silent.reportTrayShown();
    EXPECT_EQ(screens(h).size(), before);
}

// The popup, the session service and the navigation as the program wires them: a session started from
// the popup runs, shows in the sessions model, and ending it early stops the blocking.
TEST(SessionScreensFlow, StartFromThePopupThenEndEarly)
{
    SampleWorld h;
    AppGroup xterm = namedGroup(QStringLiteral("Terminals"));
    xterm.apps = { { QStringLiteral("xterm"), QStringLiteral("XTerm") } };
    xterm.blocksWebsites = false;
    // The start popup's model picks a group by id, so the group has to be in the world before
    // selectGroup() is called.
    h.setGroups({ xterm });
    auto sessions = sessionsModel(h);
    QSignalSpy activeChanged(sessions.get(), &SessionsViewModel::stateChanged);

    h.viewManager.present(SessionsPopups::startSession());
    // This local hides the start() helper, so the session below comes from the popup's own model.
    auto start = startModel(h);
    start->selectGroup(xterm.id);
    start->setGoalMinutes(15);
    start->start();

    ASSERT_TRUE(h.blocking.applied);
    EXPECT_EQ(h.blocking.applied->apps, xterm.apps);
    // Starting reaches the sessions model as one change, not one for each field.
    EXPECT_EQ(activeChanged.count(), 1);
    EXPECT_EQ(sessions->state().sessionKind, Kind::timed);
    EXPECT_EQ(sessions->state().activeSession->goalMinutes, 15);

    // Six of the 15 minutes, so the session is still running and ending it counts as early.
    pass(h, 6 * 60);
    sessions->endActiveSession();
    ASSERT_EQ(shownPopup(h), SessionsPopups::Id::endSessionConfirm);
    // Takes the session from the popup's payload, which ties together what the sessions model
    // presented and what is ended. The check above guarantees there is a popup to read.
    EndSessionConfirmViewModel confirm(
        *h.viewManager.currentPopup()->payload<LockSession>(), h.sessions, h.viewManager);
    confirm.confirm();

    EXPECT_FALSE(sessions->state().activeSession);
    // Clearing must be the last blocking call, or the apps would stay locked after the session.
    EXPECT_EQ(h.blocking.calls.back(), QStringLiteral("clear"));
    ASSERT_EQ(sessions->state().recentSessions.size(), 1);
    EXPECT_EQ(sessions->state().recentSessions.front().outcome, Outcome::endedEarly);
}
