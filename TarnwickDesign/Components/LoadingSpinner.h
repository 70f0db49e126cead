#pragma once

#include "TarnwickDesign/ThemeIconSizes.h"

#include <QImage>
#include <QWidget>

class QVariantAnimation;

namespace tarnwick {

// The brand mark turning a full circle in eased bursts of 0.45 s with 0.35 s of rest between them, while
// it is shown. The angle keeps growing and is kept when the spinner is hidden; it resumes from there.
// It stays still when motion is reduced.
class LoadingSpinner final : public QWidget
{
    Q_OBJECT
public:
    static constexpr double burstDuration = 0.45;
    static constexpr double pauseDuration = 0.35;
    static constexpr double degreesPerBurst = 360;

    explicit LoadingSpinner(IconSizeToken size = &ThemeIconSizes::md, QWidget* parent = nullptr);

    // The angle drawn now, in degrees.
    double rotation() const;
    // The angle the running burst turns to.
    double targetAngle() const;
    // Bursts started since the spinner last came on screen.
    int burstsStarted() const;
    bool isAnimating() const;
    QVariantAnimation* motion() const { return m_animation; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void start();

    IconSizeToken m_size;
    double m_baseAngle = 0; // the angle the current run started from
    QVariantAnimation* m_animation;
};

} // namespace tarnwick
