#include "TarnwickApp/Schedules/ScheduleService.h"

#include "Platform/DesktopState/DesktopState.h"
#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickAnalytics/AnalyticsNames.h"
#include "TarnwickAnalytics/ConfigurationAnalyticsEvent.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/Schedules/ScheduleError.h"
#include "TarnwickApp/Schedules/ScheduleSettings.h"
#include "TarnwickApp/Sessions/SessionService.h"
#include "TarnwickCore/Settings.h"
#include "TarnwickCore/Uuid.h"

#include <QPointer>
#include <QThread>
#include <QTimeZone>
#include <algorithm>
#include <cmath>

namespace tarnwick {

namespace {

bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

} // namespace

ScheduleService::ScheduleService(Collaborators collaborators, ErrorLogger logError,
    std::function<UserCalendar()> calendar, QObject* parent)
    : QObject(parent)
    , m_repository(collaborators.repository)
    , m_sessionService(collaborators.sessionService)
    , m_appGroupService(collaborators.appGroupService)
    , m_waker(collaborators.waker)
    , m_analytics(collaborators.analytics)
    , m_settings(collaborators.settings)
    , m_desktop(collaborators.desktop)
    , m_clock(collaborators.clock)
    , m_timers(collaborators.timers)
    , m_logError(std::move(logError))
    , m_calendar(calendar ? std::move(calendar) : [] { return UserCalendar::current(); })
{
    // A group's schedules go with it, on every path that removes it.
    connect(
        &m_appGroupService, &AppGroupService::groupRemoved, this, &ScheduleService::removeSchedulesOfGroup);
}

ScheduleService::~ScheduleService() = default;

QDateTime ScheduleService::now() const
{
    return m_clock.now();
}

void ScheduleService::reportError(const std::exception_ptr& error)
{
    if (m_logError)
        m_logError(error);
}

void ScheduleService::updateWaker()
{
    if (m_hasLoaded)
        m_waker.update(m_schedules);
    else if (!m_schedules.isEmpty())
        // The list holds only what this run saved: the stored schedules' timers must stay.
        m_waker.add(m_schedules);
}

ScheduleService::SkippedMap ScheduleService::loadSkipped(const QDateTime& now, const Settings& settings)
{
    const QVariant stored = settings.value(QString::fromUtf8(ScheduleSettings::skippedWindows.name));
    if (!stored.isValid() || stored.typeId() != QMetaType::QVariantMap)
        return {};
    const QVariantMap map = stored.toMap();
    // One unreadable value makes the whole store unreadable: every skip is forgotten.
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.value().typeId() != QMetaType::QVariantList)
            return {};
        for (const QVariant& number : it.value().toList()) {
            if (!isNumber(number) || !std::isfinite(number.toDouble()))
                return {};
        }
    }
    const QDateTime cutoff = now.addSecs(-skipRetentionSeconds);
    SkippedMap skipped;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const std::optional<QUuid> id = parseUuid(it.key());
        if (!id)
            continue;
        QSet<QDateTime> starts;
        for (const QVariant& number : it.value().toList()) {
            const QDateTime start = QDateTime::fromMSecsSinceEpoch(
                qint64(std::llround(number.toDouble() * 1000.0)), QTimeZone::utc());
            if (start.isValid() && start >= cutoff)
                starts.insert(start);
        }
        if (!starts.isEmpty())
            skipped.insert(*id, starts);
    }
    return skipped;
}

void ScheduleService::persistSkipped(const SkippedMap& skipped, Settings& settings)
{
    QVariantMap map;
    for (auto it = skipped.cbegin(); it != skipped.cend(); ++it) {
        QList<QDateTime> starts(it.value().begin(), it.value().end());
        std::sort(starts.begin(), starts.end());
        QVariantList seconds;
        for (const QDateTime& start : std::as_const(starts))
            seconds.append(double(start.toMSecsSinceEpoch()) / 1000.0);
        map.insert(uuidString(it.key()), seconds);
    }
    settings.set(ScheduleSettings::skippedWindows, map);
}

void ScheduleService::load()
{
    Q_ASSERT(QThread::currentThread() == thread());
    const QDateTime current = now();
    const SkippedMap skipped = loadSkipped(current, m_settings);
    if (skipped != m_skipped) {
        m_skipped = skipped;
        Q_EMIT skippedChanged();
    }

    try {
        QList<SessionSchedule> fetched = m_repository.fetchAll();
        m_hasLoaded = true;
        m_loadingError = nullptr;
        if (fetched != m_schedules) {
            m_schedules = std::move(fetched);
            Q_EMIT schedulesChanged();
        }
        Q_EMIT loadingErrorChanged();
    } catch (...) {
        m_loadingError = std::current_exception();
        Q_EMIT loadingErrorChanged();
    }

    updateWaker();
    startWatching();
    checkDue(now());
}

