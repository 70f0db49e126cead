/*
 * Backs the form for one schedule, new or existing. The setters change the state through the draft
 * editor, which is given derived() to work out the texts, group options and canSave, and a
 * callback that emits stateChanged. Changes to schedules, skips, groups or the language go through
 * refresh(). save() builds a whole schedule from the draft and commits it to the service, while
 * skipping an occurrence goes straight to the service.
 */
#include "TarnwickApp/Schedules/EditScheduleViewModel.h"

#include "Platform/InstalledApps/ApplicationIcons.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/AppGroups/InstalledApps.h"
#include "TarnwickApp/Calendar/FormattedDuration.h"
#include "TarnwickApp/Schedules/ScheduleService.h"
#include "TarnwickApp/Schedules/ScheduleText.h"
#include "TarnwickCore/DetailedError.h"
#include "TarnwickCore/Localization.h"

namespace tarnwick {

EditScheduleViewModel::EditScheduleViewModel(std::optional<SessionSchedule> schedule,
    ScheduleService& scheduleService, AppGroupService& appGroupService, PopupHandle popup,
    InstalledApps* installedApps, QObject* parent)
    : QObject(parent)
    , m_original(std::move(schedule))
    , m_scheduleService(scheduleService)
    , m_appGroupService(appGroupService)
    , m_installedApps(installedApps)
    , m_editor(
          popup, [this](State state) { return derived(std::move(state)); },
          [this](const State& state) { Q_EMIT stateChanged(state); })
{
    State state;
    if (m_original) {
        state.groupId = m_original->groupId;
        state.weekdays = m_original->weekdays;
        state.startMinute = m_original->startMinute;
        // The form holds an end time, not a length, and it wraps at midnight: start 1320 (22:00)
        // plus 600 minutes is 1920, which becomes 480 (08:00).
        state.endMinute
            = (m_original->startMinute + m_original->durationMinutes) % SessionSchedule::minutesPerDay;
    } else {
        // A new schedule begins with the first selectable group. If there is none, groupId stays
        // empty and canSave stays false until one is chosen.
        const QList<AppGroup> groups = m_appGroupService.selectableGroups();
        if (!groups.isEmpty())
            state.groupId = groups.first().id;
        state.weekdays = { 2, 3, 4, 5, 6 };
    }
    m_editor.start(std::move(state));
    connect(&m_scheduleService, &ScheduleService::schedulesChanged, this, &EditScheduleViewModel::refresh);
    connect(&m_scheduleService, &ScheduleService::skippedChanged, this, &EditScheduleViewModel::refresh);
    connect(&m_appGroupService, &AppGroupService::allGroupsChanged, this, &EditScheduleViewModel::refresh);
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this,
        &EditScheduleViewModel::refresh);
}

QIcon EditScheduleViewModel::appIcon(const QString& bundleID) const
{
    // The installed apps are optional; without them each app gets the generic icon.
    return m_installedApps ? m_installedApps->icon(bundleID) : platform::ApplicationIcons::genericIcon();
}

qint64 EditScheduleViewModel::durationMinutes(qint64 startMinute, qint64 endMinute)
{
    const qint64 day = SessionSchedule::minutesPerDay;
    // In C++ the remainder keeps the sign, so adding a day lifts negative results: 22:00 to 07:00
    // is 420 - 1320 = -900, which becomes 540. Equal start and end count as a full day, not as 0.
    const qint64 length = ((endMinute - startMinute) % day + day) % day;
    return length == 0 ? day : length;
}

std::optional<SessionSchedule> EditScheduleViewModel::draftSchedule() const
{
    const State& state = m_editor.state();
    // Without a group there is no draft, and save() then does nothing.
    if (!state.groupId)
        return std::nullopt;
    SessionSchedule draft;
    // An existing schedule keeps its id, active flag, creation time and last started occurrence,
    // so saving replaces just what the form edits.
    draft.id = m_original ? m_original->id : m_newId;
    draft.groupId = *state.groupId;
    draft.weekdays = state.weekdays;
    draft.startMinute = state.startMinute;
    draft.durationMinutes = durationMinutes(state.startMinute, state.endMinute);
    draft.isActive = m_original ? m_original->isActive : true;
    draft.createdAt = m_original ? m_original->createdAt : m_scheduleService.clock().now();
    draft.lastStartedOccurrence = m_original ? m_original->lastStartedOccurrence : std::nullopt;
    return draft;
}

std::optional<EditScheduleViewModel::Occurrence> EditScheduleViewModel::findNextOccurrence() const
{
    if (!m_original)
        return std::nullopt;
    // Searches the stored schedules, not the draft, so unsaved edits do not move the next
    // occurrence. A schedule that is inactive or has been removed meanwhile has none.
    for (const SessionSchedule& stored : m_scheduleService.schedules()) {
        if (stored.id != m_original->id)
            continue;
        if (!stored.isActive)
            return std::nullopt;
        const auto start
            = stored.nextStart(m_scheduleService.clock().now(), m_scheduleService.userCalendar());
        if (!start)
            return std::nullopt;
        return Occurrence { *start, m_scheduleService.isSkipped(stored.id, *start) };
    }
    return std::nullopt;
}

