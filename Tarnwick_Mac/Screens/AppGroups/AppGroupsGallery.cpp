// The app-group screens in the gallery, over sample groups and sample installed apps.
#include "GalleryRegistry.h"
#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickAnalytics/InMemoryAnalyticsStore.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/PresetAppGroup.h"
#include "TarnwickDesign/Components/PopupSheet.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"
#include "Tarnwick_Mac/AppGroups/AppGroupService.h"
#include "Tarnwick_Mac/AppGroups/AppGroupsViewModel.h"
#include "Tarnwick_Mac/AppGroups/EditAppGroupViewModel.h"
#include "Tarnwick_Mac/AppGroups/InstalledApps.h"
#include "Tarnwick_Mac/Screens/AppGroups/AppGroupEditorView.h"
#include "Tarnwick_Mac/Screens/AppGroups/AppGroupPickerColumn.h"
#include "Tarnwick_Mac/Screens/AppGroups/AppGroupRowView.h"
#include "Tarnwick_Mac/Screens/AppGroups/AppGroupsPageView.h"
#include "Tarnwick_Mac/Screens/AppGroups/DeleteAppGroupConfirmView.h"
#include "Tarnwick_Mac/Screens/AppGroups/GallerySampleApps.h"
#include "Tarnwick_Mac/Shell/ViewManager.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

// Keeps groups in memory in place of real storage. With fails set, fetchAll throws a
// PersistenceError, which gives the gallery a failed load to show; the flag must be set before the
// load.
class SampleRepository final : public AppGroupRepository
{
public:
    QList<AppGroup> fetchAll() override
    {
        if (fails)
            throw PersistenceError::saveFailed(std::make_exception_ptr(std::runtime_error("disk")));
        return groups;
    }
    void save(const AppGroup& group) override { groups.append(group); }
    void remove(const QUuid&) override { }
    bool contains(const QUuid& id) override
    {
        return std::any_of(groups.cbegin(), groups.cend(), [&](const AppGroup& g) { return g.id == id; });
    }

    QList<AppGroup> groups;
    bool fails = false;
};

GroupApp sample(const char* id, const char* name)
{
    return { QString::fromUtf8(id), QString::fromUtf8(name) };
}

// Order matters here: sampleGroups, editorExceptions and rows pick apps by position, so apps[3] is
// Mail and apps[6] is Photos. A new entry in the middle would change those samples.
const QList<GroupApp>& installedSample()
{
    static const QList<GroupApp> apps {
        sample("org.example.Browser", "Browser"),
        sample("org.example.Chat", "Chat"),
        sample("org.example.Games", "Games Launcher"),
        sample("org.example.Mail", "Mail"),
        sample("org.example.Music", "Music Player"),
        sample("org.example.News", "News Reader"),
        sample("org.example.Photos", "Photos"),
        sample("org.example.Video", "Video Streaming"),
    };
    return apps;
}

// IDs are random, but the creation time is fixed at 09:00 plus the given minute, so minute 2 gives
// 09:02 on every run. The minute must lie between 0 and 59 to form a valid time.
AppGroup group(const char* name, QList<GroupApp> apps, QStringList sites, bool blocksWebsites = true,
    AppGroupBlockingType type = AppGroupBlockingType::block, int minute = 0)
{
    AppGroup g;
    g.id = QUuid::createUuid();
    g.name = QString::fromUtf8(name);
    g.blockType = type;
    g.apps = std::move(apps);
    g.websites = std::move(sites);
    g.blocksWebsites = blocksWebsites;
    g.createdAt = QDateTime(QDate(2027, 1, 10), QTime(9, minute), Qt::UTC);
    g.updatedAt = g.createdAt;
    return g;
}

// Everything the app-group screens stand on, owned by the widget that shows them.
class World final : public QObject
{
public:
    // Members are built in the order they are declared, and the initialisers rely on it: hub takes
    // store and systemInfo, and groups takes repository and hub. The sample data and the fails
    // flag are set before load so that the load finds them. With loaded false the service is left
    // as constructed. The context's clock is held by reference and must outlive this object.
    World(const GalleryContext& context, QList<AppGroup> stored, bool loaded = true, bool fails = false)
        : hub({}, store, AppPlatform::desktopMac, { context.clock, systemInfo })
        , groups(repository, hub, context.clock)
        , viewManager(nullptr, context.timers)
        , m_clock(context.clock)
    {
        apps.apps = installedSample();
        repository.groups = std::move(stored);
        repository.fails = fails;
        if (loaded)
            groups.load();
    }

