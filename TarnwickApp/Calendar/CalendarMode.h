#pragma once

#include <QString>
#include <optional>

namespace tarnwick {

// The calendar page's two layouts.
enum class CalendarMode
{
    day,
    week,
};

QString toString(CalendarMode mode);
// "day" or "week"; any other text names no mode.
std::optional<CalendarMode> calendarModeFromString(const QString& raw);

} // namespace tarnwick
