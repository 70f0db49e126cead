/*
 * Holds the draft behind the limit editor and writes it back through the service. The constructor
 * fills the fields from the waiting version, the given limit or defaults; the setters change them
 * and emit changed; draftLimit builds a TimeLimit from them whenever canSave or save needs one.
 * m_original stays as given at opening and supplies the identity, while storedLimit asks the
 * service again for what can change in the meantime.
 */
#include "Tarnwick_Mac/TimeLimits/EditTimeLimitViewModel.h"

#include "TarnwickCore/DetailedError.h"
#include "Tarnwick_Mac/AppGroups/AppGroupService.h"
#include "Tarnwick_Mac/Shell/ViewManager.h"
#include "Tarnwick_Mac/TimeLimits/TimeLimitService.h"
#include "Tarnwick_Mac/TimeLimits/TimeLimitTexts.h"

#include <algorithm>

namespace tarnwick {

EditTimeLimitViewModel::EditTimeLimitViewModel(std::optional<TimeLimit> limit,
    TimeLimitService& timeLimitService, AppGroupService& appGroupService, ViewManager& viewManager,
    QObject* parent)
    : QObject(parent)
    , m_original(std::move(limit))
    , m_timeLimitService(timeLimitService)
    , m_appGroupService(appGroupService)
    , m_viewManager(viewManager)
{
    std::optional<TimeLimit> source = m_original;
    if (m_original) {
        const auto pending = m_timeLimitService.state().pendingChange(m_original->id);
        // A pending change without a limit has nothing to edit, so the original stays the source.
        if (pending && pending->limit)
            source = pending->limit;
    }
    if (source) {
        m_groupId = source->groupId;
        m_minutes = source->minutes;
        m_hasWeekendMinutes = source->weekendMinutes.has_value();
        // Without a weekend amount the picker starts at the daily one: a limit of 45 minutes
        // offers 45 when the weekend is switched on, not the member default of 120.
        m_weekendMinutes = source->weekendMinutes.value_or(source->minutes);
        m_weekdays = source->weekdays;
        m_mode = source->mode;
    } else {
        // With no free group m_groupId stays empty, so draftLimit returns nothing and canSave is
        // false.
        const QList<AppGroup> groups = groupsWithoutLimit(m_appGroupService, m_timeLimitService);
        if (!groups.isEmpty())
            m_groupId = groups.first().id;
    }
    // groupOptions, storedLimit and changesWaitForTomorrow read the services at each call, so
    // observers must ask again after a service change. The drafted fields are left alone.
    connect(&m_timeLimitService, &TimeLimitService::stateChanged, this, &EditTimeLimitViewModel::changed);
    connect(&m_appGroupService, &AppGroupService::allGroupsChanged, this, &EditTimeLimitViewModel::changed);
}

QString EditTimeLimitViewModel::errorText() const
{
    return m_error ? describeError(m_error) : QString();
}

void EditTimeLimitViewModel::setGroupId(std::optional<QUuid> groupId)
{
    if (groupId == m_groupId)
        return;
    m_groupId = groupId;
    Q_EMIT changed();
}

void EditTimeLimitViewModel::setMinutes(qint64 minutes)
{
    if (minutes == m_minutes)
        return;
    m_minutes = minutes;
    Q_EMIT changed();
}

void EditTimeLimitViewModel::setHasWeekendMinutes(bool has)
{
    if (has == m_hasWeekendMinutes)
        return;
    m_hasWeekendMinutes = has;
    Q_EMIT changed();
}

void EditTimeLimitViewModel::setWeekendMinutes(qint64 minutes)
{
    if (minutes == m_weekendMinutes)
        return;
    m_weekendMinutes = minutes;
    Q_EMIT changed();
}

void EditTimeLimitViewModel::setMode(TimeLimitMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    Q_EMIT changed();
}

QList<AppGroup> EditTimeLimitViewModel::groupOptions() const
{
    if (!m_original)
        return groupsWithoutLimit(m_appGroupService, m_timeLimitService);
    QList<AppGroup> own;
    for (const AppGroup& group : m_appGroupService.groups()) {
        if (group.id == m_original->groupId)
            own.append(group);
    }
    return own;
}

const QList<qint64>& EditTimeLimitViewModel::fixedMinuteOptions()
{
    static const QList<qint64> options { 5, 10, 15, 20, 30, 45, 60, 90, 120, 150, 180, 240, 300, 360, 480 };
    return options;
}

QList<qint64> EditTimeLimitViewModel::minuteOptions() const
{
    QList<qint64> options = fixedMinuteOptions();
    options << m_minutes << m_weekendMinutes;
    // std::unique drops only neighbouring equals, so sorting comes first. With 60 and 75 as
    // current values the list holds 60, 60, 75 and ends with 16 values, the fixed 15 plus 75.
    std::sort(options.begin(), options.end());
    options.erase(std::unique(options.begin(), options.end()), options.end());
    return options;
}

std::optional<TimeLimit> EditTimeLimitViewModel::storedLimit() const
{
    if (!m_original)
        return std::nullopt;
    for (const TimeLimit& limit : m_timeLimitService.sortedLimits()) {
        if (limit.id == m_original->id)
            return limit;
    }
    return std::nullopt;
}

bool EditTimeLimitViewModel::changesWaitForTomorrow() const
{
    const auto stored = storedLimit();
    if (!stored || !stored->isActive)
        return false;
    // Created at 12:00:00, a limit gives 899 at 12:14:59 and may still change freely; at 12:15:00
    // it gives 900 and changes wait.
    return stored->createdAt.secsTo(m_timeLimitService.clock().now()) >= graceSeconds;
}

std::optional<TimeLimit> EditTimeLimitViewModel::draftLimit() const
{
    if (!m_groupId)
        return std::nullopt;
    TimeLimit draft;
    // m_newId is made once per editor, so each draft of a new limit, also a retry after a refused
    // save, has the same id.
    draft.id = m_original ? m_original->id : m_newId;
    draft.groupId = *m_groupId;
    draft.minutes = m_minutes;
    draft.weekendMinutes = m_hasWeekendMinutes ? std::optional<qint64>(m_weekendMinutes) : std::nullopt;
    draft.weekdays = m_weekdays;
    draft.mode = m_mode;
    // The on/off state is taken from the service as it is now, so saving does not undo a switch
    // made while the editor was open.
    if (const auto stored = storedLimit())
        draft.isActive = stored->isActive;
    else
        draft.isActive = m_original ? m_original->isActive : true;
    // Keeping the first creation time means an edit does not start a new grace period.
    draft.createdAt = m_original ? m_original->createdAt : m_timeLimitService.clock().now();
    return draft;
}

bool EditTimeLimitViewModel::canSave() const
{
    const auto draft = draftLimit();
    return draft && draft->isValid();
}

void EditTimeLimitViewModel::toggleWeekday(qint64 weekday)
{
    if (!m_weekdays.remove(weekday))
        m_weekdays.insert(weekday);
    Q_EMIT changed();
}

void EditTimeLimitViewModel::save()
{
    const auto draft = draftLimit();
    if (!draft)
        return;
    try {
        m_timeLimitService.save(*draft);
    } catch (...) {
        // The popup stays open with the draft untouched, so the user can correct it and save
        // again.
        m_error = std::current_exception();
        Q_EMIT changed();
        return;
    }
    close();
}

void EditTimeLimitViewModel::remove()
{
    if (!m_original)
        return;
    m_timeLimitService.deleteLimit(m_original->id);
    close();
}

void EditTimeLimitViewModel::cancel()
{
    close();
}

void EditTimeLimitViewModel::close()
{
    m_viewManager.dismissPopup();
}

} // namespace tarnwick
