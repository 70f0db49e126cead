/*
 * A button that paints its own rounded fill and fades between colours as hover and selection
 * change. Each change follows the same order: store the colour now on screen in m_from, change the
 * flag, then call fadeTo(). The animation moves m_progress from 0 to 1, and fillColour() blends
 * from m_from to the colour the current flags ask for.
 */
#include "TarnwickApp/Screens/Shell/AccountTileButton.h"

#include "TarnwickDesign/Colour.h"
#include "TarnwickDesign/Components/MotionPreference.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QEnterEvent>
#include <QLayout>
#include <QPainter>
#include <QVariantAnimation>

namespace tarnwick {
namespace {

constexpr int kFadeMs = 300;

// Blends each channel, alpha included, in a straight line: t of 0 gives from and 1 gives to. An
// alpha going from 0 to 1 is 0.5 at t 0.5.
QColor mix(const QColor& from, const QColor& to, double t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
        float(from.greenF() + (to.greenF() - from.greenF()) * t),
        float(from.blueF() + (to.blueF() - from.blueF()) * t),
        float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

} // namespace

AccountTileButton::AccountTileButton(bool isClearAtRest, QWidget* parent)
    : QAbstractButton(parent)
    , m_clearAtRest(isClearAtRest)
    , m_fade(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    m_fade->setDuration(kFadeMs);
    m_fade->setEasingCurve(QEasingCurve::InOutQuad);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toDouble();
        update();
    });
}

void AccountTileButton::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    // Taken before the flag changes, while fillColour() still describes what is on screen. A
    // change at progress 0.4 then starts from that blended colour and does not jump.
    m_from = fillColour();
    m_selected = selected;
    fadeTo();
}

QColor AccountTileButton::fillFor(bool hovering, bool selected) const
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const bool dark = ThemeEnvironment::schemeFor(this) == ColourScheme::dark;
    // This test comes first, so a button that is clear at rest shows no fill when selected unless
    // it is also hovered.
    if (m_clearAtRest && !hovering)
        return Qt::transparent;
    if (selected || hovering)
        return dark ? theme.palette.primary700 : theme.palette.primary600;
    return dark ? theme.palette.primary800 : theme.palette.primary700;
}

QColor AccountTileButton::fillColour() const
{
    const QColor target = fillFor(m_hovering, m_selected);
    // An invalid m_from means no change has yet recorded a colour to fade from.
    if (m_progress >= 1 || !m_from.isValid())
        return target;
    // Fading from clear keeps the target's hue instead of passing through black.
    const QColor from = m_from.alpha() == 0 ? withOpacity(target, 0) : m_from;
    const QColor to = target.alpha() == 0 ? withOpacity(from, 0) : target;
    return mix(from, to, m_progress);
}

QSize AccountTileButton::sizeHint() const
{
    // The layout is installed by the code that creates the button, so there may be none yet.
    return layout() ? layout()->sizeHint() : QSize();
}

QSize AccountTileButton::minimumSizeHint() const
{
    return layout() ? layout()->minimumSize() : QSize();
}

void AccountTileButton::paintEvent(QPaintEvent*)
{
    const QColor fill = fillColour();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Theme& theme = ThemeEnvironment::themeFor(this);
    if (fill.alpha() > 0)
        painter.fillPath(ThemePainting::roundedRect(rect(), theme.radii.md), fill);
    if (hasFocus())
        ThemePainting::paintFocusRingWithin(painter, rect(), theme.radii.md, theme);
}

void AccountTileButton::enterEvent(QEnterEvent* event)
{
    m_from = fillColour();
    m_hovering = true;
    fadeTo();
    QAbstractButton::enterEvent(event);
}

void AccountTileButton::leaveEvent(QEvent* event)
{
    m_from = fillColour();
    m_hovering = false;
    fadeTo();
    QAbstractButton::leaveEvent(event);
}

void AccountTileButton::fadeTo()
{
    m_fade->stop();
    // With reduced motion, or while hidden, the fade is skipped; a progress of 1 makes
    // fillColour() return the target at once.
    if (MotionPreference::instance().reducedMotion() || !isVisible()) {
        m_progress = 1;
        update();
        return;
    }
    // Reset before starting, so a repaint ahead of the first animation step still shows m_from.
    m_progress = 0;
    m_fade->start();
}

} // namespace tarnwick
