#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace tarnwick {

namespace platform {
class ApplicationActivity;
class LoginItem;
class NotificationSettingsLink;
class UrlOpener;
} // namespace platform
class AboutSettingsViewModel;
class AccountSettingsViewModel;
class AccountSource;
class AnalyticsHub;
class AppPreferences;
class AppearanceSettingsViewModel;
class AuthService;
class CalendarEventService;
class EditProfilePictureViewModel;
class EditUsernameViewModel;
class GeneralSettingsViewModel;
class KeyRepository;
class KeysSettingsViewModel;
class NotificationPreferencesService;
class NotificationSettingsViewModel;
class PrivacySettingsViewModel;
class SessionNotifier;
class Settings;
class SettingsPageViewModel;
class SignOutConfirmationViewModel;
class ViewManager;

// Makes the settings page's view models, and its account popups', over the services it is given; each
// call returns a new model owned by the caller. Holds the account as the account tile sees it
// ("unavailable" in a build without accounts). Main thread.
class SettingsViewModelFactory final : public QObject
{
    Q_OBJECT
public:
    // What the notifications section reads and writes besides the account.
    struct NotificationServices
    {
        NotificationPreferencesService& preferences;
        SessionNotifier& sessionNotifier;
        Settings& settings;
        platform::NotificationSettingsLink& desktopSettings;
    };

    struct Services
    {
        AuthService& authService;
        AppPreferences& preferences;
        AnalyticsHub& analytics;
        ViewManager& viewManager;
        platform::UrlOpener& browser;
        platform::LoginItem& loginItem;
        KeyRepository& keys;
        bool accountServiceConfigured = true;
        // Without them the notifications section has nothing to show.
        std::optional<NotificationServices> notifications = std::nullopt;
        // The login item is read again whenever the program becomes active.
        platform::ApplicationActivity* activity = nullptr;
        // The calendar service, reached when the general section is first made (it opens the calendar
        // store); without it the section has no calendar card.
        std::function<CalendarEventService*()> calendarEvents = {};
        std::function<void()> openCalendarSettings = {};
    };

    explicit SettingsViewModelFactory(Services services, QObject* parent = nullptr);
    ~SettingsViewModelFactory() override;

    std::unique_ptr<SettingsPageViewModel> makePage() const;
    std::unique_ptr<GeneralSettingsViewModel> makeGeneral() const;
    std::unique_ptr<AppearanceSettingsViewModel> makeAppearance() const;
    std::unique_ptr<AccountSettingsViewModel> makeAccount() const;
    std::unique_ptr<KeysSettingsViewModel> makeKeys() const;
    // None without the notification services.
    std::unique_ptr<NotificationSettingsViewModel> makeNotifications() const;
    std::unique_ptr<PrivacySettingsViewModel> makePrivacy() const;
    std::unique_ptr<AboutSettingsViewModel> makeAbout() const;
    std::unique_ptr<EditUsernameViewModel> makeEditUsername() const;
    std::unique_ptr<EditProfilePictureViewModel> makeEditProfilePicture() const;
    std::unique_ptr<SignOutConfirmationViewModel> makeSignOutConfirmation() const;

private:
    Services m_services;
    AccountSource* m_account;
};

} // namespace tarnwick
