/*
 * Builds sessions, calendar events and calendar items for the calendar tests, so that a test
 * passes little more than the times it is about. The three helpers work independently and keep no
 * state. Whatever they don't set stays at the default of its type, and a caller may overwrite
 * fields afterwards.
 */
#pragma once

#include "../Schedules/ScheduleTestSupport.h"
#include "Platform/Calendar/CalendarEvent.h"
#include "TarnwickApp/Calendar/CalendarItem.h"
#include "TarnwickApp/Sessions/LockSession.h"

#include <QDateTime>
#include <QUuid>

namespace tarnwick::test {

// A finished (or, without `minutes`, running) session of `schedule` from `start`.
inline LockSession sessionAt(const QDateTime& start, std::optional<int> minutes,
    std::optional<QUuid> schedule = std::nullopt,
    std::optional<LockSession::Outcome> outcome = LockSession::Outcome::completed)
{
    LockSession session;
    session.id = QUuid::createUuid();
    session.groupId = QUuid::createUuid();
    session.groupName = QStringLiteral("Social");
    session.startTime = start;
    session.goalMinutes = minutes;
    session.scheduleId = schedule;
    // Without `minutes` the end and the outcome stay at their defaults, and the `outcome` argument
    // is ignored.
    if (minutes) {
        session.endTime = start.addSecs(qint64(*minutes) * 60);
        session.outcome = outcome;
    }
    return session;
}

inline platform::CalendarEvent eventAt(const QString& id, const QDateTime& start, const QDateTime& end,
    const QString& title = QStringLiteral("Standup"), const QString& calendarId = QStringLiteral("work"))
{
    platform::CalendarEvent event;
    // The stored id is made from both `id` and `start`, so compare it with occurrenceId(id,
    // start), not with `id`.
    event.id = platform::CalendarEvent::occurrenceId(id, start);
    event.title = title;
    event.start = start;
    event.end = end;
    event.calendarId = calendarId;
    event.calendarName = QStringLiteral("Work");
    return event;
}

inline CalendarItem itemAt(const QDateTime& start, const QDateTime& end, const QString& id = QString())
{
    CalendarItem item;
    item.id = id;
    item.kind = CalendarItem::Kind::schedule;
    item.start = start;
    item.end = end;
    return item;
}

} // namespace tarnwick::test