void ScheduleService::store(const SessionSchedule& candidate)
{
    if (!candidate.isValid())
        throw ScheduleError(ScheduleError::Kind::invalid);
    const QList<AppGroup> groups = m_appGroupService.groups();
    const bool groupExists = std::any_of(
        groups.begin(), groups.end(), [&](const AppGroup& group) { return group.id == candidate.groupId; });
    if (!groupExists)
        throw ScheduleError(ScheduleError::Kind::groupMissing);

    QList<SessionSchedule> others;
    for (const SessionSchedule& schedule : std::as_const(m_schedules)) {
        if (schedule.id != candidate.id)
            others.append(schedule);
    }
    const auto sameGroup = std::count_if(others.begin(), others.end(),
        [&](const SessionSchedule& schedule) { return schedule.groupId == candidate.groupId; });
    if (sameGroup >= ScheduleError::maximumPerGroup)
        throw ScheduleError(ScheduleError::Kind::tooManyForGroup);

    if (candidate.isActive) {
        const auto active = std::count_if(
            others.begin(), others.end(), [](const SessionSchedule& schedule) { return schedule.isActive; });
        if (active >= ScheduleError::maximumActive)
            throw ScheduleError(ScheduleError::Kind::tooManyActive);
        for (const SessionSchedule& other : std::as_const(others)) {
            if (other.isActive && candidate.overlaps(other))
                throw ScheduleError(ScheduleError::Kind::overlaps);
        }
    }

    m_repository.save(candidate);

    auto existing = std::find_if(m_schedules.begin(), m_schedules.end(),
        [&](const SessionSchedule& schedule) { return schedule.id == candidate.id; });
    const bool isNew = existing == m_schedules.end();
    if (isNew)
        m_schedules.append(candidate);
    else
        *existing = candidate;
    Q_EMIT schedulesChanged();
    Q_EMIT scheduleSaved(candidate, isNew);

    updateWaker();
    checkDue(now());
}

void ScheduleService::save(const SessionSchedule& schedule)
{
    const bool isNew = std::none_of(m_schedules.begin(), m_schedules.end(),
        [&](const SessionSchedule& existing) { return existing.id == schedule.id; });
    store(schedule);
    m_analytics.track(ConfigurationAnalyticsEvent::habitScheduleSaved(schedule.analyticsPayload(), isNew));
    if (isNew)
        m_analytics.trackFeatureUsed(AnalyticsFeature::habitSchedule());
}

void ScheduleService::setActive(bool isActive, const QUuid& id)
{
    const auto found = std::find_if(m_schedules.cbegin(), m_schedules.cend(),
        [&](const SessionSchedule& schedule) { return schedule.id == id; });
    if (found == m_schedules.cend())
        return;
    SessionSchedule changed = *found;
    changed.isActive = isActive;
    store(changed);
    m_analytics.track(ConfigurationAnalyticsEvent::habitScheduleToggled(isActive));
}

void ScheduleService::remove(const QUuid& id)
{
    m_repository.remove(id);
    const qsizetype removed
        = m_schedules.removeIf([&](const SessionSchedule& schedule) { return schedule.id == id; });
    if (removed > 0) {
        Q_EMIT schedulesChanged();
        Q_EMIT scheduleRemoved(id);
    }
    m_analytics.track(ConfigurationAnalyticsEvent::habitScheduleDeleted());
    updateWaker();
    if (m_skipped.remove(id)) {
        Q_EMIT skippedChanged();
        persistSkipped(m_skipped, m_settings);
    }
}

void ScheduleService::removeSchedulesOfGroup(const QUuid& groupId)
{
    const QList<SessionSchedule> snapshot = m_schedules;
    for (const SessionSchedule& schedule : snapshot) {
        if (schedule.groupId != groupId)
            continue;
        try {
            remove(schedule.id);
        } catch (...) {
            // Deleting a group must not fail for one of its schedules; the rest are still deleted.
        }
    }
}

bool ScheduleService::isSkipped(const QUuid& scheduleId, const QDateTime& start) const
{
    const auto found = m_skipped.constFind(scheduleId);
    return found != m_skipped.cend() && found->contains(start);
}

void ScheduleService::skip(const QUuid& scheduleId, const QDateTime& start)
{
    m_skipped[scheduleId].insert(start);
    Q_EMIT skippedChanged();
    persistSkipped(m_skipped, m_settings);
}

void ScheduleService::unskip(const QUuid& scheduleId, const QDateTime& start)
{
    const auto found = m_skipped.find(scheduleId);
    if (found != m_skipped.end()) {
        found->remove(start);
        if (found->isEmpty())
            m_skipped.erase(found);
        Q_EMIT skippedChanged();
    }
    persistSkipped(m_skipped, m_settings);
}

void ScheduleService::startWatching()
{
    if (m_timer)
        return;
    m_timer = m_timers.makeTimer();
    m_startTimer = m_timers.makeTimer();
    updateCheckTimer();
    aimAtNextStart();
    // Nothing starts beside a running session: the checks wait for its end.
    connect(
        &m_sessionService, &SessionService::activeSessionChanged, this, &ScheduleService::updateCheckTimer);
    connect(&m_sessionService, &SessionService::activeSessionChanged, this, &ScheduleService::aimAtNextStart);
    connect(this, &ScheduleService::schedulesChanged, this, &ScheduleService::aimAtNextStart);
    connect(this, &ScheduleService::skippedChanged, this, &ScheduleService::aimAtNextStart);
    connect(&m_desktop, &platform::DesktopState::didWake, this, [this] {
        Q_ASSERT(QThread::currentThread() == thread());
        checkDue(now());
        aimAtNextStart();
    });
}

