#pragma once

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

} // namespace Motion

// A short transition played over a widget from a picture of it, so the widget keeps its layout, its
// children and its input, and needs no graphics effect. The overlay is a child of the widget: it hides
// with it and removes itself at the end. Nothing plays under reduced motion (MotionPreference), for a
// widget that is not visible, or at zero length; a new transition on a widget ends the one before.
class SnapshotTransition final : public QWidget
{
    Q_OBJECT
public:
    // `target` comes in: its picture fades in over `backdrop` while rising `rise` pixels into place.
    static SnapshotTransition* enter(QWidget* target, const QColor& backdrop, double rise = Motion::enterRise,
        double seconds = Motion::enterSeconds, const QEasingCurve& curve = Motion::enterEase());
    // `before` (a picture of `target` taken with `snapshot` before it changed) fades out over `target`.
    static SnapshotTransition* crossFade(QWidget* target, const QPixmap& before,
        double seconds = Motion::fadeSeconds, const QEasingCurve& curve = Motion::fadeEase());
    // A picture of `target` as it is; null when no transition would play.
    static QPixmap snapshot(QWidget* target);
    // The transition running on `target`, if any.
    static SnapshotTransition* runningOn(const QWidget* target);

    QVariantAnimation* animation() const { return m_animation; }
    // The picture's opacity and how far it still sits below its place, as painted now.
    double pictureOpacity() const;
    double pictureOffset() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Kind
    {
        enter,
        crossFade,
    };
    SnapshotTransition(QWidget* target, Kind kind, QPixmap picture, const QColor& backdrop, double rise,
        int durationMs, const QEasingCurve& curve);
    static bool canPlay(const QWidget* target, double seconds);

    Kind m_kind;
    QPixmap m_picture;
    QColor m_backdrop;
    double m_rise;
    double m_progress = 0.0; // eased, 0 to 1
    QVariantAnimation* m_animation;
};

} // namespace tarnwick
