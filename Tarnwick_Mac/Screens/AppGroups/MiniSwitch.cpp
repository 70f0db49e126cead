/*
 * Paints a checkable button as a rounded track with a white knob. QAbstractButton does the
 * toggling; the painting reads the checked, enabled and focus state afresh each time and keeps
 * none of its own.
 */
#include "Tarnwick_Mac/Screens/AppGroups/MiniSwitch.h"

#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QPainter>

namespace tarnwick {

MiniSwitch::MiniSwitch(QWidget* parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the switch, but a click toggles it without taking the focus.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void MiniSwitch::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(ThemePainting::disabledOpacity(theme, isEnabled()));
    const QRectF track((width() - trackWidth) / 2.0, (height() - trackHeight) / 2.0, trackWidth, trackHeight);
    const double radius = trackHeight / 2.0;
    painter.fillPath(ThemePainting::roundedRect(track, radius),
        isChecked() ? theme.colour(TARNWICK_COLOUR(ds.brand.indigo))
                    : theme.colour(TARNWICK_COLOUR(ds.border.default_)));
    const double inset = 1.5;
    const double knob = trackHeight - 2 * inset;
    // At the hinted width of 28 the track runs from 1 to 27 and the knob is 15 - 3 = 12 wide, so x
    // is 2.5 when off and 13.5 when on.
    const double x = isChecked() ? track.right() - inset - knob : track.left() + inset;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Qt::white));
    painter.drawEllipse(QRectF(x, track.top() + inset, knob, knob));
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(theme.colour(TARNWICK_COLOUR(ds.border.selected)), 1));
        // The ring lies just outside the track and needs the spare pixel that sizeHint adds on
        // each side.
        painter.drawPath(ThemePainting::roundedRect(track.adjusted(-0.5, -0.5, 0.5, 0.5), radius + 0.5));
    }
}

} // namespace tarnwick
