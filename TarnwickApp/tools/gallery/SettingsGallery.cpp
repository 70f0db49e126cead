// The settings page on each section, signed in and out, and its account popups, over the sample world.
#include "BackendClient/RemoteImageLoader.h"
#include "GalleryRegistry.h"
#include "GallerySamples.h"
#include "Platform/testing/FakeCalendarReader.h"
#include "Platform/testing/FakeLoginItem.h"
#include "Platform/testing/FakeNotificationSettingsLink.h"
#include "Platform/testing/FakeUrlOpener.h"
#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Account/NotificationPreferencesService.h"
#include "TarnwickApp/Calendar/CalendarEventService.h"
#include "TarnwickApp/Calendar/CalendarSettings.h"
#include "TarnwickApp/Screens/Settings/EditProfilePictureView.h"
#include "TarnwickApp/Screens/Settings/EditUsernameView.h"
#include "TarnwickApp/Screens/Settings/SettingsRoutes.h"
#include "TarnwickApp/Screens/Settings/SignOutConfirmationView.h"
#include "TarnwickApp/Screens/Shell/ScreenRoutes.h"
#include "TarnwickApp/Screens/Shell/ShellRoutes.h"
#include "TarnwickApp/Settings/EditProfilePictureViewModel.h"
#include "TarnwickApp/Settings/EditUsernameViewModel.h"
#include "TarnwickApp/Settings/SettingsViewModelFactory.h"
#include "TarnwickApp/Settings/SignOutConfirmationViewModel.h"
#include "TarnwickApp/Shell/AppPreferences.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/testing/FakeNotificationPreferencesRepository.h"
#include "TarnwickAuth/AuthError.h"
#include "TarnwickCore/KeyRepository.h"
#include "TarnwickDesign/Components/PopupSheet.h"
#include "TarnwickDesign/Components/StackView.h"

#include <QVBoxLayout>
#include <functional>

namespace tarnwick {
namespace {

const QString kSettingsLongName = QStringLiteral("Maximiliana_Castell");

// Three keys, one with a long name.
class SampleKeys final : public KeyRepository
{
public:
    // Answers at once with fixed ids, so the list is the same in each run. The long name is there
    // to test how a row copes with it.
    QCoro::Task<std::vector<RegisteredKey>> fetchKeys() override
    {
        co_return std::vector<RegisteredKey> {
            { QUuid::fromString(QStringLiteral("11111111-0000-4000-8000-000000000001")),
                QStringLiteral("Blue"), std::nullopt },
            { QUuid::fromString(QStringLiteral("11111111-0000-4000-8000-000000000002")),
                QStringLiteral("Midnight Garden Limited Edition Card"), std::nullopt },
            { QUuid::fromString(QStringLiteral("11111111-0000-4000-8000-000000000003")),
                QStringLiteral("Coral"), std::nullopt },
        };
    }
};

// What a settings picture stands on: the sample world, the preferences over its settings, a browser
// that opens nothing and the settings models, all owned by the picture.
struct SettingsSample
{
    // The initialisers run in the order the members are declared, and the preferences use the
    // world's settings, so world has to stay declared before preferences.
    SettingsSample(const GalleryContext& context, QWidget* holder, bool signedIn, bool accounts = true)
        : world(new fakes::SampleWorld(context.clock.now(), holder))
        , preferences(new AppPreferences(world->settings, currentLanguage(), world))
        , browser(std::make_shared<platform::testing::FakeUrlOpener>())
        , loginItem(std::make_shared<platform::testing::FakeLoginItem>())
    {
        if (signedIn) {
            // The long name is put in the profile before the sign-in, so the account already
            // carries it when the service signs in.
            world->account.users.profiles[fakes::aliceId].username = kSettingsLongName;
            world->account.users.signedInId = fakes::aliceId;
            world->account.signInAs(fakes::aliceId);
        }
        // Two accounts, one calendar of no account, and one hidden calendar with a long name.
        calendarReader.access = platform::CalendarAccess::granted;
        calendarReader.storedCalendars = {
            { QStringLiteral("home"), QStringLiteral("Home"), QStringLiteral("maximiliana@example.org") },
            { QStringLiteral("birthdays"), QStringLiteral("Birthdays of friends, family and colleagues"),
                QStringLiteral("maximiliana@example.org") },
            { QStringLiteral("work"), QStringLiteral("Work"), QStringLiteral("Studio Castell") },
            { QStringLiteral("local"), QStringLiteral("Personal"), QString() },
        };
        // The value is a calendar id, not a title, and has to match one of the ids stored above to
        // hide anything.
        world->settings.set(CalendarSettings::hiddenCalendars, QStringList { QStringLiteral("birthdays") });
        // Made last, when the services it is given exist. The calendar callback captures this, so
        // a sample must stay at the address where it was built; the pictures create it with
        // make_shared and pass only the pointer around.
        models = std::make_shared<SettingsViewModelFactory>(
            SettingsViewModelFactory::Services { *world->account.service, *preferences, world->hub,
                world->viewManager, *browser, *loginItem, keys, accounts,
                SettingsViewModelFactory::NotificationServices {
                    notificationPreferences, world->sessionNotifier, world->settings, desktopSettings },
                nullptr, [this] { return calendarEvents(); }, [] {} });
    }

