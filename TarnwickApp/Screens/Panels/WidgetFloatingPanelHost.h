#pragma once

#include "TarnwickApp/Presenters/FloatingPanelHost.h"
#include "TarnwickCore/Clock.h"

#include <QRect>
#include <functional>
#include <optional>

class QScreen;

namespace tarnwick {

// The panels as top-level widgets on the desktop: placed on the display under the pointer, drawn at
// the display's rate, still where the desktop turns animations off.
class WidgetFloatingPanelHost final : public FloatingPanelHost
{
public:
    struct Options
    {
        // Where the tray item is, when the program has one.
        std::function<std::optional<QRect>()> statusItemFrame;
        // The display the panels go to; empty: the one under the pointer, else the primary one.
        std::function<QScreen*()> screen;
    };

    // `clock` times the panels' animations.
    explicit WidgetFloatingPanelHost(const Clock& clock, Options options = {});

    std::unique_ptr<FloatingWindow> makeKnockWindow(KnockModel& model) override;
    std::unique_ptr<OverlayWindow> makeOverlayWindow() override;
    std::unique_ptr<FloatingWindow> makeHeadsUpWindow(TimeLimitHeadsUpModel& model) override;
    std::unique_ptr<FloatingWindow> makeTimeUpWindow(TimeLimitTimeUpModel& model) override;

    std::optional<PanelScreen> screenUnderPointer() const override;
    std::optional<QRect> statusItemFrame() const override;
    bool reducesMotion() const override;
    bool supportsTranslucency() const override;

    // The GTK setting the desktops share: "gtk-enable-animations=false" in the settings file asks for
    // reduced motion.
    static bool animationsDisabledIn(const QString& settingsPath);

private:
    const Clock& m_clock;
    Options m_options;
    // The GTK settings files' answer, read once: panels ask on every frame.
    bool m_gtkAnimationsOff = false;
};

} // namespace tarnwick
