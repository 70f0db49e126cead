// The Home page in the gallery, over the real services with sample data behind them.
#include "GalleryRegistry.h"
#include "GallerySamples.h"
#include "Platform/testing/FakeDesktopExtension.h"
#include "TarnwickApp/Home/DesktopWatchNoticeViewModel.h"
#include "TarnwickApp/Home/HomeViewModel.h"
#include "TarnwickApp/Home/NotificationAuthViewModel.h"
#include "TarnwickApp/Screens/Home/DesktopWatchBanner.h"
#include "TarnwickApp/Screens/Home/HomePageView.h"
#include "TarnwickApp/Screens/Home/NotificationAuthView.h"
#include "TarnwickApp/Social/FriendsViewModel.h"
#include "TarnwickApp/Social/LockersViewModel.h"
#include "TarnwickApp/testing/FriendsWorld.h"
#include "TarnwickApp/testing/LockersWorld.h"
#include "TarnwickApp/testing/SampleWorld.h"
#include "TarnwickCore/NetworkMonitor.h"
#include "TarnwickDesign/Components/PopupSheet.h"

namespace tarnwick {
namespace {

// Reads both strings as Latin-1, so keep them to plain ASCII; UTF-8 accents would come out wrong.
GroupApp homeApp(const char* id, const char* name)
{
    return { QString::fromLatin1(id), QString::fromLatin1(name) };
}

// Seven sessions earlier today and one yesterday, the newest first.
void addHomeHistory(fakes::SampleWorld* world)
{
    const QDateTime now = world->clock.now();
    const char* names[]
        = { "Deep work on quarterly reports", "Social", "Games", "Social", "Reading", "Social", "Games" };
    QList<LockSession> sessions;
    // Starts are 20 minutes apart and each session lasts 15, leaving gaps of 5. The newest began
    // 20 minutes ago and the seventh 140, so all seven fall on today only if the clock is past
    // 02:20.
    for (int i = 0; i < 8; ++i) {
        LockSession s;
        s.id = QUuid::createUuid();
        s.groupId = QUuid::createUuid();
        // There are seven names for eight sessions; the test keeps the last one from reading past
        // the array.
        s.groupName = QString::fromUtf8(i < 7 ? names[i] : "Yesterday");
        s.startTime = i < 7 ? now.addSecs(-(i + 1) * 20 * 60) : now.addDays(-1);
        s.endTime = s.startTime.addSecs(15 * 60);
        // Sessions 1, 4 and 7 ended early and the other five ran to completion, so the history
        // shows both outcomes.
        s.outcome = i % 3 == 1 ? LockSession::Outcome::endedEarly : LockSession::Outcome::completed;
        s.apps = { homeApp("chat", "Chat"), homeApp("video", "Video") };
        s.historySynced = true;
        sessions.append(s);
    }
    world->setSessions(sessions);
}

// No network, as Home's banner shows it.
class GalleryOfflineNetwork final : public NetworkMonitor
{
public:
    using NetworkMonitor::NetworkMonitor;
    bool isConnected() const override { return false; }
    // Does nothing, so no real network check can begin and the answer stays offline.
    void start() override { }
};

enum class HomeSocial
{
    none, // signed out
    // signed in, but without friends, requests or lockers
    empty,
    // signed in, with friends in several states, a friend request and sample lockers
    filled
};

// Friends and lockers as Home reads them, with the world's account.
void addHomeSocial(fakes::SampleWorld* world, HomeViewModel* home, HomeSocial social)
{
    auto* friendsWorld = new fakes::FriendsWorld(world->clock.now(), world);
    auto* lockersWorld = new fakes::LockersWorld(world->clock.now(), world);
    if (social == HomeSocial::filled) {
        friendsWorld->signInAndLoad(
            { fakes::FriendsWorld::idle(QStringLiteral("carol")),
                friendsWorld->inSession(QStringLiteral("bob"), 25),
                friendsWorld->finishedToday(QStringLiteral("Alice"), 50, false),
                fakes::FriendsWorld::idle(QStringLiteral("Bartholomew_the_very_long_name")) },
            { fakes::FriendsWorld::request(QStringLiteral("eli")) });
        // Added before the load, so that the load finds them.
        lockersWorld->addSampleLockers();
        lockersWorld->signInAndLoad();
    } else {
        friendsWorld->signInAndLoad({});
        lockersWorld->signInAndLoad();
    }
    auto* friends = new FriendsViewModel(friendsWorld->friends, *world->account.service, world->viewManager,
        friendsWorld->network, true, world);
    auto* lockers = new LockersViewModel(lockersWorld->lockers, *world->account.service, world->viewManager,
        lockersWorld->network, true, world);
    // The three empty places are the network, schedules and groups, which the offline page fills
    // in instead. No registered page asks for both.
    home->watch({ nullptr, nullptr, nullptr, friends, lockers, &lockersWorld->lockers });
}

// Puts data into the world first, then builds the view models on it, and the page last. The world
// starts without a parent and is handed to the page at the end, so the page keeps its services and
// models alive.
QWidget* homePage(
    const GalleryContext& context, bool busy, bool offline = false, HomeSocial social = HomeSocial::none)
{
    auto* world = new fakes::SampleWorld(context.clock.now());
    world->installedApps.drawIcon = gallery::pictogramIcon;
    // A busy page is signed in even when `social` is none, so that value means signed out only on
    // a page that is not busy.
    if (busy || social != HomeSocial::none) {
        const QString name = QStringLiteral("Maximiliana_Fernández_de_la_Vega");
        // The profile is stored before signing in, so the account has its long, accented name to
        // show from the start.
        world->account.users.profiles.insert(fakes::aliceId, fakes::accountOf(fakes::aliceId, name));
        world->account.signInAs(fakes::aliceId);
    }
    if (busy) {
        addHomeHistory(world);
        AppGroup group;
        group.id = QUuid::createUuid();
        group.name = QStringLiteral("Social");
        group.apps = { homeApp("chat", "Chat") };
        // Starts a 45 minute session on top of the history. Its group is handed straight to the
        // service and is not added to the world's saved groups.
        world->sessions.start(group, world->appGroups.exceptionsGroup(), 45, false, std::nullopt);
    }
    auto* sessions = new SessionsViewModel(world->sessions, world->viewManager, world->ticks,
        &world->installedApps, nullptr, fakes::SampleWorld::calendar, world);
    // Refers to the sessions model, so that one has to be made first.
    auto* home = new HomeViewModel(*sessions, *world->account.service, world->viewManager, world->ticks, true,
        fakes::SampleWorld::calendar, world);
    if (offline) {
        AppGroup group;
        group.id = QUuid::createUuid();
        group.name = QStringLiteral("Deep work with a rather long name for a group");
        group.apps = { homeApp("chat", "Chat") };
        // The group is dated a day before its schedule, as a schedule can only be made for a group
        // that exists.
        group.createdAt = group.updatedAt = world->clock.now().addDays(-2);
        world->setGroups({ group });
        SessionSchedule schedule;
        schedule.id = QUuid::createUuid();
        schedule.groupId = group.id;
        schedule.weekdays = { 1, 2, 3, 4, 5, 6, 7 };
        // Minutes after midnight: 14 * 60 + 30 = 870, or 14:30, on all seven days.
        schedule.startMinute = 14 * 60 + 30;
        schedule.createdAt = world->clock.now().addDays(-1);
        world->setSchedules({ schedule });
        // Passes the very services that were just filled, so the page has both the missing network
        // and the coming schedule to show.
        home->watch({ new GalleryOfflineNetwork(world), &world->schedules, &world->appGroups });
    }
    if (social != HomeSocial::none)
        addHomeSocial(world, home, social);
    auto* page = new HomePageView(*home, context.images, world->ticks, world->clock);
    // Needed for more than clean-up: the desktop watch page finds this world by searching the
    // page's children.
    world->setParent(page);
    return page;
}

// The desktop watch notice on GNOME without the extension, its how-to open.
QWidget* desktopWatchPage(
    const GalleryContext& context, platform::DesktopExtension::State extension, bool consent)
{
    // The cast holds only because the home page builder always returns a HomePageView; keep the
    // two in step.
    auto* page = static_cast<HomePageView*>(homePage(context, false));
    auto* world = page->findChild<fakes::SampleWorld*>();
    auto* fake = new platform::FakeDesktopExtension(extension, world);
    auto* model = new DesktopWatchNoticeViewModel(*fake, world->settings, world);
    // Consent comes before the how-to is opened, so the banner is first built with both already
    // set.
    if (consent)
        model->turnOn();
    // A toggle, so it is called exactly once; a second call would undo it.
    model->toggleExplanation();
    page->addNotice(new DesktopWatchBanner(*model, page));
    return page;
}

// Builds the real popup over a sample world that the returned sheet owns, so the view model lives
// as long as the view that refers to it.
QWidget* notificationPopup(const GalleryContext& context, bool noServer)
{
    auto* world = new fakes::SampleWorld(context.clock.now());
    // The check captures `noServer` by value, because the model may call it long after this
    // function has returned. The second callback does nothing.
    auto* model = new NotificationAuthViewModel(
        world->hub, world->settings, [noServer] { return !noServer; }, [] {}, world);
    // Pressing allow in advance puts the popup in the state that follows a request made with no
    // server; otherwise it is left untouched.
    if (noServer)
        model->allow();
    auto* holder = new PopupSheet(new NotificationAuthView(*model));
    world->setParent(holder);
    return holder;
}

} // namespace

// Ten calls give twenty entries, one in the default language and one in Spanish for each. The
// builders capture nothing, so each run starts from a new world.
void registerHomeGallery(GalleryRegistry& registry)
{
    gallery::addWithSpanish(registry, QStringLiteral("home-page-empty"), { 760, 760 },
        [](const GalleryContext& c) { return homePage(c, false); });
    gallery::addWithSpanish(registry, QStringLiteral("home-page-busy"), { 760, 1280 },
        [](const GalleryContext& c) { return homePage(c, true, false, HomeSocial::filled); });
    // The same friends and lockers as the busy page at a greater width, but with no history and no
    // running session.
    gallery::addWithSpanish(registry, QStringLiteral("home-page-wide"), { 1160, 900 },
        [](const GalleryContext& c) { return homePage(c, false, false, HomeSocial::filled); });
    gallery::addWithSpanish(registry, QStringLiteral("home-page-social-empty"), { 1160, 760 },
        [](const GalleryContext& c) { return homePage(c, false, false, HomeSocial::empty); });
    gallery::addWithSpanish(registry, QStringLiteral("home-page-offline"), { 760, 860 },
        [](const GalleryContext& c) { return homePage(c, false, true); });
    gallery::addWithSpanish(
        registry, QStringLiteral("home-desktop-watch-missing"), { 760, 860 }, [](const GalleryContext& c) {
            return desktopWatchPage(c, platform::DesktopExtension::State::Missing, false);
        });
    gallery::addWithSpanish(
        registry, QStringLiteral("home-desktop-watch-disabled"), { 760, 860 }, [](const GalleryContext& c) {
            return desktopWatchPage(c, platform::DesktopExtension::State::Disabled, false);
        });
    // Uses the same missing extension as the first of these three, so consent alone makes the
    // difference.
    gallery::addWithSpanish(
        registry, QStringLiteral("home-desktop-watch-asked"), { 760, 860 }, [](const GalleryContext& c) {
            return desktopWatchPage(c, platform::DesktopExtension::State::Missing, true);
        });
    gallery::addWithSpanish(registry, QStringLiteral("home-notification-popup"), {},
        [](const GalleryContext& c) { return notificationPopup(c, false); });
    gallery::addWithSpanish(registry, QStringLiteral("home-notification-popup-no-server"), {},
        [](const GalleryContext& c) { return notificationPopup(c, true); });
}

} // namespace tarnwick
