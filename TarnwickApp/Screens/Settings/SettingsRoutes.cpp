/*
 * Connects the settings page and its account popups to the view models that feed them.
 * registerSettingsRoutes() hands ScreenRoutes a set of lambdas, and a model and its view are made
 * when a lambda runs, not at registration. The page's lambda first builds the map of section
 * routes and passes it to SettingsPageView, which runs an entry when its section is chosen. The
 * lambdas share the factory through a shared_ptr but hold the image loader as a bare pointer, so
 * the loader must outlive the routes.
 */
#include "TarnwickApp/Screens/Settings/SettingsRoutes.h"

#include "TarnwickApp/Account/AccountPopups.h"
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
#include "TarnwickApp/Screens/Shell/ScreenRoutes.h"
#include "TarnwickApp/Settings/EditProfilePictureViewModel.h"
#include "TarnwickApp/Settings/NotificationSettingsViewModel.h"
#include "TarnwickApp/Settings/SettingsViewModelFactory.h"
#include "TarnwickApp/Settings/SignOutConfirmationViewModel.h"

namespace tarnwick {

namespace {

// A section's view that owns the model it was made with.
template <typename View, typename Model> QWidget* ownedSection(std::unique_ptr<Model> model, QWidget* parent)
{
    auto* view = new View(*model, parent);
    // The view was built on a reference to the model, so the model becomes its child: Qt deletes
    // children after the view's own destructor has run. release() ends the unique_ptr's hold, as
    // otherwise both would delete the model.
    model.release()->setParent(view);
    return view;
}

SettingsPageView::SectionRoutes settingsSections(
    const std::shared_ptr<const SettingsViewModelFactory>& models, RemoteImageLoader* images)
{
    SettingsPageView::SectionRoutes sections;
    sections[SettingsSection::general] = [models](QWidget* parent) {
        return ownedSection<GeneralSettingsView>(models->makeGeneral(), parent);
    };
    sections[SettingsSection::appearance] = [models](QWidget* parent) {
        return ownedSection<AppearanceSettingsView>(models->makeAppearance(), parent);
    };
    // Written out rather than sent through ownedSection() because this view takes the image loader
    // as well. images can be null and is passed on as it came.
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
    // The factory can return no notifications model, and then the section gets no route. The model
    // made for this test is dropped at once; the route makes its own when the section is opened.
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

void registerSettingsRoutes(
    ScreenRoutes& routes, std::shared_ptr<const SettingsViewModelFactory> models, RemoteImageLoader* images)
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
            auto* view = new SettingsPageView(*model, settingsSections(models, images), parent);
            model.release()->setParent(view);
            return view;
        });
    }
    routes.addPopup(AccountPopups::Id::editUsername, [models](const AppPopup&, QWidget* parent) {
        return ScreenRoutes::owning<EditUsernameView>(models->makeEditUsername(), parent);
    });
    // The picture view takes the loader by reference, so with a null loader this popup gets no
    // route.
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
