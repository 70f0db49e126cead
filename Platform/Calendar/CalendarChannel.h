#pragma once

#include "Platform/Calendar/CalendarReader.h"
#include "TarnwickCore/HelperProgram.h"

#include <QCborMap>
#include <optional>

// The messages between the program and its calendar reader (tarnwick-calendar-reader), framed as every
// helper's are (TarnwickCore/HelperProgram.h).
//
// The program asks: "access" and "events" (with "start" and "end"), each with an "id" its answer repeats;
// "retry" and "observe" need no answer. The helper answers with a map of the same type and id, and says
// "changed" when the store announces a change. Each map from the helper carries the reader's state as it
// stands ("access" and "calendars"), so the program answers the synchronous questions without asking.
namespace tarnwick::platform::calendarchannel {

// The reader's state as the helper last told it.
struct ReaderState
{
    CalendarAccess access = CalendarAccess::notAsked;
    QList<EventCalendar> calendars;
};

using helper::idOf;
using helper::message;
using helper::typeOf;

void putState(QCborMap& message, CalendarAccess access, const QList<EventCalendar>& calendars);
// Null when the map carries no readable state.
std::optional<ReaderState> stateOf(const QCborMap& message);

void putRange(QCborMap& message, const QDateTime& start, const QDateTime& end);
// Null when the range is missing or not made of times.
std::optional<std::pair<QDateTime, QDateTime>> rangeOf(const QCborMap& message);

void putRead(QCborMap& message, const CalendarRead& read);
// Null when the map is not a read; an event that cannot be read fails the whole read.
std::optional<CalendarRead> readOf(const QCborMap& message);

} // namespace tarnwick::platform::calendarchannel
