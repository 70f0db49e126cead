/*
 * Draws the page from the view model's state: each changed state replaces the whole body, which is
 * the shared sign-in, loading or error frame, the list of friends, or one friend's detail. Clicks
 * and Escape do not alter the widgets directly; they call the view model, whose stateChanged
 * signal leads back to render(). Showing the page asks the model to load. m_column stays for the
 * page's whole life, m_body is swapped on each redraw, and m_shown keeps the last drawn state,
 * which decides whether to redraw and whether the new body enters with a transition.
 */
#include "TarnwickApp/Screens/Friends/FriendsPageView.h"

#include "TarnwickApp/Screens/Common/SocialPageFrame.h"
#include "TarnwickApp/Screens/Friends/FriendAvatarView.h"
#include "TarnwickApp/Screens/Friends/FriendCardView.h"
#include "TarnwickApp/Screens/Friends/FriendInviteCardView.h"
#include "TarnwickApp/Screens/Friends/FriendRequestRowView.h"
#include "TarnwickApp/Screens/Friends/FriendSessionCardView.h"
#include "TarnwickApp/Screens/Friends/FriendsIds.h"
#include "TarnwickDesign/Components/BackLinkView.h"
#include "TarnwickDesign/Components/BrandHeroCardView.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/CardEdge.h"
#include "TarnwickDesign/Components/CardListPage.h"
#include "TarnwickDesign/Components/DividerView.h"
#include "TarnwickDesign/Components/PageBannerView.h"
#include "TarnwickDesign/Components/SettingsCardView.h"
#include "TarnwickDesign/Components/SettingsRowView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/Transition.h"
#include "TarnwickDesign/Components/TwoColumnLayout.h"
#include "TarnwickDesign/Components/WrapLayout.h"
#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

constexpr LocalizedText kFriendsTitle { "Mac", "page.friends.title", "Friends" };
constexpr LocalizedText kSignedOutTitle { "Mac", "friends.signedOut.title", "Sign in to see your friends" };
constexpr LocalizedText kSignedOutSubtitle { "Mac", "friends.signedOut.subtitle",
    "Your friends and their sessions follow your account." };
constexpr LocalizedText kErrorTitle { "Mac", "friends.error.title", "Couldn't load your friends" };
constexpr LocalizedText kBannerTitle { "Mac", "friends.banner.title", "Better with friends" };
constexpr LocalizedText kBannerSubtitle { "Mac", "friends.banner.subtitle",
    "See when your friends are in a session, and let them see yours. Add someone with their friend code, or "
    "send them your invite link." };
constexpr LocalizedText kInviteButton { "Mac", "friends.invite.button", "Invite Friends" };
constexpr LocalizedText kEmptyTitle { "Mac", "friends.empty.title", "No friends yet" };
constexpr LocalizedText kEmptySubtitle { "Mac", "friends.empty.subtitle",
    "Add someone with their friend code, or invite them with your link." };
constexpr LocalizedText kRequestsTitle { "Mac", "social.requests.title", "Requests" };
constexpr LocalizedText kRequestsEmpty { "Mac", "social.requests.empty", "No requests" };
constexpr LocalizedText kRequestsEmptySubtitle { "Mac", "friends.requests.empty.subtitle",
    "When someone adds you, you can accept them here." };
constexpr LocalizedText kRemoveFriend { "Mac", "friends.detail.remove", "Remove Friend" };
constexpr LocalizedText kRecentSessions { "Mac", "sessions.recent.title", "Recent sessions" };
constexpr LocalizedText kNoSessions { "Mac", "sessions.recent.empty", "No sessions yet" };

constexpr int kCardWidth = 170;

// The parts are a positional list, so the texts and ids must keep the order of the fields in
// SocialFrameParts. The static is built at the first call, from a page's first render, so the
// global id strings it reads are ready by then.
const SocialFrameParts& frameParts()
{
    static const SocialFrameParts parts { kFriendsTitle, kSignedOutTitle, kSignedOutSubtitle, kErrorTitle,
        FriendsIds::localOnlyCard, FriendsIds::signedOutCard, FriendsIds::signInButton, FriendsIds::loading,
        FriendsIds::errorState, FriendsIds::errorText, FriendsIds::retryButton };
    return parts;
}

