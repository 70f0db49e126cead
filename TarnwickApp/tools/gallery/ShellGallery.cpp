// The shell's building blocks in the gallery, with sample data.
#include "GalleryRegistry.h"
#include "GallerySamples.h"
#include "TarnwickApp/AppGroups/AppGroupsPage.h"
#include "TarnwickApp/AppGroups/AppGroupsPopups.h"
#include "TarnwickApp/AppGroups/AppGroupsViewModel.h"
#include "TarnwickApp/AppGroups/EditAppGroupViewModel.h"
#include "TarnwickApp/Schedules/SchedulesPage.h"
#include "TarnwickApp/Schedules/SchedulesViewModel.h"
#include "TarnwickApp/Screens/AppGroups/AppGroupEditorView.h"
#include "TarnwickApp/Screens/AppGroups/AppGroupsRoutes.h"
#include "TarnwickApp/Screens/Home/HomeRoutes.h"
#include "TarnwickApp/Screens/Schedules/SchedulesRoutes.h"
#include "TarnwickApp/Screens/Sessions/SessionsRoutes.h"
#include "TarnwickApp/Screens/Shell/AccountButtonView.h"
#include "TarnwickApp/Screens/Shell/AccountServiceMissingView.h"
#include "TarnwickApp/Screens/Shell/ContentView.h"
#include "TarnwickApp/Screens/Shell/EntryLoadingView.h"
#include "TarnwickApp/Screens/Shell/ErrorPopupView.h"
#include "TarnwickApp/Screens/Shell/PageView.h"
#include "TarnwickApp/Screens/Shell/ScreenRoutes.h"
#include "TarnwickApp/Screens/Shell/ShellRoutes.h"
#include "TarnwickApp/Screens/Shell/SidebarView.h"
#include "TarnwickApp/Screens/TimeLimits/TimeLimitsRoutes.h"
#include "TarnwickApp/Sessions/SessionsPage.h"
#include "TarnwickApp/Sessions/SessionsViewModel.h"
#include "TarnwickApp/Shell/BrowserBridgeState.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/TimeLimits/TimeLimitsPage.h"
#include "TarnwickApp/TimeLimits/TimeLimitsViewModel.h"
#include "TarnwickApp/testing/FakeAccountSource.h"
#include "TarnwickApp/testing/FakeAccountTileNavigation.h"
#include "TarnwickApp/testing/FakeShellSeams.h"
#include "TarnwickApp/testing/FakeWindowSeams.h"
#include "TarnwickAuth/PersistenceService.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/ConfirmPopupView.h"
#include "TarnwickDesign/Components/PopupSheet.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QVBoxLayout>

