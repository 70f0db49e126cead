#pragma once

#include "Tarnwick_Mac/Sessions/SessionEnforcing.h"

#include <QString>

namespace tarnwick {

class AppBlocker;
class BrowserTabBlocker;
class SessionKeeper;

// Turns a session into working blocking and switches it off again: the application blocker, the
// browser-tab blocker (for a session that blocks websites) and the keeper. Both blockers' knocks go
// to one handler, and a browser that cannot be scripted is blocked whole for the rest of the session.
// Main thread only.
class SessionBlocking final : public SessionEnforcing
{
    Q_OBJECT

public:
    SessionBlocking(AppBlocker& appBlocker, BrowserTabBlocker& browserTabBlocker, SessionKeeper& keeper);
    ~SessionBlocking() override;

    void apply(const LockSession& session) override;
    void clear() override;

    // Hides (or, in a strict session, quits) the browser whatever the lists say, until the next apply.
    void blockDeniedBrowser(const QString& bundleID);
    // Blocks the browser whole while it has private windows whose tabs cannot be seen (unseen), and
    // lets it be again once they are gone.
    void blockBrowserWithUnseenWindows(const QString& bundleID, bool unseen);

private:
    AppBlocker& m_appBlocker;
    BrowserTabBlocker& m_browserTabBlocker;
    SessionKeeper& m_keeper;
};

} // namespace tarnwick
