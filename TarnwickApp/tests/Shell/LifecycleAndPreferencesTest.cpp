/*
 * Checks two separate things: how launches, returns and sign-ins become analytics events and
 * traits, and how theme and language are read from and written to a settings file. The lifecycle
 * tests start an observer over fakes, move the activity and the clock by hand and read the result
 * from the recording sink. The preference tests let AppPreferences and direct writes share one
 * Settings object, so both ways of changing a key are seen to reach the same getters and signals.
 */
#include "Platform/testing/FakeApplicationActivity.h"
#include "TarnwickApp/Shell/AnalyticsLifecycleObserver.h"
#include "TarnwickApp/Shell/AppPreferences.h"
#include "TarnwickApp/Shell/ShellSettings.h"
#include "TarnwickApp/testing/FakeShellSeams.h"
#include "TarnwickApp/tests/Shell/ShellTestSupport.h"
#include "TarnwickCore/Settings.h"
#include "TestSupport/TestSupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

class LifecycleTest : public ::testing::Test
{
protected:
    // Tests set up auth and the hub before they call start(), which reports the launch from what
    // it finds there. The languages are copied into the callback, so it stays valid after this
    // method returns.
    std::unique_ptr<AnalyticsLifecycleObserver> makeObserver(
        QStringList languages = { QStringLiteral("es-MX") })
    {
        return std::make_unique<AnalyticsLifecycleObserver>(
            AnalyticsLifecycleObserver::Collaborators { *analytics.hub, auth, activity, *analytics.clock },
            [languages] { return languages; });
    }

    QString parameter(int index, const char* name) const
    {
        return analytics.sink->envelopes()
            .at(size_t(index))
            .parameters.value(QString::fromLatin1(name))
            .text();
    }

    fakes::ShellCallLog log;
    fakes::FakeAccountState auth { log };
    platform::FakeApplicationActivity activity;
    test::RecordingHub analytics;
};

} // namespace

TEST_F(LifecycleTest, TheFirstLaunchIsReportedOnceThenEveryOpening)
{
    auth.signedIn = true;
    auto observer = makeObserver();
    observer->start();
    EXPECT_EQ(analytics.eventNames(),
        (QStringList { QStringLiteral("app_first_launch"), QStringLiteral("app_opened") }));
    EXPECT_EQ(parameter(0, "preferred_language"), QStringLiteral("es-MX"));
    EXPECT_EQ(parameter(1, "cold_start"), QStringLiteral("true"));
    EXPECT_TRUE(analytics.sink->calls().contains(QStringLiteral("trait:signed_in=true")));
}

TEST_F(LifecycleTest, ALaterLaunchWithoutLanguagesSendsOnlyTheOpening)
{
    // Marks the first launch as done in the hub, so start() has just the opening left to send.
    analytics.hub->registerFirstLaunch(); // an earlier launch
    auto observer = makeObserver({});
    observer->start();
    EXPECT_EQ(analytics.eventNames(), QStringList { QStringLiteral("app_opened") });
    EXPECT_TRUE(analytics.sink->calls().contains(QStringLiteral("trait:signed_in=false")));
}

TEST_F(LifecycleTest, AFirstLaunchWithoutLanguagesStillGoesOut)
{
    auto observer = makeObserver({});
    observer->start();
    EXPECT_EQ(analytics.eventNames().first(), QStringLiteral("app_first_launch"));
    // A missing language leaves the parameter out; it neither holds back the event nor sends an
    // empty text.
    EXPECT_FALSE(
        analytics.sink->envelopes().front().parameters.contains(QStringLiteral("preferred_language")));
}

TEST_F(LifecycleTest, ReturningAfterMoreThanHalfAnHourIsAnOpening)
{
    auto observer = makeObserver();
    observer->start();
    const int launchEvents = int(analytics.sink->envelopes().size());

    // A return with no departure before it: nothing.
    activity.becomeActive();
    EXPECT_EQ(int(analytics.sink->envelopes().size()), launchEvents);

    struct Case
    {
        double awaySeconds;
        bool opens;
    };
    // 600 s is ten minutes, 1800 s exactly half an hour and 1860 s a minute more. The last alone
    // opens, so the limit itself still counts as a short absence. Absences do not add up: the
    // first two come to 2400 s without an opening.
    for (const Case& away : { Case { 600, false }, Case { 1800, false }, Case { 1860, true } }) {
        // Read before the departure, since a long absence also brings a new session id while a
        // short one keeps the old.
        const QUuid session = analytics.hub->appSessionId();
        const int before = int(analytics.sink->envelopes().size());
        activity.resignActive();
        EXPECT_TRUE(observer->resignedActiveAt());
        analytics.clock->advance(away.awaySeconds);
        activity.becomeActive();
        // Returning clears the departure time, so each round measures its own absence.
        EXPECT_FALSE(observer->resignedActiveAt());
        test::processEvents(); // the hub's flush
        EXPECT_EQ(int(analytics.sink->envelopes().size()) - before, away.opens ? 1 : 0) << away.awaySeconds;
        EXPECT_EQ(analytics.hub->appSessionId() != session, away.opens) << away.awaySeconds;
        if (away.opens) {
            EXPECT_EQ(analytics.sink->envelopes().back().name, QStringLiteral("app_opened"));
            EXPECT_EQ(
                analytics.sink->envelopes().back().parameters.value(QStringLiteral("cold_start")).text(),
                QStringLiteral("false"));
        }
    }
    EXPECT_TRUE(analytics.sink->calls().contains(QStringLiteral("flush")));
}

