/*
 * Draws a text button and its busy spinner by hand, in a widget that keeps room around the plate
 * for shadows and focus ring. Measuring and painting share one geometry: outerMargins and
 * titleSize feed sizeHint, sizeHint feeds paddedLabelRect, and that rectangle places the plate,
 * the title and the area that takes the mouse. Two animations write m_hover and m_spinAngle, and
 * each step only asks for a repaint. Whether the spinner turns is decided in updateSpinner alone,
 * from the busy flag, visibility and motion setting, so a change to one of these has to end in a
 * call to it.
 */
#include "TarnwickDesign/Components/ButtonView.h"

#include "TarnwickDesign/Components/MotionPreference.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace tarnwick {
namespace {

constexpr double kHoverSeconds = 0.15;
// Room for the focus ring around the padded label, kept even where no shadow falls.
constexpr double kRingRoom = 3;
// One turn of the busy spinner, and its ring: at most this wide, a quarter of it open.
constexpr double kSpinTurnSeconds = 0.9;
constexpr double kSpinnerDiameter = 14;
constexpr double kSpinnerStroke = 2;

} // namespace

ButtonView::ButtonView(const LocalizedText& text, const Options& options, QWidget* parent)
    : QAbstractButton(parent)
    , m_label(text)
    , m_options(options)
{
    init();
    // The first title takes the same path as a language change, so the text and the accessible
    // name are set together in both cases.
    retranslate();
}

ButtonView::ButtonView(const QString& text, const Options& options, QWidget* parent)
    : QAbstractButton(parent)
    , m_label(text)
    , m_options(options)
{
    init();
    // Set directly, because retranslate returns early for a label that does not follow the
    // language.
    setText(text);
    setAccessibleName(text);
}

ButtonView::ButtonView(const DisplayText& text, const Options& options, QWidget* parent)
    : QAbstractButton(parent)
    , m_label(text)
    , m_options(options)
{
    init();
    // A DisplayText may or may not follow the language, so it is resolved here once; retranslate
    // resolves m_label again only for those that do.
    const QString title = resolvedText(text);
    setText(title);
    setAccessibleName(title);
}

void ButtonView::init()
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(m_options.expandWidth ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_hoverAnimation = new QVariantAnimation(this);
    m_hoverAnimation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_hoverAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_hover = value.toDouble();
        update();
    });
    m_spinAnimation = new QVariantAnimation(this);
    m_spinAnimation->setStartValue(0.0);
    m_spinAnimation->setEndValue(360.0);
    // A count of -1 loops until stop() is called, which updateSpinner does.
    m_spinAnimation->setLoopCount(-1);
    connect(m_spinAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_spinAngle = value.toDouble();
        update();
    });
    // Lets a change of the motion setting start or stop a spinner in the middle of busy work. With
    // `this` as context, the connection ends with the button.
    connect(&MotionPreference::instance(), &MotionPreference::reducedMotionChanged, this, [this] {
        if (m_busy)
            updateSpinner();
    });
}

void ButtonView::setBusy(bool busy)
{
    // A repeated call must not reach setEnabled: setBusy(false) on a button that is not busy would
    // otherwise enable one its caller had disabled for another reason.
    if (m_busy == busy)
        return;
    // Set before setEnabled, which sends EnabledChange at once: whatever asks for resolvedStyle
    // during that event already sees a busy button and gets the enabled look.
    m_busy = busy;
    setEnabled(!busy);
    updateSpinner();
    update();
}

bool ButtonView::isSpinning() const
{
    return m_spinAnimation->state() == QAbstractAnimation::Running;
}

void ButtonView::updateSpinner()
{
    const int duration = motionDurationMs(kSpinTurnSeconds);
    // Nothing turns while hidden or when motion is reduced: the ring then stands still.
    if (m_busy && isVisible() && duration > 0) {
        // A spinner that already turns is left alone, so repeated calls neither restart it nor
        // change its pace part-way.
        if (!isSpinning()) {
            m_spinAnimation->setDuration(duration);
            m_spinAnimation->start();
        }
    } else {
        // Stopping leaves m_spinAngle as it is, so the ring rests at the angle it last had.
        m_spinAnimation->stop();
    }
}

