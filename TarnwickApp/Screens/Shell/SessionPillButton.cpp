/*
 * Draws the session pill as a custom button whose contents are a row of child widgets: a lock, a
 * start label and a timer, with one of the last two visible at a time. render() takes in the
 * model's state and skips all work when nothing visible has changed. Press and release drive a
 * single animated amount, m_press, from which both the capsule's scale and the whole widget's
 * opacity are derived. The size hint and the painting use the same shadow margin, so the two must
 * change together.
 */
#include "TarnwickApp/Screens/Shell/SessionPillButton.h"

#include "TarnwickApp/Screens/Shell/SessionPillButtonStyle.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/MotionPreference.h"
#include "TarnwickDesign/Components/SessionTimerTextView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/PlainToolTip.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"
#include "TarnwickDesign/Typography.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QVariantAnimation>
#include <QtMath>

namespace tarnwick {
namespace {

SessionTimerCountDirection directionFor(const RunningSession& session)
{
    return session.goalMinutes ? SessionTimerCountDirection::down : SessionTimerCountDirection::up;
}

} // namespace

SessionPillButton::SessionPillButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("sessionPill"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // updateOpacity() casts the widget's graphics effect to this type unchecked, so it has to be
    // in place before the first call and must not be replaced by another kind.
    setGraphicsEffect(new QGraphicsOpacityEffect(this));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_content = new QWidget(this);
    // The row of labels covers part of the button; letting mouse events through leaves pressing
    // and clicking to the button itself.
    m_content->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(m_content);
    row->setContentsMargins(0, 0, 0, 0);
    m_lock = new ThemeIconView(
        ImageResources::Icons::lockClosed, &ThemeIconSizes::xs, TARNWICK_COLOUR(ds.text.onBrand), m_content);
    m_start = new ThemedLabel(ButtonLabels::startSession, FontStyleToken::labelControlM,
        TARNWICK_COLOUR(ds.text.onBrand), ThemedLabel::Lines::single, m_content);
    m_start->setObjectName(QStringLiteral("sessionPillText"));
    m_timer = new SessionTimerTextView(std::nullopt, m_content);
    m_timer->setObjectName(QStringLiteral("sessionPillTimer"));
    m_timer->setColour(TARNWICK_COLOUR(ds.text.onBrand));
    m_timer->hide();
    row->addWidget(m_lock, 0, Qt::AlignVCenter);
    row->addWidget(m_start, 0, Qt::AlignVCenter);
    row->addWidget(m_timer, 0, Qt::AlignVCenter);
    layout->addWidget(m_content, 0, Qt::AlignCenter);

    m_pressMotion = new QVariantAnimation(this);
    m_pressMotion->setEasingCurve(QEasingCurve::OutQuad);
    connect(m_pressMotion, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_press = value.toDouble();
        updateOpacity();
    });
    // Both signals share one slot, which reads isDown() to tell which way to move.
    connect(this, &QAbstractButton::pressed, this, &SessionPillButton::animatePress);
    connect(this, &QAbstractButton::released, this, &SessionPillButton::animatePress);
    applyTheme();
    updateOpacity();
}

bool SessionPillButton::render(const MainWindowViewModel::Pill& pill)
{
    QString text;
    if (pill.session) {
        const SessionTimerFormat format { pill.session->startTime, pill.session->goalMinutes,
            directionFor(*pill.session) };
        text = format.displayText(pill.now);
    }
    // A repaint of the pill also repaints everything under its shadow, so an unchanged pill is left alone.
    const std::pair<QString, QString> shown { text, pill.toolTip };
    // The session is compared as well as the words, because two different sessions can show the
    // same text. m_shown starts empty, so the first render always goes through.
    if (m_shown == shown && m_session == pill.session)
        return false;
    m_shown = shown;
    m_session = pill.session;
    m_start->setVisible(!pill.session);
    m_timer->setVisible(pill.session.has_value());
    if (pill.session)
        m_timer->showText(text);
    // A group name is the user's own text: never read as rich text.
    setToolTip(plainToolTip(pill.toolTip));
    // Read after showText(), so that the accessible name carries the new timer text and not the
    // previous one.
    setAccessibleName(m_session ? m_timer->text() : pill.toolTip);
    updateGeometry();
    adjustSize();
    update();
    return true;
}

