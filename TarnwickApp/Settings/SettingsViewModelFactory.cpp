/*
 * Builds the view models of the settings sections and account popups on demand, from one stored
 * bundle of services. The bundle holds references and plain pointers, so the services must stay
 * alive as long as the factory is used. One account source, made in the constructor, goes by
 * reference to the page, account and keys models, so they see the same account. The two optional
 * parts, calendar and notifications, are looked up when their section is made.
 */
#include "TarnwickApp/Settings/SettingsViewModelFactory.h"

#include "TarnwickApp/Account/AuthServiceAccountSource.h"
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

namespace tarnwick {

// The account source is a QObject child of the factory and is deleted with it; a model that still
// reads the account must not outlive the factory.
SettingsViewModelFactory::SettingsViewModelFactory(Services services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_account(new AuthServiceAccountSource(services.authService, services.accountServiceConfigured, this))
{ }

SettingsViewModelFactory::~SettingsViewModelFactory() = default;

std::unique_ptr<SettingsPageViewModel> SettingsViewModelFactory::makePage() const
{
    return std::make_unique<SettingsPageViewModel>(m_services.viewManager, m_services.preferences, *m_account,
        m_services.analytics, m_services.authService);
}

std::unique_ptr<GeneralSettingsViewModel> SettingsViewModelFactory::makeGeneral() const
{
    std::optional<GeneralSettingsViewModel::CalendarServices> calendar;
    // Two things can be absent: the getter itself, whose call would throw std::bad_function_call
    // when empty, and the service it returns. Either one leaves `calendar` empty. The getter runs
    // again on every call.
    if (CalendarEventService* events = m_services.calendarEvents ? m_services.calendarEvents() : nullptr)
        calendar.emplace(
            GeneralSettingsViewModel::CalendarServices { *events, m_services.openCalendarSettings });
    return std::make_unique<GeneralSettingsViewModel>(
        m_services.preferences, m_services.loginItem, m_services.analytics, m_services.activity, calendar);
}

std::unique_ptr<AppearanceSettingsViewModel> SettingsViewModelFactory::makeAppearance() const
{
    return std::make_unique<AppearanceSettingsViewModel>(m_services.preferences);
}

std::unique_ptr<AccountSettingsViewModel> SettingsViewModelFactory::makeAccount() const
{
    return std::make_unique<AccountSettingsViewModel>(
        *m_account, m_services.authService, m_services.viewManager);
}

std::unique_ptr<KeysSettingsViewModel> SettingsViewModelFactory::makeKeys() const
{
    return std::make_unique<KeysSettingsViewModel>(m_services.keys, *m_account);
}

std::unique_ptr<NotificationSettingsViewModel> SettingsViewModelFactory::makeNotifications() const
{
    // A caller must check for null before using the result; the check also has to come before the
    // optional is dereferenced below.
    if (!m_services.notifications)
        return nullptr;
    // The const stops at the struct: its members are references, so the services behind them can
    // still be passed on as non-const.
    const NotificationServices& n = *m_services.notifications;
    return std::make_unique<NotificationSettingsViewModel>(
        NotificationSettingsViewModel::Services { n.preferences, m_services.authService, n.sessionNotifier,
            m_services.viewManager, n.settings, n.desktopSettings });
}

std::unique_ptr<PrivacySettingsViewModel> SettingsViewModelFactory::makePrivacy() const
{
    return std::make_unique<PrivacySettingsViewModel>(m_services.analytics);
}

std::unique_ptr<AboutSettingsViewModel> SettingsViewModelFactory::makeAbout() const
{
    return std::make_unique<AboutSettingsViewModel>(m_services.browser);
}

std::unique_ptr<EditUsernameViewModel> SettingsViewModelFactory::makeEditUsername() const
{
    return std::make_unique<EditUsernameViewModel>(
        m_services.authService, PopupHandle(m_services.viewManager));
}

std::unique_ptr<EditProfilePictureViewModel> SettingsViewModelFactory::makeEditProfilePicture() const
{
    return std::make_unique<EditProfilePictureViewModel>(
        m_services.authService, PopupHandle(m_services.viewManager));
}

std::unique_ptr<SignOutConfirmationViewModel> SettingsViewModelFactory::makeSignOutConfirmation() const
{
    // Takes the view manager itself, not just a PopupHandle as the edit popups do, because a
    // failed sign-out also presents an error popup through it.
    return std::make_unique<SignOutConfirmationViewModel>(m_services.authService, m_services.viewManager);
}

} // namespace tarnwick