TEST_F(LifecycleTest, SignInAndSignOutFlipTheTrait)
{
    auto observer = makeObserver();
    observer->start();
    test::run(observer->didSignIn(QUuid::createUuid()));
    test::run(observer->didAuthenticate(QUuid()));
    test::run(observer->didSignOut());
    QStringList traits;
    for (const QString& call : analytics.sink->calls()) {
        if (call.startsWith(QLatin1String("trait:signed_in")))
            traits.append(call);
    }
    // The first false comes from start(). The sign-in and the authentication after it add one true
    // between them, and the sign-out ends with false.
    EXPECT_EQ(traits,
        (QStringList { QStringLiteral("trait:signed_in=false"), QStringLiteral("trait:signed_in=true"),
            QStringLiteral("trait:signed_in=false") }));
}

class PreferencesTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Declared after the directory, so it is destroyed first, while the folder for its file still
    // exists.
    Settings settings { dir.filePath(QStringLiteral("settings.ini")) };
};

TEST_F(PreferencesTest, AppThemeReadsRawTextsAndOlderIntegers)
{
    struct Case
    {
        QVariant stored;
        AppearanceChoice expected;
    };
    // Integers map 0 to light, 1 to dark and 2 to system. Unknown texts fall back to system, and
    // matching is by exact case, so "Dark" is as unknown as "blue".
    for (const Case& c : { Case { QVariant(), AppearanceChoice::system },
             Case { QStringLiteral("dark"), AppearanceChoice::dark },
             Case { QStringLiteral("light"), AppearanceChoice::light },
             Case { QStringLiteral("system"), AppearanceChoice::system }, Case { 0, AppearanceChoice::light },
             Case { 1, AppearanceChoice::dark }, Case { 2, AppearanceChoice::system },
             Case { QStringLiteral("blue"), AppearanceChoice::system },
             Case { QStringLiteral("Dark"), AppearanceChoice::system } }) {
        // An invalid QVariant stands for a key that is not there, so the key is removed rather
        // than written empty.
        if (c.stored.isValid())
            settings.setValue(QStringLiteral("appTheme"), c.stored);
        else
            settings.remove(QStringLiteral("appTheme"));
        EXPECT_EQ(AppPreferences(settings, AppLanguage::en).appearance(), c.expected)
            << c.stored.toString().toStdString();
    }
    // Also after a round trip through the file.
    settings.setValue(QStringLiteral("appTheme"), 1);
    // Writes the value out before a second object opens the same file, which could otherwise find
    // an old value there.
    settings.sync();
    Settings reopened(dir.filePath(QStringLiteral("settings.ini")));
    EXPECT_EQ(AppPreferences(reopened, AppLanguage::en).appearance(), AppearanceChoice::dark);
}

TEST_F(PreferencesTest, WritesAreStoredAsRawTextAndAnnouncedOnceFromAnyWriter)
{
    AppPreferences preferences(settings, AppLanguage::esLatin);
    EXPECT_EQ(preferences.language(), AppLanguage::esLatin); // nothing stored yet
    QSignalSpy appearanceSpy(&preferences, &AppPreferences::appearanceChanged);
    QSignalSpy languageSpy(&preferences, &AppPreferences::languageChanged);

    preferences.setAppearance(AppearanceChoice::dark);
    EXPECT_EQ(settings.value(QStringLiteral("appTheme")).toString(), QStringLiteral("dark"));
    // The stored value goes from "dark" to 1 but still reads as dark, so this write must not be
    // announced as a change.
    settings.setValue(QStringLiteral("appTheme"), 1); // the older form of the same choice
    preferences.setLanguage(AppLanguage::en);
    EXPECT_EQ(settings.value(QStringLiteral("language")).toString(), QStringLiteral("en"));
    // A settings screen writing the key directly.
    settings.setValue(QStringLiteral("language"), QStringLiteral("es-419"));
    settings.setValue(QStringLiteral("language"), QStringLiteral("fr")); // unknown: the default applies

    // System to dark, from setAppearance, is the one real change.
    EXPECT_EQ(appearanceSpy.count(), 1);
    // en, then es-419; "fr" reads as the default, which is es-419 again.
    EXPECT_EQ(languageSpy.count(), 2);
    EXPECT_EQ(preferences.language(), AppLanguage::esLatin);
}

} // namespace tarnwick
