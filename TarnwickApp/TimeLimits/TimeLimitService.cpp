/*
 * Holds the time-limit state, counts the use of covered apps and sites on a repeating tick, and
 * hides or closes what has run out of time. Counted seconds gather in `m_pendingSeconds` and reach
 * the day records in batches, so every question about use adds both. Changes go through
 * mutateStateReturningFlag(), which edits a copy, announces it with setState() and writes it with
 * store(). load() fills the state and starts the ticker; edits that can change whether ticking is
 * needed call updateTicker() afterwards. Signals may run listeners that change or destroy the
 * service, hence the `self` checks after them.
 */
#include "TarnwickApp/TimeLimits/TimeLimitService.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickAnalytics/RecoveryAnalyticsEvent.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/AppLog.h"
#include "TarnwickApp/Blocking/AppBlocker.h"
#include "TarnwickApp/Blocking/BrowserTabBlocker.h"
#include "TarnwickApp/Frontmost/FrontmostReading.h"
#include "TarnwickApp/Sessions/EmergencyExitCounting.h"
#include "TarnwickApp/Sessions/SessionService.h"
#include "TarnwickApp/TimeLimits/HostMatching.h"
#include "TarnwickApp/TimeLimits/TimeLimitChangeRules.h"
#include "TarnwickApp/TimeLimits/TimeLimitDayRules.h"
#include "TarnwickApp/TimeLimits/TimeLimitError.h"
#include "TarnwickApp/TimeLimits/TimeLimitStoreRepository.h"
#include "TarnwickCore/DetailedError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <algorithm>

