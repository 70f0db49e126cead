/*
 * Builds the named shadows of each theme from fixed values and the given palette. lightSet()
 * assigns every name; light() returns that set unchanged, while dark() runs it with its own
 * palette and then overwrites some names. A name that dark() leaves alone keeps its light
 * geometry, but any palette colour in it comes from the palette dark() was given.
 */
#include "TarnwickDesign/ThemeShadows.h"

#include "TarnwickDesign/Colour.h"

namespace tarnwick {
namespace {

using L = ThemeShadow::Layer;

// The numbers are blur, x and y: 8, 0, 4 blurs by 8 and falls straight down by 4.
ThemeShadow one(const QColor& colour, double radius, double x, double y)
{
    return ThemeShadow(colour, radius, x, y);
}

ThemeShadow layers(std::vector<L> list)
{
    return ThemeShadow(std::move(list));
}

// The light set; the dark set starts from it and replaces the names that differ.
ThemeShadows lightSet(const ThemePalette& p)
{
    // A member not assigned below would keep an empty layer list, unlike none(), which holds one
    // invisible layer.
    ThemeShadows s;
    s.elevated = one(black(0.4), 8, 0, 4);
    s.closeButton = one(black(0.3), 2, 2, 2);
    s.controls = one(black(0.18), 2, 2, 2);
    s.inputControls = ThemeShadow::none();
    // A wide tinted layer, then a tight one (blur 1.5, 1 down) that follows it in drawing order.
    s.card = layers({ L::drop(withOpacity(p.primary500, 0.07), 12, 0, 8),
        L::drop(withOpacity(p.neutralBlack, 0.04), 1.5, 0, 1) });
    s.pill = one(black(0.08), 2, 2, 2);
    s.header = one(black(0.05), 2, 0, 4);
    s.buttonBase = one(black(0.14), 8, 0, 6);
    s.buttonLayer = one(black(0.08), 2, 2, 2);
    s.scanButton
        = layers({ L::drop(withOpacity(p.primary500, 0.5), 9, 0, 8), L::inner(white(0.35), 1, 0, 2) });
    s.logo = one(black(0.25), 3.43, 4.7, 4.7);
    s.soft = one(black(0.1), 2, 2, 2);
    s.cardLifted = layers({ L::drop(black(0.06), 3, 2, 2), L::drop(srgb(0.44, 0.44, 0.44, 0.06), 7, 0, 0) });
    s.tagImage = layers({ L::drop(black(0.1), 4, 0, 0), L::drop(black(0.15), 3, 2, 2) });
    s.badge = layers(
        { L::drop(black(0.14), 8, 0, 6), L::drop(black(0.08), 2, 2, 2), L::drop(black(0.25), 2, 0, 4) });
    s.signInCard = layers({ L::drop(black(0.4), 3, 2, 2), L::drop(black(0.4), 7, 0, 0) });
    s.speechBubble
        = layers({ L::drop(black(0.09), 7, 0, 0), L::drop(srgb(0.38, 0.38, 0.38, 0.08), 2, 2, 2) });
    s.onboardingImage = one(black(0.25), 3, 0, 5);
    s.carouselButton = one(black(0.1), 2, 3, 3);
    s.timelineBar = one(black(0.15), 5, 2, 2);
    s.exploreSetupCard = one(black(0.1), 2, 4, 4);
    s.articleImage = one(black(0.26), 4, 0, 4);
    s.notification = one(p.shadow, 3, 0, 4); // the palette colour carries its own opacity
    s.timerPill = one(black(0.15), 8, 0, 4);
    s.greeting = one(black(0.33), 4, 0, 4);
    // A copy of the value set above, so card must be assigned first. Later changes to card do not
    // reach it, which is why dark() sets both.
    s.dsCard = s.card;
    s.dsCardFlat = ThemeShadow::none();
    s.dsHero = one(colourFromHex(0x2A33B8, 0.22), 12, 0, 10);
    s.dsButtonPrimary
        = layers({ L::drop(withOpacity(p.primary500, 0.32), 8, 0, 6), L::inner(white(0.28), 0, 0, 1.5) });
    s.dsFloating = one(black(0.4), 8, 0, 4);
    s.dsControl = layers({ L::drop(black(0.06), 0.5, 0, 3), L::drop(black(0.15), 4, 0, 3) });
    s.dsControlIndigo = one(withOpacity(p.primary500, 0.18), 4, 0, 3);
    s.glowFlame = layers({ L::drop(colourFromHex(0xFFB020, 0.7), 6, 0, 0), L::inner(white(0.5), 1, 0, 2) });
    // With no offset the colour spreads evenly on all sides, as a glow.
    s.glowToday = one(colourFromHex(0xFFD84D, 0.5), 7, 0, 0);
    // There is no drop layer, so outerLayers() is empty for this name. The negative y moves the
    // inner layer up by 8.
    s.innerBarEdge = layers({ L::inner(p.primary300, 4, 0, -8) });
    s.dsNavBar
        = layers({ L::drop(withOpacity(p.darkSurface, 0.35), 12, 0, 10), L::inner(white(0.08), 0, 0, 1) });
    s.dsDayToday = one(withOpacity(p.dsToday, 0.4), 2.5, 0, 0);
    s.dsWelcomeHero = one(withOpacity(p.primary500, 0.14), 14, 0, 12);
    s.dsEmergency = one(colourFromHex(0xF0434F, 0.25), 4, 0, 6);
    s.sessionPill = one(withOpacity(p.primary500, 0.28), 6, 0, 7);
    s.sidebarTile = one(black(0.13), 2, 0, 1);
    // Same geometry as the unselected tile; only the opacity rises, from 0.13 to 0.24.
    s.sidebarTileSelected = one(black(0.24), 2, 0, 1);
    // The floating panels keep one look in both themes.
    s.panelCard = one(black(0.25), 24, 0, 12);
    // Like the other panel shadows, it uses no palette colour and dark() does not replace it, so
    // both themes get equal values.
    s.panelHeadsUpCard = one(black(0.17), 10, 0, 4);
    s.panelTimeUpCard = one(black(0.2), 18, 0, 8);
    s.panelTile = one(black(0.25), 8, 0, 4);
    s.panelIcon = one(black(0.3), 8, 0, 4);
    return s;
}

} // namespace

ThemeShadows ThemeShadows::light(const ThemePalette& palette)
{
    return lightSet(palette);
}

ThemeShadows ThemeShadows::dark(const ThemePalette& palette)
{
    ThemeShadows s = lightSet(palette);
    s.inputControls = one(black(0.18), 2, 2, 2);
    s.card = one(black(0.3), 10, 0, 8);
    s.header = one(black(0.25), 2, 0, 4);
    s.buttonBase = one(black(0.4), 8, 0, 4);
    // One layer of zero opacity, the same value as ThemeShadow::none().
    s.buttonLayer = one(black(0), 0, 0, 0);
    // The inner layer may come first: outerLayers() and innerLayer() select by kind, not by
    // position.
    s.dsCard = layers({ L::inner(white(0.08), 0, 0, 1), L::drop(black(0.3), 10, 0, 8) });
    // Flat in the light set only; here it gets the same drop as card.
    s.dsCardFlat = one(black(0.3), 10, 0, 8);
    s.dsNavBar = layers({ L::drop(black(0.5), 12, 0, 10), L::inner(white(0.08), 0, 0, 1) });
    return s;
}

} // namespace tarnwick
