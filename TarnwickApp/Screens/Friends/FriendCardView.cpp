/*
 * Draws a friend as a clickable card whose ring, pulse and status line all come from one
 * FriendSessionStatus, worked out by cardStatus() from the latest session and the tick source's
 * time. render() sets the whole card when it is built, when the friend changes and each time it is
 * shown. Between these, updateDuration() renews only the text of a running session. The tick
 * subscription is marked as shown only for a visible card with an ongoing session, and
 * updateDuration() does nothing without that mark.
 */
#include "TarnwickApp/Screens/Friends/FriendCardView.h"

#include "TarnwickApp/Screens/Friends/FriendAvatarView.h"
#include "TarnwickApp/Screens/Friends/FriendsIds.h"
#include "TarnwickApp/Screens/Panels/LivePulseModifier.h"
#include "TarnwickApp/Social/FriendSessionStatus.h"
#include "TarnwickDesign/Components/Capsule.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

constexpr int kAvatarSize = 56;
// Room for the ring on each side of the avatar: 56 + 2 * 3 makes a block of 62, with the avatar at
// (3, 3).
constexpr int kRingInset = 3;
constexpr double kCardRadius = 20;
constexpr int kCardHeight = 150;
constexpr LocalizedText kNoActivity { "Mac", "friends.card.status.none", "No activity" };

// Empty when the friend has no latest session, which the card shows as its "No activity" line. The
// answer depends on `now` as well as on the friend, so it is worked out afresh for each use and
// not stored.
std::optional<FriendSessionStatus> cardStatus(const Friend& friendRecord, const QDateTime& now)
{
    const auto latest = friendRecord.latestSession();
    if (!latest)
        return std::nullopt;
    return FriendSessionStatus::of(*latest, now, QTimeZone::systemTimeZone());
}

// The ring round the avatar, in the colour of the status; drawn only with one.
class FriendRing final : public QWidget
{
public:
    using QWidget::QWidget;
    std::optional<ColourToken> colour;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The widget keeps its place without a colour, so the avatar does not move when a ring
        // comes or goes.
        if (!colour)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ThemeEnvironment::themeFor(this).colour(*colour), 2));
        painter.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on the ellipse, so an inset of 1 keeps its outer half
        // inside the widget. The stroke covers 0 to 2 from the edge and the avatar starts at 3,
        // which leaves a gap of 1.
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

Capsule::Look pillLook(bool ongoing)
{
    if (ongoing)
        return { FontStyleToken::captionBold, TARNWICK_COLOUR(ds.status.successText),
            TARNWICK_COLOUR(ds.status.successBackground), TARNWICK_COLOUR(ds.status.successBorder),
            &ThemePadding::sm, &ThemePadding::xxs };
    return { FontStyleToken::captionStrong, TARNWICK_COLOUR(ds.text.secondary),
        TARNWICK_COLOUR(ds.surface.raised), TARNWICK_COLOUR(ds.border.default_), &ThemePadding::sm,
        &ThemePadding::xxs };
}

} // namespace

// The card keeps a reference to the tick source, which must outlive it; the friend is a copy that
// setFriend() replaces.
FriendCardView::FriendCardView(const Friend& friendRecord, RemoteImageLoader& images, TickSource& ticks,
    const Clock& clock, QWidget* parent)
    : QAbstractButton(parent)
    , m_friend(friendRecord)
    , m_ticks(ticks)
    , m_tick(ticks.subscribe())
    , m_hoverDim(new QGraphicsOpacityEffect(this))
{
    setObjectName(FriendsIds::friendCard);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_hoverDim->setOpacity(0.8);
    // The effect stays installed and is only switched on and off as the pointer enters and leaves.
    // Disabled, it leaves the card at full strength.
    m_hoverDim->setEnabled(false);
    setGraphicsEffect(m_hoverDim);

    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    auto* avatarBlock = new QWidget(this);
    const int ringSide = kAvatarSize + 2 * kRingInset;
    avatarBlock->setFixedSize(ringSide, ringSide);
    m_avatar = new FriendAvatarView(images, m_friend.avatar, kAvatarSize, avatarBlock);
    m_avatar->move(kRingInset, kRingInset);
    // Created after the avatar, so it is stacked above it.
    auto* ring = new FriendRing(avatarBlock);
    ring->setObjectName(FriendsIds::friendRing);
    ring->setAttribute(Qt::WA_TransparentForMouseEvents);
    ring->setGeometry(0, 0, ringSide, ringSide);
    m_ring = ring;
    m_pulse = new LivePulseModifier(*m_ring, clock);
    layout->addWidget(avatarBlock, 0, Qt::AlignHCenter);

    m_name = new ThemedLabel(m_friend.username, FontStyleToken::titleRow, TARNWICK_COLOUR(ds.text.brand),
        ThemedLabel::Lines::single, this);
    m_name->setObjectName(FriendsIds::friendCardName);
    m_name->setAlignment(Qt::AlignHCenter);
    layout->addWidget(m_name);

    m_none = new ThemedLabel(kNoActivity, FontStyleToken::captionStrong, TARNWICK_COLOUR(ds.text.tertiary),
        ThemedLabel::Lines::single, this);
    m_none->setObjectName(FriendsIds::friendCardStatus);
    m_none->setAlignment(Qt::AlignHCenter);
    layout->addWidget(m_none);

    auto* pill = new RowView(Qt::AlignVCenter, &ThemeSpacing::xs, this);
    m_typeIcon = new ThemeIconView(ImageResources::Icons::tarnwick, &ThemeIconSizes::sm, std::nullopt, pill);
    m_duration = new Capsule(QString(), pillLook(false), pill);
    m_duration->setObjectName(FriendsIds::friendCardStatus);
    pill->addWidget(m_typeIcon);
    pill->addWidget(m_duration);
    m_pill = pill;
    layout->addWidget(m_pill, 0, Qt::AlignHCenter);
    const QList<QWidget*> passive { avatarBlock, m_name, m_none, m_pill };
    // Mouse events pass through the children to the card, so a press on the name or the avatar
    // counts as one on the button.
    for (QWidget* child : passive)
        child->setAttribute(Qt::WA_TransparentForMouseEvents);

    connect(&m_ticks, &TickSource::ticked, this, &FriendCardView::updateDuration);
    // Comes last because render() uses all the widgets made above.
    render();
}

