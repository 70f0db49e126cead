/*
 * Lays out the Home page once and then keeps it in step with the view model's state. The
 * constructor builds the fixed frame, a scrolling column of slots, headers and empty bodies, and
 * connects clicks to the view models. After that render passes each state to one method per area,
 * and each of these compares it with what it last showed and rebuilds its widgets only on a
 * difference. Clicks never alter the page directly; they reach it again as a new state. Showing
 * and hiding the page is reported to the view model as well.
 */
#include "TarnwickApp/Screens/Home/HomePageView.h"

#include "TarnwickApp/Home/HomeTexts.h"
#include "TarnwickApp/Screens/Friends/FriendCardView.h"
#include "TarnwickApp/Screens/Home/HomeCards.h"
#include "TarnwickApp/Screens/Home/HomeIds.h"
#include "TarnwickApp/Screens/Sessions/ActiveSessionCardView.h"
#include "TarnwickApp/Screens/Sessions/RecentSessionRowView.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/CardEdge.h"
#include "TarnwickDesign/Components/DividerView.h"
#include "TarnwickDesign/Components/MotionSlot.h"
#include "TarnwickDesign/Components/PageBannerView.h"
#include "TarnwickDesign/Components/SettingsCardView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/TwoColumnLayout.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

// Takes items from the front until takeAt returns null, which also ends the loop at once for an
// empty layout. A layout item does not own its widget, so both are deleted. The widgets are gone
// when this returns, so no pointer to them may be kept across the call.
void clearHomeLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

// The text of an empty list on Home.
ThemedLabel* homeEmptyText(const LocalizedText& text, QWidget* parent)
{
    auto* label = new ThemedLabel(text, FontStyleToken::bodySecondary, TARNWICK_COLOUR(ds.text.secondary),
        ThemedLabel::Lines::wrap, parent);
    const int padding = qRound(ThemeEnvironment::themeFor(parent).padding.md);
    label->setContentsMargins(0, padding, 0, padding);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return label;
}

// A social card: its title, a count badge, "See all", and a body that the page fills.
QWidget* homeSocialCard(const LocalizedText& title, const char* cardId, const char* badgeId,
    const char* seeAllId, RequestCountBadgeView*& badge, QWidget*& body, QWidget* parent)
{
    auto* card = new ColumnView(Qt::AlignLeft, &ThemeSpacing::md, parent);
    card->setObjectName(QLatin1String(cardId));
    // The card row takes the column's whole width and scrolls inside it.
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* header = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, card);
    // Across the card, so "See all" ends at its trailing edge; the title starts where the cards' faces do.
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    CardEdge::align(header, false);
    header->addWidget(new ThemedLabel(title, FontStyleToken::titleSheet, TARNWICK_COLOUR(ds.text.primary),
        ThemedLabel::Lines::single, header));
    // The badge and the body go back to the caller through the reference parameters, since the
    // page updates them with later states. The "See all" button is not handed back and has to be
    // found by its object name.
    badge = new RequestCountBadgeView(header);
    badge->setObjectName(QLatin1String(badgeId));
    header->addWidget(badge);
    header->addStretch();
    auto* seeAll = new ButtonView(ButtonLabels::seeAll, { ThemeButtonVariant::tertiary, ThemeButtonSize::m });
    seeAll->setObjectName(QLatin1String(seeAllId));
    header->addWidget(seeAll);
    card->addWidget(header);
    body = new QWidget(card);
    body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The body starts with an empty layout that stays for the page's lifetime. renderSocial
    // fetches it through layout() and swaps only its contents.
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    card->addWidget(body);
    return card;
}

