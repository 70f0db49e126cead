/*
 * Paints and sizes a checkable button as a capsule with a round knob. `sizeHint` and `paintEvent`
 * both start from `trackSize`; the hint adds `focusRoom` on each side and the paint centres the
 * track, which leaves that margin free for the ring. Checked state, focus and mouse handling come
 * from QAbstractButton, and the code here adds the Return and Enter keys and a refresh when the
 * palette changes.
 */
#include "TarnwickDesign/Components/Switch.h"

#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>

namespace tarnwick {
Switch::Switch(const QString& accessibleLabel, Size size, QWidget* parent)
    : QAbstractButton(parent)
    , m_size(size)
{
    setCheckable(true);
    setAccessibleName(accessibleLabel);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSizeF Switch::trackSize(Size size)
{
    switch (size) {
    case Size::small:
        return { 26, 15 };
    case Size::regular:
        return { 36, 20 };
    }
    // Reached only by a value outside the enum; a default QSizeF is invalid, with -1 for both
    // sides.
    return {};
}

Switch::Colours Switch::colours(const Theme& theme, bool on)
{
    // Knob against track stays above 3:1 in both appearances: white on the brand colour when on, the
    // card colour on the tertiary tone when off.
    if (on)
        return { theme.colour(TARNWICK_COLOUR(ds.brand.indigo)),
            theme.colour(TARNWICK_COLOUR(ds.text.onBrand)) };
    return { theme.colour(TARNWICK_COLOUR(ds.text.tertiary)),
        theme.colour(TARNWICK_COLOUR(ds.surface.card)) };
}

double Switch::focusRoom(const Theme& theme)
{
    return ThemePainting::focusRingRoom(theme);
}

QSize Switch::sizeHint() const
{
    const double room = focusRoom(ThemeEnvironment::themeFor(this));
    const QSizeF track = trackSize(m_size);
    // With a room of 3, the regular track of 36 by 20 asks for 42 by 26.
    return QSizeF(track.width() + 2 * room, track.height() + 2 * room).toSize();
}

void Switch::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(ThemePainting::disabledOpacity(theme, isEnabled()));
    const QSizeF size = trackSize(m_size);
    const QRectF track(QRectF(rect()).center() - QPointF(size.width() / 2, size.height() / 2), size);
    const Colours colours = Switch::colours(theme, isChecked());
    painter.fillPath(ThemePainting::roundedRect(track, track.height() / 2), colours.track);
    // A regular track is 20 high, so the inset is 2 and the knob 16 wide. Off, it starts 2 from
    // the left edge; on, at 36 - 2 - 16 = 18.
    const double inset = track.height() / 10;
    const double knob = track.height() - 2 * inset;
    const double x = isChecked() ? track.right() - inset - knob : track.left() + inset;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.knob);
    painter.drawEllipse(QRectF(x, track.top() + inset, knob, knob));
    if (hasFocus() && isEnabled())
        ThemePainting::paintFocusRing(painter, track, track.height() / 2, theme);
}

void Switch::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // `click()` toggles and emits `clicked` just as the mouse does. Returning leaves the event
        // accepted, so it does not travel on to a parent.
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void Switch::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange) {
        // The focus room comes from the theme as well as the colours, so the layout has to ask for
        // the size again; a repaint alone would keep the old one.
        updateGeometry();
        update();
    }
    QAbstractButton::changeEvent(event);
}

} // namespace tarnwick
