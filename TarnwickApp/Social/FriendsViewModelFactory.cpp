/*
 * Wires the friends screens' models to the friend service and the popup navigation. The models
 * that take callbacks get small lambdas over those two objects, while the page's and the removal's
 * models are also handed references directly. One helper builds the invite model both for the card
 * on the page and for the popup, so the two copy and finish in the same way.
 */
#include "TarnwickApp/Social/FriendsViewModelFactory.h"

#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/Social/AddFriendPopupViewModel.h"
#include "TarnwickApp/Social/FriendsViewModel.h"
#include "TarnwickApp/Social/InviteFriendViewModel.h"
#include "TarnwickApp/Social/RemoveFriendViewModel.h"
#include "TarnwickSocial/FriendService.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tarnwick {
namespace {

// Copies to the desktop's clipboard; its finish closes the popup it may be shown in.
std::unique_ptr<InviteFriendViewModel> newInviteFriendViewModel(
    FriendService& friends, ViewManager& viewManager)
{
    // The captures refer to the service and the view manager themselves, not to this function's
    // parameters, so they stay valid after the return as long as both objects outlive the model.
    // The fetch lambda is a plain function that hands back the service's task; as a coroutine it
    // would read its capture from a closure that dies with the model.
    return std::make_unique<InviteFriendViewModel>([&friends] { return friends.fetchMyInviteCode(); },
        [](const QString& text) { QGuiApplication::clipboard()->setText(text); },
        [&viewManager] { viewManager.dismissPopup(); });
}

} // namespace

FriendsViewModelFactory::FriendsViewModelFactory(FriendService& friendService, AuthService& authService,
    ViewManager& viewManager, NetworkMonitor& network, bool backendConfigured)
    : m_friendService(friendService)
    , m_authService(authService)
    , m_viewManager(viewManager)
    , m_network(network)
    , m_backendConfigured(backendConfigured)
{ }

std::unique_ptr<FriendsViewModel> FriendsViewModelFactory::makeFriendsViewModel() const
{
    auto model = std::make_unique<FriendsViewModel>(
        m_friendService, m_authService, m_viewManager, m_network, m_backendConfigured);
    // The services outlive the page's model; this factory need not.
    model->setInviteViewModelMaker([&friends = m_friendService, &viewManager = m_viewManager] {
        return newInviteFriendViewModel(friends, viewManager);
    });
    return model;
}

std::unique_ptr<AddFriendPopupViewModel> FriendsViewModelFactory::makeAddFriendViewModel(
    std::optional<QString> text) const
{
    // Local references let the lambdas below capture the objects instead of `this`, so the popup's
    // model does not depend on the factory's lifetime.
    FriendService& friends = m_friendService;
    ViewManager& viewManager = m_viewManager;
    // Whether friends can be added is asked each time a lookup is made, not once for the whole
    // popup.
    auto makeLookup = [&friends](const QString& code) {
        return std::make_unique<AddFriendViewModel>(
            code, friends.canAddFriends(),
            [&friends](QString asked) { return friends.fetchInvitePreview(std::move(asked)); },
            [&friends](QString asked) { return friends.sendFriendRequest(std::move(asked)); });
    };
    return std::make_unique<AddFriendPopupViewModel>(
        std::move(text), makeLookup, [&viewManager] { viewManager.dismissPopup(); });
}

std::unique_ptr<RemoveFriendViewModel> FriendsViewModelFactory::makeRemoveFriendViewModel(
    const Friend& friendRecord) const
{
    FriendService& friends = m_friendService;
    return std::make_unique<RemoveFriendViewModel>(
        friendRecord, [&friends](QUuid id) { return friends.removeFriend(id); }, m_viewManager);
}

std::unique_ptr<InviteFriendViewModel> FriendsViewModelFactory::makeInviteFriendViewModel() const
{
    return newInviteFriendViewModel(m_friendService, m_viewManager);
}

} // namespace tarnwick