// A row of cards that scrolls sideways when it is wider than the column.
QScrollArea* homeCardRow(const std::vector<QWidget*>& items, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setProperty("scrollsSideways", true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the row grow to the full width of the viewport when the cards are narrower than it. The
    // stretch after the last card then takes the spare room, so the cards stay together at the
    // leading edge.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::md);
    row->setAutoFillBackground(false);
    const int padding = qRound(ThemeEnvironment::themeFor(parent).padding.xs);
    // The cards' faces start where the shadowed cards' do; these keep only a little room of their own.
    constexpr int ownRoom = 2;
    // Takes the cards' own gap off the shared edge so that the painted faces line up: a room of 8
    // gives a lead of 6, and the card's own 2 make up the 8 again. A room below 2 would go
    // negative and is held at 0.
    const int lead = std::max(0, CardEdge::room(parent) - ownRoom);
    row->setContentsMargins(lead, padding, 0, padding);
    for (QWidget* item : items)
        row->addWidget(item);
    row->addStretch();
    scroll->setWidget(row);
    // Measured after all the cards and margins are in, because an earlier hint would miss them.
    // The fixed height leaves nothing to scroll vertically, which matters as both scroll bars are
    // off.
    scroll->setFixedHeight(row->sizeHint().height());
    return scroll;
}

} // namespace

HomeGuestCard::HomeGuestCard(QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(HomeIds::guestCard);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(HomeTexts::guestLink.resolve());
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs, this);
    column->addWidget(new ThemedLabel(HomeTexts::guestTitle, FontStyleToken::titleRow,
        TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::wrap, column));
    column->addWidget(new ThemedLabel(HomeTexts::guestSubtitle, FontStyleToken::bodySecondary,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, column));
    column->addWidget(new ThemedLabel(HomeTexts::guestLink, FontStyleToken::bodySecondaryStrong,
        TARNWICK_COLOUR(ds.text.link), ThemedLabel::Lines::wrap, column));
    for (QWidget* child : column->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // findChildren returns only what lies below the column, so the column itself needs the
    // attribute too. Otherwise the gaps between the labels would not pass the mouse on to the
    // button.
    column->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(column);
    // applyTheme sets margins on layout(), so it can run only once the layout has been installed.
    applyTheme();
}

void HomeGuestCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Theme& theme = ThemeEnvironment::themeFor(this);
    // The card is drawn smaller by the room the focus ring needs, because painting outside the
    // widget's rectangle would be clipped. applyTheme adds the same room to the margins, so the
    // text keeps its distance from the painted edge.
    const double room = ThemePainting::focusRingRoom(theme);
    const QRectF card = QRectF(rect()).adjusted(room, room, -room, -room);
    ThemePainting::Card style;
    style.radius = &ThemeRadii::lg;
    style.fill = ThemeColourStyle { TARNWICK_COLOUR(ds.surface.raised) };
    style.shadow = std::nullopt;
    ThemePainting::paintCard(painter, card, theme, style);
    if (hasFocus())
        ThemePainting::paintFocusRing(painter, card, theme.radiusOf(&ThemeRadii::lg), theme);
}

// A palette change is taken as the sign of a new theme, whose ring room may differ, so the margins
// are worked out again. The accessible name is a string resolved once and has to be resolved
// afresh when the language changes.
void HomeGuestCard::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    if (event->type() == QEvent::LanguageChange)
        setAccessibleName(HomeTexts::guestLink.resolve());
    QAbstractButton::changeEvent(event);
}

void HomeGuestCard::applyTheme()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const int room = qRound(ThemePainting::focusRingRoom(theme));
    layout()->setContentsMargins(room + qRound(ThemePadding::mdPlus), room + qRound(ThemePadding::smPlus),
        room + qRound(ThemePadding::mdPlus), room + qRound(ThemePadding::smPlus));
    update();
}

