/*
 * Tests the sessions view model against the real session service and navigation, with fakes for
 * storage, clock, timers and blocking. Tests either start a session through the harness or put
 * ended ones into the repository and call load(), since the service sees stored sessions only once
 * it loads them. Results are read from the model's state, from counted stateChanged signals and
 * from the popup on screen. Popup changes run partly on queued events and timers, so shownPopup()
 * pumps both before answering. The last test joins the start popup, the running session and the
 * confirmation into one flow.
 */
#include "Tarnwick_Mac/tests/SessionsScreens/SessionsScreensHarness.h"
#include "TestSupport/TestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;
using Kind = SessionsViewModel::SessionKind;
using Outcome = LockSession::Outcome;

TEST(SessionsViewModel, EndingPopupsCarryTheRunningSessionAndReplaceTheShownOne)
{
    ScreensHarness h;
    auto model = h.sessionsModel();
    // With no session running, both calls must leave the navigation untouched: nothing shown and
    // nothing queued.
    model->confirmEndSession();
    model->openEmergencyExit();
    EXPECT_FALSE(h.views.currentPopup());
    EXPECT_TRUE(h.views.popupStack().empty());

    const LockSession running = h.start(45, true);
    h.views.present(AppPopup::startSession());
    // The start popup is already up, so this checks that the exit popup takes its place instead of
    // waiting behind it.
    model->openEmergencyExit();
    ASSERT_EQ(h.shownPopup(), AppPopup::Kind::emergencyExit);
    EXPECT_EQ(h.views.currentPopup()->session(), running);

    // The session is strict, yet the confirmation still appears: this method doesn't look at the
    // session kind. Choosing by kind is left to endActiveSession(), tested next.
    model->confirmEndSession();
    ASSERT_EQ(h.shownPopup(), AppPopup::Kind::endSessionConfirm);
}

TEST(SessionsViewModel, TheOneWayToEndFollowsTheSessionKind)
{
    struct Case
    {
        std::optional<int> goal;
        bool strict;
        Kind kind;
        AppPopup::Kind popup;
    };
    // No goal means open-ended and a goal of 45 means timed; both end through the confirmation.
    // Adding strict to the same goal changes the kind and leads to the emergency exit.
    const Case cases[] = {
        { std::nullopt, false, Kind::openEnded, AppPopup::Kind::endSessionConfirm },
        { 45, false, Kind::timed, AppPopup::Kind::endSessionConfirm },
        { 45, true, Kind::strict, AppPopup::Kind::emergencyExit },
    };
    for (const Case& c : cases) {
        // Each row leaves its session running, so the next one needs a harness of its own to start
        // from Kind::none.
        ScreensHarness h;
        auto model = h.sessionsModel();
        EXPECT_EQ(model->state().sessionKind, Kind::none);
        h.start(c.goal, c.strict);
        EXPECT_EQ(model->state().sessionKind, c.kind);
        model->endActiveSession();
        EXPECT_EQ(h.shownPopup(), c.popup);
    }
}

TEST(SessionsViewModel, TopBlockedKeepsTheFirstTenAndNotifiesOnlyOnChange)
{
    ScreensHarness h;
    LockSession many = h.ended(at(9, 0), 30 * 60, Outcome::completed);
    many.apps.clear();
    // Eleven apps, one more than the list keeps, so the cut is exercised.
    for (int i = 0; i < 11; ++i)
        many.apps.append({ QStringLiteral("app.%1").arg(i), QStringLiteral("App %1").arg(i) });
    // ended() stored a copy before the apps were changed, so the stored session is overwritten
    // here, ahead of the load.
    h.repository->sessions.back() = many;
    h.service->load();
    auto model = h.sessionsModel();
    QSignalSpy changed(model.get(), &SessionsViewModel::stateChanged);

    model->reloadTopBlocked();
    EXPECT_EQ(model->state().topBlocked.size(), SessionsViewModel::topBlockedLimit);
    EXPECT_EQ(model->state().topBlocked.front().name, QStringLiteral("App 0"));
    // The second reload finds the same list and must stay silent, which keeps the count at 1.
    model->reloadTopBlocked();
    EXPECT_EQ(changed.count(), 1);

    // A fresh spy counts from zero. Week is already the range in force, so setting it signals
    // nothing, while switching to today signals exactly once.
    QSignalSpy rangeChanged(model.get(), &SessionsViewModel::stateChanged);
    model->setLeaderboardRange(LeaderboardRange::week);
    EXPECT_EQ(rangeChanged.count(), 0);
    model->setLeaderboardRange(LeaderboardRange::today);
    EXPECT_EQ(rangeChanged.count(), 1);
    // Only the two ends of the key are pinned; the part between them is left open.
    EXPECT_TRUE(model->topBlockedKey().startsWith(QStringLiteral("today-")));
    EXPECT_TRUE(model->topBlockedKey().endsWith(QStringLiteral("-1")));
}

