/*
 * Tests the presenter that announces time limits with a heads-up and a time-up card, and carries
 * out what the card's buttons ask. Most tests show a card for an installed limit, press a button
 * on the card's model, and then check whether the service still counts the limit as spent and
 * which application came to the front. One test lets time pass on the service instead, so the card
 * arrives as an event. Hiding and fading wait for the test to fire a timer or finish a fade.
 */
#include "TarnwickApp/Presenters/TimeLimitPresenter.h"

#include "../TimeLimits/TimeLimitHarness.h"
#include "Platform/testing/FakeEventSounds.h"
#include "TarnwickApp/Sessions/SessionsPopups.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/TimeLimits/TimeLimitsPopups.h"
#include "TarnwickApp/testing/FakePanelHost.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

// The harness is a base class, so its service and clock exist before the members here are built.
// The presenter refers to the other members and has to stay last.
class TimeLimitPresenterTest : public ::testing::Test, protected TimeLimitHarness
{
protected:
    ManualTimerFactory panelTimers;
    ManualTimerFactory viewTimers;
    ViewManager viewManager { nullptr, viewTimers };
    fakes::FakePanelHost host;
    fakes::FakeEventSounds sounds;
    fakes::FakeForegroundSwitching foreground;
    // A UTC calendar keeps the day and the weekend the same on machines in different time zones.
    TimeLimitPresenter presenter { *service, viewManager, host, sounds, foreground, clock, panelTimers,
        [] { return utcCalendar(); } };

    void fire(int ms)
    {
        for (ManualRepeatingTimer* timer : panelTimers.timers()) {
            // Skipping stopped timers matters: a delay that was cancelled or replaced must not
            // hide anything.
            if (timer->isActive() && timer->interval() == ms)
                timer->fire();
        }
    }

    TimeLimitTimeUpModel& card() { return presenter.panel().timeUpModel(); }
};

TEST_F(TimeLimitPresenterTest, HeadsUpUpperCasesTheGroupNameAndCardKeepsIt)
{
    social.name = QStringLiteral("Réseaux sociaux");
    // The limit does not carry the name, so the renamed group has to be in the repository and
    // loaded before the texts are made.
    groupRepository.groups = { social };
    groups->load();
    const TimeLimit limit = installLimit(60);
    presenter.showHeadsUp(limit, 5);
    EXPECT_EQ(presenter.panel().headsUpModel().kicker(), QStringLiteral("TIME LIMIT · RÉSEAUX SOCIAUX"));
    EXPECT_EQ(presenter.panel().headsUpModel().line(), QStringLiteral("5m left today."));
    EXPECT_EQ(presenter.timeUpCard(limit, {}).title, QStringLiteral("Time's up for Réseaux sociaux"));

    // No group is found for this limit, so both texts fall back to a fixed name, which the kicker
    // puts in capitals like any other.
    const TimeLimit orphan = makeLimit(30);
    presenter.showHeadsUp(orphan, 1);
    EXPECT_EQ(presenter.panel().headsUpModel().kicker(), QStringLiteral("TIME LIMIT · DELETED APP GROUP"));
    EXPECT_EQ(presenter.timeUpCard(orphan, {}).title, QStringLiteral("Time's up for Deleted app group"));
}

TEST_F(TimeLimitPresenterTest, TheCardNamesTodaysBudgetWithTheWeekendAmountOnWeekends)
{
    TimeLimit limit = makeLimit(60, TimeLimitMode::soft, social.id);
    struct Case
    {
        QDate day;
        std::optional<qint64> weekend;
        QString budget;
    };
    // Weekends take the weekend amount, 120 minutes or 2h. The third row has none and falls back
    // to the ordinary 60 minutes, and Monday ignores the weekend amount although it is set.
    const QList<Case> cases {
        { QDate(2027, 1, 16), 120, QStringLiteral("2h") }, // Saturday
        { QDate(2027, 1, 17), 120, QStringLiteral("2h") }, // Sunday
        { QDate(2027, 1, 16), std::nullopt, QStringLiteral("1h") },
        { QDate(2027, 1, 18), 120, QStringLiteral("1h") }, // Monday
    };
    for (const Case& c : cases) {
        clock.set(on(c.day));
        limit.weekendMinutes = c.weekend;
        EXPECT_EQ(presenter.timeUpCard(limit, {}).line,
            QStringLiteral("You've used today's %1. Take 5 more minutes, or leave it for today.")
                .arg(c.budget));
    }
    // The clock still stands on the Monday of the last row, so the budget is 1h. A strict limit
    // offers no extra minutes in its text.
    limit.mode = TimeLimitMode::strict;
    EXPECT_EQ(presenter.timeUpCard(limit, {}).line,
        QStringLiteral("You've used today's 1h. It opens again tomorrow."));
}

TEST_F(TimeLimitPresenterTest, MoreMinutesClosesTheCardFirstThenGrantsAndBringsTheAppBack)
{
    // One minute is allowed and 60 seconds are already used, so the limit is spent from the start.
    // That gives the later check on the service its meaning.
    const TimeLimit limit = installLimit(1, TimeLimitMode::soft, 60);
    presenter.showTimeUp(limit, FrontmostThing { kChat, QStringLiteral("Chat"), std::nullopt });
    host.timeUpWindow->finishFade();
    EXPECT_EQ(card().secondButtonText(), QStringLiteral("5 More Minutes"));
    EXPECT_EQ(card().firstButtonText(), QStringLiteral("Leave It"));

    card().pressSecond();
    ASSERT_TRUE(host.timeUpWindow->fade.has_value());
    EXPECT_EQ(host.timeUpWindow->fade->target, 0.0);
    EXPECT_EQ(foreground.broughtForward, QStringList { kChat });
    EXPECT_FALSE(service->isSpent(limit, clock.now()));
    EXPECT_TRUE(card().card().has_value()) << "the card stays drawn while it fades";
}

