#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace tarnwick {

// The program's own friend-invite address, "tarnwick-mac://friend-invite?code=…", as a browser hands it
// over: the text of its "code" item as it came (the add-friend popup judges it), empty when the item is
// missing; nothing for any other address.
std::optional<QString> friendInviteText(const QUrl& url, const QString& scheme);

} // namespace tarnwick
