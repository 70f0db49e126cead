/*
 * Runs the main window's model over hand-driven fakes and reads its state after each push. The
 * gate leaves loading for onboarding or working, by an answer or by a time-out; the pill follows
 * the running session and decides what a click opens; two text lines report a store that takes no
 * writes and a browser bridge that cannot listen. Clocks are advanced and timers fired by hand
 * instead of waiting for them, and events are processed where work may be queued.
 */
#include "TarnwickApp/Shell/MainWindowViewModel.h"

#include "Platform/Browser/BrowserBridgeServer.h"
#include "TarnwickApp/Sessions/SessionsPage.h"
#include "TarnwickApp/Sessions/SessionsPopups.h"
#include "TarnwickApp/Shell/AppPopup.h"
#include "TarnwickApp/Shell/BrowserBridgeServerState.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/testing/FakeShellSeams.h"
#include "TarnwickApp/testing/FakeWindowSeams.h"
#include "TarnwickAuth/PersistenceService.h"
#include "TarnwickCore/Clock.h"
#include "TestSupport/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarnwick;

namespace {

// A QCoro task starts running when called, not when awaited, so the count goes up at once.
QCoro::Task<> countWindowStart(int& starts)
{
    ++starts;
    co_return;
}

// The window's model over fakes: a gate, a running session, a manual clock and manual timers.
struct MainWindowModel : ::testing::Test
{
    using Gate = MainWindowViewModel::Gate;

    ManualClock clock;
    ManualTimerFactory timers;
    // Kept apart from the timers above, so that timerWithInterval() finds none of the view
    // manager's.
    ManualTimerFactory navigationTimers;
    TickSource ticks { clock, timers };
    ViewManager views { nullptr, navigationTimers };
    FakeWindowGateState gate;
    FakeActiveSession sessions;
    // Read when make() runs, so a test that wants a store sets this first.
    PersistenceService* store = nullptr;
    int starts = 0;

    std::unique_ptr<MainWindowViewModel> make(bool hasOnboarding = false)
    {
        return std::make_unique<MainWindowViewModel>(MainWindowViewModel::Collaborators { views, gate,
            sessions, ticks, timers, [this] { return countWindowStart(starts); }, hasOnboarding, store });
    }
    // Finds active timers only, so a null result can also mean that the timer was stopped, not
    // just that it was never made.
    ManualRepeatingTimer* timerWithInterval(int interval) const
    {
        for (ManualRepeatingTimer* timer : timers.timers()) {
            if (timer->isActive() && timer->interval() == interval)
                return timer;
        }
        return nullptr;
    }
    LockSession running(std::optional<int> goal = 30) const
    {
        LockSession session;
        session.id = QUuid::createUuid();
        session.groupName = QStringLiteral("Social media");
        // Ninety seconds into a goal of 30 minutes by default, so the session is under way and far
        // from its goal.
        session.startTime = clock.now().addSecs(-90);
        session.goalMinutes = goal;
        return session;
    }
};

} // namespace

TEST_F(MainWindowModel, TheGateWaitsForTheFirstAuthStateThenTheOnboarding)
{
    gate.setOnboardingFinished(false);
    auto model = make(true);
    QSignalSpy changes(model.get(), &MainWindowViewModel::stateChanged);
    EXPECT_EQ(model->state().gate, Gate::loading);
    gate.setResolved(true);
    EXPECT_EQ(model->state().gate, Gate::onboarding);
    EXPECT_FALSE(timerWithInterval(MainWindowViewModel::loadingTimeoutMs)); // no time-out once resolved
    gate.setOnboardingFinished(true);
    EXPECT_EQ(model->state().gate, Gate::working);
    // Loading to onboarding, then onboarding to working.
    EXPECT_EQ(changes.size(), 2);

    // Without an onboarding screen an unfinished onboarding does not hold the window.
    gate.setOnboardingFinished(false);
    EXPECT_EQ(make(false)->state().gate, Gate::working);
}

TEST_F(MainWindowModel, TheLoadingViewGivesWayWhenTheTimeRunsOut)
{
    auto model = make();
    // The pointer is kept because the helper no longer finds the timer once it has stopped.
    ManualRepeatingTimer* timeout = timerWithInterval(MainWindowViewModel::loadingTimeoutMs);
    ASSERT_TRUE(timeout);
    EXPECT_EQ(model->state().gate, Gate::loading);
    timeout->fire();
    EXPECT_EQ(model->state().gate, Gate::working);
    EXPECT_FALSE(timeout->isActive());
    // An answer that comes late changes nothing.
    gate.setResolved(true);
    EXPECT_EQ(model->state().gate, Gate::working);
}

TEST_F(MainWindowModel, TheStartUpRunsOnceOnTheFirstShowing)
{
    auto model = make();
    EXPECT_EQ(starts, 0);
    model->windowShown();
    model->windowShown();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(model->hasStartedStartUp());
}

