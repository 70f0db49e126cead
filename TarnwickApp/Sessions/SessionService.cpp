/*
 * Takes a lock session from its start, through storing, blocking and goal checks, to its end with
 * an outcome. The methods start and load fill m_activeSession; unlock, endEarly, emergencyExit,
 * checkGoal and a load that finds an overdue session all end it through finish. Starting and
 * finishing write the repository first, so a store error leaves the session in memory as it was.
 * Blocking and history sync report back through signals whose slots update that same session.
 * Slots run by started and finished may delete the service, so a QPointer is tested before members
 * are used again.
 */
#include "TarnwickApp/Sessions/SessionService.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickAnalytics/RecoveryAnalyticsEvent.h"
#include "TarnwickAnalytics/SessionAnalyticsEvent.h"
#include "TarnwickApp/AppLog.h"
#include "TarnwickApp/Sessions/SessionError.h"
#include "TarnwickCore/AppGroupRules.h"
#include "TarnwickCore/DetailedError.h"
#include "TarnwickCore/Observable.h"
#include "TarnwickCore/PresetAppGroup.h"
#include "TarnwickCore/SessionRules.h"

#include <QPointer>
#include <algorithm>

namespace tarnwick {
namespace {

// Goal limits in minutes, both ends included: a manual session may run 15 to 1380, a scheduled one
// 1 to 1380.
constexpr int minimumManualGoal = 15;
constexpr int minimumScheduledGoal = 1;
constexpr int maximumGoal = 1380;

SessionEndReason endReason(LockSession::Outcome outcome)
{
    switch (outcome) {
    case LockSession::Outcome::completed:
        return SessionEndReason::goalReached;
    case LockSession::Outcome::unlocked:
    case LockSession::Outcome::endedEarly:
        return SessionEndReason::manual;
    case LockSession::Outcome::emergency:
        return SessionEndReason::emergencyExit;
    }
    // Reached only by a value outside the enumerators above. With no default label, a compiler can
    // warn when a new outcome is left unhandled.
    return SessionEndReason::manual;
}

} // namespace

// The collaborators are kept as references and must outlive the service. The calendar is kept as a
// function, so each leaderboard call asks for it afresh.
SessionService::SessionService(SessionRepository& repository, AnalyticsHub& analytics,
    SessionEnforcing& blocking, SessionHistorySyncing& historySync, EmergencyExitCounting& emergencyExits,
    SessionCompletionNotifying& notifier, const Clock& clock, TimerFactory& timers,
    std::function<UserCalendar()> calendar, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_analytics(analytics)
    , m_blocking(blocking)
    , m_historySync(historySync)
    , m_emergencyExits(emergencyExits)
    , m_notifier(notifier)
    , m_clock(clock)
    , m_timers(timers)
    , m_calendar(calendar ? std::move(calendar) : [] { return UserCalendar::current(); })
{
    connect(&m_blocking, &SessionEnforcing::knocked, this, &SessionService::handleKnock);
    connect(&m_historySync, &SessionHistorySyncing::synced, this, [this](const LockSession& session) {
        // No exception may leave a slot; the record is uploaded again at the next sync.
        try {
            markHistorySynced(session);
        } catch (...) {
            qCWarning(lcApp) << "A synchronised session could not be marked:"
                             << describeError(std::current_exception());
        }
    });
}

SessionService::~SessionService() = default;

QDateTime SessionService::now() const
{
    return m_clock.now();
}

// Each change of m_activeSession goes through here, so a direct assignment elsewhere would bypass
// activeSessionChanged and its listeners.
void SessionService::setActiveSession(std::optional<LockSession> session)
{
    tarnwick::setAndNotify(this, m_activeSession, std::move(session), &SessionService::activeSessionChanged);
}

void SessionService::setRecentSessions(QList<LockSession> sessions)
{
    tarnwick::setAndNotify(
        this, m_recentSessions, std::move(sessions), &SessionService::recentSessionsChanged);
}

void SessionService::setLoadingError(std::exception_ptr error)
{
    tarnwick::setAndNotify(this, m_loadingError, std::move(error), &SessionService::loadingErrorChanged);
}

void SessionService::start(const AppGroup& group, const AppGroup& alwaysAllowed,
    std::optional<int> goalMinutes, bool strict, std::optional<QUuid> scheduleId)
{
    if (m_activeSession)
        throw SessionError::alreadyRunning();
    if (!AppGroupRules::isValidNameLength(group.name))
        throw SessionError::invalidGroup();
    if (!group.hasSomethingToBlock())
        throw SessionError::invalidGroup();
    if (group.id == PresetAppGroup::exceptions().id)
        throw SessionError::invalidGroup();
    // No goal means an open-ended session and skips the range check. A goal of 5 passes with a
    // scheduleId, where the minimum is 1, but throws without one, where it is 15.
    if (goalMinutes) {
        const int minimum = scheduleId ? minimumScheduledGoal : minimumManualGoal;
        if (*goalMinutes < minimum || *goalMinutes > maximumGoal)
            throw SessionError::invalidLength();
    }

    bool isFirstSession = false;
    // Asked before the new session is saved. Only ended, kept sessions are fetched, so a user
    // whose earlier sessions were all discarded still counts as starting the first. The answer
    // serves analytics alone, so a store error becomes false instead of stopping the start.
    try {
        isFirstSession = m_repository.fetchRecent(1).isEmpty();
    } catch (...) {
        isFirstSession = false;
    }

    LockSession session;
    session.id = QUuid::createUuid();
    // A scheduled session counts from the minute it started in, so that its whole minutes end on the
    // schedule's end minute rather than seconds after it.
    const QDateTime startedAt = now();
    // The remainder is the part past the whole minute: 09:00:42.500 leaves 42500 ms, which puts
    // the start at 09:00:00.000. A manual session keeps its exact time.
    session.startTime = scheduleId ? startedAt.addMSecs(-(startedAt.toMSecsSinceEpoch() % 60000)) : startedAt;
    // The group's contents are copied into the session, so editing the group later does not change
    // what this session holds.
    session.groupId = group.id;
    session.groupName = group.name;
    session.blockType = group.blockType;
    session.apps = group.apps;
    session.websites = group.blocksWebsites ? group.websites : QStringList();
    session.blocksWebsites = group.blocksWebsites;
    session.allowedApps = alwaysAllowed.apps;
    session.allowedWebsites = alwaysAllowed.websites;
    session.goalMinutes = goalMinutes;
    // Strictness needs a goal: with strict set but no goal the session is stored as not strict,
    // and unlock can end it.
    session.isStrict = goalMinutes && strict;
    session.scheduleId = scheduleId;

    // The last step that may refuse the start: if it throws, no session is held and no blocking
    // has been applied.
    m_repository.save(session);

    QPointer<SessionService> self(this);
    // The session must be held before blocking begins, because handleKnock drops a knock that
    // finds no active session, and before startTicker, which reads the goal from it.
    setActiveSession(session);
    m_blocking.apply(session);
    startTicker();
    m_notifier.scheduleCompletion(session);
    Q_EMIT started(session);
    if (!self)
        return;

    SessionStartAnalyticsDetails start;
    start.source = session.startSource();
    if (group.blocksWebsites)
        start.websitesCount = int(session.websites.size());
    start.blocksWebsites = group.blocksWebsites;
    start.isFirstSession = isFirstSession;
    start.activeSessionsCount = 1;
    start.daysSinceInstall = m_analytics.daysSinceInstall();
    if (const auto opened = m_analytics.consumeRecentNotificationOpen())
        start.recentNotification
            = SessionStartAnalyticsDetails::RecentNotification { opened->type, opened->minutesAgo };
    m_analytics.track(SessionAnalyticsEvent::started(session.analyticsDetails(), start));

    const QString feature = !goalMinutes ? QStringLiteral("open_ended_session")
        : session.isStrict               ? QStringLiteral("strict_session")
                                         : QStringLiteral("timed_session");
    m_analytics.trackFeatureUsed(AnalyticsFeature(feature));

    m_historySync.sync(session);
}

void SessionService::load()
{
    std::optional<LockSession> running;
    // A failure here returns before anything else is touched, so a session already held stays held
    // and blocked.
    try {
        running = m_repository.fetchActive();
    } catch (...) {
        setLoadingError(std::current_exception());
        return;
    }

    if (!running) {
        // After a switch of account the previous account's session may still be held here; it must not
        // be stored into, or uploaded for, the account whose store is now loaded.
        if (m_activeSession) {
            stopTicker();
            setActiveSession(std::nullopt);
        }
        // Cleared even when no session was held in memory, as after a launch, so that blocking
        // agrees with the store.
        m_blocking.clear();
    } else if (const auto goalEnd = running->goalEndTime(); goalEnd && running->isGoalReached(now())) {
        // An overdue session ends at its goal, not at the time of loading: 25 minutes begun at
        // 09:00 and loaded at 11:00 end at 09:25. The false argument means finished is emitted but
        // ended is not.
        try {
            finish(*running, LockSession::Outcome::completed, *goalEnd, false);
        } catch (...) {
            setLoadingError(std::current_exception());
            return;
        }
    } else {
        // Restoring continues a session that was already announced, so neither started nor the
        // start analytics are sent again.
        setActiveSession(*running);
        m_blocking.apply(*running);
        startTicker();
    }

    // Read after the branches above, so a session completed there is already in the store and
    // appears in the list. A failed fetch keeps the previous list.
    try {
        QList<LockSession> recent = m_repository.fetchRecent(recentSessionsLimit);
        setRecentSessions(std::move(recent));
        setLoadingError(nullptr);
    } catch (...) {
        setLoadingError(std::current_exception());
    }
}

void SessionService::unlock()
{
    if (!m_activeSession || m_activeSession->goalMinutes)
        throw SessionError::cantEndYet();
    finish(*m_activeSession, LockSession::Outcome::unlocked, now(), true);
}

void SessionService::endEarly()
{
    if (!m_activeSession || !m_activeSession->goalMinutes || m_activeSession->isStrict)
        throw SessionError::cantEndYet();
    finish(*m_activeSession, LockSession::Outcome::endedEarly, now(), true);
}

QCoro::Task<> SessionService::emergencyExit()
{
    if (!m_activeSession)
        throw SessionError::cantEndYet();
    // A copy, because m_activeSession may change during the wait and is empty after finish, while
    // the id check and the analytics still need these values.
    const LockSession session = *m_activeSession;

    QPointer<SessionService> self(this);
    const EmergencyExitUse used = co_await m_emergencyExits.use();
    if (!self)
        co_return;
    // The wait may have let the session end another way (the ticker reached its goal, a load after a
    // switch of account): never finish it twice, and never finish a different one.
    if (!m_activeSession || m_activeSession->id != session.id) {
        qCInfo(lcApp) << "The session ended while an emergency exit was being spent";
        co_return;
    }
    // Taken after the wait, so the time spent on it belongs to the session. The record and the
    // analytics share this one value.
    const QDateTime endTime = now();
    // The current value, so knocks counted during the wait are kept.
    finish(*m_activeSession, LockSession::Outcome::emergency, endTime, true);
    if (!self)
        co_return;

    EmergencyExitAnalyticsDetails details;
    details.context = used.countedByBackend ? QStringLiteral("authed") : QStringLiteral("offline");
    details.reason = QStringLiteral("unspecified");
    details.usesRemaining = used.remaining;
    details.source = QStringLiteral("session");
    details.activeSessionCount = 1;
    details.minutesSinceSessionStart = session.elapsedMinutes(endTime);
    details.appGroupKinds = QStringList { AppGroup::analyticsKind(session.groupId) };
    m_analytics.track(RecoveryAnalyticsEvent::emergencyModeUsed(details));
}

QCoro::Task<QList<BlockedTotal>> SessionService::leaderboard(LeaderboardRange range) const
{
    const QDateTime since = leaderboardStartDate(range, now(), m_calendar());
    // The service is not touched once the read is under way.
    try {
        // Awaiting inside the try block is what lets a failure of the read be caught here and
        // turned into an empty list.
        co_return co_await m_repository.blockedTotalsSince(since);
    } catch (...) {
        co_return QList<BlockedTotal> {};
    }
}

void SessionService::handleKnock(const SessionKnock& knock)
{
    if (!m_activeSession)
        return;
    LockSession updated = *m_activeSession;
    // The count changes in memory first and survives a failed save: if storing knock 3 fails, the
    // next save of the session writes the total including it.
    updated.knocks += 1;
    setActiveSession(updated);
    try {
        m_repository.save(updated);
    } catch (...) {
        qCWarning(lcApp) << "A knock could not be stored:" << describeError(std::current_exception());
    }
    Q_EMIT knocked(updated, knock);
}

void SessionService::markHistorySynced(const LockSession& session)
{
    // The held session is marked, not the acknowledged copy, so knocks counted since the upload
    // are kept.
    if (m_activeSession && m_activeSession->id == session.id) {
        LockSession updated = *m_activeSession;
        updated.historySynced = true;
        setActiveSession(updated);
        m_repository.save(updated);
        return;
    }
    // The acknowledgement of a running record that arrives after the session ended must not replace
    // the stored ended session.
    if (session.isActive())
        return;
    LockSession synced = session;
    synced.historySynced = true;
    m_repository.save(synced);
}

void SessionService::finish(
    const LockSession& session, LockSession::Outcome outcome, const QDateTime& endTime, bool callOnEnded)
{
    // Copied first, since callers pass *m_activeSession itself and clearing it below would destroy
    // what the reference points to.
    LockSession ended = session;
    ended.endTime = endTime;
    ended.outcome = outcome;
    const int elapsed = ended.elapsedMinutes(endTime);
    // A session of exactly the minimum length is kept. A discarded one is still stored, reported
    // and synchronised, but stays out of the recent list.
    ended.isDiscarded = elapsed < SessionRules::minimumSessionMinutes;
    // An upload of the running record does not cover its end, so the ended record counts as not
    // yet synchronised.
    ended.historySynced = false;

    // If this throws, the session is still active, blocked and timed. The retry in checkGoal
    // depends on nothing having changed before this line.
    m_repository.save(ended);

    // A session that reached its goal keeps its scheduled completion notification; any other end
    // withdraws it.
    if (outcome != LockSession::Outcome::completed)
        m_notifier.cancel(ended);
    // Emptied before finished and ended are emitted, so a slot may start the next session without
    // meeting alreadyRunning.
    setActiveSession(std::nullopt);
    stopTicker();
    m_blocking.clear();
    if (!ended.isDiscarded) {
        QList<LockSession> recent = m_recentSessions;
        // Removing the same id first prevents a duplicate entry. With 20 sessions held and a new
        // one put in front, the cut below drops the oldest.
        recent.removeIf([&](const LockSession& s) { return s.id == ended.id; });
        recent.prepend(ended);
        if (recent.size() > recentSessionsLimit)
            recent.resize(recentSessionsLimit);
        setRecentSessions(std::move(recent));
    }

    QPointer<SessionService> self(this);
    Q_EMIT finished(ended);
    // The test of self covers a slot of finished that deleted the service. The signal needs this->
    // because the local variable ended hides its name.
    if (self && callOnEnded)
        Q_EMIT this->ended(ended);
    if (!self)
        return;

    SessionEndAnalyticsDetails end;
    end.reason = endReason(outcome);
    end.durationMinutes = elapsed;
    end.didHitGoal = outcome == LockSession::Outcome::completed;
    end.wasDiscarded = ended.isDiscarded;
    end.goalMinutes = ended.goalMinutes;
    end.knockCount = ended.knocks;
    m_analytics.track(SessionAnalyticsEvent::ended(ended.analyticsDetails(), end));

    m_historySync.sync(ended);
}

void SessionService::startTicker()
{
    const auto goalEnd = m_activeSession ? m_activeSession->goalEndTime() : std::nullopt;
    if (!goalEnd) {
        stopTicker();
        return;
    }
    const qint64 left = now().msecsTo(*goalEnd);
    // With 25 minutes left the wait is capped at 60000 ms, with 42 seconds left it is 42000, and
    // past the goal it is 1000. Taking the minimum before the cast keeps the value within int.
    const int interval = left <= 0 ? finishRetryMs : int(std::min<qint64>(left, goalCheckMaxMs));
    if (!m_ticker)
        m_ticker = m_timers.makeTimer();
    QPointer<SessionService> self(this);
    // The callback only calls: the check sets the timer again, replacing it while it runs.
    m_ticker->start(interval, [self] {
        if (self)
            self->checkGoal();
    });
}

void SessionService::stopTicker()
{
    if (!m_ticker)
        return;
    m_ticker->stop();
    // The ticker may be the caller (a tick that finished the session): destroy it once the loop is back.
    std::shared_ptr<RepeatingTimer> retired(std::move(m_ticker));
    // The empty lambda exists only to own the timer until the event loop runs it. m_ticker is
    // already null, so a startTicker call in the meantime makes a new timer.
    QMetaObject::invokeMethod(
        this, [retired] {}, Qt::QueuedConnection);
}

void SessionService::checkGoal()
{
    if (!m_activeSession)
        return;
    const auto goalEnd = m_activeSession->goalEndTime();
    if (goalEnd && m_activeSession->isGoalReached(now())) {
        try {
            // The end is recorded as the goal's time, so a check that runs late does not lengthen
            // the session.
            finish(*m_activeSession, LockSession::Outcome::completed, *goalEnd, true);
            return;
        } catch (...) {
            // The session stays active; the next check tries again.
            qCWarning(lcApp) << "A session that reached its goal could not be stored:"
                             << describeError(std::current_exception());
        }
    }
    // Reached when the goal is still ahead or the store refused the finish; in the second case no
    // time is left, so the next check comes after finishRetryMs.
    startTicker();
}

} // namespace tarnwick
