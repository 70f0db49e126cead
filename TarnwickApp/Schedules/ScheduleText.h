#pragma once

#include "TarnwickApp/Sessions/UserCalendar.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QSet>
#include <QString>

namespace tarnwick {

struct SessionSchedule;

// The locale the words of the program's language come from: `locale` itself when it speaks that
// language (it keeps the user's regional forms), otherwise the language's own locale.
QLocale wordingLocale(const QLocale& locale = QLocale());
// The locale's short time pattern with any seconds taken out: schedules are set to the minute.
QString hoursAndMinutesFormat(const QLocale& locale);
// A clock time the one way the program writes them: the user's locale, hours and minutes, never seconds.
QString clockTimeText(const QTime& time, const QLocale& locale = QLocale());

// What the schedule wording reads the user's settings from: the calendar (time zone, first weekday),
// the locale (time and clock formats), the locale of the program's language (weekday names, lists) and
// today's date in that calendar.
struct ScheduleTextContext
{
    UserCalendar calendar;
    QLocale locale;
    QDate today;
    QLocale wording = wordingLocale(locale);

    // The desktop's calendar and locale, today.
    static ScheduleTextContext current();
    // The given calendar and locale, on the day of `now`.
    static ScheduleTextContext at(
        const QDateTime& now, const UserCalendar& calendar, const QLocale& locale = QLocale());
};

// The clock time of a minute of today (no wrapping: 1440 is the coming midnight).
QString scheduleTimeText(
    qint64 minuteOfDay, const ScheduleTextContext& context = ScheduleTextContext::current());
// "start – end", marked when the window ends after midnight.
QString scheduleTimeRangeText(
    const SessionSchedule& schedule, const ScheduleTextContext& context = ScheduleTextContext::current());
// The weekday numbers (1 = Sunday) in the order of the user's week.
QList<qint64> orderedWeekdays(const UserCalendar& calendar = UserCalendar::current());
// A set of days in words: "Every day", "Weekdays", "Weekends" or the short names in week order.
QString weekdaysText(
    const QSet<qint64>& weekdays, const ScheduleTextContext& context = ScheduleTextContext::current());
// When a run starts, relative to `now`: "today at …", "tomorrow at …" or "<weekday> at …".
QString scheduleStartText(const QDateTime& start, const QDateTime& now,
    const ScheduleTextContext& context = ScheduleTextContext::current());

// Weekday names of the locale for a weekday number (1 = Sunday): short, very short and full. Without a
// locale, in the program's language.
QString shortWeekdayName(qint64 weekday, const QLocale& locale = wordingLocale());
QString veryShortWeekdayName(qint64 weekday, const QLocale& locale = wordingLocale());
QString fullWeekdayName(qint64 weekday, const QLocale& locale = wordingLocale());

// A day in the locale's own order of words, without the year: abbreviated month and day of the month,
// led by the abbreviated weekday when `withWeekday` ("Mar 2", "2 mar", "Mon, Mar 2").
QString shortDayText(const QDate& day, const QLocale& locale, bool withWeekday);

// Whether the locale writes times with a day period (AM/PM); decided once per process for the default.
bool localeUsesTwelveHourClock(const QLocale& locale);
bool usesTwelveHourClock();

} // namespace tarnwick
