#pragma once

#include "Platform/Calendar/CalendarReader.h"

#include <QtPlugin>
#include <memory>

namespace tarnwick::platform {

// The entry of the calendar store's plugin (Plugin/): it makes the reader that talks to the store.
class CalendarReaderPlugin
{
public:
    virtual ~CalendarReaderPlugin() = default;
    virtual std::unique_ptr<CalendarReader> makeReader() = 0;
};

} // namespace tarnwick::platform

#define TarnwickCalendarReaderPlugin_iid "org.tarnwick.CalendarReaderPlugin/1"
Q_DECLARE_INTERFACE(tarnwick::platform::CalendarReaderPlugin, TarnwickCalendarReaderPlugin_iid)