namespace tarnwick {
namespace {

// Shared by the account tile and the sidebar samples, both registered 240 wide, so the name has to
// be fitted into a narrow column there. The accented letters also show whether the font covers
// them.
const QString kLongName = QStringLiteral("Maximiliana Fernández-Castellanos de la Peña");

// Sample texts with Spanish entries, so the Spanish pictures show Spanish.
constexpr LocalizedText kDeleteTitle { "Mac", "gallery.shell.deleteGroup.title", "Delete this app group?" };
// Serves twice: under the title of the delete confirmation, and as the subtitle of the page with
// the long title in pageLongHeader. A change of wording shows in both pictures.
constexpr LocalizedText kDeleteSubtitle { "Mac", "gallery.shell.deleteGroup.subtitle",
    "Schedules and time limits that use it will stop working. This cannot be undone." };
constexpr LocalizedText kLongTitle { "Mac", "gallery.shell.long.title",
    "A title long enough to wrap onto a second and even a third line of the popup" };
constexpr LocalizedText kSessionsTitle { "Mac", "gallery.shell.sessions.title", "Sessions" };
constexpr LocalizedText kSessionsSubtitle { "Mac", "gallery.shell.sessions.subtitle",
    "Lock away distractions and stay on track" };
// Used as the body text of samplePageContent, below the button, in a label that wraps.
constexpr LocalizedText kBannerSubtitle { "Mac", "gallery.shell.banner.subtitle",
    "Pick an app group and a length, and the rest stays out of your way." };

// Puts a popup on a sheet of its own, for pictures that have no window to host it. The
// small-window gallery searches what shell-error-popup builds for a PopupSheet and moves that
// sheet's content into its own host. Without the wrapper it would find no sheet and move the whole
// row instead.
QWidget* sheet(QWidget* popup)
{
    return new PopupSheet(popup);
}

// A fatal error whose message holds markup and placeholders, which must show as they are.
class FatalSample final : public NewAppDetailedError
{
public:
    QString typeName() const override { return QStringLiteral("FatalSample"); }
    QString id() const override { return QStringLiteral("fatal_sample"); }
    QString domain() const override { return QStringLiteral("Gallery"); }
    QString message() const override
    {
        // Nothing fills in the %1 and nothing here escapes the tags. A label that detected rich
        // text would turn the word bold and drop the tags, and passing the message through
        // QString::arg would replace the placeholder, so either mistake can be seen in the
        // picture.
        return QStringLiteral("The local store <b>cannot</b> be opened (%1).");
    }
    QString details() const override { return {}; }
    bool isFatal() const override { return true; }
};

// Shows the offline error and the fatal sample side by side, aligned at the top so that sheets of
// different heights start on one line. The order counts outside this function too: the
// small-window picture of the error popup uses the first sheet it finds in this row.
QWidget* errorPopups(const GalleryContext&)
{
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::lg);
    row->addWidget(sheet(new ErrorPopupView(
        std::make_exception_ptr(NetworkError::offline()), ErrorPopupView::Placement::sheet)));
    // make_exception_ptr copies its argument by its static type. Passing a FatalSample, not a
    // reference to its base, keeps the overrides above in the stored exception.
    row->addWidget(
        sheet(new ErrorPopupView(std::make_exception_ptr(FatalSample()), ErrorPopupView::Placement::sheet)));
    return row;
}

// Returned without a sheet, unlike the popups above: with the full-screen placement the view
// itself is the root of the picture.
QWidget* errorFullScreen(const GalleryContext&)
{
    return new ErrorPopupView(
        std::make_exception_ptr(NetworkError::timedOut()), ErrorPopupView::Placement::fullScreen);
}

HeaderView::Content sessionsHeader()
{
    return { kSessionsTitle, kSessionsSubtitle, ImageResources::Icons::sessions };
}

// Builds a new column on every call, because a widget can have only one parent. pageLongHeader
// needs two of them in the same picture.
QWidget* samplePageContent()
{
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::md);
    column->addWidget(
        new ButtonView(ButtonLabels::startSession, { ThemeButtonVariant::primary, ThemeButtonSize::m }));
    column->addWidget(new ThemedLabel(kBannerSubtitle, FontStyleToken::bodyDefault,
        TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::wrap));
    return column;
}

QWidget* pageWithHeader(const GalleryContext&)
{
    return new PageView(sessionsHeader(), samplePageContent());
}

// Stacks two pages in one picture: the upper one has a header with a long title and a long
// subtitle, the lower one has the same content and no header.
QWidget* pageLongHeader(const GalleryContext&)
{
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::md);
    column->addWidget(
        new PageView(HeaderView::Content { kLongTitle, kDeleteSubtitle, ImageResources::Icons::appLock },
            samplePageContent()));
    // The header is optional, and nullopt leaves it out altogether, which is a different case from
    // a header with empty texts.
    column->addWidget(new PageView(std::nullopt, samplePageContent()));
    return column;
}

