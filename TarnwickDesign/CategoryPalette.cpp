/*
 * Builds the light and dark palettes and hands out shared, constant references to them. The light
 * one is written out in full, and the dark one starts as a copy of it with the seven activity
 * tints replaced. A colour changed in makeLight therefore shows in dark too, unless makeDark sets
 * it again.
 */
#include "TarnwickDesign/CategoryPalette.h"

#include "TarnwickDesign/Colour.h"

namespace tarnwick {
namespace {

CategoryPalette makeLight()
{
    CategoryPalette p;
    p.creativity = { colourFromHex(0xF6E8C9), colourFromHex(0xE0A106) };
    p.exercise = { colourFromHex(0xEBF4D6), colourFromHex(0x87926E) };
    p.meditation = { colourFromHex(0xC8DEDD), colourFromHex(0x5A7E80) };
    p.reading = { colourFromHex(0xF8DADB), colourFromHex(0xCF6F61) };
    p.sleeping = { colourFromHex(0xDED4FF), colourFromHex(0x6650C6) };
    p.productivity = { colourFromHex(0xC6EDFF), colourFromHex(0x357999) };
    p.social = { colourFromHex(0xC6EDFF), colourFromHex(0x357999) };
    // The foreground is given as fractions, which srgb does not round to bytes: 0.21 × 255 is
    // 53.55, between bytes 53 and 54, so rewriting it in hex would shift the colour slightly.
    p.cinemaModeAppGroup = { colourFromHex(0xC5EDFF), srgb(0.21, 0.47, 0.6) };
    p.customAppGroup = { colourFromHex(0xFCD4FF), colourFromHex(0xF456FF) };
    p.eventPillBackground = colourFromHex(0xC6EDFF);
    p.blockModeAllow = srgb(0.66, 0.85, 0.94);
    p.blockModeAllowBarEnd = srgb(0.5, 0.8, 0.94);
    p.blockModeAllowTimelineEnd = srgb(0.39, 0.67, 0.8);
    p.blockModeBlock = srgb(0.62, 0.52, 1);
    p.blockModeBlockGradientStart = srgb(0.58, 0.46, 1);
    p.blockModeBlockGradientEnd = srgb(0.81, 0.77, 1);
    p.tarnwickSession = colourFromHex(0xFFD43B);
    p.tarnwickSessionGradientStart = colourFromHex(0xF7B500);
    p.tarnwickSessionGradientEnd = colourFromHex(0xFFE58A);
    p.tarnwickSessionPillStart = srgb(1, 0.78, 0.19);
    p.tarnwickSessionPillEnd = srgb(1, 0.97, 0.82);
    return p;
}

CategoryPalette makeDark(const CategoryPalette& light)
{
    CategoryPalette p = light; // app-group tints and single colours are shared
    // Opaque white serves all seven activity tints, which is why their backgrounds are darker here
    // than in the light palette.
    const QColor foreground = white();
    p.creativity = { colourFromHex(0x7F6839), foreground };
    p.exercise = { colourFromHex(0x7C8568), foreground };
    p.meditation = { colourFromHex(0x416567), foreground };
    p.reading = { colourFromHex(0xAA5D57), foreground };
    p.sleeping = { colourFromHex(0x5E4AB7), foreground };
    p.productivity = { colourFromHex(0x407195), foreground };
    p.social = p.productivity;
    return p;
}

} // namespace

const CategoryPalette& CategoryPalette::light()
{
    static const CategoryPalette palette = makeLight();
    return palette;
}

const CategoryPalette& CategoryPalette::dark()
{
    // Calling light() builds the light palette first if nobody has asked for it yet, so the two
    // may be requested in either order.
    static const CategoryPalette palette = makeDark(light());
    return palette;
}

} // namespace tarnwick
