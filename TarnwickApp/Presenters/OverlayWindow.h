#pragma once

#include "TarnwickApp/Presenters/FloatingWindow.h"
#include "TarnwickApp/Presenters/OverlayScene.h"

#include <optional>

namespace tarnwick {

// The session overlay's click-through window. Setting a scene starts its clock at 0; no scene ends
// the per-frame drawing.
class OverlayWindow : public virtual FloatingWindow
{
public:
    virtual void setScene(std::optional<OverlayScene> scene) = 0;
};

} // namespace tarnwick
