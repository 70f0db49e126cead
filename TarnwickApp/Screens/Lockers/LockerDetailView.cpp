/*
 * Draws a locker's page or, while a member is open, that member's page, from one view model state
 * at a time. Each changed state makes render throw the old body away and build a new one, so the
 * widgets inside hold no state worth keeping; the invite card is the exception and is carried from
 * body to body. Clicks go to the view model, which answers with a new state. Loading starts when
 * the view is shown, not when it is constructed.
 */
#include "TarnwickApp/Screens/Lockers/LockerDetailView.h"

#include "TarnwickApp/Screens/Friends/FriendAvatarView.h"
#include "TarnwickApp/Screens/Friends/FriendSessionCardView.h"
#include "TarnwickApp/Screens/Friends/FriendSessionStatusPillView.h"
#include "TarnwickApp/Screens/Lockers/LockerInviteCardView.h"
#include "TarnwickApp/Screens/Lockers/LockerRowParts.h"
#include "TarnwickApp/Screens/Lockers/LockersIds.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/Components/BackLinkView.h"
#include "TarnwickDesign/Components/BrandHeroCardView.h"
#include "TarnwickDesign/Components/BrandHeroPillView.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/CardEdge.h"
#include "TarnwickDesign/Components/LoadingSpinner.h"
#include "TarnwickDesign/Components/SettingsCardView.h"
#include "TarnwickDesign/Components/SettingsRowView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/Transition.h"
#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

namespace tarnwick {
namespace {

constexpr LocalizedText kLockersBack { "Mac", "page.lockers.title", "Lockers" };
constexpr LocalizedText kEdit { "Mac", "lockers.detail.edit", "Edit" };
constexpr LocalizedText kRequestsTitle { "Mac", "social.requests.title", "Requests" };
constexpr LocalizedText kRequestsEmpty { "Mac", "social.requests.empty", "No requests" };
constexpr LocalizedText kRequestsEmptySubtitle { "Mac", "lockers.detail.requests.empty.subtitle",
    "When someone asks to join with the invite link, you can let them in here." };
constexpr LocalizedText kWantsToJoin { "Mac", "lockers.detail.requests.row.subtitle", "Wants to join" };
constexpr LocalizedText kDecline { "Mac", "lockers.detail.requests.decline", "Decline" };
constexpr LocalizedText kApprove { "Mac", "lockers.detail.requests.approve", "Approve" };
constexpr LocalizedText kMembersTitle { "Mac", "lockers.detail.members.card.title", "Members" };
constexpr LocalizedText kAdmin { "Mac", "lockers.detail.members.admin", "Admin" };
constexpr LocalizedText kDisband { "Mac", "lockers.detail.disband", "Disband Locker" };
constexpr LocalizedText kLeave { "Mac", "lockers.detail.leave", "Leave Locker" };
constexpr LocalizedText kRecentSessions { "Mac", "sessions.recent.title", "Recent sessions" };
constexpr LocalizedText kNoSessions { "Mac", "sessions.recent.empty", "No sessions yet" };
constexpr LocalizedText kRemoveMember { "Mac", "lockers.member.remove", "Remove from Locker" };
constexpr int kHeroImage = 72;
constexpr int kMemberAvatar = 32;
constexpr int kMemberHeroAvatar = 56;

// Gives the page's buttons one size and lets callers vary the rest. Without a role the button is a
// regular one, and without minWidth no minimum is asked for.
ButtonView* detailButton(const LocalizedText& text, ThemeButtonVariant variant, const QString& name,
    ThemeButtonRole role = ThemeButtonRole::regular, std::optional<double> minWidth = std::nullopt)
{
    ButtonView::Options options { variant, ThemeButtonSize::m };
    options.role = role;
    options.minWidth = minWidth;
    auto* button = new ButtonView(text, options);
    button->setObjectName(name);
    return button;
}

// The alignment keeps the widget at its own preferred width in the middle of the holder, where the
// layout would otherwise stretch it. The padding is added above only.
QWidget* centred(QWidget* widget, int topPadding)
{
    auto* holder = acrossColumn(new QWidget);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, topPadding, 0, 0);
    layout->addWidget(widget, 0, Qt::AlignHCenter);
    return holder;
}

} // namespace

