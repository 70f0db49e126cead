#pragma once

#include <QColor>
#include <QString>

namespace tarnwick {

// An sRGB colour from components between 0 and 1, kept as given (not rounded to bytes).
QColor srgb(double red, double green, double blue, double opacity = 1.0);
// An sRGB colour from the low 24 bits 0xRRGGBB (higher bits ignored), each byte / 255.
QColor colourFromHex(quint32 rgb, double opacity = 1.0);
// The colour with its opacity multiplied by `factor`.
QColor withOpacity(const QColor& colour, double factor);
// "#rrggbb" in lower case; the opacity is not written.
QString hexString(const QColor& colour);
// White and black at an opacity.
QColor white(double opacity = 1.0);
QColor black(double opacity = 1.0);
// The WCAG contrast ratio of two opaque colours, from 1 (the same) to 21 (black on white). A translucent
// `foreground` is first laid over `background`.
double contrastRatio(const QColor& foreground, const QColor& background);

} // namespace tarnwick
