/*
 * Turns the reader's state, time ranges and read results into CBOR maps and back. Each put
 * function adds its keys to a message the caller has already made, and the matching Of function
 * takes them out again, so a key changed on one side must change on the other. Decoding is strict
 * about what identifies or places an item and lenient about the rest: a missing id or time refuses
 * the whole message, while a missing title just comes out empty.
 */
#include "Platform/Calendar/CalendarChannel.h"

#include <QCborArray>
#include <QTimeZone>

namespace tarnwick::platform::calendarchannel {

namespace {

// A missing key gives an undefined value, which converts to an empty string, false or an empty
// container. Callers therefore test the type first wherever absence must count as an error.
QCborValue field(const QCborMap& map, const char* key)
{
    return map.value(QLatin1String(key));
}

// Times cross as milliseconds since 1970; the reader's times are all in UTC.
QCborValue timeValue(const QDateTime& time)
{
    // An invalid time crosses as undefined, which timeOf refuses, so one event without a valid
    // start or end fails the whole read on the other side. Half a second past 1970-01-01T00:00:01Z
    // crosses as 1500.
    return time.isValid() ? QCborValue(time.toMSecsSinceEpoch()) : QCborValue();
}

std::optional<QDateTime> timeOf(const QCborValue& value)
{
    if (!value.isInteger())
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(value.toInteger(), Qt::UTC);
}

std::optional<CalendarAccess> accessOf(const QString& name)
{
    // Matching against toString keeps the names in one place, but the list is written out by hand:
    // a new state missing from it would be sent and then refused here.
    for (const CalendarAccess access :
        { CalendarAccess::notAsked, CalendarAccess::denied, CalendarAccess::granted })
        if (toString(access) == name)
            return access;
    return std::nullopt;
}

QCborMap calendarMap(const EventCalendar& calendar)
{
    return { { QLatin1String("id"), calendar.id }, { QLatin1String("name"), calendar.name },
        { QLatin1String("account"), calendar.account } };
}

QCborMap eventMap(const CalendarEvent& event)
{
    return { { QLatin1String("id"), event.id }, { QLatin1String("title"), event.title },
        { QLatin1String("start"), timeValue(event.start) }, { QLatin1String("end"), timeValue(event.end) },
        { QLatin1String("allDay"), event.isAllDay }, { QLatin1String("calendarId"), event.calendarId },
        { QLatin1String("calendarName"), event.calendarName },
        { QLatin1String("declined"), event.isDeclined } };
}

std::optional<CalendarEvent> eventOf(const QCborMap& map)
{
    const std::optional<QDateTime> start = timeOf(field(map, "start"));
    const std::optional<QDateTime> end = timeOf(field(map, "end"));
    if (!field(map, "id").isString() || !start || !end)
        return std::nullopt;
    return CalendarEvent { field(map, "id").toString(), field(map, "title").toString(), *start, *end,
        field(map, "allDay").toBool(), field(map, "calendarId").toString(),
        field(map, "calendarName").toString(), field(map, "declined").toBool() };
}

} // namespace

void putState(QCborMap& message, CalendarAccess access, const QList<EventCalendar>& calendars)
{
    message.insert(QLatin1String("access"), toString(access));
    QCborArray list;
    for (const EventCalendar& calendar : calendars)
        list.append(calendarMap(calendar));
    message.insert(QLatin1String("calendars"), list);
}

std::optional<ReaderState> stateOf(const QCborMap& message)
{
    const std::optional<CalendarAccess> access = accessOf(field(message, "access").toString());
    if (!access || !field(message, "calendars").isArray())
        return std::nullopt;
    ReaderState state { *access, {} };
    for (const QCborValue& value : field(message, "calendars").toArray()) {
        // An element that is not a map becomes an empty one, so the id test refuses it too.
        const QCborMap calendar = value.toMap();
        if (!field(calendar, "id").isString())
            return std::nullopt;
        state.calendars.append({ field(calendar, "id").toString(), field(calendar, "name").toString(),
            field(calendar, "account").toString() });
    }
    return state;
}

void putRange(QCborMap& message, const QDateTime& start, const QDateTime& end)
{
    message.insert(QLatin1String("start"), timeValue(start));
    message.insert(QLatin1String("end"), timeValue(end));
}

std::optional<std::pair<QDateTime, QDateTime>> rangeOf(const QCborMap& message)
{
    const std::optional<QDateTime> start = timeOf(field(message, "start"));
    const std::optional<QDateTime> end = timeOf(field(message, "end"));
    if (!start || !end)
        return std::nullopt;
    return std::pair { *start, *end };
}

void putRead(QCborMap& message, const CalendarRead& read)
{
    QCborArray events;
    for (const CalendarEvent& event : read.events)
        events.append(eventMap(event));
    message.insert(QLatin1String("events"), events);
    message.insert(QLatin1String("failed"), QCborArray::fromStringList(read.failedCalendarIds));
    message.insert(QLatin1String("storeFailed"), read.storeFailed);
}

std::optional<CalendarRead> readOf(const QCborMap& message)
{
    // Both arrays must be present, even if empty; otherwise a message without them would pass for
    // a range that simply has no events.
    if (!field(message, "events").isArray() || !field(message, "failed").isArray())
        return std::nullopt;
    CalendarRead read;
    for (const QCborValue& value : field(message, "events").toArray()) {
        std::optional<CalendarEvent> event = eventOf(value.toMap());
        if (!event)
            return std::nullopt;
        read.events.append(std::move(*event));
    }
    for (const QCborValue& value : field(message, "failed").toArray())
        read.failedCalendarIds.append(value.toString());
    // Unlike the arrays, this flag may be missing, and then counts as false.
    read.storeFailed = field(message, "storeFailed").toBool();
    return read;
}

} // namespace tarnwick::platform::calendarchannel