TEST(SessionsViewModel, TheRunningTimeIsReadOnTheSharedTickOnlyWhileShownAndRunning)
{
    ScreensHarness h;
    auto model = h.sessionsModel();
    // The view manager draws its timers from the same factory, so only active timers with the
    // tick's interval are fired. Once ticking has stopped, none matches and the call does nothing.
    const auto fireTick = [&h] {
        for (ManualRepeatingTimer* timer : h.uiTimers.timers()) {
            if (timer->isActive() && timer->interval() == TickSource::intervalMs)
                timer->fire();
        }
    };
    model->setRunningTimeShown(true);
    EXPECT_FALSE(h.ticks.isTicking()); // shown, but nothing runs
    h.start(45, false);
    ASSERT_TRUE(h.ticks.isTicking());

    QSignalSpy changes(model.get(), &SessionsViewModel::stateChanged);
    // The clock moves before the tick, so the tick has a new time to read and the state really
    // changes.
    h.clock->advance(1);
    fireTick();
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(model->state().runningNow, h.clock->now());

    // Hidden (the page left or the window minimised): the beat stops and the state stays.
    model->setRunningTimeShown(false);
    EXPECT_FALSE(h.ticks.isTicking());
    // Time moves on again, so a tick that still got through would change runningNow and be
    // counted.
    h.clock->advance(1);
    fireTick();
    EXPECT_EQ(changes.size(), 1);
}

TEST(SessionsViewModel, TheMostBlockedListReloadsWhileShownAsItsInputsChange)
{
    ScreensHarness h;
    auto model = h.sessionsModel();
    EXPECT_TRUE(model->state().topBlocked.isEmpty());
    h.ended(at(9, 0), 30 * 60, Outcome::completed);
    h.service->load();
    EXPECT_TRUE(model->state().topBlocked.isEmpty()); // hidden: nothing is read

    // Showing the list reads it at once, without waiting for another load.
    model->setMostBlockedShown(true);
    ASSERT_EQ(model->state().topBlocked.size(), 1);
    // The group name differs but the harness gives both sessions the same app, so the list keeps
    // one entry whose count rises to 2.
    h.ended(at(10, 0), 30 * 60, Outcome::completed, QStringLiteral("Games"));
    h.service->load();
    EXPECT_EQ(model->state().topBlocked.front().sessions, 2); // the same app, locked twice now
}

TEST(SessionsViewModel, SessionsAndFocusedMinutesOfADay)
{
    ScreensHarness h;
    // Late on the following day, every session below is over, including the one that ends at 00:19
    // on the 16th.
    h.clock->set(at(23, 0, 0, QDate(2027, 1, 16)));
    const QDate day(2027, 1, 15);
    h.ended(at(9, 0, 0, day), 45 * 60 + 59, Outcome::completed);
    h.ended(at(11, 0, 0, day), 30 * 60, Outcome::endedEarly);
    h.ended(at(23, 59, 0, day), 20 * 60, Outcome::unlocked); // runs past midnight, still that day
    // Starts the evening before and ends at 00:30 on the tested day. A session belongs to the day
    // it starts on, so this one isn't counted.
    h.ended(at(23, 30, 0, day.addDays(-1)), 60 * 60, Outcome::completed);
    h.service->load();
    auto model = h.sessionsModel();

    EXPECT_EQ(model->sessionsOnDay(at(12, 0, 0, day)).size(), 3);
    // The three sessions last 2759, 1800 and 1200 seconds, 5759 in all. That is 95 minutes and 59
    // seconds, and the odd seconds are dropped to give 95.
    EXPECT_EQ(model->focusedMinutesOnDay(at(12, 0, 0, day)), 45 + 30 + 20);
    EXPECT_TRUE(model->sessionsOnDay(at(12, 0, 0, day.addDays(-2))).isEmpty());
    EXPECT_EQ(model->focusedMinutesOnDay(at(12, 0, 0, day.addDays(-2))), 0);
}

