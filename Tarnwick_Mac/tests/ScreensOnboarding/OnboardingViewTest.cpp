/*
 * Drives the first-run walkthrough as a user would, with the real view and view models over fake
 * surroundings. The fixture rebuilds the pickers, the models and the view on one shared world, and
 * its helpers look widgets up by object name, so a check reads what the current step shows. Clicks
 * and keys go in through the view, and results are read back from the model, the settings, the
 * login item and the saved group. A test sets its starting values before calling build(), because
 * the view and its models are created there.
 */
#include "Tarnwick_Mac/Screens/Onboarding/OnboardingView.h"

#include "Platform/testing/FakeLoginItem.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "Tarnwick_Mac/Onboarding/OnboardingGroupPicker.h"
#include "Tarnwick_Mac/Onboarding/OnboardingViewModel.h"
#include "Tarnwick_Mac/Onboarding/OpenAtLoginModel.h"
#include "Tarnwick_Mac/Screens/Onboarding/OnboardingComponents.h"
#include "Tarnwick_Mac/Screens/Onboarding/OnboardingIds.h"
#include "Tarnwick_Mac/Shell/ShellSettings.h"
#include "Tarnwick_Mac/testing/SampleWorld.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

// The members are declared in dependency order. Destruction runs backwards, so the view goes
// first, then the models and pickers it was given, and the world they all refer to goes last.
struct OnboardingScreenTest : ::testing::Test
{
    fakes::SampleWorld world;
    platform::testing::FakeLoginItem loginItem;
    bool accounts = true;
    int sessionsStarted = 0;
    std::unique_ptr<OnboardingGroupPicker> distractions;
    std::unique_ptr<OnboardingGroupPicker> exceptions;
    std::unique_ptr<OpenAtLoginModel> openAtLogin;
    std::unique_ptr<OnboardingViewModel> model;
    std::unique_ptr<OnboardingView> view;

    // May be called repeatedly in one test: it replaces the pickers, models and view but keeps the
    // world and the login item, so stored settings carry over to the next build.
    void build()
    {
        // The old view was handed references to the models and pickers replaced below, so it has
        // to go before they do.
        view.reset();
        world.appGroups.load();
        const auto services = [this] {
            // The lookup turns an app id into a named app and knows only "slack"; every other id
            // yields nullopt. That is why the tests pick Slack and expect its display name in the
            // saved group.
            return OnboardingGroupPicker::Services { world.appGroups, world.clock,
                [](const QString& id) -> std::optional<GroupApp> {
                    if (id != QStringLiteral("slack"))
                        return std::nullopt;
                    return GroupApp { id, QStringLiteral("Slack") };
                },
                world.installedApps, {} };
        };
        distractions
            = std::make_unique<OnboardingGroupPicker>(OnboardingGroupPicker::Kind::distractions, services());
        exceptions
            = std::make_unique<OnboardingGroupPicker>(OnboardingGroupPicker::Kind::exceptions, services());
        openAtLogin = std::make_unique<OpenAtLoginModel>(loginItem);
        model = std::make_unique<OnboardingViewModel>(OnboardingViewModel::Services { *world.account.service,
            world.hub, world.viewManager, world.settings, world.clock, *distractions, *exceptions });
        view = std::make_unique<OnboardingView>(
            OnboardingView::Collaborators { *model, *distractions, *exceptions, *openAtLogin,
                *world.account.service, world.installedApps, [this] { ++sessionsStarted; }, {}, accounts });
        view->resize(900, 760);
        view->show();
    }

