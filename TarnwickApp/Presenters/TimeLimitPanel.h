#pragma once

#include "TarnwickApp/Presenters/DelayedTask.h"
#include "TarnwickApp/Presenters/FloatingWindow.h"
#include "TarnwickApp/Presenters/TimeLimitHeadsUpModel.h"
#include "TarnwickApp/Presenters/TimeLimitTimeUpModel.h"
#include "TarnwickCore/Clock.h"

#include <QSize>
#include <memory>

namespace tarnwick {

namespace platform {
class EventSounds;
}
class FloatingPanelHost;

// The two floating windows of the daily limits: the click-through heads-up in the top-right corner,
// gone 6 s after the latest one, and the time-up card near the middle, which takes clicks on its
// buttons without activating this program and goes 12 s after the latest one. Main thread.
class TimeLimitPanel final
{
public:
    static constexpr QSize headsUpSize { 340, 100 };
    static constexpr QSize timeUpSize { 560, 280 };
    static constexpr int fadeInMs = 150;
    static constexpr int fadeOutMs = 250;
    static constexpr int headsUpHideMs = 6000;
    static constexpr int timeUpHideMs = 12000;

    TimeLimitPanel(FloatingPanelHost& host, platform::EventSounds& sounds, TimerFactory& timers);
    ~TimeLimitPanel();

    void showHeadsUp(const QString& kicker, const QString& line);
    void showTimeUp(TimeUpCard card);
    void closeTimeUp();

    TimeLimitHeadsUpModel& headsUpModel() { return m_headsUpModel; }
    TimeLimitTimeUpModel& timeUpModel() { return m_timeUpModel; }
    FloatingWindow* headsUpWindow() const { return m_headsUpWindow.get(); }
    FloatingWindow* timeUpWindow() const { return m_timeUpWindow.get(); }

private:
    static void fadeIn(FloatingWindow& window);
    static void fadeOut(FloatingWindow& window);

    FloatingPanelHost& m_host;
    platform::EventSounds& m_sounds;
    TimerFactory& m_timers;
    TimeLimitHeadsUpModel m_headsUpModel;
    TimeLimitTimeUpModel m_timeUpModel;
    std::unique_ptr<FloatingWindow> m_headsUpWindow;
    std::unique_ptr<FloatingWindow> m_timeUpWindow;
    std::unique_ptr<DelayedTask> m_headsUpHide;
    std::unique_ptr<DelayedTask> m_timeUpHide;
};

} // namespace tarnwick
