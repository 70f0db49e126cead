#pragma once

#include "TarnwickDesign/Components/MotionValue.h"

#include <QEasingCurve>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace tarnwick {

// A widget that its layout moves to a new place (a row turning into a column, the content above it
// growing) glides there from where it stood instead of jumping. Call `hold` before the change and
// `glide` once the layout has placed it anew: the widget then stands at its new place shifted by the
// distance it moved, and the shift runs down to nothing. The layout stays in charge: a new size or a
// second change while it glides places the widget as the layout says, still shifted by what is left.
class PlaceMotion final : public QObject
{
    Q_OBJECT
public:
    explicit PlaceMotion(QWidget* widget, UnderReducedMotion reduced = UnderReducedMotion::skip);
    ~PlaceMotion() override;

    // Remembers where the widget stands now, on its window, shift included.
    void hold();
    // From where `hold` saw it to where the layout put it since, on `spring`.
    void glide(const Spring& spring);
    // The same along a curve (the short ease a reduced-motion desktop gets, say).
    void glide(double seconds, const QEasingCurve& curve);
    // How far the widget still stands from its place.
    QPoint shift() const;
    // The share of the way still to go, 1 to 0.
    MotionValue& remaining() const { return *m_remaining; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool startFromHeld();
    void place();

    QPointer<QWidget> m_widget;
    MotionValue* m_remaining;
    QPoint m_held;
    bool m_holding = false;
    QPoint m_distance; // from the new place back to the old one
    QPoint m_placed; // where the layout puts it
    bool m_moving = false; // our own move, not the layout's
};

} // namespace tarnwick
