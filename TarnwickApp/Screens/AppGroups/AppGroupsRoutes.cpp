/*
 * Connects the app-groups page and its two popups to the shell's route table. Each route is a
 * function that builds a view when called, so registering creates no view or model. The page can
 * be registered over a model the caller owns, or together with the popups through a factory that
 * makes the models; both ways share one page entry.
 */
#include "TarnwickApp/Screens/AppGroups/AppGroupsRoutes.h"

#include "TarnwickApp/AppGroups/AppGroupsPage.h"
#include "TarnwickApp/AppGroups/AppGroupsPopups.h"
#include "TarnwickApp/AppGroups/AppGroupsViewModel.h"
#include "TarnwickApp/AppGroups/AppGroupsViewModelFactory.h"
#include "TarnwickApp/AppGroups/DeleteAppGroupViewModel.h"
#include "TarnwickApp/AppGroups/EditAppGroupViewModel.h"
#include "TarnwickApp/Screens/AppGroups/AppGroupEditorView.h"
#include "TarnwickApp/Screens/AppGroups/AppGroupsPageView.h"
#include "TarnwickApp/Screens/AppGroups/DeleteAppGroupConfirmView.h"
#include "TarnwickApp/Screens/Shell/ScreenRoutes.h"

namespace tarnwick {

PageEntry appGroupsPageEntry()
{
    return { appGroupsPageId, { "Mac", "page.appGroups.title", "App groups" },
        { "Mac", "page.appGroups.subtitle", "What a session blocks" },
        { ShellImage::Source::designIcon, QStringLiteral("appLock") }, QStringLiteral("app_groups"),
        SidebarPlace { SidebarGroup::habits, 30 } };
}

// The lambda keeps a reference to `page`, so the model must outlive both the routes and the views
// made from them.
void registerAppGroupsPage(ScreenRoutes& routes, AppGroupsViewModel& page)
{
    routes.addPage(
        appGroupsPageEntry(), [&page](QWidget* parent) { return new AppGroupsPageView(page, parent); });
}

void registerAppGroupsRoutes(ScreenRoutes& routes, std::shared_ptr<const AppGroupsViewModelFactory> models)
{
    // Each lambda holds its own copy of the shared pointer, which keeps the factory alive as long
    // as the routes are.
    routes.addPage<AppGroupsPageView, AppGroupsViewModel>(
        appGroupsPageEntry(), [models] { return models->makeAppGroupsViewModel(); });
    routes.addPopup(AppGroupsPopups::Id::editAppGroup, [models](const AppPopup& popup, QWidget* parent) {
        // A popup without a group is valid here: the null pointer becomes an empty optional. With
        // a group, the optional holds a copy, so the model does not depend on the popup's payload.
        const AppGroup* group = popup.payload<AppGroup>();
        return ScreenRoutes::owning<AppGroupEditorView>(
            models->makeEditAppGroupViewModel(
                group ? std::optional(*group) : std::nullopt, AppGroupEditorPlacement::sheet),
            parent);
    });
    // The return type is spelled out because the branches return `nullptr` and a view pointer,
    // from which the compiler could not deduce a single type.
    routes.addPopup(
        AppGroupsPopups::Id::deleteAppGroup, [models](const AppPopup& popup, QWidget* parent) -> QWidget* {
            const AppGroupsPopups::Deletion* deletion = popup.payload<AppGroupsPopups::Deletion>();
            // Unlike the editor, a deletion needs its payload, so without one no view is made.
            if (!deletion)
                return nullptr;
            return ScreenRoutes::owning<DeleteAppGroupConfirmView>(
                models->makeDeleteAppGroupViewModel(deletion->group, deletion->from), parent);
        });
}

} // namespace tarnwick
