#pragma once

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

namespace tarnwick {

// The user's calendar as day arithmetic needs it: the time zone and the first day of the week.
struct UserCalendar
{
    QTimeZone timeZone = systemZone();
    Qt::DayOfWeek firstDayOfWeek = Qt::Monday;

    // The desktop's time zone and its locale's first weekday.
    static UserCalendar current();
    // The desktop's time zone as read at most a minute ago.
    static QTimeZone systemZone();

    QDate dateOf(const QDateTime& time) const { return time.toTimeZone(timeZone).date(); }
    // The first moment of `date` in this calendar's time zone, in UTC.
    QDateTime startOfDay(const QDate& date) const { return date.startOfDay(timeZone).toUTC(); }
};

} // namespace tarnwick
