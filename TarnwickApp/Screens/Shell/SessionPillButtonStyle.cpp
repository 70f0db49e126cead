/*
 * Supplies the numbers and the painting for the session pill, holding no state of its own. The
 * button asks for opacity, scale and shadow room, then passes in a capsule it has already scaled,
 * so paint() works from that rectangle alone.
 */
#include "TarnwickApp/Screens/Shell/SessionPillButtonStyle.h"

#include "TarnwickDesign/Colour.h"
#include "TarnwickDesign/Theme.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QLinearGradient>
#include <QPainter>

namespace tarnwick {
namespace {

constexpr double kPressedOpacity = 0.88;
constexpr double kDisabledOpacity = 0.45;
// The room the button keeps for the pill's shadow; only the shadow token's faintest edge reaches past it.
constexpr double kShadowRadius = 8;
constexpr double kShadowOffsetY = 5;
constexpr double kHighlightOpacity = 0.28;
constexpr double kHighlightWidth = 1;

} // namespace

double SessionPillButtonStyle::opacity(bool enabled, bool pressed)
{
    // Disabled wins over pressed, so a press never changes a disabled pill's opacity.
    if (!enabled)
        return kDisabledOpacity;
    return pressed ? kPressedOpacity : 1.0;
}

double SessionPillButtonStyle::shadowReach()
{
    return kShadowRadius + kShadowOffsetY;
}

void SessionPillButtonStyle::paint(QPainter& painter, const QRectF& capsule, const Theme& theme, bool enabled)
{
    // Half the height gives fully round ends, also for a capsule shrunk by a press: 32 high gives
    // 16, 31.36 gives 15.68.
    const double radius = capsule.height() / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    const QPainterPath shape = ThemePainting::roundedRect(capsule, radius);
    if (enabled)
        ThemePainting::paintShadow(painter, shape, theme.shadows.sessionPill);

    QLinearGradient fill(capsule.topLeft(), capsule.bottomLeft());
    fill.setColorAt(0, theme.palette.primary550);
    fill.setColorAt(1, theme.palette.primary500);
    painter.fillPath(shape, fill);

    // The highlight: white along the top edge, gone by the middle.
    QLinearGradient highlight(capsule.topLeft(), QPointF(capsule.left(), capsule.center().y()));
    highlight.setColorAt(0, withOpacity(theme.colours.fixed.highlight, kHighlightOpacity));
    highlight.setColorAt(1, withOpacity(theme.colours.fixed.highlight, 0));
    // A pen is centred on its path, so moving the path in by half the line's width, 0.5, keeps the
    // line inside the capsule. The radius drops by the same amount, 16 to 15.5, so that both
    // curves share their centres.
    const double inset = kHighlightWidth / 2;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QBrush(highlight), kHighlightWidth));
    painter.drawPath(
        ThemePainting::roundedRect(capsule.adjusted(inset, inset, -inset, -inset), radius - inset));
    painter.restore();
}

} // namespace tarnwick
