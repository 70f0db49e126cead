/*
 * Adds one handler that tries a link as a friend invite, then as a locker invite, and declines the
 * rest.
 */
#include "TarnwickApp/Social/SocialLinks.h"

#include "TarnwickApp/Shell/LinkHandlers.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/Social/FriendInviteAddress.h"
#include "TarnwickApp/Social/LockerInviteAddress.h"
#include "TarnwickApp/Social/SocialPopups.h"

namespace tarnwick {

void registerSocialLinks(LinkHandlers& links, ViewManager& viewManager)
{
    // The view manager is held by reference and must outlive the handler.
    links.add([&viewManager, scheme = links.scheme()](const QUrl& url) {
        // Both ids go with either kind, so a locker invite also replaces an add-friend popup.
        const QStringList invites { SocialPopups::Id::addFriend, SocialPopups::Id::joinLocker };
        if (const auto invite = friendInviteText(url, scheme)) {
            viewManager.presentInPlaceOf(SocialPopups::addFriend(*invite), invites);
            return true;
        }
        if (const auto invite = lockerInviteText(url, scheme)) {
            viewManager.presentInPlaceOf(SocialPopups::joinLocker(*invite), invites);
            return true;
        }
        return false;
    });
}

} // namespace tarnwick
