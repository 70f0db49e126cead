/*
 * Paints a rounded placeholder that pulses in opacity and size while it is shown. A looping
 * animation supplies a value from 0 to 2, pulse() folds it into an eased 0 to 1, and
 * currentOpacity() and currentScale() spread that between the theme's limits. Showing the widget
 * starts the animation and hiding it stops it. With reduced motion start() leaves it stopped, so
 * pulse() stays at 0.
 */
#include "TarnwickDesign/Components/LoadingSkeleton.h"

#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/Components/MotionPreference.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QPainter>
#include <QVariantAnimation>

namespace tarnwick {

LoadingSkeleton::LoadingSkeleton(RadiusToken radius, std::optional<double> height, QWidget* parent)
    : QWidget(parent)
    , m_radius(radius)
    , m_height(height)
    , m_animation(new QVariantAnimation(this))
{
    // With a height given only the width stretches; without one the block fills the room in both
    // directions.
    setSizePolicy(QSizePolicy::Expanding, m_height ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    if (m_height)
        setFixedHeight(qRound(*m_height));
    setAccessibleName(localized("Design", "loading.accessibleName", "Loading"));
    // One pass of 0..2 is one swing up and back down; the easing is applied to each half in pulse().
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(2.0);
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(&MotionPreference::instance(), &MotionPreference::reducedMotionChanged, this, [this] {
        // A hidden block needs nothing here, since showEvent() calls start(), which reads the
        // preference again.
        if (isVisible())
            start();
    });
}

QSize LoadingSkeleton::sizeHint() const
{
    return { 80, m_height ? qRound(*m_height) : 16 };
}

bool LoadingSkeleton::isAnimating() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

double LoadingSkeleton::pulse() const
{
    if (!isAnimating())
        return 0;
    const double v = m_animation->currentValue().toDouble();
    // The second half of the loop mirrors the first: 0.75 and 1.25 both give phase 0.75, which
    // eases to 0.875.
    const double phase = v <= 1 ? v : 2 - v;
    return QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(std::clamp(phase, 0.0, 1.0));
}

double LoadingSkeleton::currentOpacity() const
{
    const auto& s = ThemeEnvironment::themeFor(this).stateConstants;
    return s.skeletonOpacityMin + pulse() * (s.skeletonOpacityMax - s.skeletonOpacityMin);
}

double LoadingSkeleton::currentScale() const
{
    const auto& a = ThemeEnvironment::themeFor(this).animation;
    return a.loadingScaleMin + pulse() * (a.loadingScaleMax - a.loadingScaleMin);
}

void LoadingSkeleton::start()
{
    // Stopping first makes a running animation begin again from 0, and is all that reduced motion
    // needs besides a repaint.
    m_animation->stop();
    if (MotionPreference::instance().reducedMotion()) {
        update();
        return;
    }
    // The theme's duration is in seconds and covers one half of the swing: 1.5 gives a loop of
    // 3000 ms. It is read at each start, so a new value applies from the next one.
    m_animation->setDuration(int(2000 * ThemeEnvironment::themeFor(this).animation.loadingDuration));
    m_animation->start();
}

void LoadingSkeleton::stop()
{
    m_animation->stop();
    update();
}

void LoadingSkeleton::showEvent(QShowEvent* event)
{
    start();
    QWidget::showEvent(event);
}

void LoadingSkeleton::hideEvent(QHideEvent* event)
{
    stop();
    QWidget::hideEvent(event);
}

void LoadingSkeleton::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = currentScale();
    const QRectF full(rect());
    const QSizeF scaled = full.size() * scale;
    // Shrinks about the centre: a 100 by 20 block at scale 0.9 is drawn 90 by 18, with 5 points
    // free on the left and right and 1 above and below.
    const QRectF block(full.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
    painter.setOpacity(currentOpacity());
    painter.fillPath(ThemePainting::roundedRect(block, theme.radiusOf(m_radius)),
        theme.colour(TARNWICK_COLOUR(hero.skeleton)));
}

} // namespace tarnwick
