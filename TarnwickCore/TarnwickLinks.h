#pragma once

#include <QString>
#include <QUrl>

namespace tarnwick {

// Links to the maker's web site; its host is a build setting (TARNWICK_WEB_HOST).
namespace TarnwickLinks {

QString webHost();
QUrl support();
QUrl privacy();
QUrl terms();
// The invitation code travels as the one query item "code", percent-encoded.
QUrl friendInvite(const QString& code);
QUrl lockerInvite(const QString& code);

} // namespace TarnwickLinks
} // namespace tarnwick
