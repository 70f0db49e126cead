/*
 * Tests the presenter that turns lock sessions into texts, overlay scenes, a knock panel and
 * popups. The text tests hand it a session built on the spot and compare the strings it returns.
 * The event tests start a session on the service, send knocks through its blocking side, and read
 * the outcome from the fake window host, the played sounds and the panel's model. The clock moves
 * when a test sets or advances it, and delays and fades end when a test fires or finishes them, so
 * the order of those calls is part of each test.
 */
#include "TarnwickApp/Presenters/SessionPresenter.h"

#include "../Sessions/SessionHarness.h"
#include "Platform/testing/FakeEventSounds.h"
#include "TarnwickApp/Schedules/ScheduleText.h"
#include "TarnwickApp/Sessions/SessionTexts.h"
#include "TarnwickApp/Sessions/SessionsPopups.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/testing/FakeInstalledApps.h"
#include "TarnwickApp/testing/FakePanelHost.h"

#include <QCoreApplication>
#include <QLocale>
#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

// A presenter on a real session service, with fake windows, sounds and timers.
struct PresenterHarness
{
    // Members are built in this order and destroyed in reverse. The presenter takes references to
    // the ones above it, so it has to stay last.
    SessionHarness sessions;
    ManualTimerFactory panelTimers;
    // Kept apart from the panel timers, so that firing the view manager's timers cannot also hide
    // a panel or end a scene.
    ManualTimerFactory viewTimers;
    ViewManager viewManager { nullptr, viewTimers };
    FakeInstalledApps apps;
    fakes::FakePanelHost host;
    fakes::FakeEventSounds sounds;
    SessionPresenter presenter { *sessions.service, viewManager, apps, host, sounds, *sessions.clock,
        panelTimers };

    // Fires the pending panel timers whose delay is `ms`.
    void fire(int ms)
    {
        // Timers are picked by delay alone, and two active ones with the same delay would both
        // fire. A stopped timer is passed over, so firing a cancelled delay does nothing; the
        // cancellation test relies on that.
        for (ManualRepeatingTimer* timer : panelTimers.timers()) {
            if (timer->isActive() && timer->interval() == ms)
                timer->fire();
        }
    }

    // Builds a session by hand without starting it on the service, which suits the methods that
    // only read a session. It begins at 09:00, so a goal of 45 plans its end for 09:45; no goal
    // means it has no planned end.
    LockSession session(std::optional<int> goal, bool strict = false, bool scheduled = false) const
    {
        LockSession s;
        s.id = QUuid::createUuid();
        s.groupId = QUuid::createUuid();
        s.groupName = QStringLiteral("Social");
        s.startTime = at(9, 0);
        s.goalMinutes = goal;
        s.isStrict = strict;
        if (scheduled)
            s.scheduleId = QUuid::createUuid();
        return s;
    }
};

class SessionPresenterTest : public ::testing::Test, protected PresenterHarness
{
};

TEST_F(SessionPresenterTest, LockOnKickerAndLineFollowStrictnessScheduleAndGoal)
{
    // The expected time is converted to local time as the user would see it, so the test does not
    // depend on the machine's time zone.
    const QString nineFortyFive = clockTimeText(at(9, 45).toLocalTime().time());
    struct Case
    {
        std::optional<int> goal;
        bool strict;
        bool scheduled;
        QString kicker;
        QString line;
    };
    // The third row is both strict and scheduled and expects STRICT: strictness outranks the
    // schedule in the kicker and also adds a sentence to the line. Without a goal there is no time
    // to name, so the line names the button instead.
    const QList<Case> cases {
        { 45, false, true, QStringLiteral("LOCKED ON SCHEDULE"),
            QStringLiteral("Until %1.").arg(nineFortyFive) },
        { 45, false, false, QStringLiteral("LOCKED"), QStringLiteral("Until %1.").arg(nineFortyFive) },
        { 45, true, true, QStringLiteral("STRICT"),
            QStringLiteral("Until %1. Only an emergency exit ends it early.").arg(nineFortyFive) },
        { std::nullopt, false, false, QStringLiteral("LOCKED"), QStringLiteral("Until you press Unlock.") },
    };
    for (const Case& c : cases) {
        const LockOnInfo info = presenter.lockOnInfo(session(c.goal, c.strict, c.scheduled));
        EXPECT_EQ(info.kicker, c.kicker);
        EXPECT_EQ(info.line, c.line);
        EXPECT_EQ(info.isStrict, c.strict);
        EXPECT_EQ(info.title, QStringLiteral("Social"));
    }
}

