/*
 * Closes tabs on blocked sites by listing the tabs of running supported browsers again and again
 * and checking each host against the session's rules. start() stores the rules and subscribes to
 * the workspace, poll() picks the browsers and decides whether the timer runs, and the coroutine
 * runPoll() visits them one after another. m_isPolling keeps a single poll in flight, while
 * m_pollAgain holds one request that came in meanwhile. stop() raises m_generation, by which a
 * suspended poll learns that its results are unwanted.
 */
#include "TarnwickApp/Blocking/BrowserTabBlocker.h"

#include "Platform/Browser/BrowserScriptWorker.h"
#include "Platform/Browser/Browsers.h"
#include "TarnwickApp/AppLog.h"
#include "TarnwickApp/TimeLimits/HostMatching.h"

#include <algorithm>
#include <utility>

namespace tarnwick {

using platform::BrowserStatus;
using platform::BrowserTab;

const QList<BrowserTabBlocker::Browser>& BrowserTabBlocker::Browser::all()
{
    static const QList<Browser> browsers = [] {
        QList<Browser> list;
        for (const platform::BrowserInfo& info : platform::supportedBrowsers())
            list << Browser { info.id };
        return list;
    }();
    return browsers;
}

BrowserTabBlocker::BrowserTabBlocker(platform::Workspace& workspace, platform::BrowserScripting& scripting,
    TimerFactory& timers, const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_workspace(&workspace)
    , m_timers(timers)
    , m_clock(clock)
    , m_scripts(std::make_unique<platform::BrowserScriptWorker>(scripting, QStringLiteral("tab-blocker")))
{ }

BrowserTabBlocker::~BrowserTabBlocker() = default;

void BrowserTabBlocker::start(
    AppGroupBlockingType blockType, const QStringList& listedSites, const QStringList& allowedSites)
{
    // Only an empty block list has nothing to do. An empty allow list still closes every web page
    // whose host is not in allowedSites, so it carries on.
    if (blockType == AppGroupBlockingType::block && listedSites.isEmpty()) {
        stop();
        return;
    }
    m_rules = Rules { blockType, listedSites, allowedSites };
    m_matching.emplace(*m_rules);
    m_deniedBrowsers.clear();
    for (const QString& browser : std::exchange(m_unseenWindows, {}))
        Q_EMIT unseenWindowsChanged(browser, false);
    if (m_workspace && m_observers.isEmpty()) {
        using platform::RunningApplication;
        using platform::Workspace;
        const auto launched = [this](const RunningApplication& app) { noticeApplication(app, true); };
        const auto shown = [this](const RunningApplication& app) { noticeApplication(app, false); };
        m_observers << connect(m_workspace, &Workspace::applicationLaunched, this, launched)
                    << connect(m_workspace, &Workspace::applicationActivated, this, shown)
                    << connect(m_workspace, &Workspace::applicationUnhidden, this, shown);
    }
    // While the ticks run, the next one uses the new rules.
    if (isTicking())
        return;
    // The timer is created but not started: poll() does that once it finds a browser to reach. Its
    // mere existence is what isRunning() reports.
    if (!m_timer)
        m_timer = m_timers.makeTimer();
    pollSoon();
}

void BrowserTabBlocker::stop()
{
    m_rules.reset();
    m_matching.reset();
    if (m_timer)
        m_timer->stop();
    m_timer.reset();
    for (const QMetaObject::Connection& observer : std::exchange(m_observers, {}))
        disconnect(observer);
    m_launchedAt.clear();
    m_pollAgain = false;
    // A poll suspended with generation 4 finds 5 when it resumes and drops out. m_isPolling is
    // left alone, since that poll is still in flight and clears the flag itself; a start() before
    // then is queued through m_pollAgain.
    ++m_generation;
    m_unseenWindows.clear();
}

void BrowserTabBlocker::noticeApplication(const platform::RunningApplication& application, bool launched)
{
    if (!m_matching || !Browser::all().contains(Browser { application.identifier })
        || m_deniedBrowsers.contains(application.identifier))
        return;
    // One that comes forward or back is polled by the running ticks as before; it wakes resting ones
    // when it reopened windows from a process that kept running (no launch is seen then).
    if (launched)
        m_launchedAt.insert(application.identifier, m_clock.now());
    else if (isTicking())
        return;
    pollSoon();
}

void BrowserTabBlocker::pollSoon()
{
    if (m_isPolling)
        m_pollAgain = true;
    else
        poll();
}

bool BrowserTabBlocker::isWithinLaunchGrace(const QString& bundleID) const
{
    const auto launched = m_launchedAt.constFind(bundleID);
    // Launched at 10000 ms, a browser is within the grace at 14999 and out of it at 15000. One
    // that was running before start() has no entry and gets no grace.
    return launched != m_launchedAt.cend() && launched->msecsTo(m_clock.now()) < launchGraceMs;
}

void BrowserTabBlocker::poll()
{
    if (!m_matching || m_isPolling || !m_workspace)
        return;
    QSet<QString> running;
    QSet<QString> withPrivateWindows;
    for (const platform::RunningApplication& application : m_workspace->runningApplications()) {
        running.insert(application.identifier);
        if (application.hasPrivateWindow && !application.isTerminated)
            withPrivateWindows.insert(application.identifier);
    }
    QStringList targets;
    for (const Browser& browser : Browser::all()) {
        if (running.contains(browser.bundleID) && !m_deniedBrowsers.contains(browser.bundleID))
            targets << browser.bundleID;
        // A browser that quit or was blocked whole anyway has no windows left to worry about.
        else if (m_unseenWindows.contains(browser.bundleID))
            setUnseenWindows(browser.bundleID, false);
    }
    // Nothing to speak to: the ticks rest until a browser is seen starting.
    if (targets.isEmpty()) {
        // The timer is stopped but kept, so isRunning() stays true and noticeApplication() can
        // wake the ticks through pollSoon().
        if (m_timer)
            m_timer->stop();
        return;
    }
    if (m_timer && !m_timer->isActive())
        m_timer->start(pollIntervalMs, [this] { poll(); });
    // Set before the call because the coroutine runs at once up to its first suspension. It gets
    // the matching by value, so a start() or stop() during a wait cannot change the rules under
    // it.
    m_isPolling = true;
    runPoll(std::move(targets), std::move(withPrivateWindows), *m_matching, m_generation);
}

void BrowserTabBlocker::setUnseenWindows(const QString& bundleID, bool unseen)
{
    if (unseen == m_unseenWindows.contains(bundleID))
        return;
    if (unseen)
        m_unseenWindows.insert(bundleID);
    else
        m_unseenWindows.remove(bundleID);
    Q_EMIT unseenWindowsChanged(bundleID, unseen);
}

QCoro::Task<> BrowserTabBlocker::runPoll(
    QStringList targets, QSet<QString> withPrivateWindows, Matching matching, quint64 generation)
{
    QPointer<BrowserTabBlocker> self(this);
    // After a stop, or once the blocker is gone, nothing more is closed or reported.
    const auto stale = [&] { return !self || self->m_generation != generation; };
    for (const QString& browser : std::as_const(targets)) {
        const platform::TabListOutcome listed = co_await m_scripts->listTabs(browser);
        if (stale())
            break;
        // Checked before the denial below, which would put a freshly started browser out of reach
        // until the next start().
        if (listed.status == BrowserStatus::refused && isWithinLaunchGrace(browser))
            continue;
        if (listed.status == BrowserStatus::refused) {
            qCInfo(lcApp) << "Browser" << browser << "cannot be scripted:" << listed.detail;
            m_deniedBrowsers.insert(browser);
            Q_EMIT automationDenied(browser);
            continue;
        }
        // A failure is tried again at the next poll; logging it would repeat every 2 seconds.
        if (listed.status == BrowserStatus::failed)
            continue;
        // Stays false when no private window is open, which withdraws an earlier report.
        bool unseen = false;
        if (withPrivateWindows.contains(browser)) {
            // Anything but a clear yes (an older extension, a failure) leaves those windows unseen.
            const platform::IncognitoAccessOutcome access = co_await m_scripts->incognitoAccess(browser);
            if (stale())
                break;
            unseen = !access.isAnswered() || !access.value;
        }
        setUnseenWindows(browser, unseen);
        QList<BrowserTab> blocked;
        for (const BrowserTab& tab : listed.value) {
            if (shouldClose(tab.url, matching))
                blocked << tab;
        }
        // From the back, so closing a tab never moves one still to be closed.
        std::sort(blocked.begin(), blocked.end(), [](const BrowserTab& a, const BrowserTab& b) {
            // Tabs at (window 1, index 2), (2, 0) and (1, 5) are closed in the order (2, 0), (1,
            // 5), (1, 2). Closing index 2 first would shift index 5 to 4.
            return a.window != b.window ? a.window > b.window : a.index > b.index;
        });
        QStringList hosts;
        for (const BrowserTab& tab : std::as_const(blocked)) {
            // The browser closes the tab only if it still shows this address.
            co_await m_scripts->closeTab(browser, tab.window, tab.index, tab.url);
            // This leaves only the inner loop; the same test after it ends the whole poll before a
            // knock is sent.
            if (stale())
                break;
            if (const std::optional<QString> host = webPageHost(tab.url, WwwPrefix::drop))
                hosts << *host;
        }
        if (stale())
            break;
        if (!hosts.isEmpty())
            Q_EMIT knocked(SessionKnock { hosts.first(), std::nullopt });
    }
    // The blocker may have been destroyed during a wait, so no member is touched before this
    // check. A merely stopped one goes on, to free m_isPolling for the next start().
    if (!self)
        co_return;
    m_isPolling = false;
    // The flag is cleared before polling, so a request made during the new poll is kept. After a
    // stop(), poll() returns at once because there is no matching.
    if (std::exchange(m_pollAgain, false))
        poll();
}

BrowserTabBlocker::Matching::Matching(const Rules& rules)
    : blockType(rules.blockType)
    , listedSites(rules.listedSites, SitePath::keep)
    , allowedSites(rules.allowedSites, SitePath::keep)
{ }

bool BrowserTabBlocker::shouldClose(const QString& url, AppGroupBlockingType blockType,
    const QStringList& listedSites, const QStringList& allowedSites)
{
    return shouldClose(url, Matching(Rules { blockType, listedSites, allowedSites }));
}

// A listed host is closed under block and kept under allow; an unlisted one the other way round.
// allowedSites is asked first, so a host on both lists stays open even under block.
bool BrowserTabBlocker::shouldClose(const QString& url, const Matching& matching)
{
    const std::optional<QString> host = webPageHost(url, WwwPrefix::keep);
    if (!host)
        return false;
    if (matching.allowedSites.matches(*host))
        return false;
    if (matching.listedSites.matches(*host))
        return matching.blockType == AppGroupBlockingType::block;
    return matching.blockType == AppGroupBlockingType::allow;
}

bool BrowserTabBlocker::hostMatches(const QString& host, const QString& site)
{
    // A path stays in the site, so a site that names one matches no host.
    return hostMatchesNormalizedSite(canonicalHost(host), normalizedSite(site, SitePath::keep));
}

} // namespace tarnwick