    // Several widgets may share an object name, so this returns the first one not hidden inside
    // the view, or null if there is none. isVisibleTo judges visibility relative to the view, so
    // the result doesn't depend on the view itself being on screen.
    template <typename T = QWidget> T* visible(const QString& name) const
    {
        for (T* widget : view->findChildren<T*>(name)) {
            if (widget->isVisibleTo(view.get()))
                return widget;
        }
        return nullptr;
    }
    // A missing or hidden label reads as an empty string, so comparing with an empty text doesn't
    // prove that the label exists.
    QString text(const QString& name) const
    {
        auto* label = visible<ThemedLabel>(name);
        return label ? label->fullText() : QString();
    }
    // A failed ASSERT leaves only this helper: the click is not made, but the calling test runs
    // on. Tests therefore assert the step after a run of presses, so that a missed click shows up
    // close to where it happened.
    void press(const QString& name)
    {
        // Lays out what the last step change built, as it is before anyone could click it.
        QCoreApplication::processEvents();
        auto* button = visible<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << qPrintable(name);
        ASSERT_TRUE(button->isEnabled()) << qPrintable(name);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QString buttonText(const QString& name) const
    {
        auto* button = visible<QAbstractButton>(name);
        return button ? button->text() : QString();
    }
};

// Takes the whole path in one test, since later steps depend on earlier picks: what is chosen
// under distractions affects the exceptions and the group checked at the end.
TEST_F(OnboardingScreenTest, AWalkShowsEachStepsButtonsAndNotesAndEndsOnHome)
{
    build();
    // Welcome: no progress row, the hero texts, Return presses "Let's go".
    EXPECT_EQ(visible(OnboardingIds::progress), nullptr);
    EXPECT_EQ(text(OnboardingIds::eyebrow), QStringLiteral("WELCOME TO TARNWICK"));
    EXPECT_EQ(visible(OnboardingIds::back), nullptr);
    // The key goes to the view rather than to a button, so this covers the keyboard shortcut and
    // not just the button's own handling.
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_EQ(model->state().step, OnboardingStep::account);

    EXPECT_NE(visible(OnboardingIds::progress), nullptr);
    EXPECT_EQ(text(OnboardingIds::eyebrow), QStringLiteral("STEP 1 · ACCOUNT"));
    EXPECT_EQ(buttonText(OnboardingIds::secondary), QStringLiteral("Continue without an account"));
    press(OnboardingIds::back);
    EXPECT_EQ(model->state().step, OnboardingStep::welcome);
    // After going back, the walk repeats Welcome's button and declines the account. One more
    // primary press is needed before the distractions step is reached.
    press(OnboardingIds::primary);
    press(OnboardingIds::secondary);
    press(OnboardingIds::primary);

    // Distractions: Skip beside a disabled Continue until something is picked, then the count.
    ASSERT_EQ(model->state().step, OnboardingStep::distractions);
    EXPECT_FALSE(visible<QAbstractButton>(OnboardingIds::primary)->isEnabled());
    EXPECT_EQ(buttonText(OnboardingIds::secondary), QStringLiteral("Skip"));
    EXPECT_TRUE(text(OnboardingIds::note).startsWith(QStringLiteral("Skip, and Distractions")));
    // Chip names are a common prefix plus the app id, so this presses Slack's chip. One pick is
    // enough to remove Skip and replace the note with the count.
    press(OnboardingIds::appChip + QStringLiteral("slack"));
    EXPECT_EQ(visible(OnboardingIds::secondary), nullptr);
    EXPECT_EQ(text(OnboardingIds::note), QStringLiteral("1 picked"));
    auto* field = visible<QLineEdit>(OnboardingIds::websiteField);
    ASSERT_NE(field, nullptr);
    // Return in an empty field says what is wrong; typing clears it.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_NE(visible(OnboardingIds::websiteError), nullptr);
    // Mixed case and a path are typed on purpose: "Example.org/path" has to end up as
    // "example.org", which names the chip below and is what the group saves.
    QTest::keyClicks(field, QStringLiteral("Example.org/path"));
    EXPECT_EQ(visible(OnboardingIds::websiteError), nullptr);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_NE(visible(OnboardingIds::websiteChip + QStringLiteral("example.org")), nullptr);
    // Apps and websites share one count: Slack plus example.org makes 2.
    EXPECT_EQ(text(OnboardingIds::note), QStringLiteral("2 picked"));
    press(OnboardingIds::primary);

    // Exceptions: one button, Skip until something is picked.
    ASSERT_EQ(model->state().step, OnboardingStep::exceptions);
    EXPECT_EQ(buttonText(OnboardingIds::primary), QStringLiteral("Skip"));
    EXPECT_EQ(visible(OnboardingIds::secondary), nullptr);
    // Slack was picked as a distraction, so the exceptions step must not show a chip for it.
    EXPECT_EQ(visible(OnboardingIds::appChip + QStringLiteral("slack")), nullptr);
    press(OnboardingIds::primary);

    ASSERT_EQ(model->state().step, OnboardingStep::notifications);
    // Nothing has been answered yet, so there is no status to show. The same holds for the login
    // step below, where the fake login item hasn't been enabled.
    EXPECT_EQ(visible(OnboardingIds::statusLine), nullptr);
    press(OnboardingIds::primary); // Turn on notifications
    ASSERT_EQ(model->state().step, OnboardingStep::openAtLogin);
    // One press both stores the answer and moves to the next step, so the permission is read from
    // the settings and not from the view.
    EXPECT_EQ(storedNotificationPermission(world.settings), NotificationPermission::allowed);

    EXPECT_EQ(visible(OnboardingIds::statusLine), nullptr);
    press(OnboardingIds::primary); // Open at login
    EXPECT_EQ(loginItem.current, platform::LoginItem::State::enabled);
    ASSERT_EQ(model->state().step, OnboardingStep::done);
    EXPECT_EQ(text(OnboardingIds::eyebrow), QStringLiteral("ALL SET"));

    press(OnboardingIds::primary); // Start my first session
    EXPECT_TRUE(model->state().isFinished);
    EXPECT_TRUE(world.settings.get(ShellSettings::hasCompletedOnboarding));
    EXPECT_EQ(sessionsStarted, 1);
    // Read back through the picker's target group, this shows that the picks outlived the later
    // steps: one app with its display name, and the website without its path.
    const AppGroup saved = distractions->targetGroup();
    EXPECT_EQ(saved.apps, (QList<GroupApp> { { QStringLiteral("slack"), QStringLiteral("Slack") } }));
    EXPECT_EQ(saved.websites, QStringList { QStringLiteral("example.org") });
}

// Checks that an answer already given, or a login state already set, decides whether the status
// line appears, whether it reads as on, and what the main button says.
TEST_F(OnboardingScreenTest, StatusLinesFollowTheAnswerAndTheDesktop)
{
    struct Case
    {
        // The step to stop at, then the two inputs. An input written as {} takes its zero value
        // and isn't what that row is about.
        OnboardingStep step;
        NotificationPermission notifications;
        platform::LoginItem::State login;
        bool shown;
        bool isOn;
        const char* primary;
    };
    // A denied permission still gets a line, in its off state, and the button moves on. An unknown
    // login state also shows an off line but keeps offering "Open at login", while a disabled one
    // shows no line.
    const Case cases[] {
        { OnboardingStep::notifications, NotificationPermission::denied, {}, true, false, "Continue" },
        { OnboardingStep::notifications, NotificationPermission::allowed, {}, true, true, "Continue" },
        { OnboardingStep::openAtLogin, {}, platform::LoginItem::State::enabled, true, true, "Continue" },
        { OnboardingStep::openAtLogin, {}, platform::LoginItem::State::unknown, true, false,
            "Open at login" },
        { OnboardingStep::openAtLogin, {}, platform::LoginItem::State::disabled, false, false,
            "Open at login" },
    };
    for (const Case& c : cases) {
        // The world outlives each round, so all three values are written again before building;
        // otherwise one row's answer would leak into the next.
        storeNotificationPermission(world.settings, c.notifications);
        loginItem.current = c.login;
        world.settings.set(ShellSettings::hasCompletedOnboarding, false);
        build();
        // Advancing the model directly avoids the buttons, whose actions could overwrite the
        // values just set. The comparison relies on the steps being declared in walking order.
        while (model->state().step < c.step)
            model->advanceStep();
        auto* line = visible<OnboardingStatusLine>(OnboardingIds::statusLine);
        // The line's presence is checked first, because rows that expect none have no widget to
        // ask about isOn. The printed step and login state tell which row failed.
        EXPECT_EQ(line != nullptr, c.shown) << int(c.step) << int(c.login);
        if (line) {
            EXPECT_EQ(line->isOn(), c.isOn) << int(c.step) << int(c.login);
        }
        EXPECT_EQ(buttonText(OnboardingIds::primary), QString::fromUtf8(c.primary)) << int(c.step);
    }
}

TEST_F(OnboardingScreenTest, WithoutAccountsNobodyIsAskedToSignIn)
{
    // build() passes this flag to the view, so it has to be set before the call.
    accounts = false;
    build();
    EXPECT_EQ(visible(OnboardingIds::secondary), nullptr);
    press(OnboardingIds::primary);
    EXPECT_EQ(visible(OnboardingIds::secondary), nullptr);
    EXPECT_EQ(buttonText(OnboardingIds::primary), QStringLiteral("Continue"));
    // Trimming lets a note made only of spaces count as empty.
    EXPECT_EQ(text(OnboardingIds::note).trimmed(), QString());
}

} // namespace
} // namespace tarnwick::test
