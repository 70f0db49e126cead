#pragma once

#include "TarnwickApp/AppGroups/AppGroup.h"
#include "TarnwickApp/AppGroups/AppGroupEditorTarget.h"

#include <QObject>
#include <QString>

namespace tarnwick {

class AppGroupService;
class ViewManager;

// The confirmation before an app group is deleted together with its schedules and time limits. It
// keeps no state: the group is the copy the editor had when it asked. Main thread.
class DeleteAppGroupViewModel final : public QObject
{
    Q_OBJECT

public:
    DeleteAppGroupViewModel(AppGroup group, AppGroupEditorPlacement placement,
        AppGroupService& appGroupService, ViewManager& viewManager, QObject* parent = nullptr);

    const AppGroup& group() const { return m_group; }
    AppGroupEditorPlacement placement() const { return m_placement; }
    // "Delete <name>?" with the group's display name, in the current language.
    QString title() const;

public Q_SLOTS:
    // Back to the editor: a fresh popup editor for the stored group, or the page's editor as it was.
    void cancel();
    // Deletes the group (the service takes its schedules and limits with it) and leaves the editor.
    void confirm();

private:
    void closePopup();

    AppGroup m_group;
    AppGroupEditorPlacement m_placement;
    AppGroupService& m_appGroupService;
    ViewManager& m_viewManager;
};

} // namespace tarnwick
