/*
 * Holds the services by reference, so they must outlive the factory, and hands them on to each
 * calendar model it builds.
 */
#include "TarnwickApp/Calendar/CalendarViewModelFactory.h"

#include "TarnwickApp/Calendar/CalendarViewModel.h"

namespace tarnwick {

CalendarViewModelFactory::CalendarViewModelFactory(ScheduleService& schedules, SessionService& sessions,
    SessionRepository& sessionStore, AppGroupService& appGroups,
    std::function<CalendarEventService&()> events, Settings& settings, const Clock& clock)
    : m_schedules(schedules)
    , m_sessions(sessions)
    , m_sessionStore(sessionStore)
    , m_appGroups(appGroups)
    , m_events(std::move(events))
    , m_settings(settings)
    , m_clock(clock)
{ }

std::unique_ptr<CalendarViewModel> CalendarViewModelFactory::makeCalendarViewModel(
    CalendarNavigator& navigator, TickSource& ticks) const
{
    // The braces fill the collaborators by position, so this order has to match their declaration.
    // Calling m_events() here, not in the constructor, is what delays the event service.
    return std::make_unique<CalendarViewModel>(CalendarViewModel::Collaborators { m_schedules, m_sessions,
        m_sessionStore, m_appGroups, m_events(), navigator, m_settings, m_clock, ticks });
}

} // namespace tarnwick
