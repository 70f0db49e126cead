/*
 * Draws a filled circle in the theme's success colour and leaves the breathing to a child
 * LivePulseModifier, which fades the whole widget from outside, so painting here takes no account
 * of the pulse. The live state is kept in the modifier alone; setLive and isLive pass straight
 * through to it.
 */
#include "TarnwickApp/Screens/Panels/LivePulseDot.h"

#include "TarnwickApp/Screens/Panels/LivePulseModifier.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QPainter>

namespace tarnwick {

LivePulseDot::LivePulseDot(const Clock& clock, std::function<bool()> reducesMotion, QWidget* parent)
    : QWidget(parent)
    , m_pulse(new LivePulseModifier(*this, clock, std::move(reducesMotion)))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void LivePulseDot::setLive(bool live)
{
    m_pulse->setOn(live);
}

bool LivePulseDot::isLive() const
{
    return m_pulse->isOn();
}

QSize LivePulseDot::sizeHint() const
{
    const int side = qRound(ThemeEnvironment::themeFor(this).spacing.sm);
    return { side, side };
}

void LivePulseDot::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.colour(TARNWICK_COLOUR(ds.status.successSolid)));
    // Stretched to 12 by 8, the widget shows a circle 8 across, 2 in from the left.
    const double side = std::min(width(), height());
    painter.drawEllipse(QRectF((width() - side) / 2.0, (height() - side) / 2.0, side, side));
}

} // namespace tarnwick
