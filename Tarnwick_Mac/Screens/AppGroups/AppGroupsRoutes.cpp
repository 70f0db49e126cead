/*
 * Adds the app-groups page and two popups, the group editor and the delete confirmation, to the
 * route table. Each route pairs an id with a lambda, and the view is built only when that lambda
 * runs. The lambdas hold the page model and the model factory by reference, so both must outlive
 * the routes.
 */
#include "Tarnwick_Mac/Screens/AppGroups/AppGroupsRoutes.h"

#include "Tarnwick_Mac/AppGroups/AppGroupsPopups.h"
#include "Tarnwick_Mac/AppGroups/DeleteAppGroupViewModel.h"
#include "Tarnwick_Mac/AppGroups/EditAppGroupViewModel.h"
#include "Tarnwick_Mac/Factories/AppGroupsViewModelFactory.h"
#include "Tarnwick_Mac/Screens/AppGroups/AppGroupEditorView.h"
#include "Tarnwick_Mac/Screens/AppGroups/AppGroupsPageView.h"
#include "Tarnwick_Mac/Screens/AppGroups/DeleteAppGroupConfirmView.h"
#include "Tarnwick_Mac/Screens/Shell/ScreenRoutes.h"

namespace tarnwick {

void registerAppGroupsPage(ScreenRoutes& routes, AppGroupsViewModel& page)
{
    routes.addPage(
        AppPage::appGroups, [&page](QWidget* parent) { return new AppGroupsPageView(page, parent); });
}

void registerAppGroupsRoutes(
    ScreenRoutes& routes, AppGroupsViewModel& page, AppGroupsViewModelFactory& models)
{
    registerAppGroupsPage(routes, page);
    routes.addPopup(AppGroupsPopups::Id::editAppGroup, [&models](const AppPopup& popup, QWidget* parent) {
        // The payload can be null: the editor model then gets nullopt, otherwise a copy of the
        // group.
        const AppGroup* group = popup.payload<AppGroup>();
        return ScreenRoutes::owning<AppGroupEditorView>(
            models.makeEditAppGroupViewModel(
                group ? std::optional(*group) : std::nullopt, AppGroupEditorPlacement::sheet),
            parent);
    });
    // The return type is spelled out because one branch returns nullptr and the other a view
    // pointer, from which no single type can be deduced.
    routes.addPopup(
        AppGroupsPopups::Id::deleteAppGroup, [&models](const AppPopup& popup, QWidget* parent) -> QWidget* {
            const AppGroupsPopups::Deletion* deletion = popup.payload<AppGroupsPopups::Deletion>();
            if (!deletion)
                return nullptr;
            return ScreenRoutes::owning<DeleteAppGroupConfirmView>(
                models.makeDeleteAppGroupViewModel(deletion->group, deletion->from), parent);
        });
}

} // namespace tarnwick
