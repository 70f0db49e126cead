/*
 * Passes a day to the calendar page through the view manager's detail: one function shows the page
 * and leaves the day there, the other takes it out and shows it.
 */
#include "Tarnwick_Mac/Calendar/CalendarDayTarget.h"

#include "Tarnwick_Mac/Calendar/CalendarViewModel.h"
#include "Tarnwick_Mac/Shell/SharedPayload.h"
#include "Tarnwick_Mac/Shell/ViewManager.h"

namespace tarnwick {

void openCalendarOnDay(ViewManager& viewManager, const QDateTime& date)
{
    viewManager.showPage(calendarPageId);
    viewManager.showDetail(SharedPayload::of(CalendarDayTarget { date }));
}

bool takeCalendarDayTarget(ViewManager& viewManager, CalendarViewModel& calendar)
{
    const CalendarDayTarget* target = viewManager.currentDetail().get<CalendarDayTarget>();
    if (!target)
        return false;
    // Copied out first, because target points into the current detail, which the next call
    // replaces.
    const QDateTime date = target->date;
    viewManager.showDetail({});
    calendar.showDay(date);
    return true;
}

} // namespace tarnwick
