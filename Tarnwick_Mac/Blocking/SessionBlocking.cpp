/*
 * Turns a lock session into running blockers: apply() sets up app blocking, tab blocking and the
 * keeper, and clear() undoes all three. Knocks from both blockers leave through one signal. When
 * the tab blocker reports a browser it cannot watch, that browser is added to the app blocker's
 * rules instead.
 */
#include "Tarnwick_Mac/Blocking/SessionBlocking.h"

#include "Tarnwick_Mac/Blocking/AppBlocker.h"
#include "Tarnwick_Mac/Blocking/BrowserTabBlocker.h"
#include "Tarnwick_Mac/Sessions/SessionKeeper.h"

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

SessionBlocking::SessionBlocking(
    AppBlocker& appBlocker, BrowserTabBlocker& browserTabBlocker, SessionKeeper& keeper)
    : m_appBlocker(appBlocker)
    , m_browserTabBlocker(browserTabBlocker)
    , m_keeper(keeper)
{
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
}

void SessionBlocking::apply(const LockSession& session)
{
    // Built afresh from the session, so browsers added while earlier rules applied are not carried
    // over.
    m_appBlocker.setRules(AppBlocker::Rules {
        session.blockType, bundleIDs(session.apps), bundleIDs(session.allowedApps), {}, session.isStrict });
    m_appBlocker.clearQuitAsked();
    m_appBlocker.start();
    // Comes after the rules are set, so apps already open are checked against the new session.
    m_appBlocker.sweep();
    // The stop matters when a session without website blocking follows one that had it.
    if (session.blocksWebsites)
        m_browserTabBlocker.start(session.blockType, session.websites, session.allowedWebsites);
    else
        m_browserTabBlocker.stop();
    m_keeper.arm();
}

void SessionBlocking::clear()
{
    m_appBlocker.stop();
    // The session's end gives back what it put away.
    m_appBlocker.restoreHiddenWindows();
    m_browserTabBlocker.stop();
    m_keeper.disarm();
}

void SessionBlocking::blockDeniedBrowser(const QString& bundleID)
{
    // This is a copy, so the edit takes effect only through setRules(). Without rules there is
    // nothing to extend, and the report is dropped.
    std::optional<AppBlocker::Rules> rules = m_appBlocker.rules();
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
    // Only a newly blocked browser calls for a sweep; lifting the entry just changes the rules.
    if (unseen)
        m_appBlocker.sweep();
}

} // namespace tarnwick
