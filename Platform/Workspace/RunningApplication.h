#pragma once

#include <QString>
#include <QtGlobal>

namespace tarnwick::platform {

// A snapshot of one running application as the workspace saw it.
struct RunningApplication
{
    // The desktop-entry id (without ".desktop"), the counterpart of a bundle identifier; empty when
    // none could be found.
    QString identifier;
    // The name shown to the user in the current locale; empty when none is known.
    QString localizedName;
    // 0 when the process is not known (or runs on another machine).
    qint32 processId = 0;
    // Has an ordinary top-level window; utility, dock and other helper windows do not count.
    bool isRegular = false;
    bool isHidden = false;
    bool isTerminated = false;
    // The workspace's own key for the application while it runs; pass the snapshot back to act on it.
    quint64 handle = 0;
    // A browser with a private (incognito) window open, as far as its windows tell.
    bool hasPrivateWindow = false;

    bool operator==(const RunningApplication&) const = default;
};

} // namespace tarnwick::platform