LockerDetailView::LockerDetailView(LockerDetailViewModel& viewModel, RemoteImageLoader& images,
    TickSource& ticks, const Clock& clock, CopyText copy, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
    , m_images(images)
    , m_ticks(ticks)
    , m_clock(clock)
    , m_copy(std::move(copy))
{
    setObjectName(LockersIds::detail);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    // Escape goes back one level, like the back link of the page on screen: from a member to the
    // locker, and from the locker out of this view. The state is read at the time of the key
    // press, so one shortcut serves both pages.
    connect(escape, &QShortcut::activated, this, [this] {
        if (m_viewModel.state().openMember)
            m_viewModel.closeMember();
        else
            m_viewModel.back();
    });
    connect(&m_viewModel, &LockerDetailViewModel::stateChanged, this, &LockerDetailView::render);
    // Draws whatever the view model holds already; load is asked for later, from showEvent.
    render(m_viewModel.state());
}

void LockerDetailView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Runs on each show event, so coming back to a view that was hidden asks for the data again.
    m_viewModel.load();
}

void LockerDetailView::render(const LockerDetailViewModel::State& state)
{
    // Rebuilding costs the whole body, so an equal state is dropped. Before the first render
    // m_shown is empty and equals no state, which makes that render go through.
    if (m_shown == state)
        return;
    // Opening or closing a member brings the new page in fading and rising; other changes redraw in place.
    const auto memberOf = [](const LockerDetailViewModel::State& s) {
        return s.openMember ? std::optional(s.openMember->id) : std::nullopt;
    };
    // This has to be worked out before m_shown is overwritten. Only the ids are compared: fresh
    // data for the open member keeps the id and redraws in place, while closing the member
    // compares an id with nullopt and counts as entering. The first render has no earlier page and
    // does not animate.
    const bool enters = m_shown && memberOf(*m_shown) != memberOf(state);
    m_shown = state;
    if (m_body) {
        // The card outlives the body it sits in. Deleting a widget deletes its children, so the
        // card is moved to this view first and waits there, hidden, until makeSections places it
        // again. On a member's page the card is already outside the body, and this step is
        // skipped.
        if (m_inviteCard && m_body->isAncestorOf(m_inviteCard)) {
            m_inviteCard->hide();
            m_inviteCard->setParent(this);
        }
        // The clicked button may be inside the old body: let it finish first.
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = state.openMember ? makeMemberDetail(state) : makeLockerPage(state);
    // The old body may still be in the layout until it is deleted, but a hidden widget takes up no
    // room there, so the new one gets the full space.
    layout()->addWidget(m_body);
    if (enters && isVisible()) {
        // The new body is shown and the layout run at once, so that the body has its final size
        // and position before the transition starts; otherwise the layout would be done only on a
        // later event.
        m_body->show();
        layout()->activate();
        SnapshotTransition::enter(m_body,
            ThemeEnvironment::themeFor(this).colour(TARNWICK_COLOUR(ds.bg.canvas)), Motion::enterRise,
            Motion::enterSeconds, Motion::enterEase(), UnderReducedMotion::fade);
    }
}

// The header and the brand card are drawn for every body kind, so the name stays in view while the
// rest is loading or has failed. Only the part below them depends on state.body.
QWidget* LockerDetailView::makeLockerPage(const LockerDetailViewModel::State& state)
{
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg);
    auto* header = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm);
    auto* back = new BackLinkView(kLockersBack);
    back->alignWithCards();
    back->setObjectName(LockersIds::detailBack);
    connect(back, &QAbstractButton::clicked, &m_viewModel, &LockerDetailViewModel::back);
    header->addWidget(back);
    header->boxLayout()->addStretch(1);
    if (state.isSelfAdmin) {
        auto* edit = detailButton(kEdit, ThemeButtonVariant::secondary, LockersIds::detailEdit);
        // An admin sees Edit from the start, but it can be pressed only once the locker has
        // loaded.
        edit->setEnabled(state.isLoaded);
        connect(edit, &QAbstractButton::clicked, &m_viewModel, &LockerDetailViewModel::presentEdit);
        header->addWidget(edit);
    }
    column->addWidget(acrossColumn(header));

    auto* heroRow = new RowView(Qt::AlignVCenter, &ThemeSpacing::md);
    heroRow->addWidget(new ThemeIconView(lockersPicture, IconSizeToken::constant(kHeroImage)));
    auto* texts = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs);
    auto* name = new ThemedLabel(
        state.name, FontStyleToken::titleMoment, TARNWICK_COLOUR(ds.text.onBrand), ThemedLabel::Lines::wrap);
    name->setObjectName(LockersIds::detailName);
    texts->addWidget(name);
    auto* description = new ThemedLabel(state.description, FontStyleToken::bodyDefault,
        TARNWICK_COLOUR(ds.text.onBrand), ThemedLabel::Lines::wrapInsideWords);
    description->setObjectName(LockersIds::detailDescription);
    texts->addWidget(description);
    heroRow->addWidget(texts, 1);
    column->addWidget(acrossColumn(new BrandHeroCardView(heroRow)));

    switch (state.body) {
    case LockerDetailViewModel::Body::sections:
        column->addWidget(acrossColumn(makeSections(state)));
        break;
    case LockerDetailViewModel::Body::error: {
        auto* error = new ColumnView(Qt::AlignHCenter, &ThemeSpacing::md);
        error->setObjectName(LockersIds::detailError);
        auto* text = new ThemedLabel(state.errorText, FontStyleToken::bodyDefault,
            TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap);
        text->setAlignment(Qt::AlignHCenter);
        error->addWidget(text);
        auto* retry
            = detailButton(ButtonLabels::tryAgain, ThemeButtonVariant::secondary, LockersIds::detailRetry);
        // Retry goes to reload, not to the load that showEvent calls.
        connect(retry, &QAbstractButton::clicked, &m_viewModel, &LockerDetailViewModel::reload);
        error->addWidget(retry);
        column->addWidget(centred(error, qRound(ThemePadding::standard().xl)));
        break;
    }
    case LockerDetailViewModel::Body::spinner: {
        auto* spinner
            = centred(new LoadingSpinner(IconSizeToken::constant(45)), qRound(ThemePadding::standard().xl));
        // The object name is on the holder made by centred, not on the LoadingSpinner inside it.
        spinner->setObjectName(LockersIds::detailSpinner);
        column->addWidget(spinner);
        break;
    }
    }
    return column;
}

