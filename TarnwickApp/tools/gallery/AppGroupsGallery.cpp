// The app-group screens in the gallery, over sample groups and sample installed apps.
#include "GalleryRegistry.h"
#include "GallerySamples.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/AppGroups/AppGroupsViewModel.h"
#include "TarnwickApp/AppGroups/EditAppGroupViewModel.h"
#include "TarnwickApp/Screens/AppGroups/AppGroupEditorView.h"
#include "TarnwickApp/Screens/AppGroups/AppGroupPickerColumn.h"
#include "TarnwickApp/Screens/AppGroups/AppGroupRowView.h"
#include "TarnwickApp/Screens/AppGroups/AppGroupsPageView.h"
#include "TarnwickApp/Screens/AppGroups/DeleteAppGroupConfirmView.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/PresetAppGroup.h"
#include "TarnwickDesign/Components/PopupSheet.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

GroupApp sample(const char* id, const char* name)
{
    return { QString::fromUtf8(id), QString::fromUtf8(name) };
}

// The list is built once, on the first call, and shared by reference. Other samples pick apps by
// position, so its order matters: index 1 is Chat, 3 is Mail and 6 is Photos. Inserting an app in
// the middle changes the contents of the sample groups, the exceptions editor and the rows.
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

// Makes a group with a new random id on each call, so code that needs a certain sample group looks
// it up by name, as named() does.
AppGroup sampleGroup(const char* name, QList<GroupApp> apps, QStringList sites, bool blocksWebsites = true,
    AppGroupBlockingType type = AppGroupBlockingType::block, int minute = 0)
{
    AppGroup g;
    g.id = QUuid::createUuid();
    g.name = QString::fromUtf8(name);
    g.blockType = type;
    g.apps = std::move(apps);
    g.websites = std::move(sites);
    g.blocksWebsites = blocksWebsites;
    // The minute sets the groups apart by creation time: sampleGroups() passes 0 to 3, giving
    // 09:00 to 09:03 on the same day.
    g.createdAt = QDateTime(QDate(2027, 1, 10), QTime(9, minute), Qt::UTC);
    g.updatedAt = g.createdAt;
    return g;
}

// The sample world the app-group screens stand on, at the gallery clock's moment, with the sample apps
// installed; `loaded` loads the groups, `fails` makes reading them fail.
fakes::SampleWorld* sampleWorld(
    const GalleryContext& context, QList<AppGroup> stored, bool loaded = true, bool fails = false)
{
    // The world starts without a parent. Each caller must give it to the widget it returns, or it
    // would never be deleted.
    auto* world = new fakes::SampleWorld(context.clock.now());
    world->installedApps.apps = installedSample();
    world->installedApps.drawIcon = gallery::tileIcon;
    // The stored groups and the failure below are set before load() runs, because the load reads
    // the store as it is at that moment.
    world->groupStore.groups = std::move(stored);
    if (fails)
        world->groupStore.fetchFailure = std::make_exception_ptr(
            PersistenceError::saveFailed(std::make_exception_ptr(std::runtime_error("disk"))));
    if (loaded)
        world->appGroups.load();
    return world;
}

// The model is given references to the world's services, so the world must outlive it. Ownership
// goes to the caller, which passes it on to a view by way of release().
std::unique_ptr<EditAppGroupViewModel> editorOn(
    fakes::SampleWorld* world, std::optional<AppGroup> group, AppGroupEditorPlacement placement)
{
    return std::make_unique<EditAppGroupViewModel>(std::move(group), placement, world->appGroups,
        world->viewManager, world->installedApps, world->clock);
}

// The world is passed as the model's parent, which keeps the bare world pointer in the editor
// factory valid for as long as the model can call it.
AppGroupsViewModel* pageModel(fakes::SampleWorld* world)
{
    return new AppGroupsViewModel(
        world->appGroups, world->viewManager,
        [world](std::optional<AppGroup> g) {
            return editorOn(world, std::move(g), AppGroupEditorPlacement::page);
        },
        world->installedApps, world);
}

// Returns a copy of the first group with exactly this name. When none matches, the result is the
// exceptions group and not an error, so renaming a group in sampleGroups() calls for the same
// change where it is looked up.
AppGroup named(fakes::SampleWorld* world, const QString& name)
{
    for (const AppGroup& g : world->appGroups.allGroups()) {
        if (g.name == name)
            return g;
    }
    return world->appGroups.exceptionsGroup();
}