TEST_F(SessionPresenterTest, LockOnShowsAtMostTenIconsAndNoneForWebsites)
{
    // Twelve apps against a limit of ten, so the list must really be cut.
    LockSession many = session(25);
    for (int i = 0; i < 12; ++i)
        many.apps.append({ QStringLiteral("app%1").arg(i), QStringLiteral("App %1").arg(i) });
    EXPECT_EQ(presenter.lockOnInfo(many).icons.size(), 10);

    // Only websites are blocked here, and they add no icons of their own.
    LockSession sites = session(25);
    sites.websites = { QStringLiteral("news.example") };
    EXPECT_TRUE(presenter.lockOnInfo(sites).icons.isEmpty());
}

// The wording changes at 2, 3, 6 and 16 knocks. Testing 3 with 5 and 6 with 15 covers both ends of
// the two middle ranges, so a boundary moved by one fails. The last check guards against filling
// in name and count by chained arg() calls: the 4 would then replace the "%2" inside the name.
TEST_F(SessionPresenterTest, KnockTitleFollowsTheCount)
{
    const QString name = QStringLiteral("Chat");
    EXPECT_EQ(SessionPresenter::knockTitle(name, 1), QStringLiteral("Chat knocked. The door held."));
    EXPECT_EQ(SessionPresenter::knockTitle(name, 2), QStringLiteral("Chat knocked again. Still holding."));
    for (int n : { 3, 5 })
        EXPECT_EQ(SessionPresenter::knockTitle(name, n),
            QStringLiteral("Chat knocked. That's %1. The door isn't counting, but we are.").arg(n));
    for (int n : { 6, 15 })
        EXPECT_EQ(SessionPresenter::knockTitle(name, n),
            QStringLiteral("%1 knocks from Chat. The lock doesn't mind.").arg(n));
    EXPECT_EQ(SessionPresenter::knockTitle(name, 16),
        QStringLiteral("Chat, 16 times. Bold strategy. Door's still a door."));
    // A name that looks like a placeholder stays as it is.
    EXPECT_EQ(SessionPresenter::knockTitle(QStringLiteral("%2 app"), 4),
        QStringLiteral("%2 app knocked. That's 4. The door isn't counting, but we are."));
}

TEST_F(SessionPresenterTest, KnockSubtitleRoundsMinutesLeftUpAndNeverBelowOne)
{
    // At 09:44:30 there are 30 seconds left, which round up to 1m; at 09:43:59 there are 61
    // seconds, which give 2m. At 09:50 the planned end has passed by five minutes and the text
    // still says 1m. At 09:00 exactly 45 minutes remain and nothing is added.
    const LockSession timed = session(45); // planned end 09:45
    struct Case
    {
        QDateTime now;
        QString text;
    };
    for (const Case& c : QList<Case> { { at(9, 44, 30), QStringLiteral("Locked for another 1m.") },
             { at(9, 43, 59), QStringLiteral("Locked for another 2m.") },
             // 14:26 left reads as the minute it is in, not the nearest one.
             { at(9, 30, 34), QStringLiteral("Locked for another 15m.") },
             { at(9, 50), QStringLiteral("Locked for another 1m.") },
             { at(9, 0), QStringLiteral("Locked for another 45m.") } }) {
        // The clock is set rather than advanced because the rows do not run in time order. The
        // presenter shares this clock, so the next call already sees the new time.
        sessions.clock->set(c.now);
        EXPECT_EQ(presenter.knockSubtitle(timed), c.text);
    }
    EXPECT_EQ(
        presenter.knockSubtitle(session(std::nullopt)), QStringLiteral("Locked until you press Unlock."));
}

