/*
 * Keeps an in-memory list of groups in step with the repository. load fills and sorts the list,
 * and the query methods return filtered copies of it. save and remove write to the repository
 * first, so a throw there leaves the list as it was and emits nothing. Only then do they replace
 * the list, emit allGroupsChanged followed by the more specific signal, and report to analytics
 * last.
 */
#include "TarnwickApp/AppGroups/AppGroupService.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickAnalytics/ConfigurationAnalyticsEvent.h"
#include "TarnwickApp/AppGroups/AppGroupError.h"
#include "TarnwickCore/AppGroupRules.h"
#include "TarnwickCore/Observable.h"
#include "TarnwickCore/PresetAppGroup.h"

#include <algorithm>

namespace tarnwick {
namespace {

// Position among Essentials and Distractions, or -1.
int presetPosition(const QUuid& id)
{
    const auto& presets = PresetAppGroup::predefined();
    for (size_t i = 0; i < presets.size(); ++i) {
        if (presets[i].id == id)
            return int(i);
    }
    return -1;
}

bool isExceptions(const QUuid& id)
{
    return id == PresetAppGroup::exceptions().id;
}

// Two presets sort by their position and a preset goes ahead of any other group. Exceptions has
// position -1, so it sorts by creation time among the user's groups.
bool comesBefore(const AppGroup& a, const AppGroup& b)
{
    const int presetA = presetPosition(a.id);
    const int presetB = presetPosition(b.id);
    if (presetA >= 0 && presetB >= 0)
        return presetA < presetB;
    if (presetA >= 0 || presetB >= 0)
        return presetA >= 0;
    return a.createdAt < b.createdAt;
}

} // namespace

AppGroupService::AppGroupService(
    AppGroupRepository& repository, AnalyticsHub& analytics, const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_analytics(analytics)
    , m_clock(clock)
{ }

AppGroupService::~AppGroupService() = default;

void AppGroupService::setAllGroups(QList<AppGroup> groups)
{
    // Compared before the move, which gives up the contents of groups. The signal waits until the
    // member is set, so slots read the new list.
    const bool changed = m_allGroups != groups;
    m_allGroups = std::move(groups);
    if (changed)
        Q_EMIT allGroupsChanged();
}

void AppGroupService::setLoadingError(std::exception_ptr error)
{
    tarnwick::setAndNotify(this, m_loadingError, std::move(error), &AppGroupService::loadingErrorChanged);
}

void AppGroupService::load()
{
    // Everything is collected in a local list, so a failure partway through keeps the previously
    // loaded groups in place and only sets the error.
    QList<AppGroup> fetched;
    try {
        fetched = m_repository.fetchAll();
        for (const PresetAppGroup& preset : PresetAppGroup::predefined()) {
            const bool listed = std::any_of(fetched.cbegin(), fetched.cend(),
                [&](const AppGroup& group) { return group.id == preset.id; });
            // A stored preset that cannot be read is left alone, not replaced by an empty one.
            if (listed || m_repository.contains(preset.id))
                continue;
            AppGroup group;
            group.id = preset.id;
            group.name = preset.name;
            group.blockType = preset.blockType;
            group.blocksWebsites = true;
            group.createdAt = m_clock.now();
            group.updatedAt = group.createdAt;
            m_repository.save(group);
            fetched.append(group);
        }
    } catch (...) {
        setLoadingError(std::current_exception());
        return;
    }
    // Groups with equal creation times keep the order in which they were fetched.
    std::stable_sort(fetched.begin(), fetched.end(), comesBefore);
    setAllGroups(std::move(fetched));
    setLoadingError(nullptr);
}

QList<AppGroup> AppGroupService::groups() const
{
    QList<AppGroup> list;
    for (const AppGroup& group : m_allGroups) {
        if (!isExceptions(group.id))
            list.append(group);
    }
    return list;
}

QList<AppGroup> AppGroupService::presetGroups() const
{
    QList<AppGroup> list;
    for (const AppGroup& group : groups()) {
        if (presetPosition(group.id) >= 0)
            list.append(group);
    }
    return list;
}

QList<AppGroup> AppGroupService::customGroups() const
{
    QList<AppGroup> list;
    for (const AppGroup& group : groups()) {
        if (!group.isPreset())
            list.append(group);
    }
    return list;
}

QList<AppGroup> AppGroupService::selectableGroups() const
{
    QList<AppGroup> list;
    for (const AppGroup& group : groups()) {
        // Custom groups are listed without a check. A preset of type allow passes at once, while
        // one of type block stays out until it has an app, or a website with blocksWebsites on.
        if (!group.isPreset() || group.hasSomethingToBlock())
            list.append(group);
    }
    return list;
}

AppGroup AppGroupService::exceptionsGroup() const
{
    for (const AppGroup& group : m_allGroups) {
        if (isExceptions(group.id))
            return group;
    }
    return AppGroup::emptyPreset(m_clock.now());
}

bool AppGroupService::isNameTaken(const QString& name, const QUuid& excludingGroupId) const
{
    // Exceptions is exempt in both directions: its own name is not checked here, and groups()
    // leaves it out of the names that others are compared with.
    if (isExceptions(excludingGroupId))
        return false;
    QStringList others;
    for (const AppGroup& group : groups()) {
        if (group.id != excludingGroupId)
            others.append(group.name);
    }
    // Stays empty when no listed group has the id, as for a group that is just being created.
    std::optional<QString> currentName;
    for (const AppGroup& group : m_allGroups) {
        if (group.id == excludingGroupId) {
            currentName = group.name;
            break;
        }
    }
    return AppGroupRules::isNameTaken(name, currentName, others);
}

void AppGroupService::save(const AppGroup& group)
{
    // Both checks come before any write. This one applies to Exceptions as well, unlike the name
    // check that follows.
    if (!AppGroupRules::isValidNameLength(group.name) || !group.hasSomethingToBlock())
        throw AppGroupError::invalid();
    if (isNameTaken(group.name, group.id))
        throw AppGroupError::nameTaken();

    // The caller's group keeps its old updatedAt. The stamped copy is the one that is stored,
    // listed and sent with groupSaved.
    AppGroup saved = group;
    saved.updatedAt = m_clock.now();
    m_repository.save(saved);

    QList<AppGroup> list = m_allGroups;
    const auto existing
        = std::find_if(list.begin(), list.end(), [&](const AppGroup& g) { return g.id == saved.id; });
    // Decided before the append below, which may invalidate the iterator. An existing group keeps
    // its slot and a new one goes last; the list is not sorted again until the next load.
    const bool isNew = existing == list.end();
    if (isNew)
        list.append(saved);
    else
        *existing = saved;
    m_allGroups = std::move(list);
    Q_EMIT allGroupsChanged();
    Q_EMIT groupSaved(saved, isNew);

    trackSaved(saved, isNew);
}

void AppGroupService::trackSaved(const AppGroup& group, bool isNew)
{
    AppGroupAnalyticsDetails details;
    details.appsCount = int(group.apps.size());
    details.websitesCount = int(group.websites.size());
    details.appGroupKind = AppGroup::analyticsKind(group.id);
    details.blockType = toString(group.blockType);
    details.blocksWebsites = group.blocksWebsites;

    // Returning early keeps Exceptions out of the app-group events, so even its first save is not
    // counted as a custom group.
    if (isExceptions(group.id)) {
        m_analytics.track(ConfigurationAnalyticsEvent::alwaysAllowedSaved(details));
        m_analytics.trackFeatureUsed(AnalyticsFeature::alwaysAllowedApps());
        return;
    }
    m_analytics.track(ConfigurationAnalyticsEvent::appGroupSaved(details, isNew));
    // Only the first save counts as use of the feature; later edits send just the saved event.
    if (isNew)
        m_analytics.trackFeatureUsed(AnalyticsFeature::customAppGroup());
}

void AppGroupService::remove(const AppGroup& group)
{
    // Only the id is used, so an outdated copy of a group still removes the stored one.
    m_repository.remove(group.id);
    QList<AppGroup> list = m_allGroups;
    list.removeIf([&](const AppGroup& g) { return g.id == group.id; });
    m_allGroups = std::move(list);
    Q_EMIT allGroupsChanged();
    Q_EMIT groupRemoved(group.id);
    m_analytics.track(ConfigurationAnalyticsEvent::appGroupDeleted());
}

} // namespace tarnwick
