/*
 * Builds a small working world for gallery pictures: real services run over stores that live in
 * memory and collaborators that do nothing. The constructor copies the sample data into those
 * stores, then makes the services in the order they depend on each other and loads them. Screens
 * read the services through the accessors, and the destructor takes them down in reverse. The
 * static makers produce groups, schedules, limits and sessions dated from the same fixed moment
 * that sets the clock.
 */
#include "Tarnwick_Mac/Screens/Schedules/SchedulesGallerySamples.h"

#include "Platform/DesktopState/DesktopState.h"
#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickCore/Settings.h"
#include "Tarnwick_Mac/AppGroups/AppGroupRepository.h"
#include "Tarnwick_Mac/AppGroups/AppGroupService.h"
#include "Tarnwick_Mac/Frontmost/FrontmostReading.h"
#include "Tarnwick_Mac/Schedules/ScheduleRepository.h"
#include "Tarnwick_Mac/Schedules/ScheduleService.h"
#include "Tarnwick_Mac/Schedules/ScheduleWaking.h"
#include "Tarnwick_Mac/Sessions/EmergencyExitCounting.h"
#include "Tarnwick_Mac/Sessions/SessionCompletionNotifying.h"
#include "Tarnwick_Mac/Sessions/SessionEnforcing.h"
#include "Tarnwick_Mac/Sessions/SessionHistorySyncing.h"
#include "Tarnwick_Mac/Sessions/SessionRepository.h"
#include "Tarnwick_Mac/Sessions/SessionService.h"
#include "Tarnwick_Mac/Shell/ViewManager.h"
#include "Tarnwick_Mac/TimeLimits/TimeLimitRepository.h"
#include "Tarnwick_Mac/TimeLimits/TimeLimitService.h"

#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