TEST_F(SessionPresenterTest, SpanishKnockAndUnlockTextsAgreeWithAnyGroupOrCount)
{
    // Spanish words that agree with the name or the count would be wrong for a feminine or plural group
    // ("Distracciones") or for one minute: the texts name the lock instead.
    const AppLanguage before = currentLanguage();
    // The language is shared by the whole process, so the old one must be put back for the tests
    // that follow. The checks in between are EXPECTs, which carry on after a failure, so the last
    // line is still reached.
    setCurrentLanguage(AppLanguage::esLatin);
    LockSession timed = session(45);
    timed.groupName = QStringLiteral("Distracciones");
    sessions.clock->set(at(9, 44, 30));
    EXPECT_EQ(presenter.knockSubtitle(timed), QStringLiteral("El bloqueo sigue 1m más."));
    sessions.clock->set(at(9, 30, 34));
    EXPECT_EQ(presenter.knockSubtitle(timed), QStringLiteral("El bloqueo sigue 15m más."));
    // An unlock text describes a finished session, so the outcome and end are filled in first.
    // From 09:00 to 09:45 gives the 45m expected below.
    timed.outcome = LockSession::Outcome::completed;
    timed.endTime = at(9, 45);
    sessions.clock->set(at(9, 45));
    const UnlockInfo info = presenter.unlockInfo(timed);
    EXPECT_EQ(info.title, QStringLiteral("Ya puedes usar Distracciones"));
    EXPECT_EQ(info.line, QStringLiteral("Tiempo de bloqueo: 45m."));
    EXPECT_EQ(SessionTexts::endedSubtitle(timed, at(9, 45)),
        QStringLiteral("El bloqueo de Distracciones duró 45m."));
    setCurrentLanguage(before);
}

TEST_F(SessionPresenterTest, UnlockKickerAndConfettiFollowTheOutcome)
{
    using Outcome = LockSession::Outcome;
    struct Case
    {
        std::optional<Outcome> outcome;
        int minutes;
        QString kicker;
        bool confetti;
    };
    // Completing the goal brings confetti even after 5 minutes. A plain unlock needs at least 10,
    // hence the pair 9 and 10. Ending early, an emergency exit or a missing outcome brings none,
    // and those rows use 30 minutes to show that length does not make up for it.
    const QList<Case> cases {
        { Outcome::completed, 5, QStringLiteral("HELD"), true },
        { Outcome::unlocked, 9, QStringLiteral("UNLOCKED"), false },
        { Outcome::unlocked, 10, QStringLiteral("UNLOCKED"), true },
        { Outcome::endedEarly, 30, QStringLiteral("UNLOCKED"), false },
        { Outcome::emergency, 30, QStringLiteral("UNLOCKED"), false },
        { std::nullopt, 30, QStringLiteral("UNLOCKED"), false },
    };
    for (const Case& c : cases) {
        LockSession ended = session(std::nullopt);
        // The length in the line comes from the start and end times, as this session has no goal:
        // 9 minutes is 540 seconds, so it ends at 09:09 and reads "Locked for 9m."
        ended.endTime = ended.startTime.addSecs(c.minutes * 60);
        ended.outcome = c.outcome;
        const UnlockInfo info = presenter.unlockInfo(ended);
        EXPECT_EQ(info.kicker, c.kicker);
        EXPECT_EQ(info.confetti, c.confetti) << c.minutes;
        EXPECT_EQ(info.title, QStringLiteral("Social is open"));
        EXPECT_EQ(info.line, QStringLiteral("Locked for %1m.").arg(c.minutes));
    }
}

// Here the presenter is never told to show anything: starting, knocking and unlocking on the
// service must each reach it as an event.
TEST_F(SessionPresenterTest, TheServiceEventsPlayTheScenesTheKnockPanelAndTheEndedPopup)
{
    sessions.start(std::nullopt);
    // An ASSERT, because the following lines dereference the window and its scene and would crash
    // without them.
    ASSERT_NE(host.overlayWindow, nullptr);
    ASSERT_TRUE(host.overlayWindow->scene.has_value());
    EXPECT_TRUE(std::holds_alternative<LockOnScenePlay>(*host.overlayWindow->scene));
    // The default fly-away target: the top right of the display.
    EXPECT_EQ(std::get<LockOnScenePlay>(*host.overlayWindow->scene).menuTarget, QPointF(1800, 12));

    sessions.blocking->knock({ QStringLiteral("Chat"), QStringLiteral("com.example.chat") });
    ASSERT_NE(host.knockWindow, nullptr);
    EXPECT_EQ(presenter.knockPanel().model().title(), QStringLiteral("Chat knocked. The door held."));
    EXPECT_EQ(presenter.knockPanel().model().knocks(), 1);

    // A popup is put up first, so the ended popup has something to replace.
    viewManager.present(SessionsPopups::startSession());
    sessions.service->unlock();
    EXPECT_TRUE(std::holds_alternative<UnlockScenePlay>(*host.overlayWindow->scene));
    // The ended popup takes the place of the one showing.
    QCoreApplication::processEvents();
    // The change of popup is complete only after queued events have run and the view manager's
    // timers have fired, so both steps come before the current popup is read.
    viewTimers.fireAll();
    ASSERT_TRUE(viewManager.currentPopup().has_value());
    EXPECT_EQ(viewManager.currentPopup()->route(), SessionsPopups::Id::sessionEnded);
}

