#include "TarnwickApp/Onboarding/OnboardingViewModel.h"

#include "Platform/testing/FakeLoginItem.h"
#include "TarnwickAnalytics/testing/RecordingAnalytics.h"
#include "TarnwickApp/Account/AccountPopups.h"
#include "TarnwickApp/Onboarding/OpenAtLoginModel.h"
#include "TarnwickApp/Shell/ShellSettings.h"
#include "TarnwickApp/testing/SampleWorld.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

// Replaces a real picker: it stores nothing, counts the commits and reports whatever a test put in
// picked.
struct CountingPicks final : OnboardingPicks
{
    int commits = 0;
    bool picked = false;
    void commitPicks() override { ++commits; }
    bool hasPicks() const override { return picked; }
};

// Models made from one rig share its settings and analytics, so a second make() stands for the
// next run of the program. The server callback captures the rig, which must therefore outlive its
// models.
struct OnboardingRig
{
    fakes::SampleWorld world;
    CountingPicks distractions;
    CountingPicks exceptions;

    // Read through the callback at each call, so a test can set it after the rig is built. The
    // model shows it as notificationServer.
    bool server = true;

    std::unique_ptr<OnboardingViewModel> make()
    {
        return std::make_unique<OnboardingViewModel>(
            OnboardingViewModel::Services { *world.account.service, world.hub, world.viewManager,
                world.settings, world.clock, distractions, exceptions, [this] { return server; } });
    }
    // Gets there by real forward moves, with their side effects: on the way to notifications both
    // pickers are committed and the completed steps are tracked. The loop relies on the steps
    // comparing in walking order, and it does nothing for welcome.
    std::unique_ptr<OnboardingViewModel> makeAt(OnboardingStep step)
    {
        auto model = make();
        while (model->state().step < step)
            model->advanceStep();
        return model;
    }
    // Other events, such as permission_result, go to the same recorder. Filtering by prefix keeps
    // the order and lets a test compare the whole onboarding sequence.
    QStringList onboardingEvents() const
    {
        QStringList names = world.analytics.eventNames();
        names.removeIf([](const QString& n) { return !n.startsWith(QStringLiteral("onboarding_")); });
        return names;
    }
};

// Numbers 0 to 7 are steps, and a number just outside gives an empty result instead of the nearest
// step. Positions run from 1 for account to 6 for openAtLogin; welcome and done have none.
TEST(OnboardingSteps, NumbersNamesAndPositions)
{
    EXPECT_EQ(OnboardingSteps::fromNumber(0), OnboardingStep::welcome);
    EXPECT_EQ(OnboardingSteps::fromNumber(7), OnboardingStep::done);
    EXPECT_FALSE(OnboardingSteps::fromNumber(-1));
    EXPECT_FALSE(OnboardingSteps::fromNumber(8));
    EXPECT_EQ(OnboardingSteps::analyticsName(OnboardingStep::howItWorks), QStringLiteral("how_it_works"));
    EXPECT_EQ(OnboardingSteps::analyticsName(OnboardingStep::openAtLogin), QStringLiteral("open_at_login"));
    EXPECT_FALSE(OnboardingSteps::position(OnboardingStep::welcome));
    EXPECT_EQ(OnboardingSteps::position(OnboardingStep::account), 1);
    EXPECT_EQ(OnboardingSteps::position(OnboardingStep::openAtLogin), 6);
    EXPECT_FALSE(OnboardingSteps::position(OnboardingStep::done));
}

