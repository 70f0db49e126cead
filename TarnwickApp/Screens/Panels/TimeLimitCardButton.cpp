/*
 * Draws a capsule-shaped button and sizes it from its text, leaving clicks and the pressed state
 * to QAbstractButton. It takes no keyboard focus, so a click leaves the focus where it was.
 */
#include "TarnwickApp/Screens/Panels/TimeLimitCardButton.h"

#include "TarnwickApp/Screens/Panels/Motion.h"
#include "TarnwickApp/Screens/Panels/MotionPalette.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace tarnwick {

TimeLimitCardButton::TimeLimitCardButton(bool primary, QWidget* parent)
    : QAbstractButton(parent)
    , m_primary(primary)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFont(motion::panelFont(13, QFont::Bold));
}

QSize TimeLimitCardButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // Room for 16 px on each side and 9 px above and below: text 80.3 px wide asks for 81 + 32 =
    // 113. Rounding up keeps fractional widths from being cut.
    return { int(std::ceil(metrics.horizontalAdvance(text()))) + 32, int(std::ceil(metrics.height())) + 18 };
}

void TimeLimitCardButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = m_primary ? MotionPalette::ink() : MotionPalette::colours().secondaryButton;
    if (isDown())
        fill = fill.darker(115);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // The half-pixel inset keeps the antialiased edge inside the widget.
    const QRectF capsule = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    painter.setPen(m_primary ? MotionPalette::navy() : MotionPalette::ink());
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace tarnwick
