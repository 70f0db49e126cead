#pragma once

#include "TarnwickAnalytics/AnalyticsContext.h"
#include "TarnwickAnalytics/InMemoryAnalyticsStore.h"
#include "TarnwickCore/Clock.h"
#include "Tarnwick_Mac/AppGroups/AppGroup.h"
#include "Tarnwick_Mac/Schedules/SessionSchedule.h"
#include "Tarnwick_Mac/TimeLimits/TimeLimitsState.h"

#include <QObject>
#include <QTemporaryDir>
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

// The services the schedule and time-limit screens read, built over in-memory stores for the gallery's
// sample pictures, at a fixed moment (Wednesday 3 March 2027, 10:00 UTC). Lives as long as its parent.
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
        int exitsLeft = 2;
        bool exitsFail = false;
    };

    SampleWorld(const Data& data, QObject* parent);
    ~SampleWorld() override;

    static QDateTime now();
    static AppGroup group(const QString& name, AppGroupBlockingType type = AppGroupBlockingType::block,
        int apps = 3, int sites = 2);

    AppGroupService& appGroups() const { return *m_appGroups; }
    ScheduleService& schedules() const { return *m_schedules; }
    TimeLimitService& timeLimits() const { return *m_timeLimits; }
    ViewManager& viewManager() const { return *m_viewManager; }
    AnalyticsHub& analytics() const { return *m_hub; }

private:
    struct Seams;

    ManualClock m_clock;
    ManualTimerFactory m_timers;
    QTemporaryDir m_dir;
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
