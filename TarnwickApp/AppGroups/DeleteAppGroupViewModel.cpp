/*
 * Asks before a group is removed and then leads back to where the question came from. The
 * placement given at construction decides what cancelling shows; confirming removes the group
 * first and navigates only once that has succeeded.
 */
#include "TarnwickApp/AppGroups/DeleteAppGroupViewModel.h"

#include "TarnwickApp/AppGroups/AppGroupEditorTarget.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/AppGroups/AppGroupsPopups.h"
#include "TarnwickApp/Shell/AppPopup.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickCore/PresetAppGroup.h"

#include <exception>

namespace tarnwick {

DeleteAppGroupViewModel::DeleteAppGroupViewModel(AppGroup group, AppGroupEditorPlacement placement,
    AppGroupService& appGroupService, ViewManager& viewManager, QObject* parent)
    : QObject(parent)
    , m_group(std::move(group))
    , m_placement(placement)
    , m_appGroupService(appGroupService)
    , m_viewManager(viewManager)
{ }

QString DeleteAppGroupViewModel::title() const
{
    return localized("Mac", "appGroups.delete.title", "Delete %1?")
        .arg(PresetAppGroup::displayName(m_group.id, m_group.name));
}

void DeleteAppGroupViewModel::closePopup()
{
    m_viewManager.dismissPopup();
}

void DeleteAppGroupViewModel::cancel()
{
    // An editor in a sheet has to be presented again as a popup of its own; on the page the editor
    // target was left alone, so closing the confirmation is enough.
    if (m_placement == AppGroupEditorPlacement::sheet)
        m_viewManager.present(AppGroupsPopups::editAppGroup(m_group), true);
    else
        closePopup();
}

void DeleteAppGroupViewModel::confirm()
{
    try {
        m_appGroupService.remove(m_group);
    } catch (...) {
        // A failed removal ends here with the error shown: the editor target is not cleared, so
        // the page does not leave the editor of a group that still exists.
        m_viewManager.present(AppPopup::errorSheet(std::current_exception()), true);
        return;
    }
    ViewManager& viewManager = m_viewManager;
    // Closing the popup may destroy this model; only locals are used from here on.
    viewManager.dismissPopup();
    showAppGroupEditor(viewManager, std::nullopt);
}

} // namespace tarnwick
