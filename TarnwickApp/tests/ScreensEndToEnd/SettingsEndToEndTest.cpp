// The settings page in the real program: the language it keeps across a restart and the appearance it
// applies at once.
#include "TarnwickApp/Screens/Sessions/SessionsRoutes.h"
#include "TarnwickApp/Screens/Settings/SettingsIds.h"
#include "TarnwickApp/Screens/Shell/MainWindow.h"
#include "TarnwickApp/Screens/Shell/ShellIds.h"
#include "TarnwickApp/Sessions/SessionsPage.h"
#include "TarnwickApp/tests/ScreensEndToEnd/EndToEndTest.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/Components/ComponentIds.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <gtest/gtest.h>

namespace tarnwick::test {
namespace {

// Drives the settings page by clicking its rows and segments, then reads the outcome elsewhere:
// the scheme from the window's theme environment, the language from the process-wide setting. That
// language is put back to English between the two runs, so Spanish afterwards has to be brought
// back by the second start itself. The title of the sessions row, read in both runs, shows that
// the language also reaches the window.
class SettingsEndToEnd : public EndToEndTest
{
protected:
    void TearDown() override
    {
        // Stopped ahead of the base class's teardown, so the program is gone before the language
        // changes under it.
        stopApp();
        // The language is the process's: the next test starts in English.
        setCurrentLanguage(AppLanguage::en);
        EndToEndTest::TearDown();
    }

    // The gear at the foot of the sidebar.
    QWidget* openSettings()
    {
        click(waitFor(ShellIds::settingsButton));
        return waitFor(SettingsIds::page);
    }

    QString sidebarTitle(AppPage page)
    {
        // A missing row, or one without a label, gives an empty string instead of a null
        // dereference.
        QWidget* row = waitFor(QStringLiteral("sidebarRow-") + toString(page));
        auto* label = row ? row->findChild<ThemedLabel*>() : nullptr;
        return label ? label->fullText() : QString();
    }
};

TEST_F(SettingsEndToEnd, SpanishOutlivesARestartAndDarkAppliesAtOnceAndGoesBack)
{
    startApp();
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    const QString english = sidebarTitle(sessionsPageId);
    QWidget* page = openSettings();
    ASSERT_NE(page, nullptr);

    click(waitFor(SettingsIds::sectionRow(QStringLiteral("appearance"))));
    QWidget* themes = waitFor(SettingsIds::themeSelector);
    ASSERT_NE(themes, nullptr);
    // Segments count from 0: here 1 picks dark and 0 picks light.
    click(themes->findChild<QWidget*>(ComponentIds::segment(1)));
    EXPECT_TRUE(waitUntil([&] { return ThemeEnvironment::schemeFor(&window()) == ColourScheme::dark; }));
    click(themes->findChild<QWidget*>(ComponentIds::segment(0)));
    EXPECT_TRUE(waitUntil([&] { return ThemeEnvironment::schemeFor(&window()) == ColourScheme::light; }));

    click(waitFor(SettingsIds::sectionRow(QStringLiteral("general"))));
    QWidget* languages = waitFor(SettingsIds::languageSelector);
    ASSERT_NE(languages, nullptr);
    click(languages->findChild<QWidget*>(ComponentIds::segment(1)));
    EXPECT_TRUE(waitUntil([] { return currentLanguage() == AppLanguage::esLatin; }));

    stopApp();
    setCurrentLanguage(AppLanguage::en);
    startApp();
    ASSERT_NE(waitFor(QStringLiteral("splitView")), nullptr);
    EXPECT_EQ(currentLanguage(), AppLanguage::esLatin);
    const QString spanish = sidebarTitle(sessionsPageId);
    EXPECT_EQ(spanish, localizedIn(AppLanguage::esLatin, "Mac", "page.sessions.title", "Sessions"));
    // Catches a Spanish title equal to the English one, which the check above would let pass.
    EXPECT_NE(spanish, english);
}

} // namespace
} // namespace tarnwick::test
