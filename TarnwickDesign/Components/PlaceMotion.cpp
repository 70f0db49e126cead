#include "TarnwickDesign/Components/PlaceMotion.h"

#include <QEvent>
#include <QLayout>
#include <cmath>

namespace tarnwick {

PlaceMotion::PlaceMotion(QWidget* widget, UnderReducedMotion reduced)
    : QObject(widget)
    , m_widget(widget)
    , m_remaining(new MotionValue(widget, 0.0, reduced))
{
    widget->installEventFilter(this);
    connect(m_remaining, &MotionValue::valueChanged, this, &PlaceMotion::place);
    connect(m_remaining, &MotionValue::arrived, this, [this] {
        place();
        // A layout pass that happened to ask for the very place the widget was shifted to sent no move;
        // one more pass puts it where the layout wants it.
        if (m_widget && m_widget->parentWidget() && m_widget->parentWidget()->layout())
            m_widget->parentWidget()->layout()->invalidate();
    });
}

PlaceMotion::~PlaceMotion()
{
    delete m_remaining;
}

void PlaceMotion::hold()
{
    if (!m_widget)
        return;
    m_held = m_widget->mapTo(m_widget->window(), QPoint());
    m_holding = true;
}

bool PlaceMotion::startFromHeld()
{
    if (!m_widget || !m_holding)
        return false;
    m_holding = false;
    // Whatever shift is left is part of where it stood; measure from its bare new place.
    const QPoint now = m_widget->mapTo(m_widget->window(), QPoint());
    m_placed = m_widget->pos() - shift();
    m_distance = m_held - (now - shift());
    if (m_distance.isNull()) {
        m_remaining->setValue(0.0);
        place();
        return false;
    }
    m_remaining->setValue(1.0);
    place();
    return true;
}

void PlaceMotion::glide(const Spring& spring)
{
    if (startFromHeld())
        m_remaining->springTo(0.0, spring);
}

void PlaceMotion::glide(double seconds, const QEasingCurve& curve)
{
    if (startFromHeld())
        m_remaining->animateTo(0.0, seconds, curve);
}

QPoint PlaceMotion::shift() const
{
    const double left = m_remaining->value();
    return { int(std::lround(m_distance.x() * left)), int(std::lround(m_distance.y() * left)) };
}

void PlaceMotion::place()
{
    if (!m_widget)
        return;
    const QPoint at = m_placed + shift();
    if (m_widget->pos() == at)
        return;
    m_moving = true;
    m_widget->move(at);
    m_moving = false;
}

bool PlaceMotion::eventFilter(QObject* watched, QEvent* event)
{
    // The layout placed the widget: that is its place now, the shift goes on top.
    if (watched == m_widget && event->type() == QEvent::Move && !m_moving) {
        m_placed = m_widget->pos();
        if (!shift().isNull())
            place();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tarnwick