void ButtonView::retranslate()
{
    if (!followsLanguage(m_label))
        return;
    const QString text = resolvedText(m_label);
    setText(text);
    setAccessibleName(text);
    updateGeometry();
}

TarnwickButtonStyle ButtonView::style() const
{
    return { m_options.variant, m_options.role, m_options.size, m_options.forceShadow };
}

TarnwickButtonStyle::Resolved ButtonView::resolvedStyle() const
{
    // Busy is not off: the plate keeps its colours so the spinner reads as work under way.
    return style().resolve(
        ThemeEnvironment::themeFor(this), ThemeEnvironment::schemeFor(this), isEnabled() || m_busy);
}

// Each side gets the largest need among the three button shadows, whatever this button's variant,
// and at least kRingRoom. Buttons of different variants therefore keep the same room under one
// theme.
QMarginsF ButtonView::outerMargins() const
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QMarginsF margins(kRingRoom, kRingRoom, kRingRoom, kRingRoom);
    for (ShadowToken token :
        { &ThemeShadows::dsButtonPrimary, &ThemeShadows::buttonBase, &ThemeShadows::buttonLayer }) {
        const QMarginsF m = ThemePainting::shadowMargins(theme.shadow(token));
        margins = QMarginsF(std::max(margins.left(), m.left()), std::max(margins.top(), m.top()),
            std::max(margins.right(), m.right()), std::max(margins.bottom(), m.bottom()));
    }
    // The room is shared evenly above and below: the plate sits in the middle of the widget, so a layout
    // that centres the button beside other controls lines up what the user sees, and the button takes no
    // more room than before. Only the shadow's faintest edge reaches past the bottom.
    const double vertical = (margins.top() + margins.bottom()) / 2;
    // With 3 above and 10 below, both become 6.5. Each value is at least kRingRoom, so their mean
    // is too and the focus ring still fits.
    margins.setTop(vertical);
    margins.setBottom(vertical);
    return margins;
}

QSizeF ButtonView::titleSize() const
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const FontStyleToken token = ButtonSize::textStyle(m_options.size);
    const QFontMetricsF metrics(theme.typography.font(token));
    // Measured from text() even while busy, which is why the button keeps its size when the
    // spinner replaces the title. The minimum width only widens: a longer title still gets its
    // full width.
    const double width = std::ceil(metrics.horizontalAdvance(text()));
    const double height = std::ceil(metrics.height()) + theme.typography.style(token).lineSpacing();
    return { std::max(width, m_options.minWidth.value_or(0)), height };
}

QSize ButtonView::sizeHint() const
{
    const QMarginsF padding = resolvedStyle().padding;
    const QMarginsF outer = outerMargins();
    const QSizeF title = titleSize();
    return QSizeF(title.width() + padding.left() + padding.right() + outer.left() + outer.right(),
        title.height() + padding.top() + padding.bottom() + outer.top() + outer.bottom())
        .toSize();
}

QRectF ButtonView::paddedLabelRect() const
{
    const QMarginsF outer = outerMargins();
    const QRectF available = QRectF(rect()).marginsRemoved(outer);
    if (m_options.expandWidth)
        return available;
    // A fixed button drawn in a wider space keeps its own width, centred.
    const QSize hint = sizeHint();
    // Fixed width in a wider space: with a hint of 130, 5 of room at each side and a widget 200
    // wide, 190 is available, the width is 120 and the left edge falls at 100 - 60 = 40. In a
    // narrower space the available width wins and the title is elided.
    const double width = std::min(available.width(), hint.width() - outer.left() - outer.right());
    return QRectF(available.center().x() - width / 2, available.top(), width, available.height());
}

bool ButtonView::hitButton(const QPoint& pos) const
{
    // Only the rounded plate takes the mouse: a press on the room kept for shadows, or outside the
    // curve of a corner, does not count as a press on the button.
    const QRectF plate = plateRect();
    return ThemePainting::roundedRect(plate, ButtonSize::cornerRadius).contains(QPointF(pos));
}

