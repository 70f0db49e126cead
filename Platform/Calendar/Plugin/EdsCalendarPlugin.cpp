/*
 * Makes a new EdsCalendarReader on each call and passes its ownership to the caller.
 */
#include "Platform/Calendar/Plugin/EdsCalendarPlugin.h"

#include "Platform/Calendar/Plugin/EdsCalendarReader.h"

namespace tarnwick::platform {

std::unique_ptr<CalendarReader> EdsCalendarPlugin::makeReader()
{
    return std::make_unique<EdsCalendarReader>();
}

} // namespace tarnwick::platform
