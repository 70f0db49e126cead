/*
 * Paints the current scene as a function of the seconds since it was set, so no per-frame state is
 * kept. setScene(), showEvent() and hideEvent() all end in updateTicker(), which keeps the
 * ticker's state in step with them. A scene stays set after its last frame until setScene()
 * replaces or clears it.
 */
#include "TarnwickApp/Screens/Panels/SessionOverlayView.h"

#include "TarnwickApp/Screens/Panels/FrameTicker.h"
#include "TarnwickApp/Screens/Panels/LockOnScene.h"
#include "TarnwickApp/Screens/Panels/UnlockScene.h"

#include <QPainter>
#include <algorithm>

namespace tarnwick {

SessionOverlayView::SessionOverlayView(const Clock& clock, QWidget* parent)
    : QWidget(parent)
    , m_clock(clock)
    , m_ticker(new FrameTicker(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void SessionOverlayView::setScene(std::optional<OverlayScene> scene)
{
    m_scene = std::move(scene);
    // Restarts time even for an equal scene, so setting the same one again plays it from the
    // beginning.
    m_start = m_clock.now();
    updateTicker();
    update();
}

bool SessionOverlayView::isAnimating() const
{
    return m_ticker->isRunning();
}

void SessionOverlayView::updateTicker()
{
    m_ticker->setRunning(isVisible() && m_scene.has_value());
}

void SessionOverlayView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    updateTicker();
}

void SessionOverlayView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    updateTicker();
}

void SessionOverlayView::paintScene(QPainter& painter, const OverlayScene& scene, double t, QSizeF size)
{
    if (const auto* lockOn = std::get_if<LockOnScenePlay>(&scene))
        LockOnScene::paint(painter, lockOn->info, t, size, lockOn->menuTarget);
    else if (const auto* unlock = std::get_if<UnlockScenePlay>(&scene))
        UnlockScene::paint(painter, unlock->info, t, size);
}

void SessionOverlayView::paintEvent(QPaintEvent*)
{
    if (!m_scene)
        return;
    QPainter painter(this);
    // Elapsed milliseconds become seconds, so 320 gives 0.32; a clock that was set back holds the
    // scene at 0.
    const double t = std::max(0.0, m_start.msecsTo(m_clock.now()) / 1000.0);
    paintScene(painter, *m_scene, t, QSizeF(size()));
}

} // namespace tarnwick
