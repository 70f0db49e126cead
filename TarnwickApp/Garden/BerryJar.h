#pragma once

#include "TarnwickApp/Garden/Berry.h"
#include "TarnwickApp/Sessions/UserCalendar.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace tarnwick {

// One month's jar of picked berries.
struct BerryJar
{
    QString month; // "2025-03"
    QList<Berry> berries; // picking order
    bool isCurrent = false;

    bool operator==(const BerryJar&) const = default;

    // "%04d-%02d" of the date's Gregorian year and month in the calendar's time zone.
    static QString monthKey(const QDateTime& date, const UserCalendar& calendar);
    // The month of a picked berry: of its pickedAt, else of its ripenedAt.
    static QString monthKeyOf(const Berry& berry, const UserCalendar& calendar);
    // The standalone name of the key's month in the program's language; January for a key that names
    // none. The garden's open jar wears it.
    static QString label(const QString& monthKey);
    // The month with its year ("Mar 2025"), short enough for a jar's label, in the program's language:
    // the shelf holds months of several years. The month as `label` picks it; the year from the key.
    static QString title(const QString& monthKey);
};

} // namespace tarnwick
