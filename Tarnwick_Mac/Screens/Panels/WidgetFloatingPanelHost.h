#pragma once

#include "TarnwickCore/Clock.h"
#include "Tarnwick_Mac/Presenters/FloatingPanelHost.h"

#include <QRect>
#include <functional>
#include <optional>

namespace tarnwick {

// The panels as top-level widgets on the desktop: placed on the display under the pointer, drawn at
// the display's rate, still where the desktop turns animations off.
class WidgetFloatingPanelHost final : public FloatingPanelHost
{
public:
    // `statusItemFrame` answers where the tray item is, when the program has one.
    explicit WidgetFloatingPanelHost(
        const Clock& clock, std::function<std::optional<QRect>()> statusItemFrame = {});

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
    std::function<std::optional<QRect>()> m_statusItemFrame;
};

} // namespace tarnwick
