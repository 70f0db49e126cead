#pragma once

#include "TarnwickApp/Presenters/KnockPanel.h"
#include "TarnwickApp/Presenters/LockOnInfo.h"
#include "TarnwickApp/Presenters/SessionOverlay.h"
#include "TarnwickApp/Presenters/UnlockInfo.h"
#include "TarnwickApp/Sessions/LockSession.h"
#include "TarnwickApp/Sessions/SessionKnock.h"
#include "TarnwickCore/Clock.h"

#include <QObject>
#include <QString>
#include <optional>

namespace tarnwick {

namespace platform {
class EventSounds;
}
class FloatingPanelHost;
class InstalledApps;
class SessionService;
class ViewManager;

// Shows what a session does outside the main window: the lock-on scene when it starts, the knock
// panel for every blocked attempt, the unlock scene and the session-ended popup when it ends. Built
// once at launch and kept for the life of the process. Main thread.
class SessionPresenter final
{
public:
    static constexpr int maxLockOnIcons = 10;

    SessionPresenter(SessionService& sessions, ViewManager& viewManager, InstalledApps& installedApps,
        FloatingPanelHost& host, platform::EventSounds& sounds, const Clock& clock, TimerFactory& timers);
    ~SessionPresenter();

    SessionOverlay& overlay() { return m_overlay; }
    KnockPanel& knockPanel() { return m_knockPanel; }

    // The texts and pictures of the panels, for the given moment.
    LockOnInfo lockOnInfo(const LockSession& session) const;
    UnlockInfo unlockInfo(const LockSession& session) const;
    static QString knockTitle(const QString& name, qint64 knocks);
    QString knockSubtitle(const LockSession& session) const;
    KnockIcon knockIcon(const std::optional<QString>& bundleID) const;

private:
    void showLockOn(const LockSession& session);
    void showKnock(const LockSession& session, const SessionKnock& knock);
    void showUnlock(const LockSession& session);

    ViewManager& m_viewManager;
    InstalledApps& m_installedApps;
    const Clock& m_clock;
    SessionOverlay m_overlay;
    KnockPanel m_knockPanel;
    // Receiver of the service's signals; they stop when the presenter goes.
    QObject m_receiver;
};

} // namespace tarnwick
