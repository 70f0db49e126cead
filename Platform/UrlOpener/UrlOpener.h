#pragma once

#include <QUrl>

namespace tarnwick::platform {

// Opens an address in the user's default browser (or the program registered for its scheme).
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    // False when nothing could be started for the address.
    virtual bool open(const QUrl& url) = 0;
};

} // namespace tarnwick::platform
