/*
 * Registers the friends page and its three popups as factories that build a view on demand. The
 * page's model is shared by every view that the route makes, so its state survives a page switch,
 * while each popup asks the factory for a model of its own. The loader, tick source and clock are
 * captured by reference and must outlive the routes.
 */
#include "TarnwickApp/Screens/Friends/FriendsRoutes.h"

#include "TarnwickApp/Screens/Friends/AddFriendView.h"
#include "TarnwickApp/Screens/Friends/FriendsPageView.h"
#include "TarnwickApp/Screens/Friends/InviteFriendView.h"
#include "TarnwickApp/Screens/Friends/RemoveFriendConfirmView.h"
#include "TarnwickApp/Screens/Shell/ScreenRoutes.h"
#include "TarnwickApp/Social/AddFriendPopupViewModel.h"
#include "TarnwickApp/Social/FriendsPage.h"
#include "TarnwickApp/Social/FriendsViewModel.h"
#include "TarnwickApp/Social/FriendsViewModelFactory.h"
#include "TarnwickApp/Social/InviteFriendViewModel.h"
#include "TarnwickApp/Social/RemoveFriendViewModel.h"
#include "TarnwickApp/Social/SocialPopups.h"
#include "TarnwickCore/Clock.h"

namespace tarnwick {

PageEntry friendsPageEntry()
{
    PageEntry entry { friendsPageId, { "Mac", "page.friends.title", "Friends" },
        { "Mac", "page.friends.subtitle", "Your friends and their sessions" },
        { ShellImage::Source::designIcon, QStringLiteral("Social") }, QStringLiteral("friends"),
        SidebarPlace { SidebarGroup::social, 10 } };
    entry.needsAccountService = true;
    return entry;
}

void registerFriendsRoutes(ScreenRoutes& routes, std::shared_ptr<const FriendsViewModelFactory> models,
    RemoteImageLoader& images, TickSource& ticks, const Clock& clock)
{
    // The page's model lives on while the user switches pages; it is made the first time it shows.
    auto page = std::make_shared<std::unique_ptr<FriendsViewModel>>();
    routes.addPage(friendsPageEntry(), [models, page, &images, &ticks, &clock](QWidget* parent) {
        // The outer shared_ptr is one slot for all copies of this lambda, so the model is made
        // once and later views get the same one.
        if (!*page)
            *page = models->makeFriendsViewModel();
        return new FriendsPageView(**page, images, ticks, clock, parent);
    });
    routes.addPopup(SocialPopups::Id::addFriend, [models, &images](const AppPopup& popup, QWidget* parent) {
        const QString* text = popup.payload<QString>();
        auto model = models->makeAddFriendViewModel(text ? std::optional(*text) : std::nullopt);
        auto* view = new AddFriendView(*model, images, parent);
        // The view must exist before it can own the model. As its child, the model is deleted
        // after the view's own destructor has run, so the reference stays good until then.
        model.release()->setParent(view);
        return view;
    });
    routes.addPopup(SocialPopups::Id::inviteFriend, [models](const AppPopup&, QWidget* parent) -> QWidget* {
        return ScreenRoutes::owning<InviteFriendView>(models->makeInviteFriendViewModel(), parent);
    });
    routes.addPopup(
        SocialPopups::Id::removeFriend, [models](const AppPopup& popup, QWidget* parent) -> QWidget* {
            const Friend* friendRecord = popup.payload<Friend>();
            // Unlike the text of the add-friend popup, this payload is required: without a friend
            // no view is made.
            if (!friendRecord)
                return nullptr;
            return ScreenRoutes::owning<RemoveFriendConfirmView>(
                models->makeRemoveFriendViewModel(*friendRecord), parent);
        });
}

} // namespace tarnwick
