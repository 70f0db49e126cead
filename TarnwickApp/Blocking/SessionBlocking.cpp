/*
 * Turns one session into rules for the application and tab blockers, and undoes that when the
 * session ends. apply() hands over the rules and starts the blockers, clear() stops them and
 * restores the hidden windows, and in between the tab blocker's signals widen or narrow the
 * application rules. The ids of hidden windows are written to the settings under the session's id
 * whenever the workspace signals a change, so a later run can take them back.
 */
#include "TarnwickApp/Blocking/SessionBlocking.h"

#include "Platform/Workspace/Workspace.h"
#include "TarnwickApp/Blocking/AppBlocker.h"
#include "TarnwickApp/Blocking/BlockingSettings.h"
#include "TarnwickApp/Blocking/BrowserTabBlocker.h"
#include "TarnwickApp/Sessions/SessionKeeper.h"

namespace tarnwick {

namespace {
QSet<QString> bundleIDs(const QList<GroupApp>& apps)
{
    QSet<QString> ids;
    for (const GroupApp& app : apps)
        ids.insert(app.bundleID);
    return ids;
}
} // namespace

SessionBlocking::SessionBlocking(AppBlocker& appBlocker, BrowserTabBlocker& browserTabBlocker,
    SessionKeeper& keeper, platform::Workspace& workspace, Settings& settings)
    : m_appBlocker(appBlocker)
    , m_browserTabBlocker(browserTabBlocker)
    , m_keeper(keeper)
    , m_workspace(workspace)
    , m_settings(settings)
{
    connect(&m_workspace, &platform::Workspace::hiddenWindowsChanged, this,
        &SessionBlocking::rememberHiddenWindows);
    connect(&m_appBlocker, &AppBlocker::knocked, this, &SessionEnforcing::knocked);
    connect(&m_browserTabBlocker, &BrowserTabBlocker::knocked, this, &SessionEnforcing::knocked);
    connect(&m_browserTabBlocker, &BrowserTabBlocker::automationDenied, this,
        &SessionBlocking::blockDeniedBrowser);
    connect(&m_browserTabBlocker, &BrowserTabBlocker::unseenWindowsChanged, this,
        &SessionBlocking::blockBrowserWithUnseenWindows);
}

SessionBlocking::~SessionBlocking()
{
    // Nothing may call back into this object while the members go.
    m_appBlocker.disconnect(this);
    m_browserTabBlocker.disconnect(this);
    m_workspace.disconnect(this);
}

void SessionBlocking::apply(const LockSession& session)
{
    if (m_sessionId != session.id) {
        // Set before adopting, because rememberHiddenWindows() deletes the stored list while there
        // is no session id. The adoption in turn comes before the save below, which overwrites
        // that list.
        m_sessionId = session.id;
        // A session enforced again after a restart takes back the windows it had hidden before.
        adoptRememberedWindows(session.id);
        rememberHiddenWindows();
    }
    // These rules start without any browser added for a denial or unseen windows. They must be in
    // place before the tab blocker starts, as its signals edit them and a later setRules() here
    // would wipe that out.
    m_appBlocker.setRules(AppBlocker::Rules {
        session.blockType, bundleIDs(session.apps), bundleIDs(session.allowedApps), {}, session.isStrict });
    m_appBlocker.clearQuitAsked();
    m_appBlocker.start();
    m_appBlocker.sweep();
    if (session.blocksWebsites)
        m_browserTabBlocker.start(session.blockType, session.websites, session.allowedWebsites);
    else
        m_browserTabBlocker.stop();
    m_keeper.arm();
}

void SessionBlocking::clear()
{
    // Stopped first, since the blocker would otherwise still be enforcing its rules while the
    // windows come back.
    m_appBlocker.stop();
    // The session's end gives back what it put away.
    // A session that ended while the program was not running (or at its first start after a restart)
    // gives back what it hid as well.
    if (!m_sessionId)
        adoptRememberedWindows(std::nullopt);
    m_appBlocker.restoreHiddenWindows();
    // Kept until the windows are back, so a change signalled during the restore does not delete
    // the list early. With the id gone, the next call removes the key.
    m_sessionId.reset();
    rememberHiddenWindows();
    m_browserTabBlocker.stop();
    m_keeper.disarm();
}

void SessionBlocking::adoptRememberedWindows(std::optional<QUuid> ofSession)
{
    const QStringList stored = m_settings.get(BlockingSettings::hiddenWindows);
    if (stored.isEmpty() || (ofSession && QUuid::fromString(stored.first()) != *ofSession))
        return;
    QList<quint64> windows;
    for (qsizetype i = 1; i < stored.size(); ++i) {
        bool ok = false;
        const quint64 window = stored[i].toULongLong(&ok);
        // A stored list of id, 12, 0, x yields only window 12: zero and text that is no number are
        // skipped.
        if (ok && window != 0)
            windows << window;
    }
    m_workspace.adoptHiddenWindows(windows);
}

void SessionBlocking::rememberHiddenWindows()
{
    const QList<quint64> windows = m_workspace.hiddenWindows();
    // Without a session (its end gave its windows back) or with nothing hidden, nothing is kept.
    if (!m_sessionId || windows.isEmpty()) {
        m_settings.remove(QString::fromUtf8(BlockingSettings::hiddenWindows.name));
        return;
    }
    QStringList stored { m_sessionId->toString(QUuid::WithoutBraces) };
    for (const quint64 window : windows)
        stored << QString::number(window);
    m_settings.set(BlockingSettings::hiddenWindows, stored);
}

void SessionBlocking::blockDeniedBrowser(const QString& bundleID)
{
    std::optional<AppBlocker::Rules> rules = m_appBlocker.rules();
    // After clear() the application blocker has no rules, so a late denial changes nothing.
    if (!rules)
        return;
    rules->extraBlockedBundleIDs.insert(bundleID);
    m_appBlocker.setRules(std::move(rules));
    m_appBlocker.sweep();
}

void SessionBlocking::blockBrowserWithUnseenWindows(const QString& bundleID, bool unseen)
{
    std::optional<AppBlocker::Rules> rules = m_appBlocker.rules();
    if (!rules)
        return;
    if (unseen)
        rules->unseenWindowBundleIDs.insert(bundleID);
    else
        rules->unseenWindowBundleIDs.remove(bundleID);
    m_appBlocker.setRules(std::move(rules));
    // Lifting the mark only narrows what is blocked, so just the other case needs a sweep.
    if (unseen)
        m_appBlocker.sweep();
}

} // namespace tarnwick
