#pragma once

#include "TarnwickApp/Schedules/SessionSchedule.h"

#include <QUuid>
#include <exception>

namespace tarnwick {

// What the calendar asks of the main window and the desktop: pages, popups, and the places it sends
// the user to. Main thread.
class CalendarNavigator
{
public:
    virtual ~CalendarNavigator() = default;

    virtual void showCalendarPage() = 0;
    // The app-groups page with the editor open on a new group.
    virtual void showNewAppGroupEditor(const QUuid& newGroupId) = 0;
    // The schedule editor, in place of any popup showing; a schedule no one stored is added on save.
    virtual void presentScheduleEditor(const SessionSchedule& schedule) = 0;
    virtual void presentError(const std::exception_ptr& error) = 0;
    // The desktop's calendar application; nothing when there is none.
    virtual void openCalendarApplication() = 0;
    // Where the user can make the calendar store reachable again (its settings); nothing when none.
    virtual void openCalendarSettings() = 0;
};

} // namespace tarnwick