// Covers the forms a row can take: apps with sites, apps alone under a long name, an allowing
// group with five apps, and sites alone. The first, for example, takes indexes 1 and 6, which are
// Chat and Photos.
QList<AppGroup> sampleGroups()
{
    const auto& apps = installedSample();
    return {
        sampleGroup("Social", { apps[1], apps[6] },
            { QStringLiteral("social.example"), QStringLiteral("photos.example") }),
        sampleGroup("Games and streaming after a very long day", { apps[2], apps[7], apps[4] }, {}, false,
            AppGroupBlockingType::block, 1),
        sampleGroup("Deep work", { apps[0], apps[3], apps[4], apps[5], apps[6] },
            { QStringLiteral("docs.example") }, true, AppGroupBlockingType::allow, 2),
        sampleGroup(
            "Just sites", {}, { QStringLiteral("news.example") }, true, AppGroupBlockingType::block, 3),
    };
}

// A widget that owns the world its screen stands on.
QWidget* holding(fakes::SampleWorld* world, QWidget* screen)
{
    world->setParent(screen);
    return screen;
}

QWidget* groupsPage(const GalleryContext& context)
{
    auto* world = sampleWorld(context, sampleGroups());
    return holding(world, new AppGroupsPageView(*pageModel(world)));
}

QWidget* pageFresh(const GalleryContext& context)
{
    // Each page scrolls, so it takes the room it is given rather than its content's: the fresh one gets more.
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(ThemeEnvironment::current().spacing.lg));
    // This world never loads its groups, while the one below loads and fails; the two need
    // separate worlds because both states come from the group service.
    auto* notLoaded = sampleWorld(context, {}, false);
    notLoaded->setParent(column);
    // The stretch factors 3 and 2 share out the height: of 1000 free pixels this page gets about
    // 600 and the failed one 400.
    layout->addWidget(new AppGroupsPageView(*pageModel(notLoaded)), 3);
    auto* failed = sampleWorld(context, {}, true, true);
    failed->setParent(column);
    layout->addWidget(new AppGroupsPageView(*pageModel(failed)), 2);
    return column;
}

// Prepares the model, builds the view on it and then ties both model and world to that view. The
// prepare step runs after the view exists, so it can change the view as well as the model.
QWidget* editorIn(fakes::SampleWorld* world, std::unique_ptr<EditAppGroupViewModel> model,
    const std::function<void(EditAppGroupViewModel&, AppGroupEditorView&)>& prepare = {})
{
    // The apps are handed over directly and the loading flag is cleared, so the picture doesn't
    // depend on an app scan finishing.
    model->setInstalledApps(world->installedApps.apps);
    model->setLoadingApps(false);
    auto* view = new AppGroupEditorView(*model);
    if (prepare)
        prepare(*model, *view);
    // Ownership moves only after prepare has used the pointer. The view's reference stays valid,
    // since release() gives up the object without deleting it.
    model.release()->setParent(view);
    world->setParent(view);
    return view;
}

QWidget* editorNewSheet(const GalleryContext& context)
{
    auto* world = sampleWorld(context, sampleGroups());
    auto* view = editorIn(world, editorOn(world, std::nullopt, AppGroupEditorPlacement::sheet),
        [](EditAppGroupViewModel& model, AppGroupEditorView&) {
            // Differs from the stored group Social only in its capital letter, so the name is
            // tried against one that is nearly the same.
            model.setName(QStringLiteral("social"));
            model.toggleApp(QStringLiteral("org.example.Chat"), QStringLiteral("Chat"));
            // The search leaves a chosen app out of step with the filter: Chat has no m in its
            // name, while Mail and Music Player do.
            model.setAppSearch(QStringLiteral("m"));
        });
    return new PopupSheet(view);
}

QWidget* editorOwnPage(const GalleryContext& context)
{
    auto* world = sampleWorld(context, sampleGroups());
    return editorIn(world,
        editorOn(world, named(world, QStringLiteral("Social")), AppGroupEditorPlacement::page),
        [](EditAppGroupViewModel& model, AppGroupEditorView& view) {
            model.setName(QStringLiteral("Social networks, chats and every photo app"));
            // Switches to the websites tab, so that the picture shows the side on which the entry
            // below is typed.
            view.picker()->setTabEntry(AppGroupPickerColumn::websitesEntry());
            // A text with spaces can't be a host name, so addWebsite() is tried here with an entry
            // that is no site.
            model.setWebsiteInput(QStringLiteral("not a site"));
            model.addWebsite();
        });
}

// Too narrow for the cards side by side: they stack, drawn whole here (in a window they scroll), with
// long names that still fit.
QWidget* editorStacked(const GalleryContext& context)
{
    auto* world = sampleWorld(context, sampleGroups());
    return editorIn(world, editorOn(world, std::nullopt, AppGroupEditorPlacement::page),
        [](EditAppGroupViewModel& model, AppGroupEditorView&) {
            model.setName(QStringLiteral("Browsers"));
            // This id is not in installedSample(), so the group holds an app the picker doesn't
            // list, and its name has to come with the call.
            model.toggleApp(QStringLiteral("org.chromium.Chromium"), QStringLiteral("Chromium Web Browser"));
            model.toggleApp(QStringLiteral("org.example.Video"), QStringLiteral("Video Streaming"));
            model.setWebsiteInput(QStringLiteral("news.example.com"));
            model.addWebsite();
        });
}