// The light ring over the avatar in the detail's brand header.
class DetailAvatarRing final : public QWidget
{
public:
    explicit DetailAvatarRing(QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double width = 2.5;
        painter.setPen(
            QPen(ThemeEnvironment::themeFor(this).colour(TARNWICK_COLOUR(ds.text.onBrand)), width));
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so half of it would fall outside the widget and be
        // clipped. Insetting by 1.25 on each side makes a 56 pixel ring draw a 53.5 pixel ellipse
        // whose outer edge just touches the bounds.
        painter.drawEllipse(QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2));
    }
};

ButtonView* friendsButton(const LocalizedText& text, ThemeButtonVariant variant, const QString& name)
{
    auto* button = new ButtonView(text, { variant, ThemeButtonSize::m });
    button->setObjectName(name);
    return button;
}

} // namespace

// The model, loader, tick source and clock are kept by reference and have to outlive the page.
// m_column must be set before the render() at the end, which adds the first body to it.
FriendsPageView::FriendsPageView(FriendsViewModel& viewModel, RemoteImageLoader& images, TickSource& ticks,
    const Clock& clock, QWidget* parent)
    : QScrollArea(parent)
    , m_viewModel(viewModel)
    , m_images(images)
    , m_ticks(ticks)
    , m_clock(clock)
{
    m_column = setUpSocialPage(this, FriendsIds::page, NarrowColumn::centred);

    auto* back = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape is bound for the page's whole life, so the handler checks the state itself: it leaves
    // a detail and does nothing in the list or the other bodies.
    connect(back, &QShortcut::activated, this, [this] {
        if (m_viewModel.state().shows == FriendsViewModel::Shows::detail)
            m_viewModel.closeFriend();
    });

    // The signal reports later changes, so the current state is drawn by hand once. m_shown is
    // still empty then, so this first body appears without a transition.
    connect(&m_viewModel, &FriendsViewModel::stateChanged, this, &FriendsPageView::render);
    render(m_viewModel.state());
}

// Watches the cards' container, which makeList() registers anew for each list body that has
// friends. A wrapped layout's height depends on its width: when a narrower page moves cards to a
// further row, heightForWidth() grows and the minimum height follows, and it shrinks again when
// the page widens.
bool FriendsPageView::eventFilter(QObject* watched, QEvent* event)
{
    // The layouts above the cards size them by their hint: hold the height that the wrapped rows need
    // at the width they got.
    if (watched == m_cards && event->type() == QEvent::Resize && m_cards->layout()) {
        const int needed = m_cards->layout()->heightForWidth(m_cards->width());
        // Setting the minimum height can cause another resize. If the width stays, the needed
        // height does too, and this comparison ends the round.
        if (needed != m_cards->minimumHeight())
            m_cards->setMinimumHeight(needed);
    }
    return QScrollArea::eventFilter(watched, event);
}

void FriendsPageView::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    m_viewModel.load(false);
}

// Replaces the body with one built for the state. Equal states return early, which keeps the
// widgets, their focus and a running transition; an empty m_shown equals no state, so the first
// call always builds.
void FriendsPageView::render(const FriendsViewModel::State& state)
{
    if (m_shown == state)
        return;
    using Shows = FriendsViewModel::Shows;
    // Friends are compared by id alone, so fresh data about the open friend counts as the same
    // detail. Going from the list to friend A enters, new sessions for A do not, and a switch
    // straight from A to B does.
    const auto openId = [](const FriendsViewModel::State& s) {
        return s.openFriend ? std::optional(s.openFriend->id) : std::nullopt;
    };
    // The list and a friend's detail come in with the shared entrance when they take the place of
    // something else, not when new data redraws them.
    const bool enters = m_shown && (state.shows == Shows::list || state.shows == Shows::detail)
        && (m_shown->shows != state.shows || openId(*m_shown) != openId(state));
    // Only now may the old state go, since the check above compares against it.
    m_shown = state;
    if (m_body) {
        // The clicked button may be inside the old body: let it finish first.
        m_body->hide();
        // hide() takes the old body out of the layout at once, while the delete waits for the
        // event loop, so both bodies exist for the rest of this call.
        m_body->deleteLater();
    }
    m_body = makeBody(state);
    // The list and the detail take all the width the page gives them (up to the detail's limit).
    if (state.shows == Shows::list || state.shows == Shows::detail)
        m_body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The column outlives its bodies, so the limit is set on each redraw: leaving the list has to
    // bring the page's maximum back.
    const bool unbounded = state.shows == Shows::list;
    m_column->setMaximumWidth(unbounded ? QWIDGETSIZE_MAX : CardListPage::maxWidth);
    m_column->addWidget(m_body);
    if (enters && isVisible()) {
        // In place at once, so the picture that rises is the body as it will stand.
        m_body->show();
        m_column->layout()->activate();
        SnapshotTransition::enter(
            m_body, ThemeEnvironment::themeFor(this).colour(TARNWICK_COLOUR(ds.bg.canvas)));
    }
}

