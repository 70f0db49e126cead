/*
 * Holds the wording of the settings page and its popups as constants, each with a group name, a
 * dotted key and the English text. Nothing is translated here: a user calls resolve() to get a
 * QString in the language of that moment, so a view model that stores the string has to resolve
 * again when the language changes. The constants are inline constexpr, which gives the program one
 * object of each and no start-up order to mind. Texts with %1 or %2 are completed by the caller
 * after resolving. languageName() is the one choice made in code.
 */
#pragma once

#include "TarnwickApp/Shell/AccountServiceTexts.h"
#include "TarnwickCore/AppLanguage.h"
#include "TarnwickCore/Localization.h"

namespace tarnwick::SettingsTexts {

// The section list's summaries.
inline constexpr LocalizedText notificationsSummary { "Mac", "settings.notifications.summary",
    "Friends, lockers and email" };
// SettingsPageViewModel::summary picks one of the next three by account status. Signed out and
// still loading share accountSignedOut, and accountLocalOnly stands for the status unavailable.
inline constexpr LocalizedText accountSignedIn { "Mac", "settings.list.account.summary.signedIn",
    "Signed in" };
inline constexpr LocalizedText accountSignedOut { "Mac", "settings.account.signedOut", "Not signed in" };
inline constexpr LocalizedText accountLocalOnly { "Mac", "settings.list.account.summary.localOnly",
    "This computer only" };
// A fixed line: it depends neither on the sign-in nor on how many keys the account has.
inline constexpr LocalizedText keysSummary { "Mac", "settings.list.keys.summary", "Set up on your phone" };
// This and the next text are the two sides of AnalyticsHub::isEnabled() in the section list, so
// they should be changed together.
inline constexpr LocalizedText privacySharing { "Mac", "settings.list.privacy.summary.sharing",
    "Sharing usage analytics" };
inline constexpr LocalizedText privacyNotSharing { "Mac", "settings.list.privacy.summary.notSharing",
    "Not sharing usage analytics" };
// The placeholder takes appVersion(). A translation has to keep %1, because QString::arg without a
// marker leaves the version out and logs a warning.
inline constexpr LocalizedText aboutSummary { "Mac", "settings.list.about.summary", "Version %1" };

// General.
inline constexpr LocalizedText startupCard { "Mac", "settings.general.startup.card.title", "Startup" };
inline constexpr LocalizedText openAtLoginRow { "Mac", "settings.general.openAtLogin.title",
    "Open at Login" };
inline constexpr LocalizedText openAtLoginRowSubtitle { "Mac", "settings.general.openAtLogin.subtitle",
    "Start Tarnwick when you log in, so schedules and limits keep working." };
// Goes with LoginItem::State::unknown, which is also what the general section's state starts from.
inline constexpr LocalizedText openAtLoginUnknown { "Mac", "settings.general.openAtLogin.unknown",
    "Your desktop's startup settings could not be read." };
inline constexpr LocalizedText languageCard { "Mac", "settings.general.language.card.title", "Language" };
inline constexpr LocalizedText languageRow { "Mac", "settings.general.language.row.title", "App language" };
// "At once" holds only as long as open pages resolve their texts again on a language change, as
// SettingsPageViewModel does on two signals.
inline constexpr LocalizedText languageRowSubtitle { "Mac", "settings.general.language.row.subtitle",
    "Menus, pages and notifications use it at once." };

// The key belongs to the calendar page's title, so a new translation of that title changes this
// card as well.
inline constexpr LocalizedText calendarCard { "Mac", "page.calendar.title", "Calendar" };
inline constexpr LocalizedText calendarAccessRow { "Mac", "settings.general.calendar.access.title",
    "Calendar access" };
// Goes with CalendarAccess::notAsked, the value the card's state starts from; calendarConnect
// names the way on from there.
inline constexpr LocalizedText calendarNotAsked { "Mac", "settings.general.calendar.access.notAsked",
    "Not connected. Connect to see your events beside your schedules." };
// The text sends the user to the desktop's settings, which the general section opens through
// CalendarServices::openSettings.
inline constexpr LocalizedText calendarDenied { "Mac", "settings.general.calendar.access.denied",
    "Your calendars can't be reached. Set up your calendar accounts in your desktop's settings." };
inline constexpr LocalizedText calendarGranted { "Mac", "settings.general.calendar.access.granted",
    "Tarnwick can read your calendars. Your desktop's settings decide which accounts it sees." };
inline constexpr LocalizedText calendarConnect { "Mac", "settings.general.calendar.connect", "Connect" };
inline constexpr LocalizedText calendarEventsRow { "Mac", "settings.general.calendar.showEvents.title",
    "Show Events on the Calendar Page" };
// Access and showing are two separate fields of GeneralSettingsViewModel::Calendar, which is why
// events can be hidden while access stays.
inline constexpr LocalizedText calendarEventsRowSubtitle { "Mac",
    "settings.general.calendar.showEvents.subtitle", "Turn this off to hide them without removing access." };
// Heading for the calendars that belong to no account, which arrive as a CalendarAccount with an
// empty name.
inline constexpr LocalizedText calendarOtherAccount { "Mac", "settings.general.calendar.account.other",
    "Other" };

// The names languageName() chooses from. They are ordinary translated texts, so Spanish is called
// by its name in the language the program is using.
inline constexpr LocalizedText english { "Mac", "settings.general.language.en", "English" };
inline constexpr LocalizedText spanish { "Mac", "settings.general.language.es-419",
    "Spanish (Latin America)" };
// The options have keys of their own, apart from the names above. Spanish is written "Español"
// even in the English text, so its speakers can find it while the program is in English.
inline constexpr LocalizedText englishOption { "Mac", "settings.general.language.option.en", "English" };
inline constexpr LocalizedText spanishOption { "Mac", "settings.general.language.option.es-419", "Español" };
// Gives the unresolved name of a language; the section list resolves it for its summary. Only
// esLatin is tested, and every other value gives English, so a language added to AppLanguage would
// be listed as "English" until it has a branch here.
inline LocalizedText languageName(AppLanguage language)
{
    return language == AppLanguage::esLatin ? spanish : english;
}

// Appearance.
inline constexpr LocalizedText themeRow { "Mac", "settings.appearance.theme.title", "Theme" };
// "System" is the name of the choice as appearanceName() gives it in the section list; if that
// label changes, this sentence has to follow.
inline constexpr LocalizedText themeRowSubtitle { "Mac", "settings.appearance.theme.subtitle",
    "System follows your desktop's light or dark setting." };

// Account.
inline constexpr LocalizedText signInCard { "Mac", "settings.account.signIn.title", "Sign in" };
inline constexpr LocalizedText signInRowSubtitle { "Mac", "settings.account.signIn.row.subtitle",
    "Email or Sign in with Apple. Keeps your sessions, friends and devices together across your devices." };
// This and the next are compile-time copies of the AccountServiceTexts constants, key included, so
// the wording is edited there and not here.
inline constexpr LocalizedText localOnlyRow = AccountServiceTexts::missingTitle;
inline constexpr LocalizedText localOnlyRowSubtitle = AccountServiceTexts::missingSubtitle;
inline constexpr LocalizedText usernameCard { "Mac", "settings.account.username.title", "Username" };
inline constexpr LocalizedText usernameRowSubtitle { "Mac", "settings.account.username.row.subtitle",
    "How friends see you." };
inline constexpr LocalizedText pictureCard { "Mac", "settings.account.picture.card.title",
    "Profile picture" };
inline constexpr LocalizedText pictureRow { "Mac", "settings.account.picture.row.title", "Your picture" };
inline constexpr LocalizedText pictureRowSubtitle { "Mac", "settings.account.picture.row.subtitle",
    "Shown to your friends and lockers." };
inline constexpr LocalizedText methodsCard { "Mac", "settings.account.methods.card.title",
    "Sign-in methods" };
inline constexpr LocalizedText emailMethod { "Mac", "settings.account.methods.email.title",
    "Email and password" };
inline constexpr LocalizedText appleMethod { "Mac", "settings.account.methods.apple.title", "Apple" };
// The two status words name no method, so they fit the e-mail row and the Apple row alike.
inline constexpr LocalizedText connected { "Mac", "settings.account.methods.status.connected", "Connected" };
inline constexpr LocalizedText notConnected { "Mac", "settings.account.methods.status.notConnected",
    "Not connected" };

// Username editing.
inline constexpr LocalizedText editUsernameTitle { "Mac", "settings.account.editUsername.title",
    "Change username" };
inline constexpr LocalizedText editUsernameLoading { "Mac", "settings.account.editUsername.loading",
    "Updating username…" };
// The caller fills in the shortest and then the longest length, as QString::arg replaces the
// lowest number first: 3 and 20 would give "between 3-20 characters". The limits are not kept
// here, so the text cannot drift from them.
inline constexpr LocalizedText usernameLength { "Mac", "settings.account.editUsername.error.length",
    "Username must be between %1-%2 characters" };
inline constexpr LocalizedText usernameTaken { "Mac", "settings.account.editUsername.error.taken",
    "Username is taken" };

// Profile picture.
inline constexpr LocalizedText editPictureTitle { "Mac", "settings.account.editPicture.title",
    "Change profile picture" };
inline constexpr LocalizedText editPictureLoading { "Mac", "settings.account.editPicture.loading",
    "Updating profile picture…" };

// Sign-out confirmation.
inline constexpr LocalizedText signOutTitle { "Mac", "settings.account.signOutConfirmation.title",
    "Are you sure you want to sign out?" };

// Keys.
inline constexpr LocalizedText keysCard { "Mac", "settings.keys.card.title", "Your keys" };
// The compiler joins neighbouring literals with nothing between them, so the space before the
// closing quote is what separates "computer" from "yet".
inline constexpr LocalizedText keysFootnote { "Mac", "settings.keys.footnote",
    "Register and set up keys by scanning them with Tarnwick on your phone. They don't work on this computer "
    "yet." };
// The texts from here to keysLoading follow the cards of KeysSettingsViewModel other than the list
// itself.
inline constexpr LocalizedText keysSignedOut { "Mac", "settings.keys.signedOut.row.title",
    "Sign in to see the keys registered to your account." };
// For a load that failed with no keys to show; when a reload fails after a successful fetch, the
// earlier result stays and this text has no part in it.
inline constexpr LocalizedText keysLoadFailed { "Mac", "settings.keys.loadFailed",
    "Couldn't load your keys." };
// Needs a successful fetch that returned nothing. Before any answer the card is loading, not
// empty.
inline constexpr LocalizedText keysEmpty { "Mac", "settings.keys.empty.row.title", "No keys yet" };
inline constexpr LocalizedText keysEmptySubtitle { "Mac", "settings.keys.empty.row.subtitle",
    "Keys you register on your phone show up here." };
// Also fits a retry after a failure, since load() clears the failed flag before it waits and the
// card goes back to loading.
inline constexpr LocalizedText keysLoading { "Mac", "settings.keys.loading", "Loading your keys" };

// Privacy.
inline constexpr LocalizedText analyticsCard { "Mac", "settings.privacy.analytics.card.title",
    "Usage analytics" };
inline constexpr LocalizedText analyticsRow { "Mac", "settings.privacy.analytics.row.title",
    "Share Usage Analytics" };
// These sentences are promises to the user about data, so a change to what is collected or linked
// has to be checked against them and their translations.
inline constexpr LocalizedText analyticsRowSubtitle { "Mac", "settings.privacy.analytics.row.subtitle",
    "Share how you use Tarnwick to help us improve it. It isn't linked to your account and doesn't affect "
    "sessions shared with friends and lockers. It's never used to track you across other apps." };

// About.
inline constexpr LocalizedText helpCard { "Mac", "settings.about.help.card.title", "Help" };
inline constexpr LocalizedText supportRow { "Mac", "settings.about.help.support.title", "Support" };
inline constexpr LocalizedText supportRowSubtitle { "Mac", "settings.about.help.support.subtitle",
    "Questions, problems or feedback." };
inline constexpr LocalizedText legalCard { "Mac", "settings.about.legal.card.title", "Legal" };
inline constexpr LocalizedText privacyRow { "Mac", "settings.about.legal.privacy.title", "Privacy Policy" };
inline constexpr LocalizedText termsRow { "Mac", "settings.about.legal.terms.title", "Terms of Service" };
inline constexpr LocalizedText versionCard { "Mac", "settings.about.version.card.title", "About" };
// Unlike aboutSummary this has no placeholder, so the row has to show the number separately.
inline constexpr LocalizedText versionRow { "Mac", "settings.about.version.row.title", "Version" };
inline constexpr LocalizedText openLink { "Mac", "settings.about.link.button", "Open" };

// Notifications.
inline constexpr LocalizedText notificationsDeviceCard { "Mac", "settings.notifications.device.card.title",
    "This computer" };
// Shares the key of the section's own title, so the row and the section are translated as one.
inline constexpr LocalizedText notificationsRow { "Mac", "settings.section.notifications.title",
    "Notifications" };
// The permission texts keep keys under "settings.general" although they belong to the
// notifications section. A key is an identifier, so renaming it here alone would part it from its
// translations.
inline constexpr LocalizedText notificationsAllowed { "Mac", "settings.general.notifications.status.allowed",
    "Allowed" };
// The permission is the program's own here, so it is turned off here too.
inline constexpr LocalizedText notificationsDenied { "Mac", "settings.general.notifications.status.denied",
    "Turned off for this program." };
// Goes with NotificationPermission::undetermined, the default in the section's state;
// askPermission() leads on from it by showing the permission popup.
inline constexpr LocalizedText notificationsNotDetermined { "Mac",
    "settings.general.notifications.status.notDetermined", "Not set up yet." };
// Mentions no button, so it stays true whether or not desktopSettingsKnown says the desktop's
// settings can be opened from here.
inline constexpr LocalizedText notificationsDesktopWhere { "Mac", "settings.notifications.desktop.where",
    "How they look and sound is up to your desktop's own settings." };
inline constexpr LocalizedText notificationsAllow { "Mac", "settings.general.notifications.allow", "Allow" };
inline constexpr LocalizedText sessionCompleteRow { "Mac", "settings.notifications.sessionComplete.title",
    "Session Complete" };
inline constexpr LocalizedText sessionCompleteRowSubtitle { "Mac",
    "settings.notifications.sessionComplete.subtitle", "When a timed session finishes." };
inline constexpr LocalizedText notificationsSignedOutRow { "Mac",
    "settings.notifications.signedOut.row.title",
    "Sign in to choose which friend, locker and email notifications you get." };
// For the account half before any load has succeeded. Once one has, NotificationSettingsViewModel
// keeps the cards even if a later load fails.
inline constexpr LocalizedText notificationsLoadFailed { "Mac", "settings.notifications.loadFailed",
    "Couldn't load your notification settings." };
// Says which switches follow the account and which are set per device, so it has to change if a
// switch moves from one kind to the other. The trailing spaces keep the joined literals apart.
inline constexpr LocalizedText notificationsFootnote { "Mac", "settings.notifications.account.footnoteMac",
    "Requests and email settings belong to your account, so they apply on all of your devices. Activity is "
    "set "
    "separately here and on your phone." };
// This card and the next borrow the titles of the friends and lockers pages, so renaming a page
// renames its card.
inline constexpr LocalizedText friendsCard { "Mac", "page.friends.title", "Friends" };
inline constexpr LocalizedText lockersCard { "Mac", "page.lockers.title", "Lockers" };
inline constexpr LocalizedText friendRequestsRow { "Mac", "settings.notifications.friendRequests.title",
    "Friend Requests" };
inline constexpr LocalizedText friendRequestsRowSubtitle { "Mac",
    "settings.notifications.friendRequests.subtitle", "New requests, and when yours are accepted." };
inline constexpr LocalizedText friendActivityRow { "Mac", "notifications.friendActivity", "Friend Activity" };
inline constexpr LocalizedText friendActivityRowSubtitle { "Mac",
    "settings.notifications.friendActivity.subtitle", "When friends start and end sessions." };
// One switch covers three things: requests to join, replies to the user's own requests and new
// members. The subtitle below lists them, so both have to match what the switch governs.
inline constexpr LocalizedText lockerRequestsRow { "Mac", "settings.notifications.lockerRequests.title",
    "Requests and New Members" };
inline constexpr LocalizedText lockerRequestsRowSubtitle { "Mac",
    "settings.notifications.lockerRequests.subtitle", "Join requests, replies to yours, and who's joined." };
inline constexpr LocalizedText lockerActivityRow { "Mac", "settings.notifications.lockerActivity.title",
    "Locker Activity" };
inline constexpr LocalizedText lockerActivityRowSubtitle { "Mac",
    "settings.notifications.lockerActivity.subtitle", "When members start and end sessions." };
inline constexpr LocalizedText marketingCard { "Mac", "settings.notifications.marketing.card.title",
    "Marketing preferences" };
// Separate from notificationsLoadFailed because the e-mail status can fail while the other
// switches have loaded. It is retried through reloadMarketingEmails(), not retryPreferences().
inline constexpr LocalizedText marketingLoadFailed { "Mac", "settings.notifications.marketing.loadFailed",
    "Couldn't load your email settings." };
inline constexpr LocalizedText emailsRow { "Mac", "settings.notifications.marketing.emails.title", "Emails" };
inline constexpr LocalizedText emailsRowSubtitle { "Mac", "settings.notifications.marketing.emails.subtitle",
    "Tips, new features and offers from tarnwick." };

} // namespace tarnwick::SettingsTexts
