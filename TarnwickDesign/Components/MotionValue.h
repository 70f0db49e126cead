#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace tarnwick {

// What a transition does when the desktop asks for reduced motion.
enum class UnderReducedMotion
{
    skip, // the change happens at once
    fade, // a movement becomes a plain fade in place; a value changes at once
    play, // it plays as it does otherwise
};

// A spring as designers give it: the time of one swing and how much of the swing is damped (1: no
// overshoot, lower: bouncier).
struct Spring
{
    double response = 0.55;
    double dampingFraction = 0.86;
    bool operator==(const Spring&) const = default;
};

// One animated number (a scale, an opacity, a height) that a widget paints or lays out from. It moves to
// a new target along a curve or on a spring, starting from where it is and, for a spring, with the speed
// it has. It never ticks while its widget is hidden: hiding it, reduced motion (unless it plays under
// it) or a widget that is not on screen put the value at its target at once. An owner that answers its
// signals deletes it in its own destructor: the window closing as the owner goes ends the motion.
class MotionValue final : public QObject
{
    Q_OBJECT
public:
    MotionValue(QWidget* owner, double value, UnderReducedMotion reduced = UnderReducedMotion::skip);

    double value() const { return m_value; }
    double target() const { return m_to; }
    bool isRunning() const;
    // At `value` at once, stopping any motion.
    void setValue(double value);
    void animateTo(double target, double seconds, const QEasingCurve& curve);
    void springTo(double target, const Spring& spring);
    // Ends the motion where it was going.
    void finish();

    // The clock behind the motion, for tests to drive.
    QVariantAnimation* animation() const { return m_animation; }

    // Where a spring released at `from` towards `to` with `velocity` (units a second) stands after
    // `seconds`, and how long it takes to come within a thousandth of its swing.
    static double springPosition(
        const Spring& spring, double from, double to, double velocity, double seconds);
    static double springSettleSeconds(const Spring& spring);

Q_SIGNALS:
    void valueChanged(double value);
    // The motion ended at its target (played out, jumped, or ended early).
    void arrived(double value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool canPlay() const;
    void start(double target, int durationMs);
    void step(int ms);
    void put(double value);
    double velocityNow() const;

    QPointer<QWidget> m_owner;
    UnderReducedMotion m_reduced;
    double m_value;
    double m_from;
    double m_to;
    double m_velocity = 0.0; // of a spring at its start
    bool m_spring = false;
    Spring m_springShape;
    QEasingCurve m_curve;
    QVariantAnimation* m_animation;
};

} // namespace tarnwick
