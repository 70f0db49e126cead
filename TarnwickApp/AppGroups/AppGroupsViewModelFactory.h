#pragma once

#include "TarnwickApp/AppGroups/AppGroupEditorTarget.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace tarnwick {

class AppGroupService;
class AppGroupsViewModel;
class Clock;
class DeleteAppGroupViewModel;
class EditAppGroupViewModel;
class InstalledApps;
class ViewManager;

// Builds the view models of one area of the application with the services they need. Stateless beyond
// its collaborators; every call returns a new view model owned by the caller.
class AppGroupsViewModelFactory final
{
public:
    AppGroupsViewModelFactory(AppGroupService& appGroupService, ViewManager& viewManager,
        InstalledApps& installedApps, const Clock& clock,
        std::function<void(const std::exception_ptr&)> logError);
    ~AppGroupsViewModelFactory();

    // The app-groups page; the content model holds one.
    std::unique_ptr<AppGroupsViewModel> makeAppGroupsViewModel() const;
    // The editor of `group` (none: a new group), on the page or in the editAppGroup popup.
    std::unique_ptr<EditAppGroupViewModel> makeEditAppGroupViewModel(
        std::optional<AppGroup> group, AppGroupEditorPlacement placement) const;
    // The deleteAppGroup popup's model, from its payload.
    std::unique_ptr<DeleteAppGroupViewModel> makeDeleteAppGroupViewModel(
        AppGroup group, AppGroupEditorPlacement placement) const;

private:
    AppGroupService& m_appGroupService;
    ViewManager& m_viewManager;
    InstalledApps& m_installedApps;
    const Clock& m_clock;
    std::function<void(const std::exception_ptr&)> m_logError;
};

} // namespace tarnwick
