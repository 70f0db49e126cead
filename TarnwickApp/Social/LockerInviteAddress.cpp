/*
 * Tests a link's scheme and host and, on a match, returns the whole address percent-encoded.
 */
#include "TarnwickApp/Social/LockerInviteAddress.h"

namespace tarnwick {

std::optional<QString> lockerInviteText(const QUrl& url, const QString& scheme)
{
    if (url.scheme() != scheme || url.host() != QStringLiteral("locker-invite"))
        return std::nullopt;
    return url.toString(QUrl::FullyEncoded);
}

} // namespace tarnwick
