/*
 * Drives a hub with a manual clock, an in-memory store and two recording sinks, and checks what
 * reaches the sinks and in which order. Events tracked before startAnalyticsHub are held; starting
 * announces consent, then the traits, then the held events. The opt-out, install id, first launch,
 * last notification open and used features live in the store, so a hub rebuilt on the same store
 * picks them up. The sinks log calls as text such as enabled:true, trait:name=value, event:name
 * and error:id, which the tests compare as ordered lists.
 */
#include "TarnwickAnalytics/AnalyticsHub.h"

#include "TarnwickAnalytics/InMemoryAnalyticsStore.h"
#include "TarnwickAnalytics/StandardAnalyticsEvent.h"
#include "TarnwickAnalytics/testing/FixedAnalyticsSystemInfo.h"
#include "TarnwickAnalytics/testing/RecordingAnalyticsSink.h"
#include "TarnwickAnalytics/testing/SimpleAnalyticsEvent.h"
#include "TarnwickCore/CoreErrors.h"
#include "TestSupport/TestSupport.h"

#include <QSignalSpy>
#include <QThread>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using namespace tarnwick;
using fakes::RecordingAnalyticsSink;
using fakes::SimpleAnalyticsEvent;

namespace {

// Takes its name at construction, which lets a test walk through several screens without a class
// for each.
struct Screen final : AnalyticsScreen
{
    explicit Screen(QString n)
        : value(std::move(n))
    { }
    QString name() const override { return value; }
    QString value;
};

class HubTest : public ::testing::Test
{
protected:
    void SetUp() override { makeHub(); }

    // Calling this again within a test imitates an app restart: the hub is new, while the store,
    // the clock and the calls already recorded by the sinks carry on.
    void makeHub()
    {
        // The old hub is destroyed before its successor is built, so the two do not overlap on the
        // shared store and sinks.
        hub.reset();
        // The language lambda reads the field at each call, so a test can change it after the hub
        // is built. When it returns nothing, the current language applies, which appears as es-419
        // in the context.
        AnalyticsHubEnvironment environment { .clock = *clock,
            .systemInfo = systemInfo,
            .languageSetting = [this] { return language; },
            .currentLanguage = [] { return AppLanguage::esLatin; } };
        hub = std::make_unique<AnalyticsHub>(
            std::vector<std::reference_wrapper<AnalyticsSink>> { *first, *second }, *store,
            AppPlatform::desktopMac, std::move(environment));
    }