// The view model, image loader, tick source and clock are kept as references and used again when
// cards are rebuilt, so they must outlive the page.
HomePageView::HomePageView(HomeViewModel& viewModel, RemoteImageLoader& images, TickSource& ticks,
    const Clock& clock, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
    , m_images(images)
    , m_ticks(ticks)
    , m_clock(clock)
{
    setObjectName(HomeIds::homePage);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);

    auto* column = new ColumnView(Qt::Alignment(), &ThemeSpacing::lg);
    column->setAutoFillBackground(false);
    m_column = column;
    scroll->setWidget(column);

    MotionSlot::Options fades;
    fades.enter = MotionSlot::Options::Enter::fade;
    fades.fadeOut = true;
    fades.seconds = Motion::fadeSeconds;
    fades.curve = Motion::fadeEase();
    fades.hideWhenEmpty = true;
    m_offline = new MotionSlot(fades, column);
    column->addWidget(m_offline);

    m_guest = new HomeGuestCard(column);
    connect(m_guest, &QAbstractButton::clicked, &m_viewModel, &HomeViewModel::presentSignIn);
    column->addWidget(m_guest);

    m_sessionArea = new MotionSlot(column);
    column->addWidget(m_sessionArea);
    column->addWidget(new DividerView(DividerVariant::secondary, column));

    // Today on the left and the friends and lockers on the right where the width allows.
    auto* daySocial = new QWidget(column);
    auto* twoColumns = new TwoColumnLayout({ twoColumnWidth, 32, 20 }, daySocial);
    auto* todayColumn = new ColumnView(Qt::AlignLeft, &ThemeSpacing::md, daySocial);
    twoColumns->addWidget(todayColumn);
    m_socialDivider = new DividerView(DividerVariant::secondary, daySocial);
    twoColumns->addWidget(m_socialDivider);
    m_social = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg, daySocial);
    m_social->setObjectName(HomeIds::socialColumn);
    m_social->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    twoColumns->addWidget(m_social);
    column->addWidget(daySocial);

    auto* header = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, todayColumn);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    CardEdge::align(header, false);
    header->addWidget(new ThemedLabel(HomeTexts::todayTitle, FontStyleToken::titleSheet,
        TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::single, header));
    m_total = new ThemedLabel(QString(), FontStyleToken::bodyDefault, TARNWICK_COLOUR(ds.text.secondary),
        ThemedLabel::Lines::single, header);
    m_total->setObjectName(HomeIds::todayTotal);
    header->addWidget(m_total);
    header->addStretch();
    auto* seeAll = new ButtonView(ButtonLabels::seeAll, { ThemeButtonVariant::tertiary, ThemeButtonSize::m });
    seeAll->setObjectName(HomeIds::todaySeeAll);
    connect(seeAll, &QAbstractButton::clicked, &m_viewModel, &HomeViewModel::showSessionsPage);
    header->addWidget(seeAll);
    todayColumn->addWidget(header);

    m_nextSchedule = new NextScheduleRowView(todayColumn);
    connect(m_nextSchedule, &QAbstractButton::clicked, &m_viewModel, &HomeViewModel::showNextSchedule);
    todayColumn->addWidget(m_nextSchedule);

    // This widget and its layout stay for good, and renderToday replaces only the rows inside. The
    // zero margins and spacing leave the distances to the rows and the card around them.
    m_todayRows = new QWidget;
    m_todayRows->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* rowsLayout = new QVBoxLayout(m_todayRows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    auto* today = new SettingsCardView(HomeTexts::todayCardTitle, std::nullopt, m_todayRows, todayColumn);
    today->setObjectName(HomeIds::todayCard);
    todayColumn->addWidget(today);

    auto* social = static_cast<ColumnView*>(m_social);
    social->addWidget(homeSocialCard(HomeTexts::friendsTitle, HomeIds::friendsCard, HomeIds::friendsBadge,
        HomeIds::friendsSeeAll, m_friendsBadge, m_friendsBody, social));
    social->addWidget(new DividerView(DividerVariant::secondary, social));
    social->addWidget(homeSocialCard(HomeTexts::lockersTitle, HomeIds::lockersCard, HomeIds::lockersBadge,
        HomeIds::lockersSeeAll, m_lockersBadge, m_lockersBody, social));
    connect(m_friendsBadge, &QAbstractButton::clicked, &m_viewModel, &HomeViewModel::showFriendsPage);
    connect(m_lockersBadge, &QAbstractButton::clicked, &m_viewModel, &HomeViewModel::showLockersPage);
    // homeSocialCard does not return its "See all" buttons, so they are looked up by name below
    // the social column. This has to come after both cards were added there, or findChild would
    // return null and the clicks would lead nowhere.
    connect(social->findChild<QAbstractButton*>(QLatin1String(HomeIds::friendsSeeAll)),
        &QAbstractButton::clicked, &m_viewModel, &HomeViewModel::showFriendsPage);
    connect(social->findChild<QAbstractButton*>(QLatin1String(HomeIds::lockersSeeAll)),
        &QAbstractButton::clicked, &m_viewModel, &HomeViewModel::showLockersPage);
    column->addStretch();

    // stateChanged covers later states only, so the current one is rendered by hand below. That
    // comes last because render touches the slots, badges and bodies created above.
    connect(&m_viewModel, &HomeViewModel::stateChanged, this, &HomePageView::render);
    applyTheme();
    render(m_viewModel.state());
}

