/*
 * Draws the loading image turning in bursts with a rest after each. No angle is stored per frame:
 * rotation() derives it from the animation's loop number and the time into that loop, added to
 * m_baseAngle. A stopped animation yields the base angle alone, so hiding and reduced motion both
 * save the current angle before they stop it. The image then resumes from where it stood.
 */
#include "TarnwickDesign/Components/LoadingSpinner.h"

#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/Components/MotionPreference.h"
#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QPainter>
#include <QVariantAnimation>

namespace tarnwick {
namespace {

// One cycle in whole milliseconds; the rest is what remains of it after kBurstMs.
constexpr int kCycleMs = int((LoadingSpinner::burstDuration + LoadingSpinner::pauseDuration) * 1000);
constexpr int kBurstMs = int(LoadingSpinner::burstDuration * 1000);

} // namespace

LoadingSpinner::LoadingSpinner(IconSizeToken size, QWidget* parent)
    : QWidget(parent)
    , m_size(size)
    , m_animation(new QVariantAnimation(this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(localized("Design", "loading.accessibleName", "Loading"));
    // One loop is one cycle: a burst, then the rest. The value is the time into the cycle.
    m_animation->setStartValue(0);
    m_animation->setEndValue(kCycleMs);
    m_animation->setDuration(kCycleMs);
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(
        &MotionPreference::instance(), &MotionPreference::reducedMotionChanged, this, [this](bool reduced) {
            if (reduced) {
                // Must be read before stop(), after which rotation() returns only the old base and
                // the image would jump back.
                m_baseAngle = rotation();
                m_animation->stop();
                update();
            } else if (isVisible() && !isAnimating()) {
                // A hidden spinner is left alone, as showEvent() starts it.
                start();
            }
        });
}

QSize LoadingSpinner::sizeHint() const
{
    const int side = qRound(ThemeEnvironment::themeFor(this).iconSizeOf(m_size));
    return { side, side };
}

bool LoadingSpinner::isAnimating() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

int LoadingSpinner::burstsStarted() const
{
    // Loops count from 0, so the first burst counts as soon as the animation runs.
    return isAnimating() ? m_animation->currentLoop() + 1 : 0;
}

double LoadingSpinner::targetAngle() const
{
    // The angle at which the latest burst ends, or the resting angle when nothing runs.
    return m_baseAngle + degreesPerBurst * burstsStarted();
}

double LoadingSpinner::rotation() const
{
    if (!isAnimating())
        return m_baseAngle;
    const int intoCycle = m_animation->currentLoopTime();
    // Progress is held at 1 during the rest, so the angle stands still there and the next loop
    // carries on from the same value. Halfway through the burst of loop 2 the easing gives 0.5,
    // and the result is the base plus 2.5 bursts.
    const double progress = std::min(1.0, double(intoCycle) / kBurstMs);
    const double eased = QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(progress);
    return m_baseAngle + degreesPerBurst * (m_animation->currentLoop() + eased);
}

void LoadingSpinner::start()
{
    // With reduced motion the spinner is still shown, but at its base angle.
    if (isAnimating() || MotionPreference::instance().reducedMotion())
        return;
    m_animation->start();
}

void LoadingSpinner::showEvent(QShowEvent* event)
{
    start();
    QWidget::showEvent(event);
}

void LoadingSpinner::hideEvent(QHideEvent* event)
{
    // A burst under way is not finished off-screen; the angle stays where it is.
    m_baseAngle = rotation();
    m_animation->stop();
    QWidget::hideEvent(event);
}

void LoadingSpinner::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const double side = theme.iconSizeOf(m_size);
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = QSize(qRound(side), qRound(side));
    const QImage image = ImageAssets::render(
        ImageResources::Brand::loading, pixels, theme.colour(TARNWICK_COLOUR(ds.text.primary)), dpr);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    // With the origin at the widget's centre, the image turns about its own middle; its rectangle
    // therefore starts at minus half the side.
    painter.translate(QRectF(rect()).center());
    painter.rotate(rotation());
    painter.drawImage(QRectF(-side / 2, -side / 2, side, side), image);
}

} // namespace tarnwick