    // The model works on this object's groups, viewManager and apps, so the World has to live as
    // long as the editor does.
    std::unique_ptr<EditAppGroupViewModel> editor(
        std::optional<AppGroup> group, AppGroupEditorPlacement placement)
    {
        return std::make_unique<EditAppGroupViewModel>(
            std::move(group), placement, groups, viewManager, apps, m_clock);
    }
    // The World becomes the parent of the page model and so owns it; callers must not delete it.
    // Editors opened from the page are made by the same editor method, with page placement.
    AppGroupsViewModel* page()
    {
        return new AppGroupsViewModel(
            groups, viewManager,
            [this](std::optional<AppGroup> g) { return editor(std::move(g), AppGroupEditorPlacement::page); },
            apps, this);
    }
    // An unknown name gives the exceptions group instead of an error, so a misspelt name shows up
    // as the wrong group on screen.
    AppGroup find(const QString& name) const
    {
        for (const AppGroup& g : groups.allGroups()) {
            if (g.name == name)
                return g;
        }
        return groups.exceptionsGroup();
    }

    InMemoryAnalyticsStore store;
    HostAnalyticsSystemInfo systemInfo;
    AnalyticsHub hub;
    SampleRepository repository;
    AppGroupService groups;
    ViewManager viewManager;
    GallerySampleApps apps;

private:
    const Clock& m_clock;
};

// The groups have 2, 3, 5 and 0 apps, which covers a single row of icons, a grid with a gap, more
// apps than the tile can draw, and the lock. They also cover a long name, blocking without
// websites, the allow type and a group of websites only.
QList<AppGroup> sampleGroups()
{
    const auto& apps = installedSample();
    return {
        group("Social", { apps[1], apps[6] },
            { QStringLiteral("social.example"), QStringLiteral("photos.example") }),
        group("Games and streaming after a very long day", { apps[2], apps[7], apps[4] }, {}, false,
            AppGroupBlockingType::block, 1),
        group("Deep work", { apps[0], apps[3], apps[4], apps[5], apps[6] },
            { QStringLiteral("docs.example") }, true, AppGroupBlockingType::allow, 2),
        group("Just sites", {}, { QStringLiteral("news.example") }, true, AppGroupBlockingType::block, 3),
    };
}

// A widget that owns the world its screen stands on.
QWidget* holding(World* world, QWidget* screen)
{
    world->setParent(screen);
    return screen;
}

QWidget* page(const GalleryContext& context)
{
    auto* world = new World(context, sampleGroups());
    return holding(world, new AppGroupsPageView(*world->page()));
}

// Both pages have no groups; they differ only in the load. The first service never loads, the
// second tries to and its repository throws.
QWidget* pageFresh(const GalleryContext& context)
{
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg);
    auto* notLoaded = new World(context, {}, false);
    notLoaded->setParent(column);
    column->addWidget(new AppGroupsPageView(*notLoaded->page()));
    auto* failed = new World(context, {}, true, true);
    failed->setParent(column);
    column->addWidget(new AppGroupsPageView(*failed->page()));
    return column;
}

// Registers the same builder twice, so appgroups-page also appears as appgroups-page-es in
// Spanish. The plain entry sets no language.
void addWithSpanish(GalleryRegistry& registry, const QString& name, QSize size,
    std::function<QWidget*(const GalleryContext&)> build)
{
    registry.add({ name, size, build, std::nullopt });
    registry.add({ name + QStringLiteral("-es"), size, build, AppLanguage::esLatin });
}

// Installed apps are set and loading is ended before the view exists, so its first render shows
// the list and no spinner. prepare runs once the view is there, so its changes reach the widgets
// through the model's signals, as a user's would.
QWidget* editorIn(World* world, std::unique_ptr<EditAppGroupViewModel> model,
    const std::function<void(EditAppGroupViewModel&, AppGroupEditorView&)>& prepare = {})
{
    model->setInstalledApps(world->apps.apps);
    model->setLoadingApps(false);
    auto* view = new AppGroupEditorView(*model);
    if (prepare)
        prepare(*model, *view);
    // The view takes over both objects. Qt deletes children in the order they were added, so the
    // model goes before the world it refers to.
    model.release()->setParent(view);
    world->setParent(view);
    return view;
}

QWidget* editorNewSheet(const GalleryContext& context)
{
    auto* world = new World(context, sampleGroups());
    auto* view = editorIn(world, world->editor(std::nullopt, AppGroupEditorPlacement::sheet),
        [](EditAppGroupViewModel& model, AppGroupEditorView&) {
            // The name differs from the stored group Social only in its capital letter.
            model.setName(QStringLiteral("social"));
            model.toggleApp(QStringLiteral("org.example.Chat"), QStringLiteral("Chat"));
            model.setAppSearch(QStringLiteral("m"));
        });
    return new PopupSheet(view);
}

