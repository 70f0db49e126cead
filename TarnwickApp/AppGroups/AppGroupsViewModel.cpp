/*
 * Mirrors the app-group service and the navigation's editor target into one State value that the
 * page draws from. A change of groups, load error, current detail or language runs refresh, which
 * rebuilds the State from scratch and emits stateChanged only when the result differs. The
 * commands do not touch the State themselves: they navigate or ask the service, and the page
 * follows through those same signals.
 */
#include "TarnwickApp/AppGroups/AppGroupsViewModel.h"

#include "TarnwickApp/AppGroups/AppGroupCountTexts.h"
#include "TarnwickApp/AppGroups/AppGroupEditorTarget.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/AppGroups/EditAppGroupViewModel.h"
#include "TarnwickApp/AppGroups/InstalledApps.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickCore/DetailedError.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickCore/PresetAppGroup.h"

#include <QIcon>

namespace tarnwick {

namespace {

QList<AppGroupsViewModel::Row> rowsOf(const QList<AppGroup>& groups)
{
    QList<AppGroupsViewModel::Row> rows;
    rows.reserve(groups.size());
    for (const AppGroup& group : groups) {
        // The last row gets no divider and is found by id: groups 1, 2, 3 give true, true, false.
        // An empty list never enters the loop, so constLast has an element here.
        rows.append({ group, PresetAppGroup::displayName(group.id, group.name),
            AppGroupsViewModel::summary(group), group.id != groups.constLast().id });
    }
    return rows;
}

} // namespace

AppGroupsViewModel::AppGroupsViewModel(AppGroupService& appGroupService, ViewManager& viewManager,
    EditorMaker makeEditor, InstalledApps& installedApps, QObject* parent)
    : QObject(parent)
    , m_appGroupService(appGroupService)
    , m_viewManager(viewManager)
    , m_makeEditor(std::move(makeEditor))
    , m_installedApps(installedApps)
{
    connect(&m_appGroupService, &AppGroupService::allGroupsChanged, this, &AppGroupsViewModel::refresh);
    connect(&m_appGroupService, &AppGroupService::loadingErrorChanged, this, &AppGroupsViewModel::refresh);
    connect(&m_viewManager, &ViewManager::currentDetailChanged, this, &AppGroupsViewModel::refresh);
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this,
        &AppGroupsViewModel::refresh);
    // Fills the State before a view can connect. A signal emitted here has no listener yet, so a
    // view must read state() once by itself.
    refresh();
}

AppGroupsViewModel::~AppGroupsViewModel() = default;

QString AppGroupsViewModel::summary(const AppGroup& group)
{
    // Tested before the mode, so a preset with nothing to block gets this hint whatever its block
    // type; a user's own group in the same condition gets the counts below.
    if (group.isPreset() && !group.hasSomethingToBlock())
        return localized(
            "Mac", "appGroups.row.setUp.block", "Not set up yet. Pick the apps and websites to block");
    const QString apps = AppGroupCountTexts::apps(group.apps.size());
    const QString sites = AppGroupCountTexts::websites(group.websites.size());
    if (group.blockType == AppGroupBlockingType::block) {
        if (!group.blocksWebsites)
            return localized("Mac", "appGroups.row.blocking.appsOnly", "Blocking %1").arg(apps);
        // Both texts go into one arg call, which fills %1 and %2 in a single pass, so a percent
        // sign in the first text is not taken for a placeholder.
        return localized("Mac", "appGroups.row.blocking", "Blocking %1 and %2").arg(apps, sites);
    }
    if (!group.blocksWebsites)
        return localized("Mac", "appGroups.row.allowing.websitesOpen", "Allowing only %1. Websites stay open")
            .arg(apps);
    return localized("Mac", "appGroups.row.allowing", "Allowing only %1 and %2").arg(apps, sites);
}

QString AppGroupsViewModel::exceptionsSummary(const AppGroup& group)
{
    if (group.apps.isEmpty() && group.websites.isEmpty())
        return localized("Mac", "appGroups.alwaysAllowed.row.empty",
            "Apps and websites no session blocks, like ones you'd need in an emergency.");
    return localized("Mac", "appGroups.alwaysAllowed.row.summary", "%1 and %2 stay open in every session")
        .arg(
            AppGroupCountTexts::apps(group.apps.size()), AppGroupCountTexts::websites(group.websites.size()));
}

void AppGroupsViewModel::refresh()
{
    State next;
    const AppGroup exceptions = m_appGroupService.exceptionsGroup();
    next.exceptions = { exceptions, PresetAppGroup::displayName(exceptions.id, exceptions.name),
        exceptionsSummary(exceptions), false };
    next.presets = rowsOf(m_appGroupService.presetGroups());
    next.custom = rowsOf(m_appGroupService.customGroups());
    // Without a failure the pointer is null and next.loadingError keeps its empty default, which
    // also clears the text of an earlier failure.
    if (const std::exception_ptr error = m_appGroupService.loadingError())
        next.loadingError = describeError(error);
    next.editor = currentAppGroupEditor(m_viewManager);
    if (next == m_state)
        return;
    m_state = std::move(next);
    Q_EMIT stateChanged(m_state);
}

QIcon AppGroupsViewModel::icon(const QString& bundleID) const
{
    return m_installedApps.icon(bundleID);
}

std::unique_ptr<EditAppGroupViewModel> AppGroupsViewModel::makeEditor() const
{
    if (!m_state.editor || !m_makeEditor)
        return nullptr;
    // The target's group may itself be absent, which asks for the editor of a new group; that is
    // different from having no target at all.
    return m_makeEditor(m_state.editor->group);
}

void AppGroupsViewModel::newGroup()
{
    showAppGroupEditor(m_viewManager, AppGroupEditorTarget::open(std::nullopt));
}

void AppGroupsViewModel::openGroup(const AppGroup& group)
{
    showAppGroupEditor(m_viewManager, AppGroupEditorTarget::open(group));
}

void AppGroupsViewModel::openExceptions()
{
    openGroup(m_appGroupService.exceptionsGroup());
}

void AppGroupsViewModel::retry()
{
    m_appGroupService.load();
}

} // namespace tarnwick
