/*
 * Serves calendars and events from public fields a test fills in, giving nothing until access is
 * granted.
 */
#include "Platform/testing/FakeCalendarReader.h"

namespace tarnwick::platform::testing {

QCoro::Task<CalendarAccess> FakeCalendarReader::requestAccess()
{
    ++requestCount;
    if (accessAfterRequest)
        access = *accessAfterRequest;
    co_return access;
}

QList<EventCalendar> FakeCalendarReader::calendars() const
{
    if (access != CalendarAccess::granted)
        return {};
    // Sorts a copy, so the stored order stays as set.
    QList<EventCalendar> sorted = storedCalendars;
    EventCalendar::sort(sorted);
    return sorted;
}

QCoro::Task<CalendarRead> FakeCalendarReader::events(QDateTime start, QDateTime end)
{
    CalendarRead read;
    // An empty or reversed range gives an empty read and does not raise fetchCount.
    if (access != CalendarAccess::granted || end <= start)
        co_return read;
    ++fetchCount;
    if (storeFails) {
        read.storeFailed = true;
        co_return read;
    }
    for (const EventCalendar& calendar : std::as_const(storedCalendars)) {
        if (failingCalendarIds.contains(calendar.id))
            read.failedCalendarIds.append(calendar.id);
    }
    for (const CalendarEvent& event : std::as_const(storedEvents)) {
        // Both bounds are strict: an event from 9 to 10 is left out of a read from 10 to 11.
        if (event.end > start && event.start < end && !failingCalendarIds.contains(event.calendarId))
            read.events.append(event);
    }
    co_return read;
}

} // namespace tarnwick::platform::testing
