/*
 * Holds the fields of the schedule editor and derives the draft, the length and the hint texts
 * from them. The fields start from the schedule being edited or from defaults, each setter
 * announces a real change, and save() hands the finished draft to the schedule service. Length and
 * validity follow the edited fields, while the next occurrence follows the stored schedule. A
 * successful save or removal closes the popup; a failure keeps it open with the error.
 */
#include "Tarnwick_Mac/Schedules/EditScheduleViewModel.h"

#include "TarnwickCore/DetailedError.h"
#include "TarnwickCore/Localization.h"
#include "Tarnwick_Mac/AppGroups/AppGroupService.h"
#include "Tarnwick_Mac/Calendar/FormattedDuration.h"
#include "Tarnwick_Mac/Schedules/ScheduleService.h"
#include "Tarnwick_Mac/Schedules/ScheduleText.h"
#include "Tarnwick_Mac/Shell/ViewManager.h"

namespace tarnwick {

EditScheduleViewModel::EditScheduleViewModel(std::optional<SessionSchedule> schedule,
    ScheduleService& scheduleService, AppGroupService& appGroupService, ViewManager& viewManager,
    QObject* parent)
    : QObject(parent)
    , m_original(std::move(schedule))
    , m_scheduleService(scheduleService)
    , m_appGroupService(appGroupService)
    , m_viewManager(viewManager)
{
    if (m_original) {
        m_groupId = m_original->groupId;
        m_weekdays = m_original->weekdays;
        m_startMinute = m_original->startMinute;
        // The editor works with an end time, the schedule with a length. A start at 22:00 (1320)
        // plus 480 minutes is 1800, which wraps to 360, or 06:00.
        m_endMinute
            = (m_original->startMinute + m_original->durationMinutes) % SessionSchedule::minutesPerDay;
    } else {
        const QList<AppGroup> groups = m_appGroupService.selectableGroups();
        // With no selectable group the id stays empty, and then there is no draft to save.
        if (!groups.isEmpty())
            m_groupId = groups.first().id;
        m_weekdays = { 2, 3, 4, 5, 6 };
    }
    // The options, isNew() and the next occurrence are read live from the services, so their
    // signals are relayed as this model's own.
    connect(&m_scheduleService, &ScheduleService::schedulesChanged, this, &EditScheduleViewModel::changed);
    connect(&m_scheduleService, &ScheduleService::skippedChanged, this, &EditScheduleViewModel::changed);
    connect(&m_appGroupService, &AppGroupService::allGroupsChanged, this, &EditScheduleViewModel::changed);
}

QString EditScheduleViewModel::errorText() const
{
    return m_error ? describeError(m_error) : QString();
}

void EditScheduleViewModel::setGroupId(std::optional<QUuid> groupId)
{
    // Setting the same value again is silent, so a view that writes back what it has just read
    // does not cause another round of updates.
    if (groupId == m_groupId)
        return;
    m_groupId = groupId;
    Q_EMIT changed();
}

void EditScheduleViewModel::setStartMinute(qint64 minute)
{
    if (minute == m_startMinute)
        return;
    m_startMinute = minute;
    Q_EMIT changed();
}

void EditScheduleViewModel::setEndMinute(qint64 minute)
{
    if (minute == m_endMinute)
        return;
    m_endMinute = minute;
    Q_EMIT changed();
}

QList<AppGroup> EditScheduleViewModel::groupOptions() const
{
    return m_appGroupService.selectableGroups();
}

// Asks the service rather than trusting m_original: a schedule that is not stored, or was removed
// while the editor was open, counts as new.
bool EditScheduleViewModel::isNew() const
{
    if (!m_original)
        return true;
    for (const SessionSchedule& stored : m_scheduleService.schedules()) {
        if (stored.id == m_original->id)
            return false;
    }
    return true;
}

// The length from start to end, across midnight if need be. In C++ the remainder keeps the sign,
// hence the added day: 22:00 to 06:00 is 360 - 1320 = -960, plus 1440 gives 480. Equal times mean
// a full day, not zero.
qint64 EditScheduleViewModel::durationMinutes() const
{
    const qint64 day = SessionSchedule::minutesPerDay;
    const qint64 length = ((m_endMinute - m_startMinute) % day + day) % day;
    return length == 0 ? day : length;
}

// Builds the schedule as the fields now stand, or none without a group. What the editor does not
// offer, such as the active flag, the creation time and the last started occurrence, is carried
// over from the original so that an edit does not lose it.
std::optional<SessionSchedule> EditScheduleViewModel::draftSchedule() const
{
    if (!m_groupId)
        return std::nullopt;
    SessionSchedule draft;
    // m_newId is a member, so all drafts of a new schedule carry the same id, even when a save is
    // tried again after a failure.
    draft.id = m_original ? m_original->id : m_newId;
    draft.groupId = *m_groupId;
    draft.weekdays = m_weekdays;
    draft.startMinute = m_startMinute;
    draft.durationMinutes = durationMinutes();
    draft.isActive = m_original ? m_original->isActive : true;
    draft.createdAt = m_original ? m_original->createdAt : m_scheduleService.clock().now();
    draft.lastStartedOccurrence = m_original ? m_original->lastStartedOccurrence : std::nullopt;
    return draft;
}

bool EditScheduleViewModel::canSave() const
{
    const auto draft = draftSchedule();
    return draft && draft->isValid();
}

// Looks at the stored schedule, not the draft, so unsaved edits do not move the date shown. There
// is none for a new, removed or inactive schedule.
std::optional<EditScheduleViewModel::Occurrence> EditScheduleViewModel::nextOccurrence() const
{
    if (!m_original)
        return std::nullopt;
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

QString EditScheduleViewModel::lengthText() const
{
    const qint64 day = SessionSchedule::minutesPerDay;
    // Here equal times must stay 0, which durationMinutes() turns into a full day. They are
    // reported as too long, with the text naming the full day.
    const qint64 d = ((m_endMinute - m_startMinute) % day + day) % day;
    const QString length = formattedDuration(int(durationMinutes()));
    if (d == 0 || d > SessionSchedule::maximumDuration)
        return localized(
            "Mac", "schedules.edit.length.tooLong", "%1 is too long. A schedule can run for up to 23 hours.")
            .arg(length);
    if (d < SessionSchedule::minimumDuration)
        return localized("Mac", "schedules.edit.length.tooShort", "A schedule runs for at least 15 minutes.");
    // An end at midnight is minute 0, so 22:00 to 00:00 counts as ending the next day.
    if (m_startMinute < m_endMinute)
        return localized("Mac", "schedules.edit.length", "Locks for %1.").arg(length);
    return localized("Mac", "schedules.edit.length.nextDay", "Locks for %1, ending the next day.")
        .arg(length);
}

QString EditScheduleViewModel::nextText() const
{
    const auto next = nextOccurrence();
    if (!next)
        return {};
    const QDateTime now = m_scheduleService.clock().now();
    const QString start
        = scheduleStartText(next->start, now, ScheduleTextContext::at(now, m_scheduleService.userCalendar()));
    if (next->isSkipped)
        return localized("Mac", "schedules.edit.next.skipped", "Skipping %1. It carries on after that.")
            .arg(start);
    return localized("Mac", "schedules.edit.next", "Next: %1.").arg(start);
}

void EditScheduleViewModel::toggleWeekday(qint64 weekday)
{
    // remove() tells whether the day was in the set; if it was not, the tap means to add it.
    if (!m_weekdays.remove(weekday))
        m_weekdays.insert(weekday);
    Q_EMIT changed();
}

void EditScheduleViewModel::save()
{
    const auto draft = draftSchedule();
    if (!draft)
        return;
    try {
        m_scheduleService.save(*draft);
    } catch (...) {
        // The error is kept for errorText(), and the popup stays open with the fields untouched so
        // that the user can try again.
        m_error = std::current_exception();
        Q_EMIT changed();
        return;
    }
    close();
}

void EditScheduleViewModel::remove()
{
    // A schedule begun in this editor has nothing stored to remove.
    if (!m_original)
        return;
    try {
        m_scheduleService.remove(m_original->id);
    } catch (...) {
        m_error = std::current_exception();
        Q_EMIT changed();
        return;
    }
    close();
}

void EditScheduleViewModel::cancel()
{
    close();
}

// Skips the next occurrence or takes the skip back, identified by schedule id and start time. It
// takes effect at once, without save(), and the view learns of it through the service's
// skippedChanged, which the constructor relays.
void EditScheduleViewModel::toggleSkipNextOccurrence()
{
    const auto next = nextOccurrence();
    if (!m_original || !next)
        return;
    if (next->isSkipped)
        m_scheduleService.unskip(m_original->id, next->start);
    else
        m_scheduleService.skip(m_original->id, next->start);
}

void EditScheduleViewModel::close()
{
    // The editor is shown as a popup, so closing it is left to the view manager.
    m_viewManager.dismissPopup();
}

} // namespace tarnwick
