#pragma once

#include "TarnwickDesign/Components/MotionValue.h"

#include <QBrush>
#include <QEasingCurve>
#include <QPixmap>
#include <QWidget>
#include <optional>

class QVariantAnimation;

namespace tarnwick {

// How a sideways slide moves: the new content springs in from `distance` pixels aside while the old
// content fades out within `leaveSeconds`; under reduced motion both only fade, over `reducedSeconds`.
struct SlideMotion
{
    double distance = 36.0;
    Spring spring { 0.55, 0.86 };
    double leaveSeconds = 0.12;
    double reducedSeconds = 0.2;
};

// The lengths and curves every screen moves with.
namespace Motion {

// Pages, slots and editors coming in: an ease-out fade while rising from a little below.
inline constexpr double enterSeconds = 0.28;
inline constexpr double enterRise = 14.0;
QEasingCurve enterEase();
// One look giving way to another (theme, gate, loading): an ease-in-out cross-fade.
inline constexpr double fadeSeconds = 0.3;
QEasingCurve fadeEase();

// Ends every transition and moving value under `root` in its final state (for a still picture).
void finishAll(QWidget* root);

} // namespace Motion

// The side new content comes in from.
enum class SlideFrom
{
    leading,
    trailing,
};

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
    static SnapshotTransition* enter(QWidget* target, const QBrush& backdrop, double rise = Motion::enterRise,
        double seconds = Motion::enterSeconds, const QEasingCurve& curve = Motion::enterEase(),
        UnderReducedMotion reduced = UnderReducedMotion::skip);
    // `before` (a picture of `target` taken with `snapshot` before it changed) fades out over `target`.
    static SnapshotTransition* crossFade(QWidget* target, const QPixmap& before,
        double seconds = Motion::fadeSeconds, const QEasingCurve& curve = Motion::fadeEase(),
        UnderReducedMotion reduced = UnderReducedMotion::skip);
    // `target`'s new content comes in from the side `from` as `motion` says, over `backdrop`, while
    // `before` (its picture before it changed) fades out.
    static SnapshotTransition* slide(QWidget* target, const QPixmap& before, const QBrush& backdrop,
        SlideFrom from, const SlideMotion& motion = {});
    // What `painter` (an ancestor of `target`) paints behind `target`, without its children: a backdrop
    // for a transition over a page that is not one plain colour.
    static QBrush backdropBehind(QWidget* target, QWidget* painter);
    // A picture of `target` as it is; null when no transition would play (`reduced` as for the
    // transition the picture is for).
    static QPixmap snapshot(QWidget* target, UnderReducedMotion reduced = UnderReducedMotion::skip);
    // The transition running on `target`, if any.
    static SnapshotTransition* runningOn(const QWidget* target);

    QVariantAnimation* animation() const { return m_animation; }
    // Ends it now, in its final state.
    void finish();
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
    SnapshotTransition(QWidget* target, Kind kind, QPixmap picture, const QBrush& backdrop, double rise,
        int durationMs, const QEasingCurve& curve, std::optional<Spring> spring = std::nullopt);
    static int playMs(const QWidget* target, double seconds, UnderReducedMotion reduced);
    static bool movesUnder(UnderReducedMotion reduced);
    static void endRunning(const QWidget* target);

    Kind m_kind;
    QPixmap m_picture;
    QBrush m_backdrop;
    QPoint m_startAt; // on the window, where the backdrop was taken
    double m_rise;
    double m_progress = 0.0; // eased, 0 to 1
    QPixmap m_leaving;
    double m_leaveFraction = 0.0; // of the whole length
    QVariantAnimation* m_animation;
};

} // namespace tarnwick
