/*
 * Turns a session's start, goal and direction into the text, refresh interval and progress for a
 * given moment. Nothing is stored between calls: each works from the time passed in, so a caller
 * repeats them with a new one. Counting up measures from the start, counting down to the start
 * plus the goal.
 */
#include "TarnwickDesign/Components/SessionTimerFormat.h"

#include "TarnwickCore/Localization.h"

#include <cmath>

namespace tarnwick {
namespace {

// Negative when `to` is the earlier one; an invalid date gives 0, as msecsTo does.
double secondsBetween(const QDateTime& from, const QDateTime& to)
{
    return double(from.msecsTo(to)) / 1000.0;
}

// Pads to two digits but never cuts: 5 gives "05", 120 gives "120".
QString two(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// From an hour on the clock names its units, so "5h 27m" cannot be read as five minutes.
QString hoursText(qint64 s)
{
    return localized("Design", "sessionTimer.hoursMinutes", "%1h %2m")
        .arg(QString::number(s / 3600), two((s % 3600) / 60));
}

QString daysText(qint64 s)
{
    // 93780 seconds give "1d 02h 03m": one day, then 7380 left for two hours and three minutes.
    return localized("Design", "sessionTimer.daysHoursMinutes", "%1d %2h %3m")
        .arg(QString::number(s / 86400), two((s % 86400) / 3600), two((s % 3600) / 60));
}

} // namespace

QString SessionTimerFormat::finishedText()
{
    return localized("Design", "sessionTimer.finished", "Finished");
}

QDateTime SessionTimerFormat::distantFuture()
{
    static const QDateTime value(QDate(4001, 1, 1), QTime(0, 0), Qt::UTC);
    return value;
}

QString SessionTimerFormat::displayText(const QDateTime& now) const
{
    if (countsUp(countDirection)) {
        const double e = secondsBetween(startTime, now);
        const double x = (std::isnan(e) || e < 0) ? 0 : e;
        // The goal itself already counts as finished: a goal of 25 minutes ends at 1500 seconds.
        if (goalMinutes && x >= double(*goalMinutes) * 60)
            return finishedText();
        return formattedDuration(x);
    }
    // Widened before multiplying, so a large goal cannot overflow an int.
    const QDateTime end = goalMinutes ? startTime.addSecs(qint64(*goalMinutes) * 60) : distantFuture();
    const double r = secondsBetween(now, end);
    const double x = (std::isnan(r) || r < 0) ? 0 : r;
    // With half a second left the clock still reads "00:00"; the finished text comes at zero.
    return x > 0 ? formattedDuration(x) : finishedText();
}

QString SessionTimerFormat::formattedDuration(double seconds) const
{
    const qint64 s = qint64(std::max(0.0, seconds));
    if (countsUp(countDirection) && goalMinutes) {
        const qint64 g = qint64(*goalMinutes) * 60;
        // Both sides in the unit of the larger, so they read alike.
        if (s >= 86400 || g >= 86400)
            return QStringLiteral("%1 / %2").arg(daysText(s), daysText(g));
        // Five minutes into a goal of 90 read "0h 05m / 1h 30m".
        if (s >= 3600 || g >= 3600)
            return QStringLiteral("%1 / %2").arg(hoursText(s), hoursText(g));
        return QStringLiteral("%1:%2 / %3:%4").arg(two(s / 60), two(s % 60), two(g / 60), two(g % 60));
    }
    if (s >= 86400)
        return daysText(s);
    if (s >= 3600)
        return hoursText(s);
    return QStringLiteral("%1:%2").arg(two(s / 60), two(s % 60));
}

// Ticks each second while the clock shows seconds and each minute once it shows hours.
int SessionTimerFormat::refreshIntervalSeconds(const QDateTime& now) const
{
    if (countsUp(countDirection))
        return secondsBetween(startTime, now) < 3600 ? 1 : 60;
    const QDateTime end = goalMinutes ? startTime.addSecs(qint64(*goalMinutes) * 60) : distantFuture();
    const double r = secondsBetween(now, end);
    return (std::isnan(r) || r < 3600) ? 1 : 60;
}

std::optional<double> SessionTimerFormat::progress(const QDateTime& now) const
{
    if (!goalMinutes || *goalMinutes < 1)
        return std::nullopt;
    // Ten minutes into a goal of 25 give 600 / 1500 = 0.4. The check above keeps the divisor from
    // being zero.
    const double p = secondsBetween(startTime, now) / (double(*goalMinutes) * 60);
    if (std::isnan(p) || p <= 0)
        return std::nullopt;
    return std::min(p, 1.0);
}

} // namespace tarnwick
