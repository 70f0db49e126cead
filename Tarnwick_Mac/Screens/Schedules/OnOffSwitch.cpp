/*
 * Paints a checkable button as a sliding switch. QAbstractButton keeps the checked state and flips
 * it on a click; the painting reads that state for the track's colour and the knob's side.
 */
#include "Tarnwick_Mac/Screens/Schedules/OnOffSwitch.h"

#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QPainter>

namespace tarnwick {

OnOffSwitch::OnOffSwitch(const QString& accessibleLabel, QWidget* parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setAccessibleName(accessibleLabel);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void OnOffSwitch::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The margin of 1 leaves room for the focus outline, whose 1.5 pen reaches 0.75 beyond the
    // path.
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QPainterPath capsule = ThemePainting::roundedRect(track, track.height() / 2);
    if (isChecked()) {
        painter.fillPath(capsule, theme.colour(TARNWICK_COLOUR(ds.brand.indigo)));
    } else {
        painter.fillPath(capsule, theme.colour(TARNWICK_COLOUR(ds.border.input)));
    }
    const double inset = 2;
    const double knob = track.height() - 2 * inset;
    // For a 40 by 24 widget the track spans 1 to 39 and the knob is 18 wide, so it starts at 19
    // when on and 3 when off.
    const double x = isChecked() ? track.right() - inset - knob : track.left() + inset;
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.colour(TARNWICK_COLOUR(ds.surface.raised)));
    painter.drawEllipse(QRectF(x, track.top() + inset, knob, knob));
    if (hasFocus()) {
        // Without clearing the brush, drawPath() would fill the capsule and cover the knob.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(theme.colour(TARNWICK_COLOUR(ds.border.selected)), 1.5));
        painter.drawPath(capsule);
    }
}

} // namespace tarnwick
