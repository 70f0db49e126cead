#pragma once

#include "TarnwickApp/AppGroups/AppGroup.h"
#include "TarnwickApp/AppGroups/AppGroupEditorTarget.h"
#include "TarnwickApp/AppGroups/GroupApp.h"
#include "TarnwickCore/AppGroupBlockingType.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

class QIcon;

namespace tarnwick {

class AppGroupService;
class Clock;
class InstalledApps;
class ViewManager;

// The state of the app-group editor while one group is created or changed: the name, the mode, the
// chosen apps and websites, the installed apps with their search, and the website field. Nothing is
// stored until `save`, through the app-group service. Main thread.
class EditAppGroupViewModel final : public QObject
{
    Q_OBJECT

public:
    // What the editor shows, derived parts included, so the view needs nothing else.
    struct State
    {
        QString name; // as typed
        AppGroupBlockingType blockType = AppGroupBlockingType::block;
        QList<GroupApp> apps; // in the order chosen
        QStringList websites; // normalised, in the order added
        bool blocksWebsites = true;
        QString appSearch;
        QString websiteInput;
        bool websiteError = false;
        QList<GroupApp> installedApps;
        bool isLoadingApps = true;

        // Derived from the fields above and the service's groups.
        QString title;
        bool canSave = false;
        bool isNameTaken = false;
        QList<GroupApp> visibleInstalledApps;

        bool operator==(const State&) const = default;
    };

    EditAppGroupViewModel(std::optional<AppGroup> original, AppGroupEditorPlacement placement,
        AppGroupService& appGroupService, ViewManager& viewManager, InstalledApps& installedApps,
        const Clock& clock, QObject* parent = nullptr);
    ~EditAppGroupViewModel() override;

    const State& state() const { return m_state; }
    const std::optional<AppGroup>& original() const { return m_original; }
    AppGroupEditorPlacement placement() const { return m_placement; }
    bool isNew() const { return !m_original.has_value(); }
    bool isExceptions() const;
    // Essentials or Distractions: read-only name, fixed mode.
    bool isPreset() const;
    // Offered only for the user's own stored groups.
    bool canDelete() const { return !isNew() && !isPreset() && !isExceptions(); }

    // A fresh group from the state: a new id on every call for a new group; the name trimmed.
    AppGroup draftGroup() const;
    // Rows of the app list: the chosen apps, then the other installed ones, filtered by the search.
    QList<GroupApp> visibleInstalledApps() const;
    bool containsApp(const QString& bundleID) const;
    QIcon icon(const QString& bundleID) const;

public Q_SLOTS:
    void setName(const QString& name);
    void setBlockType(tarnwick::AppGroupBlockingType blockType);
    void setBlocksWebsites(bool blocksWebsites);
    void setAppSearch(const QString& search);
    void setWebsiteInput(const QString& input);
    void setWebsiteError(bool error);
    void setInstalledApps(const QList<tarnwick::GroupApp>& apps);
    void setLoadingApps(bool loading);

    void toggleApp(const QString& bundleID, const QString& name);
    void removeApp(const QString& bundleID);
    // Adds the applications behind the picked files, skipping unusable ones and ones already chosen.
    void addPickedApps(const QList<QUrl>& urls);
    void addWebsite();
    void removeWebsite(const QString& host);

    // Scans the installed applications and stores them; the editor does this whenever it comes on screen.
    void loadInstalledApps();

    void save();
    void close();
    void requestDelete();

Q_SIGNALS:
    void stateChanged(const tarnwick::EditAppGroupViewModel::State& state);

private:
    template <typename Change> void update(Change change);
    void refresh();
    State derived(State state) const;
    AppGroup draftFrom(const State& state) const;

    std::optional<AppGroup> m_original;
    AppGroupEditorPlacement m_placement;
    AppGroupService& m_appGroupService;
    ViewManager& m_viewManager;
    InstalledApps& m_installedApps;
    const Clock& m_clock;
    QUuid m_draftId; // the id the name checks run with for a new group
    int m_scanEpoch = 0;
    bool m_keepsListOrder = false; // while a pick changes the chosen apps
    State m_state;
};

} // namespace tarnwick
