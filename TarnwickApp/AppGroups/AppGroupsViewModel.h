#pragma once

#include "TarnwickApp/AppGroups/AppGroup.h"
#include "TarnwickApp/AppGroups/AppGroupEditorTarget.h"

#include <QList>
#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QIcon;

namespace tarnwick {

class AppGroupService;
class EditAppGroupViewModel;
class InstalledApps;
class ViewManager;

// The app-groups page: the always-allowed group, the predefined and the user's own groups as the
// service holds them, or the editor while the navigation has an editor target. Main thread.
class AppGroupsViewModel final : public QObject
{
    Q_OBJECT

public:
    struct Row
    {
        AppGroup group;
        QString name; // the display name
        QString summary;
        bool showsDivider = false;

        bool operator==(const Row&) const = default;
    };

    struct State
    {
        Row exceptions;
        QList<Row> presets;
        QList<Row> custom;
        // The text of the last load's failure; the cards give way to it.
        std::optional<QString> loadingError;
        std::optional<AppGroupEditorTarget> editor;

        bool operator==(const State&) const = default;
    };

    // Builds the page's editor model for a target's group (the area factory's page editor).
    using EditorMaker = std::function<std::unique_ptr<EditAppGroupViewModel>(std::optional<AppGroup>)>;

    AppGroupsViewModel(AppGroupService& appGroupService, ViewManager& viewManager, EditorMaker makeEditor,
        InstalledApps& installedApps, QObject* parent = nullptr);
    ~AppGroupsViewModel() override;

    const State& state() const { return m_state; }
    QIcon icon(const QString& bundleID) const;
    // A new model for the editor target shown now; null when there is none.
    std::unique_ptr<EditAppGroupViewModel> makeEditor() const;

    // Row texts, in the current language.
    static QString summary(const AppGroup& group);
    static QString exceptionsSummary(const AppGroup& group);

public Q_SLOTS:
    void newGroup();
    void openGroup(const tarnwick::AppGroup& group);
    void openExceptions();
    void retry();

Q_SIGNALS:
    void stateChanged(const tarnwick::AppGroupsViewModel::State& state);

private:
    void refresh();

    AppGroupService& m_appGroupService;
    ViewManager& m_viewManager;
    EditorMaker m_makeEditor;
    InstalledApps& m_installedApps;
    State m_state;
};

} // namespace tarnwick