TEST(OnboardingViewModel, AWalkThroughEveryStepCommitsThePickersAndStoresTheFlag)
{
    OnboardingRig rig;
    auto model = rig.make();
    EXPECT_EQ(model->state(), OnboardingViewModel::State {});

    model->stepBack(); // nothing before welcome
    model->trackStart();
    model->trackStart(); // once per run
    QStringList steps;
    // Eight steps take seven moves, so the loop ends on done with the names of the seven steps it
    // left.
    for (int i = 0; i < OnboardingSteps::count - 1; ++i) {
        steps << OnboardingSteps::analyticsName(model->state().step);
        model->advanceStep();
        EXPECT_TRUE(model->state().isMovingForward);
    }
    EXPECT_EQ(model->state().step, OnboardingStep::done);
    model->advanceStep(); // nothing after done
    // A picker is committed when its step is left forward, which happens once for each in a
    // straight walk.
    EXPECT_EQ(rig.distractions.commits, 1);
    EXPECT_EQ(rig.exceptions.commits, 1);
    // One start in spite of two calls, then seven completed steps. Stepping back from welcome and
    // advancing from done add no event.
    EXPECT_EQ(rig.onboardingEvents(),
        QStringList { QStringLiteral("onboarding_started") }
            + QStringList(steps.size(), QStringLiteral("onboarding_step_completed")));
    const AnalyticsParameters last
        = rig.world.analytics.lastEvent(QStringLiteral("onboarding_step_completed"));
    EXPECT_EQ(last.value(QStringLiteral("step")).text(), QStringLiteral("open_at_login"));
    EXPECT_EQ(last.value(QStringLiteral("next_step")).text(), QStringLiteral("done"));

    // The clock stands still until here, so the whole duration is 95.7 seconds. It is reported as
    // 95: the fraction is cut off, not rounded.
    rig.world.clock.advance(95.7);
    rig.exceptions.picked = true; // only the distractions count as a group set up
    model->finishOnboarding();
    EXPECT_TRUE(model->state().isFinished);
    EXPECT_TRUE(rig.world.settings.get(ShellSettings::hasCompletedOnboarding));
    const AnalyticsParameters done = rig.world.analytics.lastEvent(QStringLiteral("onboarding_completed"));
    EXPECT_EQ(done.value(QStringLiteral("path")).text(), QStringLiteral("guest"));
    EXPECT_EQ(done.value(QStringLiteral("duration_seconds")).text(), QStringLiteral("95"));
    EXPECT_EQ(done.value(QStringLiteral("did_setup_app_group")).text(), QStringLiteral("false"));

    // A later start shows no onboarding, and reports no start.
    auto again = rig.make();
    // The new model learns this from the flag that finishOnboarding() stored in the shared
    // settings.
    EXPECT_TRUE(again->state().isFinished);
    const qsizetype before = rig.onboardingEvents().size();
    again->trackStart();
    EXPECT_EQ(rig.onboardingEvents().size(), before);
}

TEST(OnboardingViewModel, GoingBackCommitsNothingAndARestartStartsAgainAtWelcome)
{
    OnboardingRig rig;
    auto model = rig.make();
    for (int i = 0; i < 4; ++i)
        model->advanceStep();
    ASSERT_EQ(model->state().step, OnboardingStep::exceptions);
    // The fourth move left distractions and committed it. Exceptions is only being shown, so its
    // count is still 0 below.
    EXPECT_EQ(rig.distractions.commits, 1);
    model->stepBack();
    EXPECT_EQ(model->state().step, OnboardingStep::distractions);
    EXPECT_FALSE(model->state().isMovingForward);
    EXPECT_EQ(rig.exceptions.commits, 0);
    model->advanceStep(); // committed again on every forward move
    EXPECT_EQ(rig.distractions.commits, 2);

    // Quit on exceptions: the next run starts from the beginning, unfinished.
    auto restarted = rig.make();
    // Only finishing is remembered, not the step reached, so this model equals a default state
    // although the first one got as far as exceptions.
    EXPECT_EQ(restarted->state(), OnboardingViewModel::State {});

    // Finishing without the screen ever shown: no duration.
    rig.distractions.picked = true;
    restarted->finishOnboarding();
    const AnalyticsParameters done = rig.world.analytics.lastEvent(QStringLiteral("onboarding_completed"));
    // trackStart() never ran on this model, so there is no start to measure from. The parameter is
    // left out instead of being sent as 0.
    EXPECT_FALSE(done.contains(QStringLiteral("duration_seconds")));
    EXPECT_EQ(done.value(QStringLiteral("did_setup_app_group")).text(), QStringLiteral("true"));
}

