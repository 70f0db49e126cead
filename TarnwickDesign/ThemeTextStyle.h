#pragma once

#include <QFont>

namespace tarnwick {

// One text style: size and line height in points, tracking in points (negative tightens).
struct ThemeTextStyle
{
    double size = 0;
    QFont::Weight weight = QFont::Normal;
    double lineHeight = 0;
    double tracking = 0;

    // The space added between lines so that a line takes lineHeight: lineHeight - 1.219 x size, never
    // below 0. The factor is fixed, not read from the font.
    double lineSpacing() const;
    // Added above and below a text block: half the line spacing.
    double verticalPadding() const { return lineSpacing() / 2; }

    bool operator==(const ThemeTextStyle&) const = default;
};

} // namespace tarnwick
