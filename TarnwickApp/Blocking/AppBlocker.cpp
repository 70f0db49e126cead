/*
 * Hides or quits the applications that the current rules block, driven by workspace signals and a
 * timed sweep. setRules and start may come in either order; the workspace's own hide-on-sight rule
 * is in force only while rules are set and the signals are connected. Sweeps and events share the
 * same tests and the same enforce step, and an action is checked by an extra follow-up sweep. stop
 * drops the rules too, so a restart needs setRules again.
 */
#include "TarnwickApp/Blocking/AppBlocker.h"

#include "TarnwickCore/AppIdentity.h"

#include <utility>

namespace tarnwick {

using platform::RunningApplication;
using platform::Workspace;

AppBlocker::AppBlocker(Workspace& workspace, TimerFactory& timers, const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_workspace(&workspace)
    , m_timers(timers)
    , m_clock(clock)
{ }

AppBlocker::~AppBlocker()
{
    // Also withdraws the rule handed to the workspace, which holds its own copy of the rules and
    // does not depend on this object.
    stop();
}

// These ids win over every rule, because blocks tests them first. Matching is exact and
// case-sensitive, so one program can need several spellings, such as org.gnome.Nautilus and
// nautilus.
const QSet<QString>& AppBlocker::neverBlockedBundleIDs()
{
    // Desktop-entry ids, and the lower-cased window classes the workspace falls back to for programs
    // without an entry.
    static const QSet<QString> ids {
        appIdentifier(),
        // shells, panels and desktops
        QStringLiteral("gnome-shell"),
        QStringLiteral("org.gnome.Shell"),
        QStringLiteral("plasmashell"),
        QStringLiteral("org.kde.plasmashell"),
        QStringLiteral("xfce4-panel"),
        QStringLiteral("xfdesktop"),
        QStringLiteral("lxpanel"),
        QStringLiteral("lxqt-panel"),
        QStringLiteral("pcmanfm-desktop"),
        QStringLiteral("mate-panel"),
        QStringLiteral("cinnamon"),
        QStringLiteral("nemo-desktop"),
        QStringLiteral("budgie-panel"),
        // window managers
        QStringLiteral("openbox"),
        QStringLiteral("kwin_x11"),
        QStringLiteral("xfwm4"),
        QStringLiteral("marco"),
        QStringLiteral("muffin"),
        QStringLiteral("metacity"),
        // lock screens
        QStringLiteral("light-locker"),
        QStringLiteral("xscreensaver"),
        QStringLiteral("gnome-screensaver"),
        QStringLiteral("mate-screensaver"),
        QStringLiteral("cinnamon-screensaver"),
        QStringLiteral("xfce4-screensaver"),
        QStringLiteral("kscreenlocker_greet"),
        QStringLiteral("i3lock"),
        QStringLiteral("xsecurelock"),
        // authentication and keyring prompts
        QStringLiteral("polkit-gnome-authentication-agent-1"),
        QStringLiteral("org.kde.polkit-kde-authentication-agent-1"),
        QStringLiteral("polkit-kde-authentication-agent-1"),
        QStringLiteral("polkit-mate-authentication-agent-1"),
        QStringLiteral("lxpolkit"),
        QStringLiteral("xfce-polkit"),
        QStringLiteral("gcr-prompter"),
        QStringLiteral("gnome-keyring"),
        QStringLiteral("org.gnome.keyring.SystemPrompter"),
        QStringLiteral("org.gnome.keyring.PrivatePrompter"),
        QStringLiteral("pinentry"),
        QStringLiteral("pinentry-gnome3"),
        QStringLiteral("pinentry-qt"),
        QStringLiteral("ksecretd"),
        QStringLiteral("kwalletd5"),
        QStringLiteral("kwalletd6"),
        // notification daemons
        QStringLiteral("xfce4-notifyd"),
        QStringLiteral("dunst"),
        QStringLiteral("notification-daemon"),
        QStringLiteral("mate-notification-daemon"),
        QStringLiteral("mako"),
        // settings, password manager, system monitor
        QStringLiteral("gnome-control-center"),
        QStringLiteral("org.gnome.Settings"),
        QStringLiteral("systemsettings"),
        QStringLiteral("org.kde.systemsettings"),
        QStringLiteral("xfce4-settings-manager"),
        QStringLiteral("mate-control-center"),
        QStringLiteral("cinnamon-settings"),
        QStringLiteral("lxqt-config"),
        QStringLiteral("seahorse"),
        QStringLiteral("org.gnome.seahorse.Application"),
        QStringLiteral("gnome-system-monitor"),
        QStringLiteral("org.gnome.SystemMonitor"),
        QStringLiteral("org.kde.plasma-systemmonitor"),
        QStringLiteral("org.kde.ksysguard"),
        QStringLiteral("xfce4-taskmanager"),
        QStringLiteral("mate-system-monitor"),
        QStringLiteral("lxtask"),
        // file managers
        QStringLiteral("org.gnome.Nautilus"),
        QStringLiteral("nautilus"),
        QStringLiteral("org.kde.dolphin"),
        QStringLiteral("thunar"),
        QStringLiteral("pcmanfm"),
        QStringLiteral("pcmanfm-qt"),
        QStringLiteral("caja"),
        QStringLiteral("nemo"),
    };
    return ids;
}

void AppBlocker::setRules(std::optional<Rules> rules)
{
    // New rules do not clear m_quitAsked: an application already asked to quit is from then on
    // hidden, not asked again, until stop.
    if (rules == m_rules)
        return;
    m_rules = std::move(rules);
    updateHideOnSight();
}

void AppBlocker::updateHideOnSight()
{
    if (!m_workspace)
        return;
    if (!m_rules || m_observers.isEmpty()) {
        m_workspace->setHideOnSight({});
        return;
    }
    // A copy of its own: the rule runs on the workspace's thread. Never-blocked ids are made here first.
    neverBlockedBundleIDs();
    // The lambda calls only static functions and touches no member, so changed rules reach the
    // workspace only by installing a new function.
    m_workspace->setHideOnSight([rules = *m_rules](const RunningApplication& application) {
        return isCandidate(application) && blocks(rules, application.identifier);
    });
}

void AppBlocker::start()
{
    // A second start would connect the signals twice and handle each event twice.
    if (!m_observers.isEmpty() || !m_workspace)
        return;
    const auto handle = [this](const RunningApplication& application) { handleAppEvent(application); };
    m_observers << connect(m_workspace, &Workspace::applicationLaunched, this, handle)
                << connect(m_workspace, &Workspace::applicationActivated, this, handle)
                << connect(m_workspace, &Workspace::applicationUnhidden, this, handle);
    m_sweepTimer = m_timers.makeTimer();
    // Applications that are already running and raise no event wait for the first timed sweep;
    // start does not sweep by itself.
    armSweep(sweepIntervalMs);
    // Must follow the connections, since updateHideOnSight takes an empty m_observers to mean not
    // started.
    updateHideOnSight();
}

void AppBlocker::sweep()
{
    if (!m_rules || !m_workspace)
        return;
    for (const RunningApplication& application : m_workspace->runningApplications()) {
        if (isCandidate(application) && isBlocked(application.identifier))
            enforce(application);
    }
}

void AppBlocker::stop()
{
    m_rules.reset();
    // Forgetting the handles lets the next run ask the same applications to quit again.
    m_quitAsked.clear();
    m_lastKnockAt.clear();
    for (const QMetaObject::Connection& observer : std::as_const(m_observers))
        disconnect(observer);
    m_observers.clear();
    if (m_sweepTimer)
        m_sweepTimer->stop();
    m_sweepTimer.reset();
    m_followUpDue = false;
    // Comes after the rules and observers are cleared, so it takes the branch that withdraws the
    // hide-on-sight rule.
    updateHideOnSight();
}

// stop does not call this, so a caller that wants the windows back must ask for it separately.
void AppBlocker::restoreHiddenWindows()
{
    if (m_workspace)
        m_workspace->restoreHiddenWindows();
}

bool AppBlocker::isBlocked(const QString& bundleID) const
{
    return m_rules && blocks(*m_rules, bundleID);
}

bool AppBlocker::blocks(const Rules& rules, const QString& bundleID)
{
    // The order of the tests settles conflicts: an id both extra-blocked and allowed is blocked.
    // An empty id is spared here, or it would count as unlisted below and be blocked by any type
    // other than block.
    if (bundleID.isEmpty() || neverBlockedBundleIDs().contains(bundleID))
        return false;
    if (rules.extraBlockedBundleIDs.contains(bundleID) || rules.unseenWindowBundleIDs.contains(bundleID))
        return true;
    if (rules.allowedBundleIDs.contains(bundleID))
        return false;
    const bool listed = rules.listedBundleIDs.contains(bundleID);
    // With only "a" listed, type block hits "a" and spares "b"; otherwise "a" is spared and "b" is
    // hit.
    return rules.blockType == AppGroupBlockingType::block ? listed : !listed;
}

bool AppBlocker::isCandidate(const RunningApplication& application)
{
    return application.isRegular && !application.isTerminated;
}

void AppBlocker::enforce(const RunningApplication& application)
{
    // Needs m_rules set, which both callers check. Each handle is asked to quit once; if the
    // request fails the application is hidden at once, and if it is still running at a later pass
    // it falls through to the hide below.
    if (m_rules->quits && !m_quitAsked.contains(application.handle)) {
        m_quitAsked.insert(application.handle);
        if (!m_workspace->terminate(application))
            m_workspace->hide(application);
        scheduleFollowUp();
        return;
    }
    if (!application.isHidden && m_workspace->hide(application))
        scheduleFollowUp();
}

void AppBlocker::scheduleFollowUp()
{
    // m_followingUp keeps a follow-up from scheduling another, which an application that resists
    // hiding could repeat without end. m_followUpDue keeps a burst of events from pushing the
    // pending sweep back.
    if (m_followingUp || m_followUpDue || !m_sweepTimer)
        return;
    m_followUpDue = true;
    // One timer serves both sweeps, so this replaces the regular interval until sweepOnTimer
    // restores it.
    armSweep(followUpSweepMs);
}

void AppBlocker::armSweep(int intervalMs)
{
    // The timer's callback only calls: arming again replaces it while it runs.
    m_sweepTimer->start(intervalMs, [this] { sweepOnTimer(); });
}

void AppBlocker::sweepOnTimer()
{
    // Reads and clears the flag in one step; only a follow-up has to put the regular interval
    // back.
    const bool followUp = std::exchange(m_followUpDue, false);
    if (followUp)
        armSweep(sweepIntervalMs);
    // Set just for the sweep call, where enforce may ask for a follow-up; a regular sweep leaves
    // it false and may get one.
    m_followingUp = followUp;
    sweep();
    m_followingUp = false;
}

void AppBlocker::handleAppEvent(const RunningApplication& application)
{
    if (!m_workspace || !isCandidate(application) || !isBlocked(application.identifier))
        return;
    enforce(application);
    // Also when the workspace hid it on sight already: that hide may not have been carried out either.
    scheduleFollowUp();
    // Only the signal is throttled; enforcement above runs for each event.
    if (shouldKnock(application)) {
        const QString name
            = !application.localizedName.isEmpty() ? application.localizedName : application.identifier;
        // An id that is also listed still reports the unseen window as its cause.
        const bool unseen = m_rules->unseenWindowBundleIDs.contains(application.identifier);
        Q_EMIT knocked(SessionKnock { name,
            application.identifier.isEmpty() ? std::nullopt : std::optional(application.identifier),
            unseen ? SessionKnock::Cause::unseenPrivateWindow : SessionKnock::Cause::listed });
    }
}

bool AppBlocker::shouldKnock(const RunningApplication& application)
{
    const QDateTime now = m_clock.now();
    const auto previous = m_lastKnockAt.constFind(application.handle);
    // A gap exactly equal to the limit stays quiet. Worked out before the insert, which overwrites
    // the time that previous points at.
    const bool knock = previous == m_lastKnockAt.cend() || previous->msecsTo(now) > knockThrottleMs;
    // Written on quiet events too, so the gap runs from the last event, not the last knock: with a
    // limit of 1000, events at 0, 600 and 1200 ms knock only at 0.
    m_lastKnockAt.insert(application.handle, now);
    return knock;
}

} // namespace tarnwick
