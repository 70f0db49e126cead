/*
 * Connects view models with the shared services, which it holds by reference and hands on, so the
 * services must outlive the factory and the models it builds. The page's editor and the popup's
 * editor come from the same method and differ only in the placement, which later decides how the
 * editor closes.
 */
#include "TarnwickApp/AppGroups/AppGroupsViewModelFactory.h"

#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/AppGroups/AppGroupsViewModel.h"
#include "TarnwickApp/AppGroups/DeleteAppGroupViewModel.h"
#include "TarnwickApp/AppGroups/EditAppGroupViewModel.h"
#include "TarnwickApp/Shell/ViewManager.h"

namespace tarnwick {

AppGroupsViewModelFactory::AppGroupsViewModelFactory(AppGroupService& appGroupService,
    ViewManager& viewManager, InstalledApps& installedApps, const Clock& clock,
    std::function<void(const std::exception_ptr&)> logError)
    : m_appGroupService(appGroupService)
    , m_viewManager(viewManager)
    , m_installedApps(installedApps)
    , m_clock(clock)
    , m_logError(std::move(logError))
{ }

AppGroupsViewModelFactory::~AppGroupsViewModelFactory() = default;

std::unique_ptr<AppGroupsViewModel> AppGroupsViewModelFactory::makeAppGroupsViewModel() const
{
    // The callback captures this factory, not its services, so the factory must stay alive as long
    // as the page model may ask for an editor. It fixes the placement to page; an absent group
    // passes through and means a new one.
    return std::make_unique<AppGroupsViewModel>(
        m_appGroupService, m_viewManager,
        [this](std::optional<AppGroup> group) {
            return makeEditAppGroupViewModel(std::move(group), AppGroupEditorPlacement::page);
        },
        m_installedApps);
}

std::unique_ptr<EditAppGroupViewModel> AppGroupsViewModelFactory::makeEditAppGroupViewModel(
    std::optional<AppGroup> group, AppGroupEditorPlacement placement) const
{
    return std::make_unique<EditAppGroupViewModel>(
        std::move(group), placement, m_appGroupService, m_viewManager, m_installedApps, m_clock);
}

std::unique_ptr<DeleteAppGroupViewModel> AppGroupsViewModelFactory::makeDeleteAppGroupViewModel(
    AppGroup group, AppGroupEditorPlacement placement) const
{
    return std::make_unique<DeleteAppGroupViewModel>(
        std::move(group), placement, m_appGroupService, m_viewManager);
}

} // namespace tarnwick
