/*
 * Shows two reusable floating windows, each fed by its own model and hidden by its own delayed
 * task. A show fills the model, creates the window on first use, places it on the display under
 * the pointer, fades it in and restarts the hide delay. The card can also close early, through the
 * closer put into its model.
 */
#include "TarnwickApp/Presenters/TimeLimitPanel.h"

#include "Platform/EventSounds/EventSounds.h"
#include "TarnwickApp/Presenters/FloatingPanelHost.h"
#include "TarnwickApp/Presenters/PanelPlacement.h"

namespace tarnwick {

TimeLimitPanel::TimeLimitPanel(FloatingPanelHost& host, platform::EventSounds& sounds, TimerFactory& timers)
    : m_host(host)
    , m_sounds(sounds)
    , m_timers(timers)
{ }

TimeLimitPanel::~TimeLimitPanel() = default;

void TimeLimitPanel::fadeIn(FloatingWindow& window)
{
    // A fully visible window is left alone, so a repeated show does not flicker; one caught
    // partway through a fade starts again from 0.
    if (window.isOnScreen() && window.alpha() >= 1.0)
        return;
    window.setAlpha(0.0);
    window.orderFront();
    window.fadeTo(1.0, fadeInMs);
}

// The completion callback keeps a reference to the window, so the window must outlive the fade.
void TimeLimitPanel::fadeOut(FloatingWindow& window)
{
    window.fadeTo(0.0, fadeOutMs, [&window] {
        // A show during the fade-out has raised the alpha again and keeps the window.
        if (window.alpha() == 0.0)
            window.orderOut();
    });
}

void TimeLimitPanel::showHeadsUp(const QString& kicker, const QString& line)
{
    m_headsUpModel.setKicker(kicker);
    m_headsUpModel.setLine(line);
    if (!m_headsUpWindow)
        m_headsUpWindow = m_host.makeHeadsUpWindow(m_headsUpModel);
    // Without a display under the pointer the window stays where it was.
    if (const std::optional<PanelScreen> screen = m_host.screenUnderPointer())
        m_headsUpWindow->moveTo(topRightCorner(screen->available, m_headsUpWindow->size()));
    fadeIn(*m_headsUpWindow);
    m_headsUpHide
        = std::make_unique<DelayedTask>(m_timers, headsUpHideMs, [this] { fadeOut(*m_headsUpWindow); });
}

void TimeLimitPanel::showTimeUp(TimeUpCard card)
{
    m_timeUpModel.setCard(std::move(card));
    m_timeUpModel.setClose([this] { closeTimeUp(); });
    if (!m_timeUpWindow)
        m_timeUpWindow = m_host.makeTimeUpWindow(m_timeUpModel);
    if (const std::optional<PanelScreen> screen = m_host.screenUnderPointer())
        m_timeUpWindow->moveTo(raisedCentre(screen->available, m_timeUpWindow->size()));
    fadeIn(*m_timeUpWindow);
    m_sounds.play(QStringLiteral("Tink"));
    m_timeUpHide
        = std::make_unique<DelayedTask>(m_timers, timeUpHideMs, [this] { fadeOut(*m_timeUpWindow); });
}

void TimeLimitPanel::closeTimeUp()
{
    m_timeUpHide.reset();
    // The card stays drawn while it fades.
    if (m_timeUpWindow)
        fadeOut(*m_timeUpWindow);
}

} // namespace tarnwick
