/*
 * Holds one appearance as a set of immutable token groups and looks tokens up in them. A component
 * keeps a token, which says which value it wants, and hands it to whichever theme is current; the
 * same token then yields that theme's value. Metric tokens may also carry a fixed amount, which
 * comes back unchanged from either theme.
 */
#pragma once

#include "TarnwickDesign/ThemeAnimations.h"
#include "TarnwickDesign/ThemeColours.h"
#include "TarnwickDesign/ThemeGradients.h"
#include "TarnwickDesign/ThemeIconSizes.h"
#include "TarnwickDesign/ThemePadding.h"
#include "TarnwickDesign/ThemePalette.h"
#include "TarnwickDesign/ThemeRadii.h"
#include "TarnwickDesign/ThemeShadows.h"
#include "TarnwickDesign/ThemeSpacing.h"
#include "TarnwickDesign/ThemeStateConstants.h"
#include "TarnwickDesign/ThemeStrokes.h"
#include "TarnwickDesign/ThemeTypography.h"

namespace tarnwick {

// The tokens every screen reads. Light and dark share the palette and every metric and text style, and
// differ only in colours, gradients and shadows. The two shared themes are built once and never change.
class Theme
{
public:
    Theme(ThemePalette palette, ThemeColours colours, ThemeGradients gradients, ThemeSpacing spacing,
        ThemeRadii radii, ThemeIconSizes iconSizes, ThemeTypography typography, ThemeStrokes strokes,
        ThemeShadows shadows, ThemePadding padding, ThemeStateConstants stateConstants,
        ThemeAnimations animation);

    // References to these two stay valid until the program shuts down, while makeLight() and
    // makeDark() return a new theme that the caller owns.
    static const Theme& light();
    static const Theme& dark();
    static Theme makeLight(const ThemePalette& palette, const CategoryPalette& categoryPalette);
    static Theme makeDark(const ThemePalette& palette, const CategoryPalette& categoryPalette);

    // Being const, the groups can be read directly and from several threads, but a Theme cannot be
    // assigned to. To switch themes, hold a pointer or reference and point it at another one.
    const ThemePalette palette;
    const ThemeColours colours;
    const ThemeGradients gradients;
    const ThemeSpacing spacing;
    const ThemeRadii radii;
    const ThemeIconSizes iconSizes;
    const ThemeTypography typography;
    const ThemeStrokes strokes;
    const ThemeShadows shadows;
    const ThemePadding padding;
    const ThemeStateConstants stateConstants;
    const ThemeAnimations animation;

    // Token look-ups.
    const QColor& colour(ColourToken token) const { return token.resolve(colours); }
    // Gradient and shadow tokens are applied as plain member pointers, so they have no
    // fixed-amount form. The reference points into this theme and lasts only as long as it does.
    const ThemeGradient& gradient(GradientToken token) const { return gradients.*token; }
    const ThemeShadow& shadow(ShadowToken token) const { return shadows.*token; }
    double spacingOf(SpacingToken token) const { return token.resolve(spacing); }
    double paddingOf(PaddingToken token) const { return token.resolve(padding); }
    double radiusOf(RadiusToken token) const { return token.resolve(radii); }
    double iconSizeOf(IconSizeToken token) const { return token.resolve(iconSizes); }
    double strokeOf(StrokeToken token) const { return token.resolve(strokes); }
    // In seconds for the duration members: &ThemeAnimations::tabSwipeDuration gives 0.25 and
    // AnimationToken::constant(0.5) gives 0.5. The scale members share the token type, so
    // loadingScaleMin would be accepted too and give 0.99.
    double durationOf(AnimationToken token) const { return token.resolve(animation); }

    bool operator==(const Theme& other) const;
};

} // namespace tarnwick
