/*
 * Wires the settings models to fakes so that tests can steer the outside world and read back what
 * the models did. SettingsHarness builds the account service and then the factory, which works on
 * the same preferences, settings, view manager and analytics hub that the tests touch directly.
 * The calendar service is made on first use, and FakeKeys can hold an answer back until a test
 * releases it.
 */
#pragma once

#include "Platform/testing/FakeApplicationActivity.h"
#include "Platform/testing/FakeCalendarReader.h"
#include "Platform/testing/FakeLoginItem.h"
#include "Platform/testing/FakeNotificationSettingsLink.h"
#include "Platform/testing/FakeUrlOpener.h"
#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Account/NotificationPreferencesService.h"
#include "TarnwickApp/Calendar/CalendarEventService.h"
#include "TarnwickApp/Settings/SettingsViewModelFactory.h"
#include "TarnwickApp/Shell/AppPreferences.h"
#include "TarnwickApp/testing/FakeAccountScreens.h"
#include "TarnwickApp/testing/FakeNotificationPreferencesRepository.h"
#include "TarnwickApp/testing/SampleWorld.h"
#include "TarnwickCore/KeyRepository.h"
#include "TestSupport/TestSupport.h"

#include <gtest/gtest.h>

namespace tarnwick::settingstest {

// The keys of the account, held until the test lets the answer go when `hold` is set.
class FakeKeys final : public KeyRepository
{
public:
    std::vector<RegisteredKey> keys;
    std::exception_ptr failure;
    bool hold = false;
    int fetches = 0;

    // The failure and the keys are read after the wait, so a test can still change the answer
    // while a fetch is held. The count goes up before the wait and includes fetches that are held
    // or fail.
    QCoro::Task<std::vector<RegisteredKey>> fetchKeys() override
    {
        ++fetches;
        if (hold)
            co_await qCoro(&gate, &fakes::Gate::opened);
        if (failure)
            std::rethrow_exception(failure);
        co_return keys;
    }
    void release() { gate.open(); }

    fakes::Gate gate;
};

// The sample world with the program's preferences over its settings file, an account service that
// keeps the account's language in line with them, and the settings models over both.
class SettingsHarness : public ::testing::Test
{
protected:
    // The flag is just handed to the factory; the account service is built either way.
    explicit SettingsHarness(bool accountServiceConfigured = true)
    {
        AuthService::Options options;
        // Asks the preferences at the time of the call, so the service sees a language chosen
        // later.
        options.appLanguage = [this] { return preferences.language(); };
        rig.service = std::make_unique<AuthService>(
            rig.users, rig.auth, rig.network, rig.cache, rig.tracker, rig.clock, rig.timers, options);
        // The calendar service goes in as a function so that building the factory does not create
        // it. Opening the calendar settings is merely counted.
        models = std::make_unique<SettingsViewModelFactory>(SettingsViewModelFactory::Services { *rig.service,
            preferences, world.hub, world.viewManager, browser, loginItem, keys, accountServiceConfigured,
            SettingsViewModelFactory::NotificationServices {
                notificationPreferences, world.sessionNotifier, world.settings, desktopSettings },
            &activity, [this] { return &calendarEvents(); }, [this] { ++calendarSettingsOpened; } });
    }

    // Made when the general section first asks, so a test can set up the store before.
    CalendarEventService& calendarEvents()
    {
        if (!calendarService)
            calendarService
                = std::make_unique<CalendarEventService>(calendarReader, world.hub, world.settings);
        return *calendarService;
    }

    void signInAsAlice()
    {
        // Set first, so the fake already knows whose account it is when the sign-in runs.
        rig.users.signedInId = fakes::aliceId;
        rig.signInAs(fakes::aliceId);
    }

    // Must stay ahead of the members below that are built over it: rig refers into it, and the
    // preferences and the notification service take its settings and hub.
    fakes::SampleWorld world;
    fakes::AuthServiceRig& rig = world.account;
    AppPreferences preferences { world.settings, AppLanguage::en };
    platform::testing::FakeUrlOpener browser;
    platform::testing::FakeLoginItem loginItem;
    platform::FakeApplicationActivity activity;
    platform::testing::FakeNotificationSettingsLink desktopSettings;
    fakes::FakeNotificationPreferencesRepository notificationRepository;
    NotificationPreferencesService notificationPreferences { notificationRepository, world.hub };
    FakeKeys keys;
    platform::testing::FakeCalendarReader calendarReader;
    std::unique_ptr<CalendarEventService> calendarService;
    int calendarSettingsOpened = 0;
    // Declared last and so destroyed first, before the services its factory refers to.
    std::unique_ptr<SettingsViewModelFactory> models;
};

} // namespace tarnwick::settingstest