TEST_F(TimeLimitPresenterTest, MoreMinutesForAWebsiteReopensNothing)
{
    const TimeLimit limit = installLimit(1, TimeLimitMode::soft, 60);
    // The third value names a website, so the extra time is granted but the browser is not brought
    // forward.
    presenter.grantMoreTime(
        limit, FrontmostThing { kBrowser, QStringLiteral("Browser"), QStringLiteral("video.example") });
    EXPECT_FALSE(service->isSpent(limit, clock.now()));
    EXPECT_TRUE(foreground.broughtForward.isEmpty());
}

TEST_F(TimeLimitPresenterTest, AStrictCardNeverGrantsTimeAndItsExitOpensThePopupInPlace)
{
    const TimeLimit limit = installLimit(1, TimeLimitMode::strict, 60);
    presenter.showTimeUp(limit, FrontmostThing { kChat, QStringLiteral("Chat"), std::nullopt });
    EXPECT_EQ(card().firstButtonText(), QStringLiteral("Emergency Exit"));
    EXPECT_EQ(card().secondButtonText(), QStringLiteral("Okay"));

    card().pressSecond(); // Okay: only closes
    // The grant is asked for directly, past the card, to show that the presenter itself refuses it
    // for a strict limit and not just that the button is missing.
    presenter.grantMoreTime(limit, FrontmostThing { kChat, QStringLiteral("Chat"), std::nullopt });
    EXPECT_TRUE(service->isSpent(limit, clock.now()));
    EXPECT_TRUE(foreground.broughtForward.isEmpty());

    // With a popup already showing, the emergency exit has to take its place.
    viewManager.present(SessionsPopups::startSession());
    presenter.showTimeUp(limit, FrontmostThing { kChat, QStringLiteral("Chat"), std::nullopt });
    card().pressFirst();
    EXPECT_EQ(foreground.thisApplicationRaised, 1);
    QCoreApplication::processEvents();
    // The popup changes only after queued events and the view manager's timers have run.
    viewTimers.fireAll();
    ASSERT_TRUE(viewManager.currentPopup().has_value());
    EXPECT_EQ(viewManager.currentPopup()->route(), TimeLimitsPopups::Id::timeLimitEmergencyExit);
}

TEST_F(TimeLimitPresenterTest, LeaveItOnlyCloses)
{
    const TimeLimit limit = installLimit(1, TimeLimitMode::soft, 60);
    presenter.showTimeUp(limit, FrontmostThing { kChat, QStringLiteral("Chat"), std::nullopt });
    // The first button is the emergency exit on a strict card, but on a soft one it just closes:
    // no time is granted and no application is raised.
    card().pressFirst();
    EXPECT_TRUE(service->isSpent(limit, clock.now()));
    EXPECT_TRUE(foreground.broughtForward.isEmpty());
    EXPECT_EQ(foreground.thisApplicationRaised, 0);
}

TEST_F(TimeLimitPresenterTest, TheServiceTimeUpShowsTheCardWithTinkAndItHidesTwelveSecondsAfterTheLatest)
{
    // With 59 of 60 seconds used, the two passes of one second below carry the app in front over
    // its limit.
    const TimeLimit limit = installLimit(1, TimeLimitMode::soft, 59);
    front(kChat);
    pass(1.0);
    pass(1.0);
    ASSERT_NE(host.timeUpWindow, nullptr);
    EXPECT_TRUE(host.timeUpWindow->isOnScreen());
    EXPECT_EQ(sounds.played, QStringList { QStringLiteral("Tink") });
    // Near the middle of the free area, raised by 12 % of its height.
    EXPECT_EQ(host.timeUpWindow->frame.topLeft(), QPoint(680, 32 + 524 - 140 - 126));
    host.timeUpWindow->finishFade();

    presenter.showTimeUp(limit, {});
    EXPECT_FALSE(host.timeUpWindow->fade.has_value()) << "a shown card is not faded in again";
    // The card does not appear anew, but the sound plays again for the second call.
    EXPECT_EQ(sounds.played.size(), 2);
    fire(TimeLimitPanel::timeUpHideMs);
    host.timeUpWindow->finishFade();
    EXPECT_FALSE(host.timeUpWindow->isOnScreen());
}

TEST_F(TimeLimitPresenterTest, AShowDuringTheFadeOutKeepsTheWindow)
{
    presenter.panel().showHeadsUp(QStringLiteral("K"), QStringLiteral("L"));
    auto* window = host.headsUpWindow;
    // The heads-up is 340 wide and keeps 16 from the right edge and from the top of the free area,
    // which gives 1564 and 48.
    EXPECT_EQ(window->frame.topLeft(), QPoint(1920 - 340 - 16, 32 + 16));
    window->finishFade();
    fire(TimeLimitPanel::headsUpHideMs);
    auto fadeOut = std::move(*window->fade);
    // Cleared so that the next fade is a new one; the old completion is kept to arrive late.
    window->fade.reset();
    window->currentAlpha = 0.5;

    presenter.panel().showHeadsUp(QStringLiteral("K2"), QStringLiteral("L2"));
    EXPECT_EQ(window->alpha(), 0.0) << "it fades in again from nothing";
    window->finishFade();
    // The overtaken fade-out reports its end now and must not take away the window that was shown
    // again.
    fadeOut.done();
    EXPECT_TRUE(window->isOnScreen());
    EXPECT_EQ(presenter.panel().headsUpModel().line(), QStringLiteral("L2"));
}

} // namespace
} // namespace tarnwick::test
