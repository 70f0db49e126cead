#pragma once

#include "TarnwickDesign/ThemeShadows.h"

#include <QGraphicsEffect>
#include <QPointer>

namespace tarnwick {

// The theme's shadow `token` under a widget's own drawing (a picture that is not a rounded shape, such as
// a logo), painted by ThemePainting and reaching outside the widget without taking room in its layout.
// Give it to the widget with setGraphicsEffect().
class ThemeShadowEffect final : public QGraphicsEffect
{
    Q_OBJECT
public:
    ThemeShadowEffect(ShadowToken token, QWidget* widget);

    QRectF boundingRectFor(const QRectF& rect) const override;

protected:
    void draw(QPainter* painter) override;

private:
    const ThemeShadow& shadow() const;

    ShadowToken m_token;
    QPointer<QWidget> m_widget;
};

} // namespace tarnwick