QWidget* editorOwnPage(const GalleryContext& context)
{
    auto* world = new World(context, sampleGroups());
    return editorIn(world,
        world->editor(world->find(QStringLiteral("Social")), AppGroupEditorPlacement::page),
        [](EditAppGroupViewModel& model, AppGroupEditorView& view) {
            // The order counts: the websites tab is opened first, and the input must be set before
            // addWebsite, which works on the model's input. The text has spaces, so it is no host
            // name.
            model.setName(QStringLiteral("Social networks, chats and every photo app"));
            view.picker()->setTabEntry(AppGroupPickerColumn::websitesEntry());
            model.setWebsiteInput(QStringLiteral("not a site"));
            model.addWebsite();
        });
}

QWidget* editorExceptions(const GalleryContext& context)
{
    auto* world = new World(context, sampleGroups());
    // This is a copy; the apps and websites set on it go to the editor only and leave the
    // service's own group unchanged.
    AppGroup exceptions = world->groups.exceptionsGroup();
    exceptions.apps = { installedSample()[3] };
    exceptions.websites = { QStringLiteral("bank.example") };
    return editorIn(world, world->editor(exceptions, AppGroupEditorPlacement::page));
}

// Does not go through editorIn, which would fill in the installed apps and end the loading. The
// model keeps its initial app state, and websites are switched off before the view first renders.
QWidget* editorPresetLoading(const GalleryContext& context)
{
    auto* world = new World(context, sampleGroups());
    auto model = world->editor(world->groups.presetGroups().value(1), AppGroupEditorPlacement::sheet);
    model->setBlocksWebsites(false);
    auto* view = new AppGroupEditorView(*model);
    model.release()->setParent(view);
    world->setParent(view);
    return new PopupSheet(view);
}

// The world is here only to supply icons. The counts run through the tile's layouts: lock, single
// icon, one row, grid with a gap and full grid.
QWidget* rows(const GalleryContext& context)
{
    auto* world = new World(context, {});
    auto* column = new ColumnView(Qt::AlignLeft, SpacingToken::constant(0));
    world->setParent(column);
    const auto& apps = installedSample();
    for (int count : { 0, 1, 2, 3, 5 }) {
        QList<QIcon> icons;
        // The tile draws four icons at most, so the row for 5 apps gets 4 icons while its text
        // still says 5.
        for (int i = 0; i < std::min(count, 4); ++i)
            icons.append(world->apps.icon(apps[i].bundleID));
        column->addWidget(new AppGroupRowView(QStringLiteral("%1 apps").arg(count),
            QStringLiteral("Blocking %1 apps and 0 websites").arg(count), icons, count != 5));
    }
    return column;
}

QWidget* deletePopup(const GalleryContext&)
{
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::lg);
    row->addWidget(new PopupSheet(new ConfirmPopupView(DeleteAppGroupConfirmView::content(
        localized("Mac", "appGroups.delete.title", "Delete %1?").arg(QStringLiteral("Social"))))));
    // This name contains bold tags and a %2 of its own, to show a name that looks like formatting.
    // arg is called only once, so the %2 inside the name stays as it is.
    row->addWidget(new PopupSheet(new ConfirmPopupView(DeleteAppGroupConfirmView::content(
        localized("Mac", "appGroups.delete.title", "Delete %1?")
            .arg(QStringLiteral("Games and streaming after a very long day <b>%2</b>"))))));
    return row;
}

} // namespace

// Builds no screen itself; an entry carries the function that does. The page, the new sheet, the
// own-page editor and the delete popup also get a Spanish entry, while the others are registered
// once.
void registerAppGroupsGallery(GalleryRegistry& registry)
{
    addWithSpanish(registry, QStringLiteral("appgroups-page"), { 760, 980 }, page);
    registry.add({ QStringLiteral("appgroups-page-fresh-and-failed"), { 760, 0 }, pageFresh, std::nullopt });
    addWithSpanish(registry, QStringLiteral("appgroups-editor-new-sheet"), {}, editorNewSheet);
    addWithSpanish(registry, QStringLiteral("appgroups-editor-own-page"), { 1000, 640 }, editorOwnPage);
    registry.add(
        { QStringLiteral("appgroups-editor-exceptions"), { 1000, 600 }, editorExceptions, std::nullopt });
    registry.add(
        { QStringLiteral("appgroups-editor-preset-loading"), {}, editorPresetLoading, std::nullopt });
    registry.add({ QStringLiteral("appgroups-rows"), { 420, 0 }, rows, std::nullopt });
    addWithSpanish(registry, QStringLiteral("appgroups-delete-popup"), {}, deletePopup);
}

} // namespace tarnwick
