/*
 * Splits minutes into days, hours and a rest, and joins the localized parts with spaces: 1505
 * gives 1 day, 1 hour and 5 minutes.
 */
#include "TarnwickApp/Calendar/FormattedDuration.h"

#include "TarnwickCore/Localization.h"

#include <QStringList>

namespace tarnwick {

QString formattedDuration(int minutes)
{
    const int total = std::max(minutes, 0);
    const int days = total / 1440;
    const int hours = total % 1440 / 60;
    const int rest = total % 60;
    QStringList parts;
    if (days > 0)
        parts << localized("Mac", "duration.unit.days", "%1d").arg(days);
    if (hours > 0)
        parts << localized("Mac", "duration.unit.hours", "%1h").arg(hours);
    // With no larger unit the minutes are written even when zero, so the text is not empty.
    if (rest > 0 || parts.isEmpty())
        parts << localized("Mac", "duration.unit.minutes", "%1m").arg(rest);
    return localized("Mac", "duration.formatted", "%1").arg(parts.join(QLatin1Char(' ')));
}

} // namespace tarnwick