TEST_F(SessionPresenterTest, AWebsiteKnockFliesTheGlobe)
{
    sessions.start(std::nullopt);
    // The missing second value marks the knock as coming from a website and not an app, and that
    // is what selects the globe.
    sessions.blocking->knock({ QStringLiteral("news.example"), std::nullopt });
    ASSERT_TRUE(presenter.knockPanel().model().icon().has_value());
    EXPECT_TRUE(presenter.knockPanel().model().icon()->globe);
}

TEST_F(SessionPresenterTest, ABrowserBlockedWholeForItsPrivateWindowsSaysWhy)
{
    sessions.start(std::nullopt);
    // The cause changes the subtitle only; the title still follows the count, which is 1 here.
    sessions.blocking->knock(
        { QStringLiteral("Firefox"), QStringLiteral("firefox"), SessionKnock::Cause::unseenPrivateWindow });
    EXPECT_EQ(presenter.knockPanel().model().title(), QStringLiteral("Firefox knocked. The door held."));
    EXPECT_EQ(presenter.knockPanel().model().subtitle(),
        QStringLiteral(
            "Tarnwick cannot see into its private windows, so it stays blocked while one is open."));
}

// --- the knock panel ---

TEST_F(SessionPresenterTest, TwoKnocksASecondApartMakeOneAppearanceThatHidesAfterTheSecond)
{
    KnockPanel& panel = presenter.knockPanel();
    panel.show(QStringLiteral("a"), QStringLiteral("b"), 1, std::nullopt);
    auto* window = host.knockWindow;
    ASSERT_NE(window, nullptr);
    // The window starts fully transparent and the fade brings it in, so a first appearance does
    // not flash.
    EXPECT_EQ(window->alpha(), 0.0);
    ASSERT_TRUE(window->fade.has_value());
    EXPECT_EQ(window->fade->durationMs, KnockPanel::fadeInMs);
    // Finishing clears the pending fade. Without this step the check after the second knock would
    // find the first fade and fail.
    window->finishFade();
    const QDateTime firstShown = panel.model().shownAt();

    sessions.clock->advance(1.0);
    panel.show(QStringLiteral("a2"), QStringLiteral("b2"), 2, std::nullopt);
    EXPECT_FALSE(window->fade.has_value()) << "an already shown panel does not fade again";
    EXPECT_EQ(panel.model().shownAt(), firstShown);
    // The two times have different jobs: the first marks the appearance and stays put while the
    // panel is up, the second moves with each knock. The sound follows the knocks, so it plays
    // twice for one appearance.
    EXPECT_EQ(panel.model().hitAt(), firstShown.addSecs(1));
    EXPECT_EQ(sounds.played, QStringList({ QStringLiteral("Tink"), QStringLiteral("Tink") }));

    // The hide delay only starts a fade to 0. The window leaves the screen, and the model stops
    // being visible, once that fade is finished.
    fire(KnockPanel::hideAfterMs);
    ASSERT_TRUE(window->fade.has_value());
    EXPECT_EQ(window->fade->target, 0.0);
    window->finishFade();
    EXPECT_FALSE(window->isOnScreen());
    EXPECT_FALSE(panel.model().isVisible());
}

TEST_F(SessionPresenterTest, AKnockDuringTheFadeOutKeepsThePanelUp)
{
    KnockPanel& panel = presenter.knockPanel();
    panel.show(QStringLiteral("a"), QStringLiteral("b"), 1, std::nullopt);
    auto* window = host.knockWindow;
    window->finishFade();
    fire(KnockPanel::hideAfterMs);
    ASSERT_TRUE(window->fade.has_value());
    // The fade-out's completion arrives only after the next knock.
    auto fadeOut = std::move(*window->fade);
    // The old fade is taken out and cleared, so a fade found later must come from the next knock.
    // The alpha of 0.4 stands for a window caught partway through fading.
    window->fade.reset();
    window->currentAlpha = 0.4;

    sessions.clock->advance(0.1);
    panel.show(QStringLiteral("a"), QStringLiteral("b"), 2, std::nullopt);
    EXPECT_EQ(panel.model().shownAt(), sessions.clock->now()) << "the pop-in plays again";
    EXPECT_EQ(window->alpha(), 0.4) << "a window on screen fades up from where it is";
    ASSERT_TRUE(window->fade.has_value());
    EXPECT_EQ(window->fade->target, 1.0);

    // This late completion belongs to the fade-out that the knock overtook. If it still hid the
    // window, the new knock would vanish from the screen.
    fadeOut.done();
    EXPECT_TRUE(window->isOnScreen());
    EXPECT_TRUE(panel.model().isVisible());
}

