#pragma once

#include "TarnwickApp/Presenters/OverlayWindow.h"
#include "TarnwickApp/Screens/Panels/PanelWindow.h"
#include "TarnwickCore/Clock.h"

namespace tarnwick {

class SessionOverlayView;

// The session overlay's click-through window over a whole display.
class OverlayPanelWindow final : public PanelWindow, public OverlayWindow
{
    Q_OBJECT

public:
    explicit OverlayPanelWindow(const Clock& clock);

    void setScene(std::optional<OverlayScene> scene) override;
    SessionOverlayView* view() const { return m_view; }

private:
    SessionOverlayView* m_view;
};

} // namespace tarnwick
