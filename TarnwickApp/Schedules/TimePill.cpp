/*
 * Converts between a minute of the day and its hour and minute fields, using plain functions that
 * hold no state.
 */
#include "TarnwickApp/Schedules/TimePill.h"

#include <algorithm>

namespace tarnwick::TimePill {

Texts texts(qint64 minuteOfDay, bool twelveHour)
{
    const qint64 hour = minuteOfDay / 60;
    Texts result;
    if (twelveHour) {
        // Hours 0 and 12 both leave 0 here and are shown as 12.
        const qint64 twelve = hour % 12;
        result.hour = QString::number(twelve == 0 ? 12 : twelve);
    } else {
        result.hour = QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0'));
    }
    result.minute = QStringLiteral("%1").arg(minuteOfDay % 60, 2, 10, QLatin1Char('0'));
    return result;
}

// On a 12-hour clock with current at 900 (15:00), typing 7 and 05 gives 7 + 12 = 19 hours, so 19 *
// 60 + 5 = 1145. A typed 12 counts as 0 before the half-day is added.
qint64 commit(const Texts& typed, qint64 current, bool twelveHour)
{
    bool minuteOk = false;
    qint64 minutes = typed.minute.toLongLong(&minuteOk);
    if (!minuteOk)
        minutes = current % 60;
    minutes = std::clamp<qint64>(minutes, 0, 59);

    bool hourOk = false;
    qint64 hour = typed.hour.toLongLong(&hourOk);
    qint64 hour24 = current / 60;
    if (hourOk) {
        if (twelveHour) {
            hour = std::clamp<qint64>(hour, 1, 12);
            hour24 = (hour == 12 ? 0 : hour) + (current >= 720 ? 12 : 0);
        } else {
            hour24 = std::clamp<qint64>(hour, 0, 23);
        }
    }
    return hour24 * 60 + minutes;
}

// C++ remainders keep the sign, so the modulus is added and taken again: one hour back from 30
// gives -30, then 1410, which is 23:30.
qint64 step(qint64 minuteOfDay, Field field, int delta)
{
    if (field == Field::hour)
        return ((minuteOfDay + delta * 60) % 1440 + 1440) % 1440;
    return minuteOfDay / 60 * 60 + ((minuteOfDay % 60 + delta) % 60 + 60) % 60;
}

qint64 toggleHalfOfDay(qint64 minuteOfDay)
{
    return (minuteOfDay + 720) % 1440;
}

QString filterDigits(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits.append(c);
        if (digits.size() == 2)
            break;
    }
    return digits;
}

} // namespace tarnwick::TimePill
