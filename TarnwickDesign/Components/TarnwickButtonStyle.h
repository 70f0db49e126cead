#pragma once

#include "TarnwickDesign/Components/ThemeButtonSize.h"
#include "TarnwickDesign/Components/ThemeButtonVariant.h"
#include "TarnwickDesign/ThemeShadow.h"
#include "TarnwickDesign/ThemeShadows.h"

#include <QRectF>
#include <optional>
#include <vector>

class QPainter;

namespace tarnwick {

// What the pointer and the keyboard are doing to a button; the plate lightens on hover (by `hover`,
// 0 to 1, animated), darkens while pressed and shows a ring while it has keyboard focus.
struct ButtonInteraction
{
    double hover = 0;
    bool pressed = false;
    bool focused = false;
};

// The one button style: a variant, a role, a size and a flag that forces the two-layer shadow, turned
// into colours, padding, text style and shadows for the theme and scheme in force.
struct TarnwickButtonStyle
{
    ThemeButtonVariant variant = ThemeButtonVariant::primary;
    ThemeButtonRole role = ThemeButtonRole::regular;
    ThemeButtonSize size = ThemeButtonSize::m;
    bool forceShadow = false;

    // Everything the style decides for one state.
    struct Resolved
    {
        ThemeButtonAppearance appearance;
        ColourToken foreground;
        ThemeFillStyle fill;
        std::optional<ColourToken> border;
        std::optional<ThemeShadow::Layer> innerShadow;
        std::vector<ShadowToken> dropShadows; // drawn in order
        QMarginsF padding;
        FontStyleToken textStyle;
        bool underlined;
    };
    Resolved resolve(const Theme& theme, ColourScheme scheme, bool enabled) const;

    // The plate lies 1 point inside the padded label.
    static QRectF plateRect(const QRectF& paddedLabel) { return paddedLabel.adjusted(1, 1, -1, -1); }
    // Shadows, fill, inner shadow, outline and the interaction layers of the plate for `paddedLabel`.
    static void paintPlate(QPainter& painter, const QRectF& paddedLabel, const Resolved& resolved,
        const Theme& theme, const ButtonInteraction& interaction);
};

} // namespace tarnwick
