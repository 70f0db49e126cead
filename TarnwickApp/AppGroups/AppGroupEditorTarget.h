#pragma once

#include "TarnwickApp/AppGroups/AppGroup.h"

#include <QString>
#include <QUuid>
#include <optional>

namespace tarnwick {

class ViewManager;

// Where an app-group editor runs: inside the app-groups page, or in a popup.
enum class AppGroupEditorPlacement
{
    page,
    sheet
};

// One opening of the app-group editor on the app-groups page. Every opening draws a new id, so two
// openings for the same group are two different targets.
struct AppGroupEditorTarget
{
    QUuid id;
    // The group being edited; absent when the editor creates a new one.
    std::optional<AppGroup> group;

    // A target with a freshly drawn id.
    static AppGroupEditorTarget open(std::optional<AppGroup> group);

    // "create_app_group" or "edit_app_group".
    QString analyticsName() const;

    bool operator==(const AppGroupEditorTarget&) const = default;
};

// The editor is the app-groups page's detail in the navigation state.
std::optional<AppGroupEditorTarget> currentAppGroupEditor(const ViewManager& viewManager);
// Opens the editor (and reports it), or closes it with nullopt.
void showAppGroupEditor(ViewManager& viewManager, std::optional<AppGroupEditorTarget> target);

} // namespace tarnwick
