#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

namespace tarnwick::platform {

// One occurrence of an event of the user's calendars. Identified by `id`, which tells the occurrences
// of a repeating event apart.
struct CalendarEvent
{
    QString id;
    QString title; // empty when the event has none
    QDateTime start;
    QDateTime end;
    bool isAllDay = false;
    QString calendarId;
    QString calendarName;
    bool isDeclined = false; // the user is an attendee and declined

    // The event's identifier, "-", and the start in whole seconds since 1970 (truncated toward zero).
    static QString occurrenceId(const QString& eventIdentifier, const QDateTime& start);

    bool operator==(const CalendarEvent&) const = default;
};

size_t qHash(const CalendarEvent& event, size_t seed = 0);

} // namespace tarnwick::platform

Q_DECLARE_METATYPE(tarnwick::platform::CalendarEvent)
