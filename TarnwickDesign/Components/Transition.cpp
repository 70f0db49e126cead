#include "TarnwickDesign/Components/Transition.h"

#include "TarnwickDesign/Components/MotionPreference.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QVariantAnimation>

namespace tarnwick {

namespace {

constexpr auto kTransitionName = "snapshotTransition";

} // namespace

QEasingCurve Motion::enterEase()
{
    return QEasingCurve(QEasingCurve::OutCubic);
}

QEasingCurve Motion::fadeEase()
{
    return QEasingCurve(QEasingCurve::InOutQuad);
}

SnapshotTransition::SnapshotTransition(QWidget* target, Kind kind, QPixmap picture, const QColor& backdrop,
    double rise, int durationMs, const QEasingCurve& curve)
    : QWidget(target)
    , m_kind(kind)
    , m_picture(std::move(picture))
    , m_backdrop(backdrop)
    , m_rise(rise)
    , m_animation(new QVariantAnimation(this))
{
    setObjectName(QString::fromLatin1(kTransitionName));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(target->rect());
    target->installEventFilter(this);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(durationMs);
    m_animation->setEasingCurve(curve);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toDouble();
        update();
    });
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        m_progress = 1.0;
        setObjectName(QString());
        hide();
        deleteLater();
    });
    // Reduced motion switched on halfway: the change completes at once.
    connect(
        &MotionPreference::instance(), &MotionPreference::reducedMotionChanged, this, [this](bool reduced) {
            if (reduced)
                m_animation->setCurrentTime(m_animation->duration());
        });
    raise();
    show();
    m_animation->start();
}

bool SnapshotTransition::canPlay(const QWidget* target, double seconds)
{
    return target && target->isVisible() && !target->size().isEmpty() && motionDurationMs(seconds) > 0;
}

SnapshotTransition* SnapshotTransition::runningOn(const QWidget* target)
{
    return target ? target->findChild<SnapshotTransition*>(
               QString::fromLatin1(kTransitionName), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

QPixmap SnapshotTransition::snapshot(QWidget* target)
{
    if (!canPlay(target, Motion::fadeSeconds))
        return {};
    // A transition still on screen is part of what the user sees, so it stays in the picture.
    return target->grab();
}

SnapshotTransition* SnapshotTransition::enter(
    QWidget* target, const QColor& backdrop, double rise, double seconds, const QEasingCurve& curve)
{
    if (!canPlay(target, seconds))
        return nullptr;
    if (SnapshotTransition* previous = runningOn(target))
        previous->animation()->setCurrentTime(previous->animation()->duration());
    // Lay the target out first, so the picture is the page the user is about to see.
    if (target->layout())
        target->layout()->activate();
    QPixmap picture = target->grab();
    return new SnapshotTransition(
        target, Kind::enter, std::move(picture), backdrop, rise, motionDurationMs(seconds), curve);
}

SnapshotTransition* SnapshotTransition::crossFade(
    QWidget* target, const QPixmap& before, double seconds, const QEasingCurve& curve)
{
    if (before.isNull() || !canPlay(target, seconds))
        return nullptr;
    if (SnapshotTransition* previous = runningOn(target))
        previous->animation()->setCurrentTime(previous->animation()->duration());
    return new SnapshotTransition(target, Kind::crossFade, before, {}, 0.0, motionDurationMs(seconds), curve);
}

double SnapshotTransition::pictureOpacity() const
{
    return m_kind == Kind::enter ? m_progress : 1.0 - m_progress;
}

double SnapshotTransition::pictureOffset() const
{
    return m_kind == Kind::enter ? m_rise * (1.0 - m_progress) : 0.0;
}

void SnapshotTransition::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_kind == Kind::enter)
        painter.fillRect(rect(), m_backdrop);
    painter.setOpacity(pictureOpacity());
    painter.drawPixmap(QPointF(0.0, pictureOffset()), m_picture);
}

bool SnapshotTransition::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

} // namespace tarnwick
