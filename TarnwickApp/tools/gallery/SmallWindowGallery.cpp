// Every page and popup in the main window at its smallest size, English and Spanish: the pictures the
// layout test checks. Each wraps an entry the features registered, so the sample data is theirs.
#include "GalleryRegistry.h"
#include "TarnwickApp/Screens/AppGroups/AppGroupsRoutes.h"
#include "TarnwickApp/Screens/Articles/ArticlesRoutes.h"
#include "TarnwickApp/Screens/Calendar/CalendarRoutes.h"
#include "TarnwickApp/Screens/Friends/FriendsRoutes.h"
#include "TarnwickApp/Screens/Garden/BerriesRoutes.h"
#include "TarnwickApp/Screens/Home/HomeRoutes.h"
#include "TarnwickApp/Screens/Lockers/LockersRoutes.h"
#include "TarnwickApp/Screens/Packs/PacksRoutes.h"
#include "TarnwickApp/Screens/Schedules/SchedulesRoutes.h"
#include "TarnwickApp/Screens/Sessions/SessionsRoutes.h"
#include "TarnwickApp/Screens/Shell/ContentView.h"
#include "TarnwickApp/Screens/Shell/MainWindow.h"
#include "TarnwickApp/Screens/Shell/ScreenRoutes.h"
#include "TarnwickApp/Screens/Shell/ShellRoutes.h"
#include "TarnwickApp/Screens/TimeLimits/TimeLimitsRoutes.h"
#include "TarnwickApp/Shell/AccountViewModel.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/testing/FakeAccountSource.h"
#include "TarnwickApp/testing/FakeAccountTileNavigation.h"
#include "TarnwickApp/testing/FakeWindowSeams.h"
#include "TarnwickCore/TickSource.h"
#include "TarnwickDesign/Components/PopupSheet.h"

#include <QVBoxLayout>

namespace tarnwick {
namespace {

using Build = std::function<QWidget*(const GalleryContext&)>;

// Every page the sidebar lists, without a view but `shown`'s, which `build` makes.
std::shared_ptr<ScreenRoutes> windowRoutes(const AppPage& shown, const GalleryContext& context, Build build)
{
    auto routes = std::make_shared<ScreenRoutes>();
    registerShellRoutes(*routes);
    const auto blank = [](QWidget* parent) { return new QWidget(parent); };
    for (PageEntry page : { homePageEntry(), sessionsPageEntry(), calendarPageEntry(), schedulesPageEntry(),
             timeLimitsPageEntry(), appGroupsPageEntry(), friendsPageEntry(), lockersPageEntry(),
             berriesPageEntry(), articlesPageEntry(), packsPageEntry() })
        routes->addPage(page, blank);
    // The popup pictures pass no page builder, so every listed page, the shown one included, stays
    // blank behind the popup.
    if (!build)
        return routes;
    const auto table = routes->pageTable();
    const PageEntry* entry = table->find(shown);
    // Starting from the existing entry keeps the page's title, icon and place in the sidebar. A
    // page that the table does not hold gets an entry with nothing but its id. The entry is copied
    // because find() points into the table.
    PageEntry page = entry ? *entry : PageEntry { shown };
    // Added last, so that this builder stands in for the blank one registered above. The build
    // function is captured by value but the context by reference: the view is made only when the
    // window asks for it, and the context must still exist then.
    routes->addPage(page, [&context, build](QWidget* parent) {
        QWidget* view = build(context);
        // Gallery builders know nothing of a parent and return a free widget, so it is attached
        // here to the one the route was given.
        view->setParent(parent);
        return view;
    });
    return routes;
}

// The window's content over fakes, on `page`, with `popup` (a sheet `build` makes) shown over it.
QWidget* window(const GalleryContext& context, const AppPage& page, Build pageBuild, Build popupBuild)
{
    auto* holder = new QWidget;
    auto* views = new ViewManager(nullptr, context.timers, holder);
    auto* source = new FakeAccountSource(AccountSnapshot::signedIn(QStringLiteral("robin"), {}));
    source->setParent(holder);
    auto* navigation = new FakeAccountTileNavigation;
    navigation->setParent(holder);
    navigation->setSettingsPageShown(page == AppPage::settings);
    auto* account = new AccountViewModel(*source, *navigation, holder);
    auto* gate = new FakeWindowGateState;
    gate->setParent(holder);
    gate->setResolved(true);
    // Never given a session, so these windows show no running one.
    auto* sessions = new FakeActiveSession;
    sessions->setParent(holder);
    auto* ticks = new TickSource(context.clock, context.timers, holder);
    const auto routes = windowRoutes(page, context, pageBuild);
    // The table goes in before showPage, so the page is chosen with the window's pages already
    // known.
    views->setPageTable(routes->pageTable());
    views->showPage(page);

    // The popup's own entry draws it on a sheet (beside others, at times): the host takes the first
    // sheet's content onto its own, and what the entry made stays, hidden, for the models it owns.
    QWidget* popupSample = popupBuild ? popupBuild(context) : nullptr;
    // Does not look at the popup it is asked for: one window shows one sample. The pointer may be
    // null at this point, but the popup presented at the end of this function is presented only
    // when it is not.
    const auto popups = [popupSample](const AppPopup&, QWidget* parent) -> QWidget* {
        // The cast comes first because findChild searches descendants and never the object itself.
        // It covers entries whose root is the sheet; the search covers those that put sheets in a
        // row, such as shell-error-popup. If there is no sheet at all, the whole sample is used as
        // the content.
        auto* sheet = qobject_cast<PopupSheet*>(popupSample);
        if (!sheet)
            sheet = popupSample->findChild<PopupSheet*>();
        QWidget* content = sheet ? sheet->content() : popupSample;
        content->setParent(parent);
        return content;
    };
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        new ContentView({ *views, *account, context.images, *gate, *sessions, *ticks, context.timers, {},
                            routes->pageViews(), routes->pageTable(), popups, {}, nullptr, nullptr },
            holder));
    if (popupSample) {
        // After the window, so it goes after the views that read its models.
        popupSample->setParent(holder);
        // The sample is a child of holder but not in its layout. Unless hidden explicitly, it
        // would appear together with holder and be drawn over the window.
        popupSample->hide();
        // The id and the route only have to be present, as the builder above ignores both.
        views->present(AppPopup::make(QStringLiteral("gallery-popup"), QStringLiteral("gallery_popup")));
    }
    return holder;
}

// The name is the stem of the new entries and the source is the registered entry to wrap. For
// example, home wraps home-page-busy and gives home-window-small and home-window-small-es. Several
// rows may share a page, since the source decides what is drawn on it.
struct SmallPage
{
    const char* name;
    const char* source;
    AppPage page;
};

// Has no page, because the popups are all shown over the home page.
struct SmallPopup
{
    const char* name;
    const char* source;
};

// Looks up the source entry, wraps its builder in a window and registers the result in both
// languages. The source must already be registered; if it is not, a warning is logged and neither
// picture is added, while the other rows go on.
void addBoth(GalleryRegistry& registry, const QString& name, const QString& source,
    const std::function<Build(Build)>& wrap)
{
    const GalleryEntry* english = registry.find(source);
    if (!english) {
        qWarning("The small window has no entry %s to show", qPrintable(source));
        return;
    }
    const GalleryEntry* spanish = registry.find(source + QStringLiteral("-es"));
    // Taken before adding: the registry's entries move as it grows.
    const Build englishBuild = english->build;
    // Without a Spanish twin the English builder is used again. The entry is still registered with
    // the Spanish language below, so only sample data specific to the twin is lost.
    const Build spanishBuild = spanish ? spanish->build : english->build;
    const QSize size = MainWindow::minimumWindowSize;
    registry.add({ name + QStringLiteral("-window-small"), size, wrap(englishBuild), std::nullopt });
    registry.add(
        { name + QStringLiteral("-window-small-es"), size, wrap(spanishBuild), AppLanguage::esLatin });
}

} // namespace

