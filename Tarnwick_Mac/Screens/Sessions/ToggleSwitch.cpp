/*
 * Paints a checkable button as a capsule with a knob at one end. Clicks, keys and the checked
 * state are left to QAbstractButton; painting just reads the checked, enabled and focus states.
 * The order of drawing matters, since the knob lies on the track and the focus ring goes on last.
 */
#include "Tarnwick_Mac/Screens/Sessions/ToggleSwitch.h"

#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QPainter>

namespace tarnwick {

ToggleSwitch::ToggleSwitch(QWidget* parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(theme.stateConstants.disabledOpacity);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QPainterPath capsule = ThemePainting::roundedRect(track, track.height() / 2);
    painter.fillPath(capsule,
        isChecked() ? theme.colour(TARNWICK_COLOUR(ds.brand.indigo))
                    : theme.colour(TARNWICK_COLOUR(ds.surface.subtle)));
    painter.setPen(QPen(theme.colour(TARNWICK_COLOUR(ds.border.default_)), 1));
    painter.drawPath(capsule);
    // At the hinted 38 by 22 the track spans 1 to 37 and is 20 high, so the knob is 16 wide, at x
    // = 3 when off and 19 when on.
    const double knob = track.height() - 4;
    const double x = isChecked() ? track.right() - 2 - knob : track.left() + 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.colour(TARNWICK_COLOUR(ds.surface.card)));
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
    if (hasFocus()) {
        // drawPath() also fills, so the knob's brush would otherwise cover the whole switch.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(theme.colour(TARNWICK_COLOUR(ds.border.selected)), 2));
        painter.drawPath(
            ThemePainting::roundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), height() / 2.0));
    }
}

} // namespace tarnwick