QString SessionPillButton::labelText() const
{
    return m_session ? m_timer->text() : m_start->fullText();
}

// The capsule plus room for its shadow on every side. The reach is 8 + 5 = 13, so the height is 32
// + 2 * 13 = 58.
QSize SessionPillButton::sizeHint() const
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const int sides = qRound(theme.paddingOf(&ThemePadding::lg));
    const int reach = qCeil(SessionPillButtonStyle::shadowReach());
    return { m_content->sizeHint().width() + 2 * sides + 2 * reach,
        qRound(SessionPillButtonStyle::height) + 2 * reach };
}

void SessionPillButton::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const double reach = qCeil(SessionPillButtonStyle::shadowReach());
    // Takes the shadow margin off again: a widget 58 high leaves a capsule 32 high. Fully pressed,
    // that shrinks to 31.36 around the same centre, while the widget keeps its size and the layout
    // does not move.
    QRectF capsule = QRectF(rect()).adjusted(reach, reach, -reach, -reach);
    if (const double scale = pressScale(); scale != 1.0) {
        const QPointF centre = capsule.center();
        capsule.setSize(capsule.size() * scale);
        capsule.moveCenter(centre);
    }
    QPainter painter(this);
    SessionPillButtonStyle::paint(painter, capsule, theme, isEnabled());
    if (hasFocus())
        ThemePainting::paintFocusRingWithin(painter, rect(), height() / 2.0, theme);
}

void SessionPillButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    else if (event->type() == QEvent::EnabledChange)
        updateOpacity();
    QAbstractButton::changeEvent(event);
}

// Blends between full size and the pressed scale: half pressed gives 1 + (0.98 - 1) * 0.5 = 0.99.
double SessionPillButton::pressScale() const
{
    return 1.0 + (SessionPillButtonStyle::scale(true) - 1.0) * m_press;
}

// Blends the same way between the resting and pressed opacity: an enabled pill goes from 1 to
// 0.88, so half pressed is 0.94. Both ends are 0.45 when disabled, so m_press then makes no
// difference.
double SessionPillButton::currentOpacity() const
{
    const double rest = SessionPillButtonStyle::opacity(isEnabled(), false);
    return rest + (SessionPillButtonStyle::opacity(isEnabled(), true) - rest) * m_press;
}

void SessionPillButton::animatePress()
{
    const double target = isDown() ? 1.0 : 0.0;
    m_pressMotion->stop();
    const int duration = motionDurationMs(SessionPillButtonStyle::pressSeconds);
    // With no duration, or while hidden, the pill jumps straight to its end state, and no
    // animation is started.
    if (duration == 0 || !isVisible()) {
        m_press = target;
        updateOpacity();
        return;
    }
    // Starting from the current amount lets a release halfway through the press turn back without
    // a jump.
    m_pressMotion->setStartValue(m_press);
    m_pressMotion->setEndValue(target);
    m_pressMotion->setDuration(duration);
    m_pressMotion->start();
}

// The effect carries the opacity only; the scale is applied in paintEvent(), so a repaint is
// requested too.
void SessionPillButton::updateOpacity()
{
    static_cast<QGraphicsOpacityEffect*>(graphicsEffect())->setOpacity(currentOpacity());
    update();
}

// The constructor may call this only once the timer and the content row exist, since both are used
// unchecked.
void SessionPillButton::applyTheme()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    Typography::apply(m_timer, theme, FontStyleToken::labelControlM);
    static_cast<QHBoxLayout*>(m_content->layout())->setSpacing(qRound(theme.spacing.xsPlus));
}

} // namespace tarnwick
