/*
 * Checks the settings section models against the harness: the tests change a choice through a
 * model and look for it in the stored settings, the fakes or the popup on screen, or change the
 * world and look for it in the model's state. Work that runs as a coroutine is either awaited with
 * test::run or started by a plain call and finished with test::processEvents, so a state read
 * before that is the one in between. Small fixtures add what a group of tests shares, such as
 * stored calendars or a signed-in account with its popup already open. Failures are switched on in
 * the fakes, often followed by a second try on the same model.
 */
#include "SettingsHarness.h"
#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickApp/Account/AccountPopups.h"
#include "TarnwickApp/Calendar/CalendarSettings.h"
#include "TarnwickApp/Calendar/CalendarViewModel.h"
#include "TarnwickApp/Sessions/SessionsPopups.h"
#include "TarnwickApp/Settings/AboutSettingsViewModel.h"
#include "TarnwickApp/Settings/AccountSettingsViewModel.h"
#include "TarnwickApp/Settings/AppearanceSettingsViewModel.h"
#include "TarnwickApp/Settings/EditProfilePictureViewModel.h"
#include "TarnwickApp/Settings/EditUsernameViewModel.h"
#include "TarnwickApp/Settings/GeneralSettingsViewModel.h"
#include "TarnwickApp/Settings/KeysSettingsViewModel.h"
#include "TarnwickApp/Settings/NotificationSettingsViewModel.h"
#include "TarnwickApp/Settings/PrivacySettingsViewModel.h"
#include "TarnwickApp/Settings/SettingsPageViewModel.h"
#include "TarnwickApp/Settings/SignOutConfirmationViewModel.h"
#include "TarnwickApp/Shell/ShellSettings.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/testing/FakeCalendarNavigator.h"
#include "TarnwickAuth/AuthError.h"

#include <QSignalSpy>