// Puts the sections in order: for an admin the invite card and the join requests, then for
// everyone the members and the button for leaving or disbanding. Row clicks carry the user's or
// member's id back to the view model.
QWidget* LockerDetailView::makeSections(const LockerDetailViewModel::State& state)
{
    auto* sections = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg);
    if (state.isSelfAdmin) {
        // The card is created the first time an admin's sections are drawn and reused by later
        // bodies, so a redraw does not reset it.
        if (!m_inviteCard)
            m_inviteCard = new LockerInviteCardView(m_viewModel.inviteViewModel(), m_copy);
        sections->addWidget(acrossColumn(m_inviteCard.data()));
        // The card was hidden explicitly when render took it out of the old body, and a widget
        // hidden that way does not reappear just because its new parent is shown.
        m_inviteCard->show();
        auto* rows = new ColumnView(Qt::AlignLeft, SpacingToken::constant(0));
        rows->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        if (state.invites.empty()) {
            auto* empty = acrossColumn(new SettingsRowView(kRequestsEmpty, kRequestsEmptySubtitle, false));
            empty->setObjectName(LockersIds::requestsEmpty);
            rows->addWidget(empty);
        }
        for (std::size_t i = 0; i < state.invites.size(); ++i) {
            const LockerInvite& invite = state.invites[i];
            // The flag is true for every row but the last. With three invites, rows 0 and 1
            // compare 1 and 2 with 3 and get true; row 2 compares 3 with 3 and gets false. Adding
            // to i, instead of subtracting from size(), keeps the unsigned arithmetic clear of
            // wrapping below zero.
            auto* row = acrossColumn(new LockerDividedRow(i + 1 < state.invites.size()));
            row->setObjectName(LockersIds::requestRow);
            auto* layout = new QHBoxLayout(row);
            layout->setContentsMargins(0, LockerLinkRow::verticalPadding, 0, LockerLinkRow::verticalPadding);
            layout->setSpacing(qRound(ThemeSpacing::standard().md));
            layout->addWidget(new FriendAvatarView(m_images, invite.avatar, kMemberAvatar, row));
            auto* texts = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs, row);
            texts->addWidget(new ThemedLabel(invite.username, FontStyleToken::titleRow,
                TARNWICK_COLOUR(ds.text.brand), ThemedLabel::Lines::single));
            texts->addWidget(new ThemedLabel(kWantsToJoin, FontStyleToken::bodySecondary,
                TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::single));
            layout->addWidget(texts, 1);
            layout->addSpacing(8);
            // Each request's buttons have the same object names as those in the other rows, so
            // finding a particular one means going through its row.
            auto* decline = detailButton(kDecline, ThemeButtonVariant::tertiary, LockersIds::declineButton);
            auto* approve = detailButton(kApprove, ThemeButtonVariant::primary, LockersIds::approveButton);
            layout->addWidget(decline);
            layout->addWidget(approve);
            // The click comes long after this function has returned, when the state behind the
            // invite reference may be gone. The handlers therefore capture a copy of the id.
            const QUuid userId = invite.userId;
            connect(decline, &QAbstractButton::clicked, &m_viewModel,
                [this, userId] { m_viewModel.decline(userId); });
            connect(approve, &QAbstractButton::clicked, &m_viewModel,
                [this, userId] { m_viewModel.approve(userId); });
            rows->addWidget(row);
        }
        auto* requests = new SettingsCardView(kRequestsTitle, std::nullopt, rows);
        requests->setObjectName(LockersIds::requestsCard);
        // Overlapping answers are kept out by taking the whole card out of reach while one runs.
        requests->setEnabled(!state.isUpdating);
        sections->addWidget(acrossColumn(requests));
    }

    auto* memberRows = new ColumnView(Qt::AlignLeft, SpacingToken::constant(0));
    memberRows->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    for (std::size_t i = 0; i < state.members.size(); ++i) {
        const LockerMember& member = state.members[i];
        auto* texts = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xs);
        auto* nameRow = new RowView(Qt::AlignVCenter, &ThemeSpacing::xs);
        auto* name = new ThemedLabel(member.username, FontStyleToken::titleRow,
            TARNWICK_COLOUR(ds.text.brand), ThemedLabel::Lines::single);
        name->setObjectName(LockersIds::memberName);
        nameRow->addWidget(name);
        if (member.role == LockerRole::admin)
            nameRow->addWidget(new ThemedLabel(kAdmin, FontStyleToken::bodyDefault,
                TARNWICK_COLOUR(ds.text.link), ThemedLabel::Lines::single));
        // The stretch takes up the spare width, so the admin label stays right beside the name.
        nameRow->boxLayout()->addStretch(1);
        texts->addWidget(nameRow);
        auto* status = new FriendSessionStatusPillView(member.latestSession(), m_ticks);
        status->setObjectName(LockersIds::memberStatus);
        texts->addWidget(status);
        // The row is told whether another member follows, by the same test as for the requests
        // above.
        auto* row = new LockerLinkRow(new FriendAvatarView(m_images, member.avatar, kMemberAvatar), texts,
            nullptr, i + 1 < state.members.size());
        row->setObjectName(LockersIds::memberRow);
        row->setAccessibleName(member.username);
        // Copied for the same reason as the request ids: the handler must not hold on to the
        // member.
        const QUuid id = member.id;
        connect(row, &QAbstractButton::clicked, &m_viewModel, [this, id] { m_viewModel.openMember(id); });
        memberRows->addWidget(row);
    }
    auto* members = new SettingsCardView(kMembersTitle, std::nullopt, memberRows);
    members->setObjectName(LockersIds::membersCard);
    sections->addWidget(acrossColumn(members));

    // Both buttons look alike and call the same slot, which is not told which one was pressed. The
    // view model has to make the choice from its own data, so the text here and the action there
    // must follow the same admin flag.
    auto* bottom = state.isSelfAdmin ? detailButton(kDisband, ThemeButtonVariant::secondary,
                       LockersIds::disbandButton, ThemeButtonRole::destructive, 140)
                                     : detailButton(kLeave, ThemeButtonVariant::secondary,
                                         LockersIds::leaveButton, ThemeButtonRole::destructive, 140);
    connect(bottom, &QAbstractButton::clicked, &m_viewModel, &LockerDetailViewModel::presentLeaveOrDisband);
    sections->addWidget(centred(bottom, qRound(ThemePadding::standard().xs)));
    return sections;
}