TEST_F(SessionPresenterTest, TheKnockPanelFollowsThePointerToAnotherDisplay)
{
    KnockPanel& panel = presenter.knockPanel();
    host.screen = PanelScreen { QRect(1920, 0, 1280, 800), QRect(1920, 0, 1280, 800) };
    panel.show(QStringLiteral("a"), QString(), 1, std::nullopt);
    // Centred, raised by 12 % of the visible height.
    EXPECT_EQ(host.knockWindow->frame.topLeft(), QPoint(1920 + 230, 400 - 215 - 96));
    host.screen = std::nullopt;
    panel.show(QStringLiteral("a"), QString(), 2, std::nullopt);
    EXPECT_EQ(host.knockWindow->frame.topLeft(), QPoint(2150, 89)) << "no display: it stays where it was";
}

// --- the session overlay ---

TEST_F(SessionPresenterTest, AnUnlockSoonAfterALockOnCancelsTheLockOnSoundAndTakeDown)
{
    SessionOverlay& overlay = presenter.overlay();
    overlay.showLockOn({});
    // Showing the unlock stops both timers of the lock-on. The two calls to fire below then find
    // nothing active, which holds as a test only while the unlock's delays differ from the
    // lock-on's.
    overlay.showUnlock({});
    fire(SessionOverlay::lockOnSoundMs);
    fire(SessionOverlay::lockOnTakeDownMs);
    EXPECT_TRUE(sounds.played.isEmpty());
    EXPECT_TRUE(host.overlayWindow->isOnScreen());

    fire(SessionOverlay::unlockSoundMs);
    EXPECT_EQ(sounds.played, QStringList { QStringLiteral("Glass") });
    fire(SessionOverlay::unlockTakeDownMs);
    EXPECT_FALSE(host.overlayWindow->isOnScreen());
    EXPECT_FALSE(host.overlayWindow->scene.has_value()) << "the scene's drawing ends with it";
    // Both scenes played in the same window; the second did not make another.
    EXPECT_EQ(host.overlaysMade, 1);
}

TEST_F(SessionPresenterTest, WithReducedMotionTheOverlayOnlyPlaysItsSound)
{
    host.reduceMotion = true;
    presenter.overlay().showLockOn({});
    presenter.overlay().showUnlock({});
    // Both sounds are there although no timer was fired: without a scene to wait for, they play at
    // once.
    EXPECT_EQ(sounds.played, QStringList({ QStringLiteral("Bottle"), QStringLiteral("Glass") }));
    EXPECT_EQ(host.overlayWindow, nullptr);
}

TEST_F(SessionPresenterTest, TheLockOnFliesToTheTrayItemOnItsDisplayOnly)
{
    // The target is the middle of the item: 1700 + 12 and 0 + 12.
    host.statusItem = QRect(1700, 0, 24, 24);
    presenter.overlay().showLockOn({});
    EXPECT_EQ(std::get<LockOnScenePlay>(*host.overlayWindow->scene).menuTarget, QPointF(1712, 12));

    host.screen = PanelScreen { QRect(1920, 0, 1280, 800), QRect(1920, 0, 1280, 800) };
    presenter.overlay().showLockOn({});
    EXPECT_EQ(host.overlayWindow->frame, QRect(1920, 0, 1280, 800));
    // The item is now on the other display, so the default target applies, 120 from the right edge
    // and 12 from the top. It is measured from the window's own corner: 1280 - 120 = 1160, not
    // 3080.
    EXPECT_EQ(std::get<LockOnScenePlay>(*host.overlayWindow->scene).menuTarget, QPointF(1160, 12));
}

TEST_F(SessionPresenterTest, WithoutCompositingTheSceneKeepsToItsOwnSize)
{
    host.translucency = false;
    presenter.overlay().showUnlock({});
    // The scene's 960 by 640 is centred on the 1920 by 1080 display: (1920 - 960) / 2 = 480 and
    // (1080 - 640) / 2 = 220.
    EXPECT_EQ(host.overlayWindow->frame, QRect(480, 220, 960, 640));
}

} // namespace
} // namespace tarnwick::test
