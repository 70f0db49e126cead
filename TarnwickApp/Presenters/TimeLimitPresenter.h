#pragma once

#include "TarnwickApp/Frontmost/FrontmostThing.h"
#include "TarnwickApp/Presenters/TimeLimitPanel.h"
#include "TarnwickApp/Sessions/UserCalendar.h"
#include "TarnwickApp/TimeLimits/TimeLimit.h"
#include "TarnwickCore/Clock.h"

#include <QObject>
#include <QString>
#include <functional>

namespace tarnwick {

namespace platform {
class EventSounds;
}
class FloatingPanelHost;
class ForegroundSwitching;
class TimeLimitService;
class ViewManager;

// Shows the heads-up before a daily limit runs out and the time-up card once it has, and carries out
// the card's two actions: five more minutes of a soft limit, the emergency exit of a strict one. Built
// once at launch and kept for the life of the process. Main thread.
class TimeLimitPresenter final
{
public:
    // `calendar` defaults to the user's current calendar.
    TimeLimitPresenter(TimeLimitService& service, ViewManager& viewManager, FloatingPanelHost& host,
        platform::EventSounds& sounds, ForegroundSwitching& foreground, const Clock& clock,
        TimerFactory& timers, std::function<UserCalendar()> calendar = {});
    ~TimeLimitPresenter();

    TimeLimitPanel& panel() { return m_panel; }

    QString groupTitle(const TimeLimit& limit) const;
    // Today's budget in minutes, without extra time granted.
    qint64 todaysBudget(const TimeLimit& limit) const;
    TimeUpCard timeUpCard(const TimeLimit& limit, const FrontmostThing& thing);

    void showHeadsUp(const TimeLimit& limit, int minutesLeft);
    void showTimeUp(const TimeLimit& limit, const FrontmostThing& thing);
    void grantMoreTime(const TimeLimit& limit, const FrontmostThing& thing);
    void openEmergencyExit(const TimeLimit& limit);

private:
    TimeLimitService& m_service;
    ViewManager& m_viewManager;
    ForegroundSwitching& m_foreground;
    const Clock& m_clock;
    std::function<UserCalendar()> m_calendar;
    TimeLimitPanel m_panel;
    QObject m_receiver;
};

} // namespace tarnwick