// Needs openMember to be set, which render checks before choosing this page. The page is built
// from the member as it is in this state, and a later change to the member brings a new page.
QWidget* LockerDetailView::makeMemberDetail(const LockerDetailViewModel::State& state)
{
    const LockerMember& member = *state.openMember;
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg);
    column->setObjectName(LockersIds::memberDetail);
    // The link carries the locker's name because it leads back to the locker's page, not to the
    // list of lockers.
    auto* back = new BackLinkView(state.name);
    back->alignWithCards();
    back->setObjectName(LockersIds::memberBack);
    connect(back, &QAbstractButton::clicked, &m_viewModel, &LockerDetailViewModel::closeMember);
    column->addWidget(back);

    auto* heroRow = new RowView(Qt::AlignVCenter, &ThemeSpacing::md);
    heroRow->addWidget(new FriendAvatarView(m_images, member.avatar, kMemberHeroAvatar));
    auto* name = new ThemedLabel(member.username, FontStyleToken::titleMoment,
        TARNWICK_COLOUR(ds.text.onBrand), ThemedLabel::Lines::single);
    name->setObjectName(LockersIds::memberDetailName);
    heroRow->addWidget(name, 1);
    if (member.role == LockerRole::admin) {
        auto* pill = new BrandHeroPillView(kAdmin);
        pill->setObjectName(LockersIds::memberAdminPill);
        heroRow->addWidget(pill);
    }
    column->addWidget(acrossColumn(new BrandHeroCardView(heroRow)));

    auto* title = new ThemedLabel(kRecentSessions, FontStyleToken::titleSheet,
        TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::single);
    title->setContentsMargins(0, qRound(ThemePadding::standard().xs), 0, 0);
    CardEdge::align(title);
    column->addWidget(title);

    std::vector<SocialSessionEntry> sessions = member.visibleSessions();
    // Puts the latest start first, in a local copy that leaves the member as it is. The sort is
    // stable, so sessions with the same start keep the order they came in: starts of 9:00, 11:00
    // (A) and 11:00 (B) come out as A, B, 9:00.
    std::stable_sort(
        sessions.begin(), sessions.end(), [](const SocialSessionEntry& a, const SocialSessionEntry& b) {
            return a.startTime() > b.startTime();
        });
    if (sessions.empty()) {
        auto* none = new ThemedLabel(kNoSessions, FontStyleToken::bodySecondary,
            TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap);
        none->setObjectName(LockersIds::memberNoSessions);
        // Under the heading, where the session cards' faces start.
        CardEdge::align(none);
        column->addWidget(none);
    } else {
        for (const SocialSessionEntry& session : sessions) {
            // Each card gets the shared tick source and clock passed to this view's constructor,
            // so those have to outlive the cards.
            auto* card = new FriendSessionCardView(session, m_ticks, m_clock);
            card->setObjectName(LockersIds::memberSession);
            column->addWidget(acrossColumn(card));
        }
    }
    // Whether removal is offered is decided by the view model; the page does not work it out from
    // roles. The click only asks for presentRemoveOpenMember, and the member stays on screen until
    // a new state says otherwise.
    if (state.canRemoveOpenMember) {
        auto* remove = detailButton(kRemoveMember, ThemeButtonVariant::secondary, LockersIds::memberRemove,
            ThemeButtonRole::destructive, 140);
        connect(
            remove, &QAbstractButton::clicked, &m_viewModel, &LockerDetailViewModel::presentRemoveOpenMember);
        column->addWidget(centred(remove, qRound(ThemePadding::standard().xs)));
    }
    return column;
}

} // namespace tarnwick