void registerSmallWindowGallery(GalleryRegistry& registry)
{
    const SmallPage pages[] = {
        { "home", "home-page-busy", AppPage::home },
        { "home-empty", "home-page-empty", AppPage::home },
        { "sessions", "sessions-page-timed", sessionsPageEntry().page },
        { "calendar", "calendar-page-week", calendarPageEntry().page },
        { "schedules", "schedules-page", schedulesPageEntry().page },
        { "time-limits", "time-limits-page", timeLimitsPageEntry().page },
        { "app-groups", "appgroups-page", appGroupsPageEntry().page },
        { "friends", "friends-page", friendsPageEntry().page },
        { "friends-empty", "friends-page-empty", friendsPageEntry().page },
        { "lockers", "lockers-page", lockersPageEntry().page },
        { "berries", "berries-midway", berriesPageEntry().page },
        { "articles", "articles-page", articlesPageEntry().page },
        { "packs", "packs-page-signed-out", packsPageEntry().page },
        { "settings-general", "settings-general", AppPage::settings },
        { "settings-account", "settings-account", AppPage::settings },
        { "settings-appearance", "settings-appearance", AppPage::settings },
        { "settings-notifications", "settings-notifications", AppPage::settings },
        { "settings-privacy", "settings-privacy", AppPage::settings },
        { "settings-keys", "settings-keys", AppPage::settings },
        { "settings-about", "settings-about", AppPage::settings },
    };
    for (const SmallPage& page : pages) {
        // Copied out of the row and captured by value, because the builders outlive both this loop
        // and the local array.
        const AppPage id = page.page;
        addBoth(
            registry, QString::fromLatin1(page.name), QString::fromLatin1(page.source), [id](Build build) {
                // The empty last argument means no popup sample, so the window shows the page
                // alone.
                return [id, build](const GalleryContext& context) { return window(context, id, build, {}); };
            });
    }
    const SmallPopup popups[] = {
        { "start-session", "sessions-start-popup" },
        { "end-session", "sessions-end-confirm" },
        { "emergency-exit", "sessions-emergency-exit" },
        { "session-ended", "sessions-ended" },
        { "schedule-editor", "schedule-editor" },
        { "time-limit-editor", "time-limit-editor" },
        { "delete-app-group", "appgroups-delete-popup" },
        { "add-friend", "add-friend" },
        { "remove-friend", "remove-friend" },
        { "invite-friend", "invite-friend" },
        { "create-locker", "create-locker" },
        { "edit-locker", "edit-locker" },
        { "join-locker", "join-locker" },
        { "locker-confirm", "locker-confirms" },
        { "edit-picture", "settings-edit-picture" },
        { "sign-out", "settings-sign-out" },
        { "notifications", "home-notification-popup" },
        { "error", "shell-error-popup" },
    };
    for (const SmallPopup& popup : popups)
        addBoth(
            registry, QString::fromLatin1(popup.name), QString::fromLatin1(popup.source), [](Build build) {
                // The reverse of the pages above: the page builder is empty and the wrapped entry
                // supplies the popup.
                return [build](const GalleryContext& context) {
                    return window(context, AppPage::home, {}, build);
                };
            });
}

} // namespace tarnwick
