/*
 * Holds the draft of a new or existing time limit and works out what its form shows. The
 * constructor copies the limit, or its pending change, into a state; setters change single fields
 * through m_editor, which is given derived() to fill in options, texts and canSave. Changes of the
 * limits, the groups or the language go through refresh(). Only save() and remove() hand anything
 * to the service.
 */
#include "TarnwickApp/TimeLimits/EditTimeLimitViewModel.h"

#include "Platform/InstalledApps/ApplicationIcons.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/AppGroups/InstalledApps.h"
#include "TarnwickApp/Calendar/FormattedDuration.h"
#include "TarnwickApp/TimeLimits/TimeLimitService.h"
#include "TarnwickApp/TimeLimits/TimeLimitTexts.h"
#include "TarnwickCore/DetailedError.h"
#include "TarnwickCore/Localization.h"

#include <algorithm>

namespace tarnwick {

EditTimeLimitViewModel::EditTimeLimitViewModel(std::optional<TimeLimit> limit,
    TimeLimitService& timeLimitService, AppGroupService& appGroupService, PopupHandle popup,
    InstalledApps* installedApps, QObject* parent)
    : QObject(parent)
    , m_original(std::move(limit))
    , m_timeLimitService(timeLimitService)
    , m_appGroupService(appGroupService)
    , m_installedApps(installedApps)
    , m_editor(
          popup, [this](State state) { return derived(std::move(state)); },
          [this](const State& state) { Q_EMIT stateChanged(state); })
{
    // A change already waiting for this limit is what the form opens with, so the user goes on
    // from the last edit and not from the values before it. A pending change that carries no limit
    // leaves the original as the source.
    std::optional<TimeLimit> source = m_original;
    if (m_original) {
        const auto pending = m_timeLimitService.state().pendingChange(m_original->id);
        if (pending && pending->limit)
            source = pending->limit;
    }
    State state;
    if (source) {
        state.groupId = source->groupId;
        state.minutes = source->minutes;
        state.hasWeekendMinutes = source->weekendMinutes.has_value();
        // Without weekend minutes the field starts at the weekday value: for a 60-minute limit,
        // turning them on begins at 60.
        state.weekendMinutes = source->weekendMinutes.value_or(source->minutes);
        state.weekdays = source->weekdays;
        state.mode = source->mode;
    } else {
        // A new limit starts on the first group offered; with none, groupId stays empty and
        // canSave is false.
        const QList<AppGroup> groups = groupsWithoutLimit(m_appGroupService, m_timeLimitService);
        if (!groups.isEmpty())
            state.groupId = groups.first().id;
    }
    m_editor.start(std::move(state));
    connect(&m_timeLimitService, &TimeLimitService::stateChanged, this, &EditTimeLimitViewModel::refresh);
    connect(&m_appGroupService, &AppGroupService::allGroupsChanged, this, &EditTimeLimitViewModel::refresh);
    // The duration and error texts are made in derived(), so a new language needs them made again.
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this,
        &EditTimeLimitViewModel::refresh);
}

QIcon EditTimeLimitViewModel::appIcon(const QString& bundleID) const
{
    return m_installedApps ? m_installedApps->icon(bundleID) : platform::ApplicationIcons::genericIcon();
}

const QList<qint64>& EditTimeLimitViewModel::fixedMinuteOptions()
{
    static const QList<qint64> options { 5, 10, 15, 20, 30, 45, 60, 90, 120, 150, 180, 240, 300, 360, 480 };
    return options;
}

// The limit as the service holds it now, which may differ from m_original, the copy taken when the
// form opened. Nothing for a new limit or one deleted since.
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

std::optional<TimeLimit> EditTimeLimitViewModel::draftFrom(const State& state) const
{
    if (!state.groupId)
        return std::nullopt;
    TimeLimit draft;
    // A new limit has the same m_newId in every draft, not a fresh id for each call.
    draft.id = m_original ? m_original->id : m_newId;
    draft.groupId = *state.groupId;
    draft.minutes = state.minutes;
    draft.weekendMinutes
        = state.hasWeekendMinutes ? std::optional<qint64>(state.weekendMinutes) : std::nullopt;
    draft.weekdays = state.weekdays;
    draft.mode = state.mode;
    // This form does not edit isActive, so the service's present value wins: a limit switched off
    // while the form is open is not switched on again by saving. The original's value serves once
    // the stored limit is gone, and a new limit starts active.
    if (const auto stored = storedLimit())
        draft.isActive = stored->isActive;
    else
        draft.isActive = m_original ? m_original->isActive : true;
    // An existing limit keeps its creation time, from which derived() counts the grace period;
    // saving must not restart it.
    draft.createdAt = m_original ? m_original->createdAt : m_timeLimitService.clock().now();
    return draft;
}

