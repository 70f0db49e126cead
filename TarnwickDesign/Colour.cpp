/*
 * Makes colours from fractions or hex, writes them back as hex and measures contrast. The
 * constructors meet in srgb, so a hex colour and a fractional one end in the same QColor form.
 */
#include "TarnwickDesign/Colour.h"

#include <algorithm>
#include <cmath>

namespace tarnwick {

QColor srgb(double red, double green, double blue, double opacity)
{
    return QColor::fromRgbF(float(red), float(green), float(blue), float(opacity));
}

QColor colourFromHex(quint32 rgb, double opacity)
{
    // For 0xE0A106 a shift of 16 leaves 0xE0, so red is 224 / 255, about 0.878.
    const auto byte = [rgb](int shift) { return double((rgb >> shift) & 0xFF) / 255.0; };
    return srgb(byte(16), byte(8), byte(0), opacity);
}

QColor withOpacity(const QColor& colour, double factor)
{
    QColor result = colour;
    result.setAlphaF(float(colour.alphaF() * factor));
    return result;
}

QString hexString(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    // std::lround rounds halves away from zero.
    const auto byte = [](float component) { return int(std::lround(double(component) * 255.0)) & 0xFF; };
    const int value = byte(rgb.redF()) << 16 | byte(rgb.greenF()) << 8 | byte(rgb.blueF());
    // Padding to six digits keeps leading zeros: 0x00A106 becomes "#00a106", not "#a106".
    return u'#' + QStringLiteral("%1").arg(value, 6, 16, QLatin1Char('0'));
}

QColor white(double opacity)
{
    return srgb(1, 1, 1, opacity);
}

QColor black(double opacity)
{
    return srgb(0, 0, 0, opacity);
}

namespace {

double relativeLuminance(const QColor& colour)
{
    // Undoes the sRGB transfer curve, since the luminance weights apply to linear light.
    const auto channel
        = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
        + 0.0722 * channel(colour.blueF());
}

} // namespace

double contrastRatio(const QColor& foreground, const QColor& background)
{
    const double a = foreground.alphaF();
    const QColor laid = QColor::fromRgbF(float(foreground.redF() * a + background.redF() * (1 - a)),
        float(foreground.greenF() * a + background.greenF() * (1 - a)),
        float(foreground.blueF() * a + background.blueF() * (1 - a)));
    const double l1 = relativeLuminance(laid);
    const double l2 = relativeLuminance(background);
    // The lighter one goes on top, so the ratio is at least 1. The 0.05 also avoids division by
    // zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

} // namespace tarnwick
