#pragma once

#include <functional>
#include <memory>

namespace tarnwick {

class AppGroupService;
class CalendarEventService;
class CalendarNavigator;
class CalendarViewModel;
class Clock;
class ScheduleService;
class SessionRepository;
class SessionService;
class Settings;
class TickSource;

// Builds the calendar page's model over the services it needs; every call returns a new model owned by
// the caller.
class CalendarViewModelFactory final
{
public:
    // `events` hands out the event service, making it on the first call: made, it starts reading the
    // desktop's calendars, which waits until the calendar page or the settings first need them.
    CalendarViewModelFactory(ScheduleService& schedules, SessionService& sessions,
        SessionRepository& sessionStore, AppGroupService& appGroups,
        std::function<CalendarEventService&()> events, Settings& settings, const Clock& clock);

    // Reaches the calendars. The model leaves the page through `navigator`, which must outlive it.
    std::unique_ptr<CalendarViewModel> makeCalendarViewModel(
        CalendarNavigator& navigator, TickSource& ticks) const;

private:
    ScheduleService& m_schedules;
    SessionService& m_sessions;
    SessionRepository& m_sessionStore;
    AppGroupService& m_appGroups;
    std::function<CalendarEventService&()> m_events;
    Settings& m_settings;
    const Clock& m_clock;
};

} // namespace tarnwick
