#pragma once

#include "TarnwickCore/Settings.h"

#include <QString>
#include <QStringList>

namespace tarnwick::CalendarSettings {

// The calendars the user hid, as their ids, sorted ascending.
inline const SettingKey<QStringList> hiddenCalendars { "calendar.events.hiddenCalendars", QStringList() };
// Whether the user's calendar events are shown beside schedules and sessions.
inline const SettingKey<bool> eventsShown { "calendar.events.shown", true };
// The calendar page's layout: "day" or "week"; anything else reads as day.
inline const SettingKey<QString> mode { "calendar.mode", QStringLiteral("day") };

} // namespace tarnwick::CalendarSettings
