#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace tarnwick {

// The program's own locker-invite address, "tarnwick-mac://locker-invite?code=…" (or "?id=…"), as a
// browser hands it over: the whole address, which the join popup reads like a pasted link; nothing for
// any other address.
std::optional<QString> lockerInviteText(const QUrl& url, const QString& scheme);

} // namespace tarnwick
