/*
 * Builds the calendar from the system's time zone and the system locale's first weekday, both read
 * again on each call.
 */
#include "Tarnwick_Mac/Sessions/UserCalendar.h"

#include <QLocale>

namespace tarnwick {

UserCalendar UserCalendar::current()
{
    return UserCalendar { QTimeZone::systemTimeZone(), QLocale::system().firstDayOfWeek() };
}

} // namespace tarnwick
