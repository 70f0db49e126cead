/*
 * Shows a friend's session as a small pill of icon, label and length. render() derives these from
 * the session, the tick source's time and the system time zone, and runs on construction, on a new
 * session and on being shown. Between those, ticks go through updateLength(), which refreshes the
 * length and the accessible name. render() switches the tick subscription on when the pill is
 * visible and the session ongoing, and hideEvent() switches it off.
 */
#include "TarnwickApp/Screens/Friends/FriendSessionStatusPillView.h"

#include "TarnwickApp/Screens/Friends/FriendsIds.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimeZone>

namespace tarnwick {
namespace {

ImageResource statusPillIcon(FriendSessionStatus::Type type)
{
    // A pictogram that takes the words' colour: the brand padlock's own blue vanishes on the dark pill.
    return type == FriendSessionStatus::Type::applock ? ImageResources::Icons::nfc
                                                      : ImageResources::Symbols::lockFill;
}

} // namespace

FriendSessionStatusPillView::FriendSessionStatusPillView(
    std::optional<SocialSessionEntry> session, TickSource& ticks, QWidget* parent)
    : QWidget(parent)
    , m_session(std::move(session))
    , m_ticks(ticks)
    , m_tick(ticks.subscribe())
{
    setObjectName(FriendsIds::statusPill);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The texts take the colour of the text around the pill.
    m_label = new ThemedLabel(QString(), FontStyleToken::bodyDefault, TARNWICK_COLOUR(ds.text.primary),
        ThemedLabel::Lines::single, this);
    m_label->setObjectName(FriendsIds::statusPillLabel);
    m_length = new ThemedLabel(QString(), FontStyleToken::bodyDefault, TARNWICK_COLOUR(ds.text.primary),
        ThemedLabel::Lines::single, this);
    m_length->setObjectName(FriendsIds::statusPillLength);

    auto* row = new QHBoxLayout(this);
    // Its ideal size, always: never stretched, never cut.
    row->setSizeConstraint(QLayout::SetFixedSize);
    row->addWidget(m_label, 0, Qt::AlignVCenter);
    row->addWidget(m_length, 0, Qt::AlignVCenter);
    connect(&m_ticks, &TickSource::ticked, this, &FriendSessionStatusPillView::updateLength);
    // Both calls fetch the row through layout() and cast it to QHBoxLayout, so it has to be
    // installed, and of that type, before they run.
    applyTheme();
    render();
}

FriendSessionStatusPillView::~FriendSessionStatusPillView() = default;

void FriendSessionStatusPillView::setSession(std::optional<SocialSessionEntry> session)
{
    m_session = std::move(session);
    render();
}

void FriendSessionStatusPillView::render()
{
    const QDateTime now = m_ticks.now();
    m_status
        = m_session ? FriendSessionStatus::of(*m_session, now, QTimeZone::systemTimeZone()) : std::nullopt;
    auto* row = static_cast<QHBoxLayout*>(layout());
    // The icon is removed only when the status is gone or calls for another picture; otherwise the
    // same widget stays in place.
    if (m_icon && (!m_status || !(m_icon->image() == statusPillIcon(m_status->type)))) {
        row->removeWidget(m_icon);
        delete m_icon;
        m_icon = nullptr;
    }
    if (m_status && !m_icon) {
        m_icon = new ThemeIconView(
            statusPillIcon(m_status->type), &ThemeIconSizes::sm, TARNWICK_COLOUR(ds.text.primary), this);
        m_icon->setObjectName(FriendsIds::statusPillIcon);
        row->insertWidget(0, m_icon, 0, Qt::AlignVCenter);
    }
    m_label->setSource(
        ComposedText { [status = m_status] { return status ? status->label() : friendSessionNoneText(); } });
    m_length->setVisible(m_status.has_value());
    if (m_status)
        m_length->setSource(ComposedText { [status = *m_status, now] { return status.durationText(now); } });
    // The constructor's render() runs before the pill is visible, so this leaves the subscription
    // off until showEvent() calls render() again.
    m_tick->setShown(isVisible() && m_status && m_status->isOngoing());
    setAccessibleName(text());
}

void FriendSessionStatusPillView::updateLength()
{
    if (!m_tick->isShown() || !m_status || !m_status->isOngoing())
        return;
    // The status is still the one from the last render(); what changes is the time it is measured
    // against. The accessible name contains the length, so it has to follow.
    m_length->setSource(m_status->durationText(m_ticks.now()));
    setAccessibleName(text());
}

QString FriendSessionStatusPillView::text() const
{
    if (!m_status)
        return m_label->fullText();
    return m_label->fullText() + u' ' + m_length->fullText();
}

void FriendSessionStatusPillView::applyTheme()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->setSpacing(qRound(theme.spacing.xs));
    // Room for the shadow around the pill: a graphics effect would not draw inside a row that dims
    // itself with one.
    const QMargins shadow = ThemePainting::shadowMargins(theme.shadows.timerPill).toMargins();
    const int horizontal = qRound(theme.padding.sm);
    const int vertical = qRound(theme.padding.xs);
    // Each margin is shadow plus padding: 6 for the shadow and 8 for the padding would put the
    // contents 14 from the edge. paintEvent() takes away the same shadow margins, which leaves the
    // padding between the pill's edge and its contents.
    row->setContentsMargins(shadow.left() + horizontal, shadow.top() + vertical, shadow.right() + horizontal,
        shadow.bottom() + vertical);
    // The length stands a little apart from its label.
    m_length->setContentsMargins(qRound(theme.padding.xs), 0, 0, 0);
}

void FriendSessionStatusPillView::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds
        = QRectF(rect()).marginsRemoved(ThemePainting::shadowMargins(theme.shadows.timerPill));
    const QPainterPath pill = ThemePainting::roundedRect(bounds, theme.radii.xs);
    // The shadow goes first so that the pill covers the part of it lying underneath.
    ThemePainting::paintShadow(painter, pill, theme.shadows.timerPill);
    painter.fillPath(pill,
        ThemeGradientStyle { &ThemeGradients::sessionTimerPill, std::nullopt, 1.0 }.resolve(theme, bounds));
}

void FriendSessionStatusPillView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt marks the widget visible before sending this event, so isVisible() is true in render()
    // and ticking can start. It also brings the length up to date after the time spent hidden.
    render();
}

void FriendSessionStatusPillView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_tick->setShown(false);
}

void FriendSessionStatusPillView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Spacing and margins were copied from the theme into the layout, so a repaint alone would
    // keep the old ones.
    if (event->type() == QEvent::PaletteChange) {
        applyTheme();
        update();
    }
}

} // namespace tarnwick