void ButtonView::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const auto resolved = resolvedStyle();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF padded = paddedLabelRect();
    const bool keyboardFocus = hasFocus() && isEnabled();
    // A destructive button keeps its colours when it cannot be used: dimming is what shows it is off.
    if (!isEnabled() && !m_busy && style().role == ThemeButtonRole::destructive)
        painter.setOpacity(ThemePainting::disabledOpacity(theme, false));
    // The hover level is passed as 0 when disabled, since m_hover may still hold the value it had
    // before. An opacity set above stays on the painter, so it dims the title as well as the
    // plate.
    TarnwickButtonStyle::paintPlate(
        painter, padded, resolved, theme, { isEnabled() ? m_hover : 0, isDown(), keyboardFocus });

    const QRectF titleArea = padded.marginsRemoved(resolved.padding);
    if (m_busy) {
        paintSpinner(painter, titleArea, theme.colour(resolved.foreground));
        return;
    }
    QFont font = theme.typography.font(resolved.textStyle);
    font.setUnderline(resolved.underlined);
    painter.setFont(font);
    painter.setPen(theme.colour(resolved.foreground));
    const QFontMetricsF metrics(font);
    // sizeHint rounds to whole pixels, so the area can be slightly narrower than the title. A
    // title of 100 with padding 12 and room 3.2 at each side needs 130.4, gets 130 and leaves
    // 99.6; the extra pixel keeps it from ending in an ellipsis.
    painter.drawText(titleArea, Qt::AlignCenter | Qt::TextSingleLine,
        metrics.elidedText(text(), Qt::ElideRight, titleArea.width() + 1));
}

void ButtonView::paintSpinner(QPainter& painter, const QRectF& titleArea, const QColor& colour) const
{
    // The pen straddles the ring's path, so its width comes off the diameter: in an area 20 high,
    // 14 - 2 = 12, and half a stroke on each side brings the drawn ring back to 14.
    const double diameter = std::min(kSpinnerDiameter, titleArea.height()) - kSpinnerStroke;
    const QRectF ring(
        titleArea.center().x() - diameter / 2, titleArea.center().y() - diameter / 2, diameter, diameter);
    QPen pen(colour, kSpinnerStroke);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Qt counts arcs in sixteenths of a degree, anticlockwise: the open quarter turns clockwise.
    painter.drawArc(ring, qRound(-m_spinAngle * 16), 270 * 16);
}

void ButtonView::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter click on the press, once however long the key is held. Other keys go to
    // QAbstractButton, Space among them, which clicks on release.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void ButtonView::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::LanguageChange:
        retranslate();
        break;
    // A theme change arrives as a palette change. Fonts, padding and shadow room come from the
    // theme, and padding from the enabled state too, so the size is asked for again as well as the
    // paint.
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
        updateGeometry();
        update();
        break;
    default:
        break;
    }
    QAbstractButton::changeEvent(event);
}

void ButtonView::enterEvent(QEnterEvent* event)
{
    animateHover(1);
    QAbstractButton::enterEvent(event);
}

void ButtonView::leaveEvent(QEvent* event)
{
    animateHover(0);
    QAbstractButton::leaveEvent(event);
}

void ButtonView::showEvent(QShowEvent* event)
{
    QAbstractButton::showEvent(event);
    // Visibility is part of the spinner's condition: a button made busy while hidden starts
    // turning here, and hideEvent stops it.
    updateSpinner();
}

void ButtonView::hideEvent(QHideEvent* event)
{
    QAbstractButton::hideEvent(event);
    updateSpinner();
}

void ButtonView::animateHover(double target)
{
    // Each run starts from the level now shown, so a pointer that leaves at 0.4 fades from 0.4 to
    // 0 without first jumping to 1.
    m_hoverAnimation->stop();
    const int duration = motionDurationMs(kHoverSeconds);
    // No time to animate in: the level is set at once, and the repaint that valueChanged would
    // have asked for is asked for here.
    if (duration == 0) {
        m_hover = target;
        update();
        return;
    }
    m_hoverAnimation->setStartValue(m_hover);
    m_hoverAnimation->setEndValue(target);
    m_hoverAnimation->setDuration(duration);
    m_hoverAnimation->start();
}

} // namespace tarnwick
