#pragma once

#include <QString>
#include <memory>

#include "Tarnwick_Mac/Sessions/SessionEnforcing.h"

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
    SessionBlocking(std::unique_ptr<AppBlocker> appBlocker, std::unique_ptr<BrowserTabBlocker> browserTabBlocker,
                    std::unique_ptr<SessionKeeper> keeper);
    ~SessionBlocking() override;

    void apply(const LockSession& session) override;
    void clear() override;

    // Hides (or, in a strict session, quits) the browser whatever the lists say, until the next apply.
    void blockDeniedBrowser(const QString& bundleID);

    AppBlocker& appBlocker() { return *m_appBlocker; }
    BrowserTabBlocker& browserTabBlocker() { return *m_browserTabBlocker; }
    SessionKeeper& keeper() { return *m_keeper; }

private:
    std::unique_ptr<AppBlocker> m_appBlocker;
    std::unique_ptr<BrowserTabBlocker> m_browserTabBlocker;
    std::unique_ptr<SessionKeeper> m_keeper;
};

} // namespace tarnwick