// The shared frame gets the first say: it returns a widget for the states it covers and null for
// the rest, which are built here. A detail state must carry openFriend, because it is dereferenced
// without a check.
QWidget* FriendsPageView::makeBody(const FriendsViewModel::State& state)
{
    using Shows = FriendsViewModel::Shows;
    if (QWidget* frame = makeSocialFrameBody(
            state.shows, state.errorText, frameParts(), [this] { m_viewModel.presentSignIn(); },
            [this] { m_viewModel.reload(); }))
        return frame;
    if (state.shows == Shows::detail)
        return makeDetail(*state.openFriend, state.openSessions);
    return makeList(state);
}

QWidget* FriendsPageView::makeList(const FriendsViewModel::State& state)
{
    auto* content = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg);
    content->setObjectName(FriendsIds::list);
    auto* add = friendsButton(
        ButtonLabels::addFriend, ThemeButtonVariant::primaryGradientContrast, FriendsIds::addFriendButton);
    auto* invite
        = friendsButton(kInviteButton, ThemeButtonVariant::secondaryAdaptive, FriendsIds::inviteButton);
    connect(add, &QAbstractButton::clicked, &m_viewModel, &FriendsViewModel::presentAddFriend);
    connect(invite, &QAbstractButton::clicked, &m_viewModel, &FriendsViewModel::presentInviteFriend);
    auto* banner = new PageBannerView(
        ImageResources::Icons::pobbiHello, kBannerTitle, kBannerSubtitle, { add, invite });
    // The column has no maximum width in the list, so the banner needs its own.
    banner->setMaximumWidth(CardListPage::maxWidth);
    content->addWidget(banner);

    auto* columns = new QWidget(content);
    columns->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* twoColumns = new TwoColumnLayout({ 1000, 32, 20 }, columns);

    QWidget* friendsColumn = nullptr;
    if (state.friends.empty()) {
        friendsColumn
            = socialOneRowCard(kFriendsTitle, kEmptyTitle, kEmptySubtitle, nullptr, FriendsIds::emptyFriends);
    } else {
        // A plain box, so the cards' area takes the column's whole width and wraps within it.
        auto* column = new QWidget;
        auto* columnLayout = new QVBoxLayout(column);
        columnLayout->setContentsMargins(0, 0, 0, 0);
        columnLayout->setSpacing(qRound(ThemeSpacing::standard().md));
        auto* heading = new ThemedLabel(kFriendsTitle, FontStyleToken::titleSheet,
            TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::single);
        CardEdge::align(heading);
        columnLayout->addWidget(heading);
        auto* cards = new QWidget(column);
        cards->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto* wrap = new WrapLayout(12, cards);
        for (const Friend& friendRecord : state.friends) {
            auto* card = new FriendCardView(friendRecord, m_images, m_ticks, m_clock, cards);
            card->setFixedWidth(kCardWidth);
            // The lambda keeps its own copy of the friend, because the state behind the loop's
            // reference can be replaced long before the click.
            connect(card, &QAbstractButton::clicked, &m_viewModel,
                [this, friendRecord] { m_viewModel.showFriend(friendRecord); });
            wrap->addWidget(card);
        }
        columnLayout->addWidget(cards);
        // The filter goes on once the wrap layout is in place, so later resizes can be measured.
        // m_cards then points to this container, and resizes of the old one, which may still wait
        // for deletion, are ignored.
        cards->installEventFilter(this);
        m_cards = cards;
        friendsColumn = column;
    }
    twoColumns->addWidget(friendsColumn);
    twoColumns->addWidget(new DividerView(DividerVariant::secondary));

    auto* side = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg);
    // The model may have no invite view model; the side column then starts with the requests.
    if (InviteFriendViewModel* invite = m_viewModel.inviteViewModel())
        side->addWidget(new FriendInviteCardView(*invite, side));
    auto* rows = new ColumnView(Qt::AlignLeft, SpacingToken::constant(0));
    rows->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (state.requests.empty()) {
        auto* empty = new SettingsRowView(kRequestsEmpty, kRequestsEmptySubtitle, false);
        empty->setObjectName(FriendsIds::requestsEmpty);
        empty->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        rows->addWidget(empty);
    }
    for (std::size_t i = 0; i < state.requests.size(); ++i) {
        // The last argument is true for every row but the last: with three requests it is true,
        // true, false. A single request gets false, like the row for no requests.
        auto* row = new FriendRequestRowView(state.requests[i], m_images, i + 1 < state.requests.size());
        connect(row, &FriendRequestRowView::accepted, &m_viewModel, &FriendsViewModel::accept);
        connect(row, &FriendRequestRowView::declined, &m_viewModel, &FriendsViewModel::decline);
        rows->addWidget(row);
    }
    auto* requests = new SettingsCardView(kRequestsTitle, std::nullopt, rows);
    requests->setObjectName(FriendsIds::requestsCard);
    requests->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    side->addWidget(requests);
    twoColumns->addWidget(side);
    content->addWidget(columns);
    return content;
}

