#pragma once

#include "TarnwickDesign/Components/MotionValue.h"

#include <QEasingCurve>
#include <QPixmap>
#include <QWidget>

class QVariantAnimation;

namespace tarnwick {

// The lengths and curves every screen moves with.
namespace Motion {

// Pages, slots and editors coming in: an ease-out fade while rising from a little below.
inline constexpr double enterSeconds = 0.28;
inline constexpr double enterRise = 14.0;
QEasingCurve enterEase();
// One look giving way to another (theme, gate, loading): an ease-in-out cross-fade.
inline constexpr double fadeSeconds = 0.3;
QEasingCurve fadeEase();
// Steps and pages turned sideways: the new content comes in from the side the user moves towards.
inline constexpr double slideDistance = 36.0;
// What leaves while something else comes in fades out quickly.
inline constexpr double leaveSeconds = 0.12;

} // namespace Motion

// The side new content comes in from.
enum class SlideFrom
{
    leading,
    trailing,
};

namespace Motion { } // namespace Motion

// A short transition played over a widget from a picture of it, so the widget keeps its layout, its
// children and its input, and needs no graphics effect. The overlay is a child of the widget: it hides
// with it and removes itself at the end. Under reduced motion (MotionPreference) a transition plays
// as its `reduced` asks: nothing, or a fade without movement. Nothing plays for a widget that is not
// visible or at zero length; a new transition on a widget, hiding the widget (a page left, the window
// closed or minimised) or reduced motion switched on end the one running in its final state.
class SnapshotTransition final : public QWidget
{
    Q_OBJECT
public:
    // `target` comes in: its picture fades in over `backdrop` while rising `rise` pixels into place.
    static SnapshotTransition* enter(QWidget* target, const QColor& backdrop, double rise = Motion::enterRise,
        double seconds = Motion::enterSeconds, const QEasingCurve& curve = Motion::enterEase(),
        UnderReducedMotion reduced = UnderReducedMotion::skip);
    // `before` (a picture of `target` taken with `snapshot` before it changed) fades out over `target`.
    static SnapshotTransition* crossFade(QWidget* target, const QPixmap& before,
        double seconds = Motion::fadeSeconds, const QEasingCurve& curve = Motion::fadeEase(),
        UnderReducedMotion reduced = UnderReducedMotion::skip);
    // `target`'s new content comes in `distance` pixels from `from`, fading in over `backdrop`, while
    // `before` (its picture before it changed) fades out within `leaveSeconds`.
    static SnapshotTransition* slide(QWidget* target, const QPixmap& before, const QColor& backdrop,
        SlideFrom from, double distance = Motion::slideDistance, double seconds = Motion::enterSeconds,
        const QEasingCurve& curve = Motion::enterEase(), double leaveSeconds = Motion::leaveSeconds,
        UnderReducedMotion reduced = UnderReducedMotion::fade);
    // A picture of `target` as it is; null when no transition would play (`reduced` as for the
    // transition the picture is for).
    static QPixmap snapshot(QWidget* target, UnderReducedMotion reduced = UnderReducedMotion::skip);
    // The transition running on `target`, if any.
    static SnapshotTransition* runningOn(const QWidget* target);

    QVariantAnimation* animation() const { return m_animation; }
    // The picture's opacity and how far it still sits below its place (or, sliding, beside it), as
    // painted now; a slide's picture of what it replaced and that picture's opacity.
    double pictureOpacity() const;
    double pictureOffset() const;
    double leavingOpacity() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Kind
    {
        enter,
        crossFade,
        slide,
    };
    SnapshotTransition(QWidget* target, Kind kind, QPixmap picture, const QColor& backdrop, double rise,
        int durationMs, const QEasingCurve& curve);
    static int playMs(const QWidget* target, double seconds, UnderReducedMotion reduced);
    static bool movesUnder(UnderReducedMotion reduced);
    static void endRunning(const QWidget* target);
    void finish();

    Kind m_kind;
    QPixmap m_picture;
    QColor m_backdrop;
    double m_rise;
    double m_progress = 0.0; // eased, 0 to 1
    QPixmap m_leaving;
    double m_leaveFraction = 0.0; // of the whole length
    QVariantAnimation* m_animation;
};

} // namespace tarnwick
