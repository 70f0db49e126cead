#pragma once

#include "TarnwickAnalytics/AnalyticsContext.h"
#include "TarnwickAnalytics/InMemoryAnalyticsStore.h"
#include "TarnwickCore/Clock.h"
#include "Tarnwick_Mac/AppGroups/AppGroup.h"
#include "Tarnwick_Mac/Schedules/SessionSchedule.h"
#include "Tarnwick_Mac/Screens/AppGroups/GallerySampleApps.h"
#include "Tarnwick_Mac/Sessions/LockSession.h"
#include "Tarnwick_Mac/TimeLimits/TimeLimitsState.h"

#include <QObject>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <memory>

namespace tarnwick {

class AnalyticsHub;
class AppGroupService;
class ScheduleService;
class SessionService;
class Settings;
class TimeLimitService;
class ViewManager;

namespace gallery {

// The services the page screens read, built over in-memory stores for the gallery's sample pictures, at
// a fixed moment (Wednesday 3 March 2027, 10:00 UTC). Lives as long as its parent.
class SampleWorld final : public QObject
{
    Q_OBJECT
public:
    struct Data
    {
        QList<AppGroup> groups;
        QList<SessionSchedule> schedules;
        TimeLimitsState limits;
        QSet<QString> unreadableBrowsers;
        // Ended sessions, for the recent list.
        QList<LockSession> sessions;
        int exitsLeft = 2;
        bool exitsFail = false;
    };

    SampleWorld(const Data& data, QObject* parent);
    ~SampleWorld() override;

    using ScreenMaker = std::function<QWidget*(SampleWorld& world, QWidget* holder)>;
    // A widget that owns a new world over `data` and shows the screen `make` builds on it, `margin`
    // points in from its edges.
    static QWidget* screen(const Data& data, const ScreenMaker& make, int margin = 16);

    static QDateTime now();
    static AppGroup group(const QString& name, AppGroupBlockingType type = AppGroupBlockingType::block,
        int apps = 3, int sites = 2);
    // A schedule or limit of `group`; `order` sets which was made first.
    static SessionSchedule schedule(
        const AppGroup& group, QSet<qint64> days, qint64 start, qint64 length, bool on, int order);
    static TimeLimit limit(const AppGroup& group, qint64 minutes, TimeLimitMode mode, int order,
        bool on = true, QSet<qint64> days = { 1, 2, 3, 4, 5, 6, 7 });
    // A session that ended `hoursAgo` hours before now after `minutes` minutes.
    static LockSession endedSession(
        const AppGroup& group, int hoursAgo, int minutes, LockSession::Outcome outcome);

    const Clock& clock() const { return m_clock; }
    TimerFactory& timers() { return m_timers; }
    GallerySampleApps& installedApps() { return m_apps; }
    AppGroupService& appGroups() const { return *m_appGroups; }
    SessionService& sessions() const { return *m_sessions; }
    ScheduleService& schedules() const { return *m_schedules; }
    TimeLimitService& timeLimits() const { return *m_timeLimits; }
    ViewManager& viewManager() const { return *m_viewManager; }
    AnalyticsHub& analytics() const { return *m_hub; }

private:
    struct Seams;

    ManualClock m_clock;
    ManualTimerFactory m_timers;
    QTemporaryDir m_dir;
    GallerySampleApps m_apps;
    HostAnalyticsSystemInfo m_systemInfo;
    InMemoryAnalyticsStore m_store;
    std::unique_ptr<Seams> m_seams;
    std::unique_ptr<AnalyticsHub> m_hub;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<AppGroupService> m_appGroups;
    std::unique_ptr<SessionService> m_sessions;
    std::unique_ptr<ScheduleService> m_schedules;
    std::unique_ptr<TimeLimitService> m_timeLimits;
    std::unique_ptr<ViewManager> m_viewManager;
};

} // namespace gallery
} // namespace tarnwick
