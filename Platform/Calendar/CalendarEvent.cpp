/*
 * Builds the ids that tell a repeating event's occurrences apart, and hashes events.
 */
#include "Platform/Calendar/CalendarEvent.h"

#include <QHashFunctions>

namespace tarnwick::platform {

QString CalendarEvent::occurrenceId(const QString& eventIdentifier, const QDateTime& start)
{
    // Milliseconds divided in integers truncate toward zero, also before 1970.
    const qint64 seconds = start.toMSecsSinceEpoch() / 1000;
    // A start at 1500 ms gives the suffix "-1"; starts within the same second share an id.
    return eventIdentifier + QLatin1Char('-') + QString::number(seconds);
}

size_t qHash(const CalendarEvent& event, size_t seed)
{
    // Covers the same fields as the defaulted operator==, so equal events hash equally; a new
    // field belongs here too.
    QtPrivate::QHashCombine combine;
    seed = combine(seed, event.id);
    seed = combine(seed, event.title);
    seed = combine(seed, event.start);
    seed = combine(seed, event.end);
    seed = combine(seed, event.isAllDay);
    seed = combine(seed, event.calendarId);
    seed = combine(seed, event.calendarName);
    seed = combine(seed, event.isDeclined);
    return seed;
}

} // namespace tarnwick::platform
