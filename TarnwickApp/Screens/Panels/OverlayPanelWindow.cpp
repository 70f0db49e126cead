/*
 * Puts a SessionOverlayView into a click-through panel and hands scenes on to it; the 1 × 1
 * starting size is a placeholder until setFrame() gives the real one.
 */
#include "TarnwickApp/Screens/Panels/OverlayPanelWindow.h"

#include "TarnwickApp/Screens/Panels/PanelsIds.h"
#include "TarnwickApp/Screens/Panels/SessionOverlayView.h"

namespace tarnwick {

OverlayPanelWindow::OverlayPanelWindow(const Clock& clock)
    : PanelWindow(new SessionOverlayView(clock), QSize(1, 1), true)
    , m_view(static_cast<SessionOverlayView*>(content()))
{
    setObjectName(QLatin1String(PanelsIds::sessionOverlay));
}

void OverlayPanelWindow::setScene(std::optional<OverlayScene> scene)
{
    m_view->setScene(std::move(scene));
}

} // namespace tarnwick
