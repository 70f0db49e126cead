/*
 * Supplies fixed dates, a UTC calendar and ready-made berries, so garden tests do not depend on
 * the machine's time zone or locale.
 */
#pragma once

#include "TarnwickApp/Garden/Berry.h"
#include "TarnwickApp/Sessions/UserCalendar.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <QUuid>

namespace tarnwick::test {

inline UserCalendar gardenUtc()
{
    return UserCalendar { QTimeZone::utc(), Qt::Monday };
}

inline QDateTime utc(int y, int m, int d, int h = 12, int min = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s), Qt::UTC);
}

inline Berry makeBerry(const QString& kind = QStringLiteral("blueberry"), int count = 1, int spot = 0,
    std::optional<QDateTime> pickedAt = std::nullopt,
    QDateTime ripenedAt = QDateTime(QDate(2027, 1, 10), QTime(9, 0), Qt::UTC))
{
    Berry berry;
    // A fresh id each time: two berries with equal arguments are still different berries, so a
    // test must keep the one it installed.
    berry.id = QUuid::createUuid();
    berry.kindRaw = kind;
    berry.sourceRaw = QStringLiteral("test");
    berry.day = QStringLiteral("2027-01-10");
    berry.ripenedAt = ripenedAt;
    berry.pickedAt = pickedAt;
    berry.spot = spot;
    berry.count = count;
    return berry;
}

// English number formatting for the weight and label texts.
struct EnglishLocale
{
    // Initialised before the constructor's body runs, so it holds the default locale from before
    // the change and the destructor can put it back.
    QLocale previous;
    EnglishLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~EnglishLocale() { QLocale::setDefault(previous); }
};

} // namespace tarnwick::test
