#pragma once

#include "TarnwickApp/Sessions/SessionEnforcing.h"

#include <QString>
#include <QUuid>
#include <optional>

namespace tarnwick {

class AppBlocker;
class BrowserTabBlocker;
class SessionKeeper;
class Settings;

namespace platform {
class Workspace;
} // namespace platform

// Turns a session into working blocking and switches it off again: the application blocker, the
// browser-tab blocker (for a session that blocks websites) and the keeper. Both blockers' knocks go
// to one handler, and a browser that cannot be scripted is blocked whole for the rest of the session.
// The windows a session minimised are kept in the settings with it, so that its end restores them
// even when the program was restarted in between. Main thread only.
class SessionBlocking final : public SessionEnforcing
{
    Q_OBJECT

public:
    SessionBlocking(AppBlocker& appBlocker, BrowserTabBlocker& browserTabBlocker, SessionKeeper& keeper,
        platform::Workspace& workspace, Settings& settings);
    ~SessionBlocking() override;

    void apply(const LockSession& session) override;
    void clear() override;

    // Hides (or, in a strict session, quits) the browser whatever the lists say, until the next apply.
    void blockDeniedBrowser(const QString& bundleID);
    // Blocks the browser whole while it has private windows whose tabs cannot be seen (unseen), and
    // lets it be again once they are gone.
    void blockBrowserWithUnseenWindows(const QString& bundleID, bool unseen);

private:
    void rememberHiddenWindows();
    // Hands the windows kept in the settings to the workspace: those of `ofSession` only, when given.
    void adoptRememberedWindows(std::optional<QUuid> ofSession);

    AppBlocker& m_appBlocker;
    BrowserTabBlocker& m_browserTabBlocker;
    SessionKeeper& m_keeper;
    platform::Workspace& m_workspace;
    Settings& m_settings;
    // The session being enforced, whose hidden windows are remembered.
    std::optional<QUuid> m_sessionId;
};

} // namespace tarnwick
