/*
 * Gives things painted on the garden canvas keyboard focus and activation. For a berry, a change
 * of hover, hold or focus aims a spring at scale(), each new spring value repaints the button, and
 * the paint draws nothing while that value is exactly 1. The canvas supplies the radius, which
 * sets the widget's size, and the pose, which the paint applies so that the grown berry follows
 * the bush. The plainer spot button shares the activation keys and paints just a ring.
 */
#include "TarnwickApp/Screens/Garden/BerryButton.h"

#include "TarnwickApp/Garden/BerryStage.h"
#include "TarnwickApp/Garden/GardenModel.h"
#include "TarnwickApp/Screens/Garden/GardenBlur.h"
#include "TarnwickApp/Screens/Garden/GardenIds.h"
#include "TarnwickApp/Screens/Garden/GardenPaint.h"
#include "TarnwickCore/Localization.h"

#include <QKeyEvent>
#include <QPainter>

namespace tarnwick {

namespace {

// Hover, hold and focus each spring the berry to its new size, with a little bounce.
constexpr Spring kScaleSpring { 0.28, 0.5 };

// Space is left to QAbstractButton, which clicks when it is released; these two keys click on the
// press.
bool isActivationKey(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

BerryButton::BerryButton(const Berry& berry, QWidget* parent)
    : QAbstractButton(parent)
    , m_berry(berry)
    , m_shownScale(new MotionValue(this, 1.0, UnderReducedMotion::play))
{
    connect(m_shownScale, &MotionValue::valueChanged, this, qOverload<>(&QWidget::update));
    setObjectName(gardenids::berryPrefix + berry.id.toString(QUuid::WithoutBraces));
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    const QString text = pickText(berry);
    setAccessibleName(text);
    setToolTip(text);
    setRadius(m_radius);
}

BerryButton::~BerryButton()
{
    // Its window closing as it goes ends the spring: nothing of this button may answer that.
    delete m_shownScale;
}

QString BerryButton::pickText(const Berry& berry)
{
    const BerryKind kind = berryKindOrBlueberry(berry.kindRaw);
    // Both values go into one arg() call, so a percent sign in the first is not taken for a
    // placeholder. The count is widened before the multiplication to keep an integer product from
    // overflowing an int.
    return localized("Mac", "berries.garden.pick", "Pick: %1 · %2")
        .arg(berrykind::name(kind), berryWeightText(qint64(berry.count) * berrykind::grams(kind)));
}

void BerryButton::setRadius(double radius)
{
    m_radius = radius;
    // Twice the diameter of a held berry, which leaves room for the glow, the ring, the turn and
    // the drift. With radius 17 and size factor 1 this is 89.76, rounded up to 90.
    const int side = int(std::ceil(4 * GardenModel::sizeFactor(m_berry.count) * radius * 1.32));
    const QPoint centre = geometry().center();
    resize(side, side);
    move(centre - QPoint(side / 2, side / 2));
    update();
}

void BerryButton::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    springToScale();
}

void BerryButton::setHeld(bool held)
{
    if (m_held == held)
        return;
    m_held = held;
    update(); // the glow
    springToScale();
}

void BerryButton::springToScale()
{
    m_shownScale->springTo(scale(), kScaleSpring);
}

void BerryButton::setPose(double degrees, const QPointF& drift)
{
    if (m_degrees == degrees && m_drift == drift)
        return;
    m_degrees = degrees;
    m_drift = drift;
    // At rest the button paints nothing, so the pose is only stored, ready for the next paint that
    // needs it.
    if (m_shownScale->value() != 1)
        update();
}

double BerryButton::scale() const
{
    // Held wins over hover and focus, so losing either while held leaves the target at 1.32.
    if (m_held)
        return 1.32;
    return m_highlighted || hasFocus() ? 1.2 : 1;
}

void BerryButton::paintEvent(QPaintEvent*)
{
    const double s = m_shownScale->value();
    if (s == 1)
        return; // the canvas draws the berry at rest
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double k = GardenModel::sizeFactor(m_berry.count);
    const double r = m_radius * k;
    painter.translate(QPointF(width() / 2.0, height() / 2.0) + m_drift);
    // Moves the pivot to the top of the berry for the turn, then back to its centre. With r = 17,
    // a turn of 5 degrees carries the centre about 1.5 pixels left.
    painter.translate(0, -r);
    painter.rotate(m_degrees);
    painter.translate(0, r);
    // Applied after the turn is set up, so the berry grows about its own centre and not about the
    // stem.
    painter.scale(s, s);
    if (m_held) {
        // A white shadow of the berry, blurred, makes it glow while it waits for its card.
        gardenpaint::blurredDisc(painter, { 0, 0 }, r, 7, gardenpaint::color(GardenRGB::white()), 0.95);
    }
    gardenpaint::ripeBerry(painter, berryKindOrBlueberry(m_berry.kindRaw), { 0, 0 }, r);
    if (hasFocus()) {
        // Half the pen's width is taken off, so the ring's outer edge lies at 1.3 berry radii: for
        // 17, a path at 20.85 and an edge at 22.1, before scaling.
        const double ring = 1.3 * m_radius * k - 1.25;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(gardenpaint::color(GardenRGB::white()), 2.5));
        painter.drawEllipse(QPointF(0, 0), ring, ring);
    }
}

void BerryButton::keyPressEvent(QKeyEvent* event)
{
    if (isActivationKey(event)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void BerryButton::focusInEvent(QFocusEvent* event)
{
    QAbstractButton::focusInEvent(event);
    // A held berry keeps its target of 1.32 when focus changes, so the ring needs a repaint of its
    // own.
    update();
    springToScale();
}

void BerryButton::focusOutEvent(QFocusEvent* event)
{
    QAbstractButton::focusOutEvent(event);
    update();
    springToScale();
}

GardenSpotButton::GardenSpotButton(const QString& accessibleName, QWidget* parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(accessibleName);
    setToolTip(accessibleName);
}

void GardenSpotButton::paintEvent(QPaintEvent*)
{
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(gardenpaint::color(GardenRGB::white()), 2.5));
    // The pen reaches 1.25 beyond its path, so an inset of 1.5 keeps the whole ring inside the
    // widget.
    painter.drawEllipse(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
}

void GardenSpotButton::keyPressEvent(QKeyEvent* event)
{
    if (isActivationKey(event)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

} // namespace tarnwick
