/*
 * Answers a polling caller from state that is kept up to date in between. Desktop signals set and
 * clear bits for the reasons the user is away, and any bit left makes the answer empty. The
 * frontmost application is asked for on the spot, but a browser's host comes from a cached
 * reading, which a coroutine refreshes while the poll returns without waiting. Closing a tab
 * discards that cache and moves the generation on, so that a reading already under way cannot
 * restore what was discarded.
 */
#include "TarnwickApp/Frontmost/FrontmostWatcher.h"

#include "Platform/Browser/BrowserScriptWorker.h"
#include "Platform/DesktopState/DesktopState.h"
#include "Platform/Workspace/Workspace.h"
#include "TarnwickApp/AppLog.h"
#include "TarnwickApp/Blocking/BrowserTabBlocker.h"
#include "TarnwickApp/TimeLimits/HostMatching.h"
#include "TarnwickCore/Clock.h"

namespace tarnwick {

using platform::BrowserStatus;
using platform::DesktopState;

namespace {

// Gates both reading and closing, so an application outside the blocker's list is never asked
// about its tabs.
bool isKnownBrowser(const QString& bundleID)
{
    return BrowserTabBlocker::Browser::all().contains(BrowserTabBlocker::Browser { bundleID });
}

} // namespace

// The clock is kept as a plain reference and must outlive the watcher. The desktop and workspace
// are kept as guarded pointers, and the methods below cope with either of them having gone.
FrontmostWatcher::FrontmostWatcher(platform::DesktopState& desktop, platform::Workspace& workspace,
    platform::BrowserScripting& scripting, const Clock& clock, QString ownIdentifier, QObject* parent)
    : QObject(parent)
    , m_desktop(&desktop)
    , m_workspace(&workspace)
    , m_clock(clock)
    , m_ownIdentifier(std::move(ownIdentifier))
    , m_scripts(std::make_unique<platform::BrowserScriptWorker>(scripting, QStringLiteral("front-tab")))
{
    // Ties one pair of signals to one bit. The inner lambdas copy the reason because they outlive
    // this helper, and naming the watcher as context ends the connections when it is destroyed.
    const auto watch = [this, &desktop](auto awaySignal, auto backSignal, AwayReason reason) {
        connect(&desktop, awaySignal, this, [this, reason] { setAway(reason, true); });
        connect(&desktop, backSignal, this, [this, reason] { setAway(reason, false); });
    };
    watch(&DesktopState::willSleep, &DesktopState::didWake, AwayReason::systemAsleep);
    watch(&DesktopState::screenSaverStarted, &DesktopState::screenSaverStopped, AwayReason::screensAsleep);
    watch(&DesktopState::screenLocked, &DesktopState::screenUnlocked, AwayReason::screenLocked);
    watch(&DesktopState::sessionResignedActive, &DesktopState::sessionBecameActive,
        AwayReason::sessionInactive);
}

// Defined here because the header only declares the script worker, and destroying it through its
// unique pointer needs the full type.
FrontmostWatcher::~FrontmostWatcher() = default;

// Bits, not a counter, so a repeated signal changes nothing. With the screen saver on (2) and the
// screen locked (4) the value is 6; the saver stopping leaves 4, still away, and unlocking gives
// 0.
void FrontmostWatcher::setAway(AwayReason reason, bool away)
{
    if (away)
        m_awayReasons |= unsigned(reason);
    else
        m_awayReasons &= ~unsigned(reason);
}

// The tab is looked at last, so no reading is started while the user is away or this program is in
// front. A call can start a reading, so it is more than a plain query.
std::optional<FrontmostThing> FrontmostWatcher::current()
{
    if (isAsleep() || !m_workspace)
        return std::nullopt;
    // A desktop that is gone can no longer tell the idle time: count the user as present, as a
    // desktop without an idle counter does.
    const double idle = m_desktop ? m_desktop->idleSeconds() : 0.0;
    // The limit itself counts as away: 119.9 seconds idle is present, 120 is not.
    if (idle >= idleLimitSeconds)
        return std::nullopt;
    const std::optional<platform::RunningApplication> front = m_workspace->frontmostApplication();
    if (!front || !front->isRegular || front->identifier.isEmpty())
        return std::nullopt;
    if (!m_ownIdentifier.isEmpty() && front->identifier == m_ownIdentifier)
        return std::nullopt;
    // An unknown host does not hold back the answer; the application is still reported, just
    // without a site.
    return FrontmostThing { front->identifier,
        front->localizedName.isEmpty() ? front->identifier : front->localizedName,
        frontTabHost(front->identifier) };
}

// Never waits for the browser. It starts a reading if one is due, then returns what the cache
// holds, so the host may be missing until a first reading has come in.
std::optional<QString> FrontmostWatcher::frontTabHost(const QString& bundleID)
{
    if (!m_watchesSites || !isKnownBrowser(bundleID) || m_unreadableBrowsers.contains(bundleID))
        return std::nullopt;
    const QDateTime now = m_clock.now();
    // A clock set back counts as time enough, or readings would stop until it caught up again.
    if (!m_isReadingTab) {
        // Counted from the start of the last reading: after 1500 ms nothing happens, after 2000 ms
        // a new one starts. With none so far, the interval itself is used, which makes the first
        // one due at once.
        const qint64 sinceRead = m_lastTabRead ? m_lastTabRead->msecsTo(now) : readIntervalMs;
        if (sinceRead >= readIntervalMs || sinceRead < 0)
            startTabRead(bundleID);
    }
    if (m_frontTab && m_frontTab->bundleID == bundleID) {
        // Counted from the end of the reading, so 4999 ms is still served and 5000 ms is not. As
        // this is longer than the interval between readings, the previous host bridges the wait
        // for the next answer.
        const qint64 age = m_frontTab->at.msecsTo(now);
        if (age >= 0 && age < readLifetimeMs)
            return m_frontTab->host;
    }
    return std::nullopt;
}

void FrontmostWatcher::startTabRead(const QString& bundleID)
{
    // Set before the coroutine is called, because it starts running at once. If it finished
    // without suspending, setting the flag afterwards would leave it on and block all later
    // readings.
    m_isReadingTab = true;
    m_lastTabRead = m_clock.now();
    readFrontTab(bundleID, m_readGeneration);
}

// Takes its arguments by value, since references could dangle once it is suspended. The caller
// drops the task, and the coroutine runs on without it.
QCoro::Task<> FrontmostWatcher::readFrontTab(QString bundleID, quint64 generation)
{
    QPointer<FrontmostWatcher> self(this);
    const platform::FrontTabOutcome outcome = co_await m_scripts->frontTab(bundleID);
    if (!self)
        co_return; // the watcher went while the browser answered
    switch (outcome.status) {
    case BrowserStatus::refused:
        qCInfo(lcApp) << "The front tab of" << bundleID << "cannot be read:" << outcome.detail;
        // Recorded whatever the generation, because a refusal concerns the browser and not one
        // tab. From then on frontTabHost returns before it starts a reading or looks at the cache.
        m_unreadableBrowsers.insert(bundleID);
        break;
    case BrowserStatus::failed:
        qCDebug(lcApp) << "Reading the front tab of" << bundleID << "failed:" << outcome.detail;
        // Stored without a host, so a failure replaces the earlier site instead of letting it be
        // counted further.
        if (generation == m_readGeneration)
            m_frontTab = FrontTabReading { bundleID, std::nullopt, m_clock.now() };
        break;
    case BrowserStatus::answered:
        // A reading begun at generation 3 is dropped if a close has moved the count to 4
        // meanwhile.
        if (generation == m_readGeneration) {
            const std::optional<QString> url
                = outcome.value ? std::optional(outcome.value->url) : std::nullopt;
            m_frontTab = FrontTabReading { bundleID, hostOf(url), m_clock.now() };
        }
        break;
    }
    // Reached for every outcome, dropped readings included; if it were skipped, no further reading
    // could start.
    m_isReadingTab = false;
}

void FrontmostWatcher::closeFrontTab(const QString& bundleID, const QString& site)
{
    if (!isKnownBrowser(bundleID))
        return;
    // Whatever was read so far may show the tab about to close.
    m_frontTab.reset();
    ++m_readGeneration;
    closeFrontTabIfMatching(bundleID, site);
}

// Reads the tab afresh instead of relying on the cache, which may be seconds old, and goes on to
// close only if the host still matches the site.
QCoro::Task<> FrontmostWatcher::closeFrontTabIfMatching(QString bundleID, QString site)
{
    QPointer<FrontmostWatcher> self(this);
    struct InFlight
    {
        QPointer<FrontmostWatcher> watcher;
        ~InFlight()
        {
            // Runs on every way out, early returns included, so the count comes back down. The
            // guarded pointer is needed because this coroutine can outlive the watcher.
            if (watcher)
                --watcher->m_closesInFlight;
        }
    } inFlight { self };
    ++m_closesInFlight;
    const platform::FrontTabOutcome read = co_await m_scripts->frontTab(bundleID);
    // A refusal here does not make the browser unreadable: only readings decide that.
    if (!self || !read.isAnswered() || !read.value)
        co_return;
    const std::optional<QString> host = hostOf(read.value->url);
    if (!host || !hostMatchesSite(*host, site))
        co_return; // the user has moved on to another site
    // The browser closes the tab only if it still shows this very address.
    const platform::CloseTabOutcome closed
        = co_await m_scripts->closeTab(bundleID, read.value->window, read.value->index, read.value->url);
    // A failed close is only logged and not tried again. Nothing of the watcher is used after this
    // second wait except through the guard above, so it needs no further check that the watcher
    // exists.
    if (!closed.isAnswered())
        qCDebug(lcApp) << "Closing the front tab of" << bundleID << "failed:" << closed.detail;
}

void FrontmostWatcher::hideApp(const QString& bundleID)
{
    // Applications without an identifier all share the empty one; never hide them together.
    if (bundleID.isEmpty() || !m_workspace)
        return;
    // Goes through the whole list, since several running copies can share one identifier.
    for (const platform::RunningApplication& application : m_workspace->runningApplications()) {
        if (application.identifier == bundleID && !application.isHidden && !application.isTerminated)
            m_workspace->hide(application);
    }
}

std::optional<QString> FrontmostWatcher::hostOf(const std::optional<QString>& address)
{
    if (!address)
        return std::nullopt;
    return webPageHost(*address, WwwPrefix::drop);
}

} // namespace tarnwick
