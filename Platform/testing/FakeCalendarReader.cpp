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
    QList<EventCalendar> sorted = storedCalendars;
    EventCalendar::sort(sorted);
    return sorted;
}

QCoro::Task<QList<CalendarEvent>> FakeCalendarReader::events(QDateTime start, QDateTime end)
{
    QList<CalendarEvent> found;
    if (access != CalendarAccess::granted || end <= start)
        co_return found;
    ++fetchCount;
    for (const CalendarEvent& event : std::as_const(storedEvents)) {
        if (event.end > start && event.start < end)
            found.append(event);
    }
    co_return found;
}

} // namespace tarnwick::platform::testing