// Builds one tile with its own fakes and view model, so the tiles in a picture can be in different
// states at once. Everything is parented to the widget passed in, since nothing else holds these
// objects after the return. The image loader is only borrowed and belongs to the gallery context.
QWidget* accountTile(
    QWidget* parent, RemoteImageLoader& images, AccountSnapshot account, bool settingsShown, bool hover)
{
    auto* source = new FakeAccountSource(std::move(account));
    source->setParent(parent);
    auto* navigation = new FakeAccountTileNavigation;
    navigation->setParent(parent);
    navigation->setSettingsPageShown(settingsShown);
    auto* model = new AccountViewModel(*source, *navigation, parent);
    auto* view = new AccountButtonView(*model, images, parent);
    // A still picture has no mouse pointer, so hovering is requested through a dynamic property on
    // the button. The result of the lookup is used directly: the view must have created a child
    // with the object name accountButton by the time its constructor returns.
    if (hover)
        view->findChild<QWidget*>(QStringLiteral("accountButton"))->setProperty("galleryHover", true);
    return view;
}

// The first three tiles have no user: signed out, loading and unavailable. The fourth is signed in
// without a picture while the settings page counts as shown, and the last joins the long name, a
// picture and the hover state.
QWidget* accountTiles(const GalleryContext& context)
{
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::md);
    column->addWidget(accountTile(column, context.images, AccountSnapshot::signedOut(), false, false));
    column->addWidget(accountTile(column, context.images, AccountSnapshot::loading(), false, false));
    column->addWidget(accountTile(column, context.images, AccountSnapshot::unavailable(), false, false));
    column->addWidget(accountTile(
        column, context.images, AccountSnapshot::signedIn(QStringLiteral("robin"), {}), true, false));
    column->addWidget(accountTile(column, context.images,
        AccountSnapshot::signedIn(kLongName, QStringLiteral("avatar.png")), false, true));
    return column;
}

QWidget* entryLoading(const GalleryContext&)
{
    return new EntryLoadingView;
}

// What one picture of the main window varies. The defaults give the home page with no session,
// popup or problem, so each sample below sets only the fields it is about and mainWindow handles
// the rest.
struct WindowSample
{
    AppPage page = AppPage::home;
    std::optional<LockSession> session;
    std::optional<AppPopup> popup;
    // The app-groups page with its editor open on a new group.
    bool newGroup = false;
    QString username = QStringLiteral("robin");
    // A store that takes no writes, shown in the notice under the page.
    std::optional<StoreWriteProblem> storeProblem;
    // Why the browser bridge is not listening; empty while it listens.
    QString bridgeProblem;
};

// A bridge that stays in one state.
class GalleryBridgeState final : public BrowserBridgeState
{
public:
    explicit GalleryBridgeState(QString problem, QObject* parent)
        : BrowserBridgeState(parent)
        , m_problem(std::move(problem))
    { }
    QString problem() const override { return m_problem; }

private:
    QString m_problem;
};

// Every page with something on it: groups of both kinds, schedules, limits and a short history.
gallery::WorldData windowData()
{
    using namespace gallery;
    WorldData data;
    // Each group is made once and then passed to the schedules, limits and past sessions, so that
    // all of them refer to groups that are also listed in data.groups.
    const AppGroup social = gallery::group(QStringLiteral("Social media"));
    const AppGroup games = gallery::group(QStringLiteral("Games"), AppGroupBlockingType::block, 4, 0);
    const AppGroup work = gallery::group(QStringLiteral("Deep work"), AppGroupBlockingType::allow, 2, 1);
    data.groups = { social, games, work };
    data.schedules = { gallery::schedule(social, { 2, 3, 4, 5, 6 }, 780, 180, true, 0),
        gallery::schedule(games, { 1, 7 }, 1320, 600, true, 1) };
    // Kept in a variable because the usage record below has to carry this limit's id; the games
    // limit is made in place, as nothing else needs it.
    const TimeLimit socialLimit = gallery::limit(social, 30, TimeLimitMode::soft, 0);
    data.limits.limits = { socialLimit, gallery::limit(games, 60, TimeLimitMode::strict, 1) };
    TimeLimitDay today;
    today.limitId = socialLimit.id;
    // The day is stored as text, and Qt::ISODate writes a date as yyyy-MM-dd. It is taken from
    // gallery::now(), like the rest of the sample data, so the record falls on the samples'
    // current day.
    today.day = gallery::now().date().toString(Qt::ISODate);
    // 12 * 60 is 720 seconds, that is 12 minutes used today. Only the social limit gets a usage
    // record; the games limit has none.
    today.secondsUsed = 12 * 60;
    data.limits.days = { today };
    data.sessions = { gallery::endedSession(social, 2, 45, LockSession::Outcome::completed),
        gallery::endedSession(games, 5, 25, LockSession::Outcome::endedEarly),
        gallery::endedSession(work, 26, 90, LockSession::Outcome::completed) };
    return data;
}

