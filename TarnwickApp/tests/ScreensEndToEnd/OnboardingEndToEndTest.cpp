// The first run through the real program on an empty home folder: the onboarding shows, fills the
// Distractions group from its picker, writes the autostart entry, gives way to Home, and does not come
// back after a restart.
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickApp/Screens/Home/HomeIds.h"
#include "TarnwickApp/Screens/Onboarding/OnboardingIds.h"
#include "TarnwickApp/tests/ScreensEndToEnd/EndToEndTest.h"
#include "TarnwickCore/AppIdentity.h"
#include "TarnwickCore/PresetAppGroup.h"

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

class OnboardingEndToEnd : public EndToEndTest
{
protected:
    // Presses the visible button of that id once it shows and is enabled.
    void press(const QString& id)
    {
        // The button is looked up afresh at each poll and kept outside the lambda, so the click
        // goes to the widget that passed the last check, not to one from an earlier step.
        QAbstractButton* button = nullptr;
        // A fatal assertion leaves only this helper, not the test that called it; the caller's
        // next ASSERT is what ends the test.
        ASSERT_TRUE(waitUntil([&] { return (button = find<QAbstractButton>(id)) && button->isEnabled(); }))
            << qPrintable(id);
        click(button);
    }
    QString eyebrow() const
    {
        // Read through the property, so the label's class does not matter. A missing label gives
        // an empty string, which lets shows() keep polling while the steps change.
        auto* label = find<QWidget>(OnboardingIds::eyebrow);
        return label ? label->property("text").toString() : QString();
    }
    bool shows(const QString& eyebrowStart)
    {
        // Only the start is compared, so the wording after the step number is free to change.
        return waitUntil([&] { return eyebrow().startsWith(eyebrowStart); });
    }
};

TEST_F(OnboardingEndToEnd, AFirstRunMakesTheDistractionsGroupAndOpensAtLoginThenNeverShowsAgain)
{
    firstRun = true;
    localOnly = true;
    addTerminalApp(QStringLiteral("slack"), QStringLiteral("Slack"), QStringLiteral("tarnwick-e2e-slack"));
    startApp();
    ASSERT_NE(waitFor(OnboardingIds::view), nullptr);
    // This lookup does not wait, so it means something only after the onboarding is known to be
    // up.
    EXPECT_EQ(find(QString::fromLatin1(HomeIds::homePage)), nullptr);

    press(OnboardingIds::primary); // Let's go
    ASSERT_TRUE(shows(QStringLiteral("STEP 1")));
    press(OnboardingIds::primary); // no accounts here: Continue
    ASSERT_TRUE(shows(QStringLiteral("STEP 2")));
    press(OnboardingIds::primary);
    ASSERT_TRUE(shows(QStringLiteral("STEP 3")));

    // The installed suggestion is offered; a typed website joins it.
    press(OnboardingIds::appChip + QStringLiteral("slack"));
    auto* field = waitFor<QLineEdit>(OnboardingIds::websiteField);
    ASSERT_NE(field, nullptr);
    type(field, QStringLiteral("https://www.Example.org/news"));
    press(OnboardingIds::websiteAdd);
    ASSERT_NE(waitFor(OnboardingIds::websiteChip + QStringLiteral("example.org")), nullptr);
    press(OnboardingIds::primary);

    // The wait has to come before the lookup below: both steps name their chips with the same
    // prefix, so the slack chip of step 3 would still be found.
    ASSERT_TRUE(shows(QStringLiteral("STEP 4")));
    // What Distractions took is not offered as an exception.
    EXPECT_EQ(find(OnboardingIds::appChip + QStringLiteral("slack")), nullptr);
    press(OnboardingIds::primary); // Skip
    ASSERT_TRUE(shows(QStringLiteral("STEP 5")));
    press(OnboardingIds::secondary); // Not now
    ASSERT_TRUE(shows(QStringLiteral("STEP 6")));
    press(OnboardingIds::primary); // Open at login
    // The entry is named after the application identifier and is checked before the onboarding is
    // left, so it must come from the Open at login press.
    const QString entry = path(QStringLiteral("config/autostart/%1.desktop").arg(appIdentifier()));
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(entry); })) << qPrintable(entry);
    press(OnboardingIds::secondary); // Go to Home

    ASSERT_NE(waitFor(QString::fromLatin1(HomeIds::homePage)), nullptr);
    const AppGroupService& groups = container().resolve<AppGroupService>();
    // The begin and end come from separate calls, so this relies on allGroups() handing out one
    // and the same list, not a copy each time.
    const auto distractions = std::find_if(groups.allGroups().cbegin(), groups.allGroups().cend(),
        [](const AppGroup& g) { return g.id == PresetAppGroup::distractions().id; });
    ASSERT_NE(distractions, groups.allGroups().cend());
    ASSERT_EQ(distractions->apps.size(), 1);
    EXPECT_EQ(distractions->apps.first().bundleID, QStringLiteral("slack"));
    EXPECT_EQ(distractions->websites, QStringList { QStringLiteral("example.org") });

    // The test changes none of its settings before the second start, so Home coming up without the
    // onboarding rests on what the first run left behind.
    stopApp();
    startApp();
    ASSERT_NE(waitFor(QString::fromLatin1(HomeIds::homePage)), nullptr);
    EXPECT_EQ(find(OnboardingIds::view), nullptr);
}

TEST_F(OnboardingEndToEnd, ARestartHalfWayStartsAgainAtWelcomeWithThePicksKept)
{
    firstRun = true;
    localOnly = true;
    addTerminalApp(QStringLiteral("slack"), QStringLiteral("Slack"), QStringLiteral("tarnwick-e2e-slack"));
    startApp();
    // Three presses lead from the welcome through steps 1 and 2 to step 3; only the arrival is
    // checked, as the first test checks each step.
    press(OnboardingIds::primary);
    press(OnboardingIds::primary);
    press(OnboardingIds::primary);
    ASSERT_TRUE(shows(QStringLiteral("STEP 3")));
    press(OnboardingIds::appChip + QStringLiteral("slack"));
    press(OnboardingIds::primary);
    // Step 4 must show before the program stops, so that the pick has been confirmed by leaving
    // step 3.
    ASSERT_TRUE(shows(QStringLiteral("STEP 4")));
    stopApp();

    startApp();
    ASSERT_NE(waitFor(OnboardingIds::view), nullptr);
    EXPECT_TRUE(shows(QStringLiteral("WELCOME")));
    press(OnboardingIds::primary);
    press(OnboardingIds::primary);
    press(OnboardingIds::primary);
    ASSERT_TRUE(shows(QStringLiteral("STEP 3")));
    auto* note = find<QWidget>(OnboardingIds::note);
    ASSERT_NE(note, nullptr);
    // Slack was the only pick before the restart and nothing is pressed in this step since, so a
    // count of 1 can only be the kept one.
    EXPECT_EQ(note->property("text").toString(), QStringLiteral("1 picked"));
}

} // namespace
} // namespace tarnwick::test
