#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>

namespace tarnwick {

// One thing on a calendar day: a schedule occurrence, a session or an event of the user's calendars.
// Its times are the thing's own, not cut to the day.
struct CalendarItem
{
    enum class Kind
    {
        schedule,
        session,
        event,
    };

    enum class Status
    {
        upcoming, // not begun yet; every all-day event
        notStarted, // an occurrence under way that has no session
        live,
        completed,
        unlocked,
        endedEarly,
        emergency,
        missed,
        skipped,
        passed, // an event that has ended
    };

    QString id;
    Kind kind = Kind::event;
    QDateTime start;
    QDateTime end;
    std::optional<QString> title; // absent when a schedule's app group is gone
    Status status = Status::upcoming;
    std::optional<QUuid> scheduleId;
    bool isStrict = false;
    std::optional<QString> calendarName;
    std::optional<QDateTime> lockedFrom;
    std::optional<QDateTime> lockedUntil;
    // An event of whole days, whatever their length (a day of 23 or 25 hours included).
    bool isAllDay = false;
    int lane = 0;
    int lanes = 1;

    // "schedule:" + upper-case id + ":" + the start in whole seconds since 1970.
    static QString scheduleItemId(const QUuid& scheduleId, const QDateTime& occurrenceStart);
    static QString sessionItemId(const QUuid& sessionId);
    static QString eventItemId(const QString& eventId);

    bool operator==(const CalendarItem&) const = default;
};

size_t qHash(const CalendarItem& item, size_t seed = 0);

} // namespace tarnwick
