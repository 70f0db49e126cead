/*
 * Paints a vertical gradient picked by colour scheme, then a faint round glow over it near the top
 * left corner. Colours and geometry are worked out afresh at each paint from the current theme and
 * size. Mouse events pass through the widget.
 */
#include "TarnwickApp/Screens/Shell/SidebarBackgroundView.h"

#include "TarnwickDesign/Colour.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace tarnwick {
namespace {

constexpr double kGlowOpacity = 0.12;
// A fraction of the width and height: in an area 200 by 800 the centre falls at 40, 16.
constexpr QPointF kGlowCentre { 0.2, 0.02 };
constexpr double kGlowReach = 1.1;

} // namespace

SidebarBackgroundView::SidebarBackgroundView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

std::pair<QColor, QColor> SidebarBackgroundView::gradientColours() const
{
    const ThemePalette& palette = ThemeEnvironment::themeFor(this).palette;
    if (ThemeEnvironment::schemeFor(this) == ColourScheme::dark)
        return { palette.primary600, palette.primary800 };
    return { palette.primary500, palette.primary700 };
}

void SidebarBackgroundView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF area = rect();
    const auto [top, bottom] = gradientColours();
    QLinearGradient fill(area.topLeft(), area.bottomLeft());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.fillRect(area, fill);

    const QPointF centre(
        area.left() + area.width() * kGlowCentre.x(), area.top() + area.height() * kGlowCentre.y());
    // The radius follows the width alone, so a taller sidebar does not stretch the glow: 200 wide
    // gives 220. The lower bound of 1 keeps the radius above zero when the widget has no width.
    QRadialGradient glow(centre, kGlowReach * std::max(area.width(), 1.0));
    const QColor glowColour = ThemeEnvironment::themeFor(this).colours.fixed.highlight;
    glow.setColorAt(0, withOpacity(glowColour, kGlowOpacity));
    // Fading to the same colour at zero opacity leaves no visible rim where the glow ends.
    glow.setColorAt(1, withOpacity(glowColour, 0));
    painter.fillRect(area, glow);
}

} // namespace tarnwick