// Ignores the popup it is given, so every route sent here shows the same text. Telling routes
// apart is left to the caller, the popup builder in mainWindow, which sends everything here except
// the group editor.
QWidget* confirmPopupFor(const AppPopup&, QWidget* parent)
{
    ConfirmPopupView::Content content;
    content.image = ImageResources::Icons::trash;
    content.title = kDeleteTitle;
    content.subtitle = kDeleteSubtitle;
    content.cancelText = ButtonLabels::cancel;
    content.confirmText = ButtonLabels::delete_;
    content.confirmRole = ThemeButtonRole::destructive;
    return new ConfirmPopupView(content, nullptr, parent);
}

// The window over the real pages, each reading its model over the sample world's services.
QWidget* mainWindow(const GalleryContext& context, const WindowSample& sample)
{
    // The widget handed back, and the parent at the root of what is built here. Since the function
    // keeps nothing once it returns, objects that the window goes on using are parented either to
    // holder or to the world made with it.
    auto* holder = new QWidget;
    auto* world = gallery::world(windowData(), holder);
    ViewManager& views = world->viewManager;
    // Comes before the account navigation is set up, because that fake's settings flag is worked
    // out from currentPage() a few lines below.
    views.showPage(sample.page);
    auto* source = new FakeAccountSource(AccountSnapshot::signedIn(sample.username, {}));
    source->setParent(world);
    auto* navigation = new FakeAccountTileNavigation;
    navigation->setParent(world);
    // Read once, at build time. The fake does not follow later page changes, which is enough for a
    // window that is drawn on the page it starts with.
    navigation->setSettingsPageShown(views.currentPage() == AppPage::settings);
    auto* account = new AccountViewModel(*source, *navigation, world);
    // The gate open: the first authentication state is known and there is no onboarding.
    auto* gate = new FakeWindowGateState;
    gate->setParent(world);
    gate->setResolved(true);
    auto* sessions = new FakeActiveSession;
    sessions->setParent(world);
    sessions->set(sample.session);

    auto* sessionsModel = new SessionsViewModel(
        world->sessions, views, world->ticks, &world->installedApps, nullptr, {}, world);
    // Makes the editor for the app-groups page, a new model for each call, with nullopt standing
    // for a new group. The popup builder further down makes the same kind of model with the sheet
    // placement. It captures only the pointer to the world, so it may be called as long as the
    // world exists.
    const auto makeEditor = [world](std::optional<AppGroup> group) {
        return std::make_unique<EditAppGroupViewModel>(std::move(group), AppGroupEditorPlacement::page,
            world->appGroups, world->viewManager, world->installedApps, world->clock);
    };
    auto* groupsModel
        = new AppGroupsViewModel(world->appGroups, views, makeEditor, world->installedApps, world);
    auto* schedulesModel
        = new SchedulesViewModel(world->schedules, world->appGroups, views, world->modelTimers, world);
    auto* limitsModel
        = new TimeLimitsViewModel(world->timeLimits, world->appGroups, views, world->modelTimers, {}, world);
    // Open before the page is first drawn, so it shows without its transition.
    if (sample.newGroup)
        groupsModel->newGroup();
    // The routes are local and end with this function. What the window receives is the result of
    // pageViews() and pageTable(), taken after all registrations; a page registered later would
    // not be in them. The models are registered by reference and live on as children of the world.
    ScreenRoutes routes;
    registerShellRoutes(routes);
    registerSessionsPage(routes, *sessionsModel);
    registerAppGroupsPage(routes, *groupsModel);
    registerSchedulesPage(routes, *schedulesModel);
    registerTimeLimitsPage(routes, *limitsModel);

    // Stays null unless the sample asks for a store problem, so the other windows get no
    // persistence service at all.
    PersistenceService* store = nullptr;
    if (sample.storeProblem) {
        auto log = std::make_shared<fakes::ShellCallLog>();
        auto factory = std::make_shared<fakes::RecordingStoreFactory>(*log);
        // The service is given the factory itself, not a share in it, and the factory in turn was
        // made over the log. The empty lambda below captures both shared pointers, and the
        // connection holds them until the service is destroyed.
        store = new PersistenceService(*factory, world);
        // The factory lives as long as the store that uses it.
        QObject::connect(store, &QObject::destroyed, [log, factory] {});
        // Loading has to come first: it makes the factory produce the store that made.front()
        // reaches on the next line, and front() on an empty list is undefined. The write problem
        // is then set on that store.
        store->loadContainerIfNeeded();
        factory->made.front()->setWriteProblem(*sample.storeProblem);
    }

    // The group editor's sheet as the program makes it; every other popup is the delete confirmation.
    const auto popups = [world](const AppPopup& popup, QWidget* parent) -> QWidget* {
        if (popup.route() != AppGroupsPopups::Id::editAppGroup)
            return confirmPopupFor(popup, parent);
        // Null when the popup carries no group, as with the new-group sheet; the editor then
        // receives nullopt and starts on a new group. Otherwise the group is copied into the
        // editor's model, so editing does not touch the payload.
        const AppGroup* group = popup.payload<AppGroup>();
        // The view model is handed over as a unique_ptr together with the view to be made, so it
        // needs no parent and no clean-up here.
        return ScreenRoutes::owning<AppGroupEditorView>(
            std::make_unique<EditAppGroupViewModel>(group ? std::optional(*group) : std::nullopt,
                AppGroupEditorPlacement::sheet, world->appGroups, world->viewManager, world->installedApps,
                world->clock),
            parent);
    };
    // The sample session's times are on the gallery's clock.
    auto* pillTicks = new TickSource(context.clock, context.timers, holder);
    auto* bridge = new GalleryBridgeState(sample.bridgeProblem, holder);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    // The inner braces fill the window's dependencies by position, so a new one has to be inserted
    // at the matching place. The small-window gallery fills the same list and must be changed
    // along with this one.
    layout->addWidget(
        new ContentView({ views, *account, context.images, *gate, *sessions, *pillTicks, context.timers, {},
                            routes.pageViews(), routes.pageTable(), popups, {}, store, bridge },
            holder));
    // Presented only after the ContentView exists, as that is what received the builder that turns
    // the popup into a widget.
    if (sample.popup)
        views.present(*sample.popup);
    return holder;
}

