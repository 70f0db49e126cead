#pragma once

#include "TarnwickCore/Social/Friend.h"

#include <memory>
#include <optional>

namespace tarnwick {

class AddFriendPopupViewModel;
class AuthService;
class FriendService;
class FriendsViewModel;
class InviteFriendViewModel;
class NetworkMonitor;
class RemoveFriendViewModel;
class ViewManager;

// Builds the friends screens' view models over the services; each call returns a new model that the
// caller owns.
class FriendsViewModelFactory final
{
public:
    FriendsViewModelFactory(FriendService& friendService, AuthService& authService, ViewManager& viewManager,
        NetworkMonitor& network, bool backendConfigured);

    std::unique_ptr<FriendsViewModel> makeFriendsViewModel() const;
    // Opened with the text of an invite address or link, or with nothing.
    std::unique_ptr<AddFriendPopupViewModel> makeAddFriendViewModel(std::optional<QString> text) const;
    std::unique_ptr<RemoveFriendViewModel> makeRemoveFriendViewModel(const Friend& friendRecord) const;
    // Copies to the desktop's clipboard; Done closes the popup.
    std::unique_ptr<InviteFriendViewModel> makeInviteFriendViewModel() const;

private:
    FriendService& m_friendService;
    AuthService& m_authService;
    ViewManager& m_viewManager;
    NetworkMonitor& m_network;
    bool m_backendConfigured;
};

} // namespace tarnwick
