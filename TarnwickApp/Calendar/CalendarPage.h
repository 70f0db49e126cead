#pragma once

#include "Platform/Calendar/EventCalendar.h"
#include "TarnwickApp/Calendar/CalendarDayTarget.h"
#include "TarnwickApp/Calendar/CalendarMode.h"
#include "TarnwickApp/Calendar/CalendarViewModel.h"
#include "TarnwickApp/Schedules/ScheduleText.h"
#include "TarnwickApp/Shell/AppPage.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>

namespace tarnwick {

// The pure rules of the calendar page's header: its mode, how far its buttons step and when they may,
// its titles, and the line that says why no calendar events show.
namespace CalendarPage {

// A stored mode other than "week" is day.
CalendarMode modeOf(const QString& raw);
inline int step(CalendarMode mode)
{
    return mode == CalendarMode::week ? 7 : 1;
}
inline bool canGoBack(qint64 dayOffset)
{
    return dayOffset >= -(CalendarViewModel::maximumOffset - 1);
}
inline bool canGoForward(qint64 dayOffset)
{
    return dayOffset < CalendarViewModel::maximumOffset;
}

// "Today · Wednesday, March 3": the shown day, named as yesterday, today or tomorrow when it is one.
// Day and month names are words of the program's language (see wordingLocale).
QString dayTitle(const QDateTime& shownDay, qint64 dayOffset, const UserCalendar& calendar,
    const QLocale& locale = wordingLocale());
// "This week · March 1 – March 7" when the week holds today, the range alone otherwise.
QString weekTitle(const QList<QDateTime>& weekDays, const QDateTime& now, const UserCalendar& calendar,
    const QLocale& locale = wordingLocale());

// Why events are missing while they are switched on; empty when nothing is amiss.
QString accessLine(const CalendarEventsRow& row, const QList<platform::EventCalendar>& calendars);
// Whether the line offers to read the events again: only after a read that failed.
bool offersRetry(const CalendarEventsRow& row, const QList<platform::EventCalendar>& calendars);

} // namespace CalendarPage
} // namespace tarnwick
