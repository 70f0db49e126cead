#pragma once

#include "TarnwickApp/Presenters/DelayedTask.h"
#include "TarnwickApp/Presenters/FloatingWindow.h"
#include "TarnwickApp/Presenters/KnockModel.h"
#include "TarnwickCore/Clock.h"

#include <memory>
#include <optional>

namespace tarnwick {

namespace platform {
class EventSounds;
}
class FloatingPanelHost;

// The panel that comes up for every blocked attempt: it plays "Tink", shows the knock card centred on
// the display under the pointer and fades away 2.5 s after the latest knock. It never takes the focus
// and lets every click through. Main thread.
class KnockPanel final
{
public:
    static constexpr QSize panelSize { 820, 430 };
    static constexpr int fadeInMs = 100;
    static constexpr int fadeOutMs = 250;
    static constexpr int hideAfterMs = 2500;

    KnockPanel(
        FloatingPanelHost& host, platform::EventSounds& sounds, const Clock& clock, TimerFactory& timers);
    ~KnockPanel();

    void show(
        const QString& title, const QString& subtitle, qint64 knocks, const std::optional<KnockIcon>& icon);

    KnockModel& model() { return m_model; }
    qint64 generation() const { return m_generation; }
    // Null until the first knock.
    FloatingWindow* window() const { return m_window.get(); }
    bool isHidePending() const { return m_hideTask && m_hideTask->isPending(); }

private:
    void hide();
    void position();

    FloatingPanelHost& m_host;
    platform::EventSounds& m_sounds;
    const Clock& m_clock;
    TimerFactory& m_timers;
    KnockModel m_model;
    std::unique_ptr<FloatingWindow> m_window;
    std::unique_ptr<DelayedTask> m_hideTask;
    qint64 m_generation = 0;
};

} // namespace tarnwick