// Returns a builder and builds nothing yet. The page is captured by value because the builder runs
// long after this call has returned, and each run starts from a fresh sample.
std::function<QWidget*(const GalleryContext&)> mainWindowOn(AppPage page)
{
    return [page](const GalleryContext& context) {
        WindowSample sample;
        sample.page = page;
        return mainWindow(context, sample);
    };
}

// The new-group editor at the smallest window size, on its page and as the popup sheet.
QWidget* mainWindowNewGroup(const GalleryContext& context)
{
    WindowSample sample;
    sample.page = appGroupsPageId;
    sample.newGroup = true;
    return mainWindow(context, sample);
}

QWidget* mainWindowNewGroupSheet(const GalleryContext& context)
{
    WindowSample sample;
    sample.page = appGroupsPageId;
    // With nullopt the popup has no group to edit, so the sheet opens on a new one. newGroup stays
    // false, which leaves the editor on the page behind it closed.
    sample.popup = AppGroupsPopups::editAppGroup(std::nullopt);
    return mainWindow(context, sample);
}

QWidget* mainWindowSession(const GalleryContext& context)
{
    LockSession session;
    session.id = QUuid(QStringLiteral("{5a1e3c2b-0000-4000-8000-000000000001}"));
    session.groupName = QStringLiteral("Social media");
    // 12 * 60 + 5 is 725 seconds, so the session started 12 minutes 5 seconds ago. Of the
    // 45-minute goal, 2700 seconds, 1975 are left, or 32 minutes 55 seconds. The start is taken
    // from the context's clock because the window's session ticks run on that clock too; with
    // another clock the difference would vary.
    session.startTime = context.clock.now().addSecs(-(12 * 60 + 5));
    session.goalMinutes = 45;
    WindowSample sample;
    // Any page would do: the running session reaches the window through the active-session fake,
    // not through the page.
    sample.page = schedulesPageId;
    sample.session = session;
    return mainWindow(context, sample);
}