TEST_F(MainWindowModel, ThePillShowsTheSessionTicksWhileShownAndOpensTheRightThing)
{
    gate.setResolved(true);
    auto model = make();
    EXPECT_FALSE(model->state().pill.session);
    EXPECT_EQ(model->state().pill.toolTip, QStringLiteral("Start Session"));
    model->pillClicked();
    ASSERT_TRUE(views.currentPopup().has_value());
    EXPECT_EQ(views.currentPopup()->route(), SessionsPopups::Id::startSession);
    views.dismissPopup();
    // Lets anything the dismissal queued finish before the next steps use the views.
    QCoreApplication::processEvents();

    model->setPillShown(true);
    EXPECT_FALSE(ticks.isTicking()); // nothing runs
    sessions.set(running());
    EXPECT_EQ(model->state().pill.toolTip, QStringLiteral("Social media is locked"));
    // Ticking needs both a shown pill and a running session; either one alone leaves the source
    // idle.
    ASSERT_TRUE(ticks.isTicking());
    // Moved before the timer fires, so that the state can match the clock only if the tick brought
    // it the new time.
    clock.advance(1);
    timerWithInterval(TickSource::intervalMs)->fire();
    EXPECT_EQ(model->state().pill.now, clock.now());

    model->setPillShown(false); // the window was minimised or closed to the tray
    EXPECT_FALSE(ticks.isTicking());

    // With a session running the click goes to the sessions page, where without one it opened the
    // start popup.
    model->pillClicked();
    EXPECT_EQ(views.currentPage(), sessionsPageId);
    EXPECT_FALSE(views.currentPopup().has_value());
}

TEST_F(MainWindowModel, TheNoticeSaysWhyChangesCannotBeSavedWhileTheStoreTakesNoWrites)
{
    fakes::ShellCallLog log;
    fakes::RecordingStoreFactory factory(log);
    PersistenceService persistence(factory);
    store = &persistence;
    auto model = make();
    QSignalSpy changes(model.get(), &MainWindowViewModel::stateChanged);
    EXPECT_EQ(model->state().storeNotice, QString()) << "no store loaded yet";

    // The factory makes its container during this call, so front() below depends on it.
    persistence.loadContainerIfNeeded();
    fakes::RecordingStoreContainer& holder = *factory.made.front();
    holder.setWriteProblem(StoreWriteProblem::readOnly);
    EXPECT_EQ(
        model->state().storeNotice, QStringLiteral("Changes can't be saved: the data folder is read-only."));
    holder.setWriteProblem(StoreWriteProblem::diskFull);
    EXPECT_EQ(model->state().storeNotice, QStringLiteral("Changes can't be saved: the disk is full."));
    holder.setWriteProblem(std::nullopt);
    EXPECT_EQ(model->state().storeNotice, QString());
    // Read-only, disk full and cleared make three; loading the store changes no text and sends
    // nothing.
    EXPECT_EQ(changes.size(), 3);
}

TEST_F(MainWindowModel, AStateLineSaysWhileTheBrowserBridgeCannotListen)
{
    QTemporaryDir folder;
    const QString socket = folder.filePath(QStringLiteral("run/browser-bridge"));
    // The path has a run folder that the fresh temporary directory lacks, and listening does not
    // create it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(socket).absolutePath()));
    // Another copy of the program holds the socket.
    auto holder = std::make_unique<QLocalServer>();
    ASSERT_TRUE(holder->listen(socket));
    // The server gets timers of its own, so fireAll() below sets off its next attempt and leaves
    // the window's timers alone.
    ManualTimerFactory bridgeTimers;
    platform::BrowserBridgeServer server(
        { socket, {}, 5000, 5000, 1000, 30000, QCoreApplication::applicationFilePath() }, clock,
        bridgeTimers);
    BrowserBridgeServerState bridge(server);
    // Built by hand since make() passes no bridge state.
    auto model = std::make_unique<MainWindowViewModel>(MainWindowViewModel::Collaborators { views, gate,
        sessions, ticks, timers, [this] { return countWindowStart(starts); }, false, nullptr, &bridge });
    EXPECT_TRUE(model->state().bridgeWarning.isEmpty()) << "nothing to say before the first attempt";

    server.start();
    EXPECT_TRUE(model->state().bridgeWarning.startsWith(QLatin1String("Website blocking can't reach")));
    EXPECT_TRUE(model->state().bridgeWarning.contains(QLatin1String("already listens")));

    // The holder goes; the next attempt listens and the line goes with it.
    holder.reset();
    bridgeTimers.fireAll();
    test::processEvents();
    ASSERT_TRUE(server.isListening());
    EXPECT_TRUE(model->state().bridgeWarning.isEmpty());
}
