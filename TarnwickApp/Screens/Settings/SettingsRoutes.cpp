#include "TarnwickApp/Screens/Settings/SettingsRoutes.h"

#include "Platform/AppActivity/ApplicationActivity.h"
#include "Platform/Autostart/LoginItem.h"
#include "Platform/Notifications/NotificationSettingsLink.h"
#include "Platform/UrlOpener/UrlOpener.h"
#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickApp/Account/AccountPopups.h"
#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Account/NotificationPreferencesService.h"
#include "TarnwickApp/Calendar/CalendarDesktop.h"
#include "TarnwickApp/Calendar/CalendarEventService.h"
#include "TarnwickApp/Composition/DependencyContainer.h"
#include "TarnwickApp/Screens/Settings/AboutSettingsView.h"
#include "TarnwickApp/Screens/Settings/AccountSettingsView.h"
#include "TarnwickApp/Screens/Settings/AppearanceSettingsView.h"
#include "TarnwickApp/Screens/Settings/EditProfilePictureView.h"
#include "TarnwickApp/Screens/Settings/EditUsernameView.h"
#include "TarnwickApp/Screens/Settings/GeneralSettingsView.h"
#include "TarnwickApp/Screens/Settings/KeysSettingsView.h"
#include "TarnwickApp/Screens/Settings/NotificationSettingsView.h"
#include "TarnwickApp/Screens/Settings/PrivacySettingsView.h"
#include "TarnwickApp/Screens/Settings/SettingsPageView.h"
#include "TarnwickApp/Screens/Settings/SignOutConfirmationView.h"
#include "TarnwickApp/Screens/Shell/ScreenContext.h"
#include "TarnwickApp/Screens/Shell/ScreenRoutes.h"
#include "TarnwickApp/Sessions/SessionNotifier.h"
#include "TarnwickApp/Settings/EditProfilePictureViewModel.h"
#include "TarnwickApp/Settings/NotificationSettingsViewModel.h"
#include "TarnwickApp/Settings/SettingsModels.h"
#include "TarnwickApp/Settings/SignOutConfirmationViewModel.h"
#include "TarnwickApp/Shell/AppPreferences.h"
#include "TarnwickApp/Shell/FeatureFlags.h"
#include "TarnwickCore/KeyRepository.h"
#include "TarnwickCore/Settings.h"

namespace tarnwick {

namespace {

// A section's view that owns the model it was made with.
template <typename View, typename Model> QWidget* ownedSection(std::unique_ptr<Model> model, QWidget* parent)
{
    auto* view = new View(*model, parent);
    model.release()->setParent(view);
    return view;
}

SettingsPageView::SectionRoutes settingsSections(
    const std::shared_ptr<SettingsModels>& models, RemoteImageLoader* images)
{
    SettingsPageView::SectionRoutes sections;
    sections[SettingsSection::general] = [models](QWidget* parent) {
        return ownedSection<GeneralSettingsView>(models->makeGeneral(), parent);
    };
    sections[SettingsSection::appearance] = [models](QWidget* parent) {
        return ownedSection<AppearanceSettingsView>(models->makeAppearance(), parent);
    };
    sections[SettingsSection::account] = [models, images](QWidget* parent) -> QWidget* {
        auto model = models->makeAccount();
        auto* view = new AccountSettingsView(*model, images, parent);
        model.release()->setParent(view);
        return view;
    };
    sections[SettingsSection::keys] = [models, images](QWidget* parent) -> QWidget* {
        auto model = models->makeKeys();
        auto* view = new KeysSettingsView(*model, images, parent);
        model.release()->setParent(view);
        return view;
    };
    if (models->makeNotifications()) {
        sections[SettingsSection::notifications] = [models](QWidget* parent) {
            return ownedSection<NotificationSettingsView>(models->makeNotifications(), parent);
        };
    }
    sections[SettingsSection::privacy] = [models](QWidget* parent) {
        return ownedSection<PrivacySettingsView>(models->makePrivacy(), parent);
    };
    sections[SettingsSection::about]
        = [models](QWidget* parent) { return ownedSection<AboutSettingsView>(models->makeAbout(), parent); };
    return sections;
}

} // namespace

void registerSettingsRoutes(ScreenRoutes& routes, const ScreenContext& context)
{
    DependencyContainer& services = context.services;
    auto models = std::make_shared<SettingsModels>(SettingsModels::Services { services.resolve<AuthService>(),
        services.resolve<AppPreferences>(), services.resolve<AnalyticsHub>(), context.viewManager,
        services.resolve<platform::UrlOpener>(), services.resolve<platform::LoginItem>(),
        services.resolve<KeyRepository>(), services.resolve<FeatureFlags>().accountServiceConfigured,
        SettingsModels::NotificationServices { services.resolve<NotificationPreferencesService>(),
            services.resolve<SessionNotifier>(), services.resolve<Settings>(),
            services.resolve<platform::NotificationSettingsLink>() },
        &services.resolve<platform::ApplicationActivity>(),
        [&services] { return &services.resolve<CalendarEventService>(); }, &openCalendarSettings });
    registerSettingsRoutes(routes, std::move(models), &context.images);
}

void registerSettingsRoutes(
    ScreenRoutes& routes, std::shared_ptr<SettingsModels> models, RemoteImageLoader* images)
{
    // The shell lists the page; this gives it its view.
    // The table is a copy: keep it while its entry is read.
    const std::shared_ptr<const PageTable> table = routes.pageTable();
    const PageEntry* entry = table->find(AppPage::settings);
    if (entry) {
        routes.addPage(*entry, [models, images](QWidget* parent) -> QWidget* {
            auto model = models->makePage();
            auto* view = new SettingsPageView(*model, settingsSections(models, images), parent);
            model.release()->setParent(view);
            return view;
        });
    }
    routes.addPopup(AccountPopups::Id::editUsername, [models](const AppPopup&, QWidget* parent) {
        return ScreenRoutes::owning<EditUsernameView>(models->makeEditUsername(), parent);
    });
    if (images) {
        routes.addPopup(
            AccountPopups::Id::editProfilePicture, [models, images](const AppPopup&, QWidget* parent) {
                auto model = models->makeEditProfilePicture();
                auto* view = new EditProfilePictureView(*model, *images, parent);
                model.release()->setParent(view);
                return view;
            });
    }
    routes.addPopup(AccountPopups::Id::signOutConfirmation, [models](const AppPopup&, QWidget* parent) {
        return ScreenRoutes::owning<SignOutConfirmationView>(models->makeSignOutConfirmation(), parent);
    });
}

} // namespace tarnwick
