#pragma once

#include "TarnwickApp/Social/SocialPageShows.h"
#include "TarnwickCore/Social/Friend.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tarnwick {

class AuthService;
class FriendService;
class InviteFriendViewModel;
class NetworkMonitor;
class ViewManager;

// The model of the Friends page: which of its states shows (no backend, signed out, a friend's detail,
// the first load, a failed load, the list), the friends and requests, and the user's actions. It
// reads the friend service, the account and the navigation, and keeps nothing of its own.
class FriendsViewModel final : public QObject
{
    Q_OBJECT

public:
    using Shows = SocialPageShows;

    struct State
    {
        Shows shows = Shows::loading;
        std::vector<Friend> friends;
        std::vector<FriendRequest> requests;
        // The failed load's description, while `shows` is error.
        QString errorText;
        // The friend whose detail is open, while `shows` is detail.
        std::optional<Friend> openFriend;
        // That friend's sessions worth showing, latest start first.
        std::vector<SocialSessionEntry> openSessions;

        bool operator==(const State&) const = default;
    };

    FriendsViewModel(FriendService& friendService, AuthService& authService, ViewManager& viewManager,
        NetworkMonitor& network, bool backendConfigured, QObject* parent = nullptr);
    ~FriendsViewModel() override;

    // The model of the invite card on the list: made now, and made anew when another account signs in,
    // so one account's code never shows for the next. It keeps its code while the user switches pages.
    using MakeInviteViewModel = std::function<std::unique_ptr<InviteFriendViewModel>()>;
    void setInviteViewModelMaker(MakeInviteViewModel make);
    // Nullptr without a maker.
    InviteFriendViewModel* inviteViewModel() const { return m_invite.get(); }

    const State& state() const { return m_state; }

    // Loads the service for the first time, or refreshes it (within a minute of the last refresh only
    // when forced). Does nothing while signed out; never fails: the service keeps the error.
    QCoro::Task<> load(bool force);
    QCoro::Task<> acceptRequest(FriendRequest request);
    QCoro::Task<> declineRequest(FriendRequest request);

public Q_SLOTS:
    // Back on the network after a failed load: loads again.
    void retryOnReconnect(bool isConnected);
    void reload();
    void accept(const tarnwick::FriendRequest& request);
    void decline(const tarnwick::FriendRequest& request);
    void presentAddFriend();
    void presentInviteFriend();
    void presentSignIn();
    void showFriend(const tarnwick::Friend& friendRecord);
    void closeFriend();
    void presentRemoveFriend(const tarnwick::Friend& friendRecord);

Q_SIGNALS:
    void stateChanged(const tarnwick::FriendsViewModel::State& state);

private:
    void refresh();
    void renewInviteForAccount();
    State makeState() const;
    QCoro::Task<> answerRequest(FriendRequest request, bool accept);

    FriendService& m_friendService;
    AuthService& m_authService;
    ViewManager& m_viewManager;
    bool m_backendConfigured;
    MakeInviteViewModel m_makeInvite;
    std::unique_ptr<InviteFriendViewModel> m_invite;
    std::optional<QUuid> m_inviteAccount;
    State m_state;
};

} // namespace tarnwick
