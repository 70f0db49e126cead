/*
 * Passes a day to the calendar page through the view manager's current detail: one function leaves
 * it there, the other takes it out once and shows it.
 */
#include "TarnwickApp/Calendar/CalendarDayTarget.h"

#include "TarnwickApp/Calendar/CalendarViewModel.h"
#include "TarnwickApp/Shell/SharedPayload.h"
#include "TarnwickApp/Shell/ViewManager.h"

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
    // Copied before the detail is cleared, because target points into what that detail holds.
    const QDateTime date = target->date;
    viewManager.showDetail({});
    calendar.showDay(date);
    return true;
}

} // namespace tarnwick
