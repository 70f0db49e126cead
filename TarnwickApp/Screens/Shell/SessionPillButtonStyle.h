#pragma once

#include <QRectF>

class QPainter;

namespace tarnwick {

class Theme;

// The look of the toolbar's session pill: a brand-gradient capsule with a soft coloured shadow and a
// thin highlight along its upper edge. Pressed, it dims a little and shrinks slightly; disabled, it
// fades and loses its shadow.
class SessionPillButtonStyle
{
public:
    static constexpr double height = 32;
    static constexpr double pressedScale = 0.98;
    // The ease-out between rest and pressed, both ways.
    static constexpr double pressSeconds = 0.12;

    // 1 at rest, 0.88 pressed, 0.45 disabled.
    static double opacity(bool enabled, bool pressed);
    static double scale(bool pressed) { return pressed ? pressedScale : 1.0; }
    // How far the shadow reaches beyond the capsule, so the button can leave room for it.
    static double shadowReach();

    // Paints the capsule (shadow, fill, highlight) into `capsule`.
    static void paint(QPainter& painter, const QRectF& capsule, const Theme& theme, bool enabled);
};

} // namespace tarnwick