QWidget* editorExceptions(const GalleryContext& context)
{
    auto* world = sampleWorld(context, sampleGroups());
    // A copy is changed, not the group held by the service. The editor therefore opens with Mail
    // and one site already in the group it was given.
    AppGroup exceptions = world->appGroups.exceptionsGroup();
    exceptions.apps = { installedSample()[3] };
    exceptions.websites = { QStringLiteral("bank.example") };
    return editorIn(world, editorOn(world, exceptions, AppGroupEditorPlacement::page));
}

// Doesn't go through editorIn(), which would hand over the apps and clear the loading flag; the
// model keeps the loading state it starts with.
QWidget* editorPresetLoading(const GalleryContext& context)
{
    auto* world = sampleWorld(context, sampleGroups());
    // Takes the second preset. With fewer than two presets, value() gives a default group where
    // indexing would be out of range.
    auto model = editorOn(world, world->appGroups.presetGroups().value(1), AppGroupEditorPlacement::sheet);
    model->setBlocksWebsites(false);
    auto* view = new AppGroupEditorView(*model);
    model.release()->setParent(view);
    world->setParent(view);
    return new PopupSheet(view);
}

// Draws one row for each app count, to show how the icons are laid out as they grow in number. The
// column owns the world because the icon callbacks keep a pointer to it.
QWidget* rows(const GalleryContext& context)
{
    auto* world = sampleWorld(context, {});
    auto* column = new ColumnView(Qt::AlignLeft, SpacingToken::constant(0));
    world->setParent(column);
    const auto& apps = installedSample();
    for (int count : { 0, 1, 2, 3, 5 }) {
        AppGroup group;
        // Takes the first apps in list order: a count of 2 gives Browser and Chat, and 0 gives an
        // empty group. The last argument below is false for the five-app row alone.
        group.apps = apps.mid(0, count);
        column->addWidget(new AppGroupRowView(
            QStringLiteral("%1 apps").arg(count),
            QStringLiteral("Blocking %1 apps and 0 websites").arg(count), group,
            [world](const QString& bundleID) { return world->installedApps.icon(bundleID); }, count != 5));
    }
    return column;
}

QWidget* deletePopup(const GalleryContext&)
{
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::lg);
    row->addWidget(new PopupSheet(new ConfirmPopupView(DeleteAppGroupConfirmView::content(
        localized("Mac", "appGroups.delete.title", "Delete %1?").arg(QStringLiteral("Social"))))));
    // The name carries markup and a place marker of its own. A single arg() call fills %1 and
    // doesn't look again at the text it put in, so the %2 remains; a second arg() chained after it
    // would replace that part of the name.
    row->addWidget(new PopupSheet(new ConfirmPopupView(DeleteAppGroupConfirmView::content(
        localized("Mac", "appGroups.delete.title", "Delete %1?")
            .arg(QStringLiteral("Games and streaming after a very long day <b>%2</b>"))))));
    return row;
}

} // namespace

// Ties each builder to a name and a picture size. The builders are passed as plain functions, so
// no world exists until one is called.
void registerAppGroupsGallery(GalleryRegistry& registry)
{
    gallery::addWithSpanish(registry, QStringLiteral("appgroups-page"), { 760, 980 }, groupsPage);
    registry.add(
        { QStringLiteral("appgroups-page-fresh-and-failed"), { 760, 1040 }, pageFresh, std::nullopt });
    // The sheet takes the window's room: drawn at the main window's first size.
    gallery::addWithSpanish(
        registry, QStringLiteral("appgroups-editor-new-sheet"), { 1100, 720 }, editorNewSheet);
    gallery::addWithSpanish(
        registry, QStringLiteral("appgroups-editor-own-page"), { 1000, 640 }, editorOwnPage);
    // The width of 470, against 1000 for the editor's own page, is what makes the cards stack, so
    // widening this entry can change which layout it shows.
    gallery::addWithSpanish(
        registry, QStringLiteral("appgroups-editor-stacked"), { 470, 1040 }, editorStacked);
    registry.add(
        { QStringLiteral("appgroups-editor-exceptions"), { 1000, 600 }, editorExceptions, std::nullopt });
    registry.add({ QStringLiteral("appgroups-editor-preset-loading"), { 1100, 720 }, editorPresetLoading,
        std::nullopt });
    registry.add({ QStringLiteral("appgroups-rows"), { 420, 0 }, rows, std::nullopt });
    gallery::addWithSpanish(registry, QStringLiteral("appgroups-delete-popup"), {}, deletePopup);
}

} // namespace tarnwick