namespace tarnwick::gallery {
namespace {

// Handed to the services as a function. Fixing UTC and Monday keeps the pictures the same whatever
// the time zone and locale of the machine.
UserCalendar sampleCalendar()
{
    return UserCalendar { QTimeZone::utc(), Qt::Monday };
}

class Groups final : public AppGroupRepository
{
public:
    QList<AppGroup> fetchAll() override { return groups; }
    void save(const AppGroup& group) override
    {
        // A known id is overwritten where it stands, so the group keeps its place in the list; a
        // new id goes to the end.
        for (AppGroup& stored : groups) {
            if (stored.id == group.id) {
                stored = group;
                return;
            }
        }
        groups.append(group);
    }
    void remove(const QUuid& id) override
    {
        groups.removeIf([&](const AppGroup& group) { return group.id == id; });
    }
    bool contains(const QUuid& id) override
    {
        return std::any_of(
            groups.cbegin(), groups.cend(), [&](const AppGroup& group) { return group.id == id; });
    }
    QList<AppGroup> groups;
};

class Schedules final : public ScheduleRepository
{
public:
    QList<SessionSchedule> fetchAll() override { return schedules; }
    void save(const SessionSchedule& schedule) override
    {
        // Unlike the groups, a saved schedule moves to the end: with A and B stored, saving A
        // leaves B, A. Removing first also keeps each id from appearing twice.
        remove(schedule.id);
        schedules.append(schedule);
    }
    void remove(const QUuid& id) override
    {
        schedules.removeIf([&](const SessionSchedule& schedule) { return schedule.id == id; });
    }
    QList<SessionSchedule> schedules;
};

class Limits final : public TimeLimitRepository
{
public:
    std::optional<TimeLimitsEntityCD> fetchEntity() override
    {
        // There is an entity even when no limits were given. The state is turned into JSON on each
        // call, so a state saved earlier comes back by the same path, under a new id.
        return TimeLimitsEntityCD { QUuid::createUuid(), state.toJson(), SampleWorld::now() };
    }
    void save(const TimeLimitsState& saved) override { state = saved; }
    QString setAside(const QByteArray&) override { return {}; }
    TimeLimitsState state;
};

// Ended sessions only, newest first as stored.
class Sessions final : public SessionRepository
{
public:
    std::optional<LockSession> fetchActive() override { return std::nullopt; }
    // A list shorter than the limit comes back whole.
    QList<LockSession> fetchRecent(int limit) override { return ended.mid(0, limit); }
    QList<LockSession> endedSince(const QDateTime& date) override
    {
        QList<LockSession> since;
        for (const LockSession& session : ended) {
            // Compares the start time, and a session that started exactly at the date is included.
            if (session.startTime >= date)
                since.append(session);
        }
        return since;
    }
    QList<LockSession> fetchUnsynced() override { return {}; }
    void save(const LockSession&) override { }
    QList<LockSession> ended;
};

// One object fills four roles with empty methods, so the services run without locking, syncing,
// notifying or waking anything. The session service takes it for three of them and the schedule
// service for the fourth.
class Quiet final : public SessionEnforcing,
                    public SessionHistorySyncing,
                    public SessionCompletionNotifying,
                    public ScheduleWaking
{
public:
    void apply(const LockSession&) override { }
    void clear() override { }
    void sync(const LockSession&) override { }
    // The co_return makes this a coroutine, whose task ends without waiting for anything.
    QCoro::Task<> syncPending() override { co_return; }
    void scheduleCompletion(const LockSession&) override { }
    void cancel(const LockSession&) override { }
    void update(const QList<SessionSchedule>&) override { }
};

class Exits final : public EmergencyExitCounting
{
public:
    QCoro::Task<int> remaining() override
    {
        // Thrown inside a coroutine, so the error is kept in the task and reaches the caller when
        // it awaits the result, not at the call.
        if (fails)
            throw std::runtime_error("The backend could not be reached.");
        co_return left;
    }
    // Reports the count without lowering it, so the number left stays as the sample data set it.
    QCoro::Task<EmergencyExitUse> use() override { co_return EmergencyExitUse { left, false }; }
    int left = 2;
    bool fails = false;
};

// Reports an awake Mac with nothing in front and no sites watched. Only the set of unreadable
// browsers comes from the sample data.
class Front final : public FrontmostReading
{
public:
    bool watchesSites() const override { return false; }
    void setWatchesSites(bool) override { }
    QSet<QString> unreadableBrowsers() const override { return unreadable; }
    std::optional<FrontmostThing> current() override { return std::nullopt; }
    void closeFrontTab(const QString&, const QString&) override { }
    void hideApp(const QString&) override { }
    bool isAsleep() const override { return false; }
    QSet<QString> unreadable;
};

class Desktop final : public platform::DesktopState
{
public:
    double idleSeconds() const override { return 0; }
};

} // namespace

struct SampleWorld::Seams
{
    Groups groups;
    Schedules schedules;
    Limits limits;
    Sessions sessions;
    Quiet quiet;
    Exits exits;
    Front front;
    Desktop desktop;
};

SampleWorld::SampleWorld(const Data& data, QObject* parent)
    : QObject(parent)
    , m_clock(now())
    , m_seams(std::make_unique<Seams>())
{
    // The stores are filled before any service is made, so the load() calls below find the sample
    // data.
    m_seams->groups.groups = data.groups;
    m_seams->schedules.schedules = data.schedules;
    m_seams->limits.state = data.limits;
    m_seams->front.unreadable = data.unreadableBrowsers;
    m_seams->exits.left = data.exitsLeft;
    m_seams->exits.fails = data.exitsFail;
    m_seams->sessions.ended = data.sessions;
    // With an empty list of sinks, recorded events have nowhere to be delivered.
    m_hub = std::make_unique<AnalyticsHub>(std::vector<std::reference_wrapper<AnalyticsSink>> {}, m_store,
        AppPlatform::desktopMac,
        AnalyticsHubEnvironment {
            .clock = m_clock, .systemInfo = m_systemInfo, .languageSetting = {}, .currentLanguage = {} });
    // Kept in a temporary directory that is deleted with this object, so the user's own settings
    // stay untouched.
    m_settings = std::make_unique<Settings>(m_dir.filePath(QStringLiteral("settings.ini")));
    // From here on each service is made after the ones it is given: groups, then sessions, then
    // schedules, then time limits.
    m_appGroups = std::make_unique<AppGroupService>(m_seams->groups, *m_hub, m_clock);
    m_appGroups->load();
    m_sessions = std::make_unique<SessionService>(m_seams->sessions, *m_hub, m_seams->quiet, m_seams->quiet,
        m_seams->exits, m_seams->quiet, m_clock, m_timers, sampleCalendar);
    // Sessions are loaded only when the data holds some, while the other three services load every
    // time.
    if (!data.sessions.isEmpty())
        m_sessions->load();
    m_schedules = std::make_unique<ScheduleService>(
        ScheduleService::Collaborators { m_seams->schedules, *m_sessions, *m_appGroups, m_seams->quiet,
            *m_hub, *m_settings, m_seams->desktop, m_clock, m_timers },
        ScheduleService::ErrorLogger {}, sampleCalendar);
    m_schedules->load();
    m_timeLimits = std::make_unique<TimeLimitService>(m_seams->limits, *m_appGroups, *m_sessions,
        m_seams->front, m_seams->exits, *m_hub, m_clock, m_timers, sampleCalendar);
    m_timeLimits->load();
    // One tick reads the browsers whose sites cannot be read.
    if (!data.unreadableBrowsers.isEmpty())
        m_timers.fireAll();
    // Made after the tick above, so fireAll() cannot fire any timer that belongs to it.
    m_viewManager = std::make_unique<ViewManager>(nullptr, m_timers);
}

SampleWorld::~SampleWorld()
{
    // Each service goes before the ones it was given, so none is left with a reference to a
    // deleted one. The hub, settings, stores and timers are still alive here and go afterwards as
    // members. A service added to the constructor needs its place in this order too.
    m_viewManager.reset();
    m_timeLimits.reset();
    m_schedules.reset();
    m_sessions.reset();
    m_appGroups.reset();
}

QWidget* SampleWorld::screen(const Data& data, const ScreenMaker& make, int margin)
{
    auto* holder = new QWidget;
    // The world must exist before the maker runs, since the maker builds its screen on the world's
    // services. Both hang on the holder, which the caller owns. An empty maker would throw here.
    auto* world = new SampleWorld(data, holder);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(make(*world, holder));
    return holder;
}

QDateTime SampleWorld::now()
{
    // A constant instead of the real time, so ages, dates and next starts come out the same in
    // every run.
    return QDateTime(QDate(2027, 3, 3), QTime(10, 0), QTimeZone::utc());
}

AppGroup SampleWorld::group(const QString& name, AppGroupBlockingType type, int apps, int sites)
{
    AppGroup group;
    // A new id on each call, so two groups of the same name are still different. Schedules and
    // limits must be made from the very group that goes into the data.
    group.id = QUuid::createUuid();
    group.name = name;
    group.blockType = type;
    // The defaults give org.example.app0 to app2 and site0.example to site1.example.
    for (int i = 0; i < apps; ++i)
        group.apps.append({ QStringLiteral("org.example.app%1").arg(i), QStringLiteral("App %1").arg(i) });
    for (int i = 0; i < sites; ++i)
        group.websites.append(QStringLiteral("site%1.example").arg(i));
    // A group made with no sites has website blocking off, and counts of zero leave the lists
    // empty.
    group.blocksWebsites = sites > 0;
    group.createdAt = now().addDays(-30);
    group.updatedAt = group.createdAt;
    return group;
}

} // namespace tarnwick::gallery

