#pragma once

#include "TarnwickDesign/FontStyleToken.h"
#include "TarnwickDesign/ThemeTextStyle.h"

#include <QFont>

namespace tarnwick {

// The text styles of every token, the same in both themes. All text is set in the family "Montserrat".
struct ThemeTypography
{
    static const QString& family();

    const ThemeTextStyle& style(FontStyleToken token) const;
    // The family at the token's size (as logical pixels, one per point) and weight, with its tracking.
    QFont font(FontStyleToken token) const;
    // The family at a size and weight, with nothing else applied.
    QFont customFont(double size, QFont::Weight weight) const;

    bool operator==(const ThemeTypography&) const = default;
};

} // namespace tarnwick