QWidget* mainWindowStoreNotice(const GalleryContext& context)
{
    WindowSample sample;
    sample.page = sessionsPageId;
    // Setting a value is what makes mainWindow create a persistence service and pass it to the
    // window.
    sample.storeProblem = StoreWriteProblem::readOnly;
    return mainWindow(context, sample);
}

QWidget* mainWindowBridgeOff(const GalleryContext& context)
{
    WindowSample sample;
    sample.page = sessionsPageId;
    // A plain string, not a localized text, so it would read the same in either language; the
    // entry is accordingly registered once, without a Spanish twin.
    sample.bridgeProblem = QStringLiteral("another copy of the program already listens on "
                                          "/run/user/1000/tarnwick/browser-bridge (process 4121)");
    return mainWindow(context, sample);
}

QWidget* mainWindowPopup(const GalleryContext& context)
{
    WindowSample sample;
    sample.page = appGroupsPageId;
    // An empty group is enough, because this route is not the editor's and confirmPopupFor never
    // looks at the popup.
    sample.popup = AppGroupsPopups::deleteAppGroup(AppGroup {}, AppGroupEditorPlacement::page);
    return mainWindow(context, sample);
}

// Every row the sidebar will carry, the pages still to come among them as sample rows.
std::shared_ptr<const PageTable> sidebarSamplePages()
{
    constexpr auto design = ShellImage::Source::designIcon;
    // Routes need a view builder for each page, but only the page table leaves this function, so
    // an empty widget will do.
    const auto blank = [](QWidget* parent) { return new QWidget(parent); };
    // Makes an entry for a page that has no entry function included here. The id is used both for
    // the page and for the entry's later text field, and the one title fills both title fields.
    const auto sample = [&](const char* id, LocalizedText title, const char* icon, SidebarGroup group,
                            int order) {
        return PageEntry { AppPage(QString::fromLatin1(id)), title, title,
            { design, QString::fromLatin1(icon) }, QString::fromLatin1(id), SidebarPlace { group, order } };
    };
    ScreenRoutes routes;
    registerShellRoutes(routes);
    for (PageEntry page :
        { sessionsPageEntry(), schedulesPageEntry(), timeLimitsPageEntry(), appGroupsPageEntry(),
            sample(
                "calendar", { "Mac", "page.calendar.title", "Calendar" }, "calendar", SidebarGroup::main, 30),
            sample("friends", { "Mac", "page.friends.title", "Friends" }, "Social", SidebarGroup::social, 10),
            sample(
                "lockers", { "Mac", "page.lockers.title", "Lockers" }, "Lockers", SidebarGroup::social, 20) })
        routes.addPage(page, blank);
    routes.addPage(homePageEntry(), blank);
    // The table is returned as a shared pointer, so it stays valid after the local routes are
    // gone.
    return routes.pageTable();
}

