#pragma once

#include <QString>

namespace tarnwick::platform {

// Whether the user's calendars can be read. On this desktop there is no prompt: the answer follows
// from whether the calendar store can be reached.
enum class CalendarAccess
{
    notAsked,
    denied,
    granted,
};

QString toString(CalendarAccess access);

} // namespace tarnwick::platform
