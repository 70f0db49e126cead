#pragma once

#include <QColor>

namespace tarnwick {

// The raw colours of the design system; both themes hold the same palette, and everything that differs
// between light and dark is decided by which entries the semantic sets pick.
struct ThemePalette
{
    QColor primary100;
    QColor primary200;
    QColor primary300;
    QColor primary400;
    QColor primary500;
    QColor primary550;
    QColor primary600;
    QColor primary700;
    QColor primary800;
    QColor primary900;
    QColor neutral200;
    QColor neutral300;
    QColor neutral400;
    QColor neutral600;
    QColor neutralBlack;
    QColor neutralWhite;
    QColor pureBlack;
    QColor grey200;
    QColor grey800;
    QColor darkSurface;
    QColor error;
    QColor success;
    QColor successStrong;
    QColor successPale;
    QColor successPaleBorder;
    QColor successDeep;
    QColor dangerBright;
    QColor dangerPeach;
    QColor accentYellow;
    QColor accentOrange;
    QColor accentBlue;
    QColor accentIndigo;
    QColor shadow;
    QColor navyCanvas;
    QColor navyCard;
    QColor navyRaised;
    QColor navySubtle;
    QColor navyInput;
    QColor lavenderRaised;
    QColor lavenderSubtle;
    QColor lavenderHairline;
    QColor controlEdgeLight, controlEdgeDark;
    QColor textSecondaryLight;
    QColor textTertiaryLight;
    QColor textTertiaryDark;
    QColor textDisabledLight;
    QColor textDisabledDark;
    QColor textLinkDark;
    QColor dsYellow;
    QColor dsYellowStrong;
    QColor dsToday;
    QColor dsSuccessText;
    QColor dsSuccessBackground;
    QColor dsSuccessBorder;
    QColor dsSuccessTextDark;
    QColor dsSuccessBackgroundDark;
    QColor dsSuccessBorderDark;
    QColor dsErrorText;
    QColor dsErrorBackground;
    QColor dsErrorTextDark;
    QColor dsErrorBackgroundDark;
    QColor dsErrorBorder;
    QColor dsErrorBorderDark;
    QColor dsSuccessTile;
    QColor dsSuccessTileDark;
    QColor dsErrorTile;
    QColor dsErrorTileDark;
    QColor dsWarningText;
    QColor dsWarningBackground;
    QColor dsWarningBackgroundDark;
    QColor dsCautionText;
    QColor dsCautionBackground;
    QColor dsCautionBorder;
    QColor dsCautionBackgroundDark;
    QColor dataFocus;
    QColor dataPresence;
    QColor navLabelInactive;

    // The one shared palette, built once on first use.
    static const ThemePalette& standard();
    // A new palette with the standard values (tests change one entry of a copy).
    static ThemePalette make();

    bool operator==(const ThemePalette&) const = default;
};

} // namespace tarnwick