namespace tarnwick {

// The service keeps references to what it is given, so all of it must outlive the service. Without
// a calendar function it asks for the current calendar on every call, which picks up a change of
// the user's settings.
TimeLimitService::TimeLimitService(TimeLimitRepository& repository, const AppGroupService& appGroups,
    const SessionService& sessions, FrontmostReading& reader, EmergencyExitCounting& emergencyExits,
    AnalyticsHub& analytics, const Clock& clock, TimerFactory& timers, std::function<UserCalendar()> calendar,
    QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_appGroups(appGroups)
    , m_sessions(sessions)
    , m_reader(reader)
    , m_emergencyExits(emergencyExits)
    , m_analytics(analytics)
    , m_clock(clock)
    , m_timers(timers)
    , m_calendar(calendar ? std::move(calendar) : [] { return UserCalendar::current(); })
{
    // Use counted since the last write would otherwise be lost with the process.
    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &TimeLimitService::flush);
    // A group's limits go with it, on every path that removes it.
    connect(&m_appGroups, &AppGroupService::groupRemoved, this, &TimeLimitService::deleteLimitsOfGroup);
}

TimeLimitService::~TimeLimitService() = default;

// Replaces the state first and signals afterwards, so listeners already read the new one. An equal
// state sends nothing. Adding used seconds changes only the day records and sends stateChanged
// alone; editing one limit sends stateChanged and then limitSaved for that limit.
void TimeLimitService::setState(TimeLimitsState state)
{
    if (m_state == state)
        return;
    const QList<TimeLimit> before = m_state.limits;
    m_state = std::move(state);
    Q_EMIT stateChanged();

    const auto find = [](const QList<TimeLimit>& limits, const QUuid& id) -> const TimeLimit* {
        const auto found
            = std::find_if(limits.cbegin(), limits.cend(), [&](const TimeLimit& l) { return l.id == id; });
        return found == limits.cend() ? nullptr : &*found;
    };
    // Copies: a listener may change the state again while these are announced.
    const QList<TimeLimit> after = m_state.limits;
    for (const TimeLimit& limit : after) {
        const TimeLimit* previous = find(before, limit.id);
        if (!previous || !(*previous == limit))
            Q_EMIT limitSaved(limit);
    }
    for (const TimeLimit& limit : before) {
        if (!find(after, limit.id))
            Q_EMIT limitRemoved(limit.id);
    }
}

// Ends the error here: it is logged and tracked but not thrown on, so callers carry on with the
// state in memory.
void TimeLimitService::report(const std::exception_ptr& error)
{
    qCWarning(lcApp) << "Time limits:" << asAppDetailedError(error)->details();
    m_analytics.trackAnalyticsError(error);
}

void TimeLimitService::store()
{
    // Set by load() and kept until the next load(). Changes still take effect in memory meanwhile.
    if (m_writesHeld) {
        qCWarning(lcApp) << "Time limits not stored: the unreadable stored document could not be kept aside";
        return;
    }
    try {
        m_repository.save(m_state);
    } catch (...) {
        // The document in memory keeps the change; the next successful store writes it all.
        report(std::current_exception());
    }
}

QList<TimeLimit> TimeLimitService::sortedLimits() const
{
    QList<TimeLimit> limits = m_state.limits;
    // Sorts a copy by creation time; limits created at the same instant keep their stored order.
    std::stable_sort(limits.begin(), limits.end(),
        [](const TimeLimit& a, const TimeLimit& b) { return a.createdAt < b.createdAt; });
    return limits;
}

std::optional<AppGroup> TimeLimitService::appGroupForLimit(const TimeLimit& limit) const
{
    for (const AppGroup& group : m_appGroups.groups()) {
        if (group.id == limit.groupId)
            return group;
    }
    return std::nullopt;
}

std::optional<TimeLimit> TimeLimitService::limitForGroup(const QUuid& groupId) const
{
    // save() refuses a second limit on the same group, so the first match is taken as the only
    // one.
    for (const TimeLimit& limit : m_state.limits) {
        if (limit.groupId == groupId)
            return limit;
    }
    return std::nullopt;
}

double TimeLimitService::usedSeconds(const TimeLimit& limit, const QDateTime& date) const
{
    // Stored and pending use together: 1200 s in the record and 12.5 s pending give 1212.5.
    // Pending seconds carry no date, so the sum is meaningful for an instant of the current day.
    return dayRecord(m_state.days, limit.id, date, calendar()).secondsUsed + pendingSeconds(limit.id);
}

bool TimeLimitService::isSpent(const TimeLimit& limit, const QDateTime& date) const
{
    return limitIsSpent(m_state.days, limit, date, calendar(), pendingSeconds(limit.id));
}

// Replaces the state with the stored one, applies what the current day makes due and starts or
// stops the ticker. A row that cannot be decoded loads as an empty state, and its document is set
// aside before anything here can write. No error leaves this method; each is reported.
void TimeLimitService::load()
{
    TimeLimitsState loaded;
    bool replaceUnreadable = false;
    m_writesHeld = false;
    std::optional<QString> setAside;
    try {
        if (const std::optional<TimeLimitsStoreEntity> row = m_repository.fetchEntity()) {
            try {
                loaded = toDomain(*row);
            } catch (...) {
                report(std::current_exception());
                // Kept before anything can be written over it, so the user can still recover it.
                if (row->stateJSON) {
                    // Two outcomes: a kept copy allows the row to be rewritten below, while a
                    // failed one blocks store() so the row stays the only copy.
                    try {
                        setAside = m_repository.setAside(*row->stateJSON);
                        replaceUnreadable = true;
                        qCWarning(lcApp) << "The unreadable time-limit document was kept as"
                                         << QFileInfo(*setAside).fileName();
                    } catch (...) {
                        report(std::current_exception());
                        m_writesHeld = true;
                    }
                }
            }
        }
    } catch (...) {
        report(std::current_exception());
    }
    // Announces the differences from the previous state, so a limit that was not there before is
    // sent as limitSaved.
    setState(std::move(loaded));
    if (m_setAsideDocument != setAside) {
        m_setAsideDocument = setAside;
        Q_EMIT setAsideDocumentChanged();
    }
    // Seconds counted before the load belong to the state just replaced and are dropped, not
    // written.
    m_pendingSeconds.clear();
    m_sinceSave = 0;

    const QDateTime now = m_clock.now();
    // Rolled over on a copy, so that signals and a write follow only when the day really changed
    // something. That write also replaces an unreadable row, which is why the two cases below
    // exclude each other.
    TimeLimitsState rolled = m_state;
    timeLimitRollOver(rolled, now, calendar());
    if (rolled != m_state) {
        setState(std::move(rolled));
        store();
    } else if (replaceUnreadable) {
        // Now that a copy is kept, the row is made readable again so the next start finds no fault.
        store();
    }
    updateTicker();
}

void TimeLimitService::mutateState(const Mutation& body)
{
    // The flag has no meaning here; the lambda returns false only to fit the shared path.
    mutateStateReturningFlag([&](TimeLimitsState& state) {
        body(state);
        return false;
    });
}

// Runs `body` on a copy, so an exception in it leaves the state untouched and an edit without
// effect causes neither signals nor a write. The body's flag is returned in both cases.
bool TimeLimitService::mutateStateReturningFlag(const FlagMutation& body)
{
    TimeLimitsState copy = m_state;
    const bool flag = body(copy);
    if (copy == m_state)
        return flag;
    QPointer<TimeLimitService> self(this);
    // A listener may destroy the service here, so `self` is tested before store(). If a listener
    // changes the state again, store() writes that newer state.
    setState(std::move(copy));
    if (self)
        store();
    return flag;
}

// Moves all pending seconds into the records of the day `now` falls on, adding a record where a
// limit has none for that day.
void TimeLimitService::flushPendingSeconds(const QDateTime& now)
{
    QHash<QUuid, double> taken;
    for (auto it = m_pendingSeconds.cbegin(); it != m_pendingSeconds.cend(); ++it) {
        if (it.value() > 0)
            taken.insert(it.key(), it.value());
    }
    // Cleared before the state changes. Listeners that ask for the use during the signals would
    // otherwise count it twice: with 100 s stored and 8 s pending they would see 116 instead of
    // 108.
    m_pendingSeconds.clear();
    m_sinceSave = 0;
    if (taken.isEmpty())
        return;
    const QString day = timeLimitDayKey(now, calendar());
    mutateState([&](TimeLimitsState& state) {
        for (auto it = taken.cbegin(); it != taken.cend(); ++it) {
            auto record
                = std::find_if(state.days.begin(), state.days.end(), [&](const TimeLimitDay& candidate) {
                      return candidate.limitId == it.key() && candidate.day == day;
                  });
            if (record == state.days.end()) {
                TimeLimitDay fresh = TimeLimitDay::fresh(it.key(), day);
                fresh.secondsUsed = it.value();
                state.days.append(fresh);
            } else {
                record->secondsUsed += it.value();
            }
        }
    });
}

void TimeLimitService::flush()
{
    flushPendingSeconds(m_clock.now());
}

// Checks the limit before touching anything, so a refused save leaves both state and pending use
// alone. The returned flag is the save rule's own answer, passed through.
bool TimeLimitService::save(const TimeLimit& limit)
{
    if (!limit.isValid())
        throw TimeLimitError::invalid();
    // The limit's own id is left out, so saving it again with its group unchanged is not refused.
    const bool taken = std::any_of(m_state.limits.cbegin(), m_state.limits.cend(),
        [&](const TimeLimit& other) { return other.groupId == limit.groupId && other.id != limit.id; });
    if (taken)
        throw TimeLimitError::groupTaken();
    const QDateTime now = m_clock.now();
    // Written first, so the rule works on a state that already holds all use counted so far.
    flushPendingSeconds(now);
    const UserCalendar cal = calendar();
    const bool waits = mutateStateReturningFlag(
        [&](TimeLimitsState& state) { return timeLimitSaveRule(state, limit, now, cal); });
    updateTicker();
    return waits;
}

bool TimeLimitService::setActive(bool active, const QUuid& limitId)
{
    // Starts from the version that is still waiting, if there is one. Switching off a limit of 30
    // minutes with a pending change to 60 therefore saves the 60-minute version, and the waiting
    // edit is not lost. A pending change that carries no limit falls back to the current one.
    std::optional<TimeLimit> start;
    if (const auto pending = m_state.pendingChange(limitId); pending && pending->limit)
        start = pending->limit;
    else
        start = [&]() -> std::optional<TimeLimit> {
            for (const TimeLimit& limit : m_state.limits) {
                if (limit.id == limitId)
                    return limit;
            }
            return std::nullopt;
        }();
    if (!start)
        throw TimeLimitError::notFound();
    start->isActive = active;
    // Goes through the same checks as any edit, so this can also throw `invalid` or `groupTaken`.
    return save(*start);
}

bool TimeLimitService::deleteLimit(const QUuid& limitId)
{
    const QDateTime now = m_clock.now();
    flushPendingSeconds(now);
    const UserCalendar cal = calendar();
    const bool waits = mutateStateReturningFlag(
        [&](TimeLimitsState& state) { return timeLimitDeleteRule(state, limitId, now, cal); });
    updateTicker();
    return waits;
}

void TimeLimitService::cancelPendingChange(const QUuid& limitId)
{
    mutateState([&](TimeLimitsState& state) { dropPendingChanges(state, limitId); });
    // The dropped change may have been the only reason to keep ticking.
    updateTicker();
}

bool TimeLimitService::addFiveMinutes(const QUuid& limitId)
{
    const QDateTime now = m_clock.now();
    // addMoreTime() helps only a spent limit and is not told about pending seconds. With a budget
    // of 1800 s, 1795 stored and 5 pending, it would see 5 s left and refuse without this write.
    flushPendingSeconds(now);
    const UserCalendar cal = calendar();
    return mutateStateReturningFlag(
        [&](TimeLimitsState& state) { return addMoreTime(state, limitId, now, cal); });
}

void TimeLimitService::deleteLimitsOfGroup(const QUuid& groupId)
{
    // Walks a copy, because deleteLimit() can change the list in the state.
    const QList<TimeLimit> limits = m_state.limits;
    for (const TimeLimit& limit : limits) {
        if (limit.groupId == groupId)
            deleteLimit(limit.id);
    }
}

// Spends one exit from the shared counter, then lifts the limit for today and returns how many are
// left. An unknown limit throws before an exit is spent, and a failure of the counter reaches the
// caller with nothing marked. The id is taken by value because a reference could dangle across the
// wait.
QCoro::Task<int> TimeLimitService::useEmergencyExit(QUuid limitId)
{
    const auto found = std::find_if(m_state.limits.cbegin(), m_state.limits.cend(),
        [&](const TimeLimit& limit) { return limit.id == limitId; });
    if (found == m_state.limits.cend())
        throw TimeLimitError::notFound();
    // Copied now: the list may change during the wait, which would leave `found` invalid.
    const QUuid groupId = found->groupId;

    QPointer<TimeLimitService> self(this);
    const EmergencyExitUse used = co_await m_emergencyExits.use();
    if (!self)
        co_return used.remaining;

    // Read after the wait, so if midnight passed meanwhile the exit counts for the new day.
    const QDateTime now = m_clock.now();
    const UserCalendar cal = calendar();
    mutateState([&](TimeLimitsState& state) { markExitUsed(state, limitId, now, cal); });
    if (!self)
        co_return used.remaining;

    EmergencyExitAnalyticsDetails details;
    details.context = used.countedByBackend ? QStringLiteral("authed") : QStringLiteral("offline");
    details.reason = QStringLiteral("unspecified");
    details.usesRemaining = used.remaining;
    details.source = QStringLiteral("time_limit");
    details.activeSessionCount = m_sessions.activeSession() ? 1 : 0;
    details.appGroupKinds = { AppGroup::analyticsKind(groupId) };
    m_analytics.track(RecoveryAnalyticsEvent::emergencyModeUsed(details));
    const int remaining = used.remaining;
    co_return remaining;
}

bool TimeLimitService::needsTicker() const
{
    // Counting needs a limit that is on; a change waiting for its day needs the day change seen.
    return !m_state.pending.isEmpty()
        || std::any_of(m_state.limits.cbegin(), m_state.limits.cend(),
            [](const TimeLimit& limit) { return limit.isActive; });
}

// Brings the ticker in line with needsTicker(). It can be called after any change: a running
// ticker is left alone and its rhythm is not restarted.
void TimeLimitService::updateTicker()
{
    if (needsTicker()) {
        if (m_ticker)
            return;
        m_ticker = m_timers.makeTimer();
        QPointer<TimeLimitService> self(this);
        m_ticker->start(tickIntervalMs, [self] {
            if (self)
                self->tick(self->m_clock.now());
        });
        return;
    }
    // No later tick would write these seconds once the ticker has stopped.
    flushPendingSeconds(m_clock.now());
    if (m_ticker) {
        m_ticker->stop();
        // The ticker may be the caller (a listener of a tick's event deleted the last limit):
        // destroy it once the loop is back.
        std::shared_ptr<RepeatingTimer> retired(std::move(m_ticker));
        QMetaObject::invokeMethod(
            this, [retired] {}, Qt::QueuedConnection);
    }
    // Without this, the first tick after a restart would measure from the last tick before the
    // stop and count idle time as use.
    m_lastTick.reset();
    m_reader.setWatchesSites(false);
}

// Tells whether the running session already blocks what is in front. The app is judged first, then
// the site, and either is enough. tick() uses it to neither count nor enforce limits on something
// the session blocks.
bool TimeLimitService::isBlockedBySession(const FrontmostThing& thing) const
{
    const std::optional<LockSession>& session = m_sessions.activeSession();
    if (!session)
        return false;
    if (!thing.bundleID.isEmpty()) {
        const auto listed = [&](const QList<GroupApp>& apps) {
            return std::any_of(apps.cbegin(), apps.cend(),
                [&](const GroupApp& app) { return app.bundleID == thing.bundleID; });
        };
        const bool passes
            = AppBlocker::neverBlockedBundleIDs().contains(thing.bundleID) || listed(session->allowedApps);
        if (!passes) {
            const bool inList = listed(session->apps);
            // A block list blocks the apps it names; the other type blocks every app it does not
            // name, apart from those let through above.
            const bool blocked = session->blockType == AppGroupBlockingType::block ? inList : !inList;
            if (blocked)
                return true;
        }
    }
    if (thing.host && session->blocksWebsites) {
        // shouldClose() is given a full address, so the bare host is written as its root page over
        // https.
        return BrowserTabBlocker::shouldClose(QStringLiteral("https://") + *thing.host + u'/',
            session->blockType, session->websites, session->allowedWebsites);
    }
    return false;
}

void TimeLimitService::tick(const QDateTime& now)
{
    QPointer<TimeLimitService> self(this);
    const UserCalendar cal = calendar();

    // 1. Elapsed time, never more than a short gap and never negative.
    double elapsed = firstTickSeconds;
    // A clock set back counts as 0, and a gap such as an hour of sleep counts `longestTickSeconds`
    // at most, so time away from the computer is not charged as use.
    if (m_lastTick) {
        const double seconds = double(m_lastTick->msecsTo(now)) / 1000.0;
        elapsed = seconds <= 0 ? 0.0 : std::min(seconds, longestTickSeconds);
    }
    // Moved on even when the tick ends early below. Time spent on something no limit covers is
    // then not charged to the next covered app.
    m_lastTick = now;

    // 2. Day change: write what was counted, then apply due changes and drop old records.
    const QString today = timeLimitDayKey(now, cal);
    // Tests for a different day, not a later one, so a clock or time zone that moves the date back
    // is handled as well.
    if (today != m_checkedDay) {
        m_checkedDay = today;
        flushPendingSeconds(now);
        mutateStateReturningFlag([&](TimeLimitsState& state) { return timeLimitRollOver(state, now, cal); });
        // The changes that came due may leave nothing to count.
        updateTicker();
        // updateTicker() empties `m_ticker` when nothing is left to count, and this tick must then
        // stop too.
        if (!self || !m_ticker)
            return;
    }

    // 3.-5. What each limit counting today covers: its group now plus whatever it covered earlier
    // today, never what the always-allowed group allows.
    const AppGroup exceptions = m_appGroups.exceptionsGroup();
    QSet<QString> allowedApps;
    for (const GroupApp& app : exceptions.apps)
        allowedApps.insert(app.bundleID);
    const int weekday = calendarWeekday(now, cal);
    // Holds copies, because recording coverage in the loop below can replace the state's own list.
    QList<TimeLimit> counting;
    for (const TimeLimit& limit : m_state.limits) {
        if (limit.countsOn(weekday))
            counting.append(limit);
    }
    QHash<QUuid, TimeLimitCoverage> coverage;
    bool anySite = false;
    for (const TimeLimit& limit : counting) {
        const std::optional<AppGroup> group = appGroupForLimit(limit);
        // Recorded before the record is read. If a group held apps A and B this morning and only A
        // now, the record still holds both, so B keeps counting until the day ends. An unchanged
        // record causes no write on this tick.
        mutateStateReturningFlag(
            [&](TimeLimitsState& state) { return recordCoverage(state, limit.id, group, now, cal); });
        const TimeLimitCoverage current = timeLimitCoverage(group);
        const TimeLimitDay record = dayRecord(m_state.days, limit.id, now, cal);
        TimeLimitCoverage covered;
        covered.apps = (current.apps + record.coveredApps) - allowedApps;
        for (const QString& site : current.sites + record.coveredSites) {
            // An always-allowed site also removes its subdomains: allowing "example.com" drops
            // "news.example.com" from the limit.
            if (hostOutsideGroup(site, exceptions))
                covered.sites.insert(site);
        }
        anySite = anySite || !covered.sites.isEmpty();
        coverage.insert(limit.id, covered);
    }

    // 6.-7. Read tabs only while some limit counts a site.
    m_reader.setWatchesSites(anySite);
    const QSet<QString> unreadable = m_reader.unreadableBrowsers();
    if (unreadable != m_unreadableBrowsers) {
        m_unreadableBrowsers = unreadable;
        Q_EMIT unreadableBrowsersChanged();
        if (!self)
            return;
    }

    // Reads the state anew at each call, so it gives the right answer before and after a flush
    // within the same tick.
    const auto spentNow = [&](const TimeLimit& limit) {
        return limitIsSpent(m_state.days, limit, now, cal, pendingSeconds(limit.id));
    };
    const auto saveCheck = [&](bool anySpent) {
        // `m_sinceSave` adds up counted seconds, not clock time, so the store is written once per
        // batch of use and not on every tick.
        if (anySpent || m_sinceSave >= flushAfterSeconds)
            flushPendingSeconds(now);
    };

    // 8.-10. What is in front, and which limits it counts for.
    const std::optional<FrontmostThing> thing = m_reader.current();
    if (!thing || isBlockedBySession(*thing)) {
        saveCheck(false);
        return;
    }
    QList<TimeLimit> matching;
    for (const TimeLimit& limit : counting) {
        const TimeLimitCoverage& covered = coverage[limit.id];
        // Either kind of match is enough, and a limit matched by both is still listed and charged
        // once.
        const bool app = covered.apps.contains(thing->bundleID);
        const bool site = thing->host
            && std::any_of(covered.sites.cbegin(), covered.sites.cend(),
                [&](const QString& candidate) { return hostMatchesSite(*thing->host, candidate); });
        if (app || site)
            matching.append(limit);
    }
    if (matching.isEmpty()) {
        saveCheck(false);
        return;
    }

    // 11. Time up: enforce the first spent limit, strict ones first, and announce it now and then.
    QList<TimeLimit> spent;
    for (const TimeLimit& limit : matching) {
        if (spentNow(limit))
            spent.append(limit);
    }
    // Stable, so limits of the same mode keep their order: soft A, strict B, soft C becomes B, A,
    // C.
    std::stable_partition(spent.begin(), spent.end(),
        [](const TimeLimit& limit) { return limit.mode == TimeLimitMode::strict; });
    if (!spent.isEmpty()) {
        const TimeLimit limit = spent.first();
        flushPendingSeconds(now);
        // A browser covered only through the site in front loses just that tab; hiding the whole
        // app would take away sites that still have time.
        if (!thing->host || coverage[limit.id].apps.contains(thing->bundleID))
            m_reader.hideApp(thing->bundleID);
        else
            m_reader.closeFrontTab(thing->bundleID, *thing->host);
        const auto last = m_lastTimeUp.constFind(limit.id);
        // The app is hidden or the tab closed on every such tick, but the signal repeats for a
        // limit only after `timeUpRepeatMs`.
        if (last == m_lastTimeUp.constEnd() || last->msecsTo(now) >= timeUpRepeatMs) {
            m_lastTimeUp.insert(limit.id, now);
            Q_EMIT timeUp(limit, *thing);
        }
        // Returns before counting, so other matching limits with time left are not charged for
        // something that was just closed.
        return;
    }

    // 12. Count the use for every matching limit.
    if (elapsed > 0) {
        // Every matching limit gets the full time, while the batch counter gets it once: a 2 s
        // tick with two limits adds 2 s to each and 2 s to `m_sinceSave`.
        for (const TimeLimit& limit : matching)
            m_pendingSeconds[limit.id] += elapsed;
        m_sinceSave += elapsed;
        Q_EMIT usageChanged();
        if (!self)
            return;
    }

    // 13. Heads-ups, each after writing what was counted.
    for (const TimeLimit& limit : matching) {
        const std::optional<qint64> threshold
            = dueHeadsUp(m_state.days, limit, now, cal, pendingSeconds(limit.id));
        if (!threshold)
            continue;
        flushPendingSeconds(now);
        // Marked before it is announced, so a listener or the next tick cannot cause the same
        // heads-up again. With 55 s left and nothing announced yet, the threshold is 1; marking it
        // also marks 5, so the larger one does not follow late.
        mutateState([&](TimeLimitsState& state) { markWarned(state, limit.id, *threshold, now, cal); });
        if (!self)
            return;
        Q_EMIT headsUp(limit, int(*threshold));
        if (!self)
            return;
    }

    // 14. Write at once when a limit has just run out, so the next tick enforces the stored day.
    saveCheck(std::any_of(matching.cbegin(), matching.cend(), spentNow));
}

} // namespace tarnwick
