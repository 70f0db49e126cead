#pragma once

#include "TarnwickDesign/ThemeRadii.h"

#include <QWidget>
#include <optional>

class QVariantAnimation;

namespace tarnwick {

// A placeholder block in the shape of content to come: a rounded rectangle in the skeleton colour whose
// opacity and size swing between the theme's minimum and maximum while it is shown. It starts from the
// minimum each time it appears, and stays still at the minimum when motion is reduced.
class LoadingSkeleton final : public QWidget
{
    Q_OBJECT
public:
    explicit LoadingSkeleton(RadiusToken radius = &ThemeRadii::sm,
        std::optional<double> height = std::nullopt, QWidget* parent = nullptr);

    // 0 at the minimum, 1 at the maximum.
    double pulse() const;
    bool isAnimating() const;
    double currentOpacity() const;
    double currentScale() const;
    QVariantAnimation* pulseAnimation() const { return m_animation; }
    void setRadius(RadiusToken radius)
    {
        m_radius = radius;
        update();
    }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void start();
    void stop();

    RadiusToken m_radius;
    std::optional<double> m_height;
    QVariantAnimation* m_animation;
};

} // namespace tarnwick