// The column becomes the notice's parent and so deletes it along with itself. Inserting at index 0
// puts the notice above everything else, so of two notices the one added last stands on top.
void HomePageView::addNotice(QWidget* notice)
{
    notice->setParent(m_column);
    static_cast<StackView*>(m_column)->boxLayout()->insertWidget(0, notice);
}

void HomePageView::render(const HomeViewModel::State& state)
{
    // The slot's key remembers the offline value last shown, so repeated states do not restart the
    // fade. An invalid key also reads as false, which is why validity is checked separately:
    // otherwise a first state that is online would look already shown and skip setView.
    if (state.isOffline != m_offline->key().toBool() || !m_offline->key().isValid())
        m_offline->setView(state.isOffline ? new HomeOfflineBanner : nullptr, state.isOffline,
            ThemeEnvironment::themeFor(this).colour(TARNWICK_COLOUR(ds.bg.canvas)));
    m_guest->setVisible(state.showsGuestCard);
    // Without a next schedule the row is only hidden and keeps its old text. The optional is read
    // solely inside the check below, so the text is renewed whenever the row is visible.
    m_nextSchedule->setVisible(state.nextSchedule.has_value());
    if (state.nextSchedule)
        m_nextSchedule->setSchedule(state.nextSchedule->groupName, state.nextSchedule->start);
    renderSessionArea(state);
    renderToday(state);
    renderSocial(state);
}

void HomePageView::renderSessionArea(const HomeViewModel::State& state)
{
    const std::optional<LockSession>& session = state.activeSession;
    const std::optional<QUuid> id = session ? std::optional(session->id) : std::nullopt;
    // The banner can stay only while no session runs and both things it was built from are
    // unchanged: the greeting and whether the two social buttons belong to it.
    const bool sameBanner = !session && m_banner && m_shownGreeting == state.greeting
        && m_shownSocialButtons == state.showsSocial;
    // For the same session the existing card is kept and just gets the new running time, so a
    // ticking clock does not replace a card the user may be about to click. A different id, a
    // session starting or ending, or a changed banner falls through to a rebuild. The flag forces
    // the first build, when an absent session would already equal the empty stored id.
    if (m_sessionAreaRendered && id == m_shownSessionId && (m_card || sameBanner)) {
        if (m_card)
            m_card->showRunningTime(state.runningNow);
        return;
    }
    m_sessionAreaRendered = true;
    m_shownSessionId = id;
    m_shownGreeting = state.greeting;
    m_shownSocialButtons = state.showsSocial;
    // Both pointers are cleared before one is set again, so at most one is non-null. The check
    // above relies on this to tell which kind of view is showing, and it keeps later states from
    // reaching the view being replaced.
    m_banner = nullptr;
    m_card = nullptr;
    const QColor canvas = ThemeEnvironment::themeFor(this).colour(TARNWICK_COLOUR(ds.bg.canvas));
    if (!session) {
        auto* start = new ButtonView(
            ButtonLabels::startSession, { ThemeButtonVariant::primaryGradientContrast, ThemeButtonSize::m });
        start->setObjectName(HomeIds::startSessionButton);
        connect(start, &QAbstractButton::clicked, &m_viewModel, &HomeViewModel::presentStartSession);
        auto* group = new ButtonView(
            ButtonLabels::newAppGroup, { ThemeButtonVariant::secondaryAdaptive, ThemeButtonSize::m });
        group->setObjectName(HomeIds::newAppGroupButton);
        connect(group, &QAbstractButton::clicked, &m_viewModel, &HomeViewModel::newAppGroup);
        // The order here is the order handed to the banner: start and new group first, then add
        // friend and join locker when the social part is shown.
        std::vector<QWidget*> actions { start, group };
        if (state.showsSocial) {
            auto* addFriend = new ButtonView(
                ButtonLabels::addFriend, { ThemeButtonVariant::secondaryAdaptive, ThemeButtonSize::m });
            addFriend->setObjectName(HomeIds::addFriendButton);
            connect(addFriend, &QAbstractButton::clicked, &m_viewModel, &HomeViewModel::presentAddFriend);
            auto* joinLocker = new ButtonView(
                ButtonLabels::joinLocker, { ThemeButtonVariant::secondaryAdaptive, ThemeButtonSize::m });
            joinLocker->setObjectName(HomeIds::joinLockerButton);
            connect(joinLocker, &QAbstractButton::clicked, &m_viewModel, &HomeViewModel::presentJoinLocker);
            actions.push_back(addFriend);
            actions.push_back(joinLocker);
        }
        m_banner = new PageBannerView(ImageResources::Icons::pobbi, state.greeting,
            HomeTexts::greetingSubtitle, actions, m_sessionArea);
        m_banner->setObjectName(HomeIds::greetingBanner);
        // The banner goes in with an invalid key and a session card with its session's id, so the
        // two can be told apart by key.
        m_sessionArea->setView(m_banner, QVariant(), canvas);
        return;
    }
    m_card = new ActiveSessionCardView(*session, m_viewModel.sessions(), ringSize, ringWidth, m_sessionArea);
    // Sets the time before the card goes into the slot, so it does not first appear without the
    // current value.
    m_card->showRunningTime(state.runningNow);
    // Ending and the emergency exit go to the sessions view model, not to Home's own, so the page
    // takes no part in confirming them.
    connect(m_card, &ActiveSessionCardView::endClicked, &m_viewModel.sessions(),
        &SessionsViewModel::confirmEndSession);
    connect(m_card, &ActiveSessionCardView::emergencyExitClicked, &m_viewModel.sessions(),
        &SessionsViewModel::openEmergencyExit);
    // Reading id is valid here because the branch without a session has already returned.
    m_sessionArea->setView(m_card, QVariant(*id), canvas);
}

