/*
 * Converts the calendar's layout to and from its text form; both functions must use the same
 * words, and the match is exact, case included.
 */
#include "TarnwickApp/Calendar/CalendarMode.h"

namespace tarnwick {

QString toString(CalendarMode mode)
{
    switch (mode) {
    case CalendarMode::day:
        return QStringLiteral("day");
    case CalendarMode::week:
        return QStringLiteral("week");
    }
    return {};
}

std::optional<CalendarMode> calendarModeFromString(const QString& raw)
{
    if (raw == QLatin1String("day"))
        return CalendarMode::day;
    if (raw == QLatin1String("week"))
        return CalendarMode::week;
    return std::nullopt;
}

} // namespace tarnwick