// Declining for now is not a denial: the stored answer stays undetermined and the event says
// "skipped". A missing server does not change the answer either: it is kept as allowed, and the
// absence shows in notificationServer alone.
TEST(OnboardingViewModel, TheNotificationAnswerIsKeptTrackedAndMovesOn)
{
    struct Case
    {
        const char* name;
        bool allow;
        bool server;
        NotificationPermission kept;
        const char* result;
    };
    const Case cases[] {
        { "allowed", true, true, NotificationPermission::allowed, "granted" },
        { "allowed, no server", true, false, NotificationPermission::allowed, "granted" },
        { "not now", false, true, NotificationPermission::undetermined, "skipped" },
    };
    for (const Case& c : cases) {
        OnboardingRig rig;
        rig.server = c.server;
        auto model = rig.makeAt(OnboardingStep::notifications);
        // Refreshing must not turn an open question into an answer, with or without a server.
        model->refreshNotificationStatus();
        EXPECT_EQ(model->state().notifications, NotificationPermission::undetermined) << c.name;
        if (c.allow)
            model->requestNotificationPermission();
        else
            model->skipNotifications();
        EXPECT_EQ(model->state().step, OnboardingStep::openAtLogin) << c.name;
        EXPECT_EQ(model->state().notifications, c.kept) << c.name;
        EXPECT_EQ(model->state().notificationServer, c.server) << c.name;
        // Checked besides the model's state because a later model starts from the stored value.
        EXPECT_EQ(storedNotificationPermission(rig.world.settings), c.kept) << c.name;
        const AnalyticsParameters event = rig.world.analytics.lastEvent(QStringLiteral("permission_result"));
        EXPECT_EQ(event.value(QStringLiteral("result")).text(), QString::fromUtf8(c.result)) << c.name;
        EXPECT_EQ(event.value(QStringLiteral("source")).text(), QStringLiteral("onboarding")) << c.name;
    }

    // An answer given in the popup before shows on the step; a press elsewhere changes nothing.
    OnboardingRig rig;
    // Stored before the model is made, since the check below calls no refresh and so depends on
    // what construction reads.
    storeNotificationPermission(rig.world.settings, NotificationPermission::denied);
    auto model = rig.make();
    EXPECT_EQ(model->state().notifications, NotificationPermission::denied);
    // The model is still on welcome. If the request were not tied to the notifications step, it
    // would overwrite the denial and move the flow on.
    model->requestNotificationPermission();
    EXPECT_EQ(model->state().step, OnboardingStep::welcome);
    EXPECT_EQ(storedNotificationPermission(rig.world.settings), NotificationPermission::denied);
}

// One call from welcome does three things: it moves to account, reports the chosen path and opens
// the popup. The step has to change as well, so that account is what lies beneath the popup.
TEST(OnboardingViewModel, HavingAnAccountMovesOnWithTheSignInPopupOverTheAccountStep)
{
    OnboardingRig rig;
    auto model = rig.make();
    model->chooseSignIn();
    EXPECT_EQ(model->state().step, OnboardingStep::account);
    EXPECT_TRUE(rig.world.analytics.eventNames().contains(QStringLiteral("onboarding_path_selected")));
    const std::optional<AppPopup> shown = rig.world.shownPopup();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->route(), AccountPopups::Id::signIn);
}

// The model takes its status from the login item when it is refreshed or asked to change it.
// Unknown counts as off.
TEST(OpenAtLoginModel, ShowsWhatTheDesktopSaysAndOnlyAConfirmedEntryAsOn)
{
    platform::testing::FakeLoginItem item;
    item.current = platform::LoginItem::State::unknown;
    OpenAtLoginModel model(item);
    EXPECT_FALSE(model.isOn());
    QSignalSpy changes(&model, &OpenAtLoginModel::statusChanged);

    EXPECT_TRUE(model.setEnabled(true));
    EXPECT_TRUE(model.isOn());
    model.refresh(); // nothing changed
    // The signal marks a change of status, not each look: switching on sent one, and the refresh
    // that found the same status sent none.
    EXPECT_EQ(changes.size(), 1);

    // Removed behind the program's back: the next look says so.
    item.current = platform::LoginItem::State::disabled;
    // The item was changed directly, so the model still holds the old status until this call,
    // which sends the second signal.
    model.refresh();
    EXPECT_EQ(model.status(), platform::LoginItem::State::disabled);

    // A failed request leaves the status disabled and sends no signal, so the count stays at 2.
    item.succeeds = false;
    EXPECT_FALSE(model.setEnabled(true));
    EXPECT_FALSE(model.isOn());
    EXPECT_EQ(changes.size(), 2);
}

} // namespace
} // namespace tarnwick::test
