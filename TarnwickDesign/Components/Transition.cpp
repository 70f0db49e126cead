#include "TarnwickDesign/Components/Transition.h"

#include "TarnwickDesign/Components/MotionPreference.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QStyle>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

namespace tarnwick {

namespace {

constexpr auto kTransitionName = "snapshotTransition";

// What the user sees of `target`, the painting of its ancestors behind it included: a picture fading out
// over a page that is not one plain colour must not bring a block of the palette's colour with it.
QPixmap seen(QWidget* target)
{
    QWidget* window = target->window();
    if (window == target || target->visibleRegion() != QRegion(target->rect()))
        return target->grab();
    return window->grab(QRect(target->mapTo(window, QPoint()), target->size()));
}

// `target` alone, clear where it paints nothing, to lay over a backdrop.
QPixmap alone(QWidget* target)
{
    const qreal ratio = target->devicePixelRatioF();
    QPixmap picture((QSizeF(target->size()) * ratio).toSize());
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QWidget::RenderFlags flags = QWidget::DrawChildren;
    if (target->autoFillBackground())
        flags |= QWidget::DrawWindowBackground;
    // A widget that is not a window renders a descendant carrying a graphics effect at twice that
    // descendant's offset, out of its place. An opacity effect at full opacity (the rows that dim on
    // hover) draws nothing of its own, so it is set aside while the picture is taken.
    QList<QGraphicsOpacityEffect*> setAside;
    for (QWidget* child : target->findChildren<QWidget*>()) {
        auto* fade = qobject_cast<QGraphicsOpacityEffect*>(child->graphicsEffect());
        if (fade && fade->isEnabled() && fade->opacity() >= 1.0 && fade->opacityMask() == QBrush()) {
            fade->setEnabled(false);
            setAside << fade;
        }
    }
    target->render(&picture, QPoint(), QRegion(), flags);
    for (QGraphicsOpacityEffect* fade : std::as_const(setAside))
        fade->setEnabled(true);
    return picture;
}

// Where the characters of `text` between `prefix` and `suffix` stand across `label`, full height; all of
// the label when its text does not stand on one line.
QRect spanOf(const QLabel* label, const QString& text, qsizetype prefix, qsizetype suffix)
{
    const QRect box = label->contentsRect();
    const QFontMetricsF metrics(label->font());
    const double width = metrics.horizontalAdvance(text);
    if (text.contains(QLatin1Char('\n')) || width > box.width() || label->margin() != 0
        || label->indent() > 0)
        return label->rect();
    const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    double start = box.left();
    if (align & Qt::AlignRight)
        start = box.left() + box.width() - width;
    else if (align & Qt::AlignHCenter)
        start = box.left() + (box.width() - width) / 2.0;
    const double from = start + metrics.horizontalAdvance(text.left(prefix));
    const double to = start + metrics.horizontalAdvance(text.left(text.size() - suffix));
    // A pixel either side for antialiasing and the glyphs' overhang.
    const int left = std::max(0, int(std::floor(from)) - 1);
    const int right = std::min(label->width(), int(std::ceil(to)) + 1);
    return QRect(left, 0, std::max(0, right - left), label->height());
}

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
    m_startAt = mapTo(window(), QPoint());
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

QPixmap SnapshotTransition::snapshot(QWidget* target, UnderReducedMotion reduced, Picture picture)
{
    if (playMs(target, Motion::fadeSeconds, reduced) == 0)
        return {};
    // A transition still on screen is part of what the user sees, so it stays in the picture.
    return picture == Picture::alone ? alone(target) : seen(target);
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
    QPixmap picture = alone(target);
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
    QPixmap picture = alone(target);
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

SnapshotTransition* SnapshotTransition::rollText(
    QLabel* label, const std::function<void()>& change, const QBrush& backdrop, const RollMotion& motion)
{
    const bool moves = movesUnder(UnderReducedMotion::fade);
    const double seconds = moves ? MotionValue::springSettleSeconds(motion.spring) : motion.reducedSeconds;
    const int ms = playMs(label, seconds, UnderReducedMotion::fade);
    const QString before = label ? label->text() : QString();
    if (ms == 0) {
        change();
        return nullptr;
    }
    endRunning(label);
    QPixmap leaving = alone(label);
    change();
    const QString after = label->text();
    if (after == before)
        return nullptr;
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (
        suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    auto* transition = moves ? new SnapshotTransition(label, Kind::roll, alone(label), backdrop,
                           double(label->height()), ms, {}, motion.spring)
                             : new SnapshotTransition(label, Kind::roll, alone(label), backdrop, 0.0, ms,
                                 QEasingCurve(QEasingCurve::InOutQuad));
    transition->m_leaving = std::move(leaving);
    transition->m_rolledOut = spanOf(label, before, prefix, suffix);
    transition->m_rolledIn = spanOf(label, after, prefix, suffix);
    return transition;
}

QBrush SnapshotTransition::backdropBehind(QWidget* target, QWidget* painter)
{
    if (!target || !painter || target->size().isEmpty())
        return {};
    // All of it, not just the part behind the target: a target its layout moves or widens while the
    // transition plays still finds what lies behind it (the transition keeps the brush on the page).
    const qreal ratio = target->devicePixelRatioF();
    QPixmap behind((QSizeF(painter->size()) * ratio).toSize());
    behind.setDevicePixelRatio(ratio);
    behind.fill(Qt::transparent);
    painter->render(&behind, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    QBrush brush(behind);
    const QPoint origin = target->mapTo(painter, QPoint(0, 0));
    brush.setTransform(QTransform::fromTranslate(-origin.x(), -origin.y()));
    return brush;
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
    if (m_kind == Kind::roll)
        return std::clamp(1.0 - m_progress, 0.0, 1.0);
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
    if (m_kind == Kind::roll) {
        // Only where characters change: the target itself shows the rest of its new text.
        const QRect changing = m_rolledOut.united(m_rolledIn);
        painter.setBrushOrigin(m_startAt - mapTo(window(), QPoint()));
        painter.fillRect(changing, m_backdrop);
        painter.setBrushOrigin(QPoint());
        // Characters that stay but stand where others left: the new text's, at once.
        painter.setClipRegion(QRegion(changing).subtracted(m_rolledIn));
        painter.drawPixmap(QPointF(0.0, 0.0), m_picture);
        painter.setClipRect(m_rolledOut);
        painter.setOpacity(leavingOpacity());
        painter.drawPixmap(QPointF(0.0, -m_rise * m_progress), m_leaving);
        painter.setClipRect(m_rolledIn);
        painter.setOpacity(std::clamp(pictureOpacity(), 0.0, 1.0));
        painter.drawPixmap(QPointF(0.0, pictureOffset()), m_picture);
        return;
    }
    if (m_kind != Kind::crossFade) {
        // The backdrop stays with the page when the layout moves the target.
        painter.setBrushOrigin(m_startAt - mapTo(window(), QPoint()));
        painter.fillRect(rect(), m_backdrop);
        painter.setBrushOrigin(QPoint());
    }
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
        // A roll's spans stand for the text's place in the target's old size.
        if (event->type() == QEvent::Resize && m_kind == Kind::roll)
            finish();
        else if (event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            // Content coming in that the layout resizes as it comes (text wrapping anew beside a shrinking
            // neighbour) is pictured again at its new size, without this overlay.
            if (m_kind != Kind::crossFade && m_kind != Kind::roll
                && m_animation->state() == QAbstractAnimation::Running) {
                hide();
                m_picture = alone(parentWidget());
                show();
            }
        }
        // Hidden (the page left, the window closed or minimised): nothing ticks on, the change stands.
        else if (event->type() == QEvent::Hide)
            finish();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tarnwick