TEST(SessionsViewModel, TheTrayWindowReportsItsScreenAndOpensPages)
{
    ScreensHarness h;
    auto model = h.sessionsModel();
    model->reportMenuBarShown();
    // screens() joins screen and source with a slash, and here both are "menu_bar".
    EXPECT_EQ(h.screens(), QStringList { QStringLiteral("menu_bar/menu_bar") });

    model->showTimeLimitsPage();
    EXPECT_EQ(h.views.currentPage(), AppPage::timeLimits);
    model->showSessionsPage();
    EXPECT_EQ(h.views.currentPage(), AppPage::sessions);
    h.views.present(AppPopup::notificationAuth());
    model->presentStartSession();
    EXPECT_EQ(h.shownPopup(), AppPopup::Kind::startSession);

    // Built without an analytics hub, this model has nowhere to report to, so the call must leave
    // the recorded screens as they were.
    SessionsViewModel silent(*h.service, h.views, h.ticks);
    const int before = int(h.screens().size());
    silent.reportMenuBarShown();
    EXPECT_EQ(h.screens().size(), before);
}

// The popup, the session service and the navigation as the program wires them: a session started from
// the popup runs, shows in the sessions model, and ending it early stops the blocking.
TEST(SessionScreensFlow, StartFromThePopupThenEndEarly)
{
    ScreensHarness h;
    AppGroup xterm = namedGroup(QStringLiteral("Terminals"));
    xterm.apps = { { QStringLiteral("xterm"), QStringLiteral("XTerm") } };
    xterm.blocksWebsites = false;
    // The group has to be loaded before the popup's model can select it by id.
    h.setGroups({ xterm });
    auto sessions = h.sessionsModel();
    QSignalSpy activeChanged(sessions.get(), &SessionsViewModel::stateChanged);

    h.views.present(AppPopup::startSession());
    auto start = h.startModel();
    start->selectGroup(xterm.id);
    start->setGoalMinutes(15);
    start->start();

    ASSERT_TRUE(h.blocking->applied);
    EXPECT_EQ(h.blocking->applied->apps, xterm.apps);
    // Starting reaches the sessions model as a single change, not one for each part of the state.
    EXPECT_EQ(activeChanged.count(), 1);
    EXPECT_EQ(sessions->state().sessionKind, Kind::timed);
    EXPECT_EQ(sessions->state().activeSession->goalMinutes, 15);

    // Six of the fifteen minutes pass, so the goal isn't met and the session has to be recorded as
    // ended early.
    h.pass(6 * 60);
    sessions->endActiveSession();
    ASSERT_EQ(h.shownPopup(), AppPopup::Kind::endSessionConfirm);
    // Uses the session carried by the popup, as the screen would. The assertion above guarantees
    // that a popup is up before it is dereferenced.
    EndSessionConfirmViewModel confirm(*h.views.currentPopup()->session(), *h.service, h.views);
    confirm.confirm();

    EXPECT_FALSE(sessions->state().activeSession);
    // The last call made to the blocking has to be the one that lifts it.
    EXPECT_EQ(h.blocking->calls.back(), QStringLiteral("clear"));
    ASSERT_EQ(sessions->state().recentSessions.size(), 1);
    EXPECT_EQ(sessions->state().recentSessions.front().outcome, Outcome::endedEarly);
}
