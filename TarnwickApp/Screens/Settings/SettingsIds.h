/*
 * Gives the settings widgets their object names, which the views pass to setObjectName so that a
 * widget can be found by name in the tree. Fixed names are constants that only point at their
 * literal text, so they cost no allocation. Names that depend on a section, a calendar or a flag
 * are built by functions that join a prefix and a value. Code that looks widgets up by name
 * depends on the exact text, so changing a string here changes what it must search for.
 */
#pragma once

#include <QLatin1String>
#include <QString>

namespace tarnwick::SettingsIds {

inline constexpr QLatin1String page { "settingsPage" };
inline constexpr QLatin1String sectionList { "settingsSectionList" };
// A row of the list: "settingsSection-" followed by the section's raw value.
inline QString sectionRow(const QString& section)
{
    // The hyphen keeps these names apart from the fixed ones that share the beginning: a section
    // "list" gives "settingsSection-list", not "settingsSectionList".
    return QStringLiteral("settingsSection-") + section;
}
inline constexpr QLatin1String rowSummary { "settingsSectionSummary" };
inline constexpr QLatin1String detail { "settingsDetail" };
inline constexpr QLatin1String headerTitle { "settingsHeaderTitle" };
inline constexpr QLatin1String headerBlurb { "settingsHeaderBlurb" };

inline constexpr QLatin1String general { "settingsGeneral" };
inline constexpr QLatin1String languageSelector { "settingsLanguageSelector" };
inline constexpr QLatin1String openAtLoginSwitch { "settingsOpenAtLoginSwitch" };
inline constexpr QLatin1String calendarCard { "settingsCalendarCard" };
inline constexpr QLatin1String calendarAccessRow { "settingsCalendarAccessRow" };
inline constexpr QLatin1String calendarConnect { "settingsCalendarConnect" };
inline constexpr QLatin1String calendarOpenSettings { "settingsCalendarOpenSettings" };
inline constexpr QLatin1String calendarEventsRow { "settingsCalendarEventsRow" };
inline constexpr QLatin1String calendarEventsSwitch { "settingsCalendarEventsSwitch" };
inline constexpr QLatin1String calendarList { "settingsCalendarList" };
inline constexpr QLatin1String calendarAccount { "settingsCalendarAccount" };
// A calendar's row and its switch: the prefix followed by the calendar's id.
inline QString calendarRow(const QString& id)
{
    // The row and its switch use different prefixes, so one id gives two distinct names: "7"
    // becomes "settingsCalendarRow-7" here and "settingsCalendarSwitch-7" below.
    return QStringLiteral("settingsCalendarRow-") + id;
}
inline QString calendarSwitch(const QString& id)
{
    return QStringLiteral("settingsCalendarSwitch-") + id;
}
inline constexpr QLatin1String notifications { "settingsNotifications" };
// The three permission rows exist together for as long as the notifications view does, with at
// most one visible. Finding one by name therefore says nothing about the permission; its
// visibility does.
inline constexpr QLatin1String permissionAllowed { "settingsPermissionAllowed" };
inline constexpr QLatin1String permissionDenied { "settingsPermissionDenied" };
inline constexpr QLatin1String permissionNotSetUp { "settingsPermissionNotSetUp" };
inline constexpr QLatin1String sessionCompleteSwitch { "settingsSessionCompleteSwitch" };
inline constexpr QLatin1String notificationsSignedOut { "settingsNotificationsSignedOut" };
inline constexpr QLatin1String notificationsLoadFailed { "settingsNotificationsLoadFailed" };
inline constexpr QLatin1String notificationsCards { "settingsNotificationsCards" };
inline constexpr QLatin1String marketingCard { "settingsMarketingCard" };
inline constexpr QLatin1String emailsSwitch { "settingsEmailsSwitch" };
inline constexpr QLatin1String emailsLoadFailed { "settingsEmailsLoadFailed" };
// The name carries the flag's number, so flag 2 gives "settingsPreferenceSwitch-2", and
// renumbering the flags renames their switches.
inline QString preferenceSwitch(int flag)
{
    return QStringLiteral("settingsPreferenceSwitch-") + QString::number(flag);
}
inline constexpr QLatin1String appearance { "settingsAppearance" };
inline constexpr QLatin1String themeSelector { "settingsThemeSelector" };
inline constexpr QLatin1String privacy { "settingsPrivacy" };
inline constexpr QLatin1String analyticsSwitch { "settingsAnalyticsSwitch" };
inline constexpr QLatin1String about { "settingsAbout" };
inline constexpr QLatin1String supportLink { "settingsSupportLink" };
inline constexpr QLatin1String privacyLink { "settingsPrivacyLink" };
inline constexpr QLatin1String termsLink { "settingsTermsLink" };
inline constexpr QLatin1String version { "settingsVersion" };
inline constexpr QLatin1String account { "settingsAccount" };
inline constexpr QLatin1String signInButton { "settingsSignIn" };
inline constexpr QLatin1String username { "settingsUsername" };
inline constexpr QLatin1String changeUsername { "settingsChangeUsername" };
inline constexpr QLatin1String changePicture { "settingsChangePicture" };
inline constexpr QLatin1String emailMethod { "settingsEmailMethod" };
inline constexpr QLatin1String appleMethod { "settingsAppleMethod" };
inline constexpr QLatin1String signOutButton { "settingsSignOut" };
inline constexpr QLatin1String keys { "settingsKeys" };
// Unlike the notification rows, the rows of the keys card are made for each state and deleted
// afterwards, so this name and the loading one exist only around the time their card is shown.
inline constexpr QLatin1String keysTryAgain { "settingsKeysTryAgain" };
inline constexpr QLatin1String keysLoading { "settingsKeysLoading" };
// Shared by all the rows of the keys card, so it names a group and not one key.
inline constexpr QLatin1String keyRow { "settingsKeyRow" };

// From here on the names no longer begin with "settings".
inline constexpr QLatin1String editUsername { "editUsernamePopup" };
inline constexpr QLatin1String usernameField { "editUsernameField" };
inline constexpr QLatin1String usernameMessage { "editUsernameMessage" };
inline constexpr QLatin1String signOutConfirmation { "signOutConfirmationPopup" };
inline constexpr QLatin1String editPicture { "editPicturePopup" };
inline constexpr QLatin1String avatarChoice { "editPictureAvatar" };
inline constexpr QLatin1String pictureMessage { "editPictureMessage" };

} // namespace tarnwick::SettingsIds
