#pragma once

#include "Platform/testing/FakeDesktopState.h"
#include "Platform/testing/FakeNotificationCenter.h"
#include "TarnwickAnalytics/testing/RecordingAnalytics.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/Schedules/ScheduleService.h"
#include "TarnwickApp/Sessions/SessionNotifier.h"
#include "TarnwickApp/Sessions/SessionService.h"
#include "TarnwickApp/Shell/MigrateAccountUseCase.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/TimeLimits/TimeLimitService.h"
#include "TarnwickApp/testing/FakeAccountScreens.h"
#include "TarnwickApp/testing/FakeAppGroupRepository.h"
#include "TarnwickApp/testing/FakeFrontmostReading.h"
#include "TarnwickApp/testing/FakeInstalledApps.h"
#include "TarnwickApp/testing/FakeScheduleSeams.h"
#include "TarnwickApp/testing/FakeSessionSeams.h"
#include "TarnwickApp/testing/FakeShellSeams.h"
#include "TarnwickApp/testing/FakeTimeLimitRepository.h"
#include "TarnwickAuth/PersistenceService.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/Settings.h"
#include "TarnwickCore/TickSource.h"

#include <QObject>
#include <QTemporaryDir>
#include <optional>

namespace tarnwick::fakes {

// The application's services over the fakes of what lies below them, on a manual clock: the one world
// that the gallery's pictures, the widget tests and the view-model tests of the screens stand on.
// Nothing is loaded until a test or a picture fills a store (the set... calls load what they fill).
// Days are counted in UTC with weeks from Monday.
class SampleWorld : public QObject
{
    Q_OBJECT
public:
    // Friday 15 January 2027, 10:00 UTC.
    static QDateTime fridayMorning();
    static UserCalendar calendar();

    explicit SampleWorld(QDateTime now = fridayMorning(), QObject* parent = nullptr);
    ~SampleWorld() override;

    // Each stores its records and loads the service over them.
    void setGroups(const QList<AppGroup>& groups);
    void setSchedules(const QList<SessionSchedule>& schedules);
    void setLimits(const TimeLimitsState& state);
    void setSessions(const QList<LockSession>& sessions);

    // The popup on screen once any transition has run (its first step is queued, then timed) and any
    // popup closed meanwhile has gone (that too runs from the event loop).
    std::optional<AppPopup> shownPopup();

    QTemporaryDir dir;
    ManualClock clock;
    // The services' tickers, the navigation's transitions and the screens' own timers, apart so a test
    // fires one kind alone.
    ManualTimerFactory timers;
    ManualTimerFactory navigationTimers;
    ManualTimerFactory modelTimers;
    // The one beat of running times, on the navigation's timers.
    TickSource ticks { clock, navigationTimers };
    RecordingAnalytics analytics { clock };
    RecordingAnalyticsSink& sink = analytics.sink;
    AnalyticsHub& hub = analytics.hub;
    Settings settings { dir.filePath(QStringLiteral("settings.ini")) };

    // What lies below the services.
    FakeAppGroupRepository groupStore;
    FakeSessionRepository sessionStore;
    FakeSessionEnforcing blocking;
    FakeSessionHistorySync history;
    FakeEmergencyExits exits;
    FakeCompletionNotifier completion;
    FakeScheduleRepository scheduleStore;
    FakeScheduleWaking waker;
    FakeTimeLimitRepository limitStore;
    FakeFrontmostReading frontmost;
    platform::FakeDesktopState desktop;
    test::FakeInstalledApps installedApps;
    platform::testing::FakeNotificationCenter notifications;

    // The account: the auth service over the fake backend, and the local store an account change wipes.
    AuthServiceRig account { clock, timers };
    ShellCallLog storeLog;
    RecordingStoreFactory storeFactory { storeLog };
    PersistenceService persistence { storeFactory };
    // What an account change reloads, each writing "<name>.load" to the store's log.
    FakeLoadable groupsReload { storeLog, QStringLiteral("appGroups") };
    FakeLoadable sessionsReload { storeLog, QStringLiteral("sessions") };
    FakeLoadable schedulesReload { storeLog, QStringLiteral("schedules") };
    FakeLoadable berriesReload { storeLog, QStringLiteral("berries") };
    FakeLoadable limitsReload { storeLog, QStringLiteral("timeLimits") };
    FakeStoreOwnership ownership;
    MigrateAccountUseCase migrate { { persistence, groupsReload, sessionsReload, schedulesReload,
        berriesReload, limitsReload, ownership } };

    AppGroupService appGroups { groupStore, hub, clock };
    SessionService sessions { sessionStore, hub, blocking, history, exits, completion, clock, timers,
        calendar };
    ScheduleService schedules { { scheduleStore, sessions, appGroups, waker, hub, settings, desktop, clock,
                                    timers },
        ScheduleService::ErrorLogger {}, calendar };
    TimeLimitService timeLimits { limitStore, appGroups, sessions, frontmost, exits, hub, clock, timers,
        calendar };
    SessionNotifier sessionNotifier { notifications, settings, clock };
    ViewManager viewManager { &hub, navigationTimers };
};

} // namespace tarnwick::fakes