    // Made when the section asks, so a picture can change the store's access before.
    CalendarEventService* calendarEvents()
    {
        // The service is made on the first call and the same one is returned afterwards. A change
        // to the reader's access made before that first call is therefore in place when the
        // service is built.
        if (!calendar)
            calendar = std::make_unique<CalendarEventService>(calendarReader, world->hub, world->settings);
        return calendar.get();
    }

    // The world hangs below the picture's widget, not this struct, which only points to it.
    fakes::SampleWorld* world;
    AppPreferences* preferences;
    std::shared_ptr<platform::testing::FakeUrlOpener> browser;
    std::shared_ptr<platform::testing::FakeLoginItem> loginItem;
    SampleKeys keys;
    platform::testing::FakeNotificationSettingsLink desktopSettings;
    fakes::FakeNotificationPreferencesRepository notificationRepository;
    // Built from the repository and the world's hub, so both have to be declared above it.
    NotificationPreferencesService notificationPreferences { notificationRepository, world->hub };
    platform::testing::FakeCalendarReader calendarReader;
    std::unique_ptr<CalendarEventService> calendar;
    // Declared last, so this struct lets go of the factory before the services above are
    // destroyed.
    std::shared_ptr<SettingsViewModelFactory> models;
};

// Builds the settings page on one section. The order is fixed: the sample first, then the caller's
// changes to it, then the section, and only then the page that reads them all.
QWidget* settingsPage(const GalleryContext& context, SettingsSection section, bool signedIn,
    bool accounts = true, const std::function<void(SettingsSample&)>& prepare = {})
{
    auto* holder = new QWidget;
    auto sample = std::make_shared<SettingsSample>(context, holder, signedIn, accounts);
    // An empty function is allowed and leaves the sample as its constructor made it.
    if (prepare)
        prepare(*sample);
    // Chosen before the page is made, so that the page opens on this section.
    sample->world->viewManager.setCurrentSettingsSection(section);
    ScreenRoutes routes;
    registerShellRoutes(routes);
    registerSettingsRoutes(routes, sample->models, &context.images);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    // The page is looked up and made in the same expression, while the local routes still exist.
    layout->addWidget(routes.pageViews()(AppPage::settings, holder));
    // The sample lives as long as the picture.
    QObject::connect(holder, &QObject::destroyed, [sample] {});
    return holder;
}

enum class UsernameSample
{
    editing,
    tooShort,
    taken,
    failed
};

// Brings the model into the wanted state first and then puts a view over it, so the picture shows
// the result without any input.
QWidget* editUsername(const GalleryContext& context, UsernameSample kind)
{
    auto* holder = new QWidget;
    auto sample = std::make_shared<SettingsSample>(context, holder, true);
    // The same user store that the account service works on, so names and failures set here are
    // what a submit runs into.
    auto& users = sample->world->account.users;
    auto model = sample->models->makeEditUsername();
    switch (kind) {
    case UsernameSample::editing:
        break;
    case UsernameSample::tooShort:
        // This state needs no submit, unlike the two below.
        model->setUsername(QStringLiteral("ab"));
        break;
    case UsernameSample::taken:
        // The name has to be listed as taken before the submit, which is when it is checked.
        users.takenNames = { QStringLiteral("robin") };
        model->setUsername(QStringLiteral("robin"));
        model->submit();
        break;
    case UsernameSample::failed:
        // Failures are stored under the name of the call they should break, so this key must match
        // that name exactly.
        users.failures[QStringLiteral("isUsernameAvailable")]
            = std::make_exception_ptr(AuthError::of(AuthError::Kind::unauthenticated));
        model->setUsername(QStringLiteral("robin"));
        model->submit();
        break;
    }
    auto* view = new EditUsernameView(*model);
    // The view is built on a reference to the model. Giving the model to the view as a child hands
    // over its ownership, so it lives as long as the view does.
    model.release()->setParent(view);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PopupSheet(view));
    // The handler does nothing; what counts is the pointer it captures. Without it the sample
    // would be destroyed when this function returns, while the model still uses its services.
    QObject::connect(holder, &QObject::destroyed, [sample] {});
    return holder;
}

// Sets several states of the popup side by side. Each has a sample of its own, so a name taken or
// a failure set in one does not reach the next.
QWidget* usernameRow(const GalleryContext& context, std::initializer_list<UsernameSample> samples)
{
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::lg);
    for (UsernameSample sample : samples)
        row->addWidget(editUsername(context, sample));
    return row;
}