namespace tarnwick::settingstest {
namespace {

// Returns an empty string when the section has no row, so a missing row fails the comparison with
// an expected text.
QString summaryOf(const SettingsPageViewModel& page, SettingsSection section)
{
    for (const auto& row : page.state().rows) {
        if (row.section == section)
            return row.summary;
    }
    return {};
}

class SettingsPageTest : public SettingsHarness
{
};

TEST_F(SettingsPageTest, ListsTheSevenSectionsInOrderWithTheSelectedOneAndItsHeader)
{
    // Set before the page is made, so the page has to take its first section from the view
    // manager.
    world.viewManager.setCurrentSettingsSection(SettingsSection::privacy);
    auto page = models->makePage();
    QList<SettingsSection> order;
    for (const auto& row : page->state().rows) {
        order << row.section;
        // Compared for each row, so a second selected row fails as well as a missing one.
        EXPECT_EQ(row.isSelected, row.section == SettingsSection::privacy);
    }
    EXPECT_EQ(order,
        QList<SettingsSection>({ SettingsSection::general, SettingsSection::notifications,
            SettingsSection::appearance, SettingsSection::account, SettingsSection::keys,
            SettingsSection::privacy, SettingsSection::about }));
    EXPECT_EQ(page->state().title, QStringLiteral("Privacy"));

    QSignalSpy changes(page.get(), &SettingsPageViewModel::stateChanged);
    page->select(SettingsSection::about);
    EXPECT_EQ(page->state().section, SettingsSection::about);
    EXPECT_EQ(world.viewManager.currentSettingsSection(), SettingsSection::about);
    // Selecting goes through the view manager as well as the page, and still has to give one
    // signal, not two.
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(SettingsPageTest, SummariesFollowTheLanguageTheAppearanceTheAccountAndTheAnalyticsChoice)
{
    // Made before the changes below, so the summaries have to follow them on a living page.
    auto page = models->makePage();
    EXPECT_EQ(summaryOf(*page, SettingsSection::general), QStringLiteral("English"));
    EXPECT_EQ(summaryOf(*page, SettingsSection::appearance), QStringLiteral("System"));
    EXPECT_EQ(summaryOf(*page, SettingsSection::account), QStringLiteral("Not signed in"));
    EXPECT_EQ(summaryOf(*page, SettingsSection::privacy), QStringLiteral("Sharing usage analytics"));
    // Only the start is compared, because the rest depends on the build.
    EXPECT_TRUE(summaryOf(*page, SettingsSection::about).startsWith(QStringLiteral("Version ")));

    preferences.setAppearance(AppearanceChoice::dark);
    signInAsAlice();
    world.hub.setEnabled(false);
    EXPECT_EQ(summaryOf(*page, SettingsSection::appearance), QStringLiteral("Dark"));
    EXPECT_EQ(summaryOf(*page, SettingsSection::account), QStringLiteral("Signed in"));
    EXPECT_EQ(summaryOf(*page, SettingsSection::privacy), QStringLiteral("Not sharing usage analytics"));

    // Awaits the sign-out itself; the events run afterwards let the page hear of it.
    test::run(rig.service->signOut());
    test::processEvents();
    EXPECT_EQ(summaryOf(*page, SettingsSection::account), QStringLiteral("Not signed in"));
}

TEST_F(SettingsPageTest, EachLanguageChangeSyncsTheAccountOnceAndOpeningThePageNone)
{
    // Signed in first, since a sync needs an account; otherwise the check that opening the page
    // sends nothing would pass for the wrong reason.
    signInAsAlice();
    auto page = models->makePage();
    auto general = models->makeGeneral();
    test::processEvents();
    // Neither making the page nor making the general section may send the language.
    EXPECT_FALSE(rig.auth.calls.join(u',').contains(QStringLiteral("updateLanguage")));

    general->chooseLanguage(AppLanguage::esLatin);
    test::processEvents();
    // Comparing the whole filtered list checks the number of calls and the language sent: one
    // call, with the same "es-419" that is stored in the settings.
    EXPECT_EQ(rig.auth.calls.filter(QStringLiteral("updateLanguage")),
        QStringList({ QStringLiteral("updateLanguage es-419") }));
    EXPECT_EQ(general->state().language, AppLanguage::esLatin);
    EXPECT_EQ(world.settings.get(ShellSettings::language), QStringLiteral("es-419"));
    // The current language is set through a free function and lives outside the fixture, so
    // English is put back for later tests, which compare English texts.
    setCurrentLanguage(AppLanguage::en);
}

TEST_F(SettingsPageTest, ABuildWithoutAccountsSaysSoInTheSummaryAndTheSection)
{
    // The trailing false marks a build without accounts, although the account service behind it is
    // still a working one. The services after it are left out and take their defaults.
    SettingsViewModelFactory localOnly(
        { *rig.service, preferences, world.hub, world.viewManager, browser, loginItem, keys, false });
    EXPECT_EQ(
        summaryOf(*localOnly.makePage(), SettingsSection::account), QStringLiteral("This computer only"));
    auto account = localOnly.makeAccount();
    EXPECT_EQ(account->state().status, AccountSnapshot::Status::unavailable);
    // With accounts unavailable both actions do nothing, so no popup appears.
    account->signOut();
    account->editUsername();
    EXPECT_FALSE(world.shownPopup().has_value());
}

// The appearance write-back: what "appTheme" holds before and after the section is shown.
TEST_F(SettingsHarness, AppearanceIsStoredAndAppliedAtOnceAndAnUnusableValueIsReplacedWhenShown)
{
    struct Case
    {
        QString stored;
        AppearanceChoice shown;
        QString afterShowing;
    };
    // Nothing stored and the unknown "sepia" both show as system and are written back as "system";
    // a usable value is kept as it is.
    const Case cases[] = {
        { QString(), AppearanceChoice::system, QStringLiteral("system") },
        { QStringLiteral("dark"), AppearanceChoice::dark, QStringLiteral("dark") },
        { QStringLiteral("light"), AppearanceChoice::light, QStringLiteral("light") },
        { QStringLiteral("sepia"), AppearanceChoice::system, QStringLiteral("system") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        world.settings.set(ShellSettings::appTheme, c.stored);
        auto appearance = models->makeAppearance();
        EXPECT_EQ(appearance->state().choice, c.shown);
        // Stands for the section coming on screen, which is the step that writes the value back.
        appearance->shown();
        EXPECT_EQ(world.settings.get(ShellSettings::appTheme), c.afterShowing);
    }

    // The loop's last case left "system" stored, so dark is a real change and must be announced
    // once.
    auto appearance = models->makeAppearance();
    QSignalSpy applied(&preferences, &AppPreferences::appearanceChanged);
    appearance->choose(AppearanceChoice::dark);
    EXPECT_EQ(applied.count(), 1);
    EXPECT_EQ(appearance->state().choice, AppearanceChoice::dark);
    EXPECT_EQ(world.settings.get(ShellSettings::appTheme), QStringLiteral("dark"));
}

TEST_F(SettingsHarness, OpenAtLoginFollowsTheDesktopAndReportsOnlyAChangeThatWasMade)
{
    auto general = models->makeGeneral();
    EXPECT_EQ(general->state().openAtLogin, platform::LoginItem::State::disabled);
    // Walks all events recorded so far, so the result is a running total: it is still 1 after the
    // refused change below.
    const auto reported = [this] {
        int count = 0;
        for (const auto& envelope : world.sink.envelopes())
            count += envelope.name == QLatin1String("setting_changed") ? 1 : 0;
        return count;
    };
    general->setOpenAtLogin(true);
    EXPECT_EQ(general->state().openAtLogin, platform::LoginItem::State::enabled);
    EXPECT_EQ(reported(), 1);

    // The desktop refuses from here on. The switch stays on, and no event is reported for a change
    // that did not happen.
    loginItem.succeeds = false;
    general->setOpenAtLogin(false);
    EXPECT_EQ(general->state().openAtLogin, platform::LoginItem::State::enabled);
    EXPECT_EQ(reported(), 1);
    // Two because the refused attempt counts too: the model did ask the desktop both times.
    EXPECT_EQ(loginItem.changes, 2);

    // Changed in the desktop's own settings while the program was in the background.
    loginItem.succeeds = true;
    // Goes to the login item directly, past the model, so the model keeps its old state until the
    // program becomes active and it reads the state again.
    loginItem.setEnabled(false);
    EXPECT_EQ(general->state().openAtLogin, platform::LoginItem::State::enabled);
    activity.becomeActive();
    EXPECT_EQ(general->state().openAtLogin, platform::LoginItem::State::disabled);
}

// Calendars of two accounts and of none, in the store's order (by account, then name); "team" is hidden.
class CalendarCardTest : public SettingsHarness
{
protected:
    // Runs before a test makes the general section, and so before the calendar service is created
    // and reads this data.
    CalendarCardTest()
    {
        calendarReader.access = platform::CalendarAccess::granted;
        // Given out of order on purpose: work, home, team, trips must come out as home and trips,
        // then team and work.
        calendarReader.storedCalendars = {
            { QStringLiteral("work"), QStringLiteral("Work"), QStringLiteral("ana@example.org") },
            { QStringLiteral("home"), QStringLiteral("Home"), QString() },
            { QStringLiteral("team"), QStringLiteral("Team"), QStringLiteral("ana@example.org") },
            { QStringLiteral("trips"), QStringLiteral("Trips"), QString() },
        };
        world.settings.set(CalendarSettings::hiddenCalendars, QStringList { QStringLiteral("team") });
    }

    using Card = GeneralSettingsViewModel::Calendar;
    using Row = GeneralSettingsViewModel::CalendarRow;
};

TEST_F(CalendarCardTest, ListsTheCalendarsByAccountAndSwitchesThemAndTheEventsWithTheCalendarPage)
{
    auto general = models->makeGeneral();
    ASSERT_TRUE(general->state().calendar);
    // Calendars without an account form the first group, under an empty name. The hidden "team" is
    // still listed, with its switch off, so that it can be shown again.
    const Card expected { platform::CalendarAccess::granted, true,
        { { QString(),
              { Row { QStringLiteral("home"), QStringLiteral("Home"), true },
                  Row { QStringLiteral("trips"), QStringLiteral("Trips"), true } } },
            { QStringLiteral("ana@example.org"),
                { Row { QStringLiteral("team"), QStringLiteral("Team"), false },
                    Row { QStringLiteral("work"), QStringLiteral("Work"), true } } } } };
    EXPECT_EQ(*general->state().calendar, expected);

    general->setCalendarShown(QStringLiteral("team"), true);
    general->setCalendarShown(QStringLiteral("home"), false);
    // The hidden set goes from team to empty to home, so the two switches have to change their own
    // entry and leave the other alone.
    EXPECT_EQ(calendarEvents().hiddenCalendarIds(), QSet<QString> { QStringLiteral("home") });
    // The first calendar of the first group is home, and the first of the second group is team.
    EXPECT_FALSE(general->state().calendar->accounts.at(0).calendars.at(0).shown);
    EXPECT_TRUE(general->state().calendar->accounts.at(1).calendars.at(0).shown);

    // The calendar page's menu and this card switch one choice, stored for the next start.
    fakes::FakeCalendarNavigator navigator;
    // Built over the same calendar service and settings as the card, which is what lets a change
    // on one side reach the other.
    CalendarViewModel page({ world.schedules, world.sessions, world.sessionStore, world.appGroups,
        calendarEvents(), navigator, world.settings, world.clock, world.ticks });
    general->setShowsCalendarEvents(false);
    EXPECT_FALSE(page.state().showsEvents);
    EXPECT_FALSE(world.settings.get(CalendarSettings::eventsShown));
    // With events switched off the card lists no accounts, even though access is still granted.
    EXPECT_EQ(*general->state().calendar, (Card { platform::CalendarAccess::granted, false, {} }));
    // Switched from the page this time, to show that the link works in both directions; the two
    // account groups come back.
    page.setShowsEvents(true);
    EXPECT_TRUE(general->state().calendar->showsEvents);
    EXPECT_EQ(general->state().calendar->accounts.size(), 2);

    // Readable but without calendars: no list.
    calendarReader.storedCalendars.clear();
    // The fake's list was changed directly, so the service has to be told to read it again.
    calendarEvents().reload();
    EXPECT_TRUE(general->state().calendar->accounts.isEmpty());
}

TEST_F(CalendarCardTest, ConnectsAsksTheStoreOpensTheDesktopSettingsAndRereadsAccessOnReturn)
{
    // Replaces the access granted by the fixture, and has to do so before the model is made.
    calendarReader.access = platform::CalendarAccess::notAsked;
    calendarReader.accessAfterRequest = platform::CalendarAccess::granted;
    auto general = models->makeGeneral();
    // Events count as shown by default, but before access is given there are no calendars to list.
    EXPECT_EQ(*general->state().calendar, (Card { platform::CalendarAccess::notAsked, true, {} }));

    general->connectCalendar();
    EXPECT_EQ(calendarReader.requestCount, 1);
    EXPECT_EQ(general->state().calendar->access, platform::CalendarAccess::granted);
    EXPECT_EQ(general->state().calendar->accounts.size(), 2);

    // Taken away in the desktop's settings while the program was in the background.
    calendarReader.access = platform::CalendarAccess::denied;
    // Access is not watched: the old answer stands until the program becomes active again.
    EXPECT_EQ(general->state().calendar->access, platform::CalendarAccess::granted);
    activity.becomeActive();
    EXPECT_EQ(*general->state().calendar, (Card { platform::CalendarAccess::denied, true, {} }));
    general->openCalendarSettings();
    EXPECT_EQ(calendarSettingsOpened, 1);
    // Still one: opening the desktop's settings does not ask for access a second time.
    EXPECT_EQ(calendarReader.requestCount, 1);
}

class NotificationSettingsTest : public SettingsHarness
{
protected:
    using Account = NotificationSettingsViewModel::Account;
    using Marketing = NotificationSettingsViewModel::Marketing;
    using Flag = NotificationSettingsViewModel::Flag;

    // Makes the model, marks it as on screen and runs the events, so a signed-in account has
    // finished loading, or failed to, by the time the model is returned.
    std::unique_ptr<NotificationSettingsViewModel> shown()
    {
        auto model = models->makeNotifications();
        model->setShown(true);
        test::processEvents();
        return model;
    }
};

TEST_F(NotificationSettingsTest, SignedOutShowsTheSignInLineAndLoadsNothing)
{
    auto model = shown();
    EXPECT_EQ(model->state().account, Account::signedOut);
    // Signed out, being on screen is not enough to start a load.
    EXPECT_TRUE(notificationRepository.calls.isEmpty());

    signInAsAlice(); // while shown: a load starts at once
    test::processEvents();
    EXPECT_EQ(model->state().account, Account::cards);
    EXPECT_FALSE(model->state().preferencesPending);
    EXPECT_EQ(model->state().preferences, notificationRepository.stored);
    EXPECT_EQ(model->state().marketing, Marketing::emails);
    EXPECT_TRUE(model->state().emailsSubscribed);
}

TEST_F(NotificationSettingsTest, TheAccountHalfLoadsOnlyWhileShown)
{
    signInAsAlice();
    auto model = models->makeNotifications();
    test::processEvents();
    EXPECT_TRUE(notificationRepository.calls.isEmpty());
    // Pending although nothing was requested yet, so the section starts out waiting and not with
    // preferences that were never loaded.
    EXPECT_TRUE(model->state().preferencesPending);
    model->setShown(true);
    test::processEvents();
    EXPECT_TRUE(notificationRepository.calls.contains(QStringLiteral("fetchPreferences")));
}

TEST_F(NotificationSettingsTest, MarketingCardFollowsTheEmailStatus)
{
    struct Row
    {
        const char* name;
        MarketingEmailStatus status;
        bool failMarketing;
        Marketing marketing;
        bool subscribed;
    };
    // The last row keeps the status at subscribed while reading it fails, so a failed read that
    // let the status through would show up as subscribed.
    const Row rows[] = {
        { "subscribed", MarketingEmailStatus::subscribed, false, Marketing::emails, true },
        { "unsubscribed", MarketingEmailStatus::unsubscribed, false, Marketing::emails, false },
        { "no address", MarketingEmailStatus::noEmail, false, Marketing::none, false },
        { "status unreadable", MarketingEmailStatus::subscribed, true, Marketing::loadFailed, false },
    };
    signInAsAlice();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        notificationRepository.marketing = row.status;
        notificationRepository.failMarketing = row.failMarketing;
        // A new model for each row, so the card is loaded afresh and keeps nothing from the row
        // before.
        auto model = shown();
        EXPECT_EQ(model->state().marketing, row.marketing);
        EXPECT_EQ(model->state().emailsSubscribed, row.subscribed);
        // Waiting has to end in the failed row too, or the card would stay busy for good.
        EXPECT_FALSE(model->state().marketingPending);
    }
}

TEST_F(NotificationSettingsTest, AFirstLoadThatFailsOffersARetryAndALaterFailureChangesNothing)
{
    signInAsAlice();
    // Fails the first load, when there are no earlier preferences to fall back on; that is when
    // the section shows the failure with a retry.
    notificationRepository.failFetch = true;
    auto model = shown();
    EXPECT_EQ(model->state().account, Account::loadFailed);
    notificationRepository.failFetch = false;
    model->retryPreferences();
    test::processEvents();
    EXPECT_EQ(model->state().account, Account::cards);

    notificationRepository.failFetch = true;
    // Hiding and showing the section makes it load again. This time it already has preferences, so
    // the cards stay in spite of the failure.
    model->setShown(false);
    model->setShown(true);
    test::processEvents();
    EXPECT_EQ(model->state().account, Account::cards);
    EXPECT_FALSE(model->state().preferencesPending);
}

TEST_F(NotificationSettingsTest, ARefusedSwitchGoesBackAndShowsTheError)
{
    signInAsAlice();
    auto model = shown();
    // The flag has to start on, otherwise going back to on after the refused save would prove
    // nothing.
    ASSERT_TRUE(model->state().preferences.friendRequests);
    notificationRepository.failSave = true;
    model->setPreference(Flag::friendRequests, false);
    test::processEvents();
    EXPECT_TRUE(model->state().preferences.friendRequests);
    // The refusal is told in an error popup, while the switch returns to the stored value.
    ASSERT_TRUE(world.viewManager.currentPopup().has_value());
    EXPECT_TRUE(world.viewManager.currentPopup()->isError());
}

TEST_F(NotificationSettingsTest, SessionCompleteOffWithdrawsThePendingNotificationAndOnOnlyStores)
{
    using platform::NotificationRequest;
    using platform::PendingNotification;
    // The id is random and belongs to no session in the world, so the notification has to be found
    // by its identifier among the pending ones. The second entry, "other", must survive.
    world.notifications.pending.append(PendingNotification {
        NotificationRequest { SessionNotifier::identifier(QUuid::createUuid()), QStringLiteral("Done") },
        {} });
    world.notifications.pending.append(
        PendingNotification { NotificationRequest { QStringLiteral("other"), QStringLiteral("Other") }, {} });
    // No one is signed in here: this switch works without an account.
    auto model = shown();
    EXPECT_TRUE(model->state().sessionCompleteOn);
    model->setSessionComplete(false);
    test::processEvents();
    EXPECT_FALSE(model->state().sessionCompleteOn);
    EXPECT_FALSE(world.sessionNotifier.isEnabled());
    EXPECT_EQ(world.notifications.pendingIdentifiers(), QStringList { QStringLiteral("other") });
    model->setSessionComplete(true);
    EXPECT_TRUE(model->state().sessionCompleteOn);
    // Switching on again does not bring the withdrawn notification back; the one left is "other".
    EXPECT_EQ(world.notifications.pending.size(), 1);
}

TEST_F(NotificationSettingsTest, ThePermissionIsAskedByThePopupAndTheDesktopSettingsOpenWhereKnown)
{
    auto model = shown();
    EXPECT_EQ(model->state().permission, NotificationPermission::undetermined);
    // Shows the popup that asks; the permission itself is not changed by this call.
    model->askPermission();
    ASSERT_TRUE(world.viewManager.currentPopup().has_value());
    EXPECT_EQ(world.viewManager.currentPopup()->route(), SessionsPopups::Id::notificationAuth);
    // The popup keeps the answer; the section follows it.
    world.settings.setValue(QStringLiteral("notificationPermission"), int(NotificationPermission::allowed));
    EXPECT_EQ(model->state().permission, NotificationPermission::allowed);

    EXPECT_TRUE(model->state().desktopSettingsKnown);
    model->openDesktopSettings();
    EXPECT_EQ(desktopSettings.opened, 1);
}

TEST_F(SettingsHarness, PrivacySwitchTurnsCollectionOffAndOn)
{
    auto privacy = models->makePrivacy();
    // Sharing is on until the user says otherwise, so switching it off is a real change.
    ASSERT_TRUE(privacy->state().isSharing);
    privacy->setSharing(false);
    EXPECT_FALSE(world.hub.isEnabled());
    EXPECT_FALSE(privacy->state().isSharing);
    privacy->setSharing(true);
    EXPECT_TRUE(world.hub.isEnabled());
    EXPECT_TRUE(privacy->state().isSharing);
}

TEST_F(SettingsHarness, AboutOpensItsWebLinksAndNothingElse)
{
    auto about = models->makeAbout();
    about->open(AboutSettingsViewModel::Link::support);
    about->open(AboutSettingsViewModel::Link::terms);
    // Asserted before the list is indexed below.
    ASSERT_EQ(browser.opened.size(), 2);
    EXPECT_EQ(browser.opened[0], AboutSettingsViewModel::address(AboutSettingsViewModel::Link::support));
    // The version text carries an addition in brackets; only the bracket is checked, since the
    // rest varies with the build.
    EXPECT_TRUE(about->state().version.contains(u'('));

    EXPECT_TRUE(isWebAddress(QUrl(QStringLiteral("https://example.com/privacy"))));
    EXPECT_TRUE(isWebAddress(QUrl(QStringLiteral("HTTP://example.com/"))));
    EXPECT_FALSE(isWebAddress(QUrl(QStringLiteral("file:///etc/passwd"))));
    EXPECT_FALSE(isWebAddress(QUrl(QStringLiteral("javascript:alert(1)"))));
    EXPECT_FALSE(isWebAddress(QUrl(QStringLiteral("https:///no-host"))));
}

TEST_F(SettingsHarness, AccountShowsWhoIsSignedInAndTheConnectedMethodsAndOpensItsPopups)
{
    auto account = models->makeAccount();
    EXPECT_NE(account->state().status, AccountSnapshot::Status::signedIn);
    // Ignored while no one is signed in, so no popup opens.
    account->editUsername();
    EXPECT_FALSE(world.shownPopup().has_value());
    account->signIn();
    EXPECT_EQ(world.shownPopup()->id(), AccountPopups::Id::signIn);
    // The sign-in popup is cleared away, with its events run, so that it cannot be mistaken for
    // the popups opened below.
    world.viewManager.dismissPopup();
    test::processEvents();

    signInAsAlice();
    // Taken as a reference once Alice is signed in, to read the several fields of one state.
    const auto& state = account->state();
    EXPECT_EQ(state.status, AccountSnapshot::Status::signedIn);
    EXPECT_EQ(state.username, QStringLiteral("Alice"));
    EXPECT_TRUE(state.isEmailConnected);
    EXPECT_EQ(state.email, QStringLiteral("alice@example.com"));
    EXPECT_FALSE(state.isAppleConnected);

    account->editUsername();
    EXPECT_EQ(world.shownPopup()->id(), AccountPopups::Id::editUsername);
    // Opens the confirmation; the sign-out itself is left to that popup's model.
    account->signOut();
    EXPECT_EQ(world.shownPopup()->id(), AccountPopups::Id::signOutConfirmation);
}

TEST_F(SettingsHarness, KeysLoadOnlyWhenSignedInKeepWhatWasShownOnAFailureAndClearOnSignOut)
{
    using Card = KeysSettingsViewModel::Card;
    // One model serves the whole test, whatever its name says: it goes from signed out through
    // failed, loading, listed and empty back to signed out.
    auto signedOut = models->makeKeys();
    EXPECT_EQ(signedOut->state().card, Card::signedOut);
    EXPECT_EQ(keys.fetches, 0);

    // Set before the sign-in, because signing in starts a fetch at once. With no keys shown yet,
    // the failure is what the card displays.
    keys.failure = std::make_exception_ptr(std::runtime_error("offline"));
    signInAsAlice();
    test::processEvents();
    EXPECT_EQ(signedOut->state().card, Card::failed);

    keys.failure = nullptr;
    keys.hold = true;
    signedOut->tryAgain();
    // Read before any events run, while the fake holds the answer back.
    EXPECT_EQ(signedOut->state().card, Card::loading);
    // Filled in while the fetch is held; the fake reads its keys after the wait, so this is the
    // answer it gives.
    keys.keys = { { QUuid::createUuid(), QStringLiteral("Blue <b>card</b>"), std::nullopt },
        { QUuid::createUuid(), QStringLiteral("Night"), QUrl(QStringLiteral("https://example.com/n.png")) } };
    keys.release();
    test::processEvents();
    EXPECT_EQ(signedOut->state().card, Card::listed);
    EXPECT_EQ(signedOut->state().keys.size(), 2);

    // A later failure keeps the keys on screen.
    keys.hold = false;
    keys.failure = std::make_exception_ptr(std::runtime_error("offline"));
    // Awaited directly, so the failed load has ended when the card is checked.
    test::run(signedOut->load());
    EXPECT_EQ(signedOut->state().card, Card::listed);

    keys.failure = nullptr;
    // A successful answer without keys does replace the list, unlike a failure.
    keys.keys.clear();
    test::run(signedOut->load());
    EXPECT_EQ(signedOut->state().card, Card::empty);

    // A fetch still running when the account signs out is dropped.
    keys.hold = true;
    signedOut->tryAgain();
    // Signs out with the fetch still held. The "Late" key is added and released afterwards, so an
    // answer applied without a check would bring keys back to a signed-out card.
    test::run(rig.service->signOut());
    test::processEvents();
    keys.keys = { { QUuid::createUuid(), QStringLiteral("Late"), std::nullopt } };
    keys.release();
    test::processEvents();
    EXPECT_EQ(signedOut->state().card, Card::signedOut);
    EXPECT_TRUE(signedOut->state().keys.isEmpty());
}

class EditUsernameTest : public SettingsHarness
{
protected:
    // The order matters: the model takes the account's name as its starting text, so Alice must be
    // signed in before it is made, and the popup must be open for the tests that check whether it
    // closes.
    EditUsernameTest()
    {
        signInAsAlice();
        world.viewManager.present(AccountPopups::editUsername());
        model = models->makeEditUsername();
    }
    std::unique_ptr<EditUsernameViewModel> model;
};

TEST_F(EditUsernameTest, TheLengthRuleCountsWhatTheUserSeesAndBlocksSaving)
{
    struct Case
    {
        QString name;
        bool valid;
    };
    // Valid names have 3 to 20 visible characters. The accented row is six UTF-16 units but three
    // letters, and " ab" reaches three because its space counts.
    const Case cases[] = {
        { QString(), false }, { QStringLiteral("ab"), false }, { QStringLiteral("abc"), true },
        { QString(20, u'x'), true }, { QString(21, u'x'), false },
        { QStringLiteral("e\u0301e\u0301e\u0301"), true }, // three letters with combining accents
        { QStringLiteral(" ab"), true }, // nothing is trimmed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        model->setUsername(c.name);
        EXPECT_EQ(model->state().isValid, c.valid);
        EXPECT_EQ(model->state().canSave, c.valid);
        // A message is shown exactly when the name is not valid.
        EXPECT_EQ(model->state().message.isEmpty(), c.valid);
    }
    model->setUsername(QStringLiteral("ab"));
    EXPECT_EQ(model->state().message, QStringLiteral("Username must be between 3-20 characters"));
    // Submitted in spite of canSave being false; the model must stop it before asking the backend.
    model->submit();
    test::processEvents();
    EXPECT_TRUE(rig.users.calls.filter(QStringLiteral("isUsernameAvailable")).isEmpty());
}

// The backend counts the account's own name among the taken ones.
TEST_F(EditUsernameTest, AnUnchangedNameClosesWithoutAskingTheBackend)
{
    // Makes the account's own name count as taken, so asking the backend would end in a "taken"
    // message and an open popup.
    rig.users.takenNames = { QStringLiteral("alice") };
    // The detour through "Bob" shows that the name is compared with the account's and not merely
    // marked as edited.
    model->setUsername(QStringLiteral("Bob"));
    model->setUsername(QStringLiteral("Alice")); // typed back to what it was
    model->submit();
    test::processEvents();
    EXPECT_TRUE(rig.users.calls.filter(QStringLiteral("isUsernameAvailable")).isEmpty());
    EXPECT_FALSE(model->state().showUsernameTaken);
    EXPECT_FALSE(model->state().isLoading);
    EXPECT_FALSE(world.shownPopup().has_value());
}

TEST_F(EditUsernameTest, AChangeOfCaseIsANewNameForTheBackend)
{
    rig.users.takenNames = { QStringLiteral("alice") };
    // Differs from "Alice" in case alone. The model compares exactly and so asks the backend,
    // which ignores case and finds the name taken.
    model->setUsername(QStringLiteral("ALICE"));
    test::run(model->save());
    EXPECT_EQ(rig.users.calls.filter(QStringLiteral("isUsernameAvailable")).size(), 1);
    EXPECT_TRUE(model->state().showUsernameTaken);
    EXPECT_TRUE(world.shownPopup().has_value());
}

TEST_F(EditUsernameTest, ATakenNameIsShownInPlaceUntilTheNextSaveAndTheAccountStaysAsItWas)
{
    EXPECT_EQ(model->state().username, QStringLiteral("Alice"));
    rig.users.takenNames = { QStringLiteral("bob") };
    model->setUsername(QStringLiteral("Bob"));
    test::run(model->save());
    EXPECT_TRUE(model->state().showUsernameTaken);
    EXPECT_EQ(model->state().message, QStringLiteral("Username is taken"));
    EXPECT_FALSE(model->state().isLoading);
    // Availability is asked first, so a taken name never gets as far as updating the account.
    EXPECT_TRUE(rig.users.calls.filter(QStringLiteral("updateAccount")).isEmpty());
    EXPECT_TRUE(world.shownPopup().has_value());

    model->setUsername(QStringLiteral("Bobby"));
    // Typing alone does not clear the message; it stands until a new save has asked about the new
    // name.
    EXPECT_EQ(model->state().message, QStringLiteral("Username is taken"));
    test::run(model->save());
    // Run before the popup is checked, since closing it takes a turn of the event loop.
    test::processEvents();
    EXPECT_EQ(rig.service->account()->username, QStringLiteral("Bobby"));
    EXPECT_FALSE(world.shownPopup().has_value());
}

TEST_F(EditUsernameTest, AFailedSaveShowsTheErrorAndKeepsThePopupOpen)
{
    // The name is free, so the availability check passes and the failure comes from the second
    // step, the update.
    rig.users.failures[QStringLiteral("updateAccount")]
        = std::make_exception_ptr(AuthError::unauthenticated());
    model->setUsername(QStringLiteral("Alicia"));
    test::run(model->save());
    EXPECT_TRUE(model->state().error.has_value());
    EXPECT_FALSE(model->state().message.isEmpty());
    // The name is still valid and the popup still open, so the user can try again.
    EXPECT_TRUE(model->state().canSave);
    EXPECT_TRUE(world.shownPopup().has_value());
}

TEST_F(SettingsHarness, APictureIsChosenFromTheBuiltInAvatarsAndSavedOnlyWhenItChanged)
{
    signInAsAlice();
    world.viewManager.present(AccountPopups::editProfilePicture());
    auto model = models->makeEditProfilePicture();
    EXPECT_EQ(model->state().avatars.size(), 24);
    // Nothing has been chosen yet, so there is nothing to save.
    EXPECT_FALSE(model->state().canSave);
    // A path that is not among the offered avatars is not taken as a choice, so saving stays off.
    model->choose(QStringLiteral("../../etc/passwd.png"));
    EXPECT_FALSE(model->state().canSave);

    const QString chosen = model->state().avatars.at(5);
    model->choose(chosen);
    ASSERT_TRUE(model->state().canSave);
    // The first save fails on purpose; the popup stays open with the error.
    rig.users.failures[QStringLiteral("updateAccount")]
        = std::make_exception_ptr(AuthError::unauthenticated());
    test::run(model->save());
    EXPECT_TRUE(model->state().error.has_value());
    EXPECT_TRUE(world.shownPopup().has_value());

    rig.users.failures.clear();
    // Saves again without choosing again: the choice has to survive the failed attempt.
    test::run(model->save());
    test::processEvents();
    EXPECT_EQ(rig.service->account()->avatarPath, chosen);
    EXPECT_FALSE(world.shownPopup().has_value());
}

class SignOutTest : public SettingsHarness
{
protected:
    // Signs in and opens the popup before making the model, so the tests can tell whether the
    // account and the popup are still there afterwards.
    SignOutTest()
    {
        signInAsAlice();
        world.viewManager.present(AccountPopups::signOutConfirmation());
        model = models->makeSignOutConfirmation();
    }
    std::unique_ptr<SignOutConfirmationViewModel> model;
};

TEST_F(SignOutTest, ConfirmingSignsOutClosesThePopupAndClearsTheAccount)
{
    // Holds the backend's answer, so that the model can be observed and called while the sign-out
    // runs.
    rig.auth.holdSignOut = true;
    QSignalSpy loading(model.get(), &SignOutConfirmationViewModel::isLoadingChanged);
    model->confirm();
    test::processEvents();
    EXPECT_TRUE(model->isLoading());
    model->confirm(); // ignored while the first runs
    // Cancelling must not stop a sign-out that is already under way; the account is still signed
    // out below.
    model->cancel();
    rig.auth.signOutGate.open();
    test::processEvents();
    EXPECT_FALSE(model->isLoading());
    // One signal for the start and one for the end: the second confirm() and the cancel() add
    // none.
    EXPECT_EQ(loading.count(), 2);
    EXPECT_EQ(rig.auth.calls.filter(QStringLiteral("signOut")).size(), 1);
    EXPECT_FALSE(rig.service->isSignedIn());
    EXPECT_FALSE(world.shownPopup().has_value());
}

TEST_F(SignOutTest, AFailedSignOutGivesWayToTheErrorPopupAndKeepsTheAccount)
{
    rig.auth.failNext(QStringLiteral("signOut"), std::make_exception_ptr(AuthError::unauthenticated()));
    // Awaited directly, so the failure has been handled when the popup is read.
    test::run(model->signOut());
    EXPECT_TRUE(rig.service->isSignedIn());
    ASSERT_TRUE(world.shownPopup().has_value());
    // The popup now on screen carries an error, which the confirmation did not, so it has been
    // replaced.
    EXPECT_TRUE(world.shownPopup()->error() != nullptr);
}

TEST_F(SignOutTest, APopupClosedWhileItsSignOutRunsIsNotTouchedWhenTheAnswerComes)
{
    rig.auth.holdSignOut = true;
    model->confirm();
    test::processEvents();
    // Gone with its popup; what shows now (here still the same route) is not closed by the late answer.
    model.reset();
    rig.auth.signOutGate.open();
    test::processEvents();
    // The service finishes the sign-out although the model that asked for it is gone; just the
    // closing of the popup is dropped.
    EXPECT_FALSE(rig.service->isSignedIn());
    ASSERT_TRUE(world.shownPopup().has_value());
    EXPECT_EQ(world.shownPopup()->id(), AccountPopups::Id::signOutConfirmation);
}

TEST_F(SignOutTest, CancelClosesWithoutSigningOut)
{
    model->cancel();
    // Checked without running events: cancelling closes the popup straight away.
    EXPECT_FALSE(world.shownPopup().has_value());
    EXPECT_TRUE(rig.service->isSignedIn());
}

} // namespace
} // namespace tarnwick::settingstest
