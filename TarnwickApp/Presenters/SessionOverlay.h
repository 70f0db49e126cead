#pragma once

#include "TarnwickApp/Presenters/DelayedTask.h"
#include "TarnwickApp/Presenters/OverlayWindow.h"
#include "TarnwickCore/Clock.h"

#include <QPointF>
#include <QSize>
#include <memory>

namespace tarnwick {

namespace platform {
class EventSounds;
}
class FloatingPanelHost;

// Plays the lock-on and unlock scenes over the whole display under the pointer, in a click-through
// window that never takes the focus, with the scene's sound at its moment of impact. A newer show
// replaces the playing one, its pending sound and its take-down. Main thread.
class SessionOverlay final
{
public:
    static constexpr int lockOnSoundMs = 1200;
    static constexpr int lockOnTakeDownMs = 3000 + 120;
    static constexpr int unlockSoundMs = 320;
    static constexpr int unlockTakeDownMs = 2100 + 120;
    // Without compositing the scene plays in a window of this size, centred on the display.
    static constexpr QSize opaqueSceneSize { 960, 640 };

    SessionOverlay(FloatingPanelHost& host, platform::EventSounds& sounds, TimerFactory& timers);
    ~SessionOverlay();

    void showLockOn(const LockOnInfo& info);
    void showUnlock(const UnlockInfo& info);

    // Null until the first animated show.
    OverlayWindow* window() const { return m_window.get(); }

private:
    void show(OverlayScene scene, const QString& sound, int soundDelayMs, int takeDownMs);

    FloatingPanelHost& m_host;
    platform::EventSounds& m_sounds;
    TimerFactory& m_timers;
    std::unique_ptr<OverlayWindow> m_window;
    std::unique_ptr<DelayedTask> m_soundTask;
    std::unique_ptr<DelayedTask> m_hideTask;
};

} // namespace tarnwick
