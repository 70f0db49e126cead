/*
 * Moves one number to a target over time, either along an easing curve or on a damped spring. The
 * animation serves only as a clock from 0 to 1: each tick hands its elapsed time to `step`, which
 * computes the value, and `put` stores and announces it. `animateTo` and `springTo` pick the shape
 * and then share `start`, which jumps straight to the target when motion may not play.
 */
#include "TarnwickDesign/Components/MotionValue.h"

#include "TarnwickDesign/Components/MotionPreference.h"

#include <QEvent>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarnwick {

MotionValue::MotionValue(QWidget* owner, double value, UnderReducedMotion reduced)
    : QObject(owner)
    , m_owner(owner)
    , m_reduced(reduced)
    , m_value(value)
    , m_from(value)
    , m_to(value)
    , m_animation(new QVariantAnimation(this))
{
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(
        m_animation, &QVariantAnimation::valueChanged, this, [this] { step(m_animation->currentTime()); });
    // Puts the exact target before `arrived` goes out, so listeners find the value already there.
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        put(m_to);
        Q_EMIT arrived(m_to);
    });
    if (owner)
        owner->installEventFilter(this);
    connect(
        &MotionPreference::instance(), &MotionPreference::reducedMotionChanged, this, [this](bool reduced) {
            // Motions marked `play` run on; the others, `fade` included, jump to their target.
            if (reduced && m_reduced != UnderReducedMotion::play)
                finish();
        });
}

bool MotionValue::isRunning() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

bool MotionValue::canPlay() const
{
    if (m_owner && !m_owner->isVisible())
        return false;
    return m_reduced == UnderReducedMotion::play || !MotionPreference::instance().reducedMotion();
}

void MotionValue::setValue(double value)
{
    m_animation->stop();
    m_from = m_to = value;
    m_velocity = 0.0;
    put(value);
    // Stopping the clock midway does not emit `finished`, so the arrival is announced here.
    Q_EMIT arrived(value);
}

void MotionValue::animateTo(double target, double seconds, const QEasingCurve& curve)
{
    m_spring = false;
    m_curve = curve;
    start(target, int(std::lround(seconds * 1000.0)));
}

void MotionValue::springTo(double target, const Spring& spring)
{
    // Measured before the new spring is stored, because `velocityNow` works from the old shape,
    // start and target.
    const double velocity = isRunning() ? velocityNow() : 0.0;
    m_spring = true;
    m_springShape = spring;
    m_velocity = velocity;
    start(target, int(std::lround(springSettleSeconds(spring) * 1000.0)));
}

void MotionValue::start(double target, int durationMs)
{
    m_animation->stop();
    // The value shown now becomes the start, so a new target given midway causes no jump.
    m_from = m_value;
    m_to = target;
    // A spring already at its target still plays if it has speed left. Otherwise `setValue` emits
    // `arrived` before this call returns.
    if (!canPlay() || durationMs <= 0 || (m_from == m_to && m_velocity == 0.0)) {
        setValue(target);
        return;
    }
    m_animation->setDuration(durationMs);
    m_animation->start();
}

void MotionValue::finish()
{
    // Moving the clock to its end makes the animation finish by itself, which emits `arrived`
    // through the connection made in the constructor.
    if (isRunning())
        m_animation->setCurrentTime(m_animation->duration());
    else if (m_value != m_to) {
        put(m_to);
        Q_EMIT arrived(m_to);
    }
}

void MotionValue::step(int ms)
{
    const int duration = std::max(1, m_animation->duration());
    // A spring is only close to its target by now, so the last step sets it exactly. Before that,
    // a linear curve from 10 to 50 stands at 20 after 100 of 400 ms.
    if (ms >= duration) {
        put(m_to);
        return;
    }
    if (m_spring)
        put(springPosition(m_springShape, m_from, m_to, m_velocity, ms / 1000.0));
    else
        put(m_from + (m_to - m_from) * m_curve.valueForProgress(double(ms) / duration));
}

void MotionValue::put(double value)
{
    if (m_value == value)
        return;
    m_value = value;
    Q_EMIT valueChanged(value);
}

double MotionValue::velocityNow() const
{
    if (!m_spring)
        return 0.0;
    const double t = m_animation->currentTime() / 1000.0;
    constexpr double dt = 0.001;
    // The slope over one millisecond stands in for the speed, in units a second.
    return (springPosition(m_springShape, m_from, m_to, m_velocity, t + dt)
               - springPosition(m_springShape, m_from, m_to, m_velocity, t))
        / dt;
}

double MotionValue::springPosition(
    const Spring& spring, double from, double to, double velocity, double seconds)
{
    const double omega = 2.0 * std::numbers::pi / std::max(spring.response, 0.01);
    const double zeta = std::clamp(spring.dampingFraction, 0.0, 1.0);
    const double x0 = from - to;
    const double decay = std::exp(-zeta * omega * seconds);
    // Full damping needs its own formula: `damped` would be zero below and `b` would divide by it.
    if (zeta >= 1.0)
        return to + (x0 + (velocity + omega * x0) * seconds) * decay;
    const double damped = omega * std::sqrt(1.0 - zeta * zeta);
    const double b = (velocity + zeta * omega * x0) / damped;
    return to + decay * (x0 * std::cos(damped * seconds) + b * std::sin(damped * seconds));
}

double MotionValue::springSettleSeconds(const Spring& spring)
{
    const double omega = 2.0 * std::numbers::pi / std::max(spring.response, 0.01);
    // The lower bound keeps the division below finite for an undamped spring. The default spring
    // gives 6.908 / (11.42 * 0.86), about 0.70 s.
    const double zeta = std::clamp(spring.dampingFraction, 0.05, 1.0);
    // The envelope's fall to a thousandth; a critically damped spring's extra term takes a little longer.
    const double seconds = std::log(1000.0) / (zeta * omega) * (zeta >= 1.0 ? 1.3 : 1.0);
    return std::clamp(seconds, 0.05, 3.0);
}

bool MotionValue::eventFilter(QObject* watched, QEvent* event)
{
    // Hidden (a page left, a window closed or minimised): the motion ends where it was going.
    if (watched == m_owner && event->type() == QEvent::Hide)
        finish();
    return QObject::eventFilter(watched, event);
}

} // namespace tarnwick