QWidget* editPicture(const GalleryContext& context, bool failed)
{
    auto* holder = new QWidget;
    auto sample = std::make_shared<SettingsSample>(context, holder, true);
    auto model = sample->models->makeEditProfilePicture();
    // Picks the eighth picture, so the list must hold at least eight. The choice comes before any
    // submit, and the error picture therefore shows it as well.
    model->choose(model->state().avatars.at(7));
    if (failed) {
        // Set before the submit below, so that saving the chosen picture is refused.
        sample->world->account.users.failures[QStringLiteral("updateAccount")]
            = std::make_exception_ptr(AuthError::of(AuthError::Kind::unauthenticated));
        model->submit();
    }
    auto* view = new EditProfilePictureView(*model, context.images);
    model.release()->setParent(view);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PopupSheet(view));
    QObject::connect(holder, &QObject::destroyed, [sample] {});
    return holder;
}

// Follows the same steps as the edit popups: sample, model from the factory, view, then both tied
// to the holder.
QWidget* signOut(const GalleryContext& context)
{
    auto* holder = new QWidget;
    auto sample = std::make_shared<SettingsSample>(context, holder, true);
    auto model = sample->models->makeSignOutConfirmation();
    auto* view = new SignOutConfirmationView(*model);
    model.release()->setParent(view);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PopupSheet(view));
    QObject::connect(holder, &QObject::destroyed, [sample] {});
    return holder;
}

} // namespace

// Each section gets a signed-in and a signed-out picture from the loop; the pictures after it show
// states that need a changed sample or a different size, and the account popups.
void registerSettingsGallery(GalleryRegistry& registry)
{
    const QSize pageSize(1000, 720);
    for (SettingsSection section : allSettingsSections()) {
        const QString name = QStringLiteral("settings-") + toString(section);
        // The section is captured by value, because the factory runs after the loop has moved on.
        gallery::addWithSpanish(registry, name, pageSize,
            [section](const GalleryContext& context) { return settingsPage(context, section, true); });
        gallery::addWithSpanish(registry, name + QStringLiteral("-signed-out"), pageSize,
            [section](const GalleryContext& context) { return settingsPage(context, section, false); });
    }
    // The whole calendar card, before the calendars are connected, and with events switched off.
    gallery::addWithSpanish(registry, QStringLiteral("settings-general-calendars"), { 1000, 1000 },
        [](const GalleryContext& context) { return settingsPage(context, SettingsSection::general, true); });
    gallery::addWithSpanish(registry, QStringLiteral("settings-general-calendar-not-connected"), pageSize,
        [](const GalleryContext& context) {
            return settingsPage(context, SettingsSection::general, true, true, [](SettingsSample& sample) {
                // Replaces the granted access set in the sample's constructor. This works because
                // the calendar service is not made until the section asks for it.
                sample.calendarReader.access = platform::CalendarAccess::notAsked;
            });
        });
    gallery::addWithSpanish(registry, QStringLiteral("settings-general-calendar-events-off"), pageSize,
        [](const GalleryContext& context) {
            return settingsPage(context, SettingsSection::general, true, true, [](SettingsSample& sample) {
                // Two separate things are off here: the system refuses access, and the user's own
                // setting hides the events.
                sample.calendarReader.access = platform::CalendarAccess::denied;
                sample.world->settings.set(CalendarSettings::eventsShown, false);
            });
        });
    gallery::addWithSpanish(
        registry, QStringLiteral("settings-account-local-only"), pageSize, [](const GalleryContext& context) {
            // The last argument turns accounts off altogether, which differs from the signed-out
            // pictures, where accounts exist but nobody is signed in.
            return settingsPage(context, SettingsSection::account, false, false);
        });
    gallery::addWithSpanish(registry, QStringLiteral("settings-notifications-failed"), pageSize,
        [](const GalleryContext& context) {
            return settingsPage(
                context, SettingsSection::notifications, true, true, [](SettingsSample& sample) {
                    // Three causes are combined: the preferences cannot be fetched, the state of
                    // the desktop's own settings is unknown, and a stored permission value is set.
                    sample.notificationRepository.failFetch = true;
                    sample.desktopSettings.known = false;
                    sample.world->settings.setValue(QStringLiteral("notificationPermission"), 2);
                });
        });
    gallery::addWithSpanish(
        registry, QStringLiteral("settings-edit-username"), {}, [](const GalleryContext& context) {
            // Both of these states come up without a submit; the next picture holds the two that
            // need one.
            return usernameRow(context, { UsernameSample::editing, UsernameSample::tooShort });
        });
    gallery::addWithSpanish(
        registry, QStringLiteral("settings-edit-username-errors"), {}, [](const GalleryContext& context) {
            return usernameRow(context, { UsernameSample::taken, UsernameSample::failed });
        });
    gallery::addWithSpanish(registry, QStringLiteral("settings-edit-picture"), {},
        [](const GalleryContext& context) { return editPicture(context, false); });
    gallery::addWithSpanish(registry, QStringLiteral("settings-edit-picture-error"), {},
        [](const GalleryContext& context) { return editPicture(context, true); });
    gallery::addWithSpanish(registry, QStringLiteral("settings-sign-out"), {}, signOut);
}

} // namespace tarnwick