namespace tarnwick::gallery {

SessionSchedule SampleWorld::schedule(
    const AppGroup& group, QSet<qint64> days, qint64 start, qint64 length, bool on, int order)
{
    SessionSchedule schedule;
    schedule.id = QUuid::createUuid();
    schedule.groupId = group.id;
    schedule.weekdays = std::move(days);
    schedule.startMinute = start;
    schedule.durationMinutes = length;
    schedule.isActive = on;
    // Order 0 gives 21 February 2027 at 10:00:00 and order 1 one second later, so a lower order
    // means made earlier.
    schedule.createdAt = now().addDays(-10).addSecs(order);
    return schedule;
}

TimeLimit SampleWorld::limit(
    const AppGroup& group, qint64 minutes, TimeLimitMode mode, int order, bool on, QSet<qint64> days)
{
    TimeLimit limit;
    limit.id = QUuid::createUuid();
    limit.groupId = group.id;
    limit.minutes = minutes;
    limit.weekdays = std::move(days);
    limit.mode = mode;
    limit.isActive = on;
    // Five days back rather than ten, so with small orders limits are newer than the sample
    // schedules.
    limit.createdAt = now().addDays(-5).addSecs(order);
    return limit;
}

LockSession SampleWorld::endedSession(
    const AppGroup& group, int hoursAgo, int minutes, LockSession::Outcome outcome)
{
    LockSession session;
    session.id = QUuid::createUuid();
    session.groupId = group.id;
    // The name and lists are copied from the group, so the session carries them even if the group
    // is not in the data.
    session.groupName = group.name;
    session.apps = group.apps;
    session.websites = group.websites;
    session.blocksWebsites = group.blocksWebsites;
    // With 2 hours ago and 50 minutes, the session ends at 08:00 and starts at 07:10. The end must
    // be set first, because the start is counted back from it.
    session.endTime = now().addSecs(-hoursAgo * 3600);
    session.startTime = session.endTime->addSecs(-minutes * 60);
    // The goal equals the time run, so the sample session lasted exactly as long as planned,
    // whatever outcome is passed.
    session.goalMinutes = minutes;
    session.outcome = outcome;
    session.historySynced = true;
    return session;
}

} // namespace tarnwick::gallery