void HomePageView::renderToday(const HomeViewModel::State& state)
{
    // Compares just what this area draws. For the session only its presence counts, since that
    // decides whether the empty list offers a start button: swapping one session for another with
    // equal rows and total rebuilds nothing, while ending the session does.
    if (m_shownToday && m_shownToday->todayRows == state.todayRows
        && m_shownToday->todayTotal == state.todayTotal
        && m_shownToday->activeSession.has_value() == state.activeSession.has_value())
        return;
    m_shownToday = state;
    m_total->setSource(state.todayTotal);
    m_total->setVisible(!state.todayTotal.isEmpty());
    QLayout* layout = m_todayRows->layout();
    clearHomeLayout(layout);
    if (!state.todayRows.isEmpty()) {
        for (const SessionsViewModel::RecentRow& row : state.todayRows)
            layout->addWidget(new RecentSessionRowView(row, m_todayRows));
        return;
    }
    auto* empty = new RowView(Qt::AlignVCenter, &ThemeSpacing::md, m_todayRows);
    // The stretch of 1 gives the text all the spare width, which moves the start button to the
    // trailing edge. While a session runs the text stands alone.
    empty->addWidget(homeEmptyText(HomeTexts::todayEmpty, empty), 1);
    if (!state.activeSession) {
        auto* start = new ButtonView(
            ButtonLabels::startSession, { ThemeButtonVariant::secondary, ThemeButtonSize::m });
        start->setObjectName(HomeIds::todayEmptyStart);
        connect(start, &QAbstractButton::clicked, &m_viewModel, &HomeViewModel::presentStartSession);
        empty->addWidget(start);
    }
    layout->addWidget(empty);
}