std::optional<TimeLimit> EditTimeLimitViewModel::draftLimit() const
{
    return draftFrom(m_editor.state());
}

EditTimeLimitViewModel::State EditTimeLimitViewModel::derived(State state) const
{
    state.isNew = !m_original;
    state.groupOptions.clear();
    if (!m_original) {
        state.groupOptions = groupsWithoutLimit(m_appGroupService, m_timeLimitService);
    } else {
        // An existing limit is offered its own group alone, or an empty list if that group no
        // longer exists.
        for (const AppGroup& group : m_appGroupService.groups()) {
            if (group.id == m_original->groupId)
                state.groupOptions.append(group);
        }
    }
    // The draft's own values must be selectable even when they are not fixed options: 25 weekday
    // and 60 weekend minutes add 25 between 20 and 30, while the second 60 is dropped. Sorting
    // comes first because std::unique removes only neighbouring duplicates.
    QList<qint64> options = fixedMinuteOptions();
    options << state.minutes << state.weekendMinutes;
    std::sort(options.begin(), options.end());
    options.erase(std::unique(options.begin(), options.end()), options.end());
    state.minuteOptionTexts.clear();
    for (qint64 minutes : options)
        state.minuteOptionTexts.append(formattedDuration(int(minutes)));
    // Moved only after the loop has read it; each text has the index of its option.
    state.minuteOptions = std::move(options);
    const auto stored = storedLimit();
    // A new, deleted or inactive limit does not wait. For an active one the grace period is over
    // at exactly graceSeconds after creation.
    state.changesWaitForTomorrow = stored && stored->isActive
        && stored->createdAt.secsTo(m_timeLimitService.clock().now()) >= graceSeconds;
    state.errorText = state.error ? describeError(state.error) : QString();
    // Built from the state being derived; draftLimit() would read the editor's own state instead.
    const auto draft = draftFrom(state);
    state.canSave = draft && draft->isValid();
    return state;
}

void EditTimeLimitViewModel::refresh()
{
    m_editor.refresh();
}

void EditTimeLimitViewModel::setGroupId(std::optional<QUuid> groupId)
{
    m_editor.edit([&](State& state) { state.groupId = groupId; });
}

void EditTimeLimitViewModel::setMinutes(qint64 minutes)
{
    m_editor.edit([&](State& state) { state.minutes = minutes; });
}

void EditTimeLimitViewModel::setHasWeekendMinutes(bool has)
{
    // The weekend value itself is kept, so switching off and on again brings it back; draftFrom()
    // leaves it out while this is off.
    m_editor.edit([&](State& state) { state.hasWeekendMinutes = has; });
}

void EditTimeLimitViewModel::setWeekendMinutes(qint64 minutes)
{
    m_editor.edit([&](State& state) { state.weekendMinutes = minutes; });
}

void EditTimeLimitViewModel::setMode(TimeLimitMode mode)
{
    m_editor.edit([&](State& state) { state.mode = mode; });
}

void EditTimeLimitViewModel::toggleWeekday(qint64 weekday)
{
    m_editor.edit([&](State& state) { DraftEditor<State>::toggle(state.weekdays, weekday); });
}

void EditTimeLimitViewModel::save()
{
    // Without a group there is no draft, and nothing is committed.
    if (const auto draft = draftLimit())
        m_editor.commit([&] { m_timeLimitService.save(*draft); });
}

void EditTimeLimitViewModel::remove()
{
    // A new limit has nothing stored to delete.
    if (m_original)
        m_editor.commit([&] { m_timeLimitService.deleteLimit(m_original->id); });
}

void EditTimeLimitViewModel::cancel()
{
    m_editor.close();
}

} // namespace tarnwick
