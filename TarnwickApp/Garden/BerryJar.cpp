/*
 * Turns dates into month keys and month keys back into words for jars. Keys are plain year-month
 * text, while the words are looked up in the program's language at each call.
 */
#include "TarnwickApp/Garden/BerryJar.h"

#include "TarnwickCore/Localization.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>

namespace tarnwick {

QString BerryJar::monthKey(const QDateTime& date, const UserCalendar& calendar)
{
    // The zone comes first because it can move the month: 31 March 23:30 UTC is already "2025-04"
    // at UTC+2.
    const QDate local = date.toTimeZone(calendar.timeZone).date();
    return QStringLiteral("%1-%2")
        .arg(local.year(), 4, 10, QLatin1Char('0'))
        .arg(local.month(), 2, 10, QLatin1Char('0'));
}

QString BerryJar::monthKeyOf(const Berry& berry, const UserCalendar& calendar)
{
    return monthKey(berry.pickedAt.value_or(berry.ripenedAt), calendar);
}

namespace {

// Reads the last piece of the key. Numbers are clamped because QLocale has no name outside 1 to
// 12: "2025-13" gives 12.
int berryJarMonthOf(const QString& monthKey)
{
    const QStringList pieces = monthKey.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    int month = 1;
    if (!pieces.isEmpty()) {
        bool ok = false;
        const int number = pieces.last().toInt(&ok, 10);
        if (ok)
            month = number;
    }
    return std::clamp(month, 1, 12);
}

} // namespace

QString BerryJar::label(const QString& monthKey)
{
    // Month names are words of the program's language, whatever the desktop's locale is.
    return localeOf(currentLanguage()).standaloneMonthName(berryJarMonthOf(monthKey), QLocale::LongFormat);
}

QString BerryJar::title(const QString& monthKey)
{
    const QString month
        = localeOf(currentLanguage()).standaloneMonthName(berryJarMonthOf(monthKey), QLocale::ShortFormat);
    const QStringList pieces = monthKey.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    bool ok = false;
    // A key with fewer than two pieces, or a year that is not a number, leaves ok false and gets
    // the bare month name.
    const int year = pieces.size() >= 2 ? pieces.first().toInt(&ok, 10) : 0;
    if (!ok)
        return label(monthKey);
    return localized("Mac", "berries.jar.title", "%1 %2").arg(month, QString::number(year));
}

} // namespace tarnwick
