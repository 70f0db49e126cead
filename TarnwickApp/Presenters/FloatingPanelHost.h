#pragma once

#include "TarnwickApp/Presenters/FloatingWindow.h"
#include "TarnwickApp/Presenters/OverlayWindow.h"
#include "TarnwickApp/Presenters/PanelScreen.h"

#include <memory>
#include <optional>

namespace tarnwick {

class KnockModel;
class TimeLimitHeadsUpModel;
class TimeLimitTimeUpModel;

// Makes the floating windows of the panels and answers what they need of the desktop. The screens
// implement it with widgets; tests with fakes. Main thread.
class FloatingPanelHost
{
public:
    virtual ~FloatingPanelHost() = default;

    virtual std::unique_ptr<FloatingWindow> makeKnockWindow(KnockModel& model) = 0;
    virtual std::unique_ptr<OverlayWindow> makeOverlayWindow() = 0;
    virtual std::unique_ptr<FloatingWindow> makeHeadsUpWindow(TimeLimitHeadsUpModel& model) = 0;
    virtual std::unique_ptr<FloatingWindow> makeTimeUpWindow(TimeLimitTimeUpModel& model) = 0;

    // The display under the pointer, else the primary one; nothing without any display.
    virtual std::optional<PanelScreen> screenUnderPointer() const = 0;
    // Where this program's tray item sits on screen, when known.
    virtual std::optional<QRect> statusItemFrame() const = 0;
    // The desktop asks for reduced motion.
    virtual bool reducesMotion() const = 0;
    // Translucent windows are composited; without that a full-screen overlay would be opaque.
    virtual bool supportsTranslucency() const = 0;
};

} // namespace tarnwick
