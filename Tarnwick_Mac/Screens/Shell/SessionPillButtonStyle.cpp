/*
 * Paints the session pill's capsule: a soft shadow when enabled, a vertical gradient, then a
 * highlight along the upper edge. paint() does not apply the value from opacity(); that is left to
 * the caller, who also has to leave shadowReach() of room around the capsule.
 */
#include "Tarnwick_Mac/Screens/Shell/SessionPillButtonStyle.h"

#include "TarnwickDesign/Theme.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QLinearGradient>
#include <QPainter>

namespace tarnwick {
namespace {

constexpr double kPressedOpacity = 0.88;
constexpr double kDisabledOpacity = 0.45;
constexpr double kShadowRadius = 8;
constexpr double kShadowOffsetY = 5;
constexpr double kShadowOpacity = 0.28;
constexpr double kHighlightOpacity = 0.28;
constexpr double kHighlightWidth = 1;

} // namespace

double SessionPillButtonStyle::opacity(bool enabled, bool pressed)
{
    // Disabled wins over pressed.
    if (!enabled)
        return kDisabledOpacity;
    return pressed ? kPressedOpacity : 1.0;
}

double SessionPillButtonStyle::shadowReach()
{
    // The widest ring grows 8 beyond the capsule and is moved down 5, so it ends 13 below the
    // bottom edge but only 3 above the top.
    return kShadowRadius + kShadowOffsetY;
}

void SessionPillButtonStyle::paint(QPainter& painter, const QRectF& capsule, const Theme& theme, bool enabled)
{
    const double radius = capsule.height() / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    if (enabled) {
        // A blurred shadow approximated by rings that fade outwards.
        QColor shadow = theme.palette.primary500;
        const int rings = int(kShadowRadius);
        // Drawn from the outside in as filled shapes, so the faint layers add up towards the
        // capsule. Ring 8 has a fade of 1/9 and an alpha near 0.001; ring 1 has 8/9 and about
        // 0.09.
        for (int i = rings; i >= 1; --i) {
            const double fade = 1.0 - double(i) / (rings + 1);
            shadow.setAlphaF(float(kShadowOpacity * fade * fade / 2.5));
            const QRectF ring = capsule.adjusted(-i, -i, i, i).translated(0, kShadowOffsetY);
            painter.fillPath(ThemePainting::roundedRect(ring, radius + i), shadow);
        }
    }

    QLinearGradient fill(capsule.topLeft(), capsule.bottomLeft());
    fill.setColorAt(0, theme.palette.primary550);
    fill.setColorAt(1, theme.palette.primary500);
    const QPainterPath shape = ThemePainting::roundedRect(capsule, radius);
    painter.fillPath(shape, fill);

    // The highlight: white along the top edge, gone by the middle.
    QLinearGradient highlight(capsule.topLeft(), QPointF(capsule.left(), capsule.center().y()));
    highlight.setColorAt(0, QColor::fromRgbF(1, 1, 1, float(kHighlightOpacity)));
    highlight.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
    // A pen is centred on its path, so half its width inwards keeps the whole line inside the
    // capsule.
    const double inset = kHighlightWidth / 2;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QBrush(highlight), kHighlightWidth));
    painter.drawPath(
        ThemePainting::roundedRect(capsule.adjusted(inset, inset, -inset, -inset), radius - inset));
    painter.restore();
}

} // namespace tarnwick
