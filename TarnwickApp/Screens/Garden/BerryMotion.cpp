/*
 * Computes the motion of a damped spring and runs one shared timer for the widgets that move.
 * Widgets join through add(); on each tick frame() runs their steps, asks for repaints and drops
 * those that have come to rest. Motion is allowed only while on screen and with reduced motion
 * off, and a change to either goes through allowanceChanged(). Changes to the list of movers end
 * in updateTimer(), so the timer runs only while something may move.
 */
#include "TarnwickApp/Screens/Garden/BerryMotion.h"

#include "TarnwickApp/Garden/Berry.h"
#include "TarnwickDesign/Components/MotionPreference.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarnwick {

double BerrySpring::progress(double seconds) const
{
    // Written as a negation so that NaN also gives 0.
    if (!(seconds > 0))
        return 0;
    if (seconds >= settleSeconds())
        return 1;
    const double w0 = 2 * std::numbers::pi / std::max(response, 0.01);
    const double zeta = std::max(damping, 0.0);
    // Damping above 1 is treated as exactly 1, which also keeps wd below from being zero or the
    // root of a negative number.
    if (zeta >= 1)
        return 1 - std::exp(-w0 * seconds) * (1 + w0 * seconds);
    const double wd = w0 * std::sqrt(1 - zeta * zeta);
    return 1
        - std::exp(-zeta * w0 * seconds) * (std::cos(wd * seconds) + zeta * w0 / wd * std::sin(wd * seconds));
}

double BerrySpring::settleSeconds() const
{
    const double w0 = 2 * std::numbers::pi / std::max(response, 0.01);
    const double zeta = std::max(damping, 0.0);
    if (zeta >= 1)
        return 10 / w0; // (1 + w0 t) e^(-w0 t) is below a thousandth from w0 t = 9.2 on
    if (zeta <= 0)
        return 1e9;
    const double wd = w0 * std::sqrt(1 - zeta * zeta);
    // The swing stays within (1 + zeta w0 / wd) e^(-zeta w0 t); this is when that bound falls to a
    // thousandth. Response 0.5 and damping 0.5 give about 1.17 seconds.
    return std::log(1000 * (1 + zeta * w0 / wd)) / (zeta * w0);
}

BerryMotion::BerryMotion(const Clock& clock, TimerFactory& timers, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_timer(timers.makeTimer())
{
    connect(&MotionPreference::instance(), &MotionPreference::reducedMotionChanged, this,
        &BerryMotion::allowanceChanged);
}

BerryMotion::~BerryMotion()
{
    // The timer's callback holds `this`, so it must not fire again.
    m_timer->stop();
}

double BerryMotion::timelineSeconds() const
{
    return moves() ? berrySecondsSinceReferenceDate(m_clock.now()) : 0;
}

bool BerryMotion::moves() const
{
    return m_onScreen && !MotionPreference::instance().reducedMotion();
}

void BerryMotion::setOnScreen(bool onScreen)
{
    if (m_onScreen == onScreen)
        return;
    m_onScreen = onScreen;
    allowanceChanged();
}

// A mover without a step repaints until removed; one with a step ends when the step returns false.
// `finish` runs only when motion is disallowed midway, not after a normal end.
void BerryMotion::add(
    QWidget* widget, int intervalMs, std::function<bool(const QDateTime&)> step, std::function<void()> finish)
{
    if (!widget)
        return;
    remove(widget);
    m_movers.push_back(
        { widget, widget, std::max(intervalMs, 1), std::move(step), std::move(finish), QDateTime() });
    // A section made anew deletes its pieces: the timer must not run on for them.
    connect(widget, &QObject::destroyed, this, &BerryMotion::moverDestroyed, Qt::UniqueConnection);
    updateTimer();
}

void BerryMotion::remove(QWidget* widget)
{
    const auto gone = std::remove_if(m_movers.begin(), m_movers.end(),
        [widget](const Mover& mover) { return mover.widget.isNull() || mover.widget == widget; });
    if (gone == m_movers.end())
        return;
    m_movers.erase(gone, m_movers.end());
    updateTimer();
}

bool BerryMotion::contains(const QWidget* widget) const
{
    return std::any_of(
        m_movers.begin(), m_movers.end(), [widget](const Mover& mover) { return mover.widget == widget; });
}

void BerryMotion::moverDestroyed(QObject* gone)
{
    // The guarded pointer is already null here, so the entry is found by its plain address, which
    // is only compared.
    std::erase_if(m_movers, [gone](const Mover& mover) { return mover.key == gone; });
    updateTimer();
}

void BerryMotion::frame()
{
    const QDateTime now = m_clock.now();
    // A step may add or remove movers: go over a copy, then keep what still moves.
    const std::vector<Mover> movers = m_movers;
    for (const Mover& mover : movers) {
        if (!mover.widget)
            continue;
        const bool moving = !mover.step || mover.step(now);
        // The step itself may have deleted the widget.
        if (!mover.widget)
            continue;
        if (!moving) {
            // Its last frame shows it at rest.
            mover.widget->update();
            remove(mover.widget);
            continue;
        }
        // A little early counts as due, so a mover on the timer's own pace never skips a frame.
        if (!mover.lastFrame.isNull() && mover.lastFrame.msecsTo(now) < mover.intervalMs - 4)
            continue;
        mover.widget->update();
        // The loop runs over a copy, so the time must be stamped on the entry in m_movers.
        for (Mover& kept : m_movers) {
            if (kept.widget == mover.widget)
                kept.lastFrame = now;
        }
    }
    updateTimer();
}

void BerryMotion::allowanceChanged()
{
    const bool moves = this->moves();
    if (moves == m_moves)
        return;
    m_moves = moves;
    if (!moves) {
        // Whatever was on its way is at its end now.
        std::vector<Mover> ending;
        for (const Mover& mover : m_movers) {
            if (mover.step)
                ending.push_back(mover);
        }
        // Taken out before any `finish` runs, since that may add or remove movers. Those without a
        // step stay, ready to resume.
        std::erase_if(m_movers, [](const Mover& mover) { return bool(mover.step); });
        for (const Mover& mover : ending) {
            if (mover.widget && mover.finish)
                mover.finish();
        }
        for (const Mover& mover : ending) {
            if (mover.widget)
                mover.widget->update();
        }
    }
    for (const Mover& mover : m_movers) {
        if (mover.widget)
            mover.widget->update();
    }
    updateTimer();
    Q_EMIT movesChanged(moves);
}

void BerryMotion::updateTimer()
{
    std::erase_if(m_movers, [](const Mover& mover) { return mover.widget.isNull(); });
    if (!moves() || m_movers.empty()) {
        m_timer->stop();
        m_interval = 0;
        return;
    }
    int interval = timelineIntervalMs;
    for (const Mover& mover : m_movers)
        interval = std::min(interval, mover.intervalMs);
    // Restarting at the same interval would push the next tick back each time a mover is added.
    if (m_timer->isActive() && interval == m_interval)
        return;
    m_interval = interval;
    m_timer->start(interval, [this] { frame(); });
}

} // namespace tarnwick
