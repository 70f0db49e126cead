/*
 * Puts schedule times, day sets and dates into words for display. Clock times get their pattern
 * from hoursAndMinutesFormat and weekday names pass through qtDayOf, so a change in either reaches
 * the texts built on it. ScheduleTextContext carries the calendar, the locales and the day the
 * texts are worked out for, which lets a caller fix them instead of using the desktop's.
 */
#include "TarnwickApp/Schedules/ScheduleText.h"

#include "TarnwickApp/Schedules/SessionSchedule.h"
#include "TarnwickCore/Localization.h"

#include <QRegularExpression>
#include <QStringList>

namespace tarnwick {
namespace {

// Maps Sunday = 1 to Qt's Monday = 1: 1 becomes 7, 2 becomes 1 and 7 becomes 6. Other numbers are
// not checked here.
int qtDayOf(qint64 weekday)
{
    return weekday == 1 ? 7 : int(weekday - 1);
}

// The moment is moved into the calendar's time zone before its time is taken, so callers may pass
// UTC.
QString timeOf(const QDateTime& moment, const ScheduleTextContext& context)
{
    return context.locale.toString(
        moment.toTimeZone(context.calendar.timeZone).time(), hoursAndMinutesFormat(context.locale));
}

} // namespace

QLocale wordingLocale(const QLocale& locale)
{
    const QLocale language = localeOf(currentLanguage());
    // Only the language is compared, so an Austrian locale is kept while the program speaks
    // German.
    return locale.language() == language.language() ? locale : language;
}

QString hoursAndMinutesFormat(const QLocale& locale)
{
    // A seconds field goes with the separator before it ("HH:mm:ss", "H.mm.ss", "h:mm:ss AP").
    static const QRegularExpression seconds(QStringLiteral(R"([:.,]?s{1,2}(\.z{1,3})?)"));
    QString format = locale.timeFormat(QLocale::ShortFormat);
    format.remove(seconds);
    return format.trimmed();
}

QString clockTimeText(const QTime& time, const QLocale& locale)
{
    return locale.toString(time, hoursAndMinutesFormat(locale));
}

ScheduleTextContext ScheduleTextContext::current()
{
    return at(QDateTime::currentDateTimeUtc(), UserCalendar::current());
}

ScheduleTextContext ScheduleTextContext::at(
    const QDateTime& now, const UserCalendar& calendar, const QLocale& locale)
{
    return { calendar, locale, calendar.dateOf(now) };
}

QString scheduleTimeText(qint64 minuteOfDay, const ScheduleTextContext& context)
{
    QDateTime moment = context.calendar.startOfDay(context.today);
    // Minute 540 is 32400 seconds after the start of the day. Without a valid start of day the
    // present time is used instead.
    moment = moment.isValid() ? moment.addSecs(minuteOfDay * 60) : QDateTime::currentDateTimeUtc();
    return timeOf(moment, context);
}

QString scheduleTimeRangeText(const SessionSchedule& schedule, const ScheduleTextContext& context)
{
    // A start at 1380 lasting 120 minutes sums to 1500; the remainder 60 is shown as one o'clock
    // and the range is marked as ending the next day. A sum of exactly 1440 shows midnight and
    // stays unmarked, because the test below is strictly greater.
    const qint64 sum = schedule.startMinute + schedule.durationMinutes;
    const QString range = scheduleTimeText(schedule.startMinute, context) + QStringLiteral(" \u2013 ")
        + scheduleTimeText(sum % SessionSchedule::minutesPerDay, context);
    if (sum > SessionSchedule::minutesPerDay)
        return localized("Mac", "schedules.times.nextDay", "%1 (next day)").arg(range);
    return range;
}

QList<qint64> orderedWeekdays(const UserCalendar& calendar)
{
    // Qt counts Monday as 1 and Sunday as 7; here Sunday is 1.
    const qint64 first = int(calendar.firstDayOfWeek) % 7 + 1;
    QList<qint64> days;
    // With Monday first, `first` is 2 and the loop gives 2, 3, 4, 5, 6, 7, 1; with Sunday first it
    // is 1 and the order is 1 to 7.
    for (qint64 i = 0; i < 7; ++i)
        days.append((i + first - 1) % 7 + 1);
    return days;
}

QString weekdaysText(const QSet<qint64>& weekdays, const ScheduleTextContext& context)
{
    if (weekdays == QSet<qint64> { 1, 2, 3, 4, 5, 6, 7 })
        return localized("Mac", "schedules.days.everyDay", "Every day");
    if (weekdays == QSet<qint64> { 2, 3, 4, 5, 6 })
        return localized("Mac", "schedules.days.weekdays", "Weekdays");
    if (weekdays == QSet<qint64> { 1, 7 })
        return localized("Mac", "schedules.days.weekends", "Weekends");
    QStringList names;
    // Walking the week rather than the set gives a fixed order and passes over stored numbers
    // outside 1 to 7.
    for (qint64 day : orderedWeekdays(context.calendar)) {
        if (weekdays.contains(day))
            names.append(shortWeekdayName(day, context.wording));
    }
    return context.wording.createSeparatedList(names);
}

QString scheduleStartText(const QDateTime& start, const QDateTime& now, const ScheduleTextContext& context)
{
    const QString time = timeOf(start, context);
    const QDate day = context.calendar.dateOf(start);
    // Today is derived from `now`, not from the context's own date, so the two may differ.
    const QDate today = context.calendar.dateOf(now);
    if (day == today)
        return localized("Mac", "schedules.start.today", "today at %1").arg(time);
    if (today.isValid() && day == today.addDays(1))
        return localized("Mac", "schedules.start.tomorrow", "tomorrow at %1").arg(time);
    // Any other day, earlier ones included, is named by its weekday without a date, so the text is
    // unambiguous only for starts within the coming week.
    return localized("Mac", "schedules.start.weekday", "%1 at %2")
        .arg(fullWeekdayName(SessionSchedule::weekdayOf(day), context.wording), time);
}

QString shortWeekdayName(qint64 weekday, const QLocale& locale)
{
    return locale.standaloneDayName(qtDayOf(weekday), QLocale::ShortFormat);
}

QString veryShortWeekdayName(qint64 weekday, const QLocale& locale)
{
    return locale.standaloneDayName(qtDayOf(weekday), QLocale::NarrowFormat);
}

QString fullWeekdayName(qint64 weekday, const QLocale& locale)
{
    return locale.standaloneDayName(qtDayOf(weekday), QLocale::LongFormat);
}

QString shortDayText(const QDate& day, const QLocale& locale, bool withWeekday)
{
    // The locale's long date keeps its order and its joining words once the year is taken out and the
    // names are shortened ("dddd, MMMM d, yyyy" gives "ddd, MMM d"; "dddd, d 'de' MMMM 'de' yyyy" gives
    // "ddd, d 'de' MMM").
    static const QRegularExpression year(QStringLiteral(R"(\s*,?\s*(?:'[^']*'\s*)?y+)"));
    static const QRegularExpression weekday(QStringLiteral(R"(d{4}[\s,.]*)"));
    QString format = locale.dateFormat(QLocale::LongFormat);
    format.remove(year);
    // The full weekday is either shortened or dropped with the separator after it. Without it,
    // "dddd, MMMM d, yyyy" loses its year, then its weekday, and ends as "MMM d".
    if (withWeekday)
        format.replace(QStringLiteral("dddd"), QStringLiteral("ddd"));
    else
        format.remove(weekday);
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return locale.toString(day, format.trimmed());
}

bool localeUsesTwelveHourClock(const QLocale& locale)
{
    // Qt marks the day period with "AP", "ap" or "a" forms, so "h:mm AP" matches and "HH:mm" does
    // not.
    return locale.timeFormat(QLocale::ShortFormat).contains(QLatin1Char('a'), Qt::CaseInsensitive);
}

bool usesTwelveHourClock()
{
    // A default locale changed after the first call is not noticed.
    static const bool twelve = localeUsesTwelveHourClock(QLocale());
    return twelve;
}

} // namespace tarnwick
