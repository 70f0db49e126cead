/*
 * Fills the table of fixed colour values that the themes draw on. make() writes every entry into a
 * fresh struct and returns it by value, while standard() keeps one such result for the whole
 * program and hands out a const reference to it. Nothing here asks which scheme is active: entries
 * for light and dark sit side by side, and whoever picks an entry makes that choice.
 */
#include "TarnwickDesign/ThemePalette.h"

#include "TarnwickDesign/Colour.h"

namespace tarnwick {

// An entry added to the struct has to be set here too. A default-constructed QColor is invalid and
// reads as black, so a forgotten entry would raise no error and only show up on screen.
ThemePalette ThemePalette::make()
{
    ThemePalette p;
    // The hex values are written as 0xRRGGBB: 0xF9F9FF is red 249, green 249 and blue 255.
    p.primary100 = colourFromHex(0xF9F9FF);
    p.primary200 = colourFromHex(0xECEDFF);
    p.primary300 = colourFromHex(0xCFD1F2);
    p.primary400 = colourFromHex(0x878EE5);
    p.primary500 = colourFromHex(0x3F49CC);
    p.primary550 = colourFromHex(0x5860C3);
    p.primary600 = colourFromHex(0x121B95);
    p.primary700 = colourFromHex(0x050C6D);
    p.primary800 = colourFromHex(0x020540);
    p.primary900 = colourFromHex(0x151838);
    p.neutral200 = colourFromHex(0xD3DAED);
    p.neutral300 = colourFromHex(0xBEC7E0);
    p.neutral400 = colourFromHex(0x8690A9);
    p.neutral600 = colourFromHex(0x41415E);
    p.neutralBlack = colourFromHex(0x15152E);
    p.neutralWhite = colourFromHex(0xFFFFFF);
    p.pureBlack = colourFromHex(0x000000);
    p.grey200 = colourFromHex(0xE0E0E0);
    p.grey800 = colourFromHex(0x3A3A3C);
    p.darkSurface = colourFromHex(0x1F2566);
    p.error = colourFromHex(0xFF4C4F);
    p.success = colourFromHex(0x5CBF00);
    p.successStrong = colourFromHex(0x009D4C);
    p.successPale = colourFromHex(0xE4FAE3);
    p.successPaleBorder = colourFromHex(0xA8D2A6);
    p.successDeep = colourFromHex(0x459142);
    // srgb() takes its channels as fractions of 1 instead of bytes, so 0.41 stands for about 105
    // of 255.
    p.dangerBright = srgb(1, 0.41, 0.46);
    p.dangerPeach = srgb(1, 0.79, 0.53);
    p.accentYellow = colourFromHex(0xFCEE21);
    p.accentOrange = colourFromHex(0xE78B21);
    p.accentBlue = srgb(0.04, 0.09, 0.83);
    p.accentIndigo = srgb(0.24, 0.28, 0.93);
    // The second argument is the opacity; at 0.25 most of what lies underneath shows through.
    p.shadow = colourFromHex(0x7F97BB, 0.25);
    p.navyCanvas = colourFromHex(0x1C2160);
    p.navyCard = colourFromHex(0x0B1150);
    p.navyRaised = colourFromHex(0x161C66);
    p.navySubtle = colourFromHex(0x1D2380);
    p.navyInput = colourFromHex(0x2C3383);
    p.lavenderRaised = colourFromHex(0xF6F6FF);
    p.lavenderSubtle = colourFromHex(0xECEEFF);
    p.lavenderHairline = colourFromHex(0xDFE1F7);
    // The edges of controls (check boxes, fields) keep 3:1 against every surface they sit on.
    p.controlEdgeLight = colourFromHex(0x7D85C4);
    p.controlEdgeDark = colourFromHex(0x7880B8);
    p.textSecondaryLight = colourFromHex(0x4A4F6A);
    p.textTertiaryLight = colourFromHex(0x626A86);
    p.textTertiaryDark = colourFromHex(0x9AA3C9);
    p.textDisabledLight = colourFromHex(0xB8BDD4);
    p.textDisabledDark = colourFromHex(0x6E77A8);
    p.textLinkDark = colourFromHex(0xC9CDFF);
    p.dsYellow = colourFromHex(0xFFE14D);
    p.dsYellowStrong = colourFromHex(0xFFC400);
    p.dsToday = colourFromHex(0xFFD400);
    p.dsSuccessText = colourFromHex(0x24732F);
    p.dsSuccessBackground = colourFromHex(0xE9F9E6);
    p.dsSuccessBorder = colourFromHex(0xB3E0AC);
    p.dsSuccessTextDark = colourFromHex(0x9FE7A6);
    p.dsSuccessBackgroundDark = colourFromHex(0x1F4A2C);
    p.dsSuccessBorderDark = colourFromHex(0x5FBF69);
    p.dsErrorText = colourFromHex(0xC62828);
    p.dsErrorBackground = colourFromHex(0xFFECEC);
    p.dsErrorTextDark = colourFromHex(0xFFB3B3);
    p.dsErrorBackgroundDark = colourFromHex(0x3A1D2E);
    p.dsErrorBorder = colourFromHex(0xFFC9CF);
    // Partly see-through at 0.6, so the border seen on screen also depends on the surface below
    // it.
    p.dsErrorBorderDark = colourFromHex(0xA33A4F, 0.6);
    p.dsSuccessTile = colourFromHex(0xE5F7E6);
    p.dsSuccessTileDark = colourFromHex(0x1F4A2A);
    p.dsErrorTile = colourFromHex(0xFFECEE);
    p.dsErrorTileDark = colourFromHex(0x4A1A2B);
    p.dsWarningText = colourFromHex(0x8A6400);
    p.dsWarningBackground = colourFromHex(0xFFF8D6);
    p.dsWarningBackgroundDark = colourFromHex(0x3A3418);
    p.dsCautionText = colourFromHex(0xB4380F);
    p.dsCautionBackground = colourFromHex(0xFFF4EC);
    p.dsCautionBorder = colourFromHex(0xFFCFAE);
    p.dsCautionBackgroundDark = colourFromHex(0x3A2418);
    p.dataFocus = colourFromHex(0x2FB5C9);
    p.dataPresence = colourFromHex(0x7A3CF0);
    p.navLabelInactive = colourFromHex(0xE3E5FA);
    return p;
}

const ThemePalette& ThemePalette::standard()
{
    // A function-local static is initialised on the first call, and C++ runs that initialisation
    // once even when several threads arrive together.
    static const ThemePalette palette = make();
    return palette;
}

} // namespace tarnwick
