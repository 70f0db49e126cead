// The first-run onboarding in the gallery: every step, over the real models and sample services.
#include "GalleryRegistry.h"
#include "GallerySamples.h"
#include "Platform/testing/FakeLoginItem.h"
#include "TarnwickApp/Onboarding/OnboardingGroupPicker.h"
#include "TarnwickApp/Onboarding/OnboardingViewModel.h"
#include "TarnwickApp/Onboarding/OpenAtLoginModel.h"
#include "TarnwickApp/Screens/Onboarding/OnboardingView.h"
#include "TarnwickApp/testing/SampleWorld.h"

namespace tarnwick {
namespace {

struct OnboardingSample
{
    // Optional: onboardingPicture tests it before the call, since calling an empty std::function
    // throws. It runs after both pickers are loaded.
    std::function<void(OnboardingGroupPicker& distractions, OnboardingGroupPicker& exceptions)> pick;
    // The entries below fill this struct by position, so the order of the fields matters. The
    // defaults apply only to fields after the last one given: { {}, denied } leaves login
    // disabled, whereas an explicit {} gives an enum its zero value, whatever default is written
    // here.
    NotificationPermission notifications = NotificationPermission::undetermined;
    platform::LoginItem::State login = platform::LoginItem::State::disabled;
    bool signedIn = false;
};

// Keeps the models of one picture alive with its world.
class OnboardingGalleryWorld final : public fakes::SampleWorld
{
public:
    using fakes::SampleWorld::SampleWorld;
    // Members are destroyed in reverse order, so the model goes before the pickers it was given,
    // and openAtLogin before the login item. The base class, with its settings and clock, goes
    // last.
    platform::testing::FakeLoginItem loginItem;
    std::unique_ptr<OnboardingGroupPicker> distractions;
    std::unique_ptr<OnboardingGroupPicker> exceptions;
    std::unique_ptr<OpenAtLoginModel> openAtLogin;
    std::unique_ptr<OnboardingViewModel> model;
};

std::optional<GroupApp> galleryInstalledApp(const QString& id)
{
    static const QHash<QString, QString> names { { QStringLiteral("slack"), QStringLiteral("Slack") },
        { QStringLiteral("com.discordapp.Discord"), QStringLiteral("Discord") },
        { QStringLiteral("org.telegram.desktop"), QStringLiteral("Telegram") },
        { QStringLiteral("steam"), QStringLiteral("Steam") },
        { QStringLiteral("thunderbird"), QStringLiteral("Thunderbird") },
        { QStringLiteral("spotify"), QStringLiteral("Spotify") },
        { QStringLiteral("org.gnome.Calendar"), QStringLiteral("Calendar") },
        { QStringLiteral("md.obsidian.Obsidian"), QStringLiteral("Obsidian") } };
    // Tells an unknown id from an app with an empty name, which value() alone could not. An id
    // such as org.gnome.Maps is in galleryInstalledList but not here, and gives nullopt.
    if (!names.contains(id))
        return std::nullopt;
    return GroupApp { id, names.value(id) };
}

// Every installed app, as the list of "Other app…" shows them.
QList<GroupApp> galleryInstalledList()
{
    // Kept sorted by display name. It holds the eight apps of galleryInstalledApp, under the same
    // ids, plus Maps and Text Editor.
    QList<GroupApp> apps { { QStringLiteral("org.gnome.Calendar"), QStringLiteral("Calendar") },
        { QStringLiteral("com.discordapp.Discord"), QStringLiteral("Discord") },
        { QStringLiteral("org.gnome.Maps"), QStringLiteral("Maps") },
        { QStringLiteral("md.obsidian.Obsidian"), QStringLiteral("Obsidian") },
        { QStringLiteral("slack"), QStringLiteral("Slack") },
        { QStringLiteral("spotify"), QStringLiteral("Spotify") },
        { QStringLiteral("steam"), QStringLiteral("Steam") },
        { QStringLiteral("org.telegram.desktop"), QStringLiteral("Telegram") },
        { QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Text Editor") },
        { QStringLiteral("thunderbird"), QStringLiteral("Thunderbird") } };
    return apps;
}

QWidget* onboardingPicture(const GalleryContext& context, OnboardingStep step, const OnboardingSample& sample)
{
    auto* world = new OnboardingGalleryWorld(context.clock.now());
    world->installedApps.drawIcon = gallery::pictogramIcon;
    world->installedApps.apps = galleryInstalledList();
    world->loginItem.current = sample.login;
    world->appGroups.load();
    if (sample.signedIn) {
        // The profile is inserted first, so that it is there when the sign-in looks for it; the
        // long name tries the width of the account step.
        world->account.users.profiles.insert(fakes::aliceId,
            fakes::accountOf(fakes::aliceId, QStringLiteral("Maximiliana_Fernández_de_la_Vega")));
        world->account.signInAs(fakes::aliceId);
    }
    storeNotificationPermission(world->settings, sample.notifications);
    const auto services = [world] {
        return OnboardingGroupPicker::Services { world->appGroups, world->clock, &galleryInstalledApp,
            world->installedApps, {} };
    };
    world->distractions
        = std::make_unique<OnboardingGroupPicker>(OnboardingGroupPicker::Kind::distractions, services());
    world->exceptions
        = std::make_unique<OnboardingGroupPicker>(OnboardingGroupPicker::Kind::exceptions, services());
    world->openAtLogin = std::make_unique<OpenAtLoginModel>(world->loginItem);
    world->model = std::make_unique<OnboardingViewModel>(
        OnboardingViewModel::Services { *world->account.service, world->hub, world->viewManager,
            world->settings, world->clock, *world->distractions, *world->exceptions });
    // The order matters: exceptions is handed the distractions picker on loading, so that one has
    // to be loaded already.
    world->distractions->load();
    world->exceptions->load(world->distractions.get());
    // Picks come after the loading, so that they act on loaded pickers, and before the steps are
    // walked.
    if (sample.pick)
        sample.pick(*world->distractions, *world->exceptions);
    // Walks there through the model's own transitions instead of setting the step. It relies on
    // OnboardingStep being declared in the order of the flow and on advanceStep() moving forward;
    // a call that stayed put would keep the loop running forever. A step already reached takes no
    // turn.
    while (world->model->state().step < step)
        world->model->advanceStep();
    auto* view = new OnboardingView({ *world->model, *world->distractions, *world->exceptions,
        *world->openAtLogin, *world->account.service, world->installedApps, {}, true });
    // Until here the world has no owner. The view is built on objects inside it, so it can become
    // the view's child only now, and from then on it is deleted along with the view.
    world->setParent(view);
    return view;
}

// Each step at a roomy window and at the smallest one the program allows.
void addOnboardingEntry(
    GalleryRegistry& registry, const char* name, OnboardingStep step, OnboardingSample sample = {})
{
    // "welcome" gives onboarding-welcome and, for the small window, onboarding-welcome-720x480;
    // that suffix is written by hand and has to follow the size below.
    const QString entry = QStringLiteral("onboarding-") + QString::fromLatin1(name);
    // Captures step and sample by value, because the builder is used after this function has
    // returned.
    const auto build = [step, sample](const GalleryContext& c) { return onboardingPicture(c, step, sample); };
    gallery::addWithSpanish(registry, entry, { 960, 860 }, build);
    gallery::addWithSpanish(registry, entry + QStringLiteral("-720x480"), { 720, 480 }, build);
}

} // namespace

void registerOnboardingGallery(GalleryRegistry& registry)
{
    addOnboardingEntry(registry, "welcome", OnboardingStep::welcome);
    addOnboardingEntry(registry, "account", OnboardingStep::account);
    addOnboardingEntry(registry, "account-signed-in", OnboardingStep::account, { {}, {}, {}, true });
    addOnboardingEntry(registry, "how-it-works", OnboardingStep::howItWorks);
    addOnboardingEntry(registry, "distractions", OnboardingStep::distractions);
    addOnboardingEntry(registry, "distractions-picked", OnboardingStep::distractions,
        { [](OnboardingGroupPicker& d, OnboardingGroupPicker&) {
            d.toggleApp(QStringLiteral("slack"));
            d.toggleWebsite(QStringLiteral("youtube.com"));
            // The address has no dot; trying to add it leaves the picture with a refused input
            // beside the two picks made before.
            d.setWebsiteInput(QStringLiteral("a_very_long_and_not_quite_right_address"));
            d.addWebsite();
        } });
    addOnboardingEntry(registry, "distractions-all-apps", OnboardingStep::distractions,
        { [](OnboardingGroupPicker& d, OnboardingGroupPicker&) {
            d.setListingApps(true);
            // Maps is unknown to galleryInstalledApp, so the display name is passed along with the
            // id. The list is opened first, as the app is picked from it.
            d.toggleListedApp(QStringLiteral("org.gnome.Maps"), QStringLiteral("Maps"));
        } });
    addOnboardingEntry(registry, "exceptions", OnboardingStep::exceptions,
        { [](OnboardingGroupPicker& d, OnboardingGroupPicker& e) {
            d.toggleApp(QStringLiteral("slack"));
            e.toggleApp(QStringLiteral("spotify"));
            e.toggleWebsite(QStringLiteral("docs.google.com"));
        } });
    addOnboardingEntry(registry, "notifications", OnboardingStep::notifications);
    addOnboardingEntry(registry, "notifications-denied", OnboardingStep::notifications,
        { {}, NotificationPermission::denied });
    addOnboardingEntry(registry, "open-at-login", OnboardingStep::openAtLogin);
    addOnboardingEntry(registry, "open-at-login-on", OnboardingStep::openAtLogin,
        { {}, NotificationPermission::allowed, platform::LoginItem::State::enabled });
    addOnboardingEntry(registry, "done", OnboardingStep::done);
}

} // namespace tarnwick