QWidget* sidebarLongName(const GalleryContext& context)
{
    // Shows the sidebar alone, without ContentView or the sample world: it needs only a view
    // manager, an account model, images and a page table.
    auto* holder = new QWidget;
    auto* views = new ViewManager(nullptr, context.timers, holder);
    views->showPage(timeLimitsPageId);
    auto* source = new FakeAccountSource(AccountSnapshot::signedIn(kLongName, QStringLiteral("avatar.png")));
    source->setParent(holder);
    auto* navigation = new FakeAccountTileNavigation;
    navigation->setParent(holder);
    auto* account = new AccountViewModel(*source, *navigation, holder);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new SidebarView(*views, *account, context.images, *sidebarSamplePages(), holder));
    return holder;
}

// A page that needs the account server, in a copy without one.
QWidget* accountServiceMissing(const GalleryContext&)
{
    return new AccountServiceMissingView({ "Mac", "page.articles.title", "Articles" });
}

} // namespace

// The names are keys, not just labels. registerSmallWindowGallery looks up shell-error-popup and
// its -es twin by name, so renaming that entry means changing the list there, and this function
// has to run before that one.
void registerShellGallery(GalleryRegistry& registry)
{
    gallery::addWithSpanish(
        registry, QStringLiteral("shell-account-service-missing"), { 640, 200 }, accountServiceMissing);
    gallery::addWithSpanish(registry, QStringLiteral("shell-error-popup"), {}, errorPopups);
    // Entries added directly give one picture with no language set; addWithSpanish is used where
    // the Spanish text is worth a picture of its own.
    registry.add({ QStringLiteral("shell-error-full-screen"), { 720, 480 }, errorFullScreen, std::nullopt });
    registry.add({ QStringLiteral("shell-entry-loading"), { 720, 480 }, entryLoading, std::nullopt });
    gallery::addWithSpanish(registry, QStringLiteral("shell-page"), { 640, 240 }, pageWithHeader);
    registry.add({ QStringLiteral("shell-page-variants"), { 420, 0 }, pageLongHeader, std::nullopt });
    // The breakpoint is 480: two columns at 480, one column a point narrower.
    gallery::addWithSpanish(registry, QStringLiteral("shell-account-tile"), { 240, 0 }, accountTiles);
    gallery::addWithSpanish(
        registry, QStringLiteral("shell-main-window-sessions"), { 960, 640 }, mainWindowOn(sessionsPageId));
    gallery::addWithSpanish(registry, QStringLiteral("shell-main-window-app-groups"), { 960, 640 },
        mainWindowOn(appGroupsPageId));
    // The smallest size is written out here, whereas the small-window gallery takes it from
    // MainWindow::minimumWindowSize, so a change of that constant has to be repeated by hand for
    // this entry and the next.
    gallery::addWithSpanish(
        registry, QStringLiteral("shell-main-window-new-group-smallest"), { 720, 480 }, mainWindowNewGroup);
    gallery::addWithSpanish(registry, QStringLiteral("shell-main-window-new-group-sheet-smallest"),
        { 720, 480 }, mainWindowNewGroupSheet);
    gallery::addWithSpanish(
        registry, QStringLiteral("shell-main-window-schedules"), { 960, 640 }, mainWindowOn(schedulesPageId));
    gallery::addWithSpanish(registry, QStringLiteral("shell-main-window-time-limits"), { 960, 640 },
        mainWindowOn(timeLimitsPageId));
    registry.add(
        { QStringLiteral("shell-main-window-session"), { 960, 640 }, mainWindowSession, std::nullopt });
    gallery::addWithSpanish(
        registry, QStringLiteral("shell-main-window-popup"), { 960, 640 }, mainWindowPopup);
    gallery::addWithSpanish(
        registry, QStringLiteral("shell-main-window-store-notice"), { 960, 640 }, mainWindowStoreNotice);
    registry.add(
        { QStringLiteral("shell-main-window-bridge-off"), { 960, 640 }, mainWindowBridgeOff, std::nullopt });
    // The shortest window: only the list scrolls, the header and the tile stay.
    registry.add({ QStringLiteral("shell-sidebar"), { 240, 480 }, sidebarLongName, std::nullopt });
}

} // namespace tarnwick
