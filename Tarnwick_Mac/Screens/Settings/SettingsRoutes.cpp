/*
 * Registers the settings page and the account popups with the screen routes. The first overload
 * gathers the services into one SettingsModels and passes it to the second, which stores factories
 * that run when a page, section or popup is wanted. The factories share the models through a
 * shared_ptr, so these live as long as a factory does, while the image loader is a plain pointer
 * that must outlive them. Each factory makes a fresh view model, builds the view on it and then
 * makes the view its owner.
 */
#include "Tarnwick_Mac/Screens/Settings/SettingsRoutes.h"

#include "Platform/AppActivity/ApplicationActivity.h"
#include "Platform/Autostart/LoginItem.h"
#include "Platform/Notifications/NotificationSettingsLink.h"
#include "Platform/UrlOpener/UrlOpener.h"
#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickCore/KeyRepository.h"
#include "TarnwickCore/Settings.h"
#include "Tarnwick_Mac/Account/AccountPopups.h"
#include "Tarnwick_Mac/Account/AuthService.h"
#include "Tarnwick_Mac/Account/NotificationPreferencesService.h"
#include "Tarnwick_Mac/Calendar/CalendarDesktop.h"
#include "Tarnwick_Mac/Calendar/CalendarEventService.h"
#include "Tarnwick_Mac/Composition/DependencyContainer.h"
#include "Tarnwick_Mac/Screens/Settings/AboutSettingsView.h"
#include "Tarnwick_Mac/Screens/Settings/AccountSettingsView.h"
#include "Tarnwick_Mac/Screens/Settings/AppearanceSettingsView.h"
#include "Tarnwick_Mac/Screens/Settings/EditProfilePictureView.h"
#include "Tarnwick_Mac/Screens/Settings/EditUsernameView.h"
#include "Tarnwick_Mac/Screens/Settings/GeneralSettingsView.h"
#include "Tarnwick_Mac/Screens/Settings/KeysSettingsView.h"
#include "Tarnwick_Mac/Screens/Settings/NotificationSettingsView.h"
#include "Tarnwick_Mac/Screens/Settings/PrivacySettingsView.h"
#include "Tarnwick_Mac/Screens/Settings/SettingsPageView.h"
#include "Tarnwick_Mac/Screens/Settings/SignOutConfirmationView.h"
#include "Tarnwick_Mac/Screens/Shell/ScreenContext.h"
#include "Tarnwick_Mac/Screens/Shell/ScreenRoutes.h"
#include "Tarnwick_Mac/Sessions/SessionNotifier.h"
#include "Tarnwick_Mac/Settings/EditProfilePictureViewModel.h"
#include "Tarnwick_Mac/Settings/NotificationSettingsViewModel.h"
#include "Tarnwick_Mac/Settings/SettingsModels.h"
#include "Tarnwick_Mac/Settings/SignOutConfirmationViewModel.h"
#include "Tarnwick_Mac/Shell/AppPreferences.h"
#include "Tarnwick_Mac/Shell/FeatureFlags.h"

namespace tarnwick {

namespace {

// A section's view that owns the model it was made with.
template <typename View, typename Model> QWidget* ownedSection(std::unique_ptr<Model> model, QWidget* parent)
{
    // The view is built while the unique_ptr still owns the model, so a constructor that throws
    // leaks nothing. Afterwards the model becomes the view's last child; children are deleted in
    // the order they were added, so the widgets made in the constructor go before the model they
    // may refer to.
    auto* view = new View(*model, parent);
    model.release()->setParent(view);
    return view;
}

// Builds the table from section to view factory. Nothing is shown yet: apart from the
// notifications check below, the models are made when a factory is called. Each lambda takes its
// own copy of the shared_ptr, so the table stays usable after this function returns.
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
    // This view also takes the image loader, which ownedSection() has no place for, so the same
    // steps are written out: build on the model, then hand the model over.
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
    // A null result means there is no notifications section, so the table gets no entry for it.
    // The model made for this check is dropped at once, and the factory makes another when the
    // section is opened; making one should therefore stay cheap and free of lasting effects.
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

// Resolves the services during registration, so they have to be available in the container before
// this is called. The initialiser is positional: a new field in SettingsModels::Services must be
// matched here at the same place. The calendar event service is the exception, as it is resolved
// only when its lambda is called, which means the container must outlive the models.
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

// Takes ready-made models, so the routes can be registered without a container. The image loader
// may be null here.
void registerSettingsRoutes(
    ScreenRoutes& routes, std::shared_ptr<SettingsModels> models, RemoteImageLoader* images)
{
    // The shell lists the page; this gives it its view.
    // The table is a copy: keep it while its entry is read.
    const std::shared_ptr<const PageTable> table = routes.pageTable();
    const PageEntry* entry = table->find(AppPage::settings);
    // Without a settings entry in the table the page is left out, but the popups below are still
    // registered.
    if (entry) {
        routes.addPage(*entry, [models, images](QWidget* parent) -> QWidget* {
            auto model = models->makePage();
            // The section table is made anew each time the page is built, so whether notifications
            // are offered is decided then and not at registration.
            auto* view = new SettingsPageView(*model, settingsSections(models, images), parent);
            model.release()->setParent(view);
            return view;
        });
    }
    routes.addPopup(AccountPopups::Id::editUsername, [models](const AppPopup&, QWidget* parent) {
        return ScreenRoutes::owning<EditUsernameView>(models->makeEditUsername(), parent);
    });
    // The picture editor takes the loader by reference, so without a loader its route is not
    // registered at all.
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