FriendCardView::~FriendCardView() = default;

void FriendCardView::setFriend(const Friend& friendRecord)
{
    // An equal friend costs no redraw. A status that has changed through time alone is not picked
    // up here.
    if (friendRecord == m_friend)
        return;
    m_friend = friendRecord;
    render();
}

void FriendCardView::render()
{
    const auto status = cardStatus(m_friend, m_ticks.now());
    m_avatar->setAvatar(m_friend.avatar);
    m_name->setSource(m_friend.username);
    setAccessibleName(m_friend.username);
    // The header knows the ring only as a QWidget, since FriendRing is local to this file. The
    // cast holds because the constructor puts nothing else in m_ring.
    auto* ring = static_cast<FriendRing*>(m_ring);
    ring->colour = !status    ? std::nullopt
        : status->isOngoing() ? std::optional(TARNWICK_COLOUR(ds.status.successText))
                              : std::optional(TARNWICK_COLOUR(ds.brand.indigo));
    ring->update();
    m_pulse->setOn(status && status->isOngoing());
    // Exactly one of this label and the pill is shown. The label and the pill's capsule share an
    // object name, so a search by that name finds both and has to look at which is visible.
    m_none->setVisible(!status);
    m_pill->setVisible(status.has_value());
    // isVisible() is still false when the constructor calls render(), so ticks start at the
    // earliest with the call from showEvent().
    m_tick->setShown(isVisible() && status && status->isOngoing());
    if (status) {
        const ImageResource icon = status->type == FriendSessionStatus::Type::applock
            ? ImageResources::Icons::nfc
            : ImageResources::Icons::tarnwick;
        // The icon view is exchanged only when the icon differs; a render for the same kind of
        // session keeps it.
        if (!(m_typeIcon->image() == icon)) {
            auto* fresh = new ThemeIconView(icon, &ThemeIconSizes::sm, std::nullopt, m_pill);
            static_cast<RowView*>(m_pill)->boxLayout()->replaceWidget(m_typeIcon, fresh);
            // Out of the layout, the old icon is still a child of the pill and would go on being
            // drawn until its deletion.
            m_typeIcon->hide();
            m_typeIcon->deleteLater();
            m_typeIcon = fresh;
        }
        m_duration->setLook(pillLook(status->isOngoing()));
        // The lambda holds copies of the status and the time, so it does not depend on these
        // locals or on m_friend. Run again later, it still gives the length as of this render.
        m_duration->setText(
            ComposedText { [status = *status, now = m_ticks.now()] { return status.durationText(now); } });
    }
}

void FriendCardView::updateDuration()
{
    // The signal is connected for the card's whole life, so a tick can also reach a hidden card or
    // one whose session is over. The mark set by render() and hideEvent() leaves those out.
    if (!m_tick->isShown())
        return;
    const auto status = cardStatus(m_friend, m_ticks.now());
    if (status && status->isOngoing())
        m_duration->setText(status->durationText(m_ticks.now()));
}

bool FriendCardView::isRingShown() const
{
    return static_cast<const FriendRing*>(m_ring)->colour.has_value();
}

bool FriendCardView::isPulsing() const
{
    return m_pulse->isOn();
}

QString FriendCardView::statusText() const
{
    // Asks whether the label would show if the card did. isVisible() would be false for it in a
    // card not yet on screen, and the empty capsule would be read instead.
    return m_none->isVisibleTo(this) ? m_none->fullText() : m_duration->label()->fullText();
}

QSize FriendCardView::sizeHint() const
{
    // 170 is only a preferred width, since the horizontal policy is Expanding; the vertical policy
    // is Fixed, so the height holds.
    return { 170, kCardHeight };
}

void FriendCardView::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ThemePainting::Card look;
    look.radius = RadiusToken::constant(kCardRadius);
    look.shadow = std::nullopt;
    ThemePainting::paintCard(painter, QRectF(rect()).adjusted(1, 1, -1, -1), theme, look);
    // Painted after the card so that the focus ring lies on top of it.
    if (hasFocus())
        ThemePainting::paintFocusRingWithin(painter, QRectF(rect()), kCardRadius, theme);
}

void FriendCardView::showEvent(QShowEvent* event)
{
    QAbstractButton::showEvent(event);
    // No ticks were taken while the card was hidden, so the status may be out of date. isVisible()
    // is true by now, which lets render() turn the ticks on for a running session.
    render();
}

void FriendCardView::hideEvent(QHideEvent* event)
{
    QAbstractButton::hideEvent(event);
    // showEvent() turns the ticks on again, through render(), if the session is still running.
    m_tick->setShown(false);
}

void FriendCardView::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    m_hoverDim->setEnabled(true);
}

void FriendCardView::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    m_hoverDim->setEnabled(false);
}

void FriendCardView::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    // paintEvent() reads the theme each time it runs, so the card's own surface needs a repaint
    // and no render().
    if (event->type() == QEvent::PaletteChange)
        update();
}

bool FriendCardView::hitButton(const QPoint& pos) const
{
    // The full rectangle counts, including the corners outside the rounded edge: a click at (0, 0)
    // is a hit although the radius is 20.
    return rect().contains(pos);
}

} // namespace tarnwick