    // Gives the names in delivery order since the fixture was set up. Trait, consent, flush and
    // error calls are not envelopes and do not show up here.
    QStringList eventNames(const RecordingAnalyticsSink& sink) const
    {
        QStringList names;
        for (const auto& envelope : sink.envelopes())
            names.append(envelope.name);
        return names;
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    fakes::FixedAnalyticsSystemInfo systemInfo;
    std::shared_ptr<InMemoryAnalyticsStore> store = std::make_shared<InMemoryAnalyticsStore>();
    std::shared_ptr<RecordingAnalyticsSink> first = std::make_shared<RecordingAnalyticsSink>();
    std::shared_ptr<RecordingAnalyticsSink> second = std::make_shared<RecordingAnalyticsSink>();
    std::optional<QString> language = QStringLiteral("en");
    // Declared last so that it is destroyed first: the hub is handed references to the clock,
    // store and sinks above, which must outlive it.
    std::unique_ptr<AnalyticsHub> hub;
};

} // namespace

TEST_F(HubTest, HeldEventsAreReplayedAfterConsentAndTraitsWithTheirOwnTimestamps)
{
    // Start comes 65 seconds after the first event. A hub that stamped events on replay would give
    // both that later time instead of offsets 0 and 5.
    const QDateTime trackedAt = clock->now();
    const QUuid session = hub->appSessionId();
    hub->track(SimpleAnalyticsEvent(QStringLiteral("one")));
    clock->advance(5);
    hub->track(SimpleAnalyticsEvent(QStringLiteral("two")));
    hub->setTrait(AnalyticsTrait::signedIn(), AnalyticsValue(true));
    // Traits are not held back. This one reaches the sinks at once and start sends it again, which
    // is why the list below has it twice.
    EXPECT_EQ(first->calls(), QStringList { QStringLiteral("trait:signed_in=true") });

    clock->advance(60);
    hub->startAnalyticsHub();
    // Consent and traits have to come before the replay, so that a sink knows both by the time the
    // first held event arrives.
    EXPECT_EQ(first->calls(),
        (QStringList { QStringLiteral("trait:signed_in=true"), QStringLiteral("enabled:true"),
            QStringLiteral("trait:signed_in=true"), QStringLiteral("event:one"),
            QStringLiteral("event:two") }));
    EXPECT_EQ(eventNames(*second), (QStringList { QStringLiteral("one"), QStringLiteral("two") }));
    const auto envelopes = first->envelopes();
    EXPECT_EQ(envelopes.at(0).timestamp, trackedAt);
    EXPECT_EQ(envelopes.at(1).timestamp, trackedAt.addSecs(5));
    EXPECT_EQ(envelopes.at(0).appSessionId, session);
    EXPECT_NE(envelopes.at(0).eventId, envelopes.at(1).eventId);

    // After start, events go straight through; a second start replays nothing.
    hub->track(SimpleAnalyticsEvent(QStringLiteral("three")));
    hub->startAnalyticsHub();
    EXPECT_EQ(eventNames(*first),
        (QStringList { QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three") }));
}

TEST_F(HubTest, EnvelopesCarryTheInstallIdContextAndCleanedParameters)
{
    hub->startAnalyticsHub();
    AnalyticsParameters many;
    // Thirty keys with 150 characters each exceed both limits at once: p00 to p24 stay, and their
    // texts are cut to 100.
    for (int i = 0; i < 30; ++i)
        many.insert(QStringLiteral("p%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("x").repeated(150));
    hub->track(SimpleAnalyticsEvent(QStringLiteral("big"), many));
    // Clearing the setting between two events shows that the context is built per event: the first
    // keeps en, the second falls back to es-419.
    language.reset();
    hub->track(SimpleAnalyticsEvent(QStringLiteral("small")));

    const auto envelopes = first->envelopes();
    ASSERT_EQ(envelopes.size(), 2u);
    EXPECT_EQ(envelopes[0].parameters.size(), 25);
    EXPECT_EQ(envelopes[0].parameters.value(QStringLiteral("p00")).stringValue()->size(), 100);
    const auto installId = store->value(AnalyticsInstallKey::installId);
    ASSERT_TRUE(installId);
    // Lower case and 36 characters fit a UUID without braces: 32 hex digits and four hyphens.
    EXPECT_EQ(*installId, installId->toLower());
    EXPECT_EQ(installId->size(), 36);
    EXPECT_EQ(envelopes[0].anonymousId, *installId);
    EXPECT_EQ(envelopes[1].anonymousId, *installId);
    EXPECT_EQ(envelopes[0].context.appLanguage, u"en");
    EXPECT_EQ(envelopes[1].context.appLanguage, u"es-419");
    EXPECT_EQ(envelopes[0].context.platform, u"desktop-mac");
}

TEST_F(HubTest, EventsWhileDisabledAreNeverDelivered)
{
    // Events are tracked while off both before and after start, and neither may surface once
    // consent returns.
    hub->setEnabled(false);
    hub->track(SimpleAnalyticsEvent(QStringLiteral("hidden_before_start")));
    hub->startAnalyticsHub();
    hub->track(SimpleAnalyticsEvent(QStringLiteral("hidden_after_start")));
    hub->trackAnalyticsError(std::make_exception_ptr(NetworkError::offline()));
    // Nothing has been delivered, so no install id may exist yet; staying opted out must not
    // create one.
    EXPECT_FALSE(store->value(AnalyticsInstallKey::installId));
    hub->setEnabled(true);
    hub->track(SimpleAnalyticsEvent(QStringLiteral("shown")));
    // The opt-out was held before start and discarded there; the opt-in is the first delivered event.
    EXPECT_EQ(
        eventNames(*first), (QStringList { QStringLiteral("analytics_opted_in"), QStringLiteral("shown") }));
    // The sinks hear enabled:false twice, once from setEnabled and once from start, which
    // announces the current state even when it is off.
    EXPECT_EQ(first->calls().mid(0, 2),
        (QStringList { QStringLiteral("enabled:false"), QStringLiteral("enabled:false") }));
}

TEST_F(HubTest, OptOutReportsItselfFirstThenWithdrawsAndForgetsTheInstallId)
{
    hub->startAnalyticsHub();
    QSignalSpy changed(hub.get(), &AnalyticsHub::isEnabledChanged);
    hub->track(SimpleAnalyticsEvent(QStringLiteral("before")));
    // Copied now because opting out erases the stored id, and the one created later is compared
    // with it.
    const QString oldId = *store->value(AnalyticsInstallKey::installId);

    hub->setEnabled(false);
    // mid(1) skips the enabled:true sent by start. The opt-out event has to leave while consent
    // still stands, so it comes before enabled:false.
    EXPECT_EQ(first->calls().mid(1),
        (QStringList { QStringLiteral("event:before"), QStringLiteral("event:analytics_opted_out"),
            QStringLiteral("enabled:false") }));
    EXPECT_EQ(store->value(AnalyticsInstallKey::optedOut), QStringLiteral("true"));
    EXPECT_FALSE(store->value(AnalyticsInstallKey::installId));
    EXPECT_EQ(changed.count(), 1);

    const auto callsBefore = first->calls();
    hub->setEnabled(false); // same value: nothing at all
    EXPECT_EQ(first->calls(), callsBefore);
    EXPECT_EQ(changed.count(), 1);

    hub->setEnabled(true);
    // Opting in removes the key instead of storing "false": an absent opt-out means enabled, as it
    // does for a new install.
    EXPECT_FALSE(store->value(AnalyticsInstallKey::optedOut));
    const auto envelopes = first->envelopes();
    EXPECT_EQ(envelopes.back().name, u"analytics_opted_in");
    // Opting in again creates a new id, so later events do not share an id with those sent before
    // the opt-out.
    EXPECT_NE(envelopes.back().anonymousId, oldId);

    // Consent is read back at construction.
    hub->setEnabled(false);
    makeHub();
    EXPECT_FALSE(hub->isEnabled());
}

TEST_F(HubTest, ConsentFlagIsSafeToUseFromSeveralThreads)
{
    hub->startAnalyticsHub();
    // Atomic because the trackers poll it while this thread writes it; a plain bool would be a
    // data race.
    std::atomic<bool> stop = false;
    std::vector<std::thread> trackers;
    for (int t = 0; t < 3; ++t) {
        trackers.emplace_back([&] {
            while (!stop)
                hub->track(SimpleAnalyticsEvent(QStringLiteral("busy")));
        });
    }
    // Even rounds switch off and odd rounds switch on. As the hub starts enabled, each of the 50
    // calls is a real change, which makes 25 withdrawals, and the last round, i = 49, leaves it
    // enabled.
    for (int i = 0; i < 50; ++i)
        hub->setEnabled(i % 2 == 1);
    // Stopping and joining come before the checks, so the logs no longer grow while they are read.
    // A std::thread destroyed while still joinable would also end the program.
    stop = true;
    for (auto& thread : trackers)
        thread.join();
    EXPECT_TRUE(hub->isEnabled());
    // Every withdrawal is reported exactly once, while still enabled.
    EXPECT_EQ(eventNames(*first).count(QStringLiteral("analytics_opted_out")), 25);
}

TEST_F(HubTest, AListenerThatChangesConsentAgainReturnsAndTheLastChangeWins)
{
    hub->startAnalyticsHub();
    QList<bool> seen;
    // A two-way bound switch that snaps back once.
    QObject::connect(
        hub.get(), &AnalyticsHub::isEnabledChanged, hub.get(),
        [&](bool enabled) {
            // The direct connection runs this on the thread that called setEnabled, inside that
            // call. A queued one would wait for the event loop and would not test nesting.
            seen.append(enabled);
            // Answering the first change alone keeps this from going on forever. The nested call
            // would hang a hub that emitted while holding a lock that setEnabled also needs.
            if (seen.size() == 1)
                hub->setEnabled(!enabled);
        },
        Qt::DirectConnection);

    // On a thread of its own, so a hang shows as a failure instead of stopping the run.
    std::promise<void> done;
    std::future<void> returned = done.get_future();
    std::thread changer([&] {
        hub->setEnabled(false);
        done.set_value();
    });
    if (returned.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        // Joining a hung thread would block here for good, and destroying a joinable one would end
        // the program, so it is let go before the test fails.
        changer.detach();
        FAIL() << "setEnabled never returned";
    }
    // After the join no other thread writes seen, so it can be read without a lock.
    changer.join();

    // The outer call reports false and the nested one true. Hub state, store and sinks must all
    // end up agreeing with the nested call.
    EXPECT_EQ(seen, (QList<bool> { false, true }));
    EXPECT_TRUE(hub->isEnabled());
    EXPECT_FALSE(store->value(AnalyticsInstallKey::optedOut));
    // The sinks must hear the changes in the order they were made; with the last two swapped, a
    // sink would stay off while the hub is on.
    EXPECT_EQ(first->calls().filter(QStringLiteral("enabled:")),
        (QStringList { QStringLiteral("enabled:true"), QStringLiteral("enabled:false"),
            QStringLiteral("enabled:true") }));
    EXPECT_EQ(eventNames(*first).mid(eventNames(*first).size() - 2),
        (QStringList { QStringLiteral("analytics_opted_out"), QStringLiteral("analytics_opted_in") }));
}

TEST_F(HubTest, AppSessionRenewsOnlyAfterMoreThan1800Seconds)
{
    const QUuid original = hub->appSessionId();
    hub->handleWillEnterForeground(); // without a background: nothing
    EXPECT_EQ(hub->appSessionId(), original);

    hub->handleDidEnterBackground();
    // Exactly 1800 seconds still belongs to the same session, so the limit is exclusive.
    clock->advance(1800);
    hub->handleWillEnterForeground();
    EXPECT_EQ(hub->appSessionId(), original);

    hub->handleDidEnterBackground();
    // Half a second past the limit is enough to renew, so a comparison in truncated whole seconds,
    // which would see 1800, fails here.
    clock->advance(1800.5);
    hub->handleWillEnterForeground();
    EXPECT_NE(hub->appSessionId(), original);

    // Lets queued work run before the flushes are counted. Two trips to the background give two
    // per sink, and the returns to the foreground add none.
    test::processEvents();
    EXPECT_EQ(first->calls().count(QStringLiteral("flush")), 2);
    EXPECT_EQ(second->calls().count(QStringLiteral("flush")), 2);
}

TEST_F(HubTest, NotificationOpenIsAttributedWithinTheHour)
{
    hub->recordNotificationOpen(QStringLiteral("reminder"));
    clock->advance(3600);
    // An age of exactly 3600 seconds still counts and is reported as 60 minutes.
    EXPECT_EQ(
        hub->consumeRecentNotificationOpen(), (RecentNotificationOpen { QStringLiteral("reminder"), 60 }));
    // A successful consume uses the entry up, so one open is not attributed twice.
    EXPECT_FALSE(hub->consumeRecentNotificationOpen());

    hub->recordNotificationOpen(QStringLiteral("reminder"));
    clock->advance(3601);
    EXPECT_FALSE(hub->consumeRecentNotificationOpen());
    EXPECT_TRUE(store->value(AnalyticsInstallKey::lastNotificationOpen)); // left in place

    hub->recordNotificationOpen(QStringLiteral("reminder"));
    // Setting the clock back gives the open a negative age, which must be refused and not taken
    // for a very recent one.
    clock->advance(-10); // in the future
    EXPECT_FALSE(hub->consumeRecentNotificationOpen());
    // Stored text without the expected form gives no result instead of an error.
    store->setValue(QStringLiteral("a|b|c"), AnalyticsInstallKey::lastNotificationOpen);
    EXPECT_FALSE(hub->consumeRecentNotificationOpen());
}

TEST_F(HubTest, FirstLaunchIsRegisteredOnceAndDaysCountWholeDays)
{
    // Without a stored first launch there is no day count at all, as opposed to a count of 0.
    EXPECT_FALSE(hub->daysSinceInstall());
    EXPECT_TRUE(hub->registerFirstLaunch());
    EXPECT_FALSE(hub->registerFirstLaunch());
    // The stored date outlives the hub, so the first launch happens once per store, not once per
    // hub object.
    makeHub();
    EXPECT_FALSE(hub->registerFirstLaunch());
    EXPECT_EQ(store->value(AnalyticsInstallKey::firstLaunchDate), QStringLiteral("2027-01-15T12:00:00Z"));
    // Days are full 24-hour spans rounded down: 259199 seconds give 2, and one second more makes
    // 259200 and gives 3.
    clock->advance(86400 * 3 - 1);
    EXPECT_EQ(hub->daysSinceInstall(), 2);
    clock->advance(1);
    EXPECT_EQ(hub->daysSinceInstall(), 3);
    // An unreadable date gives no day count but still marks the launch as registered, so damaged
    // data does not produce a second first launch.
    store->setValue(QStringLiteral("yesterday"), AnalyticsInstallKey::firstLaunchDate);
    EXPECT_FALSE(hub->daysSinceInstall());
    EXPECT_FALSE(hub->registerFirstLaunch());
}

TEST_F(HubTest, FeatureFirstUseIsReportedOnceAndKeptSorted)
{
    hub->startAnalyticsHub();
    // The stored list has empty fields and stray commas at both ends. The next write must drop
    // them and put the names in order.
    store->setValue(QStringLiteral(",timed_session,,calendar,"), AnalyticsInstallKey::usedFeatures);
    hub->trackFeatureUsed(AnalyticsFeature::habitSchedule());
    hub->trackFeatureUsed(AnalyticsFeature::habitSchedule());
    // Already in the stored list, so this is no first use and sends no event.
    hub->trackFeatureUsed(AnalyticsFeature::timedSession());
    EXPECT_EQ(eventNames(*first), QStringList { QStringLiteral("feature_first_used") });
    EXPECT_EQ(store->value(AnalyticsInstallKey::usedFeatures),
        QStringLiteral("calendar,habit_schedule,timed_session"));

    // Recorded while off, never reported later.
    hub->setEnabled(false);
    hub->trackFeatureUsed(AnalyticsFeature(QStringLiteral("strict_session")));
    hub->setEnabled(true);
    hub->trackFeatureUsed(AnalyticsFeature(QStringLiteral("strict_session")));
    EXPECT_EQ(eventNames(*first).count(QStringLiteral("feature_first_used")), 1);
}

TEST_F(HubTest, ErrorsGoToEverySinkThenAsAnEventButCancellationsNever)
{
    hub->startAnalyticsHub();
    // Cancellation arrives in two types, a general one and one from URL loading. Both must be
    // recognised, so neither an error call nor an event follows.
    hub->trackAnalyticsError(std::make_exception_ptr(CancellationError()));
    hub->trackAnalyticsError(std::make_exception_ptr(UrlLoadingError(UrlLoadingError::cancelled)));
    EXPECT_EQ(first->calls().size(), 1); // enabled:true only

    hub->trackAnalyticsError(std::make_exception_ptr(NetworkError::offline()));
    // Taken from the error itself, so the test does not depend on the wording of the id.
    const QString id = NetworkError::offline().id();
    EXPECT_EQ(first->calls().mid(1),
        (QStringList { QStringLiteral("error:") + id, QStringLiteral("event:app_error") }));
    EXPECT_EQ(second->calls().mid(1),
        (QStringList { QStringLiteral("error:") + id, QStringLiteral("event:app_error") }));
}

TEST_F(HubTest, ScreenViewsTrackTheScreenNavigatedFrom)
{
    hub->startAnalyticsHub();
    hub->trackScreenView(
        Screen(QStringLiteral("home")), std::nullopt, AnalyticsScreenViewSource::navigation());
    hub->trackScreenView(
        Screen(QStringLiteral("end_early")), std::nullopt, AnalyticsScreenViewSource::popup());
    hub->trackScreenView(
        Screen(QStringLiteral("sessions")), std::nullopt, AnalyticsScreenViewSource::navigation());
    hub->trackScreenView(Screen(QStringLiteral("garden")), QStringLiteral("GardenPage"),
        AnalyticsScreenViewSource::navigation(Screen(QStringLiteral("friends"))));
    // home has no predecessor. end_early follows home but came as a popup, which carries no
    // from_screen; it is still remembered and becomes the origin of sessions. garden names friends
    // as its origin, which takes precedence over the remembered sessions.
    const auto envelopes = first->envelopes();
    ASSERT_EQ(envelopes.size(), 4u);
    EXPECT_FALSE(envelopes[0].parameters.contains(QStringLiteral("from_screen")));
    EXPECT_FALSE(envelopes[1].parameters.contains(QStringLiteral("from_screen")));
    EXPECT_EQ(envelopes[1].parameters.value(QStringLiteral("source")), AnalyticsValue("popup"));
    EXPECT_EQ(envelopes[2].parameters.value(QStringLiteral("from_screen")), AnalyticsValue("end_early"));
    // When no class is passed, the screen's own name fills screen_class.
    EXPECT_EQ(envelopes[2].parameters.value(QStringLiteral("screen_class")), AnalyticsValue("sessions"));
    EXPECT_EQ(envelopes[3].parameters.value(QStringLiteral("from_screen")), AnalyticsValue("friends"));
    EXPECT_EQ(envelopes[3].parameters.value(QStringLiteral("screen_class")), AnalyticsValue("GardenPage"));
}

TEST_F(HubTest, NotificationPermissionKeepsTheTraitInStep)
{
    hub->startAnalyticsHub();
    // Skipping sends its event but leaves the trait alone, whereas denying sends the event and
    // then sets the trait to false. That is why two events but one trait call are expected.
    hub->trackNotificationPermission(AnalyticsPermissionResult::skipped, QStringLiteral("onboarding"));
    hub->trackNotificationPermission(AnalyticsPermissionResult::denied, QStringLiteral("onboarding"));
    EXPECT_EQ(first->calls().mid(1),
        (QStringList { QStringLiteral("event:permission_result"), QStringLiteral("event:permission_result"),
            QStringLiteral("trait:notifications_authorized=false") }));
    // Clearing a trait is passed on to the sinks too, logged as nil, so that they can drop a value
    // they were given earlier.
    hub->setTrait(AnalyticsTrait::notificationsAuthorized(), std::nullopt);
    EXPECT_EQ(first->calls().last(), u"trait:notifications_authorized=nil");
}
