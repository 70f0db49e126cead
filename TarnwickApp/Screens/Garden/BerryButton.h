#pragma once

#include "TarnwickApp/Garden/Berry.h"
#include "TarnwickDesign/Components/MotionValue.h"

#include <QAbstractButton>

namespace tarnwick {

// A ripe berry of the garden as a real button: focusable, activated by Space or Return, named for
// assistive technology. The pointer passes through it to the canvas, which draws the berry at rest;
// the button draws it only grown (hovered, focused or held back for its card) with its focus ring.
class BerryButton final : public QAbstractButton
{
    Q_OBJECT

public:
    BerryButton(const Berry& berry, QWidget* parent = nullptr);
    ~BerryButton() override;

    const Berry& berry() const { return m_berry; }
    // The berry's radius in view pixels; the button sizes itself around it.
    void setRadius(double radius);
    void setHighlighted(bool highlighted);
    void setHeld(bool held);
    bool highlighted() const { return m_highlighted; }
    bool held() const { return m_held; }
    // How the canvas moves the berry this frame: turned by `degrees` about the top of the berry, where
    // its stem holds it, and carried by `drift` view pixels with the bush's sway.
    void setPose(double degrees, const QPointF& drift);
    double poseDegrees() const { return m_degrees; }
    // 1.32 held, 1.2 hovered or focused, otherwise 1: where the berry's scale springs to.
    double scale() const;
    // The scale drawn now, springing towards `scale()` (under reduced motion too).
    MotionValue& shownScale() const { return *m_shownScale; }
    // "Pick: " + name + " · " + weight.
    static QString pickText(const Berry& berry);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void springToScale();

    Berry m_berry;
    double m_radius = 17;
    bool m_highlighted = false;
    bool m_held = false;
    double m_degrees = 0;
    QPointF m_drift;
    MotionValue* m_shownScale;
};

// A round keyboard stand-in for something painted on the canvas (a visitor, the gardener): it draws
// only a focus ring and takes no pointer input.
class GardenSpotButton final : public QAbstractButton
{
    Q_OBJECT

public:
    GardenSpotButton(const QString& accessibleName, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace tarnwick
