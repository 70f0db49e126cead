/*
 * Turns a button style into colours, metrics and shadows, then paints the plate from them.
 * `resolve` picks the appearance once and derives everything else from it; `paintPlate` takes that
 * result with the pointer and keyboard state. Most of the result is tokens looked up while
 * painting, but the inner shadow already holds values of the theme given to `resolve`, so both
 * calls need the same theme.
 */
#include "TarnwickDesign/Components/TarnwickButtonStyle.h"

#include "TarnwickDesign/Colour.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QPainter>

namespace tarnwick {

TarnwickButtonStyle::Resolved TarnwickButtonStyle::resolve(
    const Theme& theme, ColourScheme scheme, bool enabled) const
{
    const ThemeButtonAppearance a = appearanceOf(variant, scheme);
    const bool disabled = !enabled;
    const bool regular = role == ThemeButtonRole::regular;
    Resolved r { a, ButtonAppearance::foregroundToken(a, role, disabled),
        ButtonAppearance::background(a, role, disabled), ButtonAppearance::border(a, role, disabled),
        std::nullopt, {}, ButtonSize::paddingForAppearance(size, a), ButtonSize::textStyle(size),
        ButtonAppearance::isUnderlined(a) };

    // This branch supplies both inner and drop shadow, so `forceShadow` adds nothing here. A
    // disabled or destructive primary button takes the other branch.
    if (ButtonAppearance::usesPrimaryShadow(a) && enabled && regular) {
        r.innerShadow = theme.shadows.dsButtonPrimary.innerLayer();
        r.dropShadows = { &ThemeShadows::dsButtonPrimary };
    } else {
        if (const auto colour = ButtonAppearance::innerShadowColour(a, role, disabled, theme.palette)) {
            const auto metrics = ButtonSize::innerShadowMetrics(size);
            r.innerShadow = ThemeShadow::Layer::inner(*colour, metrics.blurRadius, 0, metrics.offsetY);
        }
        // A destructive filled button still gets these two layers while enabled; `forceShadow`
        // extends them to clear looks, but not to disabled buttons.
        if (enabled && (forceShadow || ButtonAppearance::hasDefaultShadow(a)))
            r.dropShadows = { &ThemeShadows::buttonBase, &ThemeShadows::buttonLayer };
    }
    return r;
}

void TarnwickButtonStyle::paintPlate(QPainter& painter, const QRectF& paddedLabel, const Resolved& resolved,
    const Theme& theme, const ButtonInteraction& interaction)
{
    const QRectF plate = plateRect(paddedLabel);
    const QPainterPath shape = ThemePainting::roundedRect(plate, theme.radii.xl);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Drop shadows go down first so that the fill covers the part under the plate.
    for (ShadowToken token : resolved.dropShadows)
        ThemePainting::paintShadow(painter, shape, theme.shadow(token));
    painter.fillPath(shape, resolveStyle(resolved.fill, theme, plate));
    if (resolved.innerShadow)
        ThemePainting::paintInnerShadow(painter, shape, ThemeShadow({ *resolved.innerShadow }));

    // Hover and press: a veil in the text colour over clear looks, white or black over filled ones.
    const bool filled = ButtonAppearance::isFilled(resolved.appearance);
    const QColor text = theme.colour(resolved.foreground);
    double veil = 0;
    QColor veilColour;
    // Pressed wins over hover, so the two veils do not add up. A filled plate halfway through its
    // hover animation gets white at 0.10 * 0.5 = 0.05.
    if (interaction.pressed) {
        veil = filled ? 0.14 : 0.12;
        veilColour = filled ? black() : text;
    } else if (interaction.hover > 0) {
        veil = (filled ? 0.10 : 0.08) * interaction.hover;
        veilColour = filled ? white() : text;
    }
    if (veil > 0)
        painter.fillPath(shape, withOpacity(veilColour, veil));

    // Drawn after the veil, so hover and press do not tint the outline.
    if (resolved.border) {
        const double width = theme.strokes.xs;
        painter.setPen(QPen(theme.colour(*resolved.border), width));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape);
    }
    if (interaction.focused)
        ThemePainting::paintFocusRing(painter, plate, theme.radii.xl, theme);
    painter.restore();
}

} // namespace tarnwick