QWidget* FriendsPageView::makeDetail(
    const Friend& friendRecord, const std::vector<SocialSessionEntry>& sessions)
{
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg);
    column->setObjectName(FriendsIds::detail);
    auto* back = new BackLinkView(kFriendsTitle);
    back->alignWithCards();
    back->setObjectName(FriendsIds::detailBack);
    connect(back, &QAbstractButton::clicked, &m_viewModel, &FriendsViewModel::closeFriend);
    column->addWidget(back);

    auto* header = new RowView(Qt::AlignVCenter, &ThemeSpacing::md);
    auto* avatar = new FriendAvatarView(m_images, friendRecord.avatar, 56, header);
    auto* ring = new DetailAvatarRing(avatar);
    // The ring is a child of the avatar and in no layout, so it moves with the avatar but needs
    // its geometry set by hand. Its 56 has to match the 56 given to the avatar.
    ring->setGeometry(0, 0, 56, 56);
    header->addWidget(avatar);
    auto* name = new ThemedLabel(friendRecord.username, FontStyleToken::titleMoment,
        TARNWICK_COLOUR(ds.text.onBrand), ThemedLabel::Lines::single, header);
    name->setObjectName(FriendsIds::detailName);
    header->addWidget(name, 1);
    auto* hero = new BrandHeroCardView(header);
    hero->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    column->addWidget(hero);

    auto* recent = new ThemedLabel(kRecentSessions, FontStyleToken::titleSheet,
        TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::single);
    CardEdge::align(recent);
    column->addWidget(recent);
    for (const SocialSessionEntry& session : sessions)
        column->addWidget(new FriendSessionCardView(session, m_ticks, m_clock));
    if (sessions.empty()) {
        auto* none = new ThemedLabel(kNoSessions, FontStyleToken::bodySecondary,
            TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap);
        none->setObjectName(FriendsIds::detailNoSessions);
        // Under the heading, where the session cards' faces start.
        CardEdge::align(none);
        column->addWidget(none);
    }

    ButtonView::Options removeOptions { ThemeButtonVariant::secondary, ThemeButtonSize::m };
    removeOptions.role = ThemeButtonRole::destructive;
    removeOptions.minWidth = 140;
    auto* remove = new ButtonView(kRemoveFriend, removeOptions);
    remove->setObjectName(FriendsIds::detailRemove);
    // The friend is captured by value, so the button still names the right one after the state has
    // moved on. The page itself removes nothing.
    connect(remove, &QAbstractButton::clicked, &m_viewModel,
        [this, friendRecord] { m_viewModel.presentRemoveFriend(friendRecord); });
    // Centred under the sessions, as the other detail pages place their destructive action.
    auto* removeRow = new QWidget;
    removeRow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* removeLayout = new QHBoxLayout(removeRow);
    removeLayout->setContentsMargins(0, qRound(ThemePadding::standard().xs), 0, 0);
    removeLayout->addWidget(remove, 0, Qt::AlignHCenter);
    column->addWidget(removeRow);
    return column;
}

} // namespace tarnwick
