#pragma once

#include "Platform/Calendar/CalendarReaderPlugin.h"

#include <QObject>

namespace tarnwick::platform {

// The plugin's entry: readers over the desktop's calendar store (Evolution Data Server).
class EdsCalendarPlugin final : public QObject, public CalendarReaderPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnwickCalendarReaderPlugin_iid)
    Q_INTERFACES(tarnwick::platform::CalendarReaderPlugin)

public:
    std::unique_ptr<CalendarReader> makeReader() override;
};

} // namespace tarnwick::platform
