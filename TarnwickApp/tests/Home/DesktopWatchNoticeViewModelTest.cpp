/*
 * Checks when the desktop extension notice shows and when it may turn the extension on. The view
 * model follows a fake extension's state and keeps the user's consent in the settings. Tests that
 * build a second model over the same settings play the next start of the program.
 */
#include "TarnwickApp/Home/DesktopWatchNoticeViewModel.h"

#include "Platform/testing/FakeDesktopExtension.h"
#include "TarnwickCore/Settings.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

using Extension = platform::DesktopExtension::State;

// Each test gets its own settings file, so consent given in one cannot reach another. The folder
// is declared first because the settings file lies in it.
class DesktopWatchNoticeTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    Settings settings { dir.filePath(QStringLiteral("settings.ini")) };
};

TEST_F(DesktopWatchNoticeTest, ShowsOnlyWhileTheNeededExtensionIsNotRunning)
{
    const std::pair<Extension, bool> cases[] = {
        { Extension::NotNeeded, false },
        { Extension::Unknown, false },
        { Extension::Missing, true },
        { Extension::Disabled, true },
        { Extension::Enabled, false },
    };
    for (const auto& [extension, visible] : cases) {
        platform::FakeDesktopExtension fake(extension);
        DesktopWatchNoticeViewModel model(fake, settings);
        EXPECT_EQ(model.state().visible, visible) << int(extension);
        // A missing extension shows the notice too, but the desktop has nothing to turn on yet, so
        // the offer is limited to the disabled state.
        EXPECT_EQ(model.state().canTurnOn, extension == Extension::Disabled) << int(extension);
        EXPECT_EQ(fake.enableCalls, 0) << "nothing is turned on without the user's word";
    }

    // The state follows the desktop.
    platform::FakeDesktopExtension fake(Extension::Unknown);
    DesktopWatchNoticeViewModel model(fake, settings);
    QSignalSpy changes(&model, &DesktopWatchNoticeViewModel::stateChanged);
    fake.setState(Extension::Missing);
    EXPECT_TRUE(model.state().visible);
    fake.setState(Extension::Enabled);
    EXPECT_FALSE(model.state().visible);
    // One change for showing and one for hiding.
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(DesktopWatchNoticeTest, TurnsTheExtensionOnOnTheUsersWordAndHidesWhenItRuns)
{
    platform::FakeDesktopExtension fake(Extension::Disabled);
    fake.enableTurnsOn = true;
    DesktopWatchNoticeViewModel model(fake, settings);
    model.toggleExplanation();
    EXPECT_TRUE(model.state().explaining);
    model.turnOn();
    EXPECT_EQ(fake.enableCalls, 1);
    EXPECT_FALSE(model.state().visible);

    // Turned off later in the desktop's settings: asked again, not overruled.
    fake.setState(Extension::Disabled);
    DesktopWatchNoticeViewModel nextRun(fake, settings);
    // The consent was used up by the first call, so a new model over the same settings offers the
    // button but does not act by itself.
    EXPECT_EQ(fake.enableCalls, 1);
    EXPECT_TRUE(nextRun.state().canTurnOn);
}

TEST_F(DesktopWatchNoticeTest, AConsentGivenBeforeTheDesktopFoundTheExtensionTurnsItOnAtTheNextStart)
{
    {
        // The inner block ends the first model, leaving the settings as the one thing carried over
        // to the next.
        platform::FakeDesktopExtension missing(Extension::Missing);
        DesktopWatchNoticeViewModel model(missing, settings);
        model.turnOn();
        EXPECT_EQ(missing.enableCalls, 0);
        // Nothing can be enabled yet, so the wish is stored and waits.
        EXPECT_TRUE(model.state().turnOnAsked);
    }
    // After the next login the shell knows it, turned off.
    platform::FakeDesktopExtension found(Extension::Disabled);
    DesktopWatchNoticeViewModel model(found, settings);
    // The stored wish is acted on while the model is being built, without another click.
    EXPECT_EQ(found.enableCalls, 1);
    // The shell does not turn it on (an error): the notice stays, and the program does not ask again.
    EXPECT_TRUE(model.state().visible);
    EXPECT_FALSE(model.state().canTurnOn);
    // Reporting the disabled state again must not lead to a second attempt.
    found.setState(Extension::Disabled);
    EXPECT_EQ(found.enableCalls, 1);
}

} // namespace
} // namespace tarnwick::test
