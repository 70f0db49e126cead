/*
 * Each show() fills the model, places the window, fades it in unless it is fully visible, and
 * restarts the countdown to hide(). The window is made on the first knock and reused. A generation
 * number, raised by each show(), lets the end of a fade-out tell whether a newer knock has
 * arrived.
 */
#include "TarnwickApp/Presenters/KnockPanel.h"

#include "Platform/EventSounds/EventSounds.h"
#include "TarnwickApp/Presenters/FloatingPanelHost.h"
#include "TarnwickApp/Presenters/PanelPlacement.h"

namespace tarnwick {

KnockPanel::KnockPanel(
    FloatingPanelHost& host, platform::EventSounds& sounds, const Clock& clock, TimerFactory& timers)
    : m_host(host)
    , m_sounds(sounds)
    , m_clock(clock)
    , m_timers(timers)
{ }

// Members are destroyed in reverse order: the hide task first, then the window, then the model it
// was made with.
KnockPanel::~KnockPanel() = default;

void KnockPanel::show(
    const QString& title, const QString& subtitle, qint64 knocks, const std::optional<KnockIcon>& icon)
{
    // A panel still fading in or already fading out is not showing: it pops in again.
    const bool alreadyShowing
        = m_window && m_window->isOnScreen() && m_model.isVisible() && m_window->alpha() == 1.0;
    ++m_generation;

    m_model.setTitle(title);
    m_model.setSubtitle(subtitle);
    m_model.setKnocks(knocks);
    m_model.setIcon(icon);
    const QDateTime now = m_clock.now();
    m_model.setHitAt(now);
    // A knock on a fully visible panel moves only hitAt; shownAt keeps the start of this
    // appearance.
    if (!alreadyShowing)
        m_model.setShownAt(now);
    m_model.setVisible(true);

    if (!m_window)
        m_window = m_host.makeKnockWindow(m_model);
    position();
    if (!alreadyShowing) {
        // A window still on screen keeps its current alpha, so a knock in mid-fade brightens from
        // there without a flash to zero.
        if (!m_window->isOnScreen())
            m_window->setAlpha(0.0);
        m_window->orderFront();
        m_window->fadeTo(1.0, fadeInMs);
    }
    m_sounds.play(QStringLiteral("Tink"));
    // Replacing the task cancels the earlier countdown: knocks at 0 and 1000 ms start the fade-out
    // at 3500 ms.
    m_hideTask = std::make_unique<DelayedTask>(m_timers, hideAfterMs, [this] { hide(); });
}

// Runs inside m_hideTask's action, so it must not reset that member.
void KnockPanel::hide()
{
    if (!m_window)
        return;
    // Example: the fade starts at generation 4, a knock makes it 5, and a late completion sees the
    // difference and leaves the window up.
    const qint64 generation = m_generation;
    m_window->fadeTo(0.0, fadeOutMs, [this, generation] {
        // A knock during the fade-out keeps the panel up.
        if (m_generation != generation)
            return;
        m_window->orderOut();
        m_model.setVisible(false);
    });
}

void KnockPanel::position()
{
    const std::optional<PanelScreen> screen = m_host.screenUnderPointer();
    // Without a display the window stays where it was, and show() goes on.
    if (!screen)
        return;
    m_window->moveTo(raisedCentre(screen->available, m_window->size()));
}

} // namespace tarnwick
