#include "TarnwickDesign/Components/Transition.h"

#include "TarnwickDesign/Components/MotionPreference.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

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

void Motion::finishAll(QWidget* root)
{
    for (MotionValue* value : root->findChildren<MotionValue*>())
        value->finish();
    for (SnapshotTransition* transition : root->findChildren<SnapshotTransition*>())
        transition->finish();
}

SnapshotTransition::SnapshotTransition(QWidget* target, Kind kind, QPixmap picture, const QBrush& backdrop,
    double rise, int durationMs, const QEasingCurve& curve, std::optional<Spring> spring)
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
    m_animation->setEasingCurve(spring ? QEasingCurve(QEasingCurve::Linear) : curve);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this, spring](const QVariant& value) {
        m_progress = spring && m_animation->currentTime() < m_animation->duration()
            ? MotionValue::springPosition(*spring, 0.0, 1.0, 0.0, m_animation->currentTime() / 1000.0)
            : value.toDouble();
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
                finish();
        });
    raise();
    show();
    m_animation->start();
}

void SnapshotTransition::finish()
{
    if (m_animation->state() != QAbstractAnimation::Stopped)
        m_animation->setCurrentTime(m_animation->duration());
}

bool SnapshotTransition::movesUnder(UnderReducedMotion reduced)
{
    return reduced == UnderReducedMotion::play || !MotionPreference::instance().reducedMotion();
}

int SnapshotTransition::playMs(const QWidget* target, double seconds, UnderReducedMotion reduced)
{
    if (!target || !target->isVisible() || target->size().isEmpty())
        return 0;
    if (MotionPreference::instance().reducedMotion() && reduced == UnderReducedMotion::skip)
        return 0;
    return std::max(0, int(std::lround(seconds * 1000.0)));
}

void SnapshotTransition::endRunning(const QWidget* target)
{
    if (SnapshotTransition* previous = runningOn(target))
        previous->finish();
}

SnapshotTransition* SnapshotTransition::runningOn(const QWidget* target)
{
    return target ? target->findChild<SnapshotTransition*>(
               QString::fromLatin1(kTransitionName), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

QPixmap SnapshotTransition::snapshot(QWidget* target, UnderReducedMotion reduced)
{
    if (playMs(target, Motion::fadeSeconds, reduced) == 0)
        return {};
    // A transition still on screen is part of what the user sees, so it stays in the picture.
    return target->grab();
}

SnapshotTransition* SnapshotTransition::enter(QWidget* target, const QBrush& backdrop, double rise,
    double seconds, const QEasingCurve& curve, UnderReducedMotion reduced)
{
    const int ms = playMs(target, seconds, reduced);
    if (ms == 0)
        return nullptr;
    endRunning(target);
    // Lay the target out first, so the picture is the page the user is about to see.
    if (target->layout())
        target->layout()->activate();
    QPixmap picture = target->grab();
    return new SnapshotTransition(
        target, Kind::enter, std::move(picture), backdrop, movesUnder(reduced) ? rise : 0.0, ms, curve);
}

SnapshotTransition* SnapshotTransition::crossFade(QWidget* target, const QPixmap& before, double seconds,
    const QEasingCurve& curve, UnderReducedMotion reduced)
{
    const int ms = playMs(target, seconds, reduced);
    if (before.isNull() || ms == 0)
        return nullptr;
    endRunning(target);
    return new SnapshotTransition(target, Kind::crossFade, before, {}, 0.0, ms, curve);
}

SnapshotTransition* SnapshotTransition::slide(
    QWidget* target, const QPixmap& before, const QBrush& backdrop, SlideFrom from, const SlideMotion& motion)
{
    const bool moves = movesUnder(UnderReducedMotion::fade);
    const double seconds = moves ? MotionValue::springSettleSeconds(motion.spring) : motion.reducedSeconds;
    const int ms = playMs(target, seconds, UnderReducedMotion::fade);
    if (ms == 0)
        return nullptr;
    endRunning(target);
    if (target->layout())
        target->layout()->activate();
    QPixmap picture = target->grab();
    const double offset = !moves ? 0.0 : from == SlideFrom::trailing ? motion.distance : -motion.distance;
    // Right to left, what comes from the trailing side comes from the left.
    const double sided = target->layoutDirection() == Qt::RightToLeft ? -offset : offset;
    auto* transition = moves ? new SnapshotTransition(
                           target, Kind::slide, std::move(picture), backdrop, sided, ms, {}, motion.spring)
                             : new SnapshotTransition(target, Kind::slide, std::move(picture), backdrop, 0.0,
                                 ms, QEasingCurve(QEasingCurve::InOutQuad));
    transition->m_leaving = before;
    transition->m_leaveFraction = moves ? std::clamp(motion.leaveSeconds / seconds, 0.0, 1.0) : 1.0;
    return transition;
}

QBrush SnapshotTransition::backdropBehind(QWidget* target, QWidget* painter)
{
    if (!target || !painter || target->size().isEmpty())
        return {};
    QPixmap behind(target->size() * target->devicePixelRatioF());
    behind.setDevicePixelRatio(target->devicePixelRatioF());
    behind.fill(Qt::transparent);
    const QPoint origin = target->mapTo(painter, QPoint(0, 0));
    painter->render(&behind, QPoint(), QRegion(QRect(origin, target->size())), QWidget::DrawWindowBackground);
    return QBrush(behind);
}

double SnapshotTransition::pictureOpacity() const
{
    return m_kind == Kind::crossFade ? 1.0 - m_progress : m_progress;
}

double SnapshotTransition::pictureOffset() const
{
    return m_kind == Kind::crossFade ? 0.0 : m_rise * (1.0 - m_progress);
}

double SnapshotTransition::leavingOpacity() const
{
    if (m_kind != Kind::slide || m_leaving.isNull() || m_leaveFraction <= 0.0)
        return 0.0;
    // The old content leaves on its own quick clock, linear in time, not the new content's curve.
    const int duration = std::max(1, m_animation->duration());
    const double elapsed = double(m_animation->currentTime()) / duration;
    return std::clamp(1.0 - elapsed / m_leaveFraction, 0.0, 1.0);
}

void SnapshotTransition::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_kind != Kind::crossFade)
        painter.fillRect(rect(), m_backdrop);
    if (const double leaving = leavingOpacity(); leaving > 0.0) {
        painter.setOpacity(leaving);
        painter.drawPixmap(QPointF(0.0, 0.0), m_leaving);
    }
    painter.setOpacity(pictureOpacity());
    if (m_kind == Kind::slide)
        painter.drawPixmap(QPointF(pictureOffset(), 0.0), m_picture);
    else
        painter.drawPixmap(QPointF(0.0, pictureOffset()), m_picture);
}

bool SnapshotTransition::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent()) {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        // Hidden (the page left, the window closed or minimised): nothing ticks on, the change stands.
        else if (event->type() == QEvent::Hide)
            finish();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tarnwick
