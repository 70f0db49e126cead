/*
 * Builds one state for the friends page from the friend service, the account and the open detail,
 * and turns the user's actions into service calls, popups and details. Changes in those sources
 * lead to refresh(), which rebuilds the whole state and emits when it differs. The open friend
 * lives in the view manager as its detail, so opening and closing go out through showDetail() and
 * come back as currentDetailChanged. The invite model stands beside the state and is renewed when
 * the account changes.
 */
#include "TarnwickApp/Social/FriendsViewModel.h"

#include "TarnwickApp/Account/AccountPopups.h"
#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/Social/InviteFriendViewModel.h"
#include "TarnwickApp/Social/SocialPageLoad.h"
#include "TarnwickApp/Social/SocialPopups.h"
#include "TarnwickCore/DetailedError.h"
#include "TarnwickCore/NetworkMonitor.h"
#include "TarnwickSocial/FriendService.h"
#include "TarnwickSocial/SocialErrorText.h"

#include <QPointer>
#include <algorithm>

namespace tarnwick {

FriendsViewModel::FriendsViewModel(FriendService& friendService, AuthService& authService,
    ViewManager& viewManager, NetworkMonitor& network, bool backendConfigured, QObject* parent)
    : QObject(parent)
    , m_friendService(friendService)
    , m_authService(authService)
    , m_viewManager(viewManager)
    , m_backendConfigured(backendConfigured)
{
    connect(&m_friendService, &FriendService::friendsChanged, this, &FriendsViewModel::refresh);
    connect(&m_friendService, &FriendService::requestsChanged, this, &FriendsViewModel::refresh);
    connect(&m_friendService, &FriendService::hasInitialLoadedChanged, this, &FriendsViewModel::refresh);
    connect(&m_friendService, &FriendService::loadingErrorChanged, this, &FriendsViewModel::refresh);
    connect(&m_authService, &AuthService::accountChanged, this, [this] {
        // Comes before refresh(), so whoever hears stateChanged already finds the invite model of
        // the new account.
        renewInviteForAccount();
        refresh();
    });
    connect(&m_viewManager, &ViewManager::currentDetailChanged, this, [this] {
        // Read before refresh() replaces the state. Going from no friend to A, or from A to B,
        // loads; a new record of A under the same id does not.
        const std::optional<QUuid> before
            = m_state.openFriend ? std::optional<QUuid>(m_state.openFriend->id) : std::nullopt;
        refresh();
        // A friend just opened is refreshed (the service skips it within a minute of the last fetch).
        if (m_state.openFriend && m_state.openFriend->id != before)
            load(false);
    });
    connect(&network, &NetworkMonitor::connectivityChanged, this, &FriendsViewModel::retryOnReconnect);
    // Set directly, as nobody can be connected to stateChanged yet.
    m_state = makeState();
}

FriendsViewModel::~FriendsViewModel() = default;

void FriendsViewModel::setInviteViewModelMaker(MakeInviteViewModel make)
{
    m_makeInvite = std::move(make);
    // A former model is destroyed at once here, so the maker has to be set before a card holds
    // one.
    m_invite = m_makeInvite ? m_makeInvite() : nullptr;
    // Remembered so that a later accountChanged with the same id keeps this model.
    m_inviteAccount = m_authService.accountId();
}

void FriendsViewModel::renewInviteForAccount()
{
    // accountChanged can come without a new account id; the model then stays, along with whatever
    // a card shows from it.
    if (!m_makeInvite || m_authService.accountId() == m_inviteAccount)
        return;
    m_inviteAccount = m_authService.accountId();
    // A card may still hold the old model until the page's next render deletes it.
    if (m_invite)
        m_invite.release()->deleteLater();
    m_invite = m_makeInvite();
}

FriendsViewModel::State FriendsViewModel::makeState() const
{
    State state;
    // Behind the gate the state carries nothing but the page to show, so no friends or requests
    // reach the view.
    if (const auto gate = socialPageGate(m_backendConfigured, m_authService)) {
        state.shows = *gate;
        return state;
    }
    state.friends = m_friendService.friends();
    state.requests = m_friendService.requests();
    // The detail belongs to whichever page is current; one that holds no Friend leaves this page
    // on its list.
    if (const Friend* open = m_viewManager.currentDetail().get<Friend>()) {
        state.shows = Shows::detail;
        // The service's record wins, so an open friend follows updates. The copy in the detail
        // serves when the service does not have that friend.
        state.openFriend = m_friendService.findFriend(open->id).value_or(*open);
        state.openSessions = state.openFriend->visibleSessions();
        // Newest first: starts at 9:00, 11:00 and 10:00 become 11:00, 10:00, 9:00. Sessions with
        // equal starts keep their order.
        std::stable_sort(state.openSessions.begin(), state.openSessions.end(),
            [](const SocialSessionEntry& a, const SocialSessionEntry& b) {
                return a.startTime() > b.startTime();
            });
    } else {
        state.shows = socialPageListShows(m_friendService, state.friends.empty(), state.errorText);
    }
    return state;
}

void FriendsViewModel::refresh()
{
    State next = makeState();
    // Several signals can follow one change in the service; those that alter nothing on the page
    // stop here.
    if (next == m_state)
        return;
    m_state = std::move(next);
    Q_EMIT stateChanged(m_state);
}

QCoro::Task<> FriendsViewModel::load(bool force)
{
    return loadSocialPage<&FriendService::refresh>(
        m_friendService, m_authService, m_backendConfigured, force);
}

void FriendsViewModel::retryOnReconnect(bool isConnected)
{
    // Only a load that ended in an error is repeated; a reconnect with friends already loaded
    // fetches nothing.
    if (isConnected && m_friendService.loadingError())
        load(true);
}

void FriendsViewModel::reload()
{
    load(true);
}

// The request is taken by value because the coroutine outlives the call, and a reference into the
// view's list could be gone after the wait.
QCoro::Task<> FriendsViewModel::answerRequest(FriendRequest request, bool accept)
{
    QPointer<FriendsViewModel> self(this);
    std::exception_ptr failure;
    try {
        if (accept)
            co_await m_friendService.acceptFriendRequest(request.userId);
        else
            co_await m_friendService.declineFriendRequest(request.userId);
    } catch (const CancellationError&) {
        // The account changed meanwhile: the answer belongs to nobody on screen.
    } catch (...) {
        failure = std::current_exception();
    }
    // `self` is tested first, since m_viewManager is a member and may be read only while this
    // object lives. A failure that arrives after that is not shown.
    if (self && failure)
        m_viewManager.present(AppPopup::errorSheet(failure), true);
}

QCoro::Task<> FriendsViewModel::acceptRequest(FriendRequest request)
{
    return answerRequest(std::move(request), true);
}

QCoro::Task<> FriendsViewModel::declineRequest(FriendRequest request)
{
    return answerRequest(std::move(request), false);
}

void FriendsViewModel::accept(const FriendRequest& request)
{
    // The task runs on without its handle; a failure is reported inside answerRequest().
    acceptRequest(request);
}

void FriendsViewModel::decline(const FriendRequest& request)
{
    declineRequest(request);
}

void FriendsViewModel::presentAddFriend()
{
    // Replacing: a popup on screen gives way after the transition, and with none on screen this
    // one shows at once.
    m_viewManager.present(SocialPopups::addFriend(std::nullopt), true);
}

void FriendsViewModel::presentInviteFriend()
{
    m_viewManager.present(SocialPopups::inviteFriend(), true);
}

void FriendsViewModel::presentSignIn()
{
    m_viewManager.present(AccountPopups::signIn(), true);
}

void FriendsViewModel::showFriend(const Friend& friendRecord)
{
    // Stored as a Friend, the type makeState() asks for. The state is not touched here; it changes
    // when currentDetailChanged arrives.
    m_viewManager.showDetail(SharedPayload::of(friendRecord), QStringLiteral("friend_detail"));
}

void FriendsViewModel::closeFriend()
{
    // An empty payload closes the detail, and makeState() falls back to the list.
    m_viewManager.showDetail({});
}

void FriendsViewModel::presentRemoveFriend(const Friend& friendRecord)
{
    m_viewManager.present(SocialPopups::removeFriend(friendRecord), true);
}

} // namespace tarnwick
