/*
 * Works out the words of the calendar page's header from the values passed in. The titles take the
 * locale's long date pattern, strip the parts the header leaves out and format dates as the user's
 * calendar sees them. accessLine goes through the reasons for missing events from the broadest to
 * the narrowest and returns the first that holds. offersRetry repeats those tests, so the two must
 * change together.
 */
#include "TarnwickApp/Calendar/CalendarPage.h"

#include "TarnwickCore/Localization.h"

#include <QRegularExpression>

namespace tarnwick::CalendarPage {
namespace {

// The locale's long date written without its year (and the words that lead to it).
QString yearlessFormat(const QLocale& locale)
{
    // Takes the year with the spaces, commas or dots before it, a quoted word leading to it such
    // as the Spanish 'de', and a dot after it. "dddd, MMMM d, yyyy" becomes "dddd, MMMM d".
    static const QRegularExpression year(QStringLiteral("[\\s,.]*('[^']*'\\s*)?y+[.]?"));
    QString format = locale.dateFormat(QLocale::LongFormat);
    format.remove(year);
    return format.trimmed();
}

// Day number and month name only.
QString dayMonthFormat(const QLocale& locale)
{
    // Four d's stand for the weekday's name, so "dddd, MMMM d" becomes "MMMM d"; a day number has
    // one or two and stays.
    static const QRegularExpression weekday(QStringLiteral("d{4}[\\s,.]*"));
    QString format = yearlessFormat(locale);
    format.remove(weekday);
    return format.trimmed();
}

} // namespace

CalendarMode modeOf(const QString& raw)
{
    // An optional equals a plain value only when it holds that value, so unknown text fails the
    // test and ends as day.
    return calendarModeFromString(raw) == CalendarMode::week ? CalendarMode::week : CalendarMode::day;
}

// The offset alone picks the word and shownDay alone the date, so the caller must pass two that
// belong together.
QString dayTitle(
    const QDateTime& shownDay, qint64 dayOffset, const UserCalendar& calendar, const QLocale& locale)
{
    const QString date = locale.toString(calendar.dateOf(shownDay), yearlessFormat(locale));
    switch (dayOffset) {
    case -1:
        return localized("Mac", "calendar.date.yesterday", "Yesterday · %1").arg(date);
    case 0:
        return localized("Mac", "calendar.date.today", "Today · %1").arg(date);
    case 1:
        return localized("Mac", "calendar.date.tomorrow", "Tomorrow · %1").arg(date);
    default:
        return date;
    }
}

QString weekTitle(const QList<QDateTime>& weekDays, const QDateTime& now, const UserCalendar& calendar,
    const QLocale& locale)
{
    // Also keeps first() and last() below from being called on an empty list.
    if (weekDays.isEmpty())
        return {};
    const QString format = dayMonthFormat(locale);
    // The first and last entries are taken as the ends of the range, so the list must be in date
    // order.
    const QString range = locale.toString(calendar.dateOf(weekDays.first()), format) + QStringLiteral(" – ")
        + locale.toString(calendar.dateOf(weekDays.last()), format);
    const QDate today = calendar.dateOf(now);
    for (const QDateTime& day : weekDays) {
        if (calendar.dateOf(day) == today)
            return localized("Mac", "calendar.date.thisWeek", "This week · %1").arg(range);
    }
    return range;
}

QString accessLine(const CalendarEventsRow& row, const QList<platform::EventCalendar>& calendars)
{
    switch (row.kind) {
    case CalendarEventsRow::Kind::hidden:
        return {};
    case CalendarEventsRow::Kind::notConnected:
        return localized("Mac", "calendar.access.notConnected",
            "Your calendars aren't connected. Connect them in the Calendar menu to see their events here.");
    case CalendarEventsRow::Kind::denied:
        return localized("Mac", "calendar.access.unreachable",
            "The calendar service can't be reached, so no calendar events are shown.");
    case CalendarEventsRow::Kind::connected:
        break;
    }
    // Only a connected row gets here. A failure of the whole store is tested before failures of
    // single calendars, since it explains more.
    if (calendars.isEmpty())
        return localized("Mac", "calendar.access.noCalendars",
            "No calendars are set up on this computer yet, so there are no events to show.");
    if (row.noneChosen)
        return localized("Mac", "calendar.access.allHidden",
            "Every calendar is hidden. Choose the ones to show in the Calendar menu.");
    if (row.readFailure.store)
        return localized("Mac", "calendar.access.readFailed",
            "Your calendars can't be read right now, so no calendar events are shown.");
    if (!row.readFailure.calendarNames.isEmpty())
        return localized(
            "Mac", "calendar.access.calendarsFailed", "The events of %1 can't be read right now.")
            .arg(wordingLocale().createSeparatedList(row.readFailure.calendarNames));
    return {};
}

bool offersRetry(const CalendarEventsRow& row, const QList<platform::EventCalendar>& calendars)
{
    // Leaves out the cases where accessLine says that no calendars exist or that all are hidden,
    // because reading again wouldn't help there.
    return row.kind == CalendarEventsRow::Kind::connected && !calendars.isEmpty() && !row.noneChosen
        && row.readFailure.any();
}

} // namespace tarnwick::CalendarPage