void HomePageView::renderSocial(const HomeViewModel::State& state)
{
    // Visibility is set before the early return because showsSocial is not among the compared
    // values. Placed after it, a change of showsSocial with unchanged lists and counts would have
    // no effect.
    m_socialDivider->setVisible(state.showsSocial);
    m_social->setVisible(state.showsSocial);
    if (m_shownSocial && m_shownSocial->friends == state.friends && m_shownSocial->lockers == state.lockers
        && m_shownSocial->friendRequests == state.friendRequests
        && m_shownSocial->pendingJoinRequests == state.pendingJoinRequests)
        return;
    m_shownSocial = state;
    // The count is written even when it is zero, but the badge is hidden then, so "0" is never on
    // view. A later positive count sets text and visibility in the same pass.
    m_friendsBadge->setVisible(state.friendRequests > 0);
    m_friendsBadge->setCount(state.friendRequests,
        localizedCount("Mac", "home.friends.requests.label", "%n friend requests", state.friendRequests));
    m_lockersBadge->setVisible(state.pendingJoinRequests > 0);
    m_lockersBadge->setCount(state.pendingJoinRequests,
        localizedCount("Mac", "home.lockers.requests.label", "%n requests to join your lockers",
            state.pendingJoinRequests));

    QLayout* friendsLayout = m_friendsBody->layout();
    clearHomeLayout(friendsLayout);
    if (state.friends.empty()) {
        friendsLayout->addWidget(new SettingsCardView(HomeTexts::friendsTitle, std::nullopt,
            homeEmptyText(HomeTexts::friendsEmpty, m_friendsBody), m_friendsBody));
    } else {
        std::vector<QWidget*> cards;
        for (const Friend& friendRecord : state.friends) {
            // Each friend card sits centred in a frame of fixed width, so the cards keep an even
            // pitch in the row whatever their own widths are.
            auto* frame = new QWidget;
            frame->setFixedWidth(itemWidth);
            auto* frameLayout = new QHBoxLayout(frame);
            frameLayout->setContentsMargins(0, 0, 0, 0);
            auto* card = new FriendCardView(friendRecord, m_images, m_ticks, m_clock, frame);
            // The friend is copied into the handler, because the loop variable refers to a state
            // that may be gone by the time of the click. The copy does not go stale: a changed
            // friends list rebuilds the cards, and deleting a card ends its connection.
            connect(card, &QAbstractButton::clicked, &m_viewModel,
                [this, friendRecord] { m_viewModel.showFriend(friendRecord); });
            frameLayout->addWidget(card, 0, Qt::AlignHCenter);
            cards.push_back(frame);
        }
        friendsLayout->addWidget(homeCardRow(cards, m_friendsBody));
    }

    QLayout* lockersLayout = m_lockersBody->layout();
    clearHomeLayout(lockersLayout);
    if (state.lockers.empty()) {
        lockersLayout->addWidget(new SettingsCardView(HomeTexts::lockersTitle, std::nullopt,
            homeEmptyText(HomeTexts::lockersEmpty, m_lockersBody), m_lockersBody));
    } else {
        std::vector<QWidget*> cards;
        for (const HomeViewModel::LockerCard& locker : state.lockers) {
            auto* card = new HomeLockerCardView(locker, m_clock);
            // Only the id is copied for the handler, as showLocker needs nothing more and the
            // locker reference does not outlive this render.
            const QUuid id = locker.summary.id;
            connect(
                card, &QAbstractButton::clicked, &m_viewModel, [this, id] { m_viewModel.showLocker(id); });
            cards.push_back(card);
        }
        // The cards were created without a parent; adding them to the row gives them one, and
        // clearing the body on the next rebuild deletes them with it.
        lockersLayout->addWidget(homeCardRow(cards, m_lockersBody));
    }
}

void HomePageView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

// Together with hideEvent this tells the view model whether the page can be seen. The base class
// runs first here and last in hideEvent, so the view model counts the page as shown only between
// the two base calls.
void HomePageView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_viewModel.setShown(true);
}

void HomePageView::hideEvent(QHideEvent* event)
{
    m_viewModel.setShown(false);
    QWidget::hideEvent(event);
}

// Only the bottom margin comes from the theme, leaving space below the last card when scrolled to
// the end. It is read again on each palette change, so a theme with other padding takes effect
// without a rebuild.
void HomePageView::applyTheme()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    m_column->setContentsMargins(0, 0, 0, qRound(theme.padding.xxxl));
}

} // namespace tarnwick
