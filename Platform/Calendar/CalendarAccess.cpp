/*
 * Gives each access state a fixed name; the calendar channel sends these names and matches them
 * back when reading.
 */
#include "Platform/Calendar/CalendarAccess.h"

namespace tarnwick::platform {

QString toString(CalendarAccess access)
{
    switch (access) {
    case CalendarAccess::notAsked:
        return QStringLiteral("notAsked");
    case CalendarAccess::denied:
        return QStringLiteral("denied");
    case CalendarAccess::granted:
        return QStringLiteral("granted");
    }
    return {};
}

} // namespace tarnwick::platform
