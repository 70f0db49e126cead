#pragma once

#include "TarnwickDesign/FontStyleToken.h"
#include "TarnwickDesign/Theme.h"

class QWidget;

namespace tarnwick {

// Applying a text style to widgets: the token's font and tracking, and half its line spacing above and
// below (QWidget contents margins).
namespace Typography {

void apply(QWidget* widget, const Theme& theme, FontStyleToken token);
// A size and weight only: no tracking and no padding.
void applyCustom(QWidget* widget, const Theme& theme, double size, QFont::Weight weight);
// The height of `lines` lines set in the token: each line is the face's natural height plus the
// style's line spacing (so the token's line height where that is taller than 1.219 x size).
double blockHeight(const Theme& theme, FontStyleToken token, int lines, double naturalLineHeight);

} // namespace Typography
} // namespace tarnwick
