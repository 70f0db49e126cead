/*
 * Recognises a friend-invite link by scheme and host and takes out its code text, without checking
 * the code.
 */
#include "TarnwickApp/Social/FriendInviteAddress.h"

#include <QUrlQuery>

namespace tarnwick {

std::optional<QString> friendInviteText(const QUrl& url, const QString& scheme)
{
    // QUrl keeps both parts in lower case, so `scheme` must be lower case to match.
    if (url.scheme() != scheme || url.host() != QStringLiteral("friend-invite"))
        return std::nullopt;
    return QUrlQuery(url).queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
}

} // namespace tarnwick