namespace {

QString scheduleLengthText(qint64 startMinute, qint64 endMinute, qint64 duration)
{
    const qint64 day = SessionSchedule::minutesPerDay;
    // The same wrap as in durationMinutes(), except that equal start and end stay 0. That case is
    // caught below as too long, and the text names the full day passed in as duration.
    const qint64 d = ((endMinute - startMinute) % day + day) % day;
    const QString length = formattedDuration(int(duration));
    if (d == 0 || d > SessionSchedule::maximumDuration)
        return localized(
            "Mac", "schedules.edit.length.tooLong", "%1 is too long. A schedule can run for up to 23 hours.")
            .arg(length);
    if (d < SessionSchedule::minimumDuration)
        return localized("Mac", "schedules.edit.length.tooShort", "A schedule runs for at least 15 minutes.");
    // Equal times have already returned, so a start that is not before the end means the schedule
    // crosses midnight. 22:00 to 00:00 also reads as ending the next day, since its end minute is
    // 0.
    if (startMinute < endMinute)
        return localized("Mac", "schedules.edit.length", "Locks for %1.").arg(length);
    return localized("Mac", "schedules.edit.length.nextDay", "Locks for %1, ending the next day.")
        .arg(length);
}

} // namespace

EditScheduleViewModel::State EditScheduleViewModel::derived(State state) const
{
    // Looked up on each derivation: if the schedule is removed while the form is open, the form
    // turns into one for a new schedule, though a save still uses the original id.
    state.isNew = true;
    if (m_original) {
        for (const SessionSchedule& stored : m_scheduleService.schedules()) {
            if (stored.id == m_original->id)
                state.isNew = false;
        }
    }
    state.groupOptions = m_appGroupService.selectableGroups();
    state.lengthText = scheduleLengthText(
        state.startMinute, state.endMinute, durationMinutes(state.startMinute, state.endMinute));
    state.nextOccurrence = findNextOccurrence();
    // The incoming state may still carry the previous text, which must not outlast its occurrence.
    state.nextText.clear();
    if (state.nextOccurrence) {
        // One moment serves both the text and its context, so the two cannot disagree around
        // midnight.
        const QDateTime now = m_scheduleService.clock().now();
        const QString start = scheduleStartText(
            state.nextOccurrence->start, now, ScheduleTextContext::at(now, m_scheduleService.userCalendar()));
        state.nextText = state.nextOccurrence->isSkipped
            ? localized("Mac", "schedules.edit.next.skipped", "Skipping %1. It carries on after that.")
                  .arg(start)
            : localized("Mac", "schedules.edit.next", "Next: %1.").arg(start);
    }
    state.errorText = state.error ? describeError(state.error) : QString();
    state.canSave = false;
    if (state.groupId) {
        // A throwaway draft with just the edited fields; isValid() has the last word, so its rules
        // are not repeated here.
        SessionSchedule draft;
        draft.groupId = *state.groupId;
        draft.weekdays = state.weekdays;
        draft.startMinute = state.startMinute;
        draft.durationMinutes = durationMinutes(state.startMinute, state.endMinute);
        state.canSave = draft.isValid();
    }
    return state;
}

void EditScheduleViewModel::refresh()
{
    m_editor.refresh();
}

void EditScheduleViewModel::setGroupId(std::optional<QUuid> groupId)
{
    m_editor.edit([&](State& state) { state.groupId = groupId; });
}

void EditScheduleViewModel::setStartMinute(qint64 minute)
{
    m_editor.edit([&](State& state) { state.startMinute = minute; });
}

void EditScheduleViewModel::setEndMinute(qint64 minute)
{
    m_editor.edit([&](State& state) { state.endMinute = minute; });
}

void EditScheduleViewModel::toggleWeekday(qint64 weekday)
{
    m_editor.edit([&](State& state) { DraftEditor<State>::toggle(state.weekdays, weekday); });
}

void EditScheduleViewModel::save()
{
    // The draft is built before the commit starts, so the service receives the values as they
    // stood at that moment.
    if (const auto draft = draftSchedule())
        m_editor.commit([&] { m_scheduleService.save(*draft); });
}

void EditScheduleViewModel::remove()
{
    // A form opened without a schedule has nothing to remove.
    if (m_original)
        m_editor.commit([&] { m_scheduleService.remove(m_original->id); });
}

void EditScheduleViewModel::cancel()
{
    m_editor.close();
}

void EditScheduleViewModel::toggleSkipNextOccurrence()
{
    // Looked up again rather than read from the state, so the toggle acts on the occurrence that
    // is next now. It takes effect without save(), and cancel() does not undo it.
    const auto next = findNextOccurrence();
    if (!m_original || !next)
        return;
    if (next->isSkipped)
        m_scheduleService.unskip(m_original->id, next->start);
    else
        m_scheduleService.skip(m_original->id, next->start);
}

} // namespace tarnwick
