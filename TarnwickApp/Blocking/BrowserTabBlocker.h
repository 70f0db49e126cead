#pragma once

#include "Platform/Workspace/Workspace.h"
#include "TarnwickApp/Sessions/SessionKnock.h"
#include "TarnwickApp/TimeLimits/SiteList.h"
#include "TarnwickCore/AppGroupBlockingType.h"
#include "TarnwickCore/Clock.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace tarnwick::platform {
class BrowserScripting;
class BrowserScriptWorker;
} // namespace tarnwick::platform

namespace tarnwick {

// Closes the browser tabs of websites a running session blocks: every 2 seconds it lists the tabs of
// each running browser, closes the blocked ones and reports one knock per browser and poll that
// closed any. A browser that cannot be scripted is reported once and left alone until the next start.
// While no browser it can reach runs, nothing ticks: a browser seen starting is checked at once and
// the ticks resume; the first tick that finds none left rests them again.
// A browser with a private window open whose extension may not look into private windows has tabs
// nobody can see: it is reported while that lasts, so it can be blocked whole.
// The browsers are reached through a serial worker thread; results come back to the main thread.
class BrowserTabBlocker final : public QObject
{
    Q_OBJECT

public:
    struct Rules
    {
        AppGroupBlockingType blockType = AppGroupBlockingType::block;
        QStringList listedSites;
        QStringList allowedSites;

        bool operator==(const Rules&) const = default;
    };

    // A session's sites as the tab checks use them: normalised once when the rules are set.
    struct Matching
    {
        AppGroupBlockingType blockType = AppGroupBlockingType::block;
        SiteList listedSites;
        SiteList allowedSites;

        explicit Matching(const Rules& rules);
    };

    // A browser whose tabs can be reached, named by its desktop-entry id.
    struct Browser
    {
        QString bundleID;

        bool operator==(const Browser&) const = default;
        // Every supported browser, in the order polls visit them.
        static const QList<Browser>& all();
    };

    static constexpr int pollIntervalMs = 2000;
    // A browser that has just started may be asked before its extension has reached the bridge: for
    // this long after its launch a refusal counts as a failure, tried again at the next poll.
    static constexpr int launchGraceMs = 5000;

    BrowserTabBlocker(platform::Workspace& workspace, platform::BrowserScripting& scripting,
        TimerFactory& timers, const Clock& clock, QObject* parent = nullptr);
    ~BrowserTabBlocker() override;

    // Begins polling with these rules, or re-aims a running poll at them. A block list without sites
    // has nothing to close and stops instead.
    void start(
        AppGroupBlockingType blockType, const QStringList& listedSites, const QStringList& allowedSites);
    // Stops polling; what a poll still in flight brings back is dropped.
    void stop();
    // One poll, unless one is in flight already. It also decides whether the ticks run: only while a
    // browser it can reach is running.
    void poll();

    const std::optional<Rules>& rules() const { return m_rules; }
    // Started with rules, whether or not a browser runs to be polled.
    bool isRunning() const { return m_timer != nullptr; }
    // The 2-second ticks run.
    bool isTicking() const { return m_timer && m_timer->isActive(); }
    bool isPolling() const { return m_isPolling; }
    const QSet<QString>& deniedBrowsers() const { return m_deniedBrowsers; }
    const QSet<QString>& browsersWithUnseenWindows() const { return m_unseenWindows; }

    // Whether a page at this address is to be closed: only http and https pages; an always-allowed
    // site wins, then the session's own sites decide by the block type.
    static bool shouldClose(const QString& url, AppGroupBlockingType blockType,
        const QStringList& listedSites, const QStringList& allowedSites);
    static bool shouldClose(const QString& url, const Matching& matching);
    // Whether a (lower-case) host is the site's domain or one of its subdomains.
    static bool hostMatches(const QString& host, const QString& site);

Q_SIGNALS:
    // One poll closed blocked tabs in a browser (`knock` names the first host closed).
    void knocked(const tarnwick::SessionKnock& knock);
    // The browser refused to be scripted; it is skipped until the next start.
    void automationDenied(const QString& bundleID);
    // The browser has private windows its extension cannot see (true), or no longer has (false).
    void unseenWindowsChanged(const QString& bundleID, bool unseen);

private:
    QCoro::Task<> runPoll(
        QStringList targets, QSet<QString> withPrivateWindows, Matching matching, quint64 generation);
    void setUnseenWindows(const QString& bundleID, bool unseen);
    // A browser launched, came forward or was unhidden: checks it when nothing else will soon.
    void noticeApplication(const platform::RunningApplication& application, bool launched);
    bool isWithinLaunchGrace(const QString& bundleID) const;
    // Polls now, or as soon as the poll in flight has ended (ticks in between are still dropped).
    void pollSoon();

    QPointer<platform::Workspace> m_workspace;
    TimerFactory& m_timers;
    const Clock& m_clock;
    std::unique_ptr<platform::BrowserScriptWorker> m_scripts;
    std::optional<Rules> m_rules;
    std::optional<Matching> m_matching;
    std::unique_ptr<RepeatingTimer> m_timer;
    bool m_isPolling = false;
    // A poll asked for while one was in flight (a start, a browser launch): made when that one ends.
    bool m_pollAgain = false;
    // The workspace's notifications of launches, activations and unhides, held while started.
    QList<QMetaObject::Connection> m_observers;
    // When each browser was last seen launching while started.
    QHash<QString, QDateTime> m_launchedAt;
    QSet<QString> m_deniedBrowsers;
    QSet<QString> m_unseenWindows;
    // Moves on at every stop, so a poll can tell that its results are no longer wanted.
    quint64 m_generation = 0;
};

} // namespace tarnwick
