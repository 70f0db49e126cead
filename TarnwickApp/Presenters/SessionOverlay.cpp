/*
 * Plays a scene in one reused overlay window and times its sound and take-down with two delayed
 * tasks. Both public shows end in show(), which picks the frame, places the fly-away point, starts
 * the scene and then replaces both tasks. With reduced motion or no display under the pointer,
 * just the sound plays, at once.
 */
#include "TarnwickApp/Presenters/SessionOverlay.h"

#include "Platform/EventSounds/EventSounds.h"
#include "TarnwickApp/Presenters/FloatingPanelHost.h"

namespace tarnwick {

SessionOverlay::SessionOverlay(FloatingPanelHost& host, platform::EventSounds& sounds, TimerFactory& timers)
    : m_host(host)
    , m_sounds(sounds)
    , m_timers(timers)
{ }

SessionOverlay::~SessionOverlay() = default;

void SessionOverlay::showLockOn(const LockOnInfo& info)
{
    // The empty target is filled in by show(), once the window's frame is known.
    show(LockOnScenePlay { info, {} }, QStringLiteral("Bottle"), lockOnSoundMs, lockOnTakeDownMs);
}

void SessionOverlay::showUnlock(const UnlockInfo& info)
{
    show(UnlockScenePlay { info }, QStringLiteral("Glass"), unlockSoundMs, unlockTakeDownMs);
}

void SessionOverlay::show(OverlayScene scene, const QString& sound, int soundDelayMs, int takeDownMs)
{
    const std::optional<PanelScreen> screen = m_host.screenUnderPointer();
    if (m_host.reducesMotion() || !screen) {
        m_sounds.play(sound);
        return;
    }

    QRect frame = screen->frame;
    if (!m_host.supportsTranslucency()) {
        // An uncomposited translucent window would black out the display: keep to the scene's own size.
        QRect box(QPoint(), opaqueSceneSize.boundedTo(frame.size()));
        box.moveCenter(frame.center());
        frame = box;
    }

    if (auto* lockOn = std::get_if<LockOnScenePlay>(&scene)) {
        // Fallback near the top-right corner, kept when the status item has no frame or lies
        // outside this window.
        lockOn->menuTarget = QPointF(frame.width() - 120.0, 12.0);
        const std::optional<QRect> item = m_host.statusItemFrame();
        if (item && item->intersects(frame)) {
            const QPointF centre = QRectF(*item).center();
            // From display to window coordinates: a centre at x 1800 in a frame that starts at
            // 1440 becomes 360.
            lockOn->menuTarget = centre - QPointF(frame.topLeft());
        }
    }

    if (!m_window)
        m_window = m_host.makeOverlayWindow();
    m_window->setFrame(frame);
    m_window->setScene(std::move(scene));
    m_window->setAlpha(1.0);
    m_window->orderFront();

    m_soundTask
        = std::make_unique<DelayedTask>(m_timers, soundDelayMs, [this, sound] { m_sounds.play(sound); });
    m_hideTask = std::make_unique<DelayedTask>(m_timers, takeDownMs, [this] {
        m_window->orderOut();
        m_window->setScene(std::nullopt);
    });
}

} // namespace tarnwick
