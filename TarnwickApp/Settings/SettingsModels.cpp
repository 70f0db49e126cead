/*
 * Builds the view models of the settings page, its sections and its popups from one set of
 * services. Each make method returns a new model without a QObject parent, so the caller owns it
 * through the unique_ptr. The models are handed references to the services and, for the page,
 * account and keys sections, to the one AuthServiceAccountSource held here. This object and the
 * services therefore have to outlive the models it makes.
 */
#include "TarnwickApp/Settings/SettingsModels.h"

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

// The account source is a QObject child of this object, which deletes it; the raw pointer in
// m_account needs no delete of its own.
SettingsModels::SettingsModels(Services services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_account(new AuthServiceAccountSource(services.authService, services.accountServiceConfigured, this))
{ }

SettingsModels::~SettingsModels() = default;

std::unique_ptr<SettingsPageViewModel> SettingsModels::makePage() const
{
    return std::make_unique<SettingsPageViewModel>(m_services.viewManager, m_services.preferences, *m_account,
        m_services.analytics, m_services.authService);
}

std::unique_ptr<GeneralSettingsViewModel> SettingsModels::makeGeneral() const
{
    std::optional<GeneralSettingsViewModel::CalendarServices> calendar;
    // The calendar service is asked for on each call, so a section made later can have the card
    // even if an earlier one had none. Both an unset function and a null answer leave the optional
    // empty, and the section then has no calendar part.
    if (CalendarEventService* events = m_services.calendarEvents ? m_services.calendarEvents() : nullptr)
        calendar.emplace(
            GeneralSettingsViewModel::CalendarServices { *events, m_services.openCalendarSettings });
    return std::make_unique<GeneralSettingsViewModel>(
        m_services.preferences, m_services.loginItem, m_services.analytics, m_services.activity, calendar);
}

std::unique_ptr<AppearanceSettingsViewModel> SettingsModels::makeAppearance() const
{
    return std::make_unique<AppearanceSettingsViewModel>(m_services.preferences);
}

std::unique_ptr<AccountSettingsViewModel> SettingsModels::makeAccount() const
{
    return std::make_unique<AccountSettingsViewModel>(
        *m_account, m_services.authService, m_services.viewManager);
}

std::unique_ptr<KeysSettingsViewModel> SettingsModels::makeKeys() const
{
    return std::make_unique<KeysSettingsViewModel>(m_services.keys, *m_account);
}

// Returns null when the program runs without notification services, so the caller has to check
// before using the result.
std::unique_ptr<NotificationSettingsViewModel> SettingsModels::makeNotifications() const
{
    if (!m_services.notifications)
        return nullptr;
    const NotificationServices& n = *m_services.notifications;
    return std::make_unique<NotificationSettingsViewModel>(
        NotificationSettingsViewModel::Services { n.preferences, m_services.authService, n.sessionNotifier,
            m_services.viewManager, n.settings, n.desktopSettings });
}

std::unique_ptr<PrivacySettingsViewModel> SettingsModels::makePrivacy() const
{
    return std::make_unique<PrivacySettingsViewModel>(m_services.analytics);
}

std::unique_ptr<AboutSettingsViewModel> SettingsModels::makeAbout() const
{
    return std::make_unique<AboutSettingsViewModel>(m_services.browser);
}

std::unique_ptr<EditUsernameViewModel> SettingsModels::makeEditUsername() const
{
    return std::make_unique<EditUsernameViewModel>(
        m_services.authService, PopupHandle(m_services.viewManager));
}

std::unique_ptr<EditProfilePictureViewModel> SettingsModels::makeEditProfilePicture() const
{
    return std::make_unique<EditProfilePictureViewModel>(
        m_services.authService, PopupHandle(m_services.viewManager));
}

std::unique_ptr<SignOutConfirmationViewModel> SettingsModels::makeSignOutConfirmation() const
{
    // Sign-out takes the view manager itself, where the two edit popups get a PopupHandle made
    // from it.
    return std::make_unique<SignOutConfirmationViewModel>(m_services.authService, m_services.viewManager);
}

} // namespace tarnwick