void ScheduleService::aimAtNextStart()
{
    if (!m_startTimer)
        return;
    const QDateTime current = now();
    const auto next = m_sessionService.activeSession() ? std::nullopt : nextRun(current);
    if (!next) {
        m_startTimer->stop();
        return;
    }
    const int delayMs = int(std::clamp<qint64>(current.msecsTo(next->second), 0, longestAimMs));
    QPointer<ScheduleService> self(this);
    m_startTimer->start(delayMs, [self] {
        // The check re-aims this timer, which replaces this callback: only the copy is used after it.
        const QPointer<ScheduleService> service = self;
        if (!service)
            return;
        Q_ASSERT(QThread::currentThread() == service->thread());
        service->checkDue(service->now());
        if (service)
            service->aimAtNextStart();
    });
}

void ScheduleService::updateCheckTimer()
{
    if (m_sessionService.activeSession()) {
        m_timer->stop();
        return;
    }
    if (m_timer->isActive())
        return;
    QPointer<ScheduleService> self(this);
    m_timer->start(checkIntervalMs, [self] {
        const QPointer<ScheduleService> service = self;
        if (!service)
            return;
        service->checkDue(service->now());
        if (service)
            service->aimAtNextStart();
    });
}

void ScheduleService::checkDue(const QDateTime& now)
{
    if (m_sessionService.activeSession())
        return;
    const UserCalendar calendar = m_calendar();
    const QList<SessionSchedule> snapshot = m_schedules;
    for (const SessionSchedule& schedule : snapshot) {
        if (!schedule.isActive)
            continue;
        const std::optional<ScheduleOccurrence> window = schedule.window(now, calendar);
        if (!window)
            continue;
        if (schedule.lastStartedOccurrence == window->start)
            continue;
        // Started in this run, though the store refused to record it.
        if (m_unsavedStarts.value(schedule.id) == window->start)
            continue;
        if (isSkipped(schedule.id, window->start))
            continue;
        const QList<AppGroup> selectable = m_appGroupService.selectableGroups();
        const auto group = std::find_if(selectable.begin(), selectable.end(),
            [&](const AppGroup& candidate) { return candidate.id == schedule.groupId; });
        if (group == selectable.end())
            continue;

        // The rest of the occurrence, rounded up to whole minutes: at least 1, at most its length. The
        // session counts from the start of this minute, so it ends on the occurrence's end minute.
        const int goal = int((now.msecsTo(window->end) + 59999) / 60000);
        try {
            m_sessionService.start(*group, m_appGroupService.exceptionsGroup(), goal, false, schedule.id);
        } catch (...) {
            // Tried again at every check until the occurrence ends; told once.
            if (m_reportedRefusals.value(schedule.id) != window->start) {
                m_reportedRefusals.insert(schedule.id, window->start);
                reportError(std::current_exception());
            }
            return;
        }
        m_reportedRefusals.remove(schedule.id);

        SessionSchedule stamped = schedule;
        stamped.lastStartedOccurrence = window->start;
        try {
            m_repository.save(stamped);
        } catch (...) {
            m_unsavedStarts.insert(schedule.id, window->start);
            reportError(std::current_exception());
            return;
        }
        m_unsavedStarts.remove(schedule.id);
        auto listed = std::find_if(m_schedules.begin(), m_schedules.end(),
            [&](const SessionSchedule& candidate) { return candidate.id == schedule.id; });
        if (listed != m_schedules.end()) {
            *listed = stamped;
            Q_EMIT schedulesChanged();
            Q_EMIT scheduleSaved(stamped, false);
        }
        return;
    }
}

std::optional<QDateTime> ScheduleService::nextUnskippedStart(
    const SessionSchedule& schedule, const QDateTime& after) const
{
    const UserCalendar calendar = m_calendar();
    qsizetype budget = m_skipped.value(schedule.id).size() + 1;
    QDateTime cursor = after;
    for (;;) {
        const std::optional<QDateTime> start = schedule.nextStart(cursor, calendar);
        if (!start)
            return std::nullopt;
        if (!isSkipped(schedule.id, *start))
            return start;
        cursor = *start;
        if (--budget == 0)
            return std::nullopt;
    }
}

std::optional<std::pair<SessionSchedule, QDateTime>> ScheduleService::nextRun(const QDateTime& after) const
{
    std::optional<std::pair<SessionSchedule, QDateTime>> best;
    for (const SessionSchedule& schedule : m_schedules) {
        if (!schedule.isActive)
            continue;
        const std::optional<QDateTime> start = nextUnskippedStart(schedule, after);
        if (start && (!best || *start < best->second))
            best = std::make_pair(schedule, *start);
    }
    return best;
}

} // namespace tarnwick
