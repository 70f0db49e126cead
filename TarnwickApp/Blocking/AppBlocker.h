#pragma once

#include "Platform/Workspace/Workspace.h"
#include "TarnwickApp/Sessions/SessionKnock.h"
#include "TarnwickCore/AppGroupBlockingType.h"
#include "TarnwickCore/Clock.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

namespace tarnwick {

// Keeps the applications a running session blocks out of the way: hides each blocked application
// when it launches, comes forward or is unhidden. A sweep of everything running follows a few
// seconds after each request, for a hide the window manager did not carry out and an application
// asked to quit that stays; a sweep every few minutes catches whatever else the notifications
// missed. In a strict session each blocked application is asked once to quit and hidden if it stays.
// Knows nothing of sessions. Main thread only; the workspace may apply the rules on its own thread to
// hide blocked applications at sight.
class AppBlocker final : public QObject
{
    Q_OBJECT

public:
    struct Rules
    {
        AppGroupBlockingType blockType = AppGroupBlockingType::block;
        QSet<QString> listedBundleIDs;
        QSet<QString> allowedBundleIDs;
        // Blocked whatever the lists say (browsers that cannot be scripted).
        QSet<QString> extraBlockedBundleIDs;
        // Strict: ask blocked applications to quit instead of only hiding them.
        bool quits = false;
        // Browsers blocked whole while they have private windows whose tabs nobody can see.
        QSet<QString> unseenWindowBundleIDs;

        bool operator==(const Rules&) const = default;
    };

    // While nothing happens; the workspace's notifications and the follow-ups do the work.
    static constexpr int sweepIntervalMs = 300000;
    // After a request: past the workspace's grace for a quitting application.
    static constexpr int followUpSweepMs = 3000;
    // Events of one application closer together than this report a single knock.
    static constexpr qint64 knockThrottleMs = 1000;

    AppBlocker(
        platform::Workspace& workspace, TimerFactory& timers, const Clock& clock, QObject* parent = nullptr);
    ~AppBlocker() override;

    // This program and the desktop's own parts (shell, panels, lock screens, authentication and
    // keyring prompts, notification daemons, settings, system monitor, file manager), which are
    // never hidden or quit.
    static const QSet<QString>& neverBlockedBundleIDs();

    const std::optional<Rules>& rules() const { return m_rules; }
    void setRules(std::optional<Rules> rules);
    // Lets a new session ask every blocked application to quit once again.
    void clearQuitAsked() { m_quitAsked.clear(); }

    // Begins watching the workspace; does nothing while already watching.
    void start();
    // Enforces the rules on every running application once; reports no knock.
    void sweep();
    // Forgets the rules and stops watching.
    void stop();
    // Shows again the windows it hid that are still minimised; those the user minimised stay so.
    void restoreHiddenWindows();

    bool isWatching() const { return !m_observers.isEmpty(); }
    bool isBlocked(const QString& bundleID) const;
    static bool blocks(const Rules& rules, const QString& bundleID);
    void handleAppEvent(const platform::RunningApplication& application);
    bool shouldKnock(const platform::RunningApplication& application);

Q_SIGNALS:
    // A blocked application tried to come forward (throttled per application).
    void knocked(const tarnwick::SessionKnock& knock);

private:
    static bool isCandidate(const platform::RunningApplication& application);
    void enforce(const platform::RunningApplication& application);
    // Brings the next sweep forward, to check a little later that what was asked was done.
    void scheduleFollowUp();
    void armSweep(int intervalMs);
    void sweepOnTimer();
    // Lets the workspace hide blocked applications the moment it sees them, while watching.
    void updateHideOnSight();

    QPointer<platform::Workspace> m_workspace;
    TimerFactory& m_timers;
    const Clock& m_clock;
    std::optional<Rules> m_rules;
    QList<QMetaObject::Connection> m_observers;
    std::unique_ptr<RepeatingTimer> m_sweepTimer;
    // The next sweep is a follow-up.
    bool m_followUpDue = false;
    // Within a follow-up: what it asks again gets no follow-up of its own (the rare sweep remains).
    bool m_followingUp = false;
    // Keyed by the workspace's handle: unlike a process id, it is never 0 for two applications at once.
    QSet<quint64> m_quitAsked;
    QHash<quint64, QDateTime> m_lastKnockAt;
};

} // namespace tarnwick
