/*
 * Sorts berries into months by a sortable "yyyy-MM" key in the user's time zone, and turns such a
 * key back into a month name.
 */
#include "Tarnwick_Mac/Garden/BerryJar.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>

namespace tarnwick {

QString BerryJar::monthKey(const QDateTime& date, const UserCalendar& calendar)
{
    // The zone decides the month: 23:30 UTC on 31 March is already April two hours further east.
    const QDate local = date.toTimeZone(calendar.timeZone).date();
    return QStringLiteral("%1-%2")
        .arg(local.year(), 4, 10, QLatin1Char('0'))
        .arg(local.month(), 2, 10, QLatin1Char('0'));
}

QString BerryJar::monthKeyOf(const Berry& berry, const UserCalendar& calendar)
{
    // A berry not yet picked counts by the time it ripened.
    return monthKey(berry.pickedAt.value_or(berry.ripenedAt), calendar);
}

QString BerryJar::label(const QString& monthKey)
{
    const QStringList pieces = monthKey.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    int month = 1;
    if (!pieces.isEmpty()) {
        bool ok = false;
        const int number = pieces.last().toInt(&ok, 10);
        if (ok)
            month = number;
    }
    // "2024-03" gives 3; a last piece that is no number gives 1, and 13 becomes 12.
    month = std::clamp(month, 1, 12);
    return QLocale().standaloneMonthName(month, QLocale::LongFormat);
}

} // namespace tarnwick
